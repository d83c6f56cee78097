// The draw entry points of the performer list that the views call.

#include "performerlist/PerformerListSingleton.h"

void PerformerListSingleton::DrawAllPerformers(int /*mode*/, int /*set*/, int /*subset*/)
{
    // Drawing outside playback: the delayed count events no longer scale with a played set.
    msPerCount = 0;
}
