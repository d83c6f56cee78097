#include "setdata/ThreadCountEvent.h"

namespace qvt {

namespace {

MsPerCountSource g_msPerCountSource = nullptr;

} // namespace

void SetMsPerCountSource(MsPerCountSource source)
{
    g_msPerCountSource = source;
}

long long GetPlaybackMsPerCount()
{
    return g_msPerCountSource ? g_msPerCountSource() : 0;
}

int DelayedEventSleepMs(double delay, long long msPerCount)
{
    const double ms = static_cast<double>(msPerCount) * delay;
    // Out-of-range values (and NaN) would not survive the truncation; they take effect at once like any delay
    // beyond the limit.
    if (!(ms > -1.0 && ms < 5001.0))
        return 0;
    const int truncated = static_cast<int>(ms);
    return (truncated > 5000 || truncated < 0) ? 0 : truncated;
}

} // namespace qvt
