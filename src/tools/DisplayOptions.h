#pragma once
// What the display options tool edits, as a table that its panel is built from and the tests walk: three
// sections ("Performance", "2D View Config", "3D View Config"), each a run of groups, a group a label over a
// column of check boxes or of radio buttons. Each control reads and writes one setting: of all views, of the view
// shown (the canvas textures), or of the 2D (index 0) or 3D (index 1) display settings, whichever view is shown.
// Radio buttons carry the code they choose as their window id.

#include <functional>
#include <vector>

namespace qvt::tools {

struct DisplaySwitch {
    const char* label;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

struct DisplayChoice {
    int code;  // the value written, also the radio button's window id
    const char* label;
};

struct DisplayGroup {
    int section;                          // 0 Performance, 1 2D View Config, 2 3D View Config
    const char* label;                    // "Enable:", "Performer Style:", ...
    std::vector<DisplaySwitch> switches;  // check boxes; empty for a radio group
    std::vector<DisplayChoice> choices;   // radio buttons; empty for a group of check boxes
    std::function<int()> getChoice;
    std::function<void(int)> setChoice;
};

// The section titles, in order.
const std::vector<const char*>& DisplaySectionTitles();
// Every group, section after section, in the order the panel shows them.
const std::vector<DisplayGroup>& DisplayGroups();

}  // namespace qvt::tools
