// Subsets: copying, text boxes, forms and groups, and the archive (this version and older ones) and JSON forms.

#include "foundation/Bezier.h"
#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"
#include "sets/SetsTestSupport.h"
#include "sets/Subset.h"
#include "support/TestLog.h"

#include <boost/serialization/list.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include <sstream>

using qvt::test::LogCapture;
using qvt::test::MakeTestForm;
using qvt::test::PerformerRoster;
using qvt::test::TestForm;
using qvt::test::TestFormType;

namespace {

// Checks what a subset holds and how it survives copying, the text archive and JSON. Fill gives a
// subset content of each kind and ExpectFilled checks the same values, so the two must be changed
// together. Group members are linked by name through a PerformerRoster, and line forms can be read
// only while a TestFormType is alive, so these objects are created before anything is loaded.
// OldSubset writes the layouts of earlier class versions, which the tests then load into a current
// Subset.
std::shared_ptr<Bezier> MakeArrow(float x)
{
    // For x = 1 the third node is (2, 3, 0), the one that ExpectFilled looks at.
    return std::make_shared<Bezier>(std::vector<VECTOR3>{VECTOR3(x, 0, 0), VECTOR3(x, 2, 0), VECTOR3(x + 1, 3, 0)});
}

// Gives the archive as text, so that a test can search or alter it before handing it to Load.
std::string Save(const Subset& subset)
{
    std::ostringstream out;
    qvt::TextOArchive ar(out);
    ar << subset;
    return out.str();
}

// Exceptions from the archive pass through to the caller; the test of an unknown form type relies
// on that.
template <class T>
void Load(const std::string& archive, T& target)
{
    std::istringstream in(archive);
    qvt::TextIArchive ar(in);
    ar >> target;
}

std::string MemberNames(const Group* group)
{
    std::string names;
    // The group is tested first, so a missing one gives an empty string and a failed comparison
    // instead of a crash.
    for (int i = 0; group && i < group->GetNumberOfMembers(); ++i)
        names += (names.empty() ? "" : ",") + group->GetMemberAt(i)->GetName();
    return names;
}

// A subset of every kind of content, with its groups' members among the roster's performers.
void Fill(Subset& subset, PerformerRoster& roster, std::vector<std::shared_ptr<qvt::test::FakePerformer>>& keep)
{
    // The values here differ from a new subset's defaults (8 counts, scale 0.1), so a field that
    // gets lost shows up.
    subset.SetCounts(6);
    subset.SetHalt(true);
    subset.SetRehearsalMark(true);
    subset.SetRehearsalMarkOverride(wxString("Intro"));
    subset.SetMusicalMeasures("12-16");
    subset.SetNotes("one\ntwo\nthree");
    // Both numbers are exact in binary, so they can be compared for equality after the trip
    // through text.
    subset.SetPrintUserScale(0.25, 0.5);
    subset.SetPrintOrigin(VECTOR2(3, -4));
    subset.GetPerformerFocus().focus1 = "12";
    subset.GetPerformerFocus().focus2 = "Brass";
    // The roster holds performers only weakly. The caller's vector keeps them alive, and without
    // it a later lookup by name could find nothing.
    for (const char* name : {"12", "13"})
        keep.push_back(roster.Add(name));
    subset.GetPerformerGroups().AddPerformerToGroup(keep[0], "Brass");
    subset.GetPerformerGroups().AddPerformerToGroup(keep[1], "Brass");
    subset.GetPerformerGroups().GetGroup("Brass")->SetLabel("B");
    auto form = MakeTestForm("Form 1 Set 2 Subset 0", 7);
    // ExpectFilled leaves these names out, because CopyFrom brings forms over without their
    // performers.
    form->performers = {"12", "13"};
    subset.GetForms().push_back(form);
    subset.GetPrintArrows().push_back(MakeArrow(1));
    DrillTextCtrlObj box(true);
    box.SetContent("box");
    box.SetCorners(VECTOR2(0, 0), VECTOR2(2, 1));
    subset.AddTextCtrl(box);
}

// A failed ASSERT in here ends only this function; the calling test goes on.
void ExpectFilled(const Subset& read)
{
    EXPECT_EQ(read.GetCounts(), 6);
    EXPECT_TRUE(read.IsHalt());
    EXPECT_TRUE(read.GetRehearsalMark());
    ASSERT_TRUE(read.GetRehearsalMarkOverride().has_value());
    EXPECT_EQ(*read.GetRehearsalMarkOverride(), "Intro");
    EXPECT_EQ(read.GetMusicalMeasures(), "12-16");
    EXPECT_EQ(read.GetNotes(), "one\ntwo\nthree");
    EXPECT_EQ(read.GetPrintUserScale(), std::make_pair(0.25, 0.5));
    EXPECT_EQ(read.GetPrintOrigin(), VECTOR2(3, -4));
    EXPECT_EQ(read.GetPerformerFocus().focus1, "12");
    EXPECT_EQ(read.GetPerformerFocus().focus2, "Brass");
    // The focus must point at the subset just filled, not at the one it was read or copied from.
    EXPECT_EQ(read.GetPerformerFocus().GetSubset(), &read);
    EXPECT_EQ(MemberNames(read.GetPerformerGroups().GetGroup("Brass")), "12,13");
    EXPECT_EQ(read.GetPerformerGroups().GetGroup("Brass")->GetLabel(), "B");
    ASSERT_EQ(read.GetForms().size(), 1u);
    EXPECT_EQ(read.GetForms()[0]->GetName(), "Form 1 Set 2 Subset 0");
    EXPECT_EQ(std::static_pointer_cast<TestForm>(read.GetForms()[0])->shape, 7);
    ASSERT_EQ(read.GetPrintArrows().size(), 1u);
    EXPECT_EQ(read.GetPrintArrows()[0]->GetNodeCount(), 3);
    EXPECT_EQ(*read.GetPrintArrows()[0]->GetNodePosition(2), VECTOR3(2, 3, 0));
    ASSERT_EQ(read.GetTextCtrls().size(), 1u);
    EXPECT_EQ(read.GetTextCtrls().front().GetText(), "box");
    EXPECT_EQ(read.GetTextCtrls().front().GetFrame().maxCorner, VECTOR2(2, 1));
}

} // namespace

TEST(SubsetTest, NewSubsetHasItsDefaults)
{
    Subset subset;
    EXPECT_EQ(subset.GetCounts(), 8);
    EXPECT_EQ(subset.GetPrintUserScale(), std::make_pair(0.1, 0.1));
    EXPECT_EQ(subset.GetPrintOrigin(), VECTOR2(0, 0));
    EXPECT_FALSE(subset.GetRehearsalMarkOverride().has_value());
    // No focus is spelled "None"; it is not an empty string.
    EXPECT_EQ(subset.GetPerformerFocus().focus1, "None");
    EXPECT_EQ(subset.GetPerformerFocus().focus2, "None");
    EXPECT_EQ(subset.GetPerformerFocus().GetSubset(), &subset);
    EXPECT_TRUE(subset.GetForms().empty() && subset.GetTextCtrls().empty() && subset.GetPrintArrows().empty());
    EXPECT_EQ(subset.GetPerformerGroups().GetNumberOfGroups(), 0);
}

TEST(SubsetTest, CopyFromMakesAnIndependentCopy)
{
    PerformerRoster roster;
    std::vector<std::shared_ptr<qvt::test::FakePerformer>> keep;
    Subset source;
    Fill(source, roster, keep);
    const int boxId = source.GetTextCtrls().front().GetId();

    Subset copy;
    // The target starts with content of its own. ExpectFilled wants exactly one form, so the copy
    // has to replace what was there, not add to it.
    copy.SetNotes("old");
    copy.GetForms().push_back(MakeTestForm("Form 9 Set 1 Subset 0"));
    copy.CopyFrom(source);
    ExpectFilled(copy);
    EXPECT_EQ(copy.GetTextCtrls().front().GetId(), boxId) << "copies keep the box's id";
    EXPECT_EQ(copy.GetPerformerFocus().GetSubset(), &copy);

    // Forms are clones without performers; the source's forms are untouched.
    EXPECT_NE(copy.GetForms()[0], source.GetForms()[0]);
    EXPECT_EQ(copy.GetForms()[0]->GetNumberOfPerformers(), 0);
    EXPECT_EQ(source.GetForms()[0]->GetNumberOfPerformers(), 2);
    copy.DeleteForms();
    // Deleting the copy's forms must not empty the source's list.
    EXPECT_EQ(source.GetForm("Form 1 Set 2 Subset 0"), source.GetForms()[0]);

    // Groups and arrows are separate objects.
    EXPECT_NE(copy.GetPerformerGroups().GetGroup("Brass"), source.GetPerformerGroups().GetGroup("Brass"));
    // The copy's group can go without taking members from the source's group of the same name.
    copy.GetPerformerGroups().DeleteGroup("Brass", false);
    EXPECT_EQ(MemberNames(source.GetPerformerGroups().GetGroup("Brass")), "12,13");
    EXPECT_NE(copy.GetPrintArrows()[0], source.GetPrintArrows()[0]);
    // With a shared arrow, this move would show up in the source.
    copy.GetPrintArrows()[0]->MoveNode(9, 9, 0);
    EXPECT_EQ(*source.GetPrintArrows()[0]->GetNodePosition(0), VECTOR3(1, 0, 0));

    // An absent override travels too (undo restores subsets through CopyFrom).
    Subset plain;
    // The copy still holds "Intro" here, so the missing value has to clear it.
    copy.CopyFrom(plain);
    EXPECT_FALSE(copy.GetRehearsalMarkOverride().has_value());
}

TEST(SubsetTest, TextBoxesAreFoundByIdFirstMatchFirst)
{
    Subset subset;
    DrillTextCtrlObj a(false);
    a.SetId(5);
    a.SetContent("first");
    DrillTextCtrlObj b(false);
    // Both boxes get the same id on purpose, to show which of them a lookup and a delete pick.
    b.SetId(5);
    b.SetContent("second");
    subset.AddTextCtrl(a);
    // The add returns the box as stored in the subset, so text set through the result reaches the
    // list.
    subset.AddTextCtrl(b).SetContent("stored");
    EXPECT_EQ(subset.GetTextCtrl(5)->GetContent(), "first");
    EXPECT_TRUE(subset.DeleteTextCtrl(5));
    ASSERT_EQ(subset.GetTextCtrls().size(), 1u);
    EXPECT_EQ(subset.GetTextCtrls().front().GetContent(), "stored") << "the other box keeps its text";
    EXPECT_FALSE(subset.DeleteTextCtrl(6));
    EXPECT_EQ(subset.GetTextCtrl(6), nullptr);
}

TEST(SubsetTest, RenameFormsKeepsEachFormsNumber)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // The form number stays while set and subset are replaced, and a "BullPen" name turns into a
    // "Form" name. A name that does not fit the pattern is left alone.
    const Case cases[] = {
        {"Form 4 Set 1 Subset 2", "Form 4 Set 3 Subset 0"},
        {"BullPen 2 Set 1 Subset 0", "Form 2 Set 3 Subset 0"},
        {"Odd name", "Odd name"},
    };
    Subset subset;
    for (const Case& c : cases)
        subset.GetForms().push_back(MakeTestForm(c.before));
    subset.RenameForms(3, 0);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(subset.GetForms()[i]->GetName(), cases[i].after);
    EXPECT_EQ(subset.GetForm("Form 4 Set 3 Subset 0"), subset.GetForms()[0]);
    // Lookup by name is case-sensitive.
    EXPECT_EQ(subset.GetForm("form 4 set 3 subset 0"), nullptr);
}

TEST(SubsetTest, ReinstateGroupsSkipsUnknownPerformers)
{
    PerformerRoster roster;
    auto p12 = roster.Add("12");
    auto p13 = roster.Add("13");
    Subset subset;
    LogCapture log;
    // "99" is not in the roster. It costs one error, and the names on both sides of it still join
    // the group in the given order.
    subset.ReinstateGroups({"12", "99", "13"}, "Front");
    EXPECT_EQ(MemberNames(subset.GetPerformerGroups().GetGroup("Front")), "12,13");
    size_t errors = 0;
    // Only errors are counted, so messages of other levels do not disturb the check.
    for (const auto& line : log.Lines())
        errors += line.level == wxLOG_Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.Contains("Subset::ReinstateGroups performer doesn't exist!", wxLOG_Error));
}

TEST(SubsetTest, ArchiveRoundTripKeepsEveryFieldAndRenumbersTextBoxes)
{
    // Registers the line form for as long as the test runs; the load needs it to create the form
    // from its type code.
    TestFormType formType;
    PerformerRoster roster;
    std::vector<std::shared_ptr<qvt::test::FakePerformer>> keep;
    Subset subset;
    Fill(subset, roster, keep);
    const std::string archive = Save(subset);
    // The 13 is the length of the notes: 3 + 1 + 3 + 1 + 5. Swapping one character for another
    // leaves it unchanged.
    EXPECT_NE(archive.find("13 one\x0Ftwo\x0Fthree"), std::string::npos) << "line feeds are stored as char 15";
    EXPECT_EQ(archive.find("one\n"), std::string::npos);

    // Filling the subset has already used up an id. After the reset, the box that is read must get
    // 1.
    DrillTextCtrlObj::ResetIdCounter();
    Subset read;
    Load(archive, read);
    ExpectFilled(read);
    EXPECT_EQ(read.GetTextCtrls().front().GetId(), 1) << "every box read gets a fresh id";
    // Comparing pointers shows that the member is the roster's performer, not a new object with
    // the same name.
    EXPECT_EQ(read.GetPerformerGroups().GetGroup("Brass")->GetMemberAt(0), keep[0]) << "members are re-linked";
}

TEST(SubsetTest, UnknownFormTypeStopsTheLoad)
{
    TestFormType formType;
    Subset subset;
    subset.GetForms().push_back(MakeTestForm("Form 1 Set 1 Subset 0"));
    std::string archive = Save(subset);
    // The form count 1 is followed by the type code 501; make it a code no form type has.
    const size_t at = archive.find(" 501 ");
    // Without a match, the replace below would throw and hide the real cause.
    ASSERT_NE(at, std::string::npos) << archive;
    // The new code is as long as the old one, blanks included, so the rest of the archive stays as
    // written.
    archive.replace(at, 5, " 999 ");
    LogCapture log;
    Subset read;
    EXPECT_THROW(Load(archive, read), boost::archive::archive_exception);
    EXPECT_TRUE(log.Contains("Form::LoadThisForm: THIS SHOULD NOT HAPPEN", wxLOG_Error));
}

// --- Older class versions --------------------------------------------------------------------------------------

namespace {

// Writes a subset in the layout of an older class version, with that version in the archive, as older builds did.
template <int V>
struct OldSubset {
    bool withContent = true;

    // V chooses the fields, so the version argument is left unnamed. These conditions are the
    // record of which version added or changed what, and their order is the order in the archive.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        int counts = 5;
        bool isHalt = false;
        double scaleX = 0.2, scaleY = 0.3;
        ar & counts & isHalt & scaleX & scaleY;
        // Up to version 4 the print origin is two ints; from version 5 on it is a vector.
        if (V < 5) {
            int x = 12, y = -3;
            ar & x & y;
        } else {
            VECTOR2 origin(1.5f, 2.5f);
            ar & origin;
        }
        if (V >= 1) {
            // The literal is split because "b" is a hex digit and would otherwise become part of
            // the escape.
            std::string notes = "a\x0F" "b";
            bool mark = true;
            ar & notes & mark;
        }
        if (V >= 2) {
            int groups = 1;
            ar & groups;
            // Version 2 stores a group as plain name and label data; from version 3 on the group
            // object itself is written.
            if (V < 3) {
                GroupData data;
                data.name = "Old";
                data.label = "L";
                ar & data;
            } else {
                PerformerGroup group("Old");
                group.SetLabel("L");
                // The cast has the object archived as a Group, not as a PerformerGroup.
                ar & static_cast<Group&>(group);
            }
            int members = 2;
            std::string first = "12", second = "13";
            // Members follow their group as a count and then that many names, which the loading
            // subset links to performers.
            ar & members & first & second;
            // With no forms in the archive, the test needs no registered form type.
            int forms = 0;
            ar & forms;
            std::list<DrillTextCtrlObj> boxes;
            ar & boxes;
            // Arrows are pointers up to version 3 and plain values from version 4 on, which gives
            // them a different layout in the archive.
            if (V < 4) {
                std::vector<Bezier*> arrows{new Bezier(std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)})};
                ar & arrows;
                // The vector holds a raw pointer, so the arrow is freed here once it has been
                // written.
                delete arrows[0];
            } else {
                std::vector<Bezier> arrows{Bezier(std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)})};
                ar & arrows;
            }
            PerformerFocus focus;
            focus.focus1 = "13";
            ar & focus;
        }
        if (V >= 6) {
            // False means that no override text follows the flag.
            bool hasOverride = false;
            ar & hasOverride;
        }
    }
};

} // namespace

namespace boost::serialization {
// Makes Boost write V as the class version. The trait is specialised by hand because
// BOOST_CLASS_VERSION takes one concrete type, not a template, and it has to be seen before the
// first OldSubset is archived.
template <int V>
struct version<OldSubset<V>> {
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
} // namespace boost::serialization

namespace {

template <int V>
std::string OldArchive()
{
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        const OldSubset<V> old;
        ar << old;
    }
    return out.str();
}

} // namespace

TEST(SubsetTest, OlderClassVersionsLoadWithDefaultsForWhatTheyLack)
{
    PerformerRoster roster;
    // These two must outlive the loop, since the roster alone would not keep them for the member
    // lookup.
    auto p12 = roster.Add("12");
    auto p13 = roster.Add("13");
    struct Case {
        int version;
        std::string archive;
    };
    const Case cases[] = {{0, OldArchive<0>()}, {1, OldArchive<1>()}, {2, OldArchive<2>()},
                          {3, OldArchive<3>()}, {4, OldArchive<4>()}, {6, OldArchive<6>()}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Subset read;
        Load(c.archive, read);
        EXPECT_EQ(read.GetCounts(), 5);
        EXPECT_EQ(read.GetPrintUserScale(), std::make_pair(0.2, 0.3));
        // The old ints 12 and -3 come back as the vector's floats.
        EXPECT_EQ(read.GetPrintOrigin(), c.version < 5 ? VECTOR2(12, -3) : VECTOR2(1.5f, 2.5f));
        // Char 15 in the archive turns back into a line feed. Version 0 has no notes, so they stay
        // empty.
        EXPECT_EQ(read.GetNotes(), c.version >= 1 ? "a\nb" : "");
        EXPECT_EQ(read.GetRehearsalMark(), c.version >= 1);
        EXPECT_FALSE(read.GetRehearsalMarkOverride().has_value());
        // None of the layouts above writes measures.
        EXPECT_EQ(read.GetMusicalMeasures(), "");
        if (c.version >= 2) {
            EXPECT_EQ(MemberNames(read.GetPerformerGroups().GetGroup("Old")), "12,13");
            EXPECT_EQ(read.GetPerformerGroups().GetGroup("Old")->GetLabel(), "L");
            ASSERT_EQ(read.GetPrintArrows().size(), 1u);
            EXPECT_EQ(*read.GetPrintArrows()[0]->GetNodePosition(1), VECTOR3(4, 0, 0));
            EXPECT_EQ(read.GetPerformerFocus().focus1, "13");
        } else {
            EXPECT_EQ(read.GetPerformerGroups().GetNumberOfGroups(), 0);
            EXPECT_TRUE(read.GetPrintArrows().empty());
            EXPECT_EQ(read.GetPerformerFocus().focus1, "None");
        }
        EXPECT_EQ(read.GetPerformerFocus().GetSubset(), &read);
    }
    // The layout of a version-4 subset, by hand: print origin as two ints.
    EXPECT_NE(OldArchive<4>().find("0 4 5 0 2.00000000000000011e-01 2.99999999999999989e-01 12 -3 "),
              std::string::npos)
        << OldArchive<4>();
}

// --- JSON --------------------------------------------------------------------------------------------------------

TEST(SubsetTest, JsonRoundTripRelinksGroupMembers)
{
    TestFormType formType;
    PerformerRoster roster;
    std::vector<std::shared_ptr<qvt::test::FakePerformer>> keep;
    Subset subset;
    Fill(subset, roster, keep);
    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    // The subset id is passed in by the caller.
    subset.EmitJsonRapid(object, 2, document.GetAllocator());
    // The order of the keys is checked as well as their presence; rapidjson keeps members in the
    // order they were added.
    const char* order[] = {"subsetId", "counts", "rehearsalMark", "rehearsalMarkOverride", "musicalMeasures",
                           "notes", "isHalt", "printUserScale", "printOrigin", "performerFocus", "textCtrls",
                           "printArrows", "forms", "performerGroups"};
    // Stops the test on a different count, so the walk below cannot run past the last member.
    ASSERT_EQ(object.MemberCount(), std::size(order));
    auto it = object.MemberBegin();
    for (const char* key : order)
        EXPECT_STREQ((it++)->name.GetString(), key);
    EXPECT_EQ(object["subsetId"].GetInt(), 2);
    // JSON keeps real line feeds, unlike the archive with its char 15.
    EXPECT_STREQ(object["notes"].GetString(), "one\ntwo\nthree");

    Subset read;
    // Set beforehand because ExpectFilled wants 6, so this test does not show whether counts are
    // read from the JSON.
    read.SetCounts(6);
    EXPECT_TRUE(read.ImportJsonRapid(object));
    ExpectFilled(read);
    // Group members come back too: the subset links them by name once the performers are loaded.
    EXPECT_EQ(read.GetPerformerGroups().GetGroup("Brass")->GetMemberAt(1), keep[1]);
}

TEST(SubsetTest, JsonMembersThatAreMissingOrMistyped)
{
    TestFormType formType;
    Subset subset;
    // Content is set first, so that the checks can tell what an import clears from what it leaves
    // alone.
    subset.SetNotes("kept?");
    subset.SetMusicalMeasures("kept?");
    subset.SetRehearsalMark(true);
    subset.SetPrintUserScale(0.5, 0.5);
    subset.GetPrintArrows().push_back(MakeArrow(0));
    subset.AddTextCtrl(DrillTextCtrlObj(true));
    subset.GetForms().push_back(MakeTestForm("Form 1 Set 1 Subset 0"));
    auto someone = std::make_shared<qvt::test::FakePerformer>("1");
    subset.GetPerformerGroups().AddPerformerToGroup(someone, "Kept");

    rapidjson::Document document;
    document.Parse(R"({"printUserScale":[0.2],"rehearsalMarkOverride":"","isHalt":"yes"})");
    EXPECT_FALSE(subset.ImportJsonRapid(document)) << "no groups to read";
    // Missing notes, measures, arrows, text boxes and forms are cleared, while the rehearsal mark
    // and the groups keep what they had.
    EXPECT_EQ(subset.GetNotes(), "");
    EXPECT_EQ(subset.GetMusicalMeasures(), "");
    EXPECT_TRUE(subset.GetRehearsalMark());
    EXPECT_FALSE(subset.IsHalt());
    // One number is too few for a scale, so the old pair stays.
    EXPECT_EQ(subset.GetPrintUserScale(), std::make_pair(0.5, 0.5));
    ASSERT_TRUE(subset.GetRehearsalMarkOverride().has_value()) << "an empty override is still an override";
    EXPECT_TRUE(subset.GetRehearsalMarkOverride()->empty());
    EXPECT_TRUE(subset.GetPrintArrows().empty());
    EXPECT_TRUE(subset.GetTextCtrls().empty());
    EXPECT_TRUE(subset.GetForms().empty());
    EXPECT_EQ(subset.GetPerformerGroups().GetNumberOfGroups(), 1);

    // A form whose reader throws is skipped with a warning naming its index.
    document.Parse(R"({"forms":[{"type":"line","id":"A"},{"type":"line","id":"B","throw":1},7,
                                {"type":"hexagon"},{"type":"line","id":"C"}]})");
    LogCapture log;
    subset.ImportJsonRapid(document);
    // Of the five entries only A and C remain: B throws, 7 is not an object and hexagon is no
    // known type.
    ASSERT_EQ(subset.GetForms().size(), 2u);
    // Skipped entries leave no gap, so C moves from place 4 in the input to place 1.
    EXPECT_EQ(subset.GetForms()[1]->GetName(), "C");
    EXPECT_TRUE(log.Contains("Subset::ImportJsonRapid: Exception while importing form 1", wxLOG_Warning));
    EXPECT_TRUE(log.Contains("Form::ImportThisFormRapid: Unknown form type 'hexagon'", wxLOG_Error));

    Subset empty;
    rapidjson::Value object(rapidjson::kObjectType);
    empty.EmitJsonRapid(object, 0, document.GetAllocator());
    // Empty content is left out of the JSON altogether instead of being written as an empty list
    // or string.
    for (const char* absent : {"rehearsalMarkOverride", "textCtrls", "printArrows", "forms", "performerGroups"})
        EXPECT_FALSE(object.HasMember(absent)) << absent;
}
