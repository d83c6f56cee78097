// The performer record: defaults, the setters' side effects on the figure and the marker, the prop it owns and
// its group names.

#include "performers/Performer.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the performer asks of the field state and the performer list.
class FakeServices : public PerformerServices {
public:
    // Installing makes this fake the one that performers reach, and the destructor puts null back.
    // Tests declare it before the performer: locals go in reverse order, so it is still installed
    // while the performer is destroyed.
    FakeServices() { PerformerServices::Install(this); }
    ~FakeServices() override { PerformerServices::Install(nullptr); }

    // Instances count up from 3, so the first figure in a test has index 3 and its replacement 4,
    // both distinct from the -1 of a performer without services.
    int NewModelSetInstance(const wxString& model) override
    {
        calls.push_back("new " + model.ToStdString());
        return nextInstance++;
    }
    void SetMotionBlend(int code, float blend, float transition, float facing) override
    {
        // The three weights are logged as one sum with six decimals, so "0.000000" shows that they
        // add up to zero, not what each one was.
        calls.push_back("blend " + std::to_string(code) + " " + std::to_string(blend + transition + facing));
    }
    void UpdateCurrentModelAnimation(float time, float steps) override
    {
        calls.push_back("animate " + std::to_string(time) + " " + std::to_string(steps));
    }
    wxBitmap CreatePerformerMarkerBitmap(const wxString& marker, const wxColour& colour) override
    {
        // The HTML form leaves out the alpha of an opaque colour: black is "#000000", while red
        // with alpha 128 is "#FF000080".
        calls.push_back("marker " + marker.ToStdString() + " " + colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString());
        // The size is arbitrary; the bitmap has to be valid so that IsOk() tells a built marker
        // from one never made.
        return wxBitmap(4, 4);
    }
    void DeleteCallyModel(const std::string& number) override { calls.push_back("delete " + number); }
    void ReleaseModelInstances(const void* /*owner*/) override { calls.push_back("release"); }

    // Kept in call order and compared whole, so an extra, missing or reordered call fails a test.
    std::vector<std::string> calls;
    int nextInstance = 3;
};

// Shared by the whole file because CountDeletion has no state of its own; a test that counts sets
// it to 0 first.
int g_deletedProps = 0;

// Only counts. The pointers lead into static storage, so nothing here may be freed.
void CountDeletion(PropBase*)
{
    ++g_deletedProps;
}

// Stand-ins for props: the performer only holds and lets go of them, it never looks inside.
PropBase* FakeProp(int i)
{
    // One byte per fake prop, so i must be 0 to 3. The same i gives the same address each time,
    // which the test of setting a prop twice relies on.
    static char storage[4];
    return reinterpret_cast<PropBase*>(&storage[i]);
}

} // namespace

TEST(PerformerTest, NewPerformerHasItsDefaultsAndAFigureAtRest)
{
    FakeServices services;
    // Held by a shared_ptr because shared_from_this() at the end needs one; the other tests can
    // keep theirs on the stack.
    const auto performer = std::make_shared<Performer>();
    EXPECT_EQ(performer->GetModel(), "James");
    EXPECT_EQ(performer->GetBaseUniform(), "Quorvant");
    EXPECT_EQ(performer->GetChair(), "1st");
    EXPECT_EQ(performer->GetRelativeAbility(), 5);
    EXPECT_EQ(performer->GetMarker(), "X3.png");
    EXPECT_TRUE(performer->IsVisible());
    EXPECT_TRUE(performer->IsShown());
    EXPECT_EQ(performer->GetColour(), wxColour(0, 0, 0, 255));
    EXPECT_EQ(performer->GetColourValue(), VECTOR4(0, 0, 0, 1));
    EXPECT_EQ(performer->GetCurrentSet(), 1);
    EXPECT_EQ(performer->GetNumberOfSets(), 0);
    EXPECT_FALSE(performer->IsProp());
    EXPECT_EQ(performer->GetProp(), nullptr);
    EXPECT_TRUE(performer->GetName().empty());
    EXPECT_TRUE(performer->GetTag().empty());
    EXPECT_TRUE(performer->GetInstrument().empty());
    ASSERT_NE(performer->GetCurrentState(), nullptr);
    ASSERT_NE(performer->GetNextState(), nullptr);
    EXPECT_EQ(performer->GetCurrentState()->GetSelectionCount(), 0);
    EXPECT_EQ(performer->GetInstanceIndex(), 3);
    EXPECT_TRUE(performer->GetMarkerBitmap().IsOk());
    // The order is part of the check: the figure is made first, then blended and posed at time 0,
    // and the marker comes last.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"new James", "blend 0 0.000000", "animate 0.000000 15.000000",
                                                         "marker X3.png #000000"}));
    EXPECT_EQ(performer->shared_from_this(), performer);
}

TEST(PerformerTest, WithoutFieldStateThereIsNoFigureAndNoBitmap)
{
    // No services are installed here, so construction and both setters must cope without them and
    // still store the names.
    Performer performer;
    EXPECT_EQ(performer.GetInstanceIndex(), -1);
    EXPECT_FALSE(performer.GetMarkerBitmap().IsOk());
    performer.SetModel("Sally");
    performer.SetMarker("A.png");
    EXPECT_EQ(performer.GetModel(), "Sally");
    EXPECT_EQ(performer.GetMarker(), "A.png");
}

TEST(PerformerTest, ChangingTheModelReplacesTheFigureInstance)
{
    FakeServices services;
    Performer performer;
    performer.SetName("12");
    services.calls.clear();
    // "James" is already the default model, so setting it again must neither release nor create an
    // instance.
    performer.SetModel("James");
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(performer.GetInstanceIndex(), 3);

    performer.SetModel("Sally");
    // The old instance is released before the new one is requested.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"release", "new Sally"}));
    EXPECT_EQ(performer.GetModel(), "Sally");
    EXPECT_EQ(performer.GetInstanceIndex(), 4);

    // An unknown figure falls back to the first one in the field state; the name is kept.
    performer.SetModel("Nobody");
    EXPECT_EQ(performer.GetModel(), "Nobody");
}

TEST(PerformerTest, MarkerAndColourRebuildTheBitmap)
{
    FakeServices services;
    Performer performer;
    services.calls.clear();
    performer.SetColour(wxColour(255, 0, 0, 128));
    // Channels are scaled from 0..255 to 0..1, but the alpha of 128 is not carried over: the value
    // stays opaque while GetColour() keeps 128.
    EXPECT_EQ(performer.GetColourValue(), VECTOR4(1, 0, 0, 1));
    EXPECT_EQ(performer.GetColour().Alpha(), 128);
    performer.SetMarker("B.png");
    EXPECT_EQ(services.calls, (std::vector<std::string>{"marker X3.png #FF000080", "marker B.png #FF000080"}));

    // Ensemble records keep their marker name (with ".png") but leave the bitmap to the next rebuild.
    services.calls.clear();
    // All five arguments are text, so two swapped ones would still compile; the distinct values
    // here would show it.
    performer.ApplyMetadata("Ann", "t1", "Trumpet", "2nd", "A");
    EXPECT_EQ(performer.GetDisplayName(), "Ann");
    EXPECT_EQ(performer.GetTag(), "t1");
    EXPECT_EQ(performer.GetInstrument(), "Trumpet");
    EXPECT_EQ(performer.GetChair(), "2nd");
    EXPECT_EQ(performer.GetMarker(), "A.png");
    EXPECT_TRUE(services.calls.empty());
}

TEST(PerformerTest, OwnsItsPropUntilReplacedRemovedOrDetached)
{
    g_deletedProps = 0;
    {
        Performer performer;
        performer.SetPropWithDeleter(FakeProp(0), CountDeletion);
        EXPECT_TRUE(performer.IsProp());
        // Setting the prop already held must not delete it, or the performer would be left with a
        // dangling pointer.
        performer.SetPropWithDeleter(FakeProp(0), CountDeletion);
        EXPECT_EQ(g_deletedProps, 0);

        performer.SetPropWithDeleter(FakeProp(1), CountDeletion);
        EXPECT_EQ(g_deletedProps, 1);
        EXPECT_EQ(performer.GetProp(), FakeProp(1));

        performer.SetProp(nullptr);
        EXPECT_EQ(g_deletedProps, 2);
        EXPECT_FALSE(performer.IsProp());
        EXPECT_EQ(performer.GetProp(), nullptr);

        performer.SetPropWithDeleter(FakeProp(2), CountDeletion);
        // The returned owner is a temporary that dies at the end of this statement, so the count
        // is already 3 on the next line.
        EXPECT_EQ(performer.DetachProp().get(), FakeProp(2));
        EXPECT_EQ(g_deletedProps, 3) << "the detached prop is deleted by its new owner, with its own deleter";
        EXPECT_FALSE(performer.IsProp());

        // Left in place so that the end of the block, which destroys the performer, brings the
        // count to 4.
        performer.SetPropWithDeleter(FakeProp(3), CountDeletion);
    }
    // The one still held goes with the performer.
    EXPECT_EQ(g_deletedProps, 4);
}

TEST(PerformerTest, GroupNamesHoldNoDuplicates)
{
    Performer performer;
    performer.AddGroupName("Brass");
    performer.AddGroupName("Drums");
    performer.AddGroupName("Brass");
    // The second "Brass" is dropped and the first keeps its place.
    EXPECT_EQ(performer.GetGroupNames(), (std::vector<std::string>{"Brass", "Drums"}));
    EXPECT_TRUE(performer.HasGroupName("Drums"));
    EXPECT_FALSE(performer.HasGroupName("drums"));
    // Removing a name that isn't listed changes nothing.
    performer.RemoveGroupName("Winds");
    performer.RemoveGroupName("Brass");
    EXPECT_EQ(performer.GetGroupNames(), (std::vector<std::string>{"Drums"}));

    // Through the base, as the group lists call it.
    GroupableObject& object = performer;
    object.AddGroupName("Winds");
    EXPECT_TRUE(performer.HasGroupName("Winds"));
}

TEST(PerformerTest, SetDataIsReachedBySetNumber)
{
    Performer performer;
    performer.AppendSetData(std::make_unique<PerformerSetData>(&performer));
    performer.AppendSetData(std::make_unique<PerformerSetData>(&performer));
    EXPECT_EQ(performer.GetNumberOfSets(), 2);
    ASSERT_NE(performer.GetSetData(2), nullptr);
    EXPECT_EQ(performer.GetSetData(2)->GetOwner(), &performer);
    EXPECT_NE(performer.GetSetData(1), performer.GetSetData(2));
    // Sets are numbered from 1, so with two sets both 0 and 3 are out of range and give null.
    EXPECT_EQ(performer.GetSetData(0), nullptr);
    EXPECT_EQ(performer.GetSetData(3), nullptr);
}
