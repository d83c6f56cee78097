#pragma once
// The undo tests' small drill (3 sets, set 2 in two subsets, performers 1 to 5) with a timeline model installed,
// whose tool range the revert and switch tools pin and aim, and a frame to hold their panels.

#include "undo/UndoFixture.h"

#include "performertools/ToolRangeTarget.h"
#include "timing/TimelineModel.h"
#include "undo/UndoSingleton.h"

#include <wx/frame.h>

#include <memory>

namespace qvt::test {

class RangeToolFixture : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        m_timeline = std::make_unique<TimelineModel>();
        m_timeline->Install();
        m_window = new wxFrame(nullptr, wxID_ANY, "range tool");
    }
    void TearDown() override
    {
        if (m_window)
            m_window->Destroy();
        m_window = nullptr;
        m_timeline.reset();
        UndoFixture::TearDown();
    }
    void Select(const std::vector<int>& numbers)
    {
        list->ClearSelection();
        for (int n : numbers)
            list->SelectPerformer(std::to_string(n), false);
    }
    int UndoSteps() const { return UndoSingleton::GetInstance()->GetUndoCount(); }
    TimeRange& Range() { return m_timeline->GetToolRange(); }

    std::unique_ptr<TimelineModel> m_timeline;
    wxFrame* m_window = nullptr;
};

}  // namespace qvt::test
