/*
 * Runs the life of one edited item: showing a listed package, starting a new one, naming, saving,
 * deleting, exporting and importing it. The item itself is reached only through virtual functions,
 * while the free functions at the top hold the rules for names and controls without any state. The
 * history tells whether changes are unsaved. m_nameEntry is set from BeginNew or BeginSaveAs until
 * Accept succeeds or the entry is cancelled, and m_foreign marks an imported item that has no
 * package of its own in the folder.
 */
#include "editors/EquipmentEditor.h"

#include "edits/History.h"
#include "figures/EquipmentFolder.h"
#include "figures/EquipmentPackage.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <utility>

namespace qvt::editors {

namespace {

// Characters no file name may hold on the systems the packages travel to (show archives reach Windows users).
const wxString kRefusedCharacters = "/\\:*?\"<>|";

// Control characters (below 0x20, and 0x7F) are refused along with the listed ones.
bool HoldsRefusedCharacter(const wxString& name)
{
    for (wxUniChar c : name)
        if (c < 0x20 || c == 0x7F || kRefusedCharacters.Find(c) != wxNOT_FOUND)
            return true;
    return false;
}

bool SameIgnoringCase(const wxString& a, const wxString& b)
{
    return a.CmpNoCase(b) == 0;
}

// Resolves dots, relative paths and the tilde, so that two spellings of one folder compare equal
// as text.
wxString Normalised(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath();
}

}  // namespace

// The first rule that fails decides: a name of blanks is Empty, "a/b" is NotAFileName, and one
// that differs from a listed profile only in case is Taken.
NameVerdict CheckItemName(const wxString& name, const std::vector<wxString>& profiles,
                          const std::vector<wxString>& packageFiles, const wxString& extension)
{
    if (name.Strip(wxString::both).empty())
        return NameVerdict::Empty;
    if (name == "." || name == ".." || HoldsRefusedCharacter(name))
        return NameVerdict::NotAFileName;
    for (const wxString& profile : profiles)
        if (SameIgnoringCase(profile, name))
            return NameVerdict::Taken;
    // Files are checked as well as profiles, since a package whose item bears another name still
    // occupies its file name.
    const wxString file = figures::PackageFileName(name, extension);
    for (const wxString& existing : packageFiles)
        if (SameIgnoringCase(existing, file))
            return NameVerdict::Taken;
    return NameVerdict::Free;
}

bool LiesDirectlyIn(const wxString& file, const wxString& folder)
{
    // An empty path would be made absolute as the current directory and could match by accident.
    if (file.empty() || folder.empty())
        return false;
    wxFileName path(file);
    path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    // A file in a subfolder does not count, as its own folder has to equal the given one.
    return !path.GetFullName().empty() && path.GetPath() == Normalised(folder);
}

// A field added to EditorControls has to be added here too, or two different states would compare
// equal.
bool EditorControls::operator==(const EditorControls& other) const
{
    return create == other.create && remove == other.remove && import == other.import &&
           exportTo == other.exportTo && save == other.save && saveAs == other.saveAs && list == other.list &&
           fields == other.fields && accept == other.accept && cancel == other.cancel && look == other.look;
}

EditorControls ControlsFor(bool editable, bool nameEntry, bool nameFree, bool packaged)
{
    EditorControls controls;
    if (nameEntry) {
        // Only the name, the creator, Accept (for a name that may be used) and Cancel.
        controls.fields = true;
        controls.accept = nameFree;
        controls.cancel = true;
        return controls;
    }
    // A non-editable item can still change its look and be kept under a name of its own with Save As.
    controls.create = controls.import = controls.saveAs = controls.list = controls.look = true;
    controls.exportTo = editable;
    // Save overwrites the item's own package and Delete removes it, so both need one to exist; an
    // import whose name was taken gets neither.
    controls.save = controls.remove = editable && packaged;
    return controls;
}

// ---- The editor ------------------------------------------------------------------------------------------------------

EquipmentEditor::EquipmentEditor(edits::History& history, Tell tell) : m_history(history), m_tell(std::move(tell)) {}

EquipmentEditor::~EquipmentEditor() = default;

void EquipmentEditor::TellUser(const wxString& message) const
{
    if (m_tell && !message.empty())
        m_tell(message);
}

std::vector<wxString> EquipmentEditor::ProfileNames() const
{
    return ListedNames();
}

std::vector<wxString> EquipmentEditor::PackageFiles() const
{
    std::vector<wxString> files;
    // Bare file names, because CheckItemName compares them with a name that has no folder.
    for (const wxString& path : figures::ListPackages(Folder(), Extension()))
        files.push_back(wxFileName(path).GetFullName());
    return files;
}

// A failed load is told to the user and leaves m_foreign alone. The history is not touched here,
// so clearing it is up to the callers.
bool EquipmentEditor::LoadAndShow(const wxString& path)
{
    wxBusyCursor busy;
    if (!LoadItem(path)) {
        TellUser(ItemError());
        return false;
    }
    m_foreign = false;
    ShowItem();
    return true;
}

bool EquipmentEditor::ShowDefault()
{
    const wxString name = DefaultProfileName();
    if (name.empty()) {
        wxLogError("The default %s doesn't exist: there is none in \"%s\".", Extension(), Folder());
        return false;
    }
    return ShowProfile(name);
}

// Does not ask about unsaved changes: a successful call drops them with the history, so Leave has
// to come first.
bool EquipmentEditor::ShowProfile(const wxString& name)
{
    // Looked up by name now: the profile an earlier list held may have gone with a save.
    const wxString file = ProfileFile(name);
    if (file.empty()) {
        wxLogWarning("The %s \"%s\" doesn't exist.", Extension(), name);
        return false;
    }
    if (!LoadAndShow(file))
        return false;
    // The steps of the item left behind would put its look onto this one.
    m_history.Clear();
    return true;
}

// ---- Unsaved changes ----------------------------------------------------------------------------------------------

bool EquipmentEditor::HasUnsavedChanges() const
{
    // Changes to a non-editable item do not count, as Save would refuse them.
    return ItemEditable() && !m_history.IsSaved();
}

bool EquipmentEditor::Leave(const Ask& ask, bool revert)
{
    if (!HasUnsavedChanges())
        return true;
    // Without an ask function the answer is cancel, so changes are not dropped silently. After
    // yes, a failed save also keeps the user on the item.
    switch (ask ? ask() : wxCANCEL) {
    case wxYES:
        return Save();
    case wxNO:
        if (revert)
            m_history.RevertToSaved();
        return true;
    default:
        return false;
    }
}

// ---- Name entry -----------------------------------------------------------------------------------------------------

bool EquipmentEditor::BeginNew(const Ask& ask)
{
    if (!Leave(ask, true))
        return false;
    m_history.Clear();
    m_restoreOnCancel = true;
    // Read before the template replaces the item, because CancelNameEntry goes back to this name.
    m_previousName = ItemName();
    if (!LoadAndShow(TemplatePath()))
        return false;
    // The template's own name is blanked so that the user has to enter one; its creator stays as a
    // suggestion.
    SetItemProfile(wxString(), ItemCreator(), ItemEditable());
    m_nameEntry = true;
    return true;
}

void EquipmentEditor::BeginSaveAs()
{
    // The edited item stays loaded under its old name, so cancelling has nothing to bring back.
    m_restoreOnCancel = false;
    m_nameEntry = true;
}

NameVerdict EquipmentEditor::CheckName(const wxString& name) const
{
    return CheckItemName(name, ListedNames(), PackageFiles(), Extension());
}

bool EquipmentEditor::Accept(const wxString& name, const wxString& creator)
{
    wxBusyCursor busy;
    switch (CheckName(name)) {
    case NameVerdict::Free:
        break;
    case NameVerdict::Taken:
        TellUser(GetWords().nameTaken);
        return false;
    default:
        TellUser(GetWords().invalidName);
        return false;
    }
    // Kept for the failure branch: the profile has to change before SaveItem for the package to
    // carry the new name.
    const wxString oldName = ItemName(), oldCreator = ItemCreator(), oldFile = ItemFile();
    const bool oldEditable = ItemEditable();
    // Always editable, which is how a copy of a non-editable item becomes one the user can change.
    SetItemProfile(name, creator, true);
    wxString error;
    const wxString path = figures::PackagePathIn(Folder(), name, Extension(), name, error);
    if (path.empty() || !SaveItem(path)) {
        SetItemProfile(oldName, oldCreator, oldEditable);
        SetItemFile(oldFile);
        TellUser(GetWords().notSaved + "\n" + (path.empty() ? error : ItemError()));
        return false;
    }
    m_history.Clear();
    m_foreign = false;
    m_nameEntry = false;
    // Read again so that the new name is listed, and CheckName reports it as taken from now on.
    ReadProfiles();
    return true;
}

void EquipmentEditor::CancelNameEntry()
{
    m_nameEntry = false;
    if (m_restoreOnCancel && !ShowProfile(m_previousName))
        wxLogWarning("The %s \"%s\" shown before doesn't exist.", Extension(), m_previousName);
}

// ---- Files ------------------------------------------------------------------------------------------------------------

bool EquipmentEditor::NameIsItsOwn() const
{
    // Guards Save and Delete against touching another item's package: the file must lie directly
    // in the folder and bear exactly the name that the item's name gives. An item renamed since it
    // was loaded fails this.
    const wxString file = figures::PackageFileName(ItemName(), Extension());
    return !m_foreign && !file.empty() && LiesDirectlyIn(ItemFile(), Folder()) &&
           wxFileName(ItemFile()).GetFullName() == file;
}

bool EquipmentEditor::IsPackaged() const
{
    return NameIsItsOwn();
}

bool EquipmentEditor::Save()
{
    if (!ItemEditable() || !NameIsItsOwn()) {
        TellUser(m_foreign ? GetWords().nameTaken : GetWords().notSaved);
        return false;
    }
    wxBusyCursor busy;
    const wxString name = ItemName();
    if (!SaveItem(wxFileName(Folder(), figures::PackageFileName(name, Extension())).GetFullPath())) {
        TellUser(GetWords().notSaved + "\n" + ItemError());
        return false;
    }
    ForgetProfile(name, false);
    // Marked only once the package is written, so after a failed save the changes still count as
    // unsaved.
    m_history.MarkSaved();
    return true;
}

bool EquipmentEditor::Delete()
{
    if (!ItemEditable() || !NameIsItsOwn())
        return false;
    wxBusyCursor busy;
    // Copied now, because the item's own name changes when ShowDefault loads another one.
    const wxString name = ItemName();
    if (!wxRemoveFile(ItemFile())) {
        // The list entry and the item on show are left alone when the file could not be removed.
        TellUser(wxString::Format(_("\"%s\" could not be deleted."), ItemFile()));
        return false;
    }
    ForgetProfile(name, true);
    ShowDefault();
    return true;
}

bool EquipmentEditor::Export(const wxString& folder)
{
    const wxString file = figures::PackageFileName(ItemName(), Extension());
    if (folder.empty() || file.empty())
        return false;
    wxBusyCursor busy;
    const wxString kept = ItemFile();
    const bool saved = SaveItem(wxFileName(folder, file).GetFullPath());
    // Saving elsewhere may file the item under the exported path. With its own path back,
    // NameIsItsOwn still holds and a later Save goes to the folder.
    SetItemFile(kept);
    TellUser(saved ? GetWords().exportDone : ItemError());
    return saved;
}

bool EquipmentEditor::Import(const wxString& path)
{
    // Checked before anything is loaded, so picking a package of the folder itself leaves the
    // current item as it is.
    if (Normalised(wxFileName(path).GetPath()) == Normalised(Folder())) {
        TellUser(GetWords().alreadyInSystem);
        return false;
    }
    wxBusyCursor busy;
    m_previousName = ItemName();
    if (!LoadItem(path)) {
        TellUser(GetWords().importFailed + "\n" + ItemError());
        return false;
    }
    ShowItem();
    // What was imported lives in no package of the folder yet: it counts as unsaved until it is.
    m_history.Clear();
    m_history.MarkUnsaved();
    if (CheckName(ItemName()) != NameVerdict::Free) {
        // The name belongs to another package here, so Save and Delete must refuse until Accept
        // gives the item a free one. It is loaded and shown although the result is false, and
        // cancelling a name entry returns to the item before it.
        m_foreign = true;
        m_restoreOnCancel = true;
        TellUser(GetWords().nameTaken);
        return false;
    }
    m_foreign = false;
    wxString error;
    const wxString target = figures::PackagePathIn(Folder(), ItemName(), Extension(), ItemName(), error);
    if (target.empty() || !SaveItem(target)) {
        // The item is on show but has no package in the folder, so it stays foreign and unsaved.
        m_foreign = true;
        TellUser(GetWords().notSaved + "\n" + (target.empty() ? error : ItemError()));
        return false;
    }
    m_history.MarkSaved();
    ReadProfiles();
    TellUser(GetWords().importDone);
    return true;
}

EditorControls EquipmentEditor::Controls(const wxString& typedName) const
{
    // The folder is listed anew on each call, so a package added or removed meanwhile is taken
    // into account.
    return ControlsFor(ItemEditable(), m_nameEntry, CheckName(typedName) == NameVerdict::Free, NameIsItsOwn());
}

}  // namespace qvt::editors
