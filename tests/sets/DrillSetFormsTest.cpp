// The forms of a set's current subset: removing them by name or selection, finding them by name or state, and
// taking a performer off a named form.

#include "forms/FormTestSupport.h"
#include "forms/FormToolLink.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>

using qvt::test::DotNames;
using qvt::test::LogCapture;
using qvt::test::MakeLine;
using qvt::test::Occupy;

namespace {

// A set of two subsets; subset 1 is current and holds lines "A", "B", "C" in that order; subset 0 holds
// its own line "A".
struct TwoSubsets {
    TwoSubsets()
    {
        set.AppendSubset(std::make_unique<Subset>());
        for (const char* name : {"A", "B", "C"})
            set.GetSubset(1)->GetForms().push_back(MakeLine({0, 0}, {8, 0}, 3, name));
        set.GetSubset(0)->GetForms().push_back(MakeLine({0, 0}, {8, 0}, 3, "A"));
        // A finished line comes selected; start from none.
        for (int i = 0; i < 2; ++i)
            for (const auto& form : set.GetSubset(i)->GetForms())
                form->Deselect();
        set.SetCurrentSubset(1);
    }
    std::shared_ptr<Form> FormAt(int i) const { return set.GetSubset(1)->GetForms().at(i); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& form : set.GetSubset(1)->GetForms())
            names.push_back(form->GetName());
        return names;
    }

    DrillSet set;
};

TEST(DrillSetTest, DeletingFormsByNameAndBySelection)
{
    {
        TwoSubsets f;
        f.FormAt(0)->Select(false);
        f.FormAt(2)->Select(false);
        f.FormAt(1)->Highlight();
        EXPECT_TRUE(f.set.HasSelectedForm());
        f.set.DeleteSelectedForms();
        EXPECT_EQ(f.Names(), std::vector<std::string>{"B"});
        EXPECT_FALSE(f.set.HasSelectedForm()) << "a highlighted form is not selected";
        EXPECT_EQ(f.set.GetSubset(0)->GetForms().size(), 1u) << "other subsets keep their forms";
    }
    {
        TwoSubsets f;
        f.set.GetSubset(1)->GetForms().push_back(MakeLine({0, 0}, {4, 0}, 2, "B"));
        const auto secondB = f.set.GetSubset(1)->GetForms().back();
        secondB->Deselect();
        f.set.DeleteForm("B");
        EXPECT_EQ(f.Names(), (std::vector<std::string>{"A", "C", "B"}));
        EXPECT_EQ(f.set.GetForm("B"), secondB) << "only the first of two forms of a name goes";
        f.set.DeleteForm("Nowhere");
        EXPECT_EQ(f.Names().size(), 3u);
        f.set.DeleteSelectedForms();
        EXPECT_EQ(f.Names().size(), 3u);
    }
}

TEST(DrillSetTest, FindingFormsOfTheCurrentSubset)
{
    TwoSubsets f;
    EXPECT_EQ(f.set.GetForm("C"), f.FormAt(2));
    EXPECT_EQ(f.set.GetForm("c"), nullptr);
    EXPECT_FALSE(f.set.HasInvalidForm());
    EXPECT_EQ(f.set.GetFirstInvalidForm(), nullptr);

    f.set.GetSubset(0)->GetForms().front()->SetDropTarget();
    EXPECT_FALSE(f.set.HasInvalidForm()) << "an invalid form in another subset does not count";
    f.FormAt(2)->SetDropTarget();
    f.FormAt(1)->SetDropTarget();
    EXPECT_TRUE(f.set.HasInvalidForm());
    EXPECT_EQ(f.set.GetFirstInvalidForm(), f.FormAt(1));

    f.set.SetCurrentSubset(0);
    EXPECT_EQ(f.set.GetForm("A"), f.set.GetSubset(0)->GetForms().front());
    EXPECT_EQ(f.set.GetForm("B"), nullptr);
}

TEST(DrillSetTest, RemovingAPerformerFromANamedForm)
{
    qvt::test::PerformerRosterForForms roster;
    for (const char* name : {"1", "2", "3"})
        roster.Add(name);
    TwoSubsets f;
    Occupy(*f.FormAt(0), {"1", "2", "3"});
    Occupy(*f.FormAt(1), {"", "2", ""});
    Occupy(*f.set.GetSubset(0)->GetForms().front(), {"2", "", ""});

    LogCapture log;
    f.set.RemovePerformerFromFormByName("A", "2");
    EXPECT_TRUE(log.Contains("DrillSet::RemovePerformerFromFormByName formName=A, performerName=2", wxLOG_Status));
    EXPECT_EQ(DotNames(*f.FormAt(0)), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(DotNames(*f.FormAt(1)), (std::vector<std::string>{"", "2", ""})) << "another form keeps the performer";
    EXPECT_EQ(DotNames(*f.set.GetSubset(0)->GetForms().front()), (std::vector<std::string>{"2", "", ""}))
        << "the form of the same name in another subset is untouched";

    f.set.RemovePerformerFromFormByName("Nowhere", "1");
    EXPECT_TRUE(log.Contains("formName=Nowhere, performerName=1", wxLOG_Status));
    EXPECT_EQ(DotNames(*f.FormAt(0)), (std::vector<std::string>{"1", "", "3"}));
}

// A form tool lets go of the form it edits when that form is deselected, and a form it was still creating leaves
// the subset then. Deselecting all forms goes on over every form selected, and the form taken out lives until its
// own deselection has returned.
TEST(DrillSetTest, DeselectingAllFormsSurvivesAFormTakenOutAsItIsDeselected)
{
    struct TakesOut : qvt::forms::FormToolLink {
        void FormDeselected(Form& form) override
        {
            if (form.GetName() != name)
                return;
            const std::weak_ptr<Form> held = form.weak_from_this();
            auto& forms = subset->GetForms();
            forms.erase(std::remove(forms.begin(), forms.end(), held.lock()), forms.end());
            aliveAfterwards = !held.expired();
        }
        std::string name;
        Subset* subset = nullptr;
        bool aliveAfterwards = false;
    };
    for (const char* first : {"A", "B"}) {
        SCOPED_TRACE(first);
        TwoSubsets f;
        for (int i = 0; i < 3; ++i)
            f.FormAt(i)->Select(false);
        TakesOut link;
        link.name = first;
        link.subset = f.set.GetSubset(1);
        qvt::forms::FormToolLink* before = qvt::forms::SetFormToolLink(&link);
        f.set.DeSelectAllForms(std::string());
        qvt::forms::SetFormToolLink(before);
        EXPECT_TRUE(link.aliveAfterwards);
        EXPECT_EQ(f.Names().size(), 2u);
        for (const auto& form : f.set.GetSubset(1)->GetForms())
            EXPECT_FALSE(form->IsSelected()) << form->GetName();
    }
}

} // namespace
