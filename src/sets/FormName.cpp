/*
 * Reads alternating words and integers from one stream, so after the first failure the later
 * numbers keep their old values too.
 */
#include "sets/FormName.h"

#include <sstream>

bool ParseFormName(const std::string& name, int& set, int& subset, int& number)
{
    if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
        return false;
    std::istringstream in(name);
    std::string word;
    // A failed extraction can store 0, hence the locals.
    int n = number;
    int s = set;
    int ss = subset;
    if (in >> word >> n)
        number = n;
    if (in >> word >> s)
        set = s;
    if (in >> word >> ss)
        subset = ss;
    return true;
}
