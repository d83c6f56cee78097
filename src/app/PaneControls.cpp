#include "app/PaneControls.h"

#include "platform/SkinWindow.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/window.h>

namespace qvt::app {

namespace {

// The first window at or below root, depth first, of which found answers true.
template <class Found>
wxWindow* FindWindowWhere(wxWindow* root, const Found& found)
{
    if (!root)
        return nullptr;
    if (found(*root))
        return root;
    for (wxWindow* child : root->GetChildren())
        if (wxWindow* window = FindWindowWhere(child, found))
            return window;
    return nullptr;
}

wxTreeItemId FindTreeItem(wxTreeCtrl& tree, const wxTreeItemId& item, const wxString& text)
{
    if (!item.IsOk())
        return item;
    if (tree.GetItemText(item) == text)
        return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        if (const wxTreeItemId found = FindTreeItem(tree, child, text); found.IsOk())
            return found;
    return wxTreeItemId();
}

}  // namespace

wxWindow* FindLabelled(wxWindow* root, const wxString& label, int nth)
{
    int seen = 0;
    return FindWindowWhere(root, [&](wxWindow& window) { return window.GetLabel() == label && ++seen == nth; });
}

void ClickWindow(wxWindow& control)
{
    // The label of a skinned check box or radio button is a window of its own after the box: the click goes to
    // the box.
    if (auto* box = dynamic_cast<platform::SkinCheckBox*>(control.GetPrevSibling());
        box && dynamic_cast<myStaticText*>(&control)) {
        ClickWindow(*box);
        return;
    }
    const wxPoint middle(control.GetClientSize().x / 2, control.GetClientSize().y / 2);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(middle);
        event.SetEventObject(&control);
        event.SetId(control.GetId());
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        control.GetEventHandler()->ProcessEvent(event);
    }
}

bool TypeAfterCaption(wxWindow* root, const wxString& caption, const wxString& text)
{
    wxWindow* label = FindLabelled(root, caption);
    if (!label)
        return false;
    // The input the caption stands over: the first text field at or below the caption's top, as the panel lays
    // them out (a field's control may be made before its caption).
    const int top = label->GetScreenPosition().y;
    wxTextCtrl* field = nullptr;
    int nearest = 0;
    FindWindowWhere(root, [&](wxWindow& window) {
        auto* candidate = dynamic_cast<wxTextCtrl*>(&window);
        const int below = window.GetScreenPosition().y - top;
        if (candidate && window.IsShown() && below >= 0 && (!field || below < nearest)) {
            field = candidate;
            nearest = below;
        }
        return false;
    });
    // A greyed field takes no typing.
    if (!field || !field->IsEnabled())
        return false;
    // The field hears the new text as typed (a box that edits as it changes) and then Enter.
    field->SetValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    enter.SetString(text);
    field->GetEventHandler()->ProcessEvent(enter);
    return true;
}

bool PickItem(wxWindow* root, const wxString& text)
{
    wxTreeItemId item;
    auto* tree = dynamic_cast<wxTreeCtrl*>(FindWindowWhere(root, [&text, &item](wxWindow& window) {
        auto* candidate = dynamic_cast<wxTreeCtrl*>(&window);
        if (candidate)
            item = FindTreeItem(*candidate, candidate->GetRootItem(), text);
        return candidate && item.IsOk();
    }));
    if (tree) {
        tree->EnsureVisible(item);
        // Selecting the item sends the tree's own selection events, as a click on it does.
        tree->SelectItem(item);
        return true;
    }
    auto* choice = dynamic_cast<wxChoice*>(FindWindowWhere(root, [&text](wxWindow& window) {
        auto* candidate = dynamic_cast<wxChoice*>(&window);
        return candidate && candidate->FindString(text, true) != wxNOT_FOUND;
    }));
    if (!choice)
        return false;
    choice->SetSelection(choice->FindString(text, true));
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(choice->GetSelection());
    chosen.SetString(text);
    choice->GetEventHandler()->ProcessEvent(chosen);
    return true;
}

}  // namespace qvt::app
