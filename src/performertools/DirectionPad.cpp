/*
 * Lays out eight arrow buttons from one constant table and translates between window ids, indices
 * and angles. Create remembers the first id, IndexOf subtracts it from an incoming id, and AngleAt
 * reads the table at an index. Until Create has run the first id is 0, so IndexOf accepts the ids
 * 0 to 7.
 */
#include "performertools/DirectionPad.h"

#include "tools/mySkinButtons.h"

#include <wx/sizer.h>

namespace qvt::performertools {

namespace {

struct PadButton {
    myButtonArrow::Direction look;
    double angle;
};

// In reading order; the middle cell of the grid is empty.
constexpr PadButton kPad[DirectionPad::kButtons] = {
    {myButtonArrow::kPlain, 225.0}, {myButtonArrow::kUp, 180.0},   {myButtonArrow::kPlain, 135.0},
    {myButtonArrow::kLeft, 270.0},                                 {myButtonArrow::kRight, 90.0},
    {myButtonArrow::kPlain, 315.0}, {myButtonArrow::kDown, 0.0},   {myButtonArrow::kPlain, 45.0},
};

}  // namespace

double DirectionPad::AngleAt(int index)
{
    // An index out of range, such as the -1 of IndexOf, gives 0.0, which is also the down arrow's
    // angle: the result alone cannot tell them apart.
    return index >= 0 && index < kButtons ? kPad[index].angle : 0.0;
}

int DirectionPad::IndexOf(int windowId) const
{
    const int index = windowId - m_firstId;
    return index >= 0 && index < kButtons ? index : -1;
}

void DirectionPad::Create(wxWindow* parent, wxSizer& sizer, int firstId)
{
    m_firstId = firstId;
    auto* grid = new wxGridSizer(3, 0, 0);
    for (int i = 0; i < kButtons; ++i) {
        // The spacer must take the fifth cell before button 4 is added, so that buttons 4 to 7
        // fill the cells after the centre.
        if (i == 4)
            grid->AddStretchSpacer();
        m_buttons[static_cast<size_t>(i)] = new myButtonArrow(parent, firstId + i, wxEmptyString, wxDefaultPosition,
                                                              wxSize(20, 18), 0, kPad[i].look);
        grid->Add(m_buttons[static_cast<size_t>(i)], 0);
    }
    sizer.Add(grid, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 5);
}

}  // namespace qvt::performertools
