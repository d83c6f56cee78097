/*
 * Keeps one process-wide record of the current context, its label and its hints, and writes them
 * as text into up to two windows. Selecting a context or changing a hint of the current one pushes
 * fresh text to the registered windows; registering a window does not, so it keeps its old text
 * until the next such change. The windows are held by plain pointer and dropped when they report
 * their destruction.
 */
#include "field/ToolContextSingleton.h"

#include <wx/defs.h>
#include <wx/window.h>

ToolContextSingleton* ToolContextSingleton::s_instance = nullptr;

ToolContextSingleton::ToolContextSingleton()
{
    m_contexts.emplace("Performer", Context{});
    // end() stands for "nothing selected"; later insertions into the map leave it valid.
    m_current = m_contexts.end();
}

ToolContextSingleton* ToolContextSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new ToolContextSingleton();
    return s_instance;
}

void ToolContextSingleton::DestroyInstance()
{
    delete s_instance;
    // Cleared so that HasInstance reports false and the destroy handlers of fields that outlive
    // the instance return early.
    s_instance = nullptr;
}

void ToolContextSingleton::RegisterFirstHintField(wxWindow* field)
{
    m_firstHintField = field;
    prv_WatchField(field);
}

void ToolContextSingleton::RegisterSecondHintField(wxWindow* field)
{
    m_secondHintField = field;
    prv_WatchField(field);
}

void ToolContextSingleton::prv_WatchField(wxWindow* field)
{
    if (!field)
        return;
    // The toolbar may go before this instance does (a frame closed in a test, a toolbar rebuilt).
    field->Bind(wxEVT_DESTROY, [field](wxWindowDestroyEvent& event) {
        // Skip lets other handlers of the destruction run too. Destroy events also travel up from
        // child windows, so the event's object is compared with the field; otherwise a dying child
        // would unregister its parent.
        event.Skip();
        if (!s_instance || event.GetEventObject() != field)
            return;
        if (s_instance->m_firstHintField == field)
            s_instance->m_firstHintField = nullptr;
        if (s_instance->m_secondHintField == field)
            s_instance->m_secondHintField = nullptr;
    });
}

void ToolContextSingleton::SetContext(const wxString& /*name*/) {}

void ToolContextSingleton::SelectContext(const wxString& name, const wxString& label)
{
    auto it = m_contexts.find(name);
    if (it == m_contexts.end())
        return;
    // Hovering repeats the same selection on every pointer move; the fields repaint only on a change.
    const bool changed = it != m_current || label != m_label;
    m_current = it;
    m_label = label;
    if (changed)
        prv_ShowInFields();
}

void ToolContextSingleton::SetHint(const wxString& name, int modifiers, const wxString& hint)
{
    auto it = m_contexts.find(name);
    if (it == m_contexts.end())
        return;
    it->second.hints[modifiers] = hint;
    if (it == m_current)
        prv_ShowInFields();
}

wxString ToolContextSingleton::GetCurrentContextName() const
{
    return m_current == m_contexts.end() ? wxString() : m_current->first;
}

wxString ToolContextSingleton::GetContextText() const
{
    if (m_current == m_contexts.end())
        return wxString();
    return m_label.empty() ? m_current->first : m_current->first + ": " + m_label;
}

wxString ToolContextSingleton::GetHintText() const
{
    wxString text;
    if (m_current == m_contexts.end())
        return text;
    // The map is sorted by flag value, so the hint for 0 comes before those with keys and has no
    // prefix: "Move" for 0 and "Copy" for wxMOD_CONTROL give "Move   Ctrl: Copy".
    for (const auto& [modifiers, hint] : m_current->second.hints) {
        if (!text.empty())
            text += "   ";
        const wxString keys = ModifierText(modifiers);
        text += keys.empty() ? hint : keys + ": " + hint;
    }
    return text;
}

wxString ToolContextSingleton::ModifierText(int modifiers)
{
    static const std::pair<int, const char*> kKeys[] = {
        {wxMOD_CONTROL, "Ctrl"}, {wxMOD_SHIFT, "Shift"}, {wxMOD_ALT, "Alt"}};
    wxString text;
    for (const auto& [flag, name] : kKeys)
        if (modifiers & flag)
            text += (text.empty() ? "" : "+") + wxString(name);
    return text;
}

void ToolContextSingleton::prv_ShowInFields() const
{
    if (m_firstHintField)
        m_firstHintField->SetLabel(GetContextText());
    if (m_secondHintField)
        m_secondHintField->SetLabel(GetHintText());
}
