/*
 * Edits one flag, m_flag, and supplies the flag-specific parts that the shared editor calls:
 * paths, messages, loading, saving and the profile list kept by FlagSingleton. Each change of the
 * look goes to the history before the flag is altered: Record makes one step, LoadPicture keeps
 * its step only if the file loads, and sliders go through m_bursts. Dress and Undress put the
 * flag's colours on its materials for the preview and take them off again. The free functions at
 * the top convert scales for the sliders and match a flag's shape to the shape files.
 */
#include "editors/FlagEditor.h"

#include "edits/EditCommit.h"
#include "edits/EditorEdits.h"
#include "edits/History.h"
#include "figures/EquipmentPackage.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvt::editors {

// Traced for 105: ScaleOfControl gives about 1.04999995, times 100 is about 104.999995, and the
// added 0.0001 lifts it over 105 before floor. A scale between two control values, such as 1.057,
// reads as the lower one, 105.
int ScaleControlValue(float scale)
{
    // Truncated, but a scale written from a control value reads back as that value: 1.05f times 100 is a hair
    // below 105 in floating point, and the slider would step back at every refresh.
    return static_cast<int>(std::floor(static_cast<double>(scale) * 100.0 + 1e-4));
}

float ScaleOfControl(int value)
{
    // The cast comes before the division; in integers 105 / 100 would be 1.
    return static_cast<float>(value) / 100.0f;
}

// Lists full paths of the files directly in the shapes folder. A folder that is missing or cannot
// be opened gives an empty list.
std::vector<wxString> FlagShapeFiles()
{
    std::vector<wxString> files;
    const wxString folder = ResourcePaths::GetPath("bitmaps/Equipment/FlagShapes");
    wxDir dir(folder);
    wxString name;
    if (wxDir::Exists(folder) && dir.IsOpened())
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
            files.push_back(wxFileName(folder, name).GetFullPath());
    // A directory is read in no guaranteed order; sorting keeps each shape's index the same from
    // run to run while the files stay the same.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<wxImage> ReadFlagShapes(const std::vector<wxString>& files)
{
    std::vector<wxImage> pictures;
    for (const wxString& file : files) {
        wxImage picture;
        // An unreadable file still takes its place as an invalid image, so that pictures[i]
        // belongs to files[i]. With three files and a bad second one, the third stays at index 2.
        if (!figures::ReadPictureFile(file, picture))
            picture = wxImage();
        pictures.push_back(picture);
    }
    return pictures;
}

namespace {

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Equal size and equal presence of alpha are needed before the buffers may be compared at one
    // length. An invalid image matches nothing, not even another invalid one.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
        return false;
    const std::size_t pixels = static_cast<std::size_t>(a.GetWidth()) * static_cast<std::size_t>(a.GetHeight());
    // wxImage keeps three colour bytes per pixel and the alpha in a separate buffer of one byte
    // per pixel: a 64 by 32 picture compares 6144 bytes, then 2048.
    return std::memcmp(a.GetData(), b.GetData(), pixels * 3) == 0 &&
           (!a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), pixels) == 0);
}

}  // namespace

// Matches by content, not by path, because only the picture is at hand. Of identical pictures the
// first wins; -1 means the shape is none of them.
int FlagShapeIndex(const wxImage& shape, const std::vector<wxImage>& pictures)
{
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (SamePixels(shape, pictures[i]))
            return static_cast<int>(i);
    return -1;
}

// The figures may be null, the instance negative and showBanner empty; ShowItem then skips that
// part. The bursts write into the same history as the other edits.
FlagEditor::FlagEditor(ModelControl* figures, int instance, edits::History& history, Tell tell,
                       std::function<void(const wxImage&)> showBanner,
                       std::function<SliderBursts::Clock::time_point()> now)
    : EquipmentEditor(history, std::move(tell)), m_figures(figures), m_instance(instance),
      m_showBanner(std::move(showBanner)), m_bursts(history, std::move(now))
{
}

// The colours are taken off the materials first, while the flag still has them, and only then is
// the flag unloaded.
FlagEditor::~FlagEditor()
{
    Undress();
    m_flag.UnloadFlag();
}

wxString FlagEditor::Folder() const
{
    return misc::GetFlagsDir(false);
}

wxString FlagEditor::TemplatePath() const
{
    return ResourcePaths::GetPath("bitmaps/Equipment/DefaultFlag.flag");
}

EquipmentEditor::Words FlagEditor::GetWords() const
{
    // Filled by position, so the order must follow the members of Words. The texts are translated
    // at each call and so follow a change of language.
    return Words{_("That flag is already in the system."),
                 _("Importing Flag Failed!"),
                 _("Importing Flag Successful!"),
                 _("A Flag with that name already exists, please change it."),
                 _("Exporting Flag Successful!"),
                 _("The name you have chosen is not valid, please try again."),
                 _("The Flag was not saved.")};
}

wxString FlagEditor::ItemFile() const
{
    return m_flag.GetFileName().GetFullPath();
}

void FlagEditor::SetItemProfile(const wxString& name, const wxString& creator, bool editable)
{
    m_flag.SetName(name);
    m_flag.SetCreator(creator);
    m_flag.SetEditable(editable);
}

void FlagEditor::SetItemFile(const wxString& path)
{
    m_flag.SetFileName(wxFileName(path));
}

bool FlagEditor::LoadItem(const wxString& path)
{
    return m_flag.LoadFlag(wxFileName(path), true);
}

bool FlagEditor::SaveItem(const wxString& path)
{
    return m_flag.SaveFlag(wxFileName(path));
}

void FlagEditor::UnloadItem()
{
    m_flag.UnloadFlag();
}

void FlagEditor::ShowItem()
{
    // Without a figure to wear the flag only the banner is shown.
    if (m_figures && m_instance >= 0 && m_figures->HasModelGroup("Sally"))
        m_figures->GetModelGroup("Sally")->SetFlag(m_flag, m_instance);
    if (m_showBanner)
        m_showBanner(m_flag.GetBanner());
}

std::vector<wxString> FlagEditor::ListedNames() const
{
    std::vector<wxString> names;
    const FlagSingleton& list = *FlagSingleton::GetInstance();
    // Null entries are left out, so a position in the result need not be the profile's index in
    // the list.
    for (int i = 0; i < list.GetFlagCount(); ++i)
        if (const Flag* profile = list.GetFlagProfileAt(i))
            names.push_back(profile->GetName());
    return names;
}

wxString FlagEditor::DefaultProfileName() const
{
    const Flag* profile = FlagSingleton::GetInstance()->GetDefaultFlagProfile();
    return profile ? profile->GetName() : wxString();
}

wxString FlagEditor::ProfileFile(const wxString& name) const
{
    const Flag* profile = FlagSingleton::GetInstance()->GetFlagProfileByName(name);
    return profile ? profile->GetFileName().GetFullPath() : wxString();
}

void FlagEditor::ReadProfiles()
{
    FlagSingleton::GetInstance()->LoadFlagProfiles();
}

void FlagEditor::ForgetProfile(const wxString& name, bool deleted)
{
    FlagSingleton& list = *FlagSingleton::GetInstance();
    if (deleted) {
        list.RemoveFlagByName(name);
        return;
    }
    // The figures that wear the flag load the saved one at their next use.
    list.UnloadFlagByName(name);
    // A name the list doesn't know, as after saving under a new one, means the folder has a
    // package not yet listed, so the profiles are read again.
    if (!list.GetFlagProfileByName(name))
        ReadProfiles();
}

// ---- Changes of the look -----------------------------------------------------------------------------------------------

void FlagEditor::Stage(edits::EditCommit& commit)
{
    edits::StageFlagChange(commit, &m_flag);
}

// Adds one step for a change that cannot fail. Call it before the setter: the step is staged and
// pushed while the flag still has its old look.
void FlagEditor::Record(const std::string& label)
{
    edits::EditCommit commit(label, GetHistory().GetStack());
    Stage(commit);
    commit.Push();
}

// Shared by shape and texture, which differ only in the member function passed as load. The flag
// is staged before loading, but the step is pushed only on success, so a bad file leaves no empty
// step in the history.
bool FlagEditor::LoadPicture(const std::string& label, const wxString& path, bool (Flag::*load)(const wxString&))
{
    edits::EditCommit commit(label, GetHistory().GetStack());
    Stage(commit);
    if (!(m_flag.*load)(path)) {
        commit.Discard();
        TellUser(wxString::Format(_("The picture %s could not be loaded."), path));
        return false;
    }
    commit.Push();
    return true;
}

bool FlagEditor::LoadShape(const wxString& path)
{
    return LoadPicture("Flag Shape", path, &Flag::LoadShapeFromFile);
}

bool FlagEditor::LoadTexture(const wxString& path)
{
    return LoadPicture("Flag Texture", path, &Flag::LoadTextureFromFile);
}

void FlagEditor::RemoveTexture()
{
    Record("Remove Texture");
    m_flag.ClearTexture();
}

void FlagEditor::SetScale(Axis axis, int value, const void* control)
{
    // Comes before the setter, as with Record. Both axes use the same label, so the control
    // pointer is what tells their sliders apart.
    m_bursts.BeforeChange(control, "Flag Scale", [this](edits::EditCommit& commit) { Stage(commit); });
    if (axis == Axis::Horizontal)
        m_flag.SetScaleX(ScaleOfControl(value));
    else
        m_flag.SetScaleY(ScaleOfControl(value));
}

void FlagEditor::SetOpacity(int value, const void* control)
{
    m_bursts.BeforeChange(control, "Flag Opacity", [this](edits::EditCommit& commit) { Stage(commit); });
    // Clamped before the narrowing cast: 300 becomes 255, where the cast alone would wrap it to
    // 44, and -1 becomes 0 rather than 255.
    m_flag.SetOpacity(static_cast<unsigned char>(std::clamp(value, 0, 255)));
}

void FlagEditor::SetColourOverlay(bool overlay)
{
    Record("Color Overlay");
    m_flag.SetColourOverlay(overlay);
}

void FlagEditor::SetColour(const wxColour& colour)
{
    // One step covers both setters below, so a single undo takes back the colour and the overlay
    // together. The overlay is switched on because Dress ignores the colour without it.
    Record("Flag Color");
    m_flag.SetColour(colour);
    m_flag.SetColourOverlay(true);
}

void FlagEditor::SetPoleColour(const wxColour& colour)
{
    Record("Pole Color");
    m_flag.SetPoleColour(colour);
}

// ---- The preview -----------------------------------------------------------------------------------------------------

void FlagEditor::Dress()
{
    // Removes the previous dressing first, so calling Dress repeatedly doesn't pile one on
    // another.
    Undress();
    const auto colourOf = [](const wxColour& colour, unsigned char alpha) {
        CalCoreMaterial::Color c;
        c.red = colour.Red();
        c.green = colour.Green();
        c.blue = colour.Blue();
        c.alpha = alpha;
        return c;
    };
    // With the overlay off the cloth is dressed in white and the stored colour waits unused. The
    // flag's opacity applies to the cloth either way, while the pole is fully opaque at 255.
    const wxColour cloth = m_flag.IsColourOverlay() ? m_flag.GetColour() : *wxWHITE;
    const std::pair<CalCoreMaterial*, CalCoreMaterial::Color> dressed[] = {
        {m_flag.GetFlagCoreMaterial(), colourOf(cloth, m_flag.GetOpacity())},
        {m_flag.GetPoleCoreMaterial(), colourOf(m_flag.GetPoleColour(), 255)},
    };
    for (const auto& [material, colour] : dressed)
        if (material)
            m_dressed.Dress(*material, colour);
}

void FlagEditor::Undress()
{
    m_dressed.Undress();
}

}  // namespace qvt::editors
