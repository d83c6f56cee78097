#pragma once
// The goal posts at both ends of a football field, as boxes in field units (1 unit = 10 ft, z up): a base post
// 6 ft behind each end line, a gooseneck arm forward to the line, a crossbar 10 ft above the line and two
// uprights rising 30 ft above it, 18 ft 6 in apart (23 ft 4 in on a high school field).

#include "foundation/Vector.h"

#include <vector>

namespace qvt::field {

struct Beam {
    VECTOR3 min;
    VECTOR3 max;
};

// The beams of both goal posts; endLine is the distance of each end line from the field's centre.
std::vector<Beam> GoalPostBeams(float endLine, bool highSchool);

} // namespace qvt::field
