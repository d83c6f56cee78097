#pragma once
// The form tools on a real drill: the fixture drill "show.drl" opened by the drill document into the real set
// list, performer list and undo stack, the real tool switcher with a stub frame (its panels are children of a
// hidden frame), and the program services the model asks for the tool mode and the switcher. Presses, drags and
// releases reach the open tool the way the field views send them.

#include "drillfile/DrillDocument.h"
#include "forms/Form.h"
#include "formtools/ToolForm.h"
#include "foundation/ProgramServices.h"
#include "platform/Prompt.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "tools/ToolTestSupport.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qvt::test {

// The main frame's answers as far as the model asks them of the tools.
class FormToolServices : public ProgramServices {
public:
    int GetToolMode() const override { return ToolSingleton::GetInstance()->GetToolMode(); }
    bool SetTool(int tool) override { return ToolSingleton::GetInstance()->SetTool(static_cast<ToolId>(tool)); }
    int GetCurrentToolId() const override { return ToolSingleton::GetInstance()->GetCurrentToolId(); }
    bool HasActiveTool() const override { return ToolSingleton::GetInstance()->HasActiveTool(); }
    void UpdateToolDisplay() override { ToolSingleton::GetInstance()->UpdateToolDisplay(); }
};

class FormToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DrillDocument::GetInstance()->LoadDrl(QUORVANT_TEST_FIXTURES "/drills/show.drl"));
        UndoSingleton::GetInstance()->ClearAll();
        m_window = new wxFrame(nullptr, wxID_ANY, "form tools");
        m_frame = std::make_unique<FakeToolFrame>(m_window);
        m_host.m_panes["Information"] = {nullptr, {}, true};
        Switcher()->SetPaneHost(&m_host);
        Switcher()->SetFrame(m_frame.get());
    }
    void TearDown() override
    {
        ToolSingleton::DestroyInstance();
        m_window->Destroy();
    }

    static ToolSingleton* Switcher() { return ToolSingleton::GetInstance(); }
    static DrillSetListSingleton* Sets() { return DrillSetListSingleton::GetInstance(); }
    static UndoSingleton* Undo() { return UndoSingleton::GetInstance(); }

    // Opens the tool at the subset from its command, the way the Forms menu does: the subset's forms deselected,
    // the tool opened (or kept) and a new form started.
    template <class ToolClass>
    ToolClass& Open(ToolId id, int set = 3, int subset = 0)
    {
        Sets()->SetCurrentSetSubsetAndCount(set, subset, 0);
        Sets()->DeselectAllForms("");
        EXPECT_TRUE(Switcher()->OpenFromCommand(id));
        auto* tool = dynamic_cast<ToolClass*>(Switcher()->GetCurrentTool());
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    ToolForm* OpenTool() const { return dynamic_cast<ToolForm*>(Switcher()->GetCurrentTool()); }

    // A press, drag and release at field points in the 3D view, as the field view sends them through the tool
    // link: a tool that takes presses sees the snapped press first; the drag and the release follow by the tool's
    // row.
    static views::ToolPointer At(float x, float y, views::ToolHit hit = {}, int modifiers = 0)
    {
        views::ToolPointer pointer;
        pointer.view = views::ToolView::Field3D;
        pointer.field = VECTOR3(x, y, 0.0f);
        pointer.hit = std::move(hit);
        pointer.modifiers = modifiers;
        return pointer;
    }
    bool Press(float x, float y)
    {
        return Switcher()->TakesLeftMouseDown() && Switcher()->PressBeforePick(At(x, y));
    }
    void Drag(float x, float y)
    {
        if (Switcher()->GetPressDrag() == views::PressDrag::Tool)
            Switcher()->Drag(At(x, y));
    }
    void Release(float x, float y)
    {
        if (Switcher()->GetPressDrag() == views::PressDrag::Tool)
            Switcher()->Release(At(x, y));
    }
    // A press that picked the hit, as the field view hands it to the tools: the open tool, then the default tool.
    bool PressOn(views::ToolHit hit, float x, float y, int modifiers = 0)
    {
        return Switcher()->Press(At(x, y, std::move(hit), modifiers));
    }
    // The hit of a form's part: its index in the current subset and its own names (the part first).
    static views::ToolHit FormHit(const std::shared_ptr<Form>& form, std::vector<int> handle)
    {
        views::ToolHit hit;
        const auto& forms = Forms();
        hit.kind = handle.size() >= 2 && handle[0] == 3 ? views::ToolHit::Kind::FormSegment
                                                        : views::ToolHit::Kind::FormHandle;
        hit.index = static_cast<int>(std::find(forms.begin(), forms.end(), form) - forms.begin());
        hit.handle = std::move(handle);
        return hit;
    }
    void Draw(float x0, float y0, float x1, float y1)
    {
        ASSERT_TRUE(Press(x0, y0));
        Drag((x0 + x1) / 2, (y0 + y1) / 2);
        Drag(x1, y1);
        Release(x1, y1);
    }

    // The forms of the current subset.
    static const std::vector<std::shared_ptr<Form>>& Forms() { return Sets()->GetDrillSetAt(-1)->GetSubset(-1)->GetForms(); }
    template <class FormType>
    static std::shared_ptr<FormType> LastForm()
    {
        return Forms().empty() ? nullptr : std::dynamic_pointer_cast<FormType>(Forms().back());
    }

    platform::ScriptedPrompt m_prompt;
    platform::ScopedPrompt m_scopedPrompt{m_prompt};
    FormToolServices m_services;
    ScopedProgramServices m_installed{m_services};
    wxFrame* m_window = nullptr;
    std::unique_ptr<FakeToolFrame> m_frame;
    FakePaneHost m_host;
};

}  // namespace qvt::test
