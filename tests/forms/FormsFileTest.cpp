// Opening forms files: a large file is read in time linear in its forms under the progress reporter, which can
// cancel it; a file that cannot be read (damaged, newer, a pipe) is told to the user with its name and why, and
// changes nothing.

#include "edits/FormEdits.h"
#include "forms/FormPod.h"
#include "forms/FormsFile.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListFakes.h"
#include "sets/Subset.h"
#include "support/FileBytes.h"
#include "support/FormsFiles.h"
#include "support/TempDir.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

class FormsFileTest : public SetListFixture {
protected:
    void SetUp() override
    {
        SetListFixture::SetUp();
        // The undo stack is shared by the whole process. It is dropped here so that the tests can
        // compare absolute undo counts, such as 1 after one paste, whatever ran before.
        UndoSingleton::DestroyInstance();
        Build({{8}, {8}});
        // Makes set 1, subset 0 current: forms are pasted there, get its numbers in their names
        // and are counted there by FormsHere.
        list->SetCurrentSetAndCount(1, 0);
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        SetListFixture::TearDown();
    }

    std::string Write(int count)
    {
        const std::string path = dir.File(std::to_string(count) + " forms.frm");
        EXPECT_TRUE(qvt::test::WriteLinesFormsFile(path, count));
        return path;
    }
    // -1 stands for the current set and the current subset.
    int FormsHere() { return static_cast<int>(list->GetSubset(-1, -1)->GetForms().size()); }

    qvt::test::TempDir dir;
    qvt::platform::ScriptedPrompt prompt;
    // Declared after the prompt it refers to, so it is destroyed first and the prompt outlives its
    // installation.
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
};

TEST_F(FormsFileTest, ALargeFileIsReadUnderTheProgressReporterAndPastedAsOneStep)
{
    const std::string path = Write(2000);
    qvt::platform::ScriptedProgress progress;
    ASSERT_TRUE(qvt::edits::OpenFormsFrom(wxString::FromUTF8(path)));
    ASSERT_EQ(progress.Reporters().size(), 1u);
    EXPECT_EQ(progress.Reporters()[0].maximum, 2000);
    EXPECT_EQ(progress.Values().back(), 2000);
    // Updates are bounded whatever the number of forms: 2000 forms may cause at most 102, not one
    // per form.
    EXPECT_LE(progress.Updates().size(), 102u);
    EXPECT_EQ(progress.Closes(), 1);
    ASSERT_EQ(FormsHere(), 2000);
    // Names count from 0, so the last of 2000 forms is Form 1999.
    EXPECT_EQ(list->GetSubset(-1, -1)->GetForms()[1999]->GetName(), "Form 1999 Set 1 Subset 0");
    EXPECT_EQ(list->GetFormClipboardPod().GetNumberOfForms(), 2000);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
    UndoSingleton::GetInstance()->Undo();
    // One undo takes back all 2000 forms. The cancelled read below also relies on starting from an
    // empty subset.
    EXPECT_EQ(FormsHere(), 0);

    // Cancelled part way: nothing is pasted, nothing is asked.
    qvt::platform::ScriptedProgress cancelling;
    cancelling.CancelAtUpdate(5);
    EXPECT_FALSE(qvt::edits::OpenFormsFrom(wxString::FromUTF8(path)));
    EXPECT_TRUE(cancelling.Cancelled());
    EXPECT_EQ(FormsHere(), 0);
    EXPECT_TRUE(prompt.Questions().empty());

    // A small file shows no progress.
    qvt::platform::ScriptedProgress none;
    ASSERT_TRUE(qvt::edits::OpenFormsFrom(wxString::FromUTF8(Write(3))));
    EXPECT_TRUE(none.Reporters().empty());
    EXPECT_EQ(FormsHere(), 3);
}

TEST_F(FormsFileTest, AFileThatCannotBeReadIsToldWithItsNameAndWhyAndChangesNothing)
{
    // A valid file of two forms, from which the cut and the newer-class cases are made.
    const std::string whole = qvt::test::ReadBytes(Write(2));
    const std::string pipe = dir.File("pipe.frm");
    // Nothing ever writes to this pipe. Opening it for reading in the ordinary way would wait for
    // a writer, so it has to be refused before that or the test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string newerClass = whole;
    // Both texts are 33 characters long, so one digit changes and the bytes after it keep their
    // places.
    newerClass.replace(newerClass.find("22 serialization::archive 20 0 0 "), 33, "22 serialization::archive 20 0 1 ");  // FormPod version 1
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"damaged.frm", "22 serialization::archive 20 0 0 3 501", "it is damaged"},
        {"cut.frm", whole.substr(0, whole.size() / 2), "it is damaged"},
        {"newer library.frm", "22 serialization::archive 21 0 0 0", "it was written by a newer version of Quorvant"},
        {"newer class.frm", newerClass, "it was written by a newer version of Quorvant"},
        {"pipe.frm", "", "is no ordinary file"},
        {"", "", "is a folder, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        // Empty bytes mean that nothing is written: the pipe already exists, and the empty name
        // stands for the folder itself. Writing to the pipe would block, as it has no reader.
        if (!c.bytes.empty())
            qvt::test::WriteBytes(path, c.bytes);
        prompt.AnswerMessageBox(wxOK);
        EXPECT_FALSE(qvt::edits::OpenFormsFrom(wxString::FromUTF8(path)));
        ASSERT_FALSE(prompt.Questions().empty());
        const wxString message = prompt.Questions().back().message;
        // Compares just the start of the message, so that more text may follow the reason.
        EXPECT_TRUE(message.StartsWith("The forms file\n" + path + "\nwas not opened: " + c.reason)) << message;
        EXPECT_EQ(FormsHere(), 0);
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 0);
    }
    // One question per case in total: no failure is told twice.
    EXPECT_EQ(prompt.Questions().size(), std::size(cases));
}

}  // namespace
