// Text boxes: ids, copy rules, the JSON object and the archive record of every version, with and without a
// live text control on a window.

#include "foundation/BoostArchive.h"
#include "foundation/ProgramServices.h"
#include "sets/DrillTextCtrlObj.h"
#include "support/TestLog.h"
#include "support/JsonText.h"

#include <boost/serialization/list.hpp>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fstream>
#include <iterator>
#include <sstream>

using qvt::test::LogCapture;

namespace {

// A window for the boxes' controls while it lives, standing in for the drill page.
class DrillPage : public qvt::ProgramServices {
public:
    // Initialisation follows declaration order, so the frame exists before the page is installed
    // as the program's services, and no caller can be handed an unset parent. Keep frame declared
    // above m_installed.
    DrillPage() : frame(new wxFrame(nullptr, wxID_ANY, "page")), m_installed(*this) {}
    // wxWidgets windows are released with Destroy, not delete. This body runs before m_installed
    // is destroyed.
    ~DrillPage() override { frame->Destroy(); }
    wxWindow* GetTextBoxParent() const override { return frame; }
    wxFrame* frame;

private:
    qvt::ScopedProgramServices m_installed;
};

// The string is taken while the archive is still open, so anything the archive writes in its
// destructor is missing from the result. That suits loading and searching; the byte comparison
// further down closes its archive first instead.
std::string Save(const DrillTextCtrlObj& box)
{
    std::ostringstream out;
    qvt::TextOArchive ar(out);
    ar << box;
    return out.str();
}

// Reads into a default-constructed box, so whatever a record does not set keeps its default. The
// box is returned by value and must arrive with its control and text intact.
DrillTextCtrlObj Load(const std::string& archive)
{
    std::istringstream in(archive);
    qvt::TextIArchive ar(in);
    DrillTextCtrlObj box;
    ar >> box;
    return box;
}

rapidjson::Document Parse(const char* json)
{
    return qvt::test::ParseJson(json);
}

} // namespace

TEST(DrillTextCtrlObjTest, ToolBoxesAreNumberedAndReadBoxesAreNot)
{
    // The counter is shared by all boxes in the process, so without the reset the numbers would
    // depend on which tests ran before.
    DrillTextCtrlObj::ResetIdCounter();
    DrillTextCtrlObj first(true);
    DrillTextCtrlObj second(true);
    // The constructor flag decides whether a box takes the next number. The two boxes built with
    // true get 1 and 2 in order of construction, and this one stays at 0.
    DrillTextCtrlObj read(false);
    EXPECT_EQ(first.GetId(), 1);
    EXPECT_EQ(second.GetId(), 2);
    EXPECT_EQ(read.GetId(), 0);
    EXPECT_EQ(first.GetFont().GetPixelSize().GetHeight(), 12);
    EXPECT_EQ(first.GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
}

TEST(DrillTextCtrlObjTest, AssignmentSharesTheControlButKeepsTargetTextAndSelection)
{
    // Declared before the boxes and therefore destroyed after them, so the parent window is there
    // for as long as they are.
    DrillPage page;
    DrillTextCtrlObj source(true);
    source.SetContent("source");
    source.CreateTextCtrl();
    DrillTextCtrlObj target(true);
    target.SetContent("target");
    target.SetSelected(true);
    // Self-assignment must change nothing. A text or selection lost here would show in the checks
    // below, because the next assignment does not bring either from the source.
    target = target;
    target = source;
    // After the assignment two boxes refer to one control and carry one id, yet their texts
    // differ. Code that finds a box by id or control cannot tell them apart.
    EXPECT_EQ(target.GetTextCtrl(), source.GetTextCtrl());
    EXPECT_NE(target.GetTextCtrl(), nullptr);
    EXPECT_EQ(target.GetId(), source.GetId());
    EXPECT_EQ(target.GetContent(), "target");
    EXPECT_TRUE(target.IsSelected());
    DrillTextCtrlObj copy(target);
    EXPECT_EQ(copy.GetContent(), "target") << "the copy constructor copies everything";
    EXPECT_TRUE(copy.IsSelected());
}

TEST(DrillTextCtrlObjTest, CopyFromTakesTextOnlyWhenAskedAndThereIsSome)
{
    DrillTextCtrlObj receiver(true);
    receiver.SetContent("mine");
    DrillTextCtrlObj empty(true);
    // This box gets corners and a font size but no text, so a copy from it shows which members
    // travel regardless of the text flag.
    empty.SetCorners(VECTOR2(1, 2), VECTOR2(3, 4));
    empty.SetFontFieldSize(0.5f);

    receiver.CopyFrom(empty, false);
    EXPECT_EQ(receiver.GetContent(), "mine");
    EXPECT_EQ(receiver.GetFrame().minCorner, VECTOR2(1, 2));
    EXPECT_EQ(receiver.GetFontFieldSize(), 0.5f);
    // Unlike assignment, CopyFrom leaves the receiver its own id.
    EXPECT_NE(receiver.GetId(), empty.GetId());
    receiver.CopyFrom(empty, true);
    EXPECT_EQ(receiver.GetContent(), "mine") << "a box without text gives none";

    DrillTextCtrlObj full(true);
    full.SetContent("theirs");
    receiver.CopyFrom(full, false);
    EXPECT_EQ(receiver.GetContent(), "mine");
    receiver.CopyFrom(full, true);
    EXPECT_EQ(receiver.GetContent(), "theirs");

    DrillPage page;
    DrillTextCtrlObj live(true);
    live.CreateTextCtrl();
    // ChangeValue sets the text without sending a change event, so the value has to be read from
    // the control itself when the box is copied.
    live.GetTextCtrl()->ChangeValue("typed");
    DrillTextCtrlObj withControl(true);
    withControl.CreateTextCtrl();
    withControl.CopyFrom(live, true);
    EXPECT_EQ(withControl.GetContent(), "typed");
    // The copied text must reach the receiver's own control as well as its content, or the window
    // would show something other than what the box reports.
    EXPECT_EQ(withControl.GetTextCtrl()->GetValue(), "typed");
}

TEST(DrillTextCtrlObjTest, JsonRoundTripKeepsLinesFrameAndSizes)
{
    DrillTextCtrlObj box(true);
    box.SetContent("a\nb");
    box.SetCorners(VECTOR2(1, 2), VECTOR2(4, 6));
    box.SetFontFieldSize(0.75f);
    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    box.EmitJsonRapid(object, document.GetAllocator());
    // A line break is written as the single character 0x0F. The literal is split in two because b
    // is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(std::string(object["content"].GetString(), object["content"].GetStringLength()), "a\x0F" "b");
    EXPECT_EQ(object["textRect"]["position"].Size(), 2u) << "z 0 is left out";
    // The rectangle is stored as its minimum corner plus a size: width 4 - 1 = 3 and height 6 - 2
    // = 4.
    EXPECT_EQ(object["textRect"]["width"].GetDouble(), 3.0);
    EXPECT_EQ(object["textRect"]["height"].GetDouble(), 4.0);
    // RapidJSON keeps members in the order they were added, so this pins the order in which the
    // box writes them.
    auto it = object.MemberBegin();
    for (const char* key : {"content", "font", "textRect", "fontFieldSize"})
        EXPECT_STREQ((it++)->name.GetString(), key);

    DrillTextCtrlObj read(false);
    read.ImportJsonRapid(object);
    EXPECT_EQ(read.GetText(), "a\nb");
    EXPECT_EQ(read.GetFrame().minCorner, VECTOR2(1, 2));
    EXPECT_EQ(read.GetFrame().maxCorner, VECTOR2(4, 6));
    // The centre is the middle of the frame: (1 + 4) / 2 = 2.5 and (2 + 6) / 2 = 4.
    EXPECT_EQ(read.GetRotateCenter(), VECTOR2(2.5f, 4));
    EXPECT_EQ(read.GetFontFieldSize(), 0.75f);
    EXPECT_EQ(read.GetFont().GetFamily(), box.GetFont().GetFamily());
}

TEST(DrillTextCtrlObjTest, TextRectMembersThatAreMissingOrMistyped)
{
    struct Case {
        const char* json;
        VECTOR2 min, max;
        std::vector<std::string> warnings;
    };
    // A missing size counts as 0, so position (1, 2) with height 4 alone ends at (1, 6). A width
    // given as a string is treated as missing, with the same warning. Without a position the
    // rectangle starts at the origin.
    const Case cases[] = {
        {R"({"position":[1,2],"width":3,"height":4})", {1, 2}, {4, 6}, {}},
        {R"({"position":[1,2],"height":4})", {1, 2}, {1, 6}, {"Missing width property"}},
        {R"({"position":[1,2],"width":"3","height":4.5})", {1, 2}, {1, 6.5f}, {"Missing width property"}},
        {R"({"width":3,"height":4})", {0, 0}, {3, 4}, {"Missing position array"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so that only this case's messages are counted.
        LogCapture log;
        DrillTextCtrlObj box(false);
        // The parsed document is a temporary that dies at the end of this statement, so the box
        // has to take its values during the call.
        box.ImportTextRectFromJsonRapid(Parse(c.json));
        EXPECT_EQ(box.GetFrame().minCorner, c.min);
        EXPECT_EQ(box.GetFrame().maxCorner, c.max);
        // Counting the warnings as well as looking for their text makes an extra, unexpected
        // warning fail too; the first case allows none.
        size_t warnings = 0;
        for (const auto& line : log.Lines())
            warnings += line.level == wxLOG_Warning;
        EXPECT_EQ(warnings, c.warnings.size());
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(log.Contains("DrillTextCtrlObj::ImportTextRectFromJsonRapid - " + warning, wxLOG_Warning));
    }
    DrillTextCtrlObj box(false);
    // An integer is accepted as a font size, while a number given as content is ignored and leaves
    // the text empty.
    box.ImportJsonRapid(Parse(R"({"fontFieldSize":7,"content":5})"));
    EXPECT_EQ(box.GetFontFieldSize(), 7.0f);
    EXPECT_EQ(box.GetText(), "");
}

TEST(DrillTextCtrlObjTest, ArchiveRoundTripWritesTheTextWhenTheControlIsGone)
{
    DrillPage page;
    DrillTextCtrlObj box(false);
    // The raw string hands the escape to the JSON parser, which turns it into the character 0x0F
    // that stands for a line break. With a page installed, the import also makes the control,
    // hidden.
    box.ImportJsonRapid(Parse(R"({"content":"one\u000Ftwo","textRect":{"position":[1,2],"width":3,"height":4},
                                 "fontFieldSize":0.5})"));
    ASSERT_NE(box.GetTextCtrl(), nullptr);
    EXPECT_EQ(box.GetTextCtrl()->GetId(), DrillTextCtrlObj::kTextCtrlId);
    EXPECT_EQ(box.GetTextCtrl()->GetName(), "text");
    EXPECT_FALSE(box.GetTextCtrl()->IsShown());
    EXPECT_EQ(box.GetTextCtrl()->GetValue(), "one\ntwo");
    box.SetRect(wxRect(10, 20, 30, 40));

    // The drill page destroys its controls; the text must survive in both file forms.
    delete box.GetTextCtrl();
    // The box notices that its control was deleted from outside and reports null, not a dangling
    // pointer. From here on the text can come only from the box's own copy.
    EXPECT_EQ(box.GetTextCtrl(), nullptr);
    const std::string archive = Save(box);
    // The archive puts the length before the text: 3 + 1 + 3 = 7, since the line break is still
    // one character.
    EXPECT_NE(archive.find("7 one\x0Ftwo"), std::string::npos) << archive;
    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    box.EmitJsonRapid(object, document.GetAllocator());
    EXPECT_STREQ(object["content"].GetString(), "one\x0Ftwo");

    // The page is still installed, so loading makes a new control and fills it with the decoded
    // text.
    DrillTextCtrlObj read = Load(archive);
    ASSERT_NE(read.GetTextCtrl(), nullptr);
    EXPECT_EQ(read.GetTextCtrl()->GetValue(), "one\ntwo");
    EXPECT_EQ(read.GetRect(), wxRect(10, 20, 30, 40));
    EXPECT_EQ(read.GetFontFieldSize(), 0.5f);
    EXPECT_EQ(read.GetFrame().minCorner, VECTOR2(1, 2));
    EXPECT_EQ(read.GetFrame().maxCorner, VECTOR2(4, 6));
    EXPECT_EQ(read.GetRotateCenter(), VECTOR2(2.5f, 4));
    delete read.GetTextCtrl();
    EXPECT_EQ(read.GetText(), "one\ntwo") << "a box read from an archive keeps its text without its control";
}

TEST(DrillTextCtrlObjTest, OlderRecordsLoad)
{
    // Header: tracking 0 and the class version; then the members of that version.
    struct Case {
        const char* archive;
        VECTOR2 min, max;
    };
    // The frame is stored with its larger corner first, so 7 8 5 6 becomes (5, 6) to (7, 8). In v0
    // it is built from A and B axis by axis: x from 0 and 20, y from 10 and 0, giving (0, 0) to
    // (20, 10).
    const Case cases[] = {
        // v0: font description (wxString), points A (0, 10) and B (20, 0), rect, fontFieldSize, text.
        {"22 serialization::archive 20 0 0 0 0 0  0 0 0 10 20 0 1 2 3 4 1.5 5 hello", {0, 0}, {20, 10}},
        // v1: the frame follows; A and B are dropped.
        {"22 serialization::archive 20 0 1 0 0 0  0 0 0 10 20 0 1 2 3 4 1.5 0 0 7 8 5 6 5 hello", {5, 6}, {7, 8}},
        // v2: the font in its archive form.
        {"22 serialization::archive 20 0 2 0 0 0 0 0  0 0 0 10 20 0 1 2 3 4 1.5 0 0 7 8 5 6 5 hello", {5, 6},
         {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        DrillTextCtrlObj read = Load(c.archive);
        EXPECT_EQ(read.GetFrame().minCorner, c.min);
        EXPECT_EQ(read.GetFrame().maxCorner, c.max);
        EXPECT_EQ(read.GetRect(), wxRect(1, 2, 3, 4));
        EXPECT_EQ(read.GetFontFieldSize(), 1.5f);
        EXPECT_EQ(read.GetText(), "hello");
        EXPECT_EQ(read.GetId(), 0);
    }
}

TEST(DrillTextCtrlObjTest, StoredBoxesReadBackAndWriteTheSameBytes)
{
    // Two boxes as a list, written before the box held its rectangle in the scale handle: the first carries
    // the handle's class header, the second none.
    std::ifstream file(std::string(QUORVANT_TEST_FIXTURES) + "/sets/text-boxes-v3.txt", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    TextCtrlList boxes;
    {
        std::istringstream in(stored);
        qvt::TextIArchive ar(in);
        ar >> boxes;
    }
    // Has to be an ASSERT, because front and back on an empty list are undefined.
    ASSERT_EQ(boxes.size(), 2u);
    const DrillTextCtrlObj& first = boxes.front();
    EXPECT_EQ(first.GetWidgetExpand().GetMinCorner(), VECTOR2(-2.5f, 1.0f));
    EXPECT_EQ(first.GetWidgetExpand().GetMaxCorner(), VECTOR2(3.0f, 4.25f));
    EXPECT_EQ(first.GetRotateCenter(), VECTOR2(0.25f, 2.625f));
    EXPECT_EQ(first.GetRect(), wxRect(10, 20, 300, 40));
    EXPECT_EQ(first.GetFontFieldSize(), 0.75f);
    EXPECT_EQ(first.GetText(), "Horns up\nHold");
    const DrillTextCtrlObj& second = boxes.back();
    EXPECT_EQ(second.GetWidgetExpand().GetMinCorner(), VECTOR2(0, 0));
    EXPECT_EQ(second.GetWidgetExpand().GetMaxCorner(), VECTOR2(10, 5));
    EXPECT_EQ(second.GetText(), "Second box");

    std::ostringstream out;
    {
        // The archive is closed before the string is taken, so its closing output is compared too.
        // A changed class version, member order or number format makes this fail.
        qvt::TextOArchive ar(out);
        ar << boxes;
    }
    EXPECT_EQ(out.str(), stored);
}
