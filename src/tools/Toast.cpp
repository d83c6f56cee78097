/*
 * Shows a fixed-size panel over its parent and counts ticks until it closes. A timer event or a
 * direct call goes through Tick to the lifetime counter, whose true answer stops the timer and
 * destroys the window. A click on the "X" reaches the same end by another path, hiding the panel
 * first and queuing the closing.
 */
#include "tools/Toast.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

bool ToastLifetime::Tick()
{
    ++m_ticks;
    if (m_ticks <= kQuietTicks)
        return false;
    // After tick 185 the countdown is 230 - 19 * 12 = 2; tick 186 takes it to -10, which at 30 ms
    // a tick is about 5.6 seconds.
    m_countdown -= kStep;
    return m_countdown < 1;
}

wxPoint Toast::PlaceOn(const wxSize& parentClient)
{
    // A parent client area of 800 by 600 gives (476, 496).
    return wxPoint(parentClient.x - kWidth - kMargin, parentClient.y - kHeight - kMargin);
}

Toast::Toast(wxWindow* parent, const wxString& message, Clock clock)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight), wxBORDER_NONE, "panel")
{
    SetBackgroundColour(wxColour(40, 40, 40));
    m_message = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_message->SetForegroundColour(*wxWHITE);
    m_close = new wxStaticText(this, wxID_ANY, "X", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_close->SetForegroundColour(*wxWHITE);
    m_close->SetCursor(wxCursor(wxCURSOR_HAND));
    m_close->Bind(wxEVT_LEFT_DOWN, &Toast::OnCloseClicked, this);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->AddStretchSpacer(1);
    top->Add(m_close, 0, wxRIGHT | wxTOP, 8);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND);
    column->Add(m_message, 1, wxALL, 15);
    SetSizer(column);
    Layout();
    Fit();
    // The same size whatever the message.
    SetMinSize(wxSize(kWidth, kHeight));
    SetSize(wxSize(kWidth, kHeight));

    Move(PlaceOn(parent->GetClientSize()));
    Show();
    Raise();
    if (clock == Clock::Timer) {
        m_timer.SetOwner(this);
        Bind(wxEVT_TIMER, &Toast::OnTimer, this);
        m_timer.Start(kTickMs);
    }
}

Toast::~Toast()
{
    m_timer.Stop();
}

void Toast::OnTimer(wxTimerEvent&)
{
    Tick();
}

void Toast::Tick()
{
    if (m_lifetime.Tick())
        prv_Close();
}

void Toast::OnCloseClicked(wxMouseEvent&)
{
    // The label's own press is still being handled: the toast goes once it returns, and is hidden now.
    m_timer.Stop();
    Hide();
    CallAfter(&Toast::prv_Close);
}

void Toast::prv_Close()
{
    m_timer.Stop();
    Destroy();
}
