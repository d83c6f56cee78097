/*
 * Turns points about a pivot and keeps the arm end at the matching angle. Apart from Reset,
 * changes to pivot or angle end in SetAngle, which computes the arm from both and from the arm
 * length the program services give; a new pivot must therefore be stored before that call. A drag
 * enters through MoveHandle, which moves the pivot or passes on to RotateTo.
 */
#include "foundation/WidgetRotate.h"

#include "foundation/ProgramServices.h"
#include "platform/KeyState.h"

#include <wx/intl.h>

#include <cmath>

// Puts the arm at distance 1 without asking for the arm length; the next SetAngle replaces it.
void WidgetRotate::Reset()
{
    m_angle = 0.0;
    m_center = VECTOR2(0.0f, 0.0f);
    m_handle = VECTOR2(0.0f, -1.0f);
}

double WidgetRotate::SetAngle(double angle)
{
    const double r = qvt::GetProgramServices().GetRotateArmLength();
    const double change = angle - m_angle;
    m_angle = angle;
    // RotateVector2 counts from +x, hence the -90: angle 0 gives (0, -r) and angle 90 gives (r,
    // 0), relative to the pivot.
    m_handle = RotateVector2(VECTOR2(static_cast<float>(r), 0.0f), m_angle - 90.0) + m_center;
    return change;
}

void WidgetRotate::SetCenter(const VECTOR3& center)
{
    m_center.Set(center.x, center.y);
    SetAngle(m_angle);
}

void WidgetRotate::Translate(const VECTOR3& offset)
{
    m_center += VECTOR2(offset.x, offset.y);
    SetAngle(m_angle);
}

void WidgetRotate::TranslatePoints(const VECTOR3& offset, std::vector<VECTOR3*>* points)
{
    if (!points)
        return;
    for (VECTOR3* p : *points)
        if (p)
            *p += offset;
}

void WidgetRotate::TurnPoints(double degrees, std::vector<VECTOR3*>* points) const
{
    if (!points)
        return;
    for (VECTOR3* p : *points) {
        if (!p)
            continue;
        const VECTOR2 turned = RotateVector2(VECTOR2(p->x, p->y) - m_center, degrees) + m_center;
        *p = turned;
    }
}

double WidgetRotate::Rotate(double degrees, std::vector<VECTOR3*>* points)
{
    TurnPoints(degrees, points);
    // The sum is not wrapped: 350 plus 20 is stored as 370.
    return SetAngle(m_angle + degrees);
}

double WidgetRotate::RotateTo(const VECTOR2& point, std::vector<VECTOR3*>* points)
{
    const VECTOR2 v = point - m_center;
    // A point on the centre gives no direction: the handle and the points stay.
    if (v.x == 0.0f && v.y == 0.0f)
        return 0.0;
    // With v.x = 0 the quotient is infinite and atan yields 90 or -90 degrees.
    const float quotient = v.y / v.x;
    double a = std::atan(static_cast<double>(quotient)) * 57.2957795131;
    // atan covers only the right half-plane: (-1, 1) gives -45 + 180 = 135, and (-1, -1) gives 45
    // - 180 = -135.
    if (v.x < 0.0f)
        a = v.y >= 0.0f ? a + 180.0 : a - 180.0;
    if (qvt::platform::IsControlAlone()) {
        // Snaps to the multiple less than 22.5 away, so 30 becomes 45; exactly 22.5 matches none
        // and stays.
        for (double candidate = -180.0; candidate <= 180.0; candidate += 45.0) {
            if (std::fabs(a - candidate) < 22.5) {
                a = candidate;
                break;
            }
        }
    }
    const double change = SetAngle(a + 90.0);
    TurnPoints(change, points);
    return change;
}

double WidgetRotate::MoveHandle(const VECTOR3& point, int id, std::vector<VECTOR3*>* points)
{
    if (id == WIDGET_ROTATE_CENTER) {
        // The offset needs the old pivot, so the points move first.
        if (points && !qvt::platform::IsControlAlone())
            TranslatePoints(VECTOR3(point.x - m_center.x, point.y - m_center.y, 0.0f), points);
        m_center.Set(point.x, point.y);
        SetAngle(m_angle);
        return 0.0;
    }
    return RotateTo(VECTOR2(point.x, point.y), points);
}

void WidgetRotate::Flip(int axis, const VECTOR2* point)
{
    if (axis != 0 && axis != 1)
        return;
    const float p = point ? (*point)[axis] : m_center[axis];
    m_center[axis] = p - (m_center[axis] - p);
    m_handle[axis] = p - (m_handle[axis] - p);
    // Mirroring x turns 30 into 330, mirroring y turns it into 150. The 540 keeps larger angles
    // from going negative: 270 stays 270.
    if (axis == 0)
        SetAngle(360.0 - m_angle);
    else
        SetAngle(m_angle <= 180.0 ? 180.0 - m_angle : 540.0 - m_angle);
}

wxString WidgetRotate::GetRotateText() const
{
    return wxString::Format(_("Rotate: %4.2f"), m_angle);
}
