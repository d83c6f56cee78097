#pragma once
// A small drill for the undo tests: 3 sets of 8 counts, set 2 split into two subsets at count 4, 5 performers
// ("1" to "5") walking a different spot in every set, one line form in set 1 holding all five, count events on
// performers 1 and 2. Snapshot() writes the whole model (the set list and the performer list in their JSON forms)
// so that a test can compare the drill before an edit with the drill after undo and redo.

#include "forms/Form.h"
#include "forms/FormLine.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEUniformChange.h"
#include "undo/StructureEdits.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::test {

class UndoFixture : public ::testing::Test {
public:
    static constexpr int kPerformers = 5;

    void SetUp() override
    {
        TearDown();
        sets = DrillSetListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i)
            sets->AddNewSet(8, -1, false, true);
        list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < kPerformers; ++i)
            list->AddPerformer(2.0f * i, 0.0f, "James");
        for (int i = 0; i < kPerformers; ++i) {
            Performer& p = *P(i + 1);
            p.SetPosition(VECTOR3(2.0f * i, 4.0f, 0), 2, 0);
            p.SetPosition(VECTOR3(2.0f * i + 1, 8.0f, 0), 3, 0);
        }
        sets->SetCurrentSetAndCount(2, 4);
        ASSERT_TRUE(qvt::undo::InsertSubsetAt(2, 0, 4));
        for (int i = 1; i <= 3; ++i) {
            P(i)->InsertSubset(2, 1, 4);
            P(i)->SetPosition(VECTOR3(2.0f * i, 6.0f, 0), 2, 1);
        }

        line = std::make_shared<FormLine>();
        line->SetName("Form 1 Set 1 Subset 0");
        line->SetPoint(VECTOR2(0, 0), 0);
        line->SetPoint(VECTOR2(8, 0), 1);
        line->SetComplete(true);
        line->SetNumberOfDots(kPerformers);
        sets->GetSubset(1, 0)->GetForms().push_back(line);
        for (int i = 0; i < kPerformers; ++i)
            line->PutPerformerOnDot(std::to_string(i + 1), i);

        P(1)->SetCountEvent(1, 2, std::make_unique<CEUniformChange>("Red"));
        P(2)->SetCountEvent(2, 5, std::make_unique<CEEquipmentChange>(1805));
        P(2)->SetLabel(VECTOR2(0, 1), 30.0f, 2, 0);
        sets->GetSubset(2, 1)->SetNotes("second half");
        sets->SetCurrentSetAndCount(1, 0);
    }

    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
    }

    std::shared_ptr<Performer> P(int number) { return list->GetPerformerByName(std::to_string(number)); }

    // Exactly the performers of those numbers selected, in that order.
    void Select(const std::vector<int>& numbers)
    {
        list->ClearSelection();
        for (int number : numbers)
            list->SelectPerformer(std::to_string(number), false);
    }
    static int UndoSteps() { return UndoSingleton::GetInstance()->GetUndoCount(); }

    // A group of the performers of those numbers (unnamed, leaves the performers' group names alone).
    std::unique_ptr<PerformerGroup> GroupOf(const std::vector<int>& numbers)
    {
        auto group = std::make_unique<PerformerGroup>();
        group->SetShouldPop(false);
        for (int number : numbers)
            group->AddMember(P(number));
        return group;
    }

    // The whole model as text.
    std::string Snapshot()
    {
        rapidjson::Document document(rapidjson::kObjectType);
        auto& allocator = document.GetAllocator();
        rapidjson::Value setData(rapidjson::kArrayType);
        sets->EmitJsonRapid(setData, allocator);
        document.AddMember("setData", setData, allocator);
        list->EmitJsonRapid(document, allocator);
        rapidjson::StringBuffer buffer;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetMaxDecimalPlaces(4);
        document.Accept(writer);
        return buffer.GetString();
    }

    // The first lines where two snapshots differ, each with the member names above it; empty when equal.
    static std::string Differences(const std::string& actual, const std::string& expected)
    {
        std::istringstream a(actual);
        std::istringstream e(expected);
        std::string lineA;
        std::string lineE;
        std::vector<std::string> path;
        std::string report;
        int shown = 0;
        for (int number = 1; shown < 8; ++number) {
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreE = static_cast<bool>(std::getline(e, lineE));
            if (!moreA && !moreE)
                break;
            if (!moreA || !moreE || lineA != lineE) {
                std::string where;
                for (const std::string& step : path)
                    where += step + "/";
                report += "line " + std::to_string(number) + " [" + where + "]\n  actual:   " + lineA +
                          "\n  expected: " + lineE + "\n";
                ++shown;
            }
            const size_t colon = lineE.find("\": ");
            const size_t quote = lineE.find('"');
            if (colon != std::string::npos && quote != std::string::npos && colon > quote) {
                const std::string key = lineE.substr(quote + 1, colon - quote - 1);
                if (key == "setId" || key == "subsetId" || key == "performerId" || key == "id" || key == "count")
                    path.push_back(lineE.substr(quote));
                if (path.size() > 4)
                    path.erase(path.begin());
            }
        }
        return report;
    }

    // Pushes the action, then undoes, redoes and undoes it, checking the drill against the two states.
    void RoundTrip(std::unique_ptr<UndoAction> action, const std::string& before, const std::string& after)
    {
        UndoSingleton::GetInstance()->AddAction(std::move(action));
        ExpectUndoRedoUndo(before, after);
    }

    // Undoes, redoes and undoes the last step, checking the drill against the states before and after it.
    void ExpectUndoRedoUndo(const std::string& before, const std::string& after)
    {
        UndoSingleton* undo = UndoSingleton::GetInstance();
        undo->Undo();
        EXPECT_EQ(Differences(Snapshot(), before), "") << "after undo";
        undo->Redo();
        EXPECT_EQ(Differences(Snapshot(), after), "") << "after redo";
        undo->Undo();
        EXPECT_EQ(Differences(Snapshot(), before), "") << "after the second undo";
    }

    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* list = nullptr;
    std::shared_ptr<FormLine> line;
};

} // namespace qvt::test
