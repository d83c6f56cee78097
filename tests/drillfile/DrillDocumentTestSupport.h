#pragma once
// A fresh program state for each drill-file test (drill document, set list, performer list, field and undo stack,
// questions answered by a script), a drill that holds every kind of object, a plain-text description of the
// drill in memory, and a way to load a file in a fresh process of this test program.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "foundation/BoostArchive.h"
#include "performerlist/PerformerListSingleton.h"
#include "motion/MORotate.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "platform/ProgressReporter.h"
#include "platform/Prompt.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/PerformerSetData.h"
#include "setdata/PerformerSubsetData.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/DrillTextCtrlObj.h"
#include "sets/Group.h"
#include "sets/Subset.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "timing/TimeAxis.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace qvt::test {

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class DrillDocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSingletons();
        document = DrillDocument::GetInstance();
        document->NewDrill();
        UndoSingleton::GetInstance()->SetSaved(true);
    }
    void TearDown() override
    {
        document = nullptr;
        ResetSingletons();
    }
    static void ResetSingletons()
    {
        // The document first: it unhooks itself from the set list.
        DrillDocument::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        Gui::DestroyInstance();
        UndoSingleton::DestroyInstance();
    }

    std::string File(const std::string& name) const { return dir.File(name); }

    DrillDocument* document = nullptr;
    TempDir dir;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scopedPrompt{prompt};
    platform::ScriptedProgress progress;
};

// The drill every round trip uses:
// - a production "Autumn Show" with two segments, "Opener" current (music "opener.wav", in folder when given;
//   starting set 1, mark B)
//   and "Closer";
// - sets of 8 counts (subsets 4 + 4), 12 counts (4, a 4-count halt, 4) and 8 counts; tempos 120, 144, 160; a
//   rehearsal mark on set 2, notes on set 1 and a text box in set 1;
// - five performers (four on the model "James", one on "Sally") moving every set: straight lines, a curve in
//   set 2 and a rotation in set 3; count events on performer 1; groups "Brass" and "Guard";
// - a line form in set 1 holding performers 1-3 and an arc form in set 2 holding 4 and 5;
// - a high-school field kept in the drill, the timeline on music times with set times 0, 4000, 10000.
inline void BuildFixtureDrill(DrillDocument& document, const std::string& folder = std::string())
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();

    ProductionInfo& production = document.GetProduction();
    production.SetName("Autumn Show");
    production.SetEnsemble("Central Marching Band");
    production.SetNotes("First line\nSecond line");
    production.SetNumberOfSegments(2);
    production.SetCurrentIndex(0);
    ProductionSegment* opener = production.GetSegmentAt(0);
    opener->SetTitle("Opener");
    opener->SetWriter("A. Writer");
    opener->SetMusicPath(folder.empty() ? wxString("opener.wav") : wxFileName(folder, "opener.wav").GetFullPath());
    opener->SetStartingRehearsalMarkLetter('B');
    production.GetSegmentAt(1)->SetTitle("Closer");
    production.GetSegmentAt(1)->SetWriter("B. Writer");

    // NewDrill left one set of 8 counts.
    list->AddNewSet(12, -1, false, true);
    list->AddNewSet(8, -1, false, true);
    list->SetTempo(120, 1);
    list->SetTempo(144, 2);
    list->SetTempo(160, 3);

    const char* models[] = {"James", "James", "James", "James", "Sally"};
    std::vector<std::shared_ptr<Performer>> people;
    for (int i = 0; i < 5; ++i) {
        auto performer = performers->AddPerformer(static_cast<float>(i * 2), 0.0f, models[i]);
        performer->SetInstrument(i < 4 ? "Trumpet" : "Flag");
        people.push_back(performer);
    }
    for (int i = 0; i < 5; ++i) {
        people[i]->SetPosition(VECTOR3(static_cast<float>(i * 2), 4.0f, 0.0f), 2, 0);
        people[i]->SetPosition(VECTOR3(static_cast<float>(i * 2 + 1), 8.0f, 0.0f), 3, 0);
    }

    // Subsets: set 1 splits at 4, set 2 at 4 and 8 (the middle one a halt).
    list->GetDrillSetAt(1)->SplitSubsetAt(4);
    list->GetDrillSetAt(2)->SplitSubsetAt(4);
    list->GetDrillSetAt(2)->SplitSubsetAt(8);
    for (int set = 1; set <= 3; ++set)
        list->GetDrillSetAt(set)->SetCurrentSubset(0);
    list->GetSubset(2, 1)->SetHalt(true);
    for (int i = 0; i < 5; ++i) {
        people[i]->InsertSubset(1, 1, 4);
        people[i]->SetPosition(VECTOR3(static_cast<float>(i * 2), 2.0f, 0.0f), 1, 1);
        people[i]->InsertSubset(2, 1, 4);
        people[i]->InsertSubset(2, 2, 8);
        people[i]->SetPosition(VECTOR3(static_cast<float>(i * 2), 6.0f, 0.0f), 2, 2);
    }

    list->GetSubset(2, 0)->SetRehearsalMark(true);
    list->GetSubset(1, 0)->SetNotes("Horns up on 3");
    list->GetSubset(1, 0)->SetMusicalMeasures("1-4");
    DrillTextCtrlObj box;
    box.SetContent("Watch the drum major");
    box.SetCorners(VECTOR2(-10, -5), VECTOR2(10, 5));
    list->GetSubset(1, 0)->AddTextCtrl(box);

    // A curve for performer 2 in set 2 and a rotation for performer 3 in set 3.
    {
        MotionControl* path = people[1]->GetSetData(2)->GetMotionControl();
        int index = 0;
        if (auto curve = std::dynamic_pointer_cast<MOBezier>(path->GetMOForSubset(0, index))) {
            auto bezier = std::make_shared<Bezier>(std::vector<VECTOR3>{
                VECTOR3(2, 0, 0), VECTOR3(3, 1, 0), VECTOR3(3, 3, 0), VECTOR3(2, 4, 0)});
            curve->SetBezier(bezier);
        }
        MotionControl* turn = people[2]->GetSetData(3)->GetMotionControl();
        auto rotation = std::make_shared<MORotate>();
        rotation->SetAngle(90);
        rotation->SetCenters(VECTOR3(6, 6, 0), VECTOR3(6, 6, 0));
        rotation->SetStartPoint(VECTOR3(5, 8, 0));
        rotation->SetSubset(0);
        rotation->SetCounts(8);
        turn->SetMOList({rotation});
        turn->RecalculatePercents(8);
    }

    people[0]->SetCountEvent(1, 0, std::make_unique<CEUniformChange>("Red"));
    people[0]->SetCountEvent(2, 3, std::make_unique<CEAngleUpperBody>(90.0f));

    performers->GetPerformerGroups().AddPerformerToGroup(people[0], "Brass");
    performers->GetPerformerGroups().AddPerformerToGroup(people[1], "Brass");
    performers->GetPerformerGroups().AddPerformerToGroup(people[4], "Guard");

    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(0, 0), 0);
    line->SetPoint(VECTOR2(4, 0), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    list->GetSubset(1, 0)->GetForms().push_back(line);
    for (int i = 0; i < 3; ++i)
        line->PutPerformerOnDot(people[i]->GetName(), i);

    auto arc = std::make_shared<FormArc>();
    arc->SetName("Form 1 Set 2 Subset 0");
    arc->SetPoint(VECTOR2(6, 4), 0);
    arc->SetPoint(VECTOR2(7, 5), 1);
    arc->SetPoint(VECTOR2(8, 4), 2);
    arc->SetComplete(true);
    arc->SetNumberOfDots(2);
    list->GetSubset(2, 0)->GetForms().push_back(arc);
    arc->PutPerformerOnDot(people[3]->GetName(), 0);
    arc->PutPerformerOnDot(people[4]->GetName(), 1);

    Gui* gui = Gui::GetInstance();
    gui->SetFieldType(FIELD_HIGH_SCHOOL, true);
    gui->SetCanvasFilePath("NONE");
    gui->SetColour(COLOUR_MAJOR, wxColour(200, 30, 40));

    TimeAxis* axis = document.GetTimeAxis();
    axis->SetSetTimes({0, 4000, 10000});
    axis->SetUseMusicTempo(true);
    axis->SetMusicStart(250);

    list->AdjustDrillFormNamesFrom(1);
    list->SetCurrentSetAndCount(1, 0);
}

// The drill in memory as text, read through the model's own accessors (not through any file form).
inline std::string DescribeDrill(DrillDocument& document)
{
    std::ostringstream out;
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();

    const ProductionInfo& production = document.GetProduction();
    out << "production '" << production.GetName() << "' '" << production.GetEnsemble() << "' '"
        << production.GetNotes() << "'\n";
    if (const ProductionSegment* segment = document.GetCurrentSegment())
        out << "segment '" << segment->GetTitle() << "' '" << segment->GetWriter() << "' music '"
            << wxFileName(segment->GetMusicPath()).GetFullName() << "' start " << segment->GetStartingSet()
            << " mark " << segment->GetStartingRehearsalMarkLetter() << " file '" << segment->GetFilename() << "'\n";
    else
        out << "no segment\n";

    out << "first set " << list->GetFirstSetNumber() << "\n";
    for (int s = 1; s <= list->GetNumberOfSets(); ++s) {
        DrillSet* set = list->GetDrillSetAt(s);
        out << "set " << s << " tempo " << set->GetTempo() << " counts " << set->GetTotalCounts() << "\n";
        for (int i = 0; i < set->GetNumberOfSubsets(); ++i) {
            Subset* subset = set->GetSubset(i);
            out << "  subset " << i << " counts " << subset->GetCounts() << " halt " << subset->IsHalt()
                << " mark " << subset->GetRehearsalMark() << " notes '" << subset->GetNotes() << "' measures '"
                << subset->GetMusicalMeasures() << "'\n";
            for (const DrillTextCtrlObj& box : subset->GetTextCtrls())
                out << "    text '" << box.GetContent() << "'\n";
            for (const std::shared_ptr<Form>& form : subset->GetForms()) {
                out << "    form '" << form->GetName() << "' dots " << form->GetNumberOfDots() << " [";
                for (int d = 0; d < form->GetNumberOfDots(); ++d)
                    out << " " << (form->GetDot(d) ? form->GetDot(d)->GetStoredName() : std::string("?"));
                out << " ]\n";
            }
        }
    }

    for (const auto& performer : PerformerListSingleton::GetPerformers()) {
        out << "performer " << performer->GetName() << " tag " << performer->GetTag() << " model "
            << performer->GetModel() << " instrument " << performer->GetInstrument() << " groups";
        for (const std::string& group : performer->GetGroupNames())
            out << " " << group;
        out << "\n";
        for (int s = 1; s <= performer->GetNumberOfSets(); ++s) {
            const PerformerSetData* data = performer->GetSetData(s);
            const MotionControl* path = data->GetMotionControl();
            out << "  set " << s << " motions " << path->GetNumberOfMOs() << " events "
                << path->GetCountControl()->GetCountObjects().size();
            for (int m = 0; m < path->GetNumberOfMOs(); ++m) {
                const auto& motion = *path->GetMOAt(m);
                const VECTOR3 start = motion.GetPointAt(0.0f);
                out << " [" << typeid(motion).name() << " " << motion.GetSubset() << " ("
                    << start.x << "," << start.y << ")]";
            }
            for (const PerformerSubsetData& record : data->GetSubsetList())
                out << " {" << record.GetId() << " '" << record.GetFormName() << "'}";
            out << "\n";
        }
    }
    for (Group* group : performers->GetPerformerGroups().GetGroups())
        out << "group " << group->GetName() << " members " << group->GetNumberOfMembers() << "\n";

    Gui* gui = Gui::GetInstance();
    out << "field " << gui->GetFieldType() << " canvas '" << gui->GetCanvasFilePath() << "' major "
        << gui->GetColour(COLOUR_MAJOR).GetAsString(wxC2S_HTML_SYNTAX) << "\n";

    TimeAxis* axis = document.GetTimeAxis();
    out << "timeline music " << axis->GetUseMusicTempo() << " start " << axis->GetMusicStart() << " times";
    for (int time : axis->GetSetTimes())
        out << " " << time;
    out << "\n";
    return out.str();
}

// Runs this test program again on the disabled helper test `DrillFileFreshProcess.DISABLED_OpenAndDescribe`,
// which opens `drill` in that fresh process and writes the description of what it loaded to `out`. True when
// the process ran and wrote it.
inline bool OpenInFreshProcess(const std::string& drill, const std::string& out)
{
    const std::string program = std::string(QUORVANT_TEST_BINARY_DIR) + "/quorvant_tests";
    const std::string command = "QVT_FRESH_OPEN='" + drill + "' QVT_FRESH_OUT='" + out + "' '" + program +
                                "' --gtest_also_run_disabled_tests"
                                " --gtest_filter=DrillFileFreshProcess.DISABLED_OpenAndDescribe > '" +
                                out + ".log' 2>&1";
    return std::system(command.c_str()) == 0 && wxFileExists(out);
}

// The drill fixtures were written by a field state without an equipment list, so the flag's performer carries no
// equipment id: tests that compare with them read the field state's list from an empty resource folder.
class FixtureDrillTest : public DrillDocumentFixture {
protected:
    TempDir m_noArtwork;
    ScopedResources m_resources{m_noArtwork.Path()};
};

}  // namespace qvt::test
