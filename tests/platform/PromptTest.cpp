#include "platform/Prompt.h"

#include <gtest/gtest.h>

using qvt::platform::GetPrompt;
using qvt::platform::ScopedPrompt;
using qvt::platform::ScriptedPrompt;

TEST(PromptTest, ScriptedAnswersComeInOrderAndRunOutAsCancel)
{
    ScriptedPrompt prompt;
    prompt.AnswerMessageBox(wxYES);
    prompt.AnswerMessageBox(wxNO);
    prompt.AnswerFileDialog("/drills/a.drl");
    {
        ScopedPrompt installed(prompt);
        ASSERT_EQ(&GetPrompt(), &prompt);
        EXPECT_EQ(GetPrompt().MessageBox("Save?", "Quorvant", wxYES_NO), wxYES);
        EXPECT_EQ(GetPrompt().SaveFile("Save as", "/drills", "a.drl", "*.drl"), "/drills/a.drl");
        EXPECT_EQ(GetPrompt().MessageBox("Again?", "Quorvant", wxYES_NO), wxNO);
        EXPECT_TRUE(prompt.AllAnswersUsed());
        EXPECT_EQ(prompt.Unanswered(), 0);

        EXPECT_EQ(GetPrompt().MessageBox("More?", "Quorvant", wxYES_NO | wxCANCEL), wxCANCEL);
        EXPECT_EQ(GetPrompt().OpenFile("Open", "", "", "*.*"), "");
        EXPECT_EQ(prompt.Unanswered(), 2);
    }
    EXPECT_NE(&GetPrompt(), &prompt);

    const auto& asked = prompt.Questions();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[1].kind, ScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(asked[1].folder, "/drills");
    EXPECT_EQ(asked[1].file, "a.drl");
    EXPECT_EQ(asked[3].style, wxYES_NO | wxCANCEL);
}
