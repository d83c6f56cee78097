/*
 * Supplies the drum-set half of an equipment editor: the base class decides when to load, save,
 * list or show, and the overrides here carry that out on m_drumSet and on the shared
 * DrumSetSingleton list. Choosing a drum and loading a picture go through the same history the
 * base class reads for unsaved changes. Both end in ShowItem, which puts the set on the figure and
 * hands its banner on.
 */
#include "editors/DrumSetEditor.h"

#include "edits/EditCommit.h"
#include "edits/EditorEdits.h"
#include "edits/History.h"
#include "figures/DrumSetSingleton.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"

#include <wx/intl.h>

namespace qvt::editors {

DrumSetEditor::DrumSetEditor(ModelControl* figures, int instance, edits::History& history, Tell tell,
                             std::function<void(const wxImage&)> showBanner)
    : EquipmentEditor(history, std::move(tell)), m_figures(figures), m_instance(instance),
      m_showBanner(std::move(showBanner)), m_values(history)
{
}

// Unloads here and not in the base destructor, because by then a virtual call no longer reaches
// this class.
DrumSetEditor::~DrumSetEditor()
{
    m_drumSet.UnloadDrumSet();
}

wxString DrumSetEditor::Folder() const
{
    return misc::GetDrumsDir(false);
}

wxString DrumSetEditor::TemplatePath() const
{
    return ResourcePaths::GetPath("bitmaps/Equipment/DefaultDrumSet.drum");
}

EquipmentEditor::Words DrumSetEditor::GetWords() const
{
    // The strings are matched to the fields of Words by position, so two swapped ones would still
    // compile and show the wrong message.
    return Words{_("That drumSet is already in the system."),
                 _("Importing DrumSet Failed!"),
                 _("Importing DrumSet Successful!"),
                 _("A DrumSet with that name already exists, please change it."),
                 _("Exporting DrumSet Successful!"),
                 _("The name you have chosen is not valid, please try again."),
                 _("The DrumSet was not saved.")};
}

wxString DrumSetEditor::ItemFile() const
{
    return m_drumSet.GetFileName().GetFullPath();
}

void DrumSetEditor::SetItemProfile(const wxString& name, const wxString& creator, bool editable)
{
    m_drumSet.SetName(name);
    m_drumSet.SetCreator(creator);
    m_drumSet.SetEditable(editable);
}

void DrumSetEditor::SetItemFile(const wxString& path)
{
    m_drumSet.SetFileName(wxFileName(path));
}

bool DrumSetEditor::LoadItem(const wxString& path)
{
    // The editable flag is read only when the package says so; a package loaded over another starts editable.
    const bool editable = m_drumSet.IsEditable();
    m_drumSet.SetEditable(true);
    if (m_drumSet.LoadDrumSet(path, true))
        return true;
    // A failed load gives the flag back, since HasUnsavedChanges and Save go by it for the item
    // still being edited.
    m_drumSet.SetEditable(editable);
    return false;
}

bool DrumSetEditor::SaveItem(const wxString& path)
{
    return m_drumSet.SaveDrumSet(path);
}

void DrumSetEditor::UnloadItem()
{
    m_drumSet.UnloadDrumSet();
}

void DrumSetEditor::ShowItem()
{
    // An instance of -1 skips the figure, yet the banner below is still handed on.
    if (m_figures && m_instance >= 0 && m_figures->HasModelGroup("James"))
        m_figures->GetModelGroup("James")->SetDrumSet(m_drumSet, m_instance);
    if (m_showBanner)
        m_showBanner(m_drumSet.GetBanner());
}

std::vector<wxString> DrumSetEditor::ListedNames() const
{
    std::vector<wxString> names;
    const DrumSetSingleton& list = *DrumSetSingleton::GetInstance();
    // Null entries are skipped, so a position in the result need not be the index in the
    // singleton's list.
    for (int i = 0; i < list.GetDrumSetCount(); ++i)
        if (const DrumSet* profile = list.GetDrumSetProfileAt(i))
            names.push_back(profile->GetName());
    return names;
}

wxString DrumSetEditor::DefaultProfileName() const
{
    const DrumSet* profile = DrumSetSingleton::GetInstance()->GetDefaultDrumSetProfile();
    // The empty name tells ShowDefault that there is no default.
    return profile ? profile->GetName() : wxString();
}

wxString DrumSetEditor::ProfileFile(const wxString& name) const
{
    const DrumSet* profile = DrumSetSingleton::GetInstance()->GetDrumSetProfileByName(name);
    return profile ? profile->GetFileName().GetFullPath() : wxString();
}

void DrumSetEditor::ReadProfiles()
{
    DrumSetSingleton::GetInstance()->LoadDrumSetProfiles();
}

void DrumSetEditor::ForgetProfile(const wxString& name, bool deleted)
{
    DrumSetSingleton::GetInstance()->RemoveDrumSetByName(name);
    // Save passes false, so the list is read again with the new contents; Delete passes true and
    // only drops the entry.
    if (!deleted)
        ReadProfiles();  // the list holds the drum set as now saved
}

void DrumSetEditor::ChooseDrum(int drumId, const wxString& item)
{
    using Drum = std::pair<int, wxString>;
    // Id and item name travel as one pair, so an undo cannot bring back one without the other.
    // Both lambdas hold this and may run only while the editor lives.
    const edits::Setting<Drum> carried{[this] { return Drum(m_drum, m_item); },
                                       [this](const Drum& drum) { Carry(drum); }};
    m_values.Change("Drum", carried, Drum(drumId, item));
}

void DrumSetEditor::Carry(const std::pair<int, wxString>& drum)
{
    m_drum = drum.first;
    m_item = drum.second;
    // SetEquipment names no figure, so the preview's instance is made current first. Without
    // figures the choice is still remembered in m_drum and m_item.
    if (m_figures && m_instance >= 0 && m_figures->SetCurrentModel("James", m_instance)) {
        m_figures->SetEquipment(m_item);
        m_figures->UpdateAnimation(0.001f, figures::kBothHalves);
    }
    ShowItem();
}

bool DrumSetEditor::LoadTexture(const wxString& path)
{
    edits::EditCommit commit("Drum Texture", GetHistory().GetStack());
    // Staged before LoadTexture replaces the picture, because the step has to hold the pictures
    // from before the change.
    edits::StageDrumSetChange(commit, &m_drumSet);
    if (!m_drumSet.LoadTexture(path, m_drum)) {
        // Discarded so that a picture that does not load leaves no empty step to undo.
        commit.Discard();
        TellUser(wxString::Format(_("The picture %s could not be loaded."), path));
        return false;
    }
    commit.Push();
    ShowItem();
    return true;
}

}  // namespace qvt::editors
