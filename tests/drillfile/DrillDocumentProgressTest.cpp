// Saving and opening a JSON drill report their progress and honour a cancel through the progress reporter alone:
// the model never runs the toolkit's events, so nothing the user does can reach the drill while it is written.

#include "drillfile/DrillDocumentTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>

namespace {

using qvt::test::DrillDocumentFixture;

class DrillDocumentProgressTest : public DrillDocumentFixture {
protected:
    void SetUp() override
    {
        DrillDocumentFixture::SetUp();
        qvt::test::BuildFixtureDrill(*document);
        drill = File("show.drlx");
        // Tests run with no event loop, where a yield does nothing; with one active a yield would run the call.
        wxTheApp->CallAfter([this]() { ++eventsRun; });
    }
    void TearDown() override
    {
        wxTheApp->ProcessPendingEvents();
        DrillDocumentFixture::TearDown();
    }

    // The reported texts that name a performer ("... (Performer 2 of 5)").
    size_t PerformerUpdates(const qvt::platform::ScriptedProgress& recorded) const
    {
        size_t count = 0;
        for (const auto& update : recorded.Updates())
            count += update.text.Contains("(Performer ") ? 1 : 0;
        return count;
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    std::string drill;
    int eventsRun = 0;
};

TEST_F(DrillDocumentProgressTest, SaveAndOpenReportEachPerformerAndRunNoEvents)
{
    ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
    EXPECT_EQ(PerformerUpdates(progress), 5u);
    EXPECT_EQ(eventsRun, 0);

    const std::string before = qvt::test::DescribeDrill(*document);
    document->LoadDrlxRapid(drill);
    EXPECT_EQ(PerformerUpdates(progress), 10u);
    EXPECT_EQ(qvt::test::DescribeDrill(*document), before);
    EXPECT_EQ(eventsRun, 0);

    // The waiting call was the toolkit's all along, run when its loop next runs.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(eventsRun, 1);
}

// A cancel in the middle of the performers stops the save there and the open there, with no event run.
TEST_F(DrillDocumentProgressTest, CancelAmongThePerformersStopsWithoutRunningEvents)
{
    ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
    const std::string bytes = qvt::test::ReadFileBytes(drill);
    const std::string before = qvt::test::DescribeDrill(*document);
    PerformerListSingleton::GetInstance()->AddPerformer(20, 20, "James");
    const std::string changed = qvt::test::DescribeDrill(*document);

    {
        qvt::platform::ScriptedProgress cancelling;
        cancelling.CancelAtText("Exporting performers and dots... (Performer 3 of 6)");
        EXPECT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Cancelled);
        EXPECT_EQ(PerformerUpdates(cancelling), 3u) << "nothing is reported after the cancel";
    }
    EXPECT_EQ(qvt::test::ReadFileBytes(drill), bytes);

    {
        qvt::platform::ScriptedProgress cancelling;
        cancelling.CancelAtText("Importing performers and dots... (Performer 2 of 5)");
        document->LoadDrlxRapid(drill);
        EXPECT_TRUE(cancelling.Cancelled());
        EXPECT_EQ(PerformerUpdates(cancelling), 2u);
    }
    EXPECT_EQ(qvt::test::DescribeDrill(*document), changed);
    EXPECT_NE(changed, before);
    EXPECT_EQ(eventsRun, 0);
}

}  // namespace
