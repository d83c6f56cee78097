// The skin bitmap cache over the artwork the build drew, and over a folder that lacks it.

#include "field/BitmapSingleton.h"
#include "foundation/ResourcePaths.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <boost/filesystem.hpp>

namespace {

// Asks the skin bitmap cache for its pictures under different resource folders and checks which
// come back valid, at what size, and when they are read. ScopedResources redirects the folder for
// as long as it lives, so the order in which these scopes open and close decides what a read
// finds. The cache is one shared instance that keeps what it has read; the fixture destroys it
// before and after each test, since a picture kept from one test would otherwise answer the next.
class BitmapSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { BitmapSingleton::DestroyInstance(); }
    void TearDown() override { BitmapSingleton::DestroyInstance(); }
};

TEST_F(BitmapSingletonTest, EveryBitmapOfTheDrawnSkinLoadsAtTheSizeItsControlHas)
{
    qvt::test::ScopedResources resources("");
    // count is the number of valid indexes, starting at 0. Toggle has 3, so 0, 1 and 2 must load
    // at 14 x 14, while 3 and -1 must give an invalid bitmap instead of reading outside the group.
    const struct {
        SkinGroup group;
        int count;
        wxSize size;
    } groups[] = {
        {SkinGroup::Toggle, 3, {14, 14}},        {SkinGroup::WizardButton, 3, {32, 32}},
        {SkinGroup::Button, 4, {132, 18}},       {SkinGroup::ButtonGreen, 3, {132, 18}},
        {SkinGroup::Button68, 4, {66, 18}},      {SkinGroup::Button68Green, 3, {66, 18}},
        {SkinGroup::SpinUp, 4, {20, 10}},        {SkinGroup::SpinDown, 4, {20, 10}},
        {SkinGroup::FlowSelector, 3, {12, 14}},  {SkinGroup::HeaderMinus, 3, {142, 18}},
        {SkinGroup::HeaderPlus, 3, {142, 18}},   {SkinGroup::Radio, 3, {14, 14}},
        {SkinGroup::PlaybackRange, 2, {9, 18}},  {SkinGroup::MultiRange, 2, {9, 18}},
    };
    const BitmapSingleton* cache = BitmapSingleton::GetInstance();
    for (const auto& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            const wxBitmap& bitmap = cache->Get(g.group, i);
            // Stops the test here, because the size of an invalid bitmap means nothing.
            ASSERT_TRUE(bitmap.IsOk()) << static_cast<int>(g.group) << "/" << i;
            EXPECT_EQ(bitmap.GetSize(), g.size) << static_cast<int>(g.group) << "/" << i;
        }
        EXPECT_FALSE(cache->Get(g.group, g.count).IsOk());
        EXPECT_FALSE(cache->Get(g.group, -1).IsOk());
    }
    EXPECT_EQ(cache->Get(SkinGroup::PanelBackground, 0).GetWidth(), 155) << "the panels' fade";
    EXPECT_EQ(cache->Get(SkinGroup::PanelBackground, 1).GetSize(), wxSize(155, 7)) << "the header shadow";
    EXPECT_FALSE(cache->Get(SkinGroup::PanelBackground, 2).IsOk());
    EXPECT_TRUE(cache->Get(SkinGroup::VSlider, 2).IsOk());
    EXPECT_TRUE(cache->Get(SkinGroup::HSlider, 2).IsOk());
    for (int row = ARROW_UP; row <= ARROW_PLAIN; ++row)
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(cache->GetArrow(row, state).GetSize(), wxSize(20, 18)) << row << "/" << state;
    EXPECT_FALSE(cache->GetArrow(5, 0).IsOk());

    // The range markers stand on white, their mask colour; the buttons' rounded corners are cut away.
    EXPECT_NE(cache->Get(SkinGroup::PlaybackRange, 0).GetMask(), nullptr);
    const wxImage button = cache->Get(SkinGroup::Button, 0).ConvertToImage();
    EXPECT_TRUE(button.IsTransparent(0, 0));
    // (66, 9) is the middle of the 132 x 18 button, which must stay opaque.
    EXPECT_FALSE(button.IsTransparent(66, 9));
    EXPECT_EQ(cache->GetWizardBackground().GetSize(), wxSize(800, 360));
}

TEST_F(BitmapSingletonTest, MissingFilesLeaveInvalidBitmaps)
{
    qvt::test::TempDir empty;
    qvt::test::ScopedResources resources(empty.Path());
    BitmapSingleton* cache = BitmapSingleton::GetInstance();
    EXPECT_FALSE(cache->Get(SkinGroup::Button, 0).IsOk());
    EXPECT_FALSE(cache->GetArrow(ARROW_UP, 0).IsOk());
    EXPECT_FALSE(cache->Get(SkinGroup::PlaybackRange, 1).IsOk());
    EXPECT_FALSE(cache->GetFlowSelectorImage(0).IsOk());
    EXPECT_FALSE(cache->GetWizardBackground(640, 480).IsOk());
    // The requested size is remembered even though no picture could be made for it.
    EXPECT_EQ(cache->GetWizardBackgroundSize(), wxSize(640, 480));
}

// A group is read when it is first asked for (the start reads only what its first paint shows), and only then.
TEST_F(BitmapSingletonTest, EachGroupIsReadAtItsFirstNeedAndKept)
{
    qvt::test::TempDir empty;
    const BitmapSingleton* cache = nullptr;
    {
        qvt::test::ScopedResources resources(empty.Path());
        cache = BitmapSingleton::GetInstance();
        // This failed read leaves the Toggle group with invalid bitmaps, and the last check of the
        // test relies on that: a failure is kept just like a success.
        EXPECT_FALSE(cache->Get(SkinGroup::Toggle, 0).IsOk());
    }
    qvt::test::ScopedResources drawn("");
    EXPECT_TRUE(cache->Get(SkinGroup::Button, 0).IsOk()) << "not read before its first need";
    EXPECT_TRUE(cache->GetArrow(ARROW_UP, 0).IsOk());
    EXPECT_FALSE(cache->Get(SkinGroup::Toggle, 0).IsOk()) << "read again";
}

TEST_F(BitmapSingletonTest, TheWizardBackgroundIsRebuiltOnlyForANewSize)
{
    qvt::test::ScopedResources buildTree("");
    // The path has to be resolved here, before the second ScopedResources below points the lookup
    // at the temporary folder.
    const std::string drawn = qvt::ResourcePaths::GetPath("bitmaps/Wizard/wizBG.gif").ToStdString();
    qvt::test::TempDir dir;
    const std::string copy = dir.Path() + "/bitmaps/Wizard/wizBG.gif";
    // copy_file does not create missing parent folders.
    boost::filesystem::create_directories(dir.Path() + "/bitmaps/Wizard");
    boost::filesystem::copy_file(drawn, copy);
    qvt::test::ScopedResources resources(dir.Path());

    BitmapSingleton* cache = BitmapSingleton::GetInstance();
    ASSERT_TRUE(cache->GetWizardBackground().IsOk());
    // With the file gone, only a new size shows that the file is read again.
    boost::filesystem::remove(copy);
    // 800 x 360 is also the size of the call without arguments, so both requests are answered from
    // the kept bitmap.
    EXPECT_TRUE(cache->GetWizardBackground(800, 360).IsOk());
    EXPECT_TRUE(cache->GetWizardBackground(800, 360).IsOk());
    EXPECT_FALSE(cache->GetWizardBackground(400, 300).IsOk());
    boost::filesystem::copy_file(drawn, copy);
    // The failed attempt at 400 x 300 is not final: the same request reads the file again once it
    // is back. The skin groups differ, as they keep a failed read.
    const wxBitmap& rebuilt = cache->GetWizardBackground(400, 300);
    ASSERT_TRUE(rebuilt.IsOk());
    EXPECT_EQ(rebuilt.GetSize(), wxSize(400, 300));
}

} // namespace
