#pragma once
// The order of the selection, without a window: the ordering tool's operations on the performer list's selection
// group, whose members keep the order in which tools that follow the selection take them (the performance detail,
// the performer editor, the switch of performers). Nothing is added to or taken from the drill, no position
// changes, and no step of the history records a new order.

namespace qvt::performertools {

class SelectionOrder {
public:
    enum class Operation {
        MoveUp,          // the member at the row changes places with the one before it
        MoveDown,        // ... with the one after it
        Remove,          // the member at the row leaves the selection (the performer stays in the drill)
        SortByForm,      // the members on the current subset's forms in dot order, form by form, then the rest
        SortHorizontal,  // ascending x at the current moment
        SortVertical,    // ascending y
        Reverse,
        ABStraight,      // every other member from the first, then every other from the second: a c e b d f
        ABLoop,          // the same out, and back along the second part: a c e f d b
    };

    // False, and nothing changed, without a selection. A row outside the list changes nothing.
    static bool Apply(Operation operation, int row = -1);

    // The slide slider moved to the value: the order turns by the change since the last value (the member that
    // stood that many places on comes first), reduced modulo the number of members, so that a change larger than
    // the selection (the slider kept its value while the selection shrank) wraps round. False, and the last value
    // kept, without a selection.
    bool Slide(int value);
    int GetLastSlide() const { return m_lastSlide; }

private:
    static void SortByForm();

    int m_lastSlide = 0;
};

}  // namespace qvt::performertools
