/*
 * Checks what a click on one of a form's three lock boxes makes of the locks. Each case hands a
 * starting state and the clicked box to ClickLock, whose optional result is turned into a short
 * text and compared with the expected one. The cases cover the three usual states and also the
 * combinations that a file may bring in.
 */
#include "formtools/FormLocks.h"

#include <gtest/gtest.h>

namespace {

using qvt::formtools::ClickLock;
using qvt::formtools::FormLock;
using qvt::formtools::FormLocks;

// The letters stand in the order dots, interval, length, with "-" for an open lock: {false, true,
// false} gives "-I-". An empty optional means that the click was refused.
std::string Text(const std::optional<FormLocks>& locks)
{
    if (!locks)
        return "refused";
    std::string text;
    text += locks->numberOfDots ? "D" : "-";
    text += locks->interval ? "I" : "-";
    text += locks->length ? "L" : "-";
    return text;
}

TEST(FormLocksTest, ClickingALockBoxMovesBetweenTheThreeStates)
{
    const FormLocks intervalOnly{false, true, false};
    const FormLocks dotsOnly{true, false, false};
    const FormLocks all{true, true, true};
    // What a form read from a file may carry.
    const FormLocks both{true, true, false};
    const FormLocks none{false, false, false};
    const FormLocks lengthAlone{false, false, true};
    struct Case {
        FormLocks from;
        FormLock clicked;
        const char* to;
    };
    // With one of dots and interval locked, a click on either box swaps them. Length locks all
    // three, and a second click on it gives "-I-" even if the dots were locked before, as the
    // earlier state is not remembered. While length is locked, the other boxes refuse clicks.
    const Case cases[] = {
        {intervalOnly, FormLock::Interval, "D--"},
        {intervalOnly, FormLock::NumberOfDots, "D--"},
        {dotsOnly, FormLock::Interval, "-I-"},
        {dotsOnly, FormLock::NumberOfDots, "-I-"},
        {intervalOnly, FormLock::Length, "DIL"},
        {dotsOnly, FormLock::Length, "DIL"},
        {all, FormLock::Length, "-I-"},
        {all, FormLock::Interval, "refused"},
        {all, FormLock::NumberOfDots, "refused"},
        {both, FormLock::Interval, "D--"},
        {both, FormLock::NumberOfDots, "-I-"},
        {none, FormLock::Interval, "-I-"},
        {none, FormLock::NumberOfDots, "D--"},
        {lengthAlone, FormLock::Interval, "refused"},
        {lengthAlone, FormLock::Length, "---"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(ClickLock(c.from, c.clicked)), c.to)
            << "from " << Text(c.from) << " clicking " << static_cast<int>(c.clicked);
}

}  // namespace
