// Drill saves killed at random instants (see support/SaveKills.h): the archive drill ".drl", its production
// file ".Qvt", the JSON drill ".drlx" (File > Export as well) and ensembles, each through the document as the
// program saves them.

#include "drillfile/DrillDocumentTestSupport.h"

#include "support/SaveKills.h"

#include <wx/dir.h>

#include <cstdlib>
#include <random>

namespace {

using qvt::test::DrillDocumentFixture;
using qvt::test::SaveKind;

constexpr int kKills = 40;

class DrillSaveInterruptionTest : public DrillDocumentFixture {
protected:
    void SetUp() override
    {
        DrillDocumentFixture::SetUp();
        // The JSON writer's own temporary goes to the system's temporary folder: here, the test's folder, so
        // that what killed saves leave there goes with it.
        const char* previous = std::getenv("TMPDIR");
        m_previousTmp = previous ? previous : "";
        m_hadTmp = previous != nullptr;
        setenv("TMPDIR", dir.Path().c_str(), 1);
        qvt::test::BuildFixtureDrill(*document, dir.Path());
        // Enough performers that a kill often lands inside the writing.
        for (int i = 0; i < 150; ++i)
            PerformerListSingleton::GetInstance()->AddPerformer(static_cast<float>(i % 40),
                                                                static_cast<float>(i / 40), "James");
        const wxDateTime stamp(1, wxDateTime::Mar, 2026, 10, 30, 0);
        document->SetClock([stamp] { return stamp; });
        prompt.AnswerMessageBox(wxOK);
    }
    void TearDown() override
    {
        if (m_hadTmp)
            setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        DrillDocumentFixture::TearDown();
    }

    // The two versions of the drill differ in the writer of the drill's segment (a tempo would move set times,
    // and a version saved twice would then differ from itself).
    void SetVersion(int version) { document->GetCurrentSegment()->SetWriter(version ? "B. Writer" : "A. Writer"); }

    std::vector<SaveKind> Kinds()
    {
        return {
            {"drill", File("show.drl"),
             [this](int version) {
                 SetVersion(version);
                 return document->SaveDrl(File("show.drl"));
             }},
            {"production", File("show.Qvt"),
             [this](int version) {
                 document->GetProduction().SetName(version ? "Spring Show" : "Autumn Show");
                 return document->SaveProductionInfo(File("show.Qvt"));
             }},
            // Two saves of one drill differ in a few bytes of the document, so a JSON drill counts as whole when
            // unzip finds every entry complete and its checksum right.
            {"json drill", File("show.drlx"),
             [this](int version) {
                 SetVersion(version);
                 return document->SaveDrlxRapid(File("show.drlx")) == DrillDocument::SaveResult::Saved;
             },
             [](const std::string& path) {
                 return std::system(("unzip -tqq '" + path + "' >/dev/null 2>&1").c_str()) == 0;
             }},
            {"ensemble", File("band.json"),
             [this](int version) {
                 PerformerListSingleton::GetPerformers().front()->SetChair(version ? "Second chair" : "First chair");
                 return document->SaveEnsemble(File("band.json"));
             }},
        };
    }

private:
    std::string m_previousTmp;
    bool m_hadTmp = false;
};

TEST_F(DrillSaveInterruptionTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    std::mt19937 random(20261214);
    for (const SaveKind& kind : Kinds())
        qvt::test::ExpectKilledSavesLeaveAWholeFile(kind, kKills, 20000, random);
    // The JSON writer's own temporaries (in the test's folder, see SetUp): those of the killed saves went with
    // the next save.
    wxArrayString left;
    wxDir::GetAllFiles(dir.Path(), &left, "QuorvantJSON_*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << left.size() << " left, the first " << (left.empty() ? wxString() : left[0]);
}

}  // namespace
