#pragma once
// The viewpoint of the 3D canvas. The perspective views (701 the 3D view, 704 the model editors' view) look
// from a location at a focus point with z up; the top views (702, 703) are orthographic windows onto the field
// plane, measured in pixels at a zoom of field units per pixel. The camera turns and pans with the mouse, zooms
// towards the point under the mouse, keeps a stack of saved states for the editors, can be locked to its view
// type, and during playback eases towards a framing of the performers.
//
// The projection is computed here (Matrix4) and only loaded into GL by ApplyProjection, so every calculation,
// unprojection included, runs without a GL context. The model-view matrix is the drawing code's: the look-at
// of the perspective views is part of the projection, as GL_Window expects.

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"
#include "foundation/ViewCamera.h"

#include <functional>
#include <vector>

class PerformerListSingleton;

// The part of the camera that is saved and restored as a whole.
struct CameraState {
    VECTOR3 _location;                      // eye (perspective views), field units
    VECTOR3 _focus;                         // point looked at
    VECTOR3 _direction{0.0f, -1.0f, -1.0f};  // kept for the sky box; set only by the defaults
    float pitch = 45.0f;                    // degrees above the focus
    float heading = -90.0f;                 // degrees counter-clockwise from +x, focus to eye
    float _distance = 15.0f;
    int _orthoLocation[2] = {-360, -160};   // lower-left corner of the top-view window, pixels at the zoom
    int viewportWidth = 720;
    int viewportHeight = 320;
    float _orthoZoom = 0.04f;               // field units per pixel
    float minOrthoZoom = 0.001f;
    float maxOrthoZoom = 0.4f;
    float minDistance = 0.65f;
    float maxDistance = 500.0f;
    int viewType = 702;
    bool panMode = true;                    // a right drag pans (true) or turns (false)
};

class Camera : public ViewCamera {
public:
    Camera();

    // ---- State -----------------------------------------------------------------------------------------------
    VECTOR3 GetLocation() const override { return m_state._location; }
    VECTOR3 GetFocus() const { return m_state._focus; }
    VECTOR3 GetDirection() const { return m_state._direction; }
    int GetViewType() const override { return m_state.viewType; }
    float GetPitch() const { return m_state.pitch; }
    float GetHeading() const { return m_state.heading; }
    float GetDistance() const { return m_state._distance; }
    bool GetPanMode() const { return m_state.panMode; }
    float GetZoom() const override;
    float GetOrthoZoom() const override { return m_state._orthoZoom; }
    float GetZoomFraction() const override;
    const CameraState& GetState() const { return m_state; }
    int GetOrthoLocationX() const { return m_state._orthoLocation[0]; }
    int GetOrthoLocationY() const { return m_state._orthoLocation[1]; }
    int GetViewportWidth() const { return m_state.viewportWidth; }
    int GetViewportHeight() const { return m_state.viewportHeight; }
    bool IsLocked() const { return m_locked; }
    bool IsPerspective() const { return IsPerspective(m_state.viewType); }
    static bool IsPerspective(int viewType) { return viewType == 701 || viewType == 704; }

    // Ignored while locked; else sets the view type and applies the projection.
    void SetViewType(int viewType);
    void SetLocked(bool locked) { m_locked = locked; }
    void SetPanMode(bool on) override { m_state.panMode = on; }
    // 701: the maximum or minimum distance; any other type: the maximum or minimum ortho zoom.
    void SetMaxZoom(float value, int viewType);
    void SetMinZoom(float value, int viewType);
    // No clamping.
    void SetOrthoZoom(float zoom) { m_state._orthoZoom = zoom; }
    void SetContentScale(double scale) { m_contentScale = scale; }
    double GetContentScale() const { return m_contentScale; }
    // glViewport (0, 0, width, height) and the stored size; the ortho window keeps its centre.
    void SetViewport(int width, int height);

    // ---- Placing the camera -----------------------------------------------------------------------------------
    void SetLocation(const VECTOR3& location);
    // Perspective views: the eye and focus, from which distance, heading and pitch follow (not clamped).
    // Top views: the ortho window centred on the focus.
    void SetLocationAndFocus(const VECTOR3& location, const VECTOR3& focus);
    // 701: moves eye and focus together in the field plane, keeping the focus height. Other views: centres the
    // ortho window on the point.
    void SetFocus(const VECTOR3& point);
    void SetFocusHeight(float z) override;
    void CenterOnField();
    // Top views: the ortho window centred on the box (field plane) at the zoom that shows all of it, with the
    // given share of the window left around it, within the zoom limits. False, changing nothing, in the
    // perspective views or without a window.
    bool FrameArea(const VECTOR2& minimum, const VECTOR2& maximum, float margin);
    void ResetView();
    void AddPitch(float degrees);
    void SetPitch(float degrees);
    void AddHeading(float degrees);
    void SetHeading(float degrees);

    // ---- Mouse ------------------------------------------------------------------------------------------------
    // Where the last right or middle press (or camera-drag step) was, window pixels.
    void SetMousePoint(int x, int y) { m_mousePoint.Set(static_cast<float>(x), static_cast<float>(y), 0.0f); }
    VECTOR3 GetMousePoint() const { return m_mousePoint; }
    // Turns the perspective views by the mouse's travel since the mouse point; nothing in the top views.
    void Orbit(int x, int y);
    // The right drag: turns when pan mode is off, else slides the field under the mouse.
    void DragView(int x, int y);
    // One wheel step (positive zooms in) towards the window point, or the centre when x or y is negative.
    void Zoom(float step, int x, int y);
    VECTOR2 ScaleMousePoint(int x, int y) const;

    // ---- Projection -------------------------------------------------------------------------------------------
    // The projection of this camera (the look-at of the perspective views included).
    qvt::Matrix4 GetProjectionMatrix() const;
    // Loads the projection into GL when a context is current. When picking, the caller has loaded the pick
    // matrix onto which the projection is multiplied.
    void ApplyProjection(bool picking = false) const;
    // The world point of a window point (x, y from the top-left corner, depth 0 near to 1 far); false when the
    // projection cannot be inverted.
    bool UnProject(double x, double y, double depth, double& worldX, double& worldY, double& worldZ) const;
    // The window point (from the top-left corner) of a world point; false behind the eye.
    bool Project(const VECTOR3& world, double& x, double& y, double& depth) const;

    // ---- Saved states ----------------------------------------------------------------------------------------
    void PushState() { m_stack.push_back(m_state); }
    // Nothing on an empty stack; otherwise restores the top state and sets its view type (unless locked).
    void PopState();
    std::size_t GetStackSize() const { return m_stack.size(); }

    // ---- Framing the performers during playback --------------------------------------------------------------
    // The box of the selected performers, else of all; glides a tenth of the way towards framing it.
    // False, changing nothing, when there is no performer or (top view) no window.
    bool FitToPerformers(PerformerListSingleton& performers, int width, int height);
    bool FitToBounds(const VECTOR3& minimum, const VECTOR3& maximum, int width, int height);
    // While playing and framing: a user zoom changes how tightly the performers are framed.
    void UpdateFitScale(bool playing);
    // Ends the framing; the view from before it began comes back.
    void ResetFit();
    float GetFitScale() const { return m_fitScale; }
    bool IsFitActive() const { return m_fitActive; }

    // Whether the performer list follows a performer (which widens the pitch and zoom limits). The views
    // install the answer; without one the camera asks the performer list when it exists.
    using FollowQuery = std::function<bool()>;
    void SetFollowQuery(FollowQuery query) { m_followQuery = std::move(query); }

private:
    void UpdateLocation();
    void ClampAngles();
    void ZoomDistance(float step);
    void ZoomOrtho(float step);
    void CentreOrthoWindowOn(const VECTOR3& point);
    bool IsFollowing() const;

    CameraState m_state;
    std::vector<CameraState> m_stack;
    bool m_locked = false;
    double m_contentScale = 1.0;
    VECTOR3 m_mousePoint;
    float m_fittedBaseOrthoZoom = 0.0f;
    float m_fittedBaseDistance = 0.0f;
    float m_fitScale = 1.0f;
    bool m_fitActive = false;
    CameraState m_beforeFit;  // the view when framing began, given back when it ends
    FollowQuery m_followQuery;
};
