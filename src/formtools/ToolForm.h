#pragma once
// The base of the form tools. A form tool creates a form of its type where the user presses on the field, then
// edits the form that is current in it from its panel; a form that the user selects alone in form mode opens the
// tool of its type and becomes its current form, and a deselected form is let go (FormHandOver.h).
//
// Creation: while the tool is creating it takes the next press before anything is picked (its left-click flag
// follows the creation flag). A tool whose creating press ends the creation (line, circle) records the new form
// as one undo step at once; a tool whose creation goes on through the drag (arc) records it at the release, and a
// creation abandoned before that (another form handed over, "Create New Form", the mode left, the tool closed)
// takes its form out of the drill again and leaves nothing on the undo stack.
//
// Every panel edit is one undo step (EditForm), made only while the current form is valid: still selected, and
// still a form of the current subset (an undone creation or another set leaves the tool without a form).

#include "edits/EditCommit.h"
#include "edits/FormEdits.h"
#include "tools/Tool.h"

#include <memory>
#include <optional>
#include <string>

class Form;

class ToolForm : public Tool {
public:
    explicit ToolForm(bool creating);
    ~ToolForm() override;

    // ---- Creation --------------------------------------------------------------------------------------------
    bool IsCreating() const { return m_creating; }
    // The next press in a field view goes to the tool before any picking.
    void BeginCreation();
    void EndCreation();
    // Form mode was left while the tool was creating: the creation ends and what it had made is taken out.
    virtual void EndFormCreation();
    // No current form, and creation mode: the next press makes a form ("Create New Form", the Forms menu).
    virtual void StartNewForm();

    // ---- The current form ------------------------------------------------------------------------------------
    const std::shared_ptr<Form>& GetCurrentForm() const { return m_form; }
    // Makes the form (or none) current and ends creation; a form still being created is taken out of the drill.
    void SetCurrentForm(std::shared_ptr<Form> form);
    // True while the current form is selected and stands in the current subset; otherwise the tool lets it go.
    bool HasValidForm();
    // Lets the form go when it is the current one.
    void ReleaseForm(const Form& form);

    // ---- The panel's edits shared by the form tools, each false when it changed nothing -----------------------
    // Deletes every selected form of the current subset, as one undo step (recorded by the set list).
    bool DeleteForm();
    // Flips the form about the centre of its extents: axis 0 left and right, 1 front and back.
    bool Flip(int axis);
    bool ReverseAll();
    // Only while the form keeps a selection of dots.
    bool ReverseLastSelection();
    // Takes out the dots nobody stands on and spreads the rest over the form.
    bool ExpandToFit();
    // The slide-order slider moved to value: the performers move that many dots on from where the slider was.
    // The moves of one slide make one undo step.
    bool SlideOrder(int value);
    // The slider's maximum after a refresh: the form's number of dots when it changed since the last refresh
    // (the slider then goes back to 0), else nothing.
    std::optional<int> TakeSlideOrderReset();

    // ---- Tool ------------------------------------------------------------------------------------------------
    // The drag after a creating press that grabbed a handle of the new form: the handle follows.
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    // Chosen from the Forms menu or the tool bar: a new form.
    void CommandChosen() override { StartNewForm(); }
    // Form mode left while creating: the creation ends (EndFormCreation).
    void ToolModeChosen(int mode) override;
    bool Reset(ToolResetReason reason) override;

protected:
    // What the tool reports to the tool context when it starts a form ("Line Form").
    virtual const char* ContextText() const = 0;

    // The current form as its type, while it is valid; null otherwise.
    template <class FormType>
    FormType* CurrentAs()
    {
        return HasValidForm() ? dynamic_cast<FormType*>(m_form.get()) : nullptr;
    }

    // One edit of the current form as one undo step labelled label: the form is staged as it is, changed, the
    // step pushed when the form changed, the views redrawn and the panel refreshed. False, with nothing done,
    // without a valid form. While the form's creation goes on (a curve or a clone between its points) the edit
    // joins the creation.
    template <class FormType, class Change>
    bool EditForm(const std::string& label, Change&& change)
    {
        FormType* form = CurrentAs<FormType>();
        if (!form)
            return false;
        if (IsHoldingCreation()) {
            // Part of the creation still going on, which is recorded as it ends.
            change(*form);
        } else {
            // An edit that leaves the form as it was (Expand to Fit with every dot taken) records nothing.
            qvt::edits::FormsDrag edit(label, {m_form});
            change(*form);
            edit.End();
        }
        RefreshViews();
        UpdateToolDisplay();
        return true;
    }

    // ---- The creating press ----------------------------------------------------------------------------------
    // Adds the new form to the current subset under its next name, selected, and makes it current.
    void AddCreatedForm(const std::shared_ptr<Form>& form);
    // Records the current form's creation as one undo step now.
    void RecordCreation();
    // The creation goes on after the press: it is recorded when AcceptCreation ends it, and taken out of the
    // drill when it is abandoned first.
    void HoldCreation();
    void AcceptCreation();
    bool IsHoldingCreation() const { return m_heldCreation.has_value(); }
    // The drag that follows the press moves that handle of the new form.
    void GrabCreatedHandle(int handle);
    // The point of a press as the tool uses it: on the grid.
    static VECTOR3 Snapped(const VECTOR3& point);

    static void RefreshViews();

private:
    struct Place {
        int set;
        int subset;
    };
    void prv_TakeOut(const std::shared_ptr<Form>& form, const Place& place);

    std::shared_ptr<Form> m_form;
    bool m_creating;
    // Where the form whose creation goes on was added.
    std::optional<Place> m_heldCreation;
    bool m_handleGrabbed = false;
    // The slide-order slider: where it is, the number of dots it was set for, and the undo step of its slide.
    int m_slideValue = 0;
    int m_slideDots = 0;
    std::unique_ptr<qvt::edits::EditCommit> m_slideCommit;
};
