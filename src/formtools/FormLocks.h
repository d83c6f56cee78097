#pragma once
// The locks of a form with a number of dots, an interval and a length (the circle's radius): which of the three
// stays when another changes. The panels' lock boxes move between three states: the interval alone (a new form),
// the number of dots alone (either box switches between these two), and all three (the length box; clearing it
// goes back to the interval alone). While the length is locked the two other boxes are refused. A form read from
// a file may carry any mix of the three, and a click works from whatever it carries.

#include "forms/FormLine.h"

#include <optional>

namespace qvt::formtools {

// The ranges of the dot-count and interval spins of the form panels.
constexpr int kMostDots = 1000;
constexpr float kMostSteps = 1000.0f;

enum class FormLock { NumberOfDots = FORM_LOCK_NUM_DOTS, Length = FORM_LOCK_LENGTH, Interval = FORM_LOCK_INTERVAL };

struct FormLocks {
    bool numberOfDots = false;
    bool interval = true;
    bool length = false;

    bool operator==(const FormLocks& other) const
    {
        return numberOfDots == other.numberOfDots && interval == other.interval && length == other.length;
    }
};

// The locks after a click on the box of one lock; none when the click is refused. A form without a length lock
// (the arc) passes length off: its two boxes then always end opposite, the clicked one flipped.
std::optional<FormLocks> ClickLock(const FormLocks& locks, FormLock clicked);

}  // namespace qvt::formtools
