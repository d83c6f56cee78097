#pragma once
// The state of the keyboard's modifiers and of the few letter keys that change what a drag does
// (A hides scale handles, Z hides rotate handles). Read live from the toolkit, or from an override that
// tests set so that an edit can be run with keys "held".

#include <wx/defs.h>

#include <initializer_list>
#include <set>

namespace qvt::platform {

// Whether the key is held down: WXK_CONTROL, WXK_ALT, WXK_SHIFT, or an upper-case letter such as 'A'.
bool IsKeyDown(int key);

// The modifiers held, as wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT.
int GetModifiers();

// True when Control is the only modifier held.
inline bool IsControlAlone() { return GetModifiers() == wxMOD_CONTROL; }

// While alive, the keyboard reads as exactly these keys held, whatever the real keyboard does.
class ScopedKeyState {
public:
    ScopedKeyState(std::initializer_list<int> keysDown);
    ~ScopedKeyState();
    ScopedKeyState(const ScopedKeyState&) = delete;
    ScopedKeyState& operator=(const ScopedKeyState&) = delete;

private:
    const std::set<int>* m_previous;
    std::set<int> m_keys;
};

} // namespace qvt::platform
