#pragma once
// The arithmetic of a tool panel's own scrolling. The content is moved up by an offset that is never above 0
// and never below -(content height - client height); the panel's slider (0..100) shows the same proportion.

namespace qvt::tools {

// The offset after moving the content by delta pixels (positive towards the top) from offset. A content
// shorter than the client keeps the offset where it was once it would leave 0.
int ScrolledOffset(int offset, int delta, int clientHeight, int contentHeight);
// The slider value (0..100) that shows offset.
int SliderValueForOffset(int offset, int clientHeight, int contentHeight);
// The delta that scrolls from offset to the place a slider value shows (truncated towards zero).
int DeltaForSliderValue(int sliderValue, int offset, int clientHeight, int contentHeight);
// The pixels one wheel event scrolls: small rotations as they are (touch pads), larger ones a quarter.
int WheelDelta(int rotation);

}  // namespace qvt::tools
