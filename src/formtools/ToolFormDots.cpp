/*
 * Supplies the translated labels that the edit templates of ToolFormDots hand to EditForm, looked
 * up at each call.
 */
#include "formtools/ToolFormDots.h"

#include <wx/intl.h>

std::string ToolFormDots::LockLabel(qvt::formtools::FormLock lock)
{
    switch (lock) {
    case qvt::formtools::FormLock::NumberOfDots: return _("Lock Number of Dots").ToStdString();
    case qvt::formtools::FormLock::Length: return _("Lock Length").ToStdString();
    // The interval leaves the switch for the return below, which also gives any value outside the
    // enumeration a label.
    case qvt::formtools::FormLock::Interval: break;
    }
    return _("Lock Interval").ToStdString();
}

std::string ToolFormDots::DotCountLabel()
{
    return _("Number of Dots").ToStdString();
}

std::string ToolFormDots::IntervalLabel()
{
    return _("Interval").ToStdString();
}

std::string ToolFormDots::SidesLabel()
{
    return _("Number of Sides").ToStdString();
}
