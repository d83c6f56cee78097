#pragma once
// The direction pad of the panels that aim something of the selected performers (their labels, their facing):
// eight small buttons on a 3 x 3 grid around an empty centre, read left to right and top to bottom, each standing
// for an angle in degrees counter-clockwise from the front of the field, as the drill page shows it: the top
// centre button (an arrow up) aims behind the performer, the bottom centre one (an arrow down) in front of it.

#include <array>
#include <cstddef>

class myButtonArrow;
class wxSizer;
class wxWindow;

namespace qvt::performertools {

class DirectionPad {
public:
    static constexpr int kButtons = 8;

    // The angle of the button at the index (0 top left .. 7 bottom right).
    static double AngleAt(int index);
    // The index of the button whose window id is firstId + index; -1 for any other id.
    int IndexOf(int windowId) const;

    // The buttons, with the window ids firstId to firstId + 7, on a grid added centred to the sizer.
    void Create(wxWindow* parent, wxSizer& sizer, int firstId);
    myButtonArrow* GetButton(int index) const { return m_buttons[static_cast<size_t>(index)]; }

private:
    std::array<myButtonArrow*, kButtons> m_buttons{};
    int m_firstId = 0;
};

}  // namespace qvt::performertools
