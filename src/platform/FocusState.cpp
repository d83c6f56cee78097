#include "platform/FocusState.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace qvt::platform {

namespace {
const ScopedFocusState::State* g_focusOverride = nullptr;
}

bool HasFocus(const wxWindow* window)
{
    if (g_focusOverride)
        return g_focusOverride->focused == window;
    return wxWindow::FindFocus() == window;
}

bool IsActiveWindow(const wxWindow* topLevel)
{
    if (g_focusOverride)
        return g_focusOverride->active;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(const_cast<wxWindow*>(topLevel));
    return frame && frame->IsActive();
}

ScopedFocusState::ScopedFocusState(const wxWindow* focused, bool windowsActive)
    : m_previous(g_focusOverride), m_state{focused, windowsActive}
{
    g_focusOverride = &m_state;
}

ScopedFocusState::~ScopedFocusState()
{
    g_focusOverride = m_previous;
}

}  // namespace qvt::platform
