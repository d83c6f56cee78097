#pragma once
// The commands that act on the selection and on the drill's history: Undo and Redo (the open tool's own history
// first), Copy, Paste, Select All, the flips, Hide and Show All, Delete Selected Performer, the forms files and the
// form conversion, and the arrow keys' move. What they act on follows the switcher's editing mode: performer mode
// the selected performers, form mode the selected forms of the current subset, any other mode nothing. The tools
// register them with their enable rules (RegisterSelectionCommands); each edit is one step of the drill's history.

class ToolHost;

namespace qvt::tools {

void RegisterSelectionCommands();

// Undo (redo false) or Redo: the open tool's own history when it keeps one, else the drill's.
void StepHistory(ToolHost& host, bool redo);
// The arrow key's move of the selection by a tenth of the grid's minor distance; only at a subset's first count
// (a bell elsewhere) and never on the drill page.
void MoveSelectionByKey(ToolHost& host, int keyCode);
// Performer > Delete Selected Performer, after a question; not recorded for undo.
void DeleteSelectedPerformers(ToolHost& host);

}  // namespace qvt::tools
