/*
 * Builds the docked props panel and draws and handles the selected props on the field. Controls
 * forward to PropsEditing, then Done redraws the views and usually calls UpdateToolDisplay, which
 * reads a fresh State back into the controls, so the panel holds no prop data of its own. On the
 * field, Draw and DrawProp put names on the OpenGL name stack that Press later reads back as a
 * prop, a part and a rotate handle; Drag and Release then move the part and settle the performers.
 * Two things outlive a single call and must be undone: the pushed camera state, given back by the
 * panel, and the settings in the performer list, reset by the tool's destructor.
 */
#include "show/ToolProps.h"

#include "show/PanelTexts.h"

#include "edits/PropEdits.h"
#include "field/Gui.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "platform/Prompt.h"
#include "platform/QvtTextCtrl.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "tools/PanelRows.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <GL/gl.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <tuple>

using qvt::show::PropsEditing;
using qvt::show::ShowLabel;
using qvt::tools::PanelRows;

namespace {

// wxTRANSLATE only marks the text for the catalogue; the lookup happens where the dialogs wrap it
// in _(), when the locale is set up.
const char* const kPropWildcard = wxTRANSLATE("Quorvant Prop (*.prp)|*.prp|All Files (*.*)|*.*");
// The order is the face number: the index is added to kFaceLoad and kFaceCheck for the control ids
// and passed on to PropsEditing, so reordering the names would attach them to other faces.
const char* const kFaceNames[6] = {"Front", "Back", "Top", "Left", "Right", "Bottom"};
constexpr unsigned int kToolName = TOOL_PROPS;
// Pushed above a part's name while the rotate handle is drawn, so that Press can tell a hit on the
// handle from one on the part itself.
constexpr unsigned int kWidgetName = 902;

// kHighlight marks the current prop, or the edited part in combined edit; kOther marks the
// remaining props or parts; kDimmed is for props drawn whole while combined edit is on.
const VECTOR3 kHighlight(0.3f, 0.3f, 1.0f);
const VECTOR3 kOther(1.0f, 0.0f, 0.0f);
const VECTOR3 kDimmed(0.2f, 0.0f, 0.2f);

// The model name an entry of the model choice stands for, untranslated.
class ModelName3D : public wxClientData {
public:
    // The choice takes ownership of this object when it is appended, so nobody else may delete it.
    explicit ModelName3D(const wxString& name) : m_name(name) {}
    const wxString& Get() const { return m_name; }

private:
    wxString m_name;
};

}  // namespace

// ---- The panel -----------------------------------------------------------------------------------------------------

void ToolPrPanel::FaceRow::Enable(bool on)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{caption, load, name})
        control->Enable(on);
    check->Enable(on);
}

// Builds the three sections top to bottom, lays them out, and connects the events last, so filling
// the controls during construction reaches no handler here.
ToolPrPanel::ToolPrPanel(wxWindow* parent, ToolProps& tool) : ToolPanel(parent, true, true), m_tool(tool)
{
    CreateSection0(_("Create"));
    {
        PanelRows rows(*this, 0);
        m_new = rows.Centred(new myPropertiesButtonHalf(this, wxID_NEW, _("New")));
        rows.Caption(_("Combine Selected Props:"));
        m_combine = rows.Button(kCombine, _("Combine"));
        rows.Caption(_("Edit Combined Props:"));
        m_editCombined = rows.Button(kEditCombined, _("Edit Combined"));
        m_label = rows.Field(_("Prop Label:"), new QvtTextCtrl(this, kLabel, wxString(), wxDefaultPosition,
                                                                wxSize(112, 20)));
        // The arrows have no fixed id, so OnButton recognises them by the event's object; the
        // pointers must be kept for that.
        std::tie(m_previous, m_next) = rows.HalfButtons(wxID_ANY, "<-", wxID_ANY, "->");
        rows.Gap();
    }
    CreateSection1(_("Edit All Selected"));
    {
        PanelRows rows(*this, 1);
        rows.Caption(_("Performers Stand on Props:"));
        m_standing = rows.Check(wxID_ANY, _("Enable Standing"));
        m_type = rows.Choice(_("Prop Type:"), wxID_ANY, {_("Rectangle"), _("3D Model"), _("Cutout")});
        m_model = rows.Choice(_("Choose 3D Model:"), wxID_ANY, {});
        // Needs m_model, so it has to follow the line that creates the choice.
        FillModelChoice();
        rows.Caption(_("Dimensions:"));
        m_width = rows.SpinFloat(_("Width:"), kWidth, 0.0f, 1000.0f, 1.0f);
        m_height = rows.SpinFloat(_("Height:"), kHeight, 0.0f, 1000.0f, 1.0f);
        m_depth = rows.SpinFloat(_("Depth:"), kDepth, 0.0f, 1000.0f, 1.0f);
        m_colour = rows.Field(_("Color:"), new wxColourPickerCtrl(this, wxID_ANY, wxColour(255, 255, 0),
                                                                  wxDefaultPosition, wxSize(60, 24)));
        // Face ids run in step with the face number: face 2 ("Top") gets check box 1294 and Load
        // button 1284. The handlers subtract the base again to find the face.
        for (int face = 0; face < 6; ++face) {
            FaceRow& row = m_faces[static_cast<size_t>(face)];
            row.caption = rows.Caption(wxGetTranslation(kFaceNames[face]) + _(" Image:"));
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            row.check = new mySkinCheckBox(this, kFaceCheck + face, wxString());
            row.load = new myPropertiesButtonHalf(this, kFaceLoad + face, _("Load"));
            line->Add(row.check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
            line->Add(row.load, 0, wxALIGN_CENTER_VERTICAL);
            rows.GetSizer().Add(line, 0, wxLEFT | wxTOP, PanelRows::kMargin);
            row.name = rows.Caption(_("No Image"));
        }
        rows.Gap();
    }
    CreateSection2(_("Manage"));
    {
        PanelRows rows(*this, 2);
        rows.Caption(_("Current Props:"));
        m_list = rows.Centred(new wxListBox(this, kList, wxDefaultPosition, wxSize(112, 120), 0, nullptr,
                                            wxLB_SINGLE));
        std::tie(std::ignore, m_save) = rows.HalfButtons(wxID_OPEN, _("Load"), wxID_SAVE, _("Save"));
        myPropertiesButtonHalf* duplicate = nullptr;
        std::tie(m_replace, duplicate) = rows.HalfButtons(kReplace, _("Replace"), kDuplicate, _("Duplicate"));
        rows.Centred(new myPropertiesButtonHalf(this, wxID_DELETE, _("Delete")));
        rows.Gap();
    }
    LayoutSections();
    Layout();

    // Button events travel up from the children, so this one binding serves the buttons of all
    // three sections; OnButton sorts them out.
    Bind(wxEVT_BUTTON, &ToolPrPanel::OnButton, this);
    // Binds the id range 10 to 12, so the three dimension ids must stay consecutive with kWidth
    // first and kDepth last.
    Bind(wxEVT_SPINCTRL, &ToolPrPanel::OnSpin, this, kWidth, kDepth);
    m_standing->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnButton), nullptr, this);
    for (FaceRow& row : m_faces)
        row.check->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnFaceCheck), nullptr, this);
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        m_tool.GetEditing().SetType(event.GetSelection());
        Done();
    });
    // The entry shows a translated name, so the model is taken from the client object, which holds
    // the file's own name and does not change with the language.
    m_model->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        if (auto* name = dynamic_cast<ModelName3D*>(m_model->GetClientObject(event.GetSelection())))
            m_tool.GetEditing().SetModel(name->Get());
        Done();
    });
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
        m_tool.GetEditing().SetColour(event.GetColour());
        Done();
    });
    // Typing must not refresh the panel, or the text could be rewritten under the cursor. The
    // other direction is guarded too: UpdateToolDisplay uses ChangeValue, which sends no text
    // event back here.
    m_label->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_tool.GetEditing().SetLabel(m_label->GetValue());
        Done(false);
    });
    // The list shows state.list but selects by state.listNames at the same index, so the two must
    // stay parallel. An entry outside the current names selects nothing, and the refresh then puts
    // the list right.
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        const PropsEditing::State state = m_tool.GetEditing().GetState();
        const int entry = event.GetSelection();
        if (entry >= 0 && entry < static_cast<int>(state.listNames.size()))
            m_tool.GetEditing().SelectListEntry(state.listNames[static_cast<size_t>(entry)]);
        Done();
    });
}

// The camera must be given back while the panel still exists, because m_cameraPushed is the record
// that a state was pushed. This reaches the host through m_tool, so the tool must outlive its
// panel. The Disconnect calls have to name the same event, handler and sink as the Connect calls
// in the constructor.
ToolPrPanel::~ToolPrPanel()
{
    FollowCurrentProp(false);
    m_standing->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnButton), nullptr, this);
    for (FaceRow& row : m_faces)
        row.check->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolPrPanel::OnFaceCheck), nullptr, this);
}

// Every model configuration directly in the models' folder, by name.
void ToolPrPanel::FillModelChoice()
{
    wxArrayString files;
    wxDir::GetAllFiles(Prop::GetModelFolder(), &files, "*.cfg", wxDIR_FILES);
    files.Sort();
    for (const wxString& file : files) {
        // GetName drops folder and extension, so a file "Marimba.cfg" gives "Marimba": that name
        // goes to PropsEditing, and its translation is what the user sees.
        const wxString name = wxFileName(file).GetName();
        m_model->Append(wxGetTranslation(name), new ModelName3D(name));
    }
    // Looks for the translated text because the entries were appended translated; when no entry
    // matches, the selection stays as it was.
    m_model->SetStringSelection(wxGetTranslation("Marimba"));
}

// Common end of the edits. Pass false when the user is still typing or spinning in a control, so
// that the panel does not write into it.
void ToolPrPanel::Done(bool refreshPanel)
{
    if (ToolHost* host = m_tool.GetHost())
        host->RefreshDisplay();
    if (refreshPanel)
        UpdateToolDisplay();
}

// The event serves only to tell which spin moved; the value is read from the control, since a
// wxSpinEvent carries an integer and would lose the fraction.
void ToolPrPanel::OnSpin(wxSpinEvent& event)
{
    PropsEditing& editing = m_tool.GetEditing();
    if (event.GetId() == kWidth)
        editing.SetWidth(m_width->GetValue());
    else if (event.GetId() == kHeight)
        editing.SetHeight(m_height->GetValue());
    else
        editing.SetDepth(m_depth->GetValue());
    // The other controls keep what they show while the spin runs.
    Done(false);
}

// The id gives the face: 1292 is 0 ("Front") and 1297 is 5 ("Bottom"). The new value is read from
// the row's own check box.
void ToolPrPanel::OnFaceCheck(wxCommandEvent& event)
{
    const int face = event.GetId() - kFaceCheck;
    m_tool.GetEditing().SetFaceEnabled(face, m_faces[static_cast<size_t>(face)].check->GetValue());
    Done();
}

// Id 1285 is face 3 ("Left"). A cancelled dialog returns an empty path, which skips the load but
// still refreshes the panel.
void ToolPrPanel::OnFaceLoad(wxCommandEvent& event)
{
    const int face = event.GetId() - kFaceLoad;
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        _("Choose an Image to Open"), qvt::misc::GetPropsDir(true), wxString(),
        _("Image Files") + " " + wxImage::GetImageExtWildcard() + "|" + wxImage::GetImageExtWildcard());
    if (!path.empty()) {
        // The main view's context is made current first, so that OpenGL calls made while the
        // picture loads have a context to go to. Without a host or main panel this step is
        // skipped.
        if (ToolHost* host = m_tool.GetHost(); host && host->GetPanelMain())
            host->GetPanelMain()->GetGLWindow()->SetCurrentContext();
        if (!m_tool.GetEditing().LoadFaceImage(face, path))
            qvt::platform::GetPrompt().MessageBox(wxString::Format(_("The picture %s could not be loaded."), path),
                                                  _("Quorvant Error"), wxOK | wxICON_ERROR);
    }
    Done();
}

// Serves both Load and Replace. It does not redraw; OnButton does that after it returns, also when
// the dialog was cancelled or the load failed.
void ToolPrPanel::LoadPropFile()
{
    const wxString path = qvt::platform::GetPrompt().OpenFile(_("Choose a prop to open"),
                                                              qvt::misc::GetPropsDir(true), wxString(),
                                                              _(kPropWildcard));
    if (path.empty())
        return;
    // Filled by LoadFile on failure and shown to the user as it is.
    wxString error;
    if (!m_tool.GetEditing().LoadFile(path, error))
        qvt::platform::GetPrompt().MessageBox(error, _("Quorvant Error"), wxOK | wxICON_ERROR | wxSTAY_ON_TOP);
}

// Writes through PropsEditing and reports a failure with the chosen path; an empty path means the
// dialog was cancelled, and nothing is written.
void ToolPrPanel::SavePropFile()
{
    const wxString path = qvt::platform::GetPrompt().SaveFile(_("Save a Prop"), qvt::misc::GetPropsDir(true),
                                                              wxString(), _(kPropWildcard));
    if (path.empty())
        return;
    if (!m_tool.GetEditing().SaveFile(path))
        qvt::platform::GetPrompt().MessageBox(_("The prop could not be saved to") + "\n" + path + "\n" +
                                                  _("The file on disk is unchanged."),
                                              _("Save Error"), wxOK | wxICON_ERROR);
}

// Combining discards drill, so it asks first, with Cancel as the default button: pressing Enter by
// habit changes nothing. Any answer but OK leaves the props alone.
void ToolPrPanel::CombineProps()
{
    const wxString message = _("WARNING: Combining these props will") + "\n" +
                             _("DELETE the drill for all selected props") + "\n" +
                             _("EXCEPT for the currently highlighted prop.") + "\n\n" + _("Do you wisth to continue?");
    const int answer = qvt::platform::GetPrompt().MessageBox(
        message, _("Quorvant Combine Props"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE |
                                                  wxSTAY_ON_TOP);
    if (answer == wxOK)
        m_tool.GetEditing().Combine();
}

// Handles the panel's buttons and the standing check box. The arrows and the check box are matched
// by object before any id is looked at, because they were created with wxID_ANY.
void ToolPrPanel::OnButton(wxCommandEvent& event)
{
    PropsEditing& editing = m_tool.GetEditing();
    const int id = event.GetId();
    if (event.GetEventObject() == m_previous)
        editing.Previous();
    else if (event.GetEventObject() == m_next)
        editing.Next();
    else if (event.GetEventObject() == m_standing->GetControl())
        editing.SetStanding(m_standing->GetValue());
    else if (id == wxID_NEW)
        editing.CreateProp(false);
    else if (id == kDuplicate)
        editing.CreateProp(true);
    else if (id == wxID_DELETE)
        editing.Delete();
    else if (id == wxID_OPEN || id == kReplace)
        LoadPropFile();
    else if (id == wxID_SAVE)
        SavePropFile();
    else if (id == kCombine)
        CombineProps();
    else if (id == kEditCombined) {
        // The selection's handles would take presses meant for the parts.
        if (editing.ToggleCombinedEdit())
            PerformerListSingleton::GetInstance()->SetShowSelectionWidgets(!editing.IsCombinedEdit());
    } else if (id >= kFaceLoad && id < kFaceLoad + 6) {
        // OnFaceLoad ends with its own Done, so returning here avoids a second redraw and panel
        // refresh.
        OnFaceLoad(event);
        return;
    } else {
        // Skip lets an event with an unknown id travel on to other handlers.
        event.Skip();
        return;
    }
    // Moves the rotate handle before Done redraws, so that the views show it at the part's new
    // place.
    m_tool.UpdateRotateWidget();
    Done();
}

// Safe to call on each panel update: the followed name is set every time, so stepping from one
// prop to the next moves the camera's target, while the camera state is pushed or popped only when
// follow changes.
void ToolPrPanel::FollowCurrentProp(bool follow)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->SetFollowedPerformerName(follow ? m_tool.GetEditing().GetCurrentPropName() : std::string());
    list->SetCameraFollowPerformer(follow);
    ToolHost* host = m_tool.GetHost();
    PanelMain* main = host ? host->GetPanelMain() : nullptr;
    // Without this test each panel update with a current prop would push one more state, and a
    // single pop would not bring the user's view back. With no main panel the flag stays as it is,
    // so a later call can still do the switch.
    if (!main || follow == m_cameraPushed)
        return;
    Camera& camera = main->GetGLWindow()->GetCamera();
    if (follow) {
        // Saved before the view mode changes, so that the state popped later is the user's own.
        camera.PushState();
        host->SetViewMode(701, false);
        camera.SetLocked(true);
        camera.SetPanMode(false);
    } else {
        camera.SetLocked(false);
        camera.PopState();
        camera.SetViewType(701);
    }
    m_cameraPushed = follow;
}

// Brings the controls in line with PropsEditing. There are three outcomes: no edited prop clears
// the fields and leaves early; a prop whose edit section is off keeps just the standing check box
// of section 1 usable; otherwise all fields are filled. Whole sections are switched first and
// single controls afterwards, because EnableSection would override them.
void ToolPrPanel::UpdateToolDisplay()
{
    PropsEditing& editing = m_tool.GetEditing();
    // Must come before GetState, or the panel would show the props of the previous selection.
    editing.SyncWithSelection();
    const PropsEditing::State state = editing.GetState();
    // Holds back repainting until the function returns, by whichever of its exits, so the user
    // does not see the controls change one by one.
    wxWindowUpdateLocker freeze(this);

    wxArrayString entries;
    for (const wxString& entry : state.list)
        entries.Add(entry);
    // Refilling a list box drops its selection and scroll position, so it is done only when the
    // entries really differ.
    if (m_list->GetStrings() != entries)
        m_list->Set(entries);
    if (state.listSelection >= 0)
        m_list->SetSelection(state.listSelection);
    else
        m_list->SetSelection(wxNOT_FOUND);
    // Replace and Save need a prop to work on: without one Save asked for a file only to say it could not write it.
    m_replace->Enable(state.canReplace);
    m_save->Enable(state.canReplace);

    FollowCurrentProp(state.hasEdited);
    EnableSection(0, state.hasEdited);
    // Section 0 has just been disabled when there is no prop, yet New is how the first one is
    // made, so it is switched on again.
    m_new->Enable(true);
    m_editCombined->SetLabel(state.combined ? _("Exit Combined Edit") : _("Edit Combined"));
    if (!state.hasEdited) {
        EnableSection(1, false);
        if (!m_label->GetValue().empty())
            m_label->ChangeValue(wxString());
        m_width->SetValue(0.0f);
        m_height->SetValue(0.0f);
        m_depth->SetValue(0.0f);
        m_colour->SetColour(state.colour);
        for (FaceRow& row : m_faces) {
            row.check->SetValue(false);
            ShowLabel(row.name, _("No Image"));
        }
        Refresh();
        return;
    }
    // Writing an equal text again would move the cursor, so the field is touched only when the
    // label differs.
    if (m_label->GetValue() != state.label)
        m_label->ChangeValue(state.label);
    m_standing->SetValue(state.standable);
    m_combine->Enable(state.canCombine);
    m_editCombined->Enable(state.canEditCombined);
    EnableSection(1, state.editSection);
    if (!state.editSection) {
        // Follows EnableSection(1, false), which would otherwise switch this check box off with
        // the rest.
        m_standing->Enable(true);
        Refresh();
        return;
    }
    // Narrows what EnableSection just enabled; run before it, these calls would have no effect.
    for (FaceRow& row : m_faces)
        row.Enable(state.facesEnabled);
    m_model->Enable(state.modelEnabled);
    m_type->SetSelection(state.type);
    // The stored name is translated again to match the entries as FillModelChoice appended them.
    m_model->SetStringSelection(wxGetTranslation(state.modelName));
    m_width->SetValue(static_cast<float>(state.width));
    m_height->SetValue(static_cast<float>(state.height));
    m_depth->SetValue(static_cast<float>(state.depth));
    m_colour->SetColour(state.colour);
    for (size_t face = 0; face < m_faces.size(); ++face) {
        m_faces[face].check->SetValue(state.faceOn[face]);
        ShowLabel(m_faces[face].name, state.faceNames[face]);
    }
    Refresh();
}

// ---- The tool ------------------------------------------------------------------------------------------------------

ToolProps::ToolProps() : Tool(false)
{
    PerformerListSingleton::GetInstance()->SetDrawProps(true);
    // The query captures this, so the destructor has to clear it before the tool is gone. An empty
    // name is refused first; otherwise it would match whenever the current prop's name is empty
    // too.
    qvt::edits::SetCurrentPropQuery(
        [this](const std::string& name) { return !name.empty() && m_editing.GetCurrentPropName() == name; });
}

// Takes back what the tool left in shared places: the query that points into this object, the
// followed performer, and the selection handles, which OnButton may have hidden for combined edit.
ToolProps::~ToolProps()
{
    qvt::edits::SetCurrentPropQuery(nullptr);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->SetFollowedPerformerName(std::string());
    list->SetCameraFollowPerformer(false);
    list->SetShowSelectionWidgets(true);
}

ToolPanel* ToolProps::CreatePanel(wxWindow* parent)
{
    if (ToolHost* host = GetHost())
        if (ToolFrame* frame = host->GetSwitcher().GetFrame())
            frame->UpdateToggleToolbar();
    // The panel is stored and attached to the tool before its first UpdateToolDisplay. Until
    // m_prPanel is set, Draw draws nothing.
    m_prPanel = new ToolPrPanel(parent, *this);
    m_prPanel->SetTool(this);
    SetPanel(m_prPanel);
    m_prPanel->UpdateToolDisplay();
    return m_prPanel;
}

// When PropsEditing has no part to turn, the handle keeps its last centre and angle.
void ToolProps::UpdateRotateWidget()
{
    VECTOR2 centre;
    float angle = 0.0f;
    if (m_editing.GetRotateWidget(centre, angle)) {
        m_widget.SetCenter(centre);
        m_widget.SetAngle(angle);
    }
}

// A prop's outline in its carrier's frame; for picking, its footprint and top as filled faces.
void ToolProps::DrawProp(unsigned int renderMode, PropBase& prop, int index)
{
    // Expects Draw to have moved the matrix to the carrier already. In combined edit the current
    // combined prop is drawn part by part with names for picking; any other prop is drawn whole,
    // and not at all in a picking pass.
    const bool combined = m_editing.IsCombinedEdit();
    const bool current = index == m_editing.GetCurrentIndex();
    // Places one part by its own position and angle within the carrier's frame. The matrix is
    // pushed and popped here, so parts do not add up their offsets.
    auto outline = [&](const Prop& part, const VECTOR3& colour, float width) {
        glPushMatrix();
        glTranslatef(part.GetPosition().x, part.GetPosition().y, part.GetPosition().z);
        glRotatef(part.GetAngle(), 0.0f, 0.0f, 1.0f);
        if (renderMode == GL_SELECT) {
            const VECTOR3& size = part.GetSize();
            // The size holds half extents and the prop stands on its origin: a size of (3, 2, 1)
            // gives quads 6 by 4 at heights 0 and 2. They are filled so that a press inside the
            // outline hits too, not just one on its edge.
            for (float z : {0.0f, 2.0f * size.z}) {
                glBegin(GL_QUADS);
                glVertex3f(-size.x, -size.y, z);
                glVertex3f(size.x, -size.y, z);
                glVertex3f(size.x, size.y, z);
                glVertex3f(-size.x, size.y, z);
                glEnd();
            }
        } else {
            part.DrawOutline(true, colour, width);
        }
        glPopMatrix();
    };
    if (combined && current && prop.IsMulti()) {
        auto& multi = static_cast<PropMulti&>(prop);
        // Adds a level above the prop's index for glLoadName to overwrite; without it the part
        // number would replace the index that Press needs.
        glPushName(0);
        for (int part = 0; part < multi.GetNumberOfParts(); ++part) {
            const PropBase* piece = multi.GetProp(part);
            // Nested combined props are passed over, which also makes the cast to Prop below
            // valid. The loop number still counts them, so the names remain valid indexes for
            // GetProp.
            if (!piece || piece->IsMulti())
                continue;
            glLoadName(static_cast<unsigned int>(part));
            const bool edited = part == m_editing.GetCurrentPart();
            if (edited) {
                // The handle's extra name is popped again before the part is outlined, so a hit on
                // the part itself carries just prop and part.
                glPushName(kWidgetName);
                m_widget.DrawGL(renderMode, true);
                glPopName();
            }
            outline(static_cast<const Prop&>(*piece), edited ? kHighlight : kOther, edited ? 3.0f : 1.0f);
        }
        glPopName();
        return;
    }
    if (renderMode == GL_SELECT)
        return;  // outside combined edit the performer list picks props as performers
    // In combined edit whatever gets this far is dimmed and thin, so that the parts being edited
    // stand out.
    const VECTOR3& colour = combined ? kDimmed : current ? kHighlight : kOther;
    const float width = !combined && current ? 3.0f : 1.0f;
    if (!combined && current)
        Gui::GetInstance()->DrawHighlightDiamond();
    if (prop.IsMulti()) {
        auto& multi = static_cast<PropMulti&>(prop);
        for (int part = 0; part < multi.GetNumberOfParts(); ++part)
            if (const PropBase* piece = multi.GetProp(part); piece && !piece->IsMulti())
                outline(static_cast<const Prop&>(*piece), colour, width);
    } else {
        outline(static_cast<const Prop&>(prop), colour, width);
    }
}

// Names each prop for picking: kToolName at the bottom, then the index in the selection. Outside a
// picking pass OpenGL ignores the name calls, so the same code serves both passes.
void ToolProps::Draw(unsigned int renderMode)
{
    if (!m_prPanel)
        return;
    const auto& selected = m_editing.GetSelectedProps();
    glPushName(kToolName);
    // A placeholder, because glLoadName replaces the top name and needs one to be there.
    glPushName(0);
    for (size_t i = 0; i < selected.size(); ++i) {
        const auto& performer = selected[i];
        PropBase* prop = performer->GetProp();
        // A performer without a prop is skipped but keeps its number, so the names agree with the
        // selection that PickPart is given an index into.
        if (!prop)
            continue;
        glLoadName(static_cast<unsigned int>(i));
        const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
        glColor3f(1.0f, 1.0f, 1.0f);
        glPushMatrix();
        // Move first, then turn, so that the prop rotates about its performer and not about the
        // field's origin.
        glTranslatef(at.x, at.y, at.z);
        glRotatef(PropsEditing::FacingOf(*performer), 0.0f, 0.0f, 1.0f);
        DrawProp(renderMode, *prop, static_cast<int>(i));
        glPopMatrix();
    }
    glPopName();
    glPopName();
}

// Picks a part in combined edit; true only when PickPart accepted the hit. At least two names are
// needed, the prop's index and the part.
bool ToolProps::Press(const qvt::views::ToolPointer& pointer)
{
    const qvt::views::ToolHit& hit = pointer.hit;
    if (!m_editing.IsCombinedEdit() || hit.kind != qvt::views::ToolHit::Kind::ToolHandle ||
        hit.part != static_cast<int>(kToolName) || hit.handle.size() < 2)
        return false;
    // Names {0, 2} mean part 2 of prop 0, pressed on the part itself, which gives handle 0. Names
    // {0, 2, 902, 1} mean the same part's rotate widget, handle 1.
    const int handle = hit.handle.size() >= 4 && hit.handle[2] == static_cast<int>(kWidgetName) ? hit.handle[3] : 0;
    if (!m_editing.PickPart(hit.handle[0], hit.handle[1], handle))
        return false;
    // The press may have changed the current part, so the handle moves to it and the panel shows
    // its values.
    UpdateRotateWidget();
    if (m_prPanel)
        m_prPanel->UpdateToolDisplay();
    return true;
}

void ToolProps::Drag(const qvt::views::ToolPointer& pointer)
{
    // False means that nothing moved, so no redraw is needed. The panel is not refreshed during
    // the drag.
    if (!m_editing.DragPart(pointer.field))
        return;
    UpdateRotateWidget();
    if (ToolHost* host = GetHost())
        host->RefreshDisplay();
}

void ToolProps::Release(const qvt::views::ToolPointer&)
{
    if (!m_editing.IsCombinedEdit())
        return;
    // A performer standing where the part was steps down from it, and one where it is now steps up.
    m_editing.UpdatePositions();
    if (ToolHost* host = GetHost())
        host->RefreshDisplay();
}
