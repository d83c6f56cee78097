// The tool context: one known context, "Performer"; everything else is accepted and ignored.

#include "field/ToolContextSingleton.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

// The instance outlives a single test, so this one destroys it before and after; a selection left
// over from elsewhere would break the check that a new context has an empty name.
TEST(ToolContextSingletonTest, OnlyAKnownContextIsSelected)
{
    ToolContextSingleton::DestroyInstance();
    ToolContextSingleton* context = ToolContextSingleton::GetInstance();
    EXPECT_EQ(ToolContextSingleton::GetInstance(), context);
    EXPECT_TRUE(context->GetCurrentContextName().empty());

    context->SelectContext("Performer", "12");
    EXPECT_EQ(context->GetCurrentContextName(), "Performer");
    EXPECT_EQ(context->GetLabel(), "12");

    // The last spelling differs only in case, so names match case-sensitively. These calls pass
    // the label "13", and the label still reading "12" below shows that an ignored name leaves the
    // earlier label alone too.
    for (const char* name : {"Line Form", "Darsteller", "performer"})
        context->SelectContext(name, "13");
    context->SetContext("Arc Form");
    EXPECT_EQ(context->GetCurrentContextName(), "Performer");
    EXPECT_EQ(context->GetLabel(), "12");
    EXPECT_FALSE(context->HasContext("Arc Form"));

    // The second call finds no instance left and must be harmless. The next GetInstance then
    // builds a new context with neither name nor label.
    ToolContextSingleton::DestroyInstance();
    ToolContextSingleton::DestroyInstance();
    context = ToolContextSingleton::GetInstance();
    EXPECT_TRUE(context->GetCurrentContextName().empty());
    EXPECT_TRUE(context->GetLabel().empty());
    ToolContextSingleton::DestroyInstance();
}

} // namespace

namespace {

TEST(ToolContextSingletonTest, ModifierTextNamesEachKeyInOneOrder)
{
    const struct {
        int modifiers;
        const char* text;
    } cases[] = {
        {0, ""},
        {wxMOD_CONTROL, "Ctrl"},
        {wxMOD_SHIFT, "Shift"},
        {wxMOD_ALT, "Alt"},
        {wxMOD_SHIFT | wxMOD_CONTROL, "Ctrl+Shift"},
        {wxMOD_ALT | wxMOD_SHIFT | wxMOD_CONTROL, "Ctrl+Shift+Alt"},
    };
    // Flags joined by "|" carry no order, so the text has a fixed one: Ctrl, then Shift, then Alt,
    // joined by plus signs.
    for (const auto& c : cases)
        EXPECT_EQ(ToolContextSingleton::ModifierText(c.modifiers), c.text) << c.modifiers;
}

// The toolbar's two fields follow the selected context; they are forgotten when their windows go.
TEST(ToolContextSingletonTest, HintFieldsShowTheSelectedContext)
{
    ToolContextSingleton::DestroyInstance();
    ToolContextSingleton* context = ToolContextSingleton::GetInstance();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "hints");
    auto* first = new wxStaticText(frame, wxID_ANY, "");
    auto* second = new wxStaticText(frame, wxID_ANY, "");
    context->RegisterFirstHintField(first);
    context->RegisterSecondHintField(second);
    EXPECT_TRUE(context->GetContextText().empty());

    // The hints are given before the context is selected, Shift first, yet the field lists Ctrl
    // first with three blanks between the two.
    context->SetHint("Performer", wxMOD_SHIFT, "toggle in the selection");
    context->SetHint("Performer", wxMOD_CONTROL, "add to the selection");
    context->SetHint("Line Form", wxMOD_ALT, "never shown");
    context->SelectContext("Performer", "12");
    EXPECT_EQ(first->GetLabel(), "Performer: 12");
    EXPECT_EQ(second->GetLabel(), "Ctrl: add to the selection   Shift: toggle in the selection");

    context->SelectContext("Line Form", "13");
    EXPECT_EQ(first->GetLabel(), "Performer: 12");

    // Deleting a child window also takes it out of its frame, so the frame will not delete it
    // again.
    delete second;
    context->SelectContext("Performer", "14");  // must not write into the destroyed field
    EXPECT_EQ(first->GetLabel(), "Performer: 14");
    frame->Destroy();
    ToolContextSingleton::DestroyInstance();
}

} // namespace
