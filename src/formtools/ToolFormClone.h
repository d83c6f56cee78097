#pragma once
// The clone tool (815): it opens ready to set the points of a shape, one press in a field view each; the first
// point puts a new clone into the current subset, and "Finish Setting Points" ends the shape and records the
// clone as one undo step (a clone abandoned before that leaves nothing behind). The shape is then repeated: a
// number of copies, each moved by an offset in paces and turned by a rotational offset from the one before, a
// dot on every point of every copy. "Add New Dots" sets more points on the current clone, each an undo step of
// its own. While points are being set the tool holds the rest of the program back; the create button finishes
// the points while it does, and starts a new clone otherwise, so a tool chosen again before its first point
// simply waits for that point again.

#include "formtools/ToolForm.h"

#include <optional>

class FormClone;

class ToolFormClone : public ToolForm {
public:
    static constexpr int kMostClones = 100;
    static constexpr int kMostPaces = 100;

    // What the panel shows of the current clone.
    struct Values {
        int dots = 0;
        int clones = 1;
        int offset[2] = {8, 0};  // paces
        float rotation = 0.0f;   // degrees
        int points = 0;          // of the shape
    };

    ToolFormClone();
    ~ToolFormClone() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    bool IsRestrictingFunctionality() override { return IsCreating(); }

    // The create/finish button: finishes the points while they are being set, else starts a new clone.
    void CreateOrFinish();
    void FinishSettingPoints();
    // More points for the current clone; false without one, or while points are being set.
    bool AddNewDots();

    std::optional<Values> GetValues();
    // Each one undo step; false when nothing changed.
    bool SetNumberOfClones(int clones);
    // index 0 across (x), 1 along (y).
    bool SetOffset(int index, int paces);
    bool SetRotationalOffset(float degrees);
    // The shape keeps at least two points.
    bool DeleteDot(int index);

protected:
    const char* ContextText() const override { return "Clone"; }

private:
    FormClone* prv_Clone();
};
