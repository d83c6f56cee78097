#pragma once
// A small drill for the drill-page tests: a college field, 3 sets of 8 counts, 6 performers tagged "A1" to "A6" in
// distinct colours, labelled above their dots, standing in a line form in set 1 and spreading out in sets 2 and 3, a text box on the page of
// set 1 and notes on every set's page; and a drill page in a frame of its own, unlocked, at a fixed size.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"
#include "tools/ToolSingleton.h"
#include "views/DrillPanel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>

namespace qvt::test {

// The main frame's answers about the drill page, without the frame.
class DrillPageServices : public ProgramServices {
public:
    void RelayoutDrillPage() override { PerformerListSingleton::GetInstance()->RelayoutDrillPage(); }
    wxWindow* GetTextBoxParent() const override { return PerformerListSingleton::GetInstance()->GetDrillPanel(); }
};

class DrillPageFixture : public ::testing::Test {
public:
    static constexpr int kPerformers = 6;

    void SetUp() override
    {
        Reset();
        Gui* gui = Gui::GetInstance();
        gui->InitializeGL();
        gui->CreateGrid();
        sets = DrillSetListSingleton::GetInstance();
        for (int i = 0; i < 3; ++i)
            sets->AddNewSet(8, -1, false, true);
        list = PerformerListSingleton::GetInstance();
        for (int i = 0; i < kPerformers; ++i) {
            auto performer = list->AddPerformer(-5.0f + 2.0f * i, -2.0f, "James");
            performer->SetTag("A" + std::to_string(i + 1));
            performer->SetColour(wxColour(200, 30 + 20 * i, 30));
            performer->SetPosition(VECTOR3(-5.0f + 2.0f * i, 2.0f, 0), 2, 0);
            performer->SetPosition(VECTOR3(-8.0f + 3.0f * i, 4.0f, 0), 3, 0);
            // Labels above their dots.
            for (int set = 1; set <= 3; ++set)
                performer->SetLabel(VECTOR2(0, -1), 45.0f, set, 0);
        }
        line = std::make_shared<FormLine>();
        line->SetName("Form 1 Set 1 Subset 0");
        line->SetPoint(VECTOR2(-5, -2), 0);
        line->SetPoint(VECTOR2(5, -2), 1);
        line->SetComplete(true);
        line->SetNumberOfDots(kPerformers);
        sets->GetSubset(1, 0)->GetForms().push_back(line);
        for (int i = 0; i < kPerformers; ++i)
            line->PutPerformerOnDot(std::to_string(i + 1), i);

        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(-16, 5), VECTOR2(-9, 7));
        box.CenterRotateWidget();
        box.SetFontFieldSize(0.45f);
        box.SetContent("Horns face the box on count 5");
        sets->GetSubset(1, 0)->AddTextCtrl(box);
        for (int set = 1; set <= 3; ++set)
            sets->GetSubset(set, 0)->SetNotes(wxString::Format("Notes of set %d: hold the arc, eyes up", set));
        sets->SetCurrentSetAndCount(1, 0);

        frame = new wxFrame(nullptr, wxID_ANY, "Drill page", wxDefaultPosition, wxSize(1400, 900));
        panel = new DrillPanel(frame);
        panel->SetPageSetupProvider([] { return PageSetupMm(); });
        // Presses reach the tools as in the program: the default tool selects the performers.
        panel->SetToolLink(&ToolSingleton::Link());
        panel->SetSize(frame->GetClientSize());
        panel->SetLocked(false);
        for (int set = 1; set <= 3; ++set) {
            sets->SetCurrentSetAndCount(set, 0);
            panel->SetDrillSet(-1);
            sets->GetSubset(set, 0)->SetPrintUserScale(0.07, 0.07);
            panel->ComputePageLayout(panel->GetClientSize());
            panel->CenterField();
        }
        sets->SetCurrentSetAndCount(1, 0);
        panel->SetDrillSet(-1);
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        panel = nullptr;
        wxTheApp->ProcessIdle();
        Reset();
    }

    static void Reset()
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        DrillDocument::DestroyInstance();
        Gui::DestroyInstance();
    }

    std::shared_ptr<Performer> P(int number) { return list->GetPerformerByName(std::to_string(number)); }

    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* list = nullptr;
    std::shared_ptr<FormLine> line;
    wxFrame* frame = nullptr;
    DrillPanel* panel = nullptr;
    DrillPageServices services;
    ScopedProgramServices installed{services};
};

} // namespace qvt::test
