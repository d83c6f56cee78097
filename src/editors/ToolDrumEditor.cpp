/*
 * Builds the drum-set panel on top of EquipmentPanel and passes its input to a DrumSetEditor. The
 * constructor dresses the previewed figure, creates the editor, then adds the controls and shows
 * the default set. After that, a handler changes the set through the editor and refreshes panel
 * and views, and RefreshLook reads the editor's state back into the drum list.
 */
#include "editors/ToolDrumEditor.h"

#include "editors/DrumSetEditor.h"
#include "editors/EditorPreview.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"

#include <wx/choice.h>
#include <wx/intl.h>

using qvt::tools::PanelRows;

namespace {

EquipmentPanel::Texts DrumTexts()
{
    EquipmentPanel::Texts texts;
    texts.general = _("General");
    texts.list = _("DrumSets:");
    texts.name = _("DrumSet Name:");
    texts.creator = _("DrumSet Creator:");
    texts.prompt = "* " + _("Please set the") + "\n" + _("Name and Creator") + "\n" + _("of the DrumSet");
    texts.warning = _("Warning: That DrumSet") + "\n" + _("Name already exists,") + "\n" + _("please change");
    texts.question = _("Warning:\nChanges to this DrumSet have not been saved,\nwould you like to save the changes now?");
    texts.deletion = _("If you continue this DrumSet will be permanently Deleted.\nDo you wish to continue?");
    texts.importTitle = _("Choose a DrumSet to Import");
    texts.importWildcard = _("DrumSet (*.drum)|*.drum|All Files (*.*)|*.*");
    texts.exportTitle = _("Choose a Directory to Export this DrumSet");
    return texts;
}

// Straight from the front-left corner and a little further off than the uniform editor's view, so that the bass
// drums fit beside the whole figure.
const VECTOR3 kDrumViewpoint(-0.75f, -0.75f, 0.75f);

}  // namespace

ToolDEPanel::ToolDEPanel(wxWindow* parent)
    : EquipmentPanel(parent, DrumTexts(), "James", "snare", kDrumViewpoint)
{
    // Pose and uniform are set only once the preview's context is current; if that fails, the rest
    // of the panel is still built.
    if (GetPreview().MakeCurrent()) {
        Gui::GetInstance()->SetInstrumentPose(1710, 0.0f);
        Gui::GetInstance()->SetUniformByName("James", GetPreview().GetInstance(), "Quorvant");
    }
    // The editor records into the panel's own history, and both callbacks capture this panel, so
    // the editor must not outlive it.
    m_editor = std::make_unique<qvt::editors::DrumSetEditor>(
      Gui::GetInstance(), GetPreview().GetInstance(), GetHistory(), [this](const wxString& text) { Tell(text); },
      [this](const wxImage& banner) { GetPreview().SetBanner(banner); });

    BuildGeneral();
    CreateSection1(_("Edit Drum"));
    PanelRows rows(*this, 1);
    wxArrayString names;
    for (const EquipmentTexture* drum : Gui::GetInstance()->GetEquipmentTexturesForModel("James"))
        if (drum->id > 1800 && drum->id < 1900) {
            m_drumItems.emplace_back(drum->id, drum->name);
            names.Add(wxGetTranslation(drum->name));
        }
    m_drums = rows.Choice(_("Current Instrument:"), kDrumChoice, names);
    m_loadTexture = rows.Button(kLoadTexture, _("Load Texture"));
    m_drums->Bind(wxEVT_CHOICE, &ToolDEPanel::OnChoiceEquipment, this);
    m_loadTexture->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);

    m_editor->ShowDefault();
    FinishBuilding();
}

ToolDEPanel::~ToolDEPanel()
{
    // The history's steps point into the editor's drum set: they go first.
    GetHistory().Clear();
    m_editor.reset();
}

qvt::editors::EquipmentEditor& ToolDEPanel::Editor()
{
    // Must not be called before the constructor has made the editor, since the pointer is still
    // null until then.
    return *m_editor;
}

void ToolDEPanel::RefreshLook()
{
    // If the third stored item has the editor's drum id, row 2 is selected; with no match the
    // selection stays as it was. SetSelection sends no choice event, so this does not call
    // OnChoiceEquipment again.
    for (std::size_t row = 0; row < m_drumItems.size(); ++row)
        if (m_drumItems[row].first == m_editor->GetDrum())
            m_drums->SetSelection(static_cast<int>(row));
}

void ToolDEPanel::EnableLook(bool look)
{
    m_drums->Enable(look);
    m_loadTexture->Enable(look);
}

void ToolDEPanel::OnChoiceEquipment(wxCommandEvent& event)
{
    const int row = event.GetSelection();
    // A choice without a selection reports -1, which must not become an index.
    if (row < 0 || row >= static_cast<int>(m_drumItems.size()))
        return;
    m_editor->ChooseDrum(m_drumItems[static_cast<std::size_t>(row)].first, m_drumItems[static_cast<std::size_t>(row)].second);
    UpdateToolDisplay();
    RefreshViews();
}

void ToolDEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const wxString path = ChoosePicture();
    // An empty path leaves the texture alone, but the panel and views are refreshed either way.
    if (!path.empty())
        m_editor->LoadTexture(path);
    UpdateToolDisplay();
    RefreshViews();
}

ToolPanel* ToolDrumEditor::CreatePanel(wxWindow* parent)
{
    return Open<ToolDEPanel>([parent] { return new ToolDEPanel(parent); });
}
