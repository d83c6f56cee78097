/*
 * Registers the set commands first, then the playback commands.
 */
#include "timeline/Register.h"

#include "timeline/TimelineCommands.h"

namespace qvt::timeline {

void RegisterCommands()
{
    RegisterSetCommands();
    RegisterPlaybackCommands();
}

}  // namespace qvt::timeline
