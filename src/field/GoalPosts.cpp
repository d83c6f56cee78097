/*
 * Builds the goal posts of both ends as axis-aligned boxes. Each turn of the loop lays one end's
 * bars as centre lines, from the base post up to the two uprights, and a helper thickens each line
 * into a box. The side's sign mirrors x, so both ends get the same bars.
 */
#include "field/GoalPosts.h"

#include <algorithm>

namespace qvt::field {

namespace {

constexpr float kCrossbarHeight = 1.0f;
constexpr float kUprightTop = 4.0f;
constexpr float kBaseBehind = 0.6f;
constexpr float kBaseHalf = 0.035f;
constexpr float kBarHalf = 0.02f;

// The box of a round bar between two points: standing bars keep their ends, lying ones are as thick as wide.
Beam Around(const VECTOR3& a, const VECTOR3& b, float half)
{
    // The exact comparison holds because both ends of a lying bar are given the same height value:
    // the crossbar's box runs from 0.98 to 1.02 in z.
    const float zHalf = a.z == b.z ? half : 0.0f;
    return {VECTOR3(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::min(a.z, b.z) - zHalf),
            VECTOR3(std::max(a.x, b.x) + half, std::max(a.y, b.y) + half, std::max(a.z, b.z) + zHalf)};
}

}  // namespace

std::vector<Beam> GoalPostBeams(float endLine, bool highSchool)
{
    // Half the gap in units of 10 ft: 0.925 * 20 = 18.5 ft between the uprights, 1.1667 * 20 =
    // 23.33 ft.
    const float halfWidth = highSchool ? 1.1667f : 0.925f;
    std::vector<Beam> beams;
    for (float side : {-1.0f, 1.0f}) {
        const float line = side * endLine;
        const float base = side * (endLine + kBaseBehind);
        const float arm = kCrossbarHeight - 0.15f;
        beams.push_back(Around(VECTOR3(base, 0.0f, 0.0f), VECTOR3(base, 0.0f, arm), kBaseHalf));
        beams.push_back(Around(VECTOR3(base, 0.0f, arm), VECTOR3(line, 0.0f, arm), kBarHalf));
        beams.push_back(Around(VECTOR3(line, 0.0f, arm), VECTOR3(line, 0.0f, kCrossbarHeight), kBarHalf));
        beams.push_back(Around(VECTOR3(line, -halfWidth, kCrossbarHeight), VECTOR3(line, halfWidth, kCrossbarHeight),
                               kBarHalf));
        for (float y : {-halfWidth, halfWidth})
            beams.push_back(Around(VECTOR3(line, y, kCrossbarHeight), VECTOR3(line, y, kUprightTop), kBarHalf));
    }
    return beams;
}

} // namespace qvt::field
