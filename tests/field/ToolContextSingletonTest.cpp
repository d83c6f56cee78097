// The tool context: one known context, "Performer"; everything else is accepted and ignored.

#include "field/ToolContextSingleton.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolContextSingletonTest, OnlyAKnownContextIsSelected)
{
    ToolContextSingleton::DestroyInstance();
    ToolContextSingleton* context = ToolContextSingleton::GetInstance();
    EXPECT_EQ(ToolContextSingleton::GetInstance(), context);
    EXPECT_TRUE(context->GetCurrentContextName().empty());

    context->SelectContext("Performer", "12");
    EXPECT_EQ(context->GetCurrentContextName(), "Performer");
    EXPECT_EQ(context->GetLabel(), "12");

    for (const char* name : {"Line Form", "Darsteller", "performer"})
        context->SelectContext(name, "13");
    context->SetContext("Arc Form");
    EXPECT_EQ(context->GetCurrentContextName(), "Performer");
    EXPECT_EQ(context->GetLabel(), "12");
    EXPECT_FALSE(context->HasContext("Arc Form"));

    ToolContextSingleton::DestroyInstance();
    ToolContextSingleton::DestroyInstance();
    context = ToolContextSingleton::GetInstance();
    EXPECT_TRUE(context->GetCurrentContextName().empty());
    EXPECT_TRUE(context->GetLabel().empty());
    ToolContextSingleton::DestroyInstance();
}

} // namespace
