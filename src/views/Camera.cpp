// The camera's maths: placing, turning, panning, zooming, the saved states and the playback framing.
// Loading the projection into GL is in CameraDraw.cpp.

#include "views/Camera.h"

#include "performerlist/PerformerListSingleton.h"

#include <algorithm>
#include <cmath>

namespace {

// Field units per pixel: a 720-pixel window then shows 720 * 0.04 = 28.8 units. It serves the
// reset, the start of a framing and any zoom that is not above zero.
constexpr float kDefaultOrthoZoom = 0.04f;
// Replaces minDistance as the lower limit in ZoomDistance while a performer is followed.
constexpr float kFollowMinDistance = 0.01f;

} // namespace

Camera::Camera()
{
    // The default state gives only focus, angles and distance; the eye has to be derived from them
    // before anything reads it.
    UpdateLocation();
}

float Camera::GetZoom() const
{
    return IsPerspective() ? m_state._distance : m_state._orthoZoom;
}

float Camera::GetZoomFraction() const
{
    // 0 at the minimum and 1 at the maximum, so a larger value means further out. It is not
    // clamped: a followed performer lets the distance fall below minDistance, and the fraction is
    // then slightly negative.
    if (IsPerspective())
        return (m_state._distance - m_state.minDistance) / (m_state.maxDistance - m_state.minDistance);
    return (m_state._orthoZoom - m_state.minOrthoZoom) / (m_state.maxOrthoZoom - m_state.minOrthoZoom);
}

void Camera::SetViewType(int viewType)
{
    if (m_locked)
        return;
    m_state.viewType = viewType;
    ApplyProjection();
}

void Camera::SetMaxZoom(float value, int viewType)
{
    (viewType == 701 ? m_state.maxDistance : m_state.maxOrthoZoom) = value;
}

void Camera::SetMinZoom(float value, int viewType)
{
    (viewType == 701 ? m_state.minDistance : m_state.minOrthoZoom) = value;
}

bool Camera::IsFollowing() const
{
    // An installed query decides alone; the performer list is asked only when there is none.
    if (m_followQuery)
        return m_followQuery();
    return PerformerListSingleton::HasInstance() && PerformerListSingleton::GetInstance()->IsCameraFollowingPerformer();
}

// Derives the eye from focus, distance, pitch and heading, so it must run after a change to any of
// them. Pitch splits the distance into a ground length v.x and a height v.y, then heading turns
// the ground length round the focus. With distance 15, pitch 45, heading -90 and the focus at the
// origin, the eye is near (0, -10.6, 10.6).
void Camera::UpdateLocation()
{
    const VECTOR2 v = RotateVector2(VECTOR2(m_state._distance, 0.0f), m_state.pitch);
    const VECTOR2 w = RotateVector2(VECTOR2(v.x, 0.0f), m_state.heading);
    m_state._location = VECTOR3(m_state._focus.x + w.x, m_state._focus.y + w.y, m_state._focus.z + v.y);
    // Keeps the eye above the field plane, for instance when a negative pitch is allowed; distance
    // and pitch keep their values.
    if (m_state._location.z <= 0.0f)
        m_state._location.z = 0.1f;
}

void Camera::ClampAngles()
{
    const float lowest = IsFollowing() ? -45.0f : 6.5f;
    // Just short of 90, because straight down the view direction would be parallel to the z-up
    // vector of the look-at, which then has no defined sideways axis.
    if (m_state.pitch > 89.999f)
        m_state.pitch = 89.999f;
    else if (m_state.pitch < lowest)
        m_state.pitch = lowest;
    // Runs even when the pitch was within its limits, since the heading setters also rely on it to
    // move the eye.
    UpdateLocation();
    ApplyProjection();
}

void Camera::AddPitch(float degrees)
{
    m_state.pitch += degrees;
    ClampAngles();
}

void Camera::SetPitch(float degrees)
{
    m_state.pitch = degrees;
    ClampAngles();
}

void Camera::AddHeading(float degrees)
{
    m_state.heading += degrees;
    ClampAngles();
}

void Camera::SetHeading(float degrees)
{
    m_state.heading = degrees;
    ClampAngles();
}

void Camera::SetLocation(const VECTOR3& location)
{
    // Distance, pitch and heading stay as they were, so the next UpdateLocation places the eye
    // from those again.
    m_state._location = location;
    ApplyProjection();
}

void Camera::CentreOrthoWindowOn(const VECTOR3& point)
{
    // Written as a negation so that NaN is caught along with zero and negative values; the zoom is
    // a divisor below.
    if (!(m_state._orthoZoom > 0.0f))
        m_state._orthoZoom = kDefaultOrthoZoom;
    const float z = m_state._orthoZoom;
    // The point in pixels at this zoom, less half the window. At 0.04 in a 720-pixel window, x = 4
    // is pixel 100 and the left edge becomes -260.
    m_state._orthoLocation[0] = static_cast<int>(point.x / z - m_state.viewportWidth / 2.0f);
    m_state._orthoLocation[1] = static_cast<int>(point.y / z - m_state.viewportHeight / 2.0f);
}

void Camera::SetLocationAndFocus(const VECTOR3& location, const VECTOR3& focus)
{
    if (IsPerspective()) {
        m_state._location = location;
        m_state._focus = focus;
        const VECTOR3 d = location - focus;
        m_state._distance = static_cast<float>(d.GetLength());
        m_state.heading = VECTOR2(d.x, d.y).GetAngle();
        // Turning the ground offset back by the heading lays it on +x, so r.x is its length and
        // the pitch is the angle of (r.x, d.z). An offset of (0, -10, 10) gives r.x = 10 and pitch
        // 45.
        const VECTOR2 r = RotateVector2(VECTOR2(d.x, d.y), -m_state.heading);
        m_state.pitch = VECTOR2(r.x, d.z).GetAngle();
    } else {
        CentreOrthoWindowOn(focus);
    }
    ApplyProjection();
}

void Camera::SetFocus(const VECTOR3& point)
{
    if (m_state.viewType == 701) {
        const float height = m_state._focus.z;
        m_state._location.x += point.x - m_state._focus.x;
        m_state._location.y += point.y - m_state._focus.y;
        // The point may be m_state._focus itself, as in SetFocusHeight; the new value is complete
        // before it is assigned.
        m_state._focus = VECTOR3(point.x, point.y, height);
    } else {
        CentreOrthoWindowOn(point);
    }
    ApplyProjection();
}

void Camera::SetFocusHeight(float z)
{
    m_state._focus.z = z;
    // In view 701 the sideways shift is zero, so only the focus height changes and the eye stays
    // put.
    SetFocus(m_state._focus);
}

void Camera::CenterOnField()
{
    SetLocationAndFocus(VECTOR3(0.0f, m_state._location.y, m_state._location.z), VECTOR3());
}

bool Camera::FrameArea(const VECTOR2& minimum, const VECTOR2& maximum, float margin)
{
    const int width = m_state.viewportWidth, height = m_state.viewportHeight;
    if (IsPerspective() || width <= 0 || height <= 0)
        return false;
    // The floor keeps the divisors below positive even for a margin of 1 or more.
    const float shown = std::max(1.0f - margin, 0.05f);
    // The larger ratio wins so that both sides fit. A 57.6 by 12.8 box in a 720 by 320 window with
    // margin 0.2 needs 57.6 / 576 = 0.1 and 12.8 / 256 = 0.05, so the zoom is 0.1.
    const float zoom = std::max((maximum.x - minimum.x) / (width * shown), (maximum.y - minimum.y) / (height * shown));
    m_state._orthoZoom = std::clamp(zoom, m_state.minOrthoZoom, m_state.maxOrthoZoom);
    // Must follow the zoom, because the window's corner is stored in pixels at that zoom.
    SetFocus(VECTOR3((minimum.x + maximum.x) / 2.0f, (minimum.y + maximum.y) / 2.0f, 0.0f));
    return true;
}

void Camera::ResetView()
{
    if (m_state.viewType == 701) {
        m_state._focus = VECTOR3();
        m_state._direction = VECTOR3(0.0f, -1.0f, -1.0f);
        m_state.pitch = 45.0f;
        m_state.heading = -90.0f;
        m_state._distance = 15.0f;
        UpdateLocation();
    } else {
        m_state._orthoZoom = kDefaultOrthoZoom;
        CentreOrthoWindowOn(VECTOR3());
    }
    ApplyProjection();
}

void Camera::Orbit(int x, int y)
{
    if (!IsPerspective())
        return;
    // Half a degree per pixel: 20 pixels down raise the pitch by 10, 20 to the right lower the
    // heading by 10.
    m_state.pitch += (y - m_mousePoint.y) * 0.5f;
    m_state.heading += (m_mousePoint.x - x) * 0.5f;
    // Moves the reference point along, so that the next call counts only new travel.
    SetMousePoint(x, y);
    ClampAngles();
}

void Camera::DragView(int x, int y)
{
    if (!m_state.panMode) {
        Orbit(x, y);
        return;
    }
    if (m_state.viewType == 701) {
        // Turns mouse travel into field axes; at heading -90 the angle is zero and screen x is
        // field x. The focus moves against the mouse: 10 pixels to the right at distance 15 shift
        // it by -10 * 0.002 * 15 = -0.3, so the field appears to follow.
        VECTOR2 d = RotateVector2(VECTOR2(m_mousePoint.x - x, m_mousePoint.y - y), -(m_state.heading + 90.0f));
        d *= 0.002f * m_state._distance;
        m_state._focus.x += d.x;
        m_state._focus.y -= d.y;
        UpdateLocation();
    } else {
        int* o = m_state._orthoLocation;
        // One pixel of mouse is one pixel of window. The signs differ because window y runs down
        // and field y runs up.
        o[0] = static_cast<int>(o[0] - (x - m_mousePoint.x));
        o[1] = static_cast<int>(o[1] + (y - m_mousePoint.y));
    }
    SetMousePoint(x, y);
    ApplyProjection();
}

void Camera::ZoomDistance(float step)
{
    m_state._distance *= 1.0f - 0.04f * step;
    // Only the limit in the direction of travel applies. A distance of 0.1 left from following a
    // performer grows to 0.104 on a step out instead of jumping to minDistance. The lower limit
    // also catches steps of 25 or more, whose factor is zero or negative.
    if (step < 0.0f)
        m_state._distance = std::min(m_state._distance, m_state.maxDistance);
    else
        m_state._distance = std::max(m_state._distance, IsFollowing() ? kFollowMinDistance : m_state.minDistance);
}

void Camera::ZoomOrtho(float step)
{
    m_state._orthoZoom *= 1.0f - 0.04f * step;
    if (step < 0.0f)
        m_state._orthoZoom = std::min(m_state._orthoZoom, m_state.maxOrthoZoom);
    else
        m_state._orthoZoom = std::max(m_state._orthoZoom, m_state.minOrthoZoom);
}

void Camera::Zoom(float step, int x, int y)
{
    const bool atPoint = x >= 0 && y >= 0;
    int* o = m_state._orthoLocation;
    const float w = static_cast<float>(m_state.viewportWidth), h = static_cast<float>(m_state.viewportHeight);
    double p0[3], p1[3];
    if (IsPerspective()) {
        // Takes two points on the ray under the mouse. Only a ray that descends can meet the
        // ground ahead; otherwise the zoom is towards the focus.
        const bool ground = atPoint && UnProject(x, y, 0.0, p0[0], p0[1], p0[2])
                            && UnProject(x, y, 0.99, p1[0], p1[1], p1[2]) && p1[2] < p0[2];
        if (!ground) {
            ZoomDistance(step);
        } else {
            // The ground point under the mouse: the eye moves straight towards it, so it stays under the mouse.
            const double t = p0[2] / (p0[2] - p1[2]);
            const VECTOR3 g(static_cast<float>(p0[0] - (p0[0] - p1[0]) * t),
                            static_cast<float>(p0[1] - (p0[1] - p1[1]) * t), 0.0f);
            const float before = m_state._distance;
            ZoomDistance(step);
            // Measured after the limits were applied, so at a limit the ratio is 1 and the focus
            // does not creep. At 0.96 the focus goes 4% of the way to the ground point, its height
            // included.
            const float kept = m_state._distance / before;
            m_state._focus += (g - m_state._focus) * (1.0f - kept);
        }
        UpdateLocation();
    } else if (!atPoint) {
        // Notes the field point at the window's centre, then solves for the corner that puts it
        // back there at the new zoom. With width 720, corner -260 and zoom 0.04 the centre is x =
        // 4; at 0.0384 that is pixel 104.17, so the corner becomes -255 after truncation.
        const float z = m_state._orthoZoom;
        const float cx = z * (w / 2.0f + o[0]), cy = z * (h / 2.0f + o[1]);
        ZoomOrtho(step);
        const float z2 = m_state._orthoZoom;
        o[0] = static_cast<int>(o[0] + (cx - z2 * (w / 2.0f + o[0])) / z2);
        o[1] = static_cast<int>(o[1] + (cy - z2 * (h / 2.0f + o[1])) / z2);
    } else if (UnProject(x, y, 0.0, p0[0], p0[1], p0[2])) {
        const float z = m_state._orthoZoom;
        // The point's pixel position at the old zoom; the corner then shifts by as much as that
        // position changes, which holds the point under the mouse. The unprojection has to come
        // before ZoomOrtho, as it reads the current zoom.
        const double a = p0[0] / z, b = p0[1] / z;
        ZoomOrtho(step);
        const float z2 = m_state._orthoZoom;
        o[0] = static_cast<int>(o[0] - (a - p0[0] / z2));
        o[1] = static_cast<int>(o[1] - (b - p0[1] / z2));
    }
    ApplyProjection();
}

VECTOR2 Camera::ScaleMousePoint(int x, int y) const
{
    return VECTOR2(static_cast<float>(x * m_contentScale), static_cast<float>(y * m_contentScale));
}

qvt::Matrix4 Camera::GetProjectionMatrix() const
{
    const int w = m_state.viewportWidth, h = m_state.viewportHeight;
    if (IsPerspective()) {
        // A window of zero height would otherwise divide by zero.
        const double aspect = h == 0 ? 1.0 : static_cast<double>(w) / h;
        return qvt::Matrix4::Perspective(45.0, aspect, 0.1, 1000.0)
               * qvt::Matrix4::LookAt(m_state._location, m_state._focus, VECTOR3(0.0f, 0.0f, 1.0f));
    }
    const double z = m_state._orthoZoom;
    const double ox = m_state._orthoLocation[0], oy = m_state._orthoLocation[1];
    // The pixel window times the zoom gives field units: corner -360, width 720 and zoom 0.04 span
    // -14.4 to 14.4.
    return qvt::Matrix4::Ortho(ox * z, (ox + w) * z, oy * z, (oy + h) * z, -10.0, 50.0);
}

bool Camera::UnProject(double x, double y, double depth, double& worldX, double& worldY, double& worldZ) const
{
    // Window points here are in unscaled units, so the stored viewport is divided by the content
    // scale: 1440 pixels at scale 2 are 720 units. The y flip below turns a top-left origin into a
    // bottom-left one.
    const int w = static_cast<int>(m_state.viewportWidth / m_contentScale);
    const int h = static_cast<int>(m_state.viewportHeight / m_contentScale);
    double world[3];
    if (!qvt::UnProjectPoint(GetProjectionMatrix(), w, h, {x, h - y, depth}, world))
        return false;
    worldX = world[0];
    worldY = world[1];
    worldZ = world[2];
    return true;
}

bool Camera::Project(const VECTOR3& world, double& x, double& y, double& depth) const
{
    const double point[3] = {world.x, world.y, world.z};
    const int w = static_cast<int>(m_state.viewportWidth / m_contentScale);
    const int h = static_cast<int>(m_state.viewportHeight / m_contentScale);
    qvt::WindowPoint window;
    if (!qvt::ProjectPoint(GetProjectionMatrix(), w, h, point, window))
        return false;
    x = window.x;
    y = h - window.y;
    depth = window.depth;
    return true;
}

void Camera::PopState()
{
    if (m_stack.empty())
        return;
    m_state = m_stack.back();
    m_stack.pop_back();
    // The restored state already holds this view type; the call adds the projection, which a
    // locked camera skips.
    SetViewType(m_state.viewType);
}

bool Camera::FitToPerformers(PerformerListSingleton& performers, int width, int height)
{
    VECTOR3 minimum, maximum;
    if (!performers.GetSelectionExtents(minimum, maximum) && !performers.GetExtents(minimum, maximum, false))
        return false;
    return FitToBounds(minimum, maximum, width, height);
}

bool Camera::FitToBounds(const VECTOR3& minimum, const VECTOR3& maximum, int width, int height)
{
    const int view = m_state.viewType;
    if (view == 702 && (width <= 0 || height <= 0))
        return false;
    if (!m_fitActive) {
        // Taken on the first call only, so that ResetFit returns to the user's view and not to a
        // step of the glide.
        m_beforeFit = m_state;
        if (view == 702)
            m_fittedBaseOrthoZoom = kDefaultOrthoZoom;
        if (IsPerspective())
            m_fittedBaseDistance = m_state._distance;
        m_fitScale = 1.0f;
        m_fitActive = true;
    }
    const VECTOR3 centre = (minimum + maximum) / 2.0f;
    const VECTOR3 extent = (maximum - minimum) * 1.2f;
    if (view == 702) {
        // The two factors of 1.2 together leave the box 1.44 times its size. A 20 by 5 box in a
        // 720 by 320 window gives 0.04 from x and 0.0225 from y, so 0.04 is used.
        const float s = std::max(extent.x / width * 1.2f, extent.y / height * 1.2f);
        const float target = std::clamp(s * m_fitScale, m_state.minOrthoZoom, m_state.maxOrthoZoom);
        // A tenth of the way per call: from 0.08 towards 0.04 gives 0.076. Only the zoom glides
        // here; the window is centred on the box at once.
        const float zoom = 0.9f * m_state._orthoZoom + 0.1f * target;
        SetOrthoZoom(zoom);
        // Keeps base times scale equal to the actual zoom, so that UpdateFitScale sees a change
        // only when something else has zoomed since.
        m_fittedBaseOrthoZoom = zoom / m_fitScale;
        SetFocus(VECTOR3(centre.x, centre.y, 0.0f));
    } else if (IsPerspective()) {
        float r = std::max(extent.x, extent.y);
        if (extent.z > 0.0f)
            r = std::max(r, 2.0f * extent.z);
        // The scale is applied before the limits, so a tight or loose framing still stays within
        // them.
        const float target = std::clamp(r * m_fitScale, m_state.minDistance, m_state.maxDistance);
        const float before = m_state._distance;
        const float next = 0.9f * before + 0.1f * target;
        const VECTOR3& f = m_state._focus;
        SetFocus(VECTOR3(0.9f * f.x + 0.1f * centre.x, 0.9f * f.y + 0.1f * centre.y, 0.0f));
        // Skips eased steps of 0.1 or less, which means a target within 1 unit leaves distance and
        // base alone.
        if (before > 0.0f && std::fabs(next - before) > 0.1f) {
            // One zoom step scales the distance by 1 - 0.04 step: this step lands it on the eased distance, so
            // that the fitted base recorded below is the distance the camera really has.
            Zoom((1.0f - next / before) / 0.04f, -1, -1);
            m_fittedBaseDistance = next / m_fitScale;
        }
    }
    return true;
}

void Camera::UpdateFitScale(bool playing)
{
    if (!playing || !m_fitActive)
        return;
    const bool top = m_state.viewType == 702;
    const float current = top ? m_state._orthoZoom : m_state._distance;
    const float base = top ? m_fittedBaseOrthoZoom : m_fittedBaseDistance;
    // If the base is 0.04 and the user zooms in to 0.032, the scale becomes 0.8 and later framings
    // aim at 0.8 times the computed zoom. A base of zero keeps the old scale.
    if (base > 0.0f)
        m_fitScale = current / base;
}

void Camera::ResetFit()
{
    // Framing ended (playback stopped): the view the user had before it comes back, in the window as it is now.
    if (m_fitActive) {
        CameraState view = m_beforeFit;
        // These fields keep their present values, as view type, window size or pan mode may have
        // changed during the framing. The projection is not loaded into GL here; that takes a
        // later ApplyProjection.
        view.viewType = m_state.viewType;
        view.viewportWidth = m_state.viewportWidth;
        view.viewportHeight = m_state.viewportHeight;
        view.panMode = m_state.panMode;
        m_state = view;
    }
    // The next FitToBounds then saves a new view and records its bases afresh.
    m_fitActive = false;
    m_fitScale = 1.0f;
}

