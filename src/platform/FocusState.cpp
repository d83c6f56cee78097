#include "platform/FocusState.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace qvt::platform {

namespace {
const ScopedFocusState::State* g_override = nullptr;
}

bool HasFocus(const wxWindow* window)
{
    if (g_override)
        return g_override->focused == window;
    return wxWindow::FindFocus() == window;
}

bool IsActiveWindow(const wxWindow* topLevel)
{
    if (g_override)
        return g_override->active;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(const_cast<wxWindow*>(topLevel));
    return frame && frame->IsActive();
}

ScopedFocusState::ScopedFocusState(const wxWindow* focused, bool windowsActive)
    : m_previous(g_override), m_state{focused, windowsActive}
{
    g_override = &m_state;
}

ScopedFocusState::~ScopedFocusState()
{
    g_override = m_previous;
}

}  // namespace qvt::platform
