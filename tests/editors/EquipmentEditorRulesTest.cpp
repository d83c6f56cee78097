// The drum-set and flag editors' rules without windows or files: the names a new item may take, which controls
// a panel enables, the scale controls' values, and a slider's burst of changes as one undo step on a set clock.

#include "editors/EquipmentEditor.h"
#include "editors/FlagEditor.h"
#include "editors/SliderBursts.h"
#include "edits/EditCommit.h"
#include "edits/History.h"
#include "figures/Flag.h"
#include "undo/UndoAction.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using qvt::editors::CheckItemName;
using qvt::editors::ControlsFor;
using qvt::editors::EditorControls;
using qvt::editors::NameVerdict;

TEST(EquipmentNameTest, ANameMustBeAPlainFileNameThatNoOtherItemHasInAnyCase)
{
    const std::vector<wxString> profiles = {"Quorvant Blue", "Crimson"};
    const std::vector<wxString> files = {"Quorvant Blue.drum", "Crimson.drum", "unread.drum"};
    const struct {
        const char* name;
        NameVerdict verdict;
    } cases[] = {
        {"Blue2", NameVerdict::Free},
        {"Crimson 2", NameVerdict::Free},
        {"Flügel", NameVerdict::Free},
        {"", NameVerdict::Empty},
        {"   ", NameVerdict::Empty},
        {"..", NameVerdict::NotAFileName},
        {".", NameVerdict::NotAFileName},
        {"../Outside", NameVerdict::NotAFileName},
        {"a/b", NameVerdict::NotAFileName},
        {"a\\b", NameVerdict::NotAFileName},
        {"C:drive", NameVerdict::NotAFileName},
        {"What?", NameVerdict::NotAFileName},
        {"Star*", NameVerdict::NotAFileName},
        {"Pipe|", NameVerdict::NotAFileName},
        {"Quote\"", NameVerdict::NotAFileName},
        {"<Angle>", NameVerdict::NotAFileName},
        {"Tab\tName", NameVerdict::NotAFileName},
        {"Crimson", NameVerdict::Taken},
        {"crimson", NameVerdict::Taken},        // another's file on a file system that ignores case
        {"QUORVANT BLUE", NameVerdict::Taken},
        {"Unread", NameVerdict::Taken},         // a package whose profile did not read still holds its file
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckItemName(wxString::FromUTF8(c.name), profiles, files, "drum"), c.verdict) << c.name;
}

TEST(EquipmentNameTest, OnlyAFileDirectlyInTheFolderLiesThere)
{
    EXPECT_TRUE(qvt::editors::LiesDirectlyIn("/home/u/Drums/Blue.drum", "/home/u/Drums"));
    EXPECT_TRUE(qvt::editors::LiesDirectlyIn("/home/u/Drums/./Blue.drum", "/home/u/Drums/"));
    EXPECT_FALSE(qvt::editors::LiesDirectlyIn("/home/u/Drums/sub/Blue.drum", "/home/u/Drums"));
    EXPECT_FALSE(qvt::editors::LiesDirectlyIn("/home/u/Drums/../Blue.drum", "/home/u/Drums"));
    EXPECT_FALSE(qvt::editors::LiesDirectlyIn("/res/bitmaps/Equipment/DefaultDrumSet.drum", "/home/u/Drums"));
    EXPECT_FALSE(qvt::editors::LiesDirectlyIn("", "/home/u/Drums"));
}

EditorControls Controls(std::initializer_list<bool EditorControls::*> on)
{
    EditorControls controls;
    for (bool EditorControls::*member : on)
        controls.*member = true;
    return controls;
}

TEST(EquipmentControlsTest, WhatAPanelEnablesForEachStateOfItsItem)
{
    using C = EditorControls;
    const EditorControls browsing =
      Controls({&C::create, &C::remove, &C::import, &C::exportTo, &C::save, &C::saveAs, &C::list, &C::look});
    const struct {
        const char* state;
        bool editable, nameEntry, nameFree, packaged;
        EditorControls controls;
    } cases[] = {
        {"an editable item of the folder", true, false, false, true, browsing},
        // Not editable: Delete, Export and Save off; its look still changes and Save As keeps it as a new item.
        {"a non-editable item", false, false, false, true,
         Controls({&C::create, &C::import, &C::saveAs, &C::list, &C::look})},
        // Imported under a taken name: nothing of the folder is its own until Save As names it.
        {"an import whose name is taken", true, false, false, false,
         Controls({&C::create, &C::import, &C::exportTo, &C::saveAs, &C::list, &C::look})},
        {"naming, the name taken", true, true, false, true, Controls({&C::fields, &C::cancel})},
        {"naming, the name free", true, true, true, true, Controls({&C::fields, &C::accept, &C::cancel})},
        {"naming a non-editable item's copy", false, true, true, true, Controls({&C::fields, &C::accept, &C::cancel})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ControlsFor(c.editable, c.nameEntry, c.nameFree, c.packaged) == c.controls) << c.state;
}

TEST(FlagScaleTest, TheControlsShowTheScaleTimesAHundredAndEveryValueReadsBackAsWritten)
{
    const struct {
        float scale;
        int shown;
    } cases[] = {{1.0f, 100}, {0.5f, 50}, {1.234f, 123}, {1.999f, 199}, {2.0f, 200}, {0.01f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(qvt::editors::ScaleControlValue(c.scale), c.shown) << c.scale;
    // A value written from a control is shown as that value again at the next refresh (1.05f is a hair below
    // 1.05 in floating point).
    for (int value = 1; value <= 200; ++value)
        EXPECT_EQ(qvt::editors::ScaleControlValue(qvt::editors::ScaleOfControl(value)), value);
    // 0 is kept by the flag as 1.0: the controls then show 100.
    Flag flag;
    flag.SetScaleX(qvt::editors::ScaleOfControl(0));
    flag.SetScaleY(qvt::editors::ScaleOfControl(0));
    EXPECT_EQ(qvt::editors::ScaleControlValue(flag.GetScaleX()), 100);
    EXPECT_EQ(qvt::editors::ScaleControlValue(flag.GetScaleY()), 100);
}

// A value and the step that keeps it as it was.
class KeptValue : public UndoAction {
public:
    explicit KeptValue(int& value) : m_value(value), m_kept(value) {}
    void HandleUndo() override { std::swap(m_value, m_kept); }

private:
    int& m_value;
    int m_kept;
};

// A setting of the test and the steps it gets: each step keeps the value before it.
class SliderBurstsTest : public ::testing::Test {
protected:
    using Clock = qvt::editors::SliderBursts::Clock;

    void Change(const void* control, int to)
    {
        bursts.BeforeChange(control, "Scale", [this](qvt::edits::EditCommit& commit) {
            commit.Stage(std::make_unique<KeptValue>(value));
        });
        value = to;
    }
    int value = 100;
    Clock::time_point now{};
    qvt::edits::History history;
    qvt::editors::SliderBursts bursts{history, [this] { return now; }};
    const int slider = 0, spin = 0;
};

TEST_F(SliderBurstsTest, ChangesOfAControlWithin100msAreOneStepAndBurstsFartherApartAreTwo)
{
    using namespace std::chrono_literals;
    // Five events 50 ms apart: one step, which takes all five back.
    for (int i = 0; i < 5; ++i, now += 50ms)
        Change(&slider, 110 + i);
    EXPECT_EQ(value, 114);
    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    EXPECT_EQ(value, 100);
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    EXPECT_EQ(value, 114);

    // Two bursts 200 ms apart: two steps.
    now += 200ms;
    Change(&slider, 120);
    now += 50ms;
    Change(&slider, 121);
    now += 200ms;
    Change(&slider, 130);
    history.Undo();
    EXPECT_EQ(value, 121);
    history.Undo();
    EXPECT_EQ(value, 114);
    history.Undo();
    EXPECT_EQ(value, 100);
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(SliderBurstsTest, AnotherControlOrAnUndoInTheBurstStartsAStepOfItsOwn)
{
    using namespace std::chrono_literals;
    Change(&slider, 110);
    now += 20ms;
    Change(&spin, 111);  // the spin control's first change, while the slider's burst goes on
    now += 20ms;
    Change(&slider, 112);  // the slider's step is no longer the newest
    history.Undo();
    EXPECT_EQ(value, 111);
    // An undo inside a burst: the next change is a step again, so it can be undone.
    now += 20ms;
    Change(&slider, 140);
    history.Undo();
    EXPECT_EQ(value, 111);
    history.Undo();
    EXPECT_EQ(value, 110);
    history.Undo();
    EXPECT_EQ(value, 100);
}

}  // namespace
