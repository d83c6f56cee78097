// The focus pair of a subset: setting by control id, the timeline's label extent, and both file forms.

#include "foundation/BoostArchive.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"

#include <gtest/gtest.h>

#include <sstream>

// Checks the pair of focus names and the label extent kept beside them. Names are set by control
// id, assigned, and passed through JSON and the text archive, while the extent and the link to the
// owning subset stay with their object. The archive test compares the exact text written, then
// reads that layout and the older one.
TEST(PerformerFocusTest, SetFocusByControlId)
{
    struct Case {
        int id;
        const char* focus1;
        const char* focus2;
    };
    // The id picks which name is set. An id that is neither of the two, such as 1210, leaves both
    // at "None".
    const Case cases[] = {{1208, "Trumpets", "None"}, {1209, "None", "Trumpets"}, {1210, "None", "None"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PerformerFocus focus;
        focus.SetFocus(c.id, "Trumpets");
        EXPECT_EQ(focus.focus1, c.focus1);
        EXPECT_EQ(focus.focus2, c.focus2);
    }
}

TEST(PerformerFocusTest, LabelExtentKeepsAMinimumWidth)
{
    struct Case {
        int start, end, left, right, width;
    };
    // The left edge is start + 4 and the right edge end - 14. For 100 to 200 that is 104 and 186,
    // so 82 wide. For 100 to 110 the right edge, 96, falls left of 104: the edges stay as they are
    // and only the width is raised to 5. The last case reaches 5 exactly.
    const Case cases[] = {{100, 200, 104, 186, 82}, {100, 110, 104, 96, 5}, {0, 23, 4, 9, 5}};
    for (const Case& c : cases) {
        PerformerFocus focus;
        focus.SetLabelExtent(c.start, c.end);
        EXPECT_EQ(focus.labelLeft, c.left);
        EXPECT_EQ(focus.labelRight, c.right);
        EXPECT_EQ(focus.labelWidth, c.width);
    }
}

TEST(PerformerFocusTest, AssignmentCopiesOnlyTheNames)
{
    Subset owner;
    PerformerFocus source;
    source.focus1 = "12";
    source.focus2 = "Flags";
    source.SetLabelExtent(0, 100);
    PerformerFocus target;
    target.SetSubset(&owner);
    // The target's own extent gives 204 and 386, so 182 wide; the source's would give 4 and 82.
    target.SetLabelExtent(200, 400);
    target = source;
    EXPECT_EQ(target.focus1, "12");
    EXPECT_EQ(target.focus2, "Flags");
    EXPECT_EQ(target.GetSubset(), &owner);
    EXPECT_EQ(target.labelLeft, 204);
    EXPECT_EQ(target.labelWidth, 182);
    EXPECT_EQ(owner.GetPerformerFocus().GetSubset(), &owner) << "a subset links its focus to itself";
}

TEST(PerformerFocusTest, JsonSkipsMistypedNames)
{
    PerformerFocus focus;
    focus.focus1 = "Caf\u00e9";
    focus.focus2 = "7";
    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    focus.EmitJsonRapid(object, document.GetAllocator());
    PerformerFocus read;
    read.ImportJsonRapid(object);
    EXPECT_EQ(read.focus1, focus.focus1);
    EXPECT_EQ(read.focus2, "7");

    document.Parse(R"({"focus1": 17})");
    // The same object is read into again, so the name from the first import is there to be kept
    // when a number arrives.
    read.ImportJsonRapid(document);
    EXPECT_EQ(read.focus1, focus.focus1);
}

TEST(PerformerFocusTest, ArchiveCurrentAndVersionZero)
{
    PerformerFocus focus;
    focus.focus1 = "Solo 1";
    focus.focus2 = "Drums";
    std::ostringstream out;
    {
        // The inner scope destroys the archive before the text is compared, so whatever it writes
        // on closing is included.
        qvt::TextOArchive ar(out);
        ar << static_cast<const PerformerFocus&>(focus);
    }
    // Class header (not tracked, version 1), then two plain byte strings.
    EXPECT_EQ(out.str(), "22 serialization::archive 20 0 1 6 Solo 1 5 Drums\n");

    struct Case {
        const char* archive;
        const char* focus1;
        const char* focus2;
    };
    // Each string is preceded by its length, so the blank inside "Solo 1" belongs to the name.
    const Case cases[] = {
        {"22 serialization::archive 20 0 1 6 Solo 1 5 Drums", "Solo 1", "Drums"},
        // Version 0 carried a pointer to its subset; a null one here.
        {"22 serialization::archive 20 0 0 4 Solo 4 None -1", "Solo", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        std::istringstream in(c.archive);
        qvt::TextIArchive ar(in);
        PerformerFocus read;
        ar >> read;
        EXPECT_EQ(read.focus1, c.focus1);
        EXPECT_EQ(read.focus2, c.focus2);
        EXPECT_EQ(read.GetSubset(), nullptr);
    }
}
