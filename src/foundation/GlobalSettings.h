#pragma once
// Every per-user setting of the program, and its configuration file "Quorvant.cfg" in the user's
// application-data folder. One instance, created (and the file read) on the first GetInstance; the file is
// written only by Save, which callers invoke after the changes they want kept. Setters never save.

#include "foundation/AdministrationSettings.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GridNames.h"
#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <memory>

// Dot-sheet layouts.
enum DotSheetFormat {
    DOT_SHEET_SINGLE_PERFORMER = 0,
    DOT_SHEET_MULTIPLE_PERFORMERS = 1,
    DOT_SHEET_MULTIPLE_HALVES = 2,
    DOT_SHEET_MULTIPLE_QUARTERS = 3
};

// Scenery around the field.
enum VenueType {
    VENUE_STANDS = 1,
    VENUE_STADIUM = 2
};

class GlobalSettings {
public:
    static constexpr int kCameraViewCount = 5;
    static constexpr int kDisplaySettingsCount = 3;

    // ---- Lifetime -----------------------------------------------------------------------------------------
    // Creates the instance on the first call, loading the configuration file; never null.
    static GlobalSettings* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    // Deletes the instance (nothing when there is none). The next GetInstance reads the file again.
    static void DestroyInstance();
    // "Quorvant.cfg" in the user's application-data folder.
    static wxString GetConfigFilePath();

    // Writes the configuration file. The file is replaced only when every write succeeded; a failure is
    // logged and leaves the file as it was. Answers whether the file was written.
    bool Save();

    GlobalSettings(const GlobalSettings&) = delete;
    GlobalSettings& operator=(const GlobalSettings&) = delete;

    // ---- Display settings and cameras ---------------------------------------------------------------------
    // The element of the view now shown: 3D view (701) element 1, drill page (700) element 2, else element 0.
    // In video-render mode (99) the camera's view type decides.
    DisplaySettings* GetCurrentDisplaySettings();
    // Element 0 or 1; any other index gives element 0.
    DisplaySettings* GetDisplaySettings(int index);
    bool GetCanvasTexturesEnabled();
    void SetCanvasTexturesEnabled(bool enabled);
    // Views 0..4; any other index gives a default view.
    CameraView GetCameraView(int index) const;
    // Stores views 0..4 and answers true; any other index stores nothing and answers false.
    bool SetCameraView(const CameraView& view, int index);

    // ---- Plain options ------------------------------------------------------------------------------------
    bool GetAutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool on) { m_autoScroll = on; }
    bool GetAutoOpenLatest() const { return m_autoOpenLatest; }
    void SetAutoOpenLatest(bool on) { m_autoOpenLatest = on; }
    bool GetAnimationEnabled() const { return m_animationEnabled; }
    void SetAnimationEnabled(bool on) { m_animationEnabled = on; }
    bool GetFlagTexturesEnabled() const { return m_flagTexturesEnabled; }
    void SetFlagTexturesEnabled(bool on) { m_flagTexturesEnabled = on; }
    bool GetPerformerTexturesEnabled() const { return m_performerTexturesEnabled; }
    void SetPerformerTexturesEnabled(bool on) { m_performerTexturesEnabled = on; }
    bool GetPropTexturesEnabled() const { return m_propTexturesEnabled; }
    void SetPropTexturesEnabled(bool on) { m_propTexturesEnabled = on; }
    bool GetPrintColourAllPerformers() const { return m_printColourAllPerformers; }
    void SetPrintColourAllPerformers(bool on) { m_printColourAllPerformers = on; }
    wxColour GetPrintPerformerColour() const { return m_printPerformerColour; }
    void SetPrintPerformerColour(const wxColour& colour) { m_printPerformerColour = colour; }
    bool GetSkipHalts() const { return m_skipHalts; }
    void SetSkipHalts(bool on) { m_skipHalts = on; }
    bool GetAllTextBlack() const { return m_allTextBlack; }
    void SetAllTextBlack(bool on) { m_allTextBlack = on; }
    int GetDotSheetFormat() const { return m_dotSheetFormat; }
    void SetDotSheetFormat(int format) { m_dotSheetFormat = format; }
    int GetPerformersToPrint() const { return m_performersToPrint; }
    void SetPerformersToPrint(int which) { m_performersToPrint = which; }
    bool GetShowCountsOut() const { return m_showCountsOut; }
    void SetShowCountsOut(bool on) { m_showCountsOut = on; }
    bool GetShowRealNames() const { return m_showRealNames; }
    void SetShowRealNames(bool on) { m_showRealNames = on; }
    bool GetShowStepSize() const { return m_showStepSize; }
    void SetShowStepSize(bool on) { m_showStepSize = on; }
    bool GetColloquialStepSize() const { return m_colloquialStepSize; }
    void SetColloquialStepSize(bool on) { m_colloquialStepSize = on; }
    bool GetExpressiveStepSize() const { return m_expressiveStepSize; }
    void SetExpressiveStepSize(bool on) { m_expressiveStepSize = on; }
    bool GetShowRehearsalMark() const { return m_showRehearsalMark; }
    void SetShowRehearsalMark(bool on) { m_showRehearsalMark = on; }
    bool GetShowMeasures() const { return m_showMeasures; }
    void SetShowMeasures(bool on) { m_showMeasures = on; }
    bool GetUseShortGridNames() const { return m_useShortGridNames; }
    void SetUseShortGridNames(bool on) { m_useShortGridNames = on; }
    bool GetFormatForTallypadNext() const { return m_formatForTallypadNext; }
    void SetFormatForTallypadNext(bool on) { m_formatForTallypadNext = on; }
    bool GetAdjustLabelsOnForms() const { return m_adjustLabelsOnForms; }
    void SetAdjustLabelsOnForms(bool on) { m_adjustLabelsOnForms = on; }
    VECTOR4 GetLabelColour() const { return m_labelColour; }
    void SetLabelColour(const VECTOR4& colour) { m_labelColour = colour; }
    wxString GetReleaseNotesVersion() const { return m_releaseNotesVersion; }
    void SetReleaseNotesVersion(const wxString& version) { m_releaseNotesVersion = version; }
    // True when version differs from the one whose release notes were last shown (case-sensitive).
    bool IsNewReleaseNotesVersion(const wxString& version) const { return version != m_releaseNotesVersion; }
    bool GetLegacyFlag() const { return m_legacyFlag; }
    int GetVenueType() const { return m_venueType; }
    // Stores 1 (stands) or 2 (stadium); any other value is ignored.
    void SetVenueType(int type);

    // ---- Folders ------------------------------------------------------------------------------------------
    // The folder of the last file dialog, or the Drills folder (with its separator) when none is stored.
    wxString GetLastDirectory() const;
    // Stores the folder of the chosen file, or the Drills folder when the path has no folder part.
    void SetLastDirectory(const wxString& filePath);

    // ---- Printing -----------------------------------------------------------------------------------------
    // The print data of the run: the printer last chosen in a print dialog, on the stored paper and orientation.
    // Made at each call, so that no print data exists before the toolkit has set up its print system (the
    // settings are read before that, and print data made then carried the other system's native part, on which
    // the page setup and print dialogs crashed).
    wxPrintData GetPrintData() const;
    // A copy in portrait orientation, for dot sheets.
    wxPrintData GetDotSheetPrintData() const;
    void SetPrintData(const wxPrintData& data, bool keepOrientation);
    // Landscape, US letter, 216 x 279 mm; other print settings untouched.
    void SetDefaultPrintData();

    AdministrationSettings* GetAdministrationSettings() { return m_administrationSettings.get(); }

    // ---- Grid names ---------------------------------------------------------------------------------------
    void SetDefaultTerminology() { m_gridNames.SetDefaults(); }
    void ImportTerminologyJsonRapid(const rapidjson::Value& object) { m_gridNames.ImportJsonRapid(object); }
    void EmitTerminologyJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
    {
        m_gridNames.EmitJsonRapid(value, allocator);
    }
    // Index in GridNameIndex order; the dot-sheet panel keeps pointers to the 24 texts.
    GridNames& GetGridNames() { return m_gridNames; }
    const GridNames& GetGridNames() const { return m_gridNames; }
    wxString GetGridName(int index) const;
    void SetGridName(int index, const wxString& name);

    // ---- The names used by the dot-sheet, frame and wizard code -------------------------------------------
    bool GetDotSheetAllBlack() const { return GetAllTextBlack(); }
    void SetDotSheetAllBlack(bool on) { SetAllTextBlack(on); }
    bool GetDotSheetRealNames() const { return GetShowRealNames(); }
    void SetDotSheetRealNames(bool on) { SetShowRealNames(on); }
    bool GetDotSheetRehearsalMark() const { return GetShowRehearsalMark(); }
    void SetDotSheetRehearsalMark(bool on) { SetShowRehearsalMark(on); }
    bool GetDotSheetMeasures() const { return GetShowMeasures(); }
    void SetDotSheetMeasures(bool on) { SetShowMeasures(on); }
    bool GetDotSheetCountsOut() const { return GetShowCountsOut(); }
    void SetDotSheetCountsOut(bool on) { SetShowCountsOut(on); }
    bool GetDotSheetStepSize() const { return GetShowStepSize(); }
    void SetDotSheetStepSize(bool on) { SetShowStepSize(on); }
    bool GetDotSheetColloquialStepSize() const { return GetColloquialStepSize(); }
    void SetDotSheetColloquialStepSize(bool on) { SetColloquialStepSize(on); }
    bool GetStepSizeWords() const { return GetColloquialStepSize(); }
    bool GetDotSheetExpressiveStepSize() const { return GetExpressiveStepSize(); }
    void SetDotSheetExpressiveStepSize(bool on) { SetExpressiveStepSize(on); }
    bool GetTallypadNextFormat() const { return GetFormatForTallypadNext(); }
    void SetTallypadNextFormat(bool on) { SetFormatForTallypadNext(on); }
    bool GetShortGridNames() const { return GetUseShortGridNames(); }
    void SetShortGridNames(bool on) { SetUseShortGridNames(on); }
    wxPrintData GetPortraitPrintData() const { return GetDotSheetPrintData(); }
    bool GetOpenLastDrill() const { return GetAutoOpenLatest(); }

private:
    GlobalSettings();
    ~GlobalSettings();

    // Reads the configuration file when there is one; a damaged file is logged and leaves the defaults of
    // everything it did not reach. The file itself is left alone.
    void LoadConfigFile();

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static GlobalSettings* s_instance;

    CameraView m_cameraViews[kCameraViewCount];
    bool m_autoScroll = true;
    bool m_autoOpenLatest = false;
    bool m_animationEnabled = true;
    bool m_flagTexturesEnabled = true;
    bool m_performerTexturesEnabled = true;
    bool m_propTexturesEnabled = true;
    bool m_printColourAllPerformers = false;
    wxColour m_printPerformerColour{0, 0, 0, wxALPHA_OPAQUE};
    bool m_skipHalts = false;
    bool m_legacyFlag = true;
    bool m_allTextBlack = false;
    int m_dotSheetFormat = DOT_SHEET_MULTIPLE_PERFORMERS;
    int m_performersToPrint = 0;
    bool m_showCountsOut = true;
    bool m_showRealNames = true;
    bool m_showStepSize = true;
    bool m_colloquialStepSize = false;
    bool m_expressiveStepSize = false;
    bool m_showRehearsalMark = true;
    bool m_showMeasures = false;
    wxString m_lastDirectory;
    int m_venueType = VENUE_STADIUM;
    wxString m_releaseNotesVersion;
    DisplaySettings m_displaySettings[kDisplaySettingsCount];
    std::unique_ptr<AdministrationSettings> m_administrationSettings;
    bool m_useShortGridNames = false;
    bool m_formatForTallypadNext = false;
    // The paper and orientation kept in the configuration file.
    struct StoredPaper {
        wxPrintOrientation orientation = wxLANDSCAPE;
        wxPaperSize id = wxPAPER_LETTER;
        wxSize size{216, 279};
    };
    StoredPaper m_paper;
    // What the last print dialog chose besides the paper (the printer); null until a dialog has been answered.
    std::unique_ptr<wxPrintData> m_chosenPrintData;
    bool m_adjustLabelsOnForms = true;
    GridNames m_gridNames;
    VECTOR4 m_labelColour{0.2f, 0.2f, 0.2f, 1.0f};
};

// The same as GlobalSettings::GetInstance()->GetCurrentDisplaySettings().
DisplaySettings* GetCurrentDisplaySettings();

BOOST_CLASS_VERSION(GlobalSettings, 20)
BOOST_CLASS_TRACKING(GlobalSettings, boost::serialization::track_never)
