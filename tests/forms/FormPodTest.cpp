/*
 * Builds small forms, puts them into a FormPod and checks how the pod keeps, copies, mirrors,
 * saves and loads them. FillWithEveryKind supplies a pod with all six kinds for the file tests,
 * and Describe turns a pod into text so that two pods can be compared as strings. The full round
 * trip spans two tests: the first saves a file, then starts this same program again with a filter
 * that names the second, passing the file paths in two environment variables. Without those
 * variables the second test skips itself, so its name and the filter text must change together.
 */
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/Bezier.h"
#include "forms/FormsTestSupport.h"
#include "setdata/WriteFailureSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace qvt::test;

namespace {

// The pod refuses a second form of the same name, so n is what lets several forms share a pod; set
// and subset stay 1 and 0.
std::string FormName(int n)
{
    return "Form " + std::to_string(n) + " Set 1 Subset 0";
}

// A vertical line of 3 units at x with dots at y = 0, 1.5 and 3. Two lines with the same n differ
// in place but clash by name.
std::shared_ptr<FormLine> Line(int n, float x)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(FormName(n));
    line->SetPoint({x, 0}, 0);
    line->SetPoint({x, 3}, 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    return line;
}

// Point 0 is the centre and point 1 lies on the rim, so the radius is 1.
std::shared_ptr<FormCircle> PodCircle(int n, float x)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(FormName(n));
    circle->SetPoint({x, 0}, 0);
    circle->SetPoint({x + 1, 0}, 1);
    circle->SetComplete(true);
    circle->SetNumberOfDots(6);
    return circle;
}

// One form of each of the six kinds, with performers on two of them.
void FillWithEveryKind(FormPod& pod, FormRoster& roster)
{
    auto line = Line(1, 0);
    auto group = roster.Group(1, 2);
    // The range has to be chosen before InsertGroup, which receives only the group and places it
    // in the range found last.
    line->GetDropRange(VECTOR3(0, 0, 0), 2);
    line->InsertGroup(group.get());
    pod.AddForm(line);
    pod.AddForm(PodCircle(2, 5));

    auto arc = std::make_shared<FormArc>();
    arc->SetName(FormName(3));
    arc->SetPoint({-1, 0}, 1);
    arc->SetPoint({1, 0}, 2);
    arc->SetComplete(true);
    // The ends are points 1 and 2; the final 3 selects the point the arc passes through, and the
    // drag puts it at (0, 1), making a half circle of radius 1.
    const unsigned int through[] = {201, 0, 3};
    arc->MouseDrag(0.0, 1.0, 3, through);
    arc->SetNumberOfDots(4);
    pod.AddForm(arc);

    auto curve = std::make_shared<FormBezier>(3.0f);
    curve->SetName(FormName(4));
    curve->AddNode(VECTOR3(0, 5, 0));
    curve->AddNode(VECTOR3(3, 6, 0));
    curve->AddNode(VECTOR3(6, 5, 0));
    // Nodes added without this give straight segments, so the types are set first and the curve is
    // recalculated from them afterwards.
    curve->GetBezier()->SetAllSegmentTypes(BezierPartCurve);
    curve->RecalculateCurve();
    curve->SetNumberOfDots(5);
    pod.AddForm(curve);

    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName(FormName(5));
    // The first corner is repeated at the end to close the outline.
    for (const VECTOR3& p : {VECTOR3(10, 0, 0), VECTOR3(11, 0, 0), VECTOR3(11, 1, 0), VECTOR3(10, 1, 0),
                             VECTOR3(10, 0, 0)})
        block->AddNode(p);
    block->RecalculateOutline();
    auto blockGroup = roster.Group(3, 1);
    block->GetDropRange(VECTOR3(10, 0, 0), 1);
    block->InsertGroup(blockGroup.get());
    pod.AddForm(block);

    auto clone = std::make_shared<FormClone>();
    clone->SetName(FormName(6));
    clone->AddNode(VECTOR3(0, 10, 0));
    clone->AddNode(VECTOR3(0.5f, 10, 0));
    clone->FinishCreation();
    clone->SetNumberOfClones(3);
    pod.AddForm(clone);
}

// Every form of the pod as JSON, one line each: equal texts mean equal forms, dots and performers.
std::string Describe(const FormPod& pod)
{
    std::string text;
    for (int i = 0; i < pod.GetNumberOfForms(); ++i)
        text += EmitJson(*pod.GetForm(i)) + "\n";
    return text;
}

// A file that cannot be opened gives an empty string rather than an error, so a missing file shows
// up as a failed comparison.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

TEST(FormPodTest, KeepsOneFormPerName)
{
    FormPod pod;
    EXPECT_TRUE(pod.AddForm(Line(1, 0)));
    EXPECT_FALSE(pod.AddForm(Line(1, 5)));
    EXPECT_FALSE(pod.AddForm(nullptr));
    EXPECT_EQ(pod.GetNumberOfForms(), 1);
    // An index past the end gives a null form.
    EXPECT_FALSE(pod.GetForm(3));
    EXPECT_TRUE(pod.RemoveForm(FormName(1)));
    // Removing the only form leaves the pod empty, and an empty pod has no rotate widget to offer.
    EXPECT_EQ(pod.GetFirstWidgetRotate(), nullptr);
}

// The copy has the same three dots with no names on them, while the original keeps its names and
// performer 2 still reports the original form.
TEST(FormPodTest, EmptyCopiesLeaveThePerformersOnTheOriginals)
{
    FormRoster roster;
    FormPod pod;
    auto line = Line(1, 0);
    auto group = roster.Group(1, 3);
    line->GetDropRange(VECTOR3(0, 0, 0), 3);
    line->InsertGroup(group.get());
    pod.AddForm(line);

    FormPod copies;
    copies.CopyFormsEmpty(pod);
    ASSERT_EQ(copies.GetNumberOfForms(), 1);
    auto copy = copies.GetForm(0);
    EXPECT_EQ(copy->GetDotCount(), line->GetDotCount());
    EXPECT_EQ(DotNames(*copy), std::vector<std::string>(3, ""));
    EXPECT_EQ(DotNames(*line), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(roster.FormOf("2"), FormName(1));
}

// The circles reach from x = -1 to x = 11 together, so the mirror axis is x = 5 and the centres 0
// and 10 trade places. Mirroring each circle about its own centre would move neither.
TEST(FormPodTest, MirrorSwapsFormsAboutTheCommonCentre)
{
    FormPod pod;
    pod.AddForm(PodCircle(1, 0));
    pod.AddForm(PodCircle(2, 10));
    pod.MirrorForms(0);
    EXPECT_NEAR(std::static_pointer_cast<FormCircle>(pod.GetForm(0))->GetPoint(0).x, 10.0f, 1e-4);
    EXPECT_NEAR(std::static_pointer_cast<FormCircle>(pod.GetForm(1))->GetPoint(0).x, 0.0f, 1e-4);
}

TEST(FormPodTest, FormsFileOfEveryKindLoadsBackInAFreshProcess)
{
    // Declared before the pod and so destroyed after it: forms release their performers when they
    // go, and the roster must still exist then.
    FormRoster roster;
    TempDir dir;
    FormPod pod;
    FillWithEveryKind(pod, roster);
    ASSERT_EQ(pod.GetNumberOfForms(), 6);
    const std::string file = dir.File("every kind.frm");
    ASSERT_TRUE(pod.SaveFile(file));
    // The unnamed stream closes at the end of this statement, so the text is complete on disk
    // before the child process reads it.
    std::ofstream(dir.File("expected.txt"), std::ios::binary) << Describe(pod);
    {
        // The enclosing block closes this stream before python3 parses the file.
        std::ofstream json(dir.File("forms.json"), std::ios::binary);
        json << "[";
        for (int i = 0; i < pod.GetNumberOfForms(); ++i)
            json << (i ? "," : "") << EmitJson(*pod.GetForm(i));
        json << "]";
    }
    const std::string check = "python3 -m json.tool '" + dir.File("forms.json") + "' > /dev/null";
    EXPECT_EQ(std::system(check.c_str()), 0);

    // Reading it here first: a pod that held forms keeps only those of the file.
    FormPod read;
    read.AddForm(Line(9, 0));
    ASSERT_TRUE(read.LoadFile(file));
    EXPECT_EQ(Describe(read), Describe(pod));

    // readlink adds no terminating zero; the zeroed buffer and the one byte held back supply it.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    // The paths are quoted because the file name contains a space.
    const std::string command = "QVT_FORMS_FILE='" + file + "' QVT_FORMS_EXPECTED='" + dir.File("expected.txt") +
                                "' '" + self + "' --gtest_filter=FormPodTest.ReadsTheFormsFileNamedByTheCaller > '" +
                                dir.File("child.log") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(dir.File("child.log"));
    // An exit code of 0 is not enough, since a run that skips the test or matches none also
    // returns 0; only this line proves that one test really passed.
    EXPECT_NE(ReadText(dir.File("child.log")).find("[  PASSED  ] 1 test"), std::string::npos);
}

// The second half of the test above, run in a process of its own.
TEST(FormPodTest, ReadsTheFormsFileNamedByTheCaller)
{
    const char* file = std::getenv("QVT_FORMS_FILE");
    const char* expected = std::getenv("QVT_FORMS_EXPECTED");
    if (!file || !expected)
        GTEST_SKIP() << "run by FormsFileOfEveryKindLoadsBackInAFreshProcess";
    FormRoster roster;
    // The saved forms carry performers 1, 2 and 3, and this process starts without them, so they
    // are added before the file is loaded.
    for (int i = 1; i <= 3; ++i)
        roster.Add(std::to_string(i));
    FormPod pod;
    ASSERT_TRUE(pod.LoadFile(file));
    EXPECT_EQ(Describe(pod), ReadText(expected));
}

TEST(FormPodTest, FailedSaveLeavesTheOldFileAndDamagedFileLeavesThePod)
{
    TempDir dir;
    const std::string file = dir.File("forms.frm");
    std::ofstream(file, std::ios::binary) << "old contents";
    FormPod pod;
    pod.AddForm(Line(1, 0));
    {
        // No room on the disk: a failed save, not the end of the program.
        const qvt::test::FileSizeLimit full(8);
        EXPECT_FALSE(pod.SaveFile(file));
    }
    EXPECT_EQ(ReadText(file), "old contents");
    // A count of 1 means the directory holds just the old file.
    EXPECT_EQ(std::distance(boost::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary is left";

    // The old contents are not an archive, so this load fails and the pod must keep its form.
    EXPECT_FALSE(pod.LoadFile(file));
    EXPECT_EQ(pod.GetNumberOfForms(), 1);
    EXPECT_FALSE(pod.LoadFile(dir.File("missing.frm")));
    EXPECT_EQ(pod.GetNumberOfForms(), 1);
}

TEST(FormPodTest, AFileCutAnywhereLeavesThePodAndReadsNothingHalfMade)
{
    FormRoster roster;
    TempDir dir;
    FormPod pod;
    FillWithEveryKind(pod, roster);
    const std::string whole = dir.File("whole.frm");
    ASSERT_TRUE(pod.SaveFile(whole));
    const std::string text = ReadText(whole);
    const std::string cut = dir.File("cut.frm");
    // The first cut falls just behind the 29 character archive header. The step gives at most
    // about 40 cuts whatever the size: a text of 4000 characters is cut every 101. Cuts that would
    // drop ten characters or fewer are not tried.
    for (size_t length = 30; length + 10 < text.size(); length += 1 + text.size() / 40) {
        SCOPED_TRACE(length);
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << text.substr(0, length);
        FormPod read;
        // Form 9 is there to show that a failed load neither clears the pod nor adds forms read
        // before the cut.
        read.AddForm(Line(9, 0));
        EXPECT_FALSE(read.LoadFile(cut));
        EXPECT_EQ(read.GetNumberOfForms(), 1);
    }
}

TEST(FormPodTest, AFileOfANewerProgramIsRefused)
{
    TempDir dir;
    FormPod pod;
    pod.AddForm(Line(1, 0));
    const std::string file = dir.File("forms.frm");
    ASSERT_TRUE(pod.SaveFile(file));
    const std::string text = ReadText(file);
    const std::string header = "22 serialization::archive 20 ";
    // Checked before editing, so that the four characters replaced below are certain to be the
    // pod's own tracking flag and version.
    ASSERT_EQ(text.compare(0, header.size() + 4, header + "0 0 "), 0) << text;  // FormPod: not tracked, version 0
    // Only the version digit changes, from 0 to 1; the rest of the file stays valid, so the
    // refusal can come from nothing else.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << header << "0 1 " << text.substr(header.size() + 4);
    FormPod read;
    EXPECT_FALSE(read.LoadFile(file));
    EXPECT_EQ(read.GetNumberOfForms(), 0);
}
