#include "platform/KeyState.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace qvt::platform {

namespace {

const std::set<int>* g_override = nullptr;

} // namespace

bool IsKeyDown(int key)
{
    if (g_override)
        return g_override->count(key) != 0;
    // Querying the toolkit needs a display; without one no key is held.
    if (!wxTheApp)
        return false;
    return wxGetKeyState(static_cast<wxKeyCode>(key));
}

int GetModifiers()
{
    int modifiers = wxMOD_NONE;
    if (IsKeyDown(WXK_CONTROL))
        modifiers |= wxMOD_CONTROL;
    if (IsKeyDown(WXK_ALT))
        modifiers |= wxMOD_ALT;
    if (IsKeyDown(WXK_SHIFT))
        modifiers |= wxMOD_SHIFT;
    return modifiers;
}

ScopedKeyState::ScopedKeyState(std::initializer_list<int> keysDown) : m_previous(g_override), m_keys(keysDown)
{
    g_override = &m_keys;
}

ScopedKeyState::~ScopedKeyState()
{
    g_override = m_previous;
}

} // namespace qvt::platform
