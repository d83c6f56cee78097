/*
 * Finds the first production title that breaks the naming rule and supplies the text that explains
 * the refusal.
 */
#include "wizard/ProductionTitles.h"

#include <wx/intl.h>

#include <algorithm>

ProductionTitles::Check ProductionTitles::First(const std::vector<wxString>& titles)
{
    for (size_t i = 0; i < titles.size(); ++i) {
        // Blank is tested first, so two empty titles are refused as blank at the first one, not as
        // repeated.
        if (titles[i].empty())
            return {Refusal::Blank, static_cast<int>(i)};
        // Only earlier rows are searched, so the later twin is reported: "A", "B", "A" gives row
        // 2.
        if (std::find(titles.begin(), titles.begin() + static_cast<long>(i), titles[i]) != titles.begin() + static_cast<long>(i))
            return {Refusal::Repeated, static_cast<int>(i)};
    }
    return {};
}

wxString ProductionTitles::Message(Refusal refusal)
{
    if (refusal == Refusal::Blank)
        return _("One or more Production Titles are blank.") + "\n" + _("They must all have a Name.");
    if (refusal == Refusal::Repeated)
        return _("One or more Production Titles are the same.") + "\n" + _("They must all be unique.");
    return wxString();
}
