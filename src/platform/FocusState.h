#pragma once
// Which window holds the keyboard focus and whether a top-level window is the active one. Read live from the
// toolkit, or from an override that tests set: under a virtual display without a window manager no window
// is ever activated and the focus follows no click.

class wxWindow;

namespace qvt::platform {

// Whether window holds the keyboard focus.
bool HasFocus(const wxWindow* window);
// Whether the top-level window is the active one.
bool IsActiveWindow(const wxWindow* topLevel);

// While alive, the focus is on focused (may be null) and every top-level window reads as active or not.
class ScopedFocusState {
public:
    ScopedFocusState(const wxWindow* focused, bool windowsActive);
    ~ScopedFocusState();
    ScopedFocusState(const ScopedFocusState&) = delete;
    ScopedFocusState& operator=(const ScopedFocusState&) = delete;

    struct State {
        const wxWindow* focused;
        bool active;
    };

private:
    const State* m_previous;
    State m_state;
};

}  // namespace qvt::platform
