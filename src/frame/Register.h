#pragma once
// The frame registers its own commands with the command registry, as every folder registers its own: the drill's
// file commands (the frame asks for the file and hands it to the drill document), Exit, the view modes, lighting,
// the selection types, the snap distance and the display switches of its toggle tool bar. They run on the frame
// that hosts them.

namespace qvt::frame {

void RegisterCommands();

}  // namespace qvt::frame
