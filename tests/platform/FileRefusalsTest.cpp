// Files refused are told to the user once each, together in one box, and only once the program is idle.

#include "platform/FileRefusals.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace {

TEST(FileRefusalsTest, EachFileIsToldOnceTogetherInOneBoxWhenTheProgramIsIdle)
{
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped(prompt);
    qvt::platform::TellRefusedFile("/a/Jacket.xrf", "it holds no material");
    qvt::platform::TellRefusedFile("/a/Jacket.xrf", "it holds no material");
    qvt::platform::TellRefusedFile("/a/Deep.drum", "its description is damaged");
    EXPECT_EQ(qvt::platform::QueuedRefusals(), (std::vector<wxString>{"/a/Jacket.xrf: it holds no material",
                                                                      "/a/Deep.drum: its description is damaged"}));
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(prompt.Questions().empty());  // not turned on: kept for whoever shows them

    prompt.AnswerMessageBox(wxOK);
    qvt::platform::ShowRefusedFiles();
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(prompt.Questions()[0].message, "Quorvant did not read these files and goes on without them:\n\n"
                                             "/a/Jacket.xrf: it holds no material\n\n"
                                             "/a/Deep.drum: its description is damaged");
    EXPECT_EQ(prompt.Questions()[0].caption, "Quorvant");
    EXPECT_TRUE(qvt::platform::QueuedRefusals().empty());

    // Told once a run; a new file waits for the next idle moment once the program has turned the box on.
    qvt::platform::TellRefusedFile("/a/Jacket.xrf", "it holds no material");
    qvt::platform::ShowRefusalsWhenIdle();
    qvt::platform::TellRefusedFile("/a/Sleeves.gif", "it is damaged");
    EXPECT_EQ(prompt.Questions().size(), 1u);
    prompt.AnswerMessageBox(wxOK);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[1].message,
              "Quorvant did not read this file and goes on without it:\n\n/a/Sleeves.gif: it is damaged");
}

}  // namespace
