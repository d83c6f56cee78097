/*
 * Keeps an eye point and a target point together, and instantiates the serialize template for the
 * writing and the reading archive, since its body is visible only here.
 */
#include "foundation/CameraView.h"

#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>

CameraView::CameraView() : m_eye(0.0f, -0.1f, 21.0f), m_target(0.0f, 0.0f, 0.0f) {}

CameraView::CameraView(const VECTOR3& eye, const VECTOR3& target) : m_eye(eye), m_target(target) {}

void CameraView::Set(const VECTOR3& eye, const VECTOR3& target)
{
    m_eye = eye;
    m_target = target;
}

bool CameraView::operator==(const CameraView& other) const
{
    return m_eye == other.m_eye && m_target == other.m_target;
}

template <class Archive>
void CameraView::serialize(Archive& ar, const unsigned int /*version*/)
{
    // This order is the stored layout; swapping the lines would silently exchange both points.
    ar & m_eye;
    ar & m_target;
}

template void CameraView::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CameraView::serialize(qvt::TextIArchive&, const unsigned int);
