// The arc, circle, curve, block and clone forms write their records through shared code: the exact archive and
// JSON text of each type is pinned here, so that moving code between the types changes no byte of a file.

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qvt::test;

// A half circle of radius 1 about the origin. Its 4 vertices lie at 180, 120, 60 and 0 degrees,
// joined by three chords of length 1. The 3 dots are spaced along these chords, 1.5 units or 8
// steps apart, so the middle dot is at (0, 0.866) on a chord and not at (0, 1) on the true arc.
std::shared_ptr<Form> SampleArc()
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName(kFormName);
    arc->SetPoint({-1, 0}, 1);
    arc->SetPoint({1, 0}, 2);
    arc->SetComplete(true);
    // Selects point 3, the one the arc runs through; the drag below sets it to (0, 1), as the
    // points in the JSON show.
    const unsigned int names[] = {201, 0, 3};
    arc->MouseDrag(0.0, 1.0, 3, names);
    // The vertex count shapes the chords that the dots are spaced along, so changing it changes
    // the interval in the record as well.
    arc->SetNumberOfVertices(4);
    arc->SetNumberOfDots(3);
    arc->SetLock(FORM_LOCK_LENGTH, true);
    return arc;
}

// With 4 vertices the circle of radius 1 about (1, 1) is stored as a square of perimeter 5.657. It
// is a closed path, so 2 dots share it as 2 gaps, not 1: each is 2.828 units, or 15.085 steps, and
// the dots land on (2, 1) and (0, 1).
std::shared_ptr<Form> SampleCircle()
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(kFormName);
    circle->SetPoint({1, 1}, 0);
    circle->SetPoint({2, 1}, 1);
    circle->SetComplete(true);
    circle->SetNumberOfVertices(4);
    circle->SetNumberOfDots(2);
    circle->SetLock(FORM_LOCK_LENGTH, true);
    return circle;
}

// Two nodes one unit apart make a single straight segment.
std::shared_ptr<Form> SampleCurve()
{
    auto curve = std::make_shared<FormBezier>(3.0f);
    curve->SetName(kFormName);
    curve->AddNode(VECTOR3(0, 0, 0));
    curve->AddNode(VECTOR3(1, 0, 0));
    curve->RecalculateCurve();
    // Two dots on length 1 leave one gap, so the interval becomes 1 / 0.1875 = 5.333 steps in
    // place of the 3 given to the constructor.
    curve->SetNumberOfDots(2);
    curve->SetLock(FORM_LOCK_NUM_DOTS, true);
    return curve;
}

// A triangle whose outline is closed by repeating its first corner, which gives three straight
// segments. At interval 3 the spacing is 0.5625 units, and a single dot results.
std::shared_ptr<Form> SampleBlock()
{
    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName(kFormName);
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(1, 0.5f, 0), VECTOR3(0, 0, 0)})
        block->AddNode(p);
    block->RecalculateOutline();
    block->SetLock(FORM_LOCK_NUM_DOTS, true);
    // Flips the block top to bottom within its height of 0.5, so corner (0, 0) becomes (0, 0.5)
    // and (1, 0.5) becomes (1, 0). The record then carries a vertical flip and a rotation of 180,
    // values that a block left as drawn would not exercise.
    block->Mirror(1, nullptr);
    return block;
}

// The source has dots at x = 0 and x = 0.5. The clone offset is not set here and is recorded as 8
// steps, or 1.5 units. The copy is moved to x = 1.5 and 2 and turned 90 degrees about the pivot,
// which puts its dots at y = 1.5 and 2.
std::shared_ptr<Form> SampleClone()
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName(kFormName);
    clone->AddNode(VECTOR3(0, 0, 0));
    clone->AddNode(VECTOR3(0.5f, 0, 0));
    clone->FinishCreation();
    clone->SetPivot(VECTOR2(0, 0));
    // The count includes the source: 2 gives one copy, hence four dots in the record and not six.
    clone->SetNumberOfClones(2);
    clone->SetRotationalOffset(90.0f);
    return clone;
}

// Saves through the Form base class, so the one helper serves every type in the table.
std::string ArchiveText(const Form& form)
{
    std::ostringstream out;
    {
        // The archive lives in its own block so that it is destroyed before the text is taken;
        // anything it writes on closing is then included. The expected records end with a newline.
        qvt::TextOArchive ar(out);
        form.SaveThisForm(ar, 0);
    }
    return out.str();
}

// One row of the table: a builder and the two texts its form must produce. The builder is a
// function, not a finished form, so each form is made inside the loop and is gone before the next,
// which has the same name, is built.
struct RecordCase {
    const char* type;
    std::function<std::shared_ptr<Form>()> make;
    const char* archive;
    const char* json;
};

} // namespace

// Rebuilds each sample, puts one performer on it and compares its archive and JSON character for
// character.
TEST(FormRowTest, EveryRowTypeWritesTheSameRecordTextAsBefore)
{
    FormRoster roster;
    // The long texts are neighbouring literals joined without a separator, and many are split in
    // the middle of a number or word, so an edit must not add or drop a space at a seam. Rounding
    // residue such as 1.789793314e-09 is part of the text: merely reordering the arithmetic of a
    // form can change it. Bezier nodes are ten times larger in the JSON than in the archive, as in
    // 10.0 against 1.0, whereas dot positions are the same in both.
    const RecordCase cases[] = {
        {"arc", SampleArc,
         "22 serialization::archive 20 504 0 0 0 0 4 0 2 0 0 -1.000000000e+00 1.789793314e-09 2 -5.0000000"
         "00e-01 8.660253882e-01 2 5.000000000e-01 8.660253882e-01 2 1.000000000e+00 0.000000000e+00 4 0.0"
         "00000000e+00 0.000000000e+00 -1.000000000e+00 0.000000000e+00 1.000000000e+00 0.000000000e+00 0."
         "000000000e+00 1.000000000e+00 -1.800000000e+02 8.000000000e+00 3 4 1 1 0 1 0 4 0 0 3 0 5 0 0 1 1"
         " 6 0 0 -1.000000000e+00 1.789793314e-09 0.000000000e+00 5 0  6 0.000000000e+00 8.660253882e-01 0"
         ".000000000e+00 5 0  6 1.000000000e+00 0.000000000e+00 0.000000000e+00 504 1 0 1 0 0 0.0000000000"
         "0000000e+00 0.000000000e+00 0.000000000e+00 6.711725065e-10 -7.500000000e-01 0 0 21 Form 1 Set 1"
         " Subset 0\n",
         "{\"id\":\"Form 1 Set 1 Subset 0\",\"labelPosition\":\"side1\",\"rotationAngle\":0.0,\"quorvant\""
         ":{\"notifyPerformerOnDelete\":true,\"numDotsIsLocked\":true,\"intervalIsLocked\":false,\"lengthI"
         "sLocked\":true},\"dots\":[{\"performerId\":\"1\",\"position\":[-1.0,1.7897933135557765e-9,0.0]},"
         "{\"performerId\":\"\",\"position\":[0.0,0.8660253882408142,0.0]},{\"performerId\":\"\",\"positio"
         "n\":[1.0,0.0,0.0]}],\"type\":\"arc\",\"points\":[[0.0,0.0],[-1.0,0.0],[1.0,0.0],[0.0,1.0]],\"int"
         "erval\":8.0,\"numDots\":3,\"numVertices\":4}"},
        {"circle", SampleCircle,
         "22 serialization::archive 20 502 0 0 0 0 4 0 2 0 0 2.000000000e+00 1.000000000e+00 2 1.000000000"
         "e+00 2.000000000e+00 2 0.000000000e+00 1.000000000e+00 2 1.000000000e+00 0.000000000e+00 2 1.000"
         "000000e+00 1.000000000e+00 2.000000000e+00 1.000000000e+00 1.508494473e+01 2 4 1 1 0 1 0 4 0 0 2"
         " 0 5 0 0 1 1 6 0 0 2.000000000e+00 1.000000000e+00 0.000000000e+00 5 0  6 0.000000000e+00 1.0000"
         "00000e+00 0.000000000e+00 502 1 0 1 0 0 0.00000000000000000e+00 1.000000000e+00 1.000000000e+00 "
         "1.000000000e+00 2.500000000e-01 0 0 21 Form 1 Set 1 Subset 0\n",
         "{\"id\":\"Form 1 Set 1 Subset 0\",\"labelPosition\":\"side1\",\"rotationAngle\":0.0,\"quorvant\""
         ":{\"notifyPerformerOnDelete\":true,\"numDotsIsLocked\":true,\"intervalIsLocked\":false,\"lengthI"
         "sLocked\":true},\"dots\":[{\"performerId\":\"1\",\"position\":[2.0,1.0,0.0]},{\"performerId\":\""
         "\",\"position\":[0.0,1.0,0.0]}],\"type\":\"circle\",\"points\":[[1.0,1.0],[2.0,1.0]],\"interval"
         "\":15.084944725036621,\"numDots\":2,\"numVertices\":4}"},
        {"bezier", SampleCurve,
         "22 serialization::archive 20 500 0 2 5.333333492e+00 2 1 0 0 1 2 0 0 1 3 1 0 0 0 0 1 0 0 0.00000"
         "0000e+00 0.000000000e+00 0.000000000e+00 0.000000000e+00 1 2 0 0 2 0 0 0 0 1 1 1.000000000e+00 0"
         ".000000000e+00 0.000000000e+00 1.000000000e+00 1 0 4 0 0 2 0 10 0 0 1 1 11 0 0 0.000000000e+00 0"
         ".000000000e+00 0.000000000e+00 10 0  11 1.000000000e+00 0.000000000e+00 0.000000000e+00 500 1 0 "
         "1 0 0 0.00000000000000000e+00 0 0 5.000003576e-01 0.000000000e+00 5.000003576e-01 -7.500000000e-"
         "01 0 0 21 Form 1 Set 1 Subset 0\n",
         "{\"id\":\"Form 1 Set 1 Subset 0\",\"labelPosition\":\"side1\",\"rotationAngle\":0.0,\"quorvant\""
         ":{\"notifyPerformerOnDelete\":true,\"numDotsIsLocked\":true,\"intervalIsLocked\":false},\"dots\""
         ":[{\"performerId\":\"1\",\"position\":[0.0,0.0,0.0]},{\"performerId\":\"\",\"position\":[1.0,0.0"
         ",0.0]}],\"type\":\"bezier\",\"interval\":5.333333492279053,\"numDots\":2,\"bezier\":{\"type\":\""
         "bezier\",\"segments\":[{\"type\":\"line\",\"nodes\":[[0.0,0.0],[10.0,0.0]]}],\"quorvant\":{\"aut"
         "oAdjust\":true}}}"},
        {"block", SampleBlock,
         "22 serialization::archive 20 503 0 3 3.000000000e+00 3.000000000e+00 1 0 1 0 1 4 3 0 1 2 0 0 1 7"
         " 1 0 0 0 0 1 0 0 0.000000000e+00 5.000000000e-01 0.000000000e+00 0.000000000e+00 1 2 0 0 2 0 0 0"
         " 0 1 1 1.000000000e+00 5.000000000e-01 0.000000000e+00 3.819660246e-01 1 2 2 0 0 1 1 1.000000000"
         "e+00 0.000000000e+00 0.000000000e+00 5.729490519e-01 1 2 2 0 0 1 1 0.000000000e+00 5.000000000e-"
         "01 0.000000000e+00 1.000000000e+00 1 2 0 1 0 4 0 0 1 0 10 0 0 1 1 11 0 0 5.625000000e-01 5.00000"
         "0000e-01 0.000000000e+00 503 1 0 1 0 0 1.80000000000000000e+02 0 0 5.000000000e-01 2.500000000e-"
         "01 5.000000000e-01 1.000000000e+00 0 0 21 Form 1 Set 1 Subset 0\n",
         "{\"id\":\"Form 1 Set 1 Subset 0\",\"labelPosition\":\"side1\",\"rotationAngle\":180.0,\"quorvant"
         "\":{\"notifyPerformerOnDelete\":true,\"numDotsIsLocked\":true,\"intervalIsLocked\":false},\"dots"
         "\":[{\"performerId\":\"1\",\"position\":[0.5625,0.5,0.0]}],\"type\":\"block\",\"intervals\":[3.0"
         ",3.0],\"numDots\":1,\"alternate\":true,\"window\":false,\"alignment\":\"vertical\",\"startingCor"
         "ner\":\"topLeft\",\"flippedHorizontal\":false,\"flippedVertical\":true,\"bezier\":{\"type\":\"be"
         "zier\",\"segments\":[{\"type\":\"line\",\"nodes\":[[0.0,5.0],[10.0,5.0]]},{\"type\":\"line\",\"n"
         "odes\":[[10.0,5.0],[10.0,0.0]]},{\"type\":\"line\",\"nodes\":[[10.0,0.0],[0.0,5.0]]}],\"quorvant"
         "\":{\"autoAdjust\":true}}}"},
        {"clone", SampleClone,
         "22 serialization::archive 20 505 0 1 0 1 2 0 0 1 3 1 0 0 0 0 1 0 0 0.000000000e+00 0.000000000e+"
         "00 0.000000000e+00 0.000000000e+00 1 2 0 0 2 0 0 0 0 1 1 5.000000000e-01 0.000000000e+00 0.00000"
         "0000e+00 1.000000000e+00 1 0 0 0.000000000e+00 0.000000000e+00 2 2 8 0 9.000000000e+01 0 4 0 0 4"
         " 0 11 0 0 1 1 12 0 0 0.000000000e+00 0.000000000e+00 0.000000000e+00 11 0  12 5.000000000e-01 0."
         "000000000e+00 0.000000000e+00 11 0  12 1.342345013e-09 1.500000000e+00 0.000000000e+00 11 0  12 "
         "1.789793314e-09 2.000000000e+00 0.000000000e+00 505 1 0 1 0 0 0.00000000000000000e+00 2.47433885"
         "9e-01 1.000000000e+00 2.474338859e-01 2.500000000e-01 0 0 21 Form 1 Set 1 Subset 0\n",
         "{\"id\":\"Form 1 Set 1 Subset 0\",\"labelPosition\":\"side1\",\"rotationAngle\":0.0,\"quorvant\""
         ":{\"notifyPerformerOnDelete\":true,\"source\":{\"type\":\"bezier\",\"segments\":[{\"type\":\"lin"
         "e\",\"nodes\":[[0.0,0.0],[5.0,0.0]]}],\"quorvant\":{\"autoAdjust\":true}},\"pivot\":[0.0,0.0],\""
         "numberOfClones\":2,\"cloneOffset\":[8,0],\"rotationalOffset\":90.0},\"dots\":[{\"performerId\":"
         "\"1\",\"position\":[0.0,0.0,0.0]},{\"performerId\":\"\",\"position\":[0.5,0.0,0.0]},{\"performer"
         "Id\":\"\",\"position\":[1.342345012922408e-9,1.5,0.0]},{\"performerId\":\"\",\"position\":[1.789"
         "7933135557765e-9,2.0,0.0]}],\"type\":\"clone\"}"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.type);
        auto form = c.make();
        auto group = roster.Group(1, 1);
        // Aiming exactly at dot 0 with one performer keeps the range to that dot, which is why
        // performer 1 holds the first dot in each record. The range must be set before the group
        // is inserted.
        form->GetDropRange(form->GetDot(0)->GetPosition(), 1);
        form->InsertGroup(group.get());
        const std::string archive = ArchiveText(*form);
        const std::string json = EmitJson(*form);
        // EXPECT and not ASSERT, so one run reports both texts of a type and goes on to the other
        // types.
        EXPECT_EQ(archive, c.archive);
        EXPECT_EQ(json, c.json);
        // And each record reads back to a form that writes the same text again.
        EXPECT_EQ(ArchiveText(*ArchiveRoundTrip(*form)), archive);
    }
}
