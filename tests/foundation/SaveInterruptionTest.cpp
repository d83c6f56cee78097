// Saves killed at random instants: a child process saves two versions of a file in turn, over and over, and is
// killed with SIGKILL after a random delay. Every time, the file on disk must be one of the two versions, whole;
// and the next save must leave no temporary file behind. Each kind of file the program writes is tried.

#include "field/Gui.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/AtomicSave.h"
#include "foundation/GlobalSettings.h"
#include "setdata/ProductionInfo.h"
#include "setdata/ProductionSegment.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvt::test::TempDir;

constexpr int kKills = 60;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SaveKind {
    const char* name;
    std::string target;
    // Writes version 0 or 1 of the file to target with the program's own writer.
    std::function<bool(int version)> save;
};

// Large enough that a kill often lands in the middle of the writing.
bool SaveLines(int count, const std::string& target)
{
    FormPod pod;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<FormLine>();
        line->SetName("Form " + std::to_string(i + 1) + " Set 1 Subset 0");
        line->SetPoint(VECTOR2(0, static_cast<float>(i)), 0);
        line->SetPoint(VECTOR2(8, static_cast<float>(i)), 1);
        line->SetComplete(true);
        line->SetNumberOfDots(12);
        pod.AddForm(line);
    }
    return pod.SaveFile(target);
}

std::vector<SaveKind> Kinds(const TempDir& dir)
{
    return {
        {"settings", std::string(GlobalSettings::GetConfigFilePath().fn_str()),
         [](int version) {
             GlobalSettings::GetInstance()->SetShowMeasures(version == 1);
             return GlobalSettings::GetInstance()->Save();
         }},
        {"canvas", dir.File("field.cnv"),
         [target = dir.File("field.cnv")](int version) {
             Gui::GetInstance()->SetFieldType(version == 1 ? FIELD_HIGH_SCHOOL : FIELD_COLLEGE, true);
             return Gui::GetInstance()->SaveField(target);
         }},
        {"forms", dir.File("lines.frm"),
         [target = dir.File("lines.frm")](int version) { return SaveLines(40 + version, target); }},
        {"prop", dir.File("stage.prp"),
         [target = dir.File("stage.prp")](int version) {
             PropMulti multi;
             for (int i = 0; i < 30 + version; ++i)
                 multi.AddPart(new Prop(), 0.0f, VECTOR3(static_cast<float>(i), 0, 0));
             return PropBase::WriteFile(target, multi);
         }},
        {"production", dir.File("show.Qvt"),
         [target = dir.File("show.Qvt")](int version) {
             ProductionInfo production;
             production.SetName(version == 1 ? "Second" : "First");
             for (int i = 0; i < 50; ++i) {
                 ProductionSegment segment;
                 segment.SetTitle("Movement " + std::to_string(i));
                 production.SetCurrentSegment(segment);
             }
             return production.WriteFile(target);
         }},
    };
}

// Saves in turn until killed.
[[noreturn]] void SaveForever(const SaveKind& kind)
{
    for (int version = 0;; version = 1 - version)
        kind.save(version);
}

TEST(SaveInterruptionTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    TempDir dir;
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delay(0, 6000);  // microseconds
    for (const SaveKind& kind : Kinds(dir)) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(kind.save(1));
        const std::string second = ReadAll(kind.target);
        ASSERT_TRUE(kind.save(0));
        const std::string first = ReadAll(kind.target);
        ASSERT_NE(first, second);

        for (int i = 0; i < kKills; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                SaveForever(kind);
            usleep(static_cast<useconds_t>(delay(random)));
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            const std::string now = ReadAll(kind.target);
            ASSERT_TRUE(now == first || now == second) << "after kill " << i << ": " << now.size() << " bytes";
        }
        ASSERT_TRUE(kind.save(1));
        EXPECT_EQ(ReadAll(kind.target), second);
        EXPECT_TRUE(qvt::FindStraySaveFiles(wxString(kind.target)).empty());
    }
}

}  // namespace
