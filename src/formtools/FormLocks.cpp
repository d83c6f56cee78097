#include "formtools/FormLocks.h"

namespace qvt::formtools {

std::optional<FormLocks> ClickLock(const FormLocks& locks, FormLock clicked)
{
    FormLocks next = locks;
    switch (clicked) {
    case FormLock::Length:
        if (locks.length) {
            next.length = false;
            next.numberOfDots = false;
        } else {
            next = FormLocks{true, true, true};
        }
        return next;
    case FormLock::Interval:
    case FormLock::NumberOfDots: {
        if (locks.length)
            return std::nullopt;
        // The clicked lock flips; the other one takes its former state, so that one of the two stays on.
        const bool wasOn = clicked == FormLock::Interval ? locks.interval : locks.numberOfDots;
        bool& own = clicked == FormLock::Interval ? next.interval : next.numberOfDots;
        bool& other = clicked == FormLock::Interval ? next.numberOfDots : next.interval;
        own = !wasOn;
        other = wasOn;
        return next;
    }
    }
    return std::nullopt;
}

}  // namespace qvt::formtools
