#pragma once
// The form tools whose form counts dots along its shape: the line, the arc and the circle. Their panels show the
// same values (the number of dots, the interval in steps, the length or radius in feet, the number of sides,
// the locks) and send the same edits, so one panel (FormDotsPanel) serves the three through the operations
// below; each tool says what its form does with them.

#include "formtools/FormLocks.h"
#include "formtools/ToolForm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

class ToolFormDots : public ToolForm {
public:
    // What the panel shows of the current form.
    struct Values {
        int dots = 0;
        float interval = 0.0f;  // steps
        float feet = 0.0f;      // the line's length, the circle's radius; ten feet to a field unit
        int sides = 0;          // the arc's and circle's
        qvt::formtools::FormLocks locks;
        bool dotSelection = false;  // the form keeps a selection of dots
    };

    using ToolForm::ToolForm;

    // The current form's values; none without a valid form.
    virtual std::optional<Values> GetValues() = 0;
    // The panel's edits, each one undo step; false (or 0) when nothing changed. A new number of dots comes with
    // the interval the panel shows, a new interval with the number of dots it shows: a form whose dot count and
    // interval are both locked takes both.
    virtual bool SetNumberOfDots(int dots, float interval) = 0;
    virtual bool SetInterval(float steps, int dots) = 0;
    virtual bool SetFeet(float /*feet*/) { return false; }
    // The number of sides applied (raised to the form's least), 0 when nothing changed.
    virtual int SetNumberOfSides(int /*sides*/) { return 0; }
    virtual bool ClickLock(qvt::formtools::FormLock lock) = 0;

protected:
    // The values every form of the three has; withLength: its length lock is shown (not the arc's).
    template <class FormType>
    static Values CommonValues(const FormType& form, bool withLength)
    {
        Values values;
        values.dots = form.GetNumberOfDots();
        values.interval = form.GetInterval();
        values.locks = {form.IsNumDotsLocked(), form.IsIntervalLocked(), withLength && form.IsLengthLocked()};
        values.dotSelection = form.IsDotSelectionMode();
        return values;
    }

    // A click on a lock box, one undo step; a refused click records nothing and the panel shows the form's locks
    // again. withLength: the form has a length lock of its own (not the arc).
    template <class FormType>
    bool EditLocks(qvt::formtools::FormLock clicked, bool withLength)
    {
        using qvt::formtools::FormLock;
        FormType* form = CurrentAs<FormType>();
        if (!form)
            return false;
        const qvt::formtools::FormLocks now{form->IsNumDotsLocked(), form->IsIntervalLocked(),
                                            withLength && form->IsLengthLocked()};
        const std::optional<qvt::formtools::FormLocks> next = qvt::formtools::ClickLock(now, clicked);
        if (!next || *next == now) {
            UpdateToolDisplay();
            return false;
        }
        return EditForm<FormType>(LockLabel(clicked), [&](FormType& edited) {
            edited.SetLock(static_cast<int>(FormLock::NumberOfDots), next->numberOfDots);
            edited.SetLock(static_cast<int>(FormLock::Interval), next->interval);
            if (withLength)
                edited.SetLock(static_cast<int>(FormLock::Length), next->length);
        });
    }

    // The number of dots (at least 1, else refused) or the interval (above 0) of a form with three locks (line,
    // circle): while both the number of dots and the interval are locked, both are kept and the form's size
    // follows; otherwise the other value follows and the size stays.
    template <class FormType>
    bool EditDotCount(int dots, float interval)
    {
        const bool both = BothCountsLocked<FormType>();
        if (dots < 1 || (both && interval <= 0.0f))
            return false;
        return EditForm<FormType>(DotCountLabel(), [=](FormType& form) {
            if (both)
                form.SetNumberOfDotsAndInterval(dots, interval);
            else
                form.SetNumberOfDots(dots);
            form.MoveAllPerformers();
            form.SetDotSelectionMode(false);
        });
    }
    template <class FormType>
    bool EditInterval(float steps, int dots)
    {
        const bool both = BothCountsLocked<FormType>();
        if (steps <= 0.0f || (both && dots < 1))
            return false;
        return EditForm<FormType>(IntervalLabel(), [=](FormType& form) {
            if (both)
                form.SetNumberOfDotsAndInterval(dots, steps);
            else
                form.SetInterval(steps);
            form.MoveAllPerformers();
        });
    }
    template <class FormType>
    bool BothCountsLocked()
    {
        const FormType* form = CurrentAs<FormType>();
        return form && form->IsNumDotsLocked() && form->IsIntervalLocked();
    }
    // The number of sides of an arc or a circle, raised to minimum; the form keeps sides + extraVertices
    // vertices. The number of sides applied, 0 without a valid form.
    template <class FormType>
    int EditSides(int sides, int minimum, int extraVertices)
    {
        sides = std::max(sides, minimum);
        const bool edited = EditForm<FormType>(SidesLabel(), [&](FormType& form) {
            form.SetNumberOfVertices(sides + extraVertices);
            form.SetDotSelectionMode(false);
        });
        return edited ? sides : 0;
    }

    // The length (line) or radius (circle) in feet, ten to a field unit (0 or more); an unchanged size is no edit.
    template <class FormType>
    bool EditFeet(float feet, float (FormType::*size)() const, void (FormType::*resize)(double),
                  const std::string& label)
    {
        const FormType* form = CurrentAs<FormType>();
        if (!form || feet < 0.0f || std::fabs((form->*size)() * 10.0f - feet) < 1e-4f)
            return false;
        return EditForm<FormType>(label, [&](FormType& edited) {
            (edited.*resize)(feet);
            edited.SetDotSelectionMode(false);
        });
    }

    static std::string LockLabel(qvt::formtools::FormLock lock);
    static std::string DotCountLabel();
    static std::string IntervalLabel();
    static std::string SidesLabel();

};
