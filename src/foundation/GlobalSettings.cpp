/*
 * Keeps the program's settings in one shared object, fills it from the configuration file when it
 * is first made and writes it back in Save. Both ways go through a versioned text archive whose
 * items have no names, so save and load must list the same items in the same order. Defaults are
 * set before the file is read, so whatever an older or broken file lacks keeps a usable value. The
 * setters here change memory only; the file changes when Save is called.
 */
#include "foundation/GlobalSettings.h"

#include "foundation/AtomicSave.h"
#include "foundation/BoostArchive.h"
#include "foundation/Misc.h"
#include "foundation/ProgramServices.h"
#include "foundation/wxStringBoostSerialization.h"
#include "platform/RegularFile.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/array.hpp>
#include <boost/serialization/string.hpp>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const char kConfigFileName[] = "Quorvant.cfg";

// The grid names in the order of the file's version-7 group (the first twenty names) ...
const int kGridNamesFromVersion7[] = {
    GRID_SIDELINE_FRONT,        GRID_SIDELINE_BACK,     GRID_STAGE_RIGHT,         GRID_STAGE_LEFT,
    GRID_INSIDE,                GRID_OUTSIDE,           GRID_IN_FRONT,            GRID_BEHIND,
    GRID_BACK_HASH,             GRID_FRONT_HASH,        GRID_SHORT_SIDELINE_FRONT, GRID_SHORT_SIDELINE_BACK,
    GRID_SHORT_STAGE_RIGHT,     GRID_SHORT_STAGE_LEFT,  GRID_SHORT_INSIDE,        GRID_SHORT_OUTSIDE,
    GRID_SHORT_IN_FRONT,        GRID_SHORT_BEHIND,      GRID_SHORT_BACK_HASH,     GRID_SHORT_FRONT_HASH,
};
// ... and of its version-9 group.
const int kGridNamesFromVersion9[] = {
    GRID_STAGE_FRONT, GRID_STAGE_BACK, GRID_SHORT_STAGE_FRONT, GRID_SHORT_STAGE_BACK,
};

// The print colour is kept as a colour name or "rgb(r, g, b)", as narrow text in the locale's encoding.
std::string ColourToNarrowText(const wxColour& colour)
{
    const wxString text = colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
    const wxScopedCharBuffer narrow = text.mb_str(*wxConvCurrent);
    return std::string(narrow.data(), narrow.length());
}

void SetColourFromNarrowText(const std::string& narrow, wxColour& colour)
{
    // Parsed aside, so that a failed attempt cannot touch the colour passed in.
    wxColour parsed;
    // Text that names no colour keeps the colour there was.
    if (parsed.Set(wxString(narrow.c_str(), *wxConvCurrent)))
        colour = parsed;
}

}  // namespace

GlobalSettings* GlobalSettings::s_instance = nullptr;

// The first call makes the object and thereby reads the configuration file. s_instance is set only
// after the constructor returns, so nothing the constructor runs may call GetInstance: it would
// start a second object, and so on without end.
GlobalSettings* GlobalSettings::GetInstance()
{
    if (!s_instance)
        s_instance = new GlobalSettings();
    return s_instance;
}

// Saves nothing. Pointers handed out earlier, also those to display settings, are dead afterwards;
// a later GetInstance makes a new object from the file.
void GlobalSettings::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

wxString GlobalSettings::GetConfigFilePath()
{
    // Joined without a separator, so the folder has to come with one at its end.
    return qvt::misc::GetUserDataDir(true) + kConfigFileName;
}

GlobalSettings::GlobalSettings()
    : m_lastDirectory(qvt::misc::GetDrillsDir(true)),
      m_administrationSettings(std::make_unique<AdministrationSettings>())
{
    // The defaults must all stand before LoadConfigFile at the end, or they would overwrite what
    // the file gave.
    SetDefaultTerminology();
    // Entry 1 is the set that GetCurrentDisplaySettings gives for the 3D view.
    m_displaySettings[1].SetPerformerStyle(PERFORMER_STYLE_FULL);
    SetDefaultPrintData();
    LoadConfigFile();
}

GlobalSettings::~GlobalSettings() = default;

DisplaySettings* GetCurrentDisplaySettings()
{
    return GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
}

// ---- Configuration file ------------------------------------------------------------------------------------

void GlobalSettings::LoadConfigFile()
{
    const wxString path = GetConfigFilePath();
    // No file (the first run): the defaults stand and the next Save creates it. Nothing else is opened: a pipe
    // would hold the start-up for good.
    if (!qvt::platform::IsRegularFile(path))
        return;
    std::ifstream file(static_cast<const char*>(path.fn_str()), std::ios::in | std::ios::binary);
    if (!file.is_open())
        return;

    // What was read before a failure stays; the rest keeps its default. The file is not touched here.
    try {
        qvt::TextIArchive ar(file);
        // Runs load with the class version found in the file. The handlers go from the special to
        // the general, because both archive_exception and bad_alloc are also std::exception.
        ar >> *this;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error=%s",
                   e.what());
    } catch (const std::bad_alloc&) {
        // A garbled length in the file can ask for more memory than there is, which ends up here
        // instead of as an archive error.
        wxLogError("Error loading Quorvant.cfg configuariton file. It will be regenerated but your personal "
                   "settings have been reset.");
    } catch (const std::exception& e) {
        wxLogError("Cannot load GlobalSettings Config file. Cought std::exception. error=%s", e.what());
    }
}

// Builds the whole file in memory before the disk is touched, so an error while writing the items
// leaves the old file as it was. Failures are logged and returned as false; no exception leaves.
bool GlobalSettings::Save()
{
    const wxString path = GetConfigFilePath();
    try {
        // On a first run the folder may not exist yet; missing parent folders are made with it.
        const wxString folder = wxFileName(path).GetPath();
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

        std::ostringstream buffer;
        {
            // The inner block ends the archive before buffer.str() is taken, so that whatever it
            // writes on closing is included.
            qvt::TextOArchive ar(buffer);
            // Boost wants a const object when saving and can refuse a changeable one at compile
            // time.
            const GlobalSettings& self = *this;
            ar << self;
        }
        // A failed write is thrown as an archive exception so that the first handler below logs it
        // with the error text.
        wxString error;
        if (!qvt::SaveBytesAtomically(path, buffer.str(), &error))
            throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error,
                                                    error.utf8_str().data());
        return true;
    } catch (const boost::archive::archive_exception& e) {
        wxLogError("GlobalSettings::Save: Exception caught while saving: errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), e.what());
    } catch (const std::exception& e) {
        wxLogError("GlobalSettings::Save: Exception caught while saving: errorDesc=%s", e.what());
    } catch (...) {
        wxLogError("GlobalSettings::Save: An unknown error was caught while saving");
    }
    return false;
}

// Class version 20. Items by the version that added them; an older file leaves the later items at their
// defaults. Note that the version-9 names stand before the version-8 colour.
//   0   cameraViews (count 5, then five CameraView)
//   1   animationEnabled, [versions 1 and 2 only: a bool that is skipped], performerTexturesEnabled,
//       flagTexturesEnabled, propTexturesEnabled, displaySettings (count 3, then three DisplaySettings)
//   2   printColourAllPerformers, printPerformerColour (narrow text)
//   4   venueType
//   5   releaseNotesVersion
//   6   administrationSettings (the object)
//   7   twenty grid names (kGridNamesFromVersion7), useShortGridNames
//   9   four grid names (kGridNamesFromVersion9)
//   8   labelColour
//   10  legacyFlag
//   11  formatForTallypadNext
//   12  print data: orientation, paper id, paper width, paper height (mm)
//   13  allTextBlack, showRealNames
//   14  showStepSize, showRehearsalMark, adjustLabelsOnForms
//   15  colloquialStepSize
//   16  autoScroll
//   18  dotSheetFormat, skipHalts, performersToPrint, expressiveStepSize
//   19  autoOpenLatest, showCountsOut, lastDirectory
//   20  showMeasures

template <class Archive>
void GlobalSettings::save(Archive& ar, const unsigned int /*version*/) const
{
    // Writes every item without conditions, always in the newest layout. A new item goes at the
    // end, with a higher class version and a matching version test in load; one put in between
    // would shift everything after it for files already written.
    ar << m_cameraViews;

    ar << m_animationEnabled << m_performerTexturesEnabled << m_flagTexturesEnabled << m_propTexturesEnabled;
    ar << m_displaySettings;

    ar << m_printColourAllPerformers;
    const std::string colourText = ColourToNarrowText(m_printPerformerColour);
    ar << colourText;

    ar << m_venueType;
    ar << m_releaseNotesVersion;
    ar << *m_administrationSettings;

    // The order comes from the table, not from the values of the constants, so renumbering those
    // leaves the file layout alone. Changing the order in the table would not.
    for (int index : kGridNamesFromVersion7)
        ar << m_gridNames[index];
    ar << m_useShortGridNames;
    for (int index : kGridNamesFromVersion9)
        ar << m_gridNames[index];
    ar << m_labelColour;

    ar << m_legacyFlag;
    ar << m_formatForTallypadNext;

    // Stored as plain numbers, which load can check before it turns them back into enumeration
    // values.
    const int orientation = static_cast<int>(m_paper.orientation);
    const int paperId = static_cast<int>(m_paper.id);
    const int paperWidth = m_paper.size.GetWidth();
    const int paperHeight = m_paper.size.GetHeight();
    ar << orientation << paperId << paperWidth << paperHeight;

    ar << m_allTextBlack << m_showRealNames;
    ar << m_showStepSize << m_showRehearsalMark << m_adjustLabelsOnForms;
    ar << m_colloquialStepSize;
    ar << m_autoScroll;
    ar << m_dotSheetFormat << m_skipHalts << m_performersToPrint << m_expressiveStepSize;
    ar << m_autoOpenLatest << m_showCountsOut << m_lastDirectory;
    ar << m_showMeasures;
}

template <class Archive>
void GlobalSettings::load(Archive& ar, const unsigned int version)
{
    // The version is the file's, not the program's. A version-7 file, for instance, is read up to
    // the short-names flag; the label colour and all that follows keep their defaults.
    ar >> m_cameraViews;

    if (version >= 1) {
        ar >> m_animationEnabled;
        // Has to be read although it is unused: otherwise the performer textures would take its
        // value and each later item would be one place off.
        if (version <= 2) {
            bool discarded = false;
            ar >> discarded;
        }
        ar >> m_performerTexturesEnabled >> m_flagTexturesEnabled >> m_propTexturesEnabled;
        ar >> m_displaySettings;
    }
    if (version >= 2) {
        ar >> m_printColourAllPerformers;
        std::string colourText;
        ar >> colourText;
        // Text that cannot be parsed costs only this colour; the reading goes on with the next
        // item.
        SetColourFromNarrowText(colourText, m_printPerformerColour);
    }
    if (version >= 4)
        ar >> m_venueType;
    if (version >= 5)
        ar >> m_releaseNotesVersion;
    if (version >= 6)
        ar >> *m_administrationSettings;
    if (version >= 7) {
        // Every version reads the fourteenth name into shortStageLeft, where it is written.
        for (int index : kGridNamesFromVersion7)
            ar >> m_gridNames[index];
        ar >> m_useShortGridNames;
    }
    // Stands before the test for version 8 because the tests follow the file's order. A version-8
    // file goes straight from the short-names flag to the label colour.
    if (version >= 9) {
        for (int index : kGridNamesFromVersion9)
            ar >> m_gridNames[index];
    }
    if (version >= 8)
        ar >> m_labelColour;
    if (version >= 10)
        ar >> m_legacyFlag;
    if (version >= 11)
        ar >> m_formatForTallypadNext;
    if (version >= 12) {
        // All four numbers are read before any is judged, so a refused one does not disturb the
        // position in the file.
        int orientation = 0, paperId = 0, paperWidth = 0, paperHeight = 0;
        ar >> orientation >> paperId >> paperWidth >> paperHeight;
        // A number that names no orientation or paper keeps the default: cast, it would be an enumeration
        // value the toolkit has no case for.
        if (orientation == wxPORTRAIT || orientation == wxLANDSCAPE)
            m_paper.orientation = static_cast<wxPrintOrientation>(orientation);
        // Relies on the toolkit's paper numbers up to wxPAPER_A1 forming one range; papers
        // numbered after it are refused.
        if (paperId >= wxPAPER_NONE && paperId <= wxPAPER_A1)
            m_paper.id = static_cast<wxPaperSize>(paperId);
        m_paper.size = wxSize(paperWidth, paperHeight);
    }
    if (version >= 13)
        ar >> m_allTextBlack >> m_showRealNames;
    if (version >= 14)
        ar >> m_showStepSize >> m_showRehearsalMark >> m_adjustLabelsOnForms;
    if (version >= 15)
        ar >> m_colloquialStepSize;
    if (version >= 16)
        ar >> m_autoScroll;
    // Version 17 added no item, so such a file is read like one of version 16.
    if (version >= 18)
        ar >> m_dotSheetFormat >> m_skipHalts >> m_performersToPrint >> m_expressiveStepSize;
    if (version >= 19)
        ar >> m_autoOpenLatest >> m_showCountsOut >> m_lastDirectory;
    if (version >= 20)
        ar >> m_showMeasures;
}

// The two templates are defined in this source file, so the archive types that use them are
// instantiated here. Another archive type needs its own line, or linking fails.
template void GlobalSettings::save(boost::archive::text_oarchive&, const unsigned int) const;
template void GlobalSettings::load(qvt::TextIArchive&, const unsigned int);

// ---- Display settings and cameras --------------------------------------------------------------------------

DisplaySettings* GlobalSettings::GetCurrentDisplaySettings()
{
    namespace mode = qvt::display_mode;
    // Without a mode from the main panel the first set is used, so callers never get null. The
    // pointer leads into this object and stays valid as long as it does.
    int displayMode = 0;
    const qvt::ProgramServices& program = qvt::GetProgramServices();
    if (!program.GetMainPanelDisplayMode(displayMode))
        return &m_displaySettings[0];
    // Rendering a video shows one of the other views, so the settings follow the camera's view
    // type. If that cannot be told, the mode is left as it is.
    if (displayMode == mode::kVideoRender) {
        int viewType = 0;
        if (program.GetCameraViewType(viewType))
            displayMode = viewType;
    }
    if (displayMode == mode::k3DView)
        return &m_displaySettings[1];
    if (displayMode == mode::kDrillPage)
        return &m_displaySettings[2];
    return &m_displaySettings[0];
}

// Only 1 gives the second set. Any other index, including 2 and those out of range, gives the
// first, so the result is never null.
DisplaySettings* GlobalSettings::GetDisplaySettings(int index)
{
    return &m_displaySettings[index == 1 ? 1 : 0];
}

// Answers for the set of the mode now shown, so the result can change when the main panel
// switches; the setter below follows the same rule.
bool GlobalSettings::GetCanvasTexturesEnabled()
{
    return GetCurrentDisplaySettings()->GetCanvasTexturesEnabled();
}

void GlobalSettings::SetCanvasTexturesEnabled(bool enabled)
{
    GetCurrentDisplaySettings()->SetCanvasTexturesEnabled(enabled);
}

CameraView GlobalSettings::GetCameraView(int index) const
{
    // An index outside the array gives a default view, which the caller cannot tell from a stored
    // one.
    if (index < 0 || index >= kCameraViewCount)
        return CameraView();
    return m_cameraViews[index];
}

// False means that the index was out of range and nothing was stored.
bool GlobalSettings::SetCameraView(const CameraView& view, int index)
{
    if (index < 0 || index >= kCameraViewCount)
        return false;
    m_cameraViews[index] = view;
    return true;
}

// Any type but the two known ones is ignored and the former one stays.
void GlobalSettings::SetVenueType(int type)
{
    if (type == VENUE_STANDS || type == VENUE_STADIUM)
        m_venueType = type;
}

// ---- Folders -----------------------------------------------------------------------------------------------

wxString GlobalSettings::GetLastDirectory() const
{
    // An empty folder can come from the file, since load takes the text as it is; the drills
    // folder then stands in.
    return m_lastDirectory.empty() ? qvt::misc::GetDrillsDir(true) : m_lastDirectory;
}

void GlobalSettings::SetLastDirectory(const wxString& filePath)
{
    // Expects the path of a file and drops its last part: "/a/b/show" gives "/a/b". A folder
    // passed without a separator at its end would lose its own name. A bare file name has no
    // folder and gives the drills folder.
    const wxString folder = wxFileName(filePath).GetPath(wxPATH_GET_VOLUME);
    m_lastDirectory = folder.empty() ? qvt::misc::GetDrillsDir(true) : folder;
}

// ---- Printing ----------------------------------------------------------------------------------------------

wxPrintData GlobalSettings::GetPrintData() const
{
    // The data last chosen carries the other printer settings and lasts only as long as this
    // object, since save does not write it. Orientation and paper are laid over it from m_paper,
    // which is written.
    wxPrintData data = m_chosenPrintData ? *m_chosenPrintData : wxPrintData();
    data.SetOrientation(m_paper.orientation);
    data.SetPaperId(m_paper.id);
    data.SetPaperSize(m_paper.size);
    return data;
}

wxPrintData GlobalSettings::GetDotSheetPrintData() const
{
    wxPrintData data = GetPrintData();
    // Changes a copy; the stored orientation stays for the other printouts.
    data.SetOrientation(wxPORTRAIT);
    return data;
}

void GlobalSettings::SetPrintData(const wxPrintData& data, bool keepOrientation)
{
    // Keeps the full data, then takes the paper out of it for the file. With keepOrientation the
    // stored orientation survives, which matters for data that came from GetDotSheetPrintData: its
    // forced portrait would otherwise replace a stored landscape.
    m_chosenPrintData = std::make_unique<wxPrintData>(data);
    if (!keepOrientation)
        m_paper.orientation = data.GetOrientation();
    m_paper.id = data.GetPaperId();
    m_paper.size = data.GetPaperSize();
}

void GlobalSettings::SetDefaultPrintData()
{
    // Resets orientation, paper and size only; m_chosenPrintData is left as it is.
    m_paper = StoredPaper();
}

// ---- Grid names --------------------------------------------------------------------------------------------

wxString GlobalSettings::GetGridName(int index) const
{
    // An index outside the names gives an empty text, the same as a name that was set empty.
    if (index < 0 || index >= GridNames::kCount)
        return wxString();
    return m_gridNames[index];
}

void GlobalSettings::SetGridName(int index, const wxString& name)
{
    // An index outside the names is ignored without a message.
    if (index >= 0 && index < GridNames::kCount)
        m_gridNames[index] = name;
}
