/*
 * Draws the field view twice over: once for display and once in GL selection mode, to find what
 * lies near a window point. Both passes first settle which view is shown, and the editors' views
 * leave out performers, forms and paths but still draw the open tool. The pick pass puts a kind
 * name at the bottom of the name stack, and HitOfNames later switches on that first name. Both
 * need a current GL context and leave the matrix mode at GL_MODELVIEW.
 */
#include "views/ViewScene.h"

#include "field/Gui.h"
#include "foundation/PickNames.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "performerlist/GOFunction.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "views/Camera.h"
#include "views/ToolLink.h"
#include "views/FieldScene.h"
#include "views/Selection.h"

#include <wx/log.h>

#include <GL/gl.h>

namespace qvt::views {

namespace {

int CurrentToolMode()
{
    return qvt::GetProgramServices().GetToolMode();
}

// The canvas editor's view is the panel's (its camera stays the top view's 702); the model editors' is the
// camera's, locked in 704 while the panel counts it as the perspective view 701.
int ShownView(const Camera& camera, int displayMode)
{
    // 704 wins over the panel's mode, so 704 with mode 701 stays 704, while camera 702 with mode
    // 703 gives 703.
    if (camera.GetViewType() == 704)
        return 704;
    return displayMode != 0 ? displayMode : camera.GetViewType();
}

bool IsEditorView(int viewType)
{
    return viewType == 703 || viewType == 704;
}

void DrawModel(PerformerListSingleton& performers, DrillSetListSingleton& sets)
{
    Gui* gui = Gui::GetInstance();
    // Without the depth test the rubber band cannot be hidden by what is already drawn; the labels
    // and markers after it need the test back on.
    glDisable(GL_DEPTH_TEST);
    if (Selection* selection = gui->GetSelection())
        selection->Draw(GL_RENDER);
    else
        wxLogError("GL_Window::display GUI Selection doesn't exist!");
    glEnable(GL_DEPTH_TEST);
    gui->BeginSpriteBatch();
    performers.DrawLabels();
    gui->FlushSpriteBatch();
    // During playback the event markers, selection group and forms are left out; focus markers and
    // paths are still drawn.
    if (!performers.IsPlaying()) {
        performers.DrawEventMarkers(GL_RENDER);
        performers.DrawSelectionGroup(GL_RENDER);
        sets.DrawForSelection(GL_RENDER);
    }
    performers.DrawFocusMarkers(GL_RENDER);
    performers.DrawAllPaths(GL_RENDER);
}

void RunDrawFunctions(PerformerListSingleton& performers)
{
    Group* functions = performers.GetFunctionList().GetGroup("PLS");
    if (!functions)
        return;
    // Members that are not a GOFunction are skipped.
    for (int i = 0; i < functions->GetNumberOfMembers(); ++i)
        if (auto function = std::dynamic_pointer_cast<GOFunction>(functions->GetMemberAt(i)))
            (*function)(performers, -1);
}

// The pick region: 5 x 5 pixels around the window point, multiplied onto the identity projection.
void LoadPickMatrix(float x, float y, const GLint viewport[4])
{
    const float size = 5.0f;
    // In an 800-pixel-wide viewport at 0, x = 100 lies at -0.75; the scale of 160 takes it to -120
    // and the shift (800 - 200) / 5 = 120 brings it to the centre.
    glTranslatef((viewport[2] - 2.0f * (x - viewport[0])) / size, (viewport[3] - 2.0f * (y - viewport[1])) / size,
                 0.0f);
    glScalef(viewport[2] / size, viewport[3] / size, 1.0f);
}

void DrawPickables(int viewType, ToolLink& link)
{
    // glLoadName only replaces the top name, so this push must come first even when no tool is
    // open.
    glPushName(kPickTool);
    if (link.HasActiveTool())
        link.Draw(GL_SELECT);
    if (!IsEditorView(viewType)) {
        PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        switch (CurrentToolMode()) {
        case TOOL_MODE_PERFORMER:
            glLoadName(kPickPerformers);
            performers->DrawAllPerformers(GL_SELECT, -2, -1);
            glLoadName(kPickForms);
            sets->DrawForSelection(GL_SELECT);
            break;
        case TOOL_MODE_FORM:
            glLoadName(kPickForms);
            sets->DrawForSelection(GL_SELECT);
            break;
        case TOOL_MODE_GROUP:
            glLoadName(kPickGroups);
            performers->DrawGroups(GL_SELECT);
            // Group mode also picks path points, under 204.
            [[fallthrough]];
        case TOOL_MODE_PATH:
            glLoadName(kPickPerformers);
            // A second name level: a glLoadName inside DrawPaths replaces this 0 and not the 204
            // beneath it.
            glPushName(0);
            performers->DrawPaths(GL_SELECT, -1, -1, true);
            glPopName();
            break;
        default:
            break;
        }
    }
    glPopName();
}

} // namespace

void DrawViewScene(const Camera& camera, ToolLink& link, int displayMode)
{
    Gui* gui = Gui::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const bool editor = IsEditorView(ShownView(camera, displayMode));
    // The scenery is still, like the field: kept with it where it can be.
    const bool sceneryDrawn = DrawFieldBackground(*gui, camera, !editor);
    if (!editor)
        DrawModel(*performers, *sets);
    if (link.HasActiveTool())
        link.Draw(GL_RENDER);
    if (!editor) {
        gui->BeginSpriteBatch();
        RunDrawFunctions(*performers);
        gui->FlushSpriteBatch();
        // Props are drawn here only if the background pass did not include them.
        if (!sceneryDrawn)
            gui->DrawVenueProps(GL_RENDER);
    }
}

} // namespace qvt::views

namespace qvt::views {

int PickScene(const Camera& camera, ToolLink& link, int x, int y, std::vector<unsigned int>& buffer,
              int displayMode)
{
    const VECTOR2 p = camera.ScaleMousePoint(x, y);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The buffer must be set before entering GL_SELECT, and glInitNames has effect only after it.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window y runs down and GL y up: with height 600, y = 100 becomes 500. The pick matrix goes
    // on before the camera's projection, so it acts on the projected result.
    LoadPickMatrix(p.x, static_cast<float>(viewport[3]) - p.y, viewport);
    camera.ApplyProjection(true);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    DrawPickables(ShownView(camera, displayMode), link);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // glRenderMode returns the result of the mode being left, so this switch back yields the hit
    // count.
    return glRenderMode(GL_RENDER);
}

} // namespace qvt::views
