// Saves killed at random instants (see support/SaveKills.h) for each kind of file the model writes: settings,
// canvas, forms, props and production files. The drill files are tried in drillfile/DrillSaveInterruptionTest.

#include "field/Gui.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/GlobalSettings.h"
#include "setdata/ProductionInfo.h"
#include "setdata/ProductionSegment.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include "support/SaveKills.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using qvt::test::SaveKind;
using qvt::test::TempDir;

constexpr int kKills = 60;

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
                 multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3(static_cast<float>(i), 0, 0));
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

TEST(SaveInterruptionTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    TempDir dir;
    std::mt19937 random(20261213);
    for (const SaveKind& kind : Kinds(dir))
        qvt::test::ExpectKilledSavesLeaveAWholeFile(kind, kKills, 6000, random);
}

}  // namespace
