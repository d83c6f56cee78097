#pragma once
// The open drill as a document: the drill-wide file state and every reader and writer of drill files.
//
// State: the production (whose current segment describes the open drill), whether the drill has a file on disk
// (the has-file flag), the path of the JSON drill file it came from (empty otherwise), the title the main window
// shows ("Quorvant ~ " + the drill's file name) and the timeline axis that the drill files read and write while
// no timeline panel is linked to the set list. The drill's content lives in the model singletons (set list,
// performer list, field, undo stack); the document resets, reads and writes them together.
//
// Formats: the archive drill ".drl" with its production file ".Qvt" (DrillDocumentArchive.cpp,
// DrillDocumentOpen.cpp, DrillDocumentSave.cpp, DrillDocumentProduction.cpp), the JSON drill ".drlx" and the
// plain production document (DrillDocumentJsonLoad.cpp, DrillDocumentJsonSave.cpp), ensembles
// (DrillDocumentEnsemble.cpp) and show archives (DrillDocumentShowArchive.cpp, ShowExport.h). The document runs without windows: questions go through qvt::platform::GetPrompt,
// long work through qvt::platform::MakeProgress, and what the windows must follow (title, views, tools) through
// qvt::GetProgramServices.
//
// Archive drill file ".drl": a text archive whose root object is the document, class version 5 (the layout and
// the version the main frame's record had, so the files are unchanged):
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

#include "performers/PerformerMetadataList.h"
#include "sets/DrillSetListSingleton.h"
#include "setdata/ProductionInfo.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class TimeAxis;
class wxFileName;

class DrillDocument : public DrillSetListSingleton::SegmentLink {
public:
    // The outcome of a save; a cancel shows no message and is not a failure.
    enum class SaveResult { Saved, Cancelled, Failed };
    // The local time the JSON writer stamps into the manifest and the zip entries.
    using Clock = std::function<wxDateTime()>;

    // Created on the first call; never null.
    static DrillDocument* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // Deletes the document when there is one; a later GetInstance builds a fresh one.
    static void DestroyInstance();

    DrillDocument(const DrillDocument&) = delete;
    DrillDocument& operator=(const DrillDocument&) = delete;

    // ---- State ---------------------------------------------------------------------------------------------
    ProductionInfo& GetProduction() { return m_production; }
    const ProductionInfo& GetProduction() const { return m_production; }
    // The production's current segment; null when it has none.
    ProductionSegment* GetCurrentSegment() const;
    bool HasFile() const { return m_hasFile; }
    void SetHasFile(bool hasFile) { m_hasFile = hasFile; }
    // The JSON drill file the drill came from; empty otherwise.
    const wxString& GetCurrentDrillPath() const { return m_currentDrillPath; }
    void SetCurrentDrillPath(const wxString& path) { m_currentDrillPath = path; }
    // The main window's title; setting it shows it there.
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title);
    // The timeline axis the drill file writes: the timeline panel's when one is linked to the set list, else
    // the document's own.
    TimeAxis* GetTimeAxis() const;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // A new empty drill: one set of 8 counts, set 1 count 0 current, no file, title "Quorvant ~ New Drill".
    void NewDrill();
    // The error box "Quorvant Error", then a new empty drill.
    void ShowErrorMessage(const wxString& message);
    // The message of a file (a drill, an ensemble) that could not be opened or written: what happened, the file,
    // and why when that is known.
    static wxString FileFailureMessage(const wxString& what, const wxString& path, const wxString& why);
    // Why a drill file that the readers stopped in is unreadable: its content, or what lies at its path.
    static wxString UnreadableDrillReason(const wxString& path);
    // Only the undo stack's saved point counts: a drill with changes is unsaved whatever files exist.
    bool HasUnsavedChanges() const;
    // The folder offered by save dialogs: the current segment's folder when the drill has a file, else the
    // last folder used.
    wxString GetDefaultSaveDirectory() const;
    // The name the drill keeps for music the user chose (DrillMediaCtrl::MusicPathToKeep), by the folder of the
    // drill's file; a drill without a file reads music from the Music folder alone.
    wxString MusicPathToKeep(const wxString& chosen) const;

    // ---- Opening (DrillDocumentOpen.cpp) -------------------------------------------------------------------
    // By extension: drlx and zip to the JSON loader, quorvant (letter case ignored) to the show import, anything
    // else to Load.
    void OpenFile(const wxString& path);
    // Opens an archive drill file with its production file; quiet gives up a production file that cannot be
    // found without asking.
    void Load(const wxString& path, bool quiet);
    // Reads the archive; false (after the error box and a new empty drill) when it could not be read.
    bool LoadDrl(const wxString& path);
    // At start-up, when the settings ask for it: the newest recent file that exists; false when none opened.
    bool OpenLastDrill();
    // Deletes the drill that the last JSON open replaced, if it is still kept. The open returns without waiting
    // for that deletion: the drill goes on the event loop's next turn, or at the next open at the latest.
    void DropReplacedDrill();

    // ---- Saving (DrillDocumentSave.cpp) --------------------------------------------------------------------
    // Writes the production file and the drill; the drill is marked saved only when the drill was written.
    // False when the drill could not be written. A saved drill whose production file could not be written says
    // so.
    bool Save(const wxString& path);
    // Writes the archive through a temporary file beside path; false (logged) when it could not be written,
    // any file already at path then being unchanged.
    bool SaveDrl(const wxString& path);
    // The file File > Save writes without asking: the JSON drill the drill came from, else its archive drill.
    bool HasOwnFile() const;
    // That file's path; empty when there is none.
    wxString GetOwnFilePath() const;
    // Saves to that file; a JSON drill is marked saved only after a completed write.
    SaveResult SaveToOwnFile();
    // Writes the drill as a JSON drill file at path, which then is the drill's own file and the drill marked
    // saved; a write that fails or is cancelled leaves the drill its own file and its changes as they were.
    SaveResult SaveJsonDrill(wxString path);
    // Asks before a file is replaced; false when the user declines.
    bool ConfirmOverwrite(const wxString& fileName) const;

    // ---- Production files (DrillDocumentProduction.cpp) ----------------------------------------------------
    // True when a production file was read into the production; false when none was found or one could not be
    // read (the user is then told which file and why), the production left as it was.
    bool LoadProductionInfo(wxString path, wxString drillFolder, bool quiet);
    // False (logged) when the file could not be written; the old file is then unchanged.
    bool SaveProductionInfo(const wxString& path);
    // Asks for a production file name and writes the production there; false when a name was chosen and the
    // file could not be written (the production's path then names it).
    bool AskForProductionFile();
    // Reads only the segment stored in an archive drill file; false when it cannot be read or is newer (newer,
    // when given, then tells which).
    bool LoadProduction(const wxString& path, ProductionSegment& segment, bool* newer = nullptr) const;
    // fileName with the extension appended unless it already ends with it (letter case ignored).
    static wxString EnsureExtension(const wxString& fileName, wxString extension);
    // Whether file names `named` in return: a production file (.Qvt) listing it among its drills, or an archive
    // drill (.drl) naming it as its production file. A drill and its production file saved into different
    // folders vouch for each other this way where the path guard would refuse the folder (FilePathGuard).
    static bool NamesInReturn(const wxString& file, const wxString& named);

    // ---- JSON drill files (DrillDocumentJsonLoad.cpp, DrillDocumentJsonSave.cpp) ---------------------------
    // True when the drill was read and is the open one; quiet leaves out the message that tells so.
    bool LoadDrlxRapid(wxString path, bool quiet = false);
    SaveResult SaveDrlxRapid(wxString path);
    // The manifest of the JSON drill file, built in the allocator of the document that will hold it.
    rapidjson::Value CreateManifestRapid(rapidjson::Document::AllocatorType& allocator) const;
    // The first production's path in a manifest; empty when there is none.
    static wxString ReadManifestRapid(const rapidjson::Value& manifest);
    static wxString GetProductionEntryName(const wxString& title);

    // ---- Show archives (DrillDocumentShowArchive.cpp; written by drillfile/ShowExport.h) ------------------------
    // Unpacks a show archive (drillfile/ShowArchiveUnpacker.h) into the content folders, asking before a file is
    // replaced while ask is set, makes the uniforms, flags and drum sets it brought known, and opens its first
    // drill with a word to the user. False when the archive could not be opened, was refused or an entry could
    // not be read; the user is told why, and what was written stays (its drill is still opened).
    bool ImportProduction(const wxString& path, bool ask);

    // ---- Ensembles (DrillDocumentEnsemble.cpp) -------------------------------------------------------------
    // The open drill's performers as an ensemble at path (".json" appended unless the extension is exactly
    // "json", after asking before that replaces a file); false when the user kept that file or the file could not
    // be written (reported), the old file then being unchanged.
    bool SaveEnsemble(wxString path) const;
    // The performer records of the ensemble at path; null (reported) when it cannot be opened or parsed.
    std::unique_ptr<PerformerMetadataList> LoadEnsemble(const wxString& path) const;
    // Asks for an ensemble file in the last folder used (which then becomes that file's) and reads it; null when
    // the question was cancelled or the file cannot be read (reported).
    std::unique_ptr<PerformerMetadataList> AskForEnsemble() const;

    // ---- What the set list and the timeline ask of the production ------------------------------------------
    void SetSegmentStartingSet(int set) override;
    char GetSegmentStartingRehearsalMark() const override;
    wxString GetSegmentMusicPath() const override;
    void SetSegmentMusicPath(const wxString& path) override;

    static constexpr int kClassVersion = 5;

private:
    DrillDocument();
    ~DrillDocument() override;

    void RefreshDisplay() const;
    wxDateTime Now() const;
    // The path becomes the newest recent file, and the settings are saved.
    static void RecordRecentFile(const wxString& path);
    // The undo stack, the performers, the sets, the timeline, the field and the production emptied.
    void ResetDrillState();

    // ---- Archive (DrillDocumentArchive.cpp) ----
    // Reads the document from an archive stream (the drill state must have been reset).
    void ReadArchive(std::istream& in);
    // The archive text of the open drill.
    void WriteArchive(std::ostream& out) const;
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
    template <class Archive>
    void LoadSegment(Archive& ar, const wxString& drillPath);
    template <class Archive>
    void LoadField(Archive& ar, unsigned int version, const wxString& drillPath);
    template <class Archive>
    void LoadTimeline(Archive& ar, unsigned int version);
    void FinishArchiveLoad();
    // The field and the timeline alone, in the layout of the drill file.
    void WriteFieldAndTimeline(std::ostream& out) const;
    void ReadFieldAndTimeline(std::istream& in);

    // ---- Opening (DrillDocumentOpen.cpp) ----
    void PrepareArchiveLoad(const wxString& folder);
    void TakeProductionOf(const wxFileName& file, bool keepProduction, bool quiet);

    // ---- JSON (DrillDocumentJsonLoad.cpp, DrillDocumentJsonSave.cpp) ----
    class JsonLoad;
    class JsonSave;
    // The open drill set aside while a JSON load replaces it (DrillDocumentHeldDrill.cpp, HeldDrill.h).
    struct HeldDrill;
    // Moves the drill's objects out of the model, which is left empty for the load; nothing is copied.
    std::unique_ptr<HeldDrill> HoldDrill();
    // Empties the model and moves the held drill back into it, the same objects as before the hold.
    void PutBackDrill(HeldDrill& held);
    // Keeps the drill an open replaced until DropReplacedDrill (any drill kept before goes now).
    void DropLater(std::unique_ptr<HeldDrill> replaced);

    static DrillDocument* s_instance;

    ProductionInfo m_production;
    bool m_hasFile = false;
    wxString m_currentDrillPath;
    wxString m_title;
    Clock m_clock;
    // The axis the drill file reads and writes while no timeline panel is linked to the set list.
    std::unique_ptr<TimeAxis> m_timeAxis;
    std::unique_ptr<HeldDrill> m_replaced;
};

BOOST_CLASS_VERSION(DrillDocument, DrillDocument::kClassVersion)
