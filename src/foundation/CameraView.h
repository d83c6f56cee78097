#pragma once
// A saved camera position: where the eye stands and the point it looks at, in field units. The settings keep
// five of them for the camera presets and the camera tool.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class CameraView {
public:
    // Above the field centre, 21 units up and 0.1 towards the front, looking at the centre.
    CameraView();
    CameraView(const VECTOR3& eye, const VECTOR3& target);

    VECTOR3 GetEye() const { return m_eye; }
    VECTOR3 GetTarget() const { return m_target; }
    void SetEye(const VECTOR3& eye) { m_eye = eye; }
    void SetTarget(const VECTOR3& target) { m_target = target; }
    void Set(const VECTOR3& eye, const VECTOR3& target);

    // Exact component comparison of both points.
    bool operator==(const CameraView& other) const;
    bool operator!=(const CameraView& other) const { return !(*this == other); }

private:
    friend class boost::serialization::access;
    // Class version 0: eye, then target.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    VECTOR3 m_eye;
    VECTOR3 m_target;
};

BOOST_CLASS_VERSION(CameraView, 0)
BOOST_CLASS_TRACKING(CameraView, boost::serialization::track_never)
