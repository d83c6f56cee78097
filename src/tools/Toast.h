#pragma once
// A small self-closing message laid over the lower right corner of a window: white text on dark grey with an "X"
// that closes it at once. It stays about five seconds and then destroys itself; the one who shows it keeps no
// pointer to it. Its lifetime is counted in ticks of a 30 ms timer (ToastLifetime), which the tests drive
// themselves.

#include <wx/panel.h>
#include <wx/timer.h>

class wxStaticText;

// The countdown of a toast: nothing happens for 166 ticks, then 12 is taken off 230 per tick, and the toast goes
// when the countdown falls below 1, on the 186th tick.
class ToastLifetime {
public:
    static constexpr int kStart = 230;
    static constexpr int kQuietTicks = 166;
    static constexpr int kStep = 12;

    // One tick; true when the toast must go now.
    bool Tick();
    int GetTicks() const { return m_ticks; }
    int GetCountdown() const { return m_countdown; }

private:
    int m_countdown = kStart;
    int m_ticks = 0;
};

class Toast : public wxPanel {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 80;
    static constexpr int kMargin = 24;
    static constexpr int kTickMs = 30;

    enum class Clock { Timer, Manual };

    // Shows the message over the parent's lower right corner; with the manual clock no timer runs and the ticks
    // come from Tick (tests).
    Toast(wxWindow* parent, const wxString& message, Clock clock = Clock::Timer);
    ~Toast() override;

    // One tick of the clock; the toast destroys itself on the last.
    void Tick();
    const ToastLifetime& GetLifetime() const { return m_lifetime; }
    wxStaticText* GetMessage() const { return m_message; }
    wxStaticText* GetCloseLabel() const { return m_close; }

    // Where the toast stands on a parent of that client size: 24 pixels from its right and bottom edges (left of
    // the client area on a parent narrower than 324 pixels).
    static wxPoint PlaceOn(const wxSize& parentClient);

private:
    void OnTimer(wxTimerEvent& event);
    void OnCloseClicked(wxMouseEvent& event);
    void prv_Close();

    wxTimer m_timer;
    ToastLifetime m_lifetime;
    wxStaticText* m_message = nullptr;
    wxStaticText* m_close = nullptr;
};
