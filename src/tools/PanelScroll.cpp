/*
 * Converts between a panel's scroll offset, wheel turns and slider values, with the hidden height
 * (content less client) as the common scale.
 */
#include "tools/PanelScroll.h"

#include <cstdlib>

namespace qvt::tools {

int ScrolledOffset(int offset, int delta, int clientHeight, int contentHeight)
{
    // With a client of 300 and a content of 500, 200 is hidden: a delta of -100 from -150 wants
    // -250 and stops at -200.
    const int hidden = contentHeight - clientHeight;
    const int wanted = offset + delta;
    if (wanted > 0)
        return 0;
    if (wanted >= -hidden)
        return wanted;
    if (clientHeight < contentHeight)
        return -hidden;
    return offset;
}

int SliderValueForOffset(int offset, int clientHeight, int contentHeight)
{
    const double unit = (contentHeight - clientHeight) / 100.0;
    // Equal heights would make the division below one by zero.
    if (unit == 0.0)
        return 0;
    return static_cast<int>(-offset / unit);
}

int DeltaForSliderValue(int sliderValue, int offset, int clientHeight, int contentHeight)
{
    const double unit = (contentHeight - clientHeight) / 100.0;
    const double target = -(unit * sliderValue);
    return static_cast<int>(target - offset);
}

int WheelDelta(int rotation)
{
    return std::abs(rotation) <= 100 ? rotation : rotation / 4;
}

}  // namespace qvt::tools
