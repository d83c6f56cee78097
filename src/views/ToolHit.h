#pragma once
// What lies under the pointer, by kind, as the tools take it: the views turn what they pick (the names of a GL
// pick in the field views, the labels, arrow nodes, text boxes and dots of the drill page) into one of these, and
// no tool reads a pick's names itself.

#include <memory>
#include <vector>

class Bezier;
class DrillTextCtrlObj;
class Performer;

namespace qvt::views {

struct ToolHit {
    enum class Kind {
        None,             // nothing under the pointer
        ToolHandle,       // one of the open tool's own handles: part is the tool's first name, handle the rest
        Performer,        // the performer at index of the performer list
        SelectionHandle,  // the selection's rotate handle (part 902, handle 903 pivot or 904 arm) or its scale box
                          // (part 909, handle the corner 905 to 908)
        PathNode,         // a point of the path of the performer at index: part 320 the path to the next set, 321
                          // the path into the current subset; handle the motion object and its point
        GroupLine,        // the line of group index of a group list (part 0 the drill's groups, 1 the current
                          // subset's); handle the segment, which starts at that member
        FormHandle,       // a handle of the form at index of the current subset; handle as the form takes it: its
                          // part first (a node (0, node), a control point (1, segment, point), a clone's pivot 2, a
                          // scale box corner (909, corner), an end or shape handle by its number, the dots 525)
        FormSegment,      // a segment of a curve (3, segment) or the outline (527) of the form at index
        FormsWidget,      // the rotate handle of the selected forms: handle 903 pivot or 904 arm
        Label,            // the drill page: the label of performer (at index)
        ArrowNode,        // the drill page: node of a print arrow
        TextBox,          // the drill page: a text box, and the handle grabbed (boxHandle 0 its body)
    };

    Kind kind = Kind::None;
    int index = -1;
    int part = 0;
    std::vector<int> handle;
    std::shared_ptr<Performer> performer{};
    std::shared_ptr<Bezier> arrow{};
    int node = -1;
    DrillTextCtrlObj* box = nullptr;
    int boxHandle = 0;

    bool IsForm() const { return kind == Kind::FormHandle || kind == Kind::FormSegment; }
};

// The hit that the names of one pick record stand for (first the view's name: 800 the open tool, 204 the
// performers, 203 the forms, 1082 the group lines of group editing). Names too few for their kind, and kinds no
// drawing loads, are nothing.
ToolHit HitOfNames(const std::vector<unsigned int>& names);

}  // namespace qvt::views
