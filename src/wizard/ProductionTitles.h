#pragma once
// The rule the productions page holds its titles to before it is left: none blank, no two the same (letter case
// counts, and a single space is a title).

#include <wx/string.h>

#include <vector>

class ProductionTitles {
public:
    enum class Refusal { None, Blank, Repeated };
    struct Check {
        Refusal refusal = Refusal::None;
        int row = -1;  // the first refused row; -1 when none is
    };
    // The rows are checked in order: the rows before the first refused one pass.
    static Check First(const std::vector<wxString>& titles);
    // The message that names the refusal ("Message" box text).
    static wxString Message(Refusal refusal);
};
