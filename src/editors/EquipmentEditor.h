#pragma once
// What the drum-set and flag editors share, apart from their panels: the working item they edit (their own copy,
// never one of the listed profiles), the name entry of New and Save As, the unsaved-changes step, and the item's
// packages: Accept, Save, Delete, Export and Import. The panels show this state and forward the user's choices;
// the tests drive it directly. Each edit of the item's look is one step of the editor's own history, whose saved
// state says whether the item has unsaved changes.
//
// Files: a package is written into the content folder only under the item's name as a plain file name (no
// separator, no character a file name cannot hold on any system the packages travel to) that no listed profile
// and no package of the folder has in any letter case; only a package lying directly in the folder is ever
// deleted; an export writes the one package named after the item into the folder the user chose. An item
// imported under a name that cannot be used as it is belongs to no package of the folder: Save and Delete stay
// off until Save As gives it a name of its own, so no other item's package is ever replaced.

#include <wx/string.h>

#include <functional>
#include <vector>

namespace qvt::edits {
class History;
}

namespace qvt::editors {

enum class NameVerdict {
    Free,
    Empty,         // nothing typed (or only blanks)
    NotAFileName,  // a separator or a character a file name cannot hold, "." or ".."
    Taken,         // a listed profile or a package of the folder has it, in some letter case
};

// The verdict on a name typed for a new item, given the listed profiles' names and the package files of the folder
// (file names with their extension).
NameVerdict CheckItemName(const wxString& name, const std::vector<wxString>& profiles,
                          const std::vector<wxString>& packageFiles, const wxString& extension);

// Whether the file lies directly in the folder (not below it, not through "..").
bool LiesDirectlyIn(const wxString& file, const wxString& folder);

// Which controls of an editor's panel can be used.
struct EditorControls {
    bool create = false, remove = false, import = false, exportTo = false, save = false, saveAs = false;
    bool list = false;
    bool fields = false;          // the name and creator fields take typing
    bool accept = false, cancel = false;
    bool look = false;            // the controls that change the item's look
    bool operator==(const EditorControls& other) const;
};

// The controls of an editor: editable is the working item's flag, nameEntry whether New or Save As is being
// named, nameFree whether the name typed there may be accepted, packaged whether the item is a package of the
// content folder under its own name (not after an import whose name cannot be used).
EditorControls ControlsFor(bool editable, bool nameEntry, bool nameFree, bool packaged);

class EquipmentEditor {
public:
    // The user is told through tell (a message box in the program).
    using Tell = std::function<void(const wxString&)>;
    // The unsaved-changes question: wxYES, wxNO or wxCANCEL.
    using Ask = std::function<int()>;

    EquipmentEditor(edits::History& history, Tell tell);
    virtual ~EquipmentEditor();
    EquipmentEditor(const EquipmentEditor&) = delete;
    EquipmentEditor& operator=(const EquipmentEditor&) = delete;

    // ---- The listed profiles and the one shown ------------------------------------------------------------------
    std::vector<wxString> ProfileNames() const;
    // The default profile loaded into the working item (else the first listed; with none the item stays empty and
    // false is answered, logged).
    bool ShowDefault();
    // The profile of that name, looked up now, loaded into the working item and shown, its history started anew;
    // false when there is none or it does not load (told), the item then as it was.
    bool ShowProfile(const wxString& name);

    // ---- Unsaved changes ------------------------------------------------------------------------------------------
    // Edits since the last save of an editable item.
    bool HasUnsavedChanges() const;
    // Before the item shown is left: asks only when there are unsaved changes. Yes saves (a save that fails stops
    // the caller), No takes the history back to its saved state when revert is set, Cancel stops. True to go on.
    bool Leave(const Ask& ask, bool revert);

    // ---- Name entry ------------------------------------------------------------------------------------------------
    // New: the template of the resource folder, nameless, in name entry; Cancel shows the item shown before.
    bool BeginNew(const Ask& ask);
    // Save As: the item as it is, in name entry; Cancel keeps it.
    void BeginSaveAs();
    bool IsNameEntry() const { return m_nameEntry; }
    NameVerdict CheckName(const wxString& name) const;
    // The item takes the name and creator, becomes editable and is saved into the content folder; the history
    // starts anew. A name that may not be used, or a save that fails, is told and changes nothing (name entry
    // goes on).
    bool Accept(const wxString& name, const wxString& creator);
    void CancelNameEntry();

    // ---- Files ------------------------------------------------------------------------------------------------------
    // Writes the item over its package in the content folder; the history is then saved. Told and false when
    // the item has no package of its own there or the save fails (the history stays unsaved).
    bool Save();
    // Deletes the item's package (only one directly in the content folder) and shows the default profile.
    bool Delete();
    // Writes the item's package into the folder; the item's own file name stays as it was.
    bool Export(const wxString& folder);
    // Reads a package from outside the content folder into the item. A free name: it is saved into the folder,
    // the profiles are read again and it is shown. A name that cannot be used: it is kept unsaved until Save As.
    bool Import(const wxString& path);
    // The item is a package of the content folder under its own name (Save and Delete act on it).
    bool IsPackaged() const;

    // Imported under a name that cannot be used as it is (Save As gives it one).
    bool IsForeign() const { return m_foreign; }
    wxString GetName() const { return ItemName(); }
    wxString GetCreator() const { return ItemCreator(); }
    wxString GetFolder() const { return Folder(); }
    EditorControls Controls(const wxString& typedName) const;
    edits::History& GetHistory() const { return m_history; }

protected:
    // ---- What each kind answers: its folder, its words, its working item and its list ----------------------------
    virtual wxString Folder() const = 0;      // the content folder, without separator
    virtual wxString Extension() const = 0;   // "drum", "flag"
    virtual wxString TemplatePath() const = 0;
    struct Words {
        wxString alreadyInSystem, importFailed, importDone, nameTaken, exportDone, invalidName, notSaved;
    };
    // In the language shown now (it may change while the program runs).
    virtual Words GetWords() const = 0;

    virtual wxString ItemName() const = 0;
    virtual wxString ItemCreator() const = 0;
    virtual bool ItemEditable() const = 0;
    virtual wxString ItemFile() const = 0;
    virtual void SetItemProfile(const wxString& name, const wxString& creator, bool editable) = 0;
    virtual void SetItemFile(const wxString& path) = 0;
    // A whole package with its pictures into the item (its former materials given back); false, with the reason
    // in ItemError, when it does not read (the item then as it was).
    virtual bool LoadItem(const wxString& path) = 0;
    virtual bool SaveItem(const wxString& path) = 0;
    virtual void UnloadItem() = 0;
    virtual wxString ItemError() const = 0;
    // Puts the item on the preview's figure and its banner on the banners.
    virtual void ShowItem() = 0;

    virtual std::vector<wxString> ListedNames() const = 0;
    virtual wxString DefaultProfileName() const = 0;  // empty when the list is empty
    virtual wxString ProfileFile(const wxString& name) const = 0;  // empty when there is none of that name
    virtual void ReadProfiles() = 0;
    // After a save or delete of the package of that name: the list no longer holds what it held of it.
    virtual void ForgetProfile(const wxString& name, bool deleted) = 0;

    void TellUser(const wxString& message) const;

private:
    bool LoadAndShow(const wxString& path);
    std::vector<wxString> PackageFiles() const;
    // The item's name may be used as its package's file name in the folder, as another's is not.
    bool NameIsItsOwn() const;

    edits::History& m_history;
    Tell m_tell;
    bool m_nameEntry = false;
    bool m_restoreOnCancel = true;
    wxString m_previousName;
    // Imported under a name that cannot be used as it is: no package of the folder is the item's.
    bool m_foreign = false;
};

}  // namespace qvt::editors
