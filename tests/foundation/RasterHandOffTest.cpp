// The commands go to the renderer once a hand-off's worth of vertices has been sent since the last flush, and at
// its end only when something is still waiting.

#include "foundation/RasterHandOff.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

TEST(RasterHandOffTest, FlushesOnceTheVerticesSentReachTheIntervalAndAtTheEndOnlyWhatWaits)
{
    struct Case {
        std::vector<std::size_t> draws;
        // After each draw, then after the closing Now: the flushes so far.
        std::vector<int> flushes;
    };
    const Case cases[] = {
        {{}, {0}},
        {{0, 0}, {0, 0, 0}},
        {{99}, {0, 1}},
        {{100}, {1, 1}},
        {{40, 40, 40}, {0, 0, 1, 1}},
        {{40, 40}, {0, 0, 1}},
        {{250, 10, 90}, {1, 1, 2, 2}},
        {{60, 60, 60, 60}, {0, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        int flushes = 0;
        qvt::gl::RasterHandOff handOff([&flushes] { ++flushes; }, 100);
        std::vector<int> seen;
        for (std::size_t vertices : c.draws) {
            handOff.Sent(vertices);
            seen.push_back(flushes);
        }
        handOff.Now();
        seen.push_back(flushes);
        EXPECT_EQ(seen, c.flushes) << "draws: " << c.draws.size();
    }
}

} // namespace
