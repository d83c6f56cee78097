// The form base as the sets use it: names read back into numbers, and the two factories that make a form of any
// registered type from an archive or a JSON object.

#include "foundation/BoostArchive.h"
#include "forms/Form.h"
#include "sets/SetsTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <sstream>

using qvt::test::LogCapture;
using qvt::test::TestForm;
using qvt::test::TestFormType;

TEST(FormTest, ParseFormNameReadsBothPrefixes)
{
    struct Case {
        const char* name;
        bool parsed;
        int set, subset, number;
    };
    // The expected numbers are listed as set, subset, number, while the name gives the form number
    // first. The prefix must match as a whole word and in case. "Form x" is still accepted as a
    // form name but yields no numbers.
    const Case cases[] = {
        {"Form 4 Set 3 Subset 2", true, 3, 2, 4},
        {"BullPen 0 Set 1 Subset 0", true, 1, 0, 0},
        {"Former 4 Set 3 Subset 2", false, -7, -7, -7},
        {"form 4 Set 3 Subset 2", false, -7, -7, -7},
        {"Form x", true, -7, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No name in the table contains -7, so finding it afterwards proves that the output was
        // left untouched.
        int set = -7, subset = -7, number = -7;
        EXPECT_EQ(Form::ParseFormName(c.name, set, subset, number), c.parsed);
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(subset, c.subset);
        EXPECT_EQ(number, c.number);
    }
}

TEST(FormTest, ArchiveFactoryReadsTheRegisteredType)
{
    // Declared first, so the registered type outlives the forms made from it.
    TestFormType formType;
    TestForm form;
    form.SetName("Form 2 Set 1 Subset 0");
    form.shape = 9;
    std::ostringstream out;
    {
        // The inner scope closes the archive before its text is used.
        qvt::TextOArchive ar(out);
        form.SaveThisForm(ar, 7);
    }
    LogCapture log;
    std::istringstream in(out.str());
    qvt::TextIArchive ar(in);
    std::shared_ptr<Form> read = Form::LoadThisForm(ar, 7);
    // The factory returns a base pointer; this assertion on the real type is what makes the static
    // cast below valid.
    ASSERT_NE(std::dynamic_pointer_cast<TestForm>(read), nullptr);
    EXPECT_EQ(read->GetName(), "Form 2 Set 1 Subset 0");
    EXPECT_EQ(std::static_pointer_cast<TestForm>(read)->shape, 9);
    EXPECT_TRUE(log.Contains("Form::LoadThisForm type: 501", wxLOG_Status));
    EXPECT_TRUE(log.Contains("Form::LoadThisForm type: Line", wxLOG_Status));
}

TEST(FormTest, JsonFactoryRefusesObjectsWithoutAKnownType)
{
    TestFormType formType;
    struct Case {
        const char* json;
        const char* error;  // null: a form is made
    };
    // The type must be a string: 501 is the number the archive factory logs for this form, but
    // here it counts as no type at all.
    const Case cases[] = {
        {R"({"type":"line","id":"Form 1 Set 1 Subset 0","shape":3})", nullptr},
        {R"({"id":"Form 1 Set 1 Subset 0"})", "Form::ImportThisFormRapid: Form without type field"},
        {R"({"type":501})", "Form::ImportThisFormRapid: Form without type field"},
        {R"({"type":"spiral"})", "Form::ImportThisFormRapid: Unknown form type 'spiral'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document document;
        document.Parse(c.json);
        LogCapture log;
        std::shared_ptr<Form> form = Form::ImportThisFormRapid(document);
        if (c.error) {
            EXPECT_EQ(form, nullptr);
            EXPECT_TRUE(log.Contains(c.error, wxLOG_Error));
        } else {
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->GetName(), "Form 1 Set 1 Subset 0");
            EXPECT_EQ(std::static_pointer_cast<TestForm>(form)->shape, 3);
            // The JSON carries no state, so a form made from it must come out in the normal one.
            EXPECT_EQ(form->GetState(), FORM_STATE_NORMAL);
        }
    }
}
