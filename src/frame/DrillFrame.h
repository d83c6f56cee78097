#pragma once
// The main window and the root of the archive drill file.
//
// The frame holds the drill-wide file state: the open production (whose current segment describes the open
// drill), whether the drill has an archive drill file on disk, the path of the JSON drill file it came from
// (empty otherwise) and the window title "Quorvant ~ " + the drill's file name. Its file commands open, save,
// import and export drills, production files and ensembles; they run without the window being shown, asking
// their questions through qvt::platform::GetPrompt and reporting long work through qvt::platform::MakeProgress.
//
// The code is spread over: DrillFrame.cpp (state, new drill, errors, wiring), DrillFrameArchive.cpp (the
// archive drill file and the production files), DrillFrameJsonLoad.cpp and DrillFrameJsonSave.cpp (JSON drill
// files) and DrillFrameEnsemble.cpp (ensemble files).
//
// Archive drill file ".drl": a text archive whose root object is the frame, class version 5:
//   v>=5 loadFileVersion (int)            the drill-file version of the writer (32)
//        drillVersion (float)             the set list's format version
//   v>=1 production segment               ProductionSegment, class version 2
//        performer list                   PerformerListSingleton, class version 7
//   v>=1 fieldPath (narrow text)          the canvas file, or "NONE" when the field follows
//   v>=4 field (when fieldPath is NONE)   Gui, class version 11
//        set list                         DrillSetListSingleton, class version 1
//        timeline                         TimeAxis, class version 2
//   v<3  the timeline's music part follows the timeline (read with the timeline's version 0 layout)
//   v<2  per-set legacy forms follow the set list

#include "drillfile/EnsembleFile.h"
#include "sets/DrillSetListSingleton.h"
#include "setdata/ProductionInfo.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

class TimeAxis;


class DrillFrame : public wxFrame, public DrillSetListSingleton::ProgramLink {
public:
    // The outcome of a JSON drill save; a cancel shows no message and is not a failure.
    enum class SaveResult { Saved, Cancelled, Failed };

    // The frame is built hidden; the program shows it. Only one lives at a time.
    explicit DrillFrame(wxWindow* parent = nullptr);
    ~DrillFrame() override;

    // The frame that lives, or null.
    static DrillFrame* GetInstance() { return s_instance; }

    // ---- Drill-file state ----------------------------------------------------------------------------------
    ProductionInfo& GetProduction() { return m_production; }
    const ProductionInfo& GetProduction() const { return m_production; }
    bool HasFile() const { return m_hasFile; }
    void SetHasFile(bool hasFile) { m_hasFile = hasFile; }
    // The JSON drill file the drill came from; empty otherwise.
    const wxString& GetCurrentDrillPath() const { return m_currentDrillPath; }
    void SetCurrentDrillPath(const wxString& path) { m_currentDrillPath = path; }

    // A new empty drill: one set of 8 counts, set 1 count 0 current, no file, title "Quorvant ~ New Drill".
    void NewDrill();
    // The error box "Quorvant Error", then a new empty drill.
    void ShowErrorMessage(const wxString& message);
    void RefreshDisplay();
    // The folder offered by save dialogs: the current segment's folder when the drill has a file, else the
    // last folder used.
    wxString GetDefaultSaveDirectory() const;

    // ---- Opening (DrillFrameArchive.cpp) -------------------------------------------------------------------
    // By extension: drlx and zip to the JSON loader, anything else to Load.
    void OpenFile(const wxString& path);
    // Opens an archive drill file with its production file; quiet gives up a production file that cannot be
    // found without asking.
    void Load(const wxString& path, bool quiet);
    // Reads the archive; false (after the error box and a new empty drill) when it could not be read.
    bool LoadDrl(const wxString& path);
    bool prv_OpenLastDrill();

    // ---- Saving (DrillFrameArchive.cpp) --------------------------------------------------------------------
    // Writes the production file and the drill; the drill is marked saved only when the drill was written.
    // False when the drill could not be written.
    bool Save(const wxString& path);
    // Writes the archive through a temporary file beside path; false (logged) when it could not be written,
    // any file already at path then being unchanged.
    bool SaveDrl(const wxString& path);
    // Save As: asks for a file name, then Save.
    void OnSaveAs();
    // File > Save.
    void OnSave();
    bool prv_ConfirmOverwrite(const wxString& fileName);
    bool HasUnsavedChanges() const;
    // Yes/No/Cancel on unsaved changes; false when the caller must stop.
    bool AskToSaveChanges();

    // ---- Production files (DrillFrameArchive.cpp) ----------------------------------------------------------
    void LoadProductionInfo(wxString path, wxString drillFolder, bool quiet);
    // False (logged) when the file could not be written; the old file is then unchanged.
    bool SaveProductionInfo(const wxString& path);
    void prv_AskForProductionFile();
    // Reads only the segment stored in an archive drill file; false when it cannot be read or is newer.
    bool LoadProduction(const wxString& path, ProductionSegment& segment);
    static wxString prv_EnsureExtension(const wxString& fileName, wxString extension);

    // ---- JSON drill files (DrillFrameJsonLoad.cpp, DrillFrameJsonSave.cpp) ---------------------------------
    void OnImportDrlx();
    void LoadDrlxRapid(wxString path);
    void OnExportDrlx();
    SaveResult SaveDrlxRapid(wxString path);
    // The manifest of the JSON drill file, built in the allocator of the document that will hold it.
    rapidjson::Value prv_CreateManifestRapid(rapidjson::Document::AllocatorType& allocator) const;
    // The first production's path in a manifest; empty when there is none.
    static wxString prv_ReadManifestRapid(const rapidjson::Value& manifest);
    static wxString prv_GetProductionEntryName(const wxString& title);

    // ---- Ensembles (DrillFrameEnsemble.cpp) ----------------------------------------------------------------
    // False when the file could not be written (reported), the old file then being unchanged; true when
    // written or when the user cancelled.
    bool SaveEnsemble();
    std::unique_ptr<qvt::drillfile::PerformerMetadataList> LoadEnsemble();

    // ---- What the set list asks of the program -------------------------------------------------------------
    void SetSegmentStartingSet(int set) override;
    char GetSegmentStartingRehearsalMark() const override;
    ProductionSegment* GetCurrentSegment() const override;

    // The timeline axis the drill file writes: the timeline panel's when one is linked to the set list, else
    // the frame's own.
    TimeAxis* GetTimeAxis() const;

    static constexpr int kClassVersion = 5;

private:
    // The undo stack, the performers, the sets, the timeline, the field and the production emptied.
    void ResetDrillState();
    // The open drill as it stands, to be put back when a JSON load is cancelled after it reset the drill.
    struct Snapshot;
    std::unique_ptr<Snapshot> TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot& snapshot);
    // Reads the frame from an archive stream (the drill state must have been reset).
    void ReadArchive(std::istream& in);
    // The archive text of the open drill.
    void WriteArchive(std::ostream& out) const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static DrillFrame* s_instance;

    ProductionInfo m_production;
    bool m_hasFile = false;
    wxString m_currentDrillPath;
    // The axis the drill file reads and writes while no timeline panel is linked to the set list, and what it
    // asks of the program (the music path of the current segment).
    class TimelineHost;
    std::unique_ptr<TimelineHost> m_timelineHost;
    std::unique_ptr<TimeAxis> m_timeAxis;
};

BOOST_CLASS_VERSION(DrillFrame, DrillFrame::kClassVersion)
