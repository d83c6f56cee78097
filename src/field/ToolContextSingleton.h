#pragma once
// The current tool context: what kind of object the mouse is working with, with a table of key hints per
// modifier combination and a label. The toggle toolbar registers itself and two hint fields here; a selection
// writes the context with its label into the first field and the context's hints into the second. The table
// holds one context, "Performer", with no hints; announcements from the form tools are accepted and change
// nothing.

#include <wx/string.h>

#include <map>

class ToggleToolbar;
class wxWindow;

class ToolContextSingleton {
public:
    struct Context {
        wxString text;
        std::map<int, wxString> hints;  // modifier flags -> hint
    };

    static ToolContextSingleton* GetInstance();
    static bool HasInstance() { return s_instance != nullptr; }
    static void DestroyInstance();

    ToolContextSingleton(const ToolContextSingleton&) = delete;
    ToolContextSingleton& operator=(const ToolContextSingleton&) = delete;

    // Accepts a context name from a tool and does nothing with it.
    void SetContext(const wxString& name);
    // When name is a context of the table, makes it current and records the label; otherwise nothing.
    void SelectContext(const wxString& name, const wxString& label);
    // Adds or replaces the hint for a modifier combination (wxMOD_* flags) of a known context.
    void SetHint(const wxString& name, int modifiers, const wxString& hint);

    // The fields are forgotten again when their windows are destroyed.
    void RegisterToolbar(ToggleToolbar* toolbar) { m_toolbar = toolbar; }
    void RegisterFirstHintField(wxWindow* field);
    void RegisterSecondHintField(wxWindow* field);

    bool HasContext(const wxString& name) const { return m_contexts.count(name) != 0; }
    // Empty while no context has been selected.
    wxString GetCurrentContextName() const;
    const wxString& GetLabel() const { return m_label; }
    // What the two hint fields show: the current context with its label, and its hints one after another,
    // each led by its modifier keys ("Ctrl+Shift: ..."); both empty while no context is current.
    wxString GetContextText() const;
    wxString GetHintText() const;
    // "Ctrl", "Shift", "Alt" joined by "+", in that order; empty for no modifier.
    static wxString ModifierText(int modifiers);

private:
    ToolContextSingleton();
    ~ToolContextSingleton() = default;
    void prv_ShowInFields() const;
    static void prv_WatchField(wxWindow* field);

    wxWindow* m_firstHintField = nullptr;
    wxWindow* m_secondHintField = nullptr;
    ToggleToolbar* m_toolbar = nullptr;
    wxString m_label;
    std::map<wxString, Context>::const_iterator m_current;
    std::map<wxString, Context> m_contexts;

    static ToolContextSingleton* s_instance;
};
