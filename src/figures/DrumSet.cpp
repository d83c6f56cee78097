/*
 * Moves a drum set between its zip package, memory and the figure. LoadProfile takes the name,
 * creator and editable flag from one entry, while LoadDrumSet reads the package into new drums
 * first, then swaps them into the members and puts their materials on the figure. Saving builds a
 * package from the members and hands it to SavePackage. A refused package goes through Fail, which
 * keeps the reason for GetLoadError. The stored file name links these paths: a successful read or
 * save sets it, and LoadDrumSet without arguments reads from it.
 */
#include "figures/DrumSet.h"

#include "figures/EquipmentPackage.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/ZipPackage.h"
#include "platform/RegularFile.h"

#include <cal3d/coremodel.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <array>
#include <vector>

using namespace qvt::figures;

namespace {

const char kDrumSetProfileEntry[] = "DrumSet.drm";
const char kDrumSetBannerEntry[] = "Banner.png";
// The order must match the array in Drums and the moves in LoadDrumSet, which pair drums by index:
// 2 is "Bass" here and m_bass there.
const char* const kDrumTypes[] = {"Snare", "Tenor", "Bass", "Cymbals"};

} // namespace

DrumSet::DrumSet()
    : m_snare(std::make_unique<Drum>("Snare")),
      m_tenor(std::make_unique<Drum>("Tenor")),
      m_bass(std::make_unique<Drum>("Bass")),
      m_cymbals(std::make_unique<Drum>("Cymbals"))
{
    ResetFlags();
}

void DrumSet::ResetFlags()
{
    m_profileLoaded = false;
    m_loaded = false;
    m_editable = true;
}

// Returns false so that a caller can keep the reason, log it and leave in one statement. The fixed
// "%s" keeps a percent sign in a file name from being read as a format.
bool DrumSet::Fail(const wxString& why)
{
    m_loadError = why;
    wxLogError("%s", why);
    return false;
}

// An index outside 0 to 3 gives null. The loops in this class run from 0 to 3 and use the result
// unchecked.
Drum* DrumSet::Drums(int index)
{
    std::unique_ptr<Drum>* drums[] = {&m_snare, &m_tenor, &m_bass, &m_cymbals};
    return index >= 0 && index < 4 ? drums[index]->get() : nullptr;
}

// The comparison is exact: "Snare" finds its drum, while "snare" logs a warning and gives null.
Drum* DrumSet::GetDrum(const wxString& typeName)
{
    for (int i = 0; i < 4; ++i)
        if (Drums(i)->IsType(typeName))
            return Drums(i);
    wxLogWarning("DrumSet::GetDrum(string) Illegal Drum Type: %s", typeName);
    return nullptr;
}

// The eight bass ids share one drum: 1813 gives m_bass, while 1805 or 1818 falls through to the
// warning and null.
Drum* DrumSet::GetDrum(int drumId)
{
    if (drumId == DRUM_SNARE)
        return m_snare.get();
    if (drumId == DRUM_TENOR)
        return m_tenor.get();
    if (drumId >= DRUM_BASS_FIRST && drumId <= DRUM_BASS_LAST)
        return m_bass.get();
    if (drumId == DRUM_CYMBALS)
        return m_cymbals.get();
    wxLogWarning("DrumSet::GetDrum(enum) Illegal Drum Type: %s", wxString::Format("%d", drumId));
    return nullptr;
}

// ---- Reading -------------------------------------------------------------------------------------------------

bool DrumSet::LoadProfile(const wxString& path)
{
    m_loadError.clear();
    const wxString fullName = wxFileName(path).GetFullName();
    // Logging is off until the function returns, for wx's own messages and those logged below
    // alike, so a caller learns the reason from GetLoadError.
    wxLogNull quiet;
    const bool regular = qvt::platform::IsRegularFile(path);  // a pipe would hold the read for good
    wxFileInputStream file(regular ? path : wxString());
    if (!regular || !file.IsOk())
        return Fail(wxString::Format(_("Cannot open file '%s'."), fullName));
    qvt::ZipPackageReader reader(file);
    wxString name;
    bool read = true;
    while (reader.Next(name)) {
        if (name != kDrumSetProfileEntry)
            continue;
        std::string bytes;
        if (!reader.Read(bytes)) {
            read = false;
            break;
        }
        wxXmlDocument document;
        if (ReadXmlDocument(bytes, document))
            ParseXmlDocumentDrumSet(document);
        else
            wxLogError("Drumset XML format is bad.");
        break;
    }
    // The loop also ends when the reader refuses the package, so the refusal has to be asked for
    // here. A readable package without a usable "DrumSet.drm" still returns true; IsProfileLoaded
    // tells whether a profile was found.
    if (!reader.GetRefusal().empty() || !read) {
        Fail(wxString::Format(_("Cannot read archive entry '%s'."), name) + " " + reader.GetRefusal());
        wxLogError("DrumSet::LoadProfile profile was not loaded successfully");
        return false;
    }
    m_fileName = wxFileName(path);
    return true;
}

bool DrumSet::ParseXmlDocumentDrumSet(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    if (!root || root->GetName() != "DRUMSET") {
        wxLogError("Drumset XML format is bad.");
        return false;
    }
    // An attribute that is absent leaves the member as it was, and an unknown one is logged and
    // passed over.
    for (const wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext()) {
        if (attribute->GetName() == "NAME")
            m_name = attribute->GetValue();
        else if (attribute->GetName() == "CREATOR")
            m_creator = attribute->GetValue();
        else
            wxLogWarning("DrumSet::ParseXmlDocumentDrumSet Unknown attribute \"%s\" with value \"%s\"",
                         attribute->GetName(), attribute->GetValue());
    }
    ParseEditable(root);
    m_profileLoaded = true;
    return true;
}

// Walks the siblings and goes down a level where a node's first child has children itself. For a
// root holding EDITABLE with the text "0", the first child is EDITABLE, whose child is the text,
// so the call repeats on EDITABLE and clears the flag. Text other than exactly "0" or "false" sets
// it.
void DrumSet::ParseEditable(const wxXmlNode* first)
{
    for (const wxXmlNode* node = first; node; node = node->GetNext()) {
        const wxXmlNode* child = node->GetChildren();
        if (node->GetName() == "EDITABLE") {
            const wxString text = FirstChildText(*node);
            m_editable = text != "0" && text != "false";
        } else if (child && child->GetChildren()) {
            ParseEditable(child);
        }
    }
}

bool DrumSet::LoadDrumSet(const wxString& path, bool keepImages)
{
    const wxString fullName = wxFileName(path).GetFullName();
    wxLogStatus("DrumSet::LoadDrumSet(filename): %s", fullName);
    m_loadError.clear();
    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    bool opened = false;
    // The opened flag separates a file that could not be opened from one that was opened but
    // refused, and the user gets a different message for each.
    if (!qvt::ReadZipPackageFile(path, entries, refusal, &opened)) {
        if (!opened)
            return Fail(wxString::Format(_("Cannot open file '%s'."), fullName));
        return Fail(wxString::Format(_("The drum set \"%s\" cannot be read."), fullName) + "\n" + refusal);
    }

    // Everything is read before anything changes: the drums into new drums, the banner into a new picture.
    std::array<std::unique_ptr<Drum>, 4> drums;
    for (int i = 0; i < 4; ++i)
        drums[static_cast<size_t>(i)] = std::make_unique<Drum>(kDrumTypes[i]);
    // Points into entries, which must therefore stay unchanged until the profile is parsed below.
    // If the name occurs twice, the last entry counts.
    const qvt::ZipPackageEntry* profile = nullptr;
    wxImage banner;
    for (const qvt::ZipPackageEntry& entry : entries) {
        if (entry.name == kDrumSetProfileEntry)
            profile = &entry;
        for (int i = 0; i < 4; ++i) {
            Drum& drum = *drums[static_cast<size_t>(i)];
            if (entry.name != drum.GetTypeName() + ".zip")
                continue;
            if (!drum.LoadDrum(entry.bytes, keepImages)) {
                wxLogError("DrumSet::LoadDrumSet could not load %s: %s", entry.name, drum.GetLoadError());
                return Fail(wxString::Format(_("The drum set \"%s\" cannot be read: its part \"%s\" is damaged."),
                                             fullName, entry.name));
            }
        }
        // A banner that does not read is logged and does not fail the load, unlike a damaged drum.
        // Without keepImages it is not even decoded.
        if (entry.name == kDrumSetBannerEntry && keepImages && !ReadPngPicture(entry.bytes, banner))
            wxLogError("DrumSet::LoadDrumSet could not load %s", kDrumSetBannerEntry);
    }
    // The result of AddToFigure is not looked at below, so a missing figure is caught here, while
    // the members are still untouched. A package whose drums brought no material passes without
    // the figure.
    if (!FigureUpperBody("James", true)) {
        for (const auto& drum : drums)
            if (drum->GetCoreMaterial())
                return Fail("Drum::LoadTexture modelGroup James doesn't exist");
    }

    // A missing or malformed profile does not stop the load; the set then keeps the name and
    // creator it had.
    if (profile) {
        wxXmlDocument document;
        if (ReadXmlDocument(profile->bytes, document))
            ParseXmlDocumentDrumSet(document);
        else
            wxLogError("Drumset XML format is bad.");
    }
    if (m_loaded)
        for (int i = 0; i < 4; ++i)
            Drums(i)->Unload();  // a drum set loaded again does not leave its former materials on the figure
    // Each move destroys the former drum, whose destructor leaves its material on the figure, so
    // Unload has to come first. Pointers obtained from GetDrum before this point are no longer
    // valid.
    m_snare = std::move(drums[0]);
    m_tenor = std::move(drums[1]);
    m_bass = std::move(drums[2]);
    m_cymbals = std::move(drums[3]);
    for (int i = 0; i < 4; ++i)
        Drums(i)->AddToFigure();
    if (banner.IsOk())
        m_banner = banner;
    m_fileName = wxFileName(path);
    m_loaded = true;
    // The stock banner fills in when neither the package nor an earlier load or SetBanner supplied
    // one.
    if (keepImages && !m_banner.IsOk())
        LoadBannerFromFile(qvt::ResourcePaths::GetPath("bitmaps/Equipment/Banner.jpg"));
    return true;
}

bool DrumSet::LoadDrumSet()
{
    wxLogStatus("DrumSet::LoadDrumSet");
    if (!m_fileName.FileExists())
        return false;
    return LoadDrumSet(m_fileName.GetFullPath(), false);
}

bool DrumSet::LoadBannerFromFile(const wxString& path)
{
    wxImage image;
    if (!ReadPictureFile(path, image))
        return false;
    // The proportions are not kept: a 1000 x 1000 picture is squeezed to half its relative height.
    // A picture that does not read leaves the former banner in place.
    m_banner = image.Scale(512, 256, wxIMAGE_QUALITY_HIGH);
    return true;
}

// ---- Writing -------------------------------------------------------------------------------------------------

std::unique_ptr<wxXmlDocument> DrumSet::GetXmlDocumentDrumSet() const
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "DRUMSET");
    root->AddAttribute("NAME", m_name);
    root->AddAttribute("CREATOR", m_creator);
    auto document = std::make_unique<wxXmlDocument>();
    StartXmlDocument(*document, root);
    return document;
}

bool DrumSet::SaveDrumSet(const wxString& path)
{
    m_loadError.clear();
    qvt::ZipPackageWriter package;
    std::string profile;
    bool written = WriteXmlDocument(*GetXmlDocumentDrumSet(), profile) && package.Add(kDrumSetProfileEntry, profile);
    // The call stands before "&& written", so each drum is still asked to write itself after an
    // earlier failure, and one failure keeps the result false.
    for (int i = 0; i < 4; ++i)
        written = Drums(i)->SaveDrumToArchive(package) && written;
    std::string banner;
    // Returns before SavePackage, so the target file is not touched. A set loaded without images
    // has no banner unless one was given to it separately, and cannot be saved until then.
    if (!m_banner.IsOk())
        return Fail(wxString::Format(_("%s was not saved: it has no banner."), What()));
    written = WritePngPicture(m_banner, banner) && package.Add(kDrumSetBannerEntry, banner) && written;
    wxString error;
    if (!SavePackage(package, written, path, What(), error))
        return Fail(error);
    // Set after success alone, so a failed save leaves the set tied to its former package.
    m_fileName = wxFileName(path);
    return true;
}

bool DrumSet::SaveDrumSetToDrumsFolder()
{
    wxString error;
    const wxString path = PackagePathIn(qvt::misc::GetDrumsDir(false), m_name, "drum", What(), error);
    return path.empty() ? Fail(error) : SaveDrumSet(path);
}

wxString DrumSet::What() const
{
    return wxString::Format(_("The drum set \"%s\""), m_name);
}

// ---- Textures ------------------------------------------------------------------------------------------------

bool DrumSet::LoadTexture(const wxString& path, int drumId)
{
    Drum* drum = GetDrum(drumId);
    if (!drum) {
        wxLogError("DrumSet::LoadTexture %s failed because drum %i does not exist", path, drumId);
        return false;
    }
    return drum->LoadTexture(path);
}

bool DrumSet::LoadTexture(const wxString& path, const wxString& typeName)
{
    Drum* drum = GetDrum(typeName);
    if (!drum) {
        wxLogError("DrumSet::LoadTexture Drum of type %s does not exist", typeName);
        return false;
    }
    return drum->LoadTexture(path);
}

void DrumSet::SetTexture(const wxImage& image, const wxString& typeName)
{
    // Copies of a wxImage share their pixels; Copy gives the drum its own, out of reach of later
    // writes through the caller's data pointer.
    if (Drum* drum = GetDrum(typeName))
        drum->SetTexture(image.Copy());
}

bool DrumSet::UnloadDrumSet()
{
    if (!m_loaded)
        return false;
    for (int i = 0; i < 4; ++i)
        Drums(i)->Unload();
    // This clears the profile flag too, so profile lookups in the list give null for this set
    // until it is read again. Name, file name and banner stay, which lets LoadDrumSet bring it
    // back.
    ResetFlags();
    return true;
}
