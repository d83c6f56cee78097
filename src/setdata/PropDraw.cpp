// Drawing a single prop: on the drill page through a device context, and in the 3D view through GL.

#include "setdata/Prop.h"

#include "foundation/GlobalSettings.h"

#include <GL/gl.h>
#include <wx/dc.h>

#include <cmath>

namespace {

// Drill-page canvas units per field unit.
constexpr float kCanvasScale = 100.0f;

// The box corners: A (-sx, -sy, 0), B (-sx, -sy, 2sz), C (sx, -sy, 2sz), D (sx, -sy, 0), E (sx, sy, 0),
// F (sx, sy, 2sz), G (-sx, sy, 2sz), H (-sx, sy, 0).
struct BoxCorners {
    // x and y are half extents about the centre, but z rises from the ground: size (0.375, 0.025,
    // 0.5) puts A at (-0.375, -0.025, 0) and F at (0.375, 0.025, 1).
    explicit BoxCorners(const VECTOR3& size)
    {
        const float sx = size.x;
        const float sy = size.y;
        const float top = 2.0f * size.z;
        a = VECTOR3(-sx, -sy, 0.0f);
        b = VECTOR3(-sx, -sy, top);
        c = VECTOR3(sx, -sy, top);
        d = VECTOR3(sx, -sy, 0.0f);
        e = VECTOR3(sx, sy, 0.0f);
        f = VECTOR3(sx, sy, top);
        g = VECTOR3(-sx, sy, top);
        h = VECTOR3(-sx, sy, 0.0f);
    }
    VECTOR3 a, b, c, d, e, f, g, h;
};

void Vertex(const VECTOR3& p)
{
    glVertex3f(p.x, p.y, p.z);
}

// One face quad; the first corner gets texture coordinate (0, 0), then (0, s.y), (s.x, s.y), (s.x, 0).
void Quad(const PropTexture& face, const VECTOR3& p0, const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3)
{
    // Binding has to happen outside glBegin and glEnd. The scale stops the coordinates where the
    // picture ends: 300 of 512 columns give 0.586, which keeps the padding off the face.
    face.Bind();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    Vertex(p0);
    glTexCoord2f(0.0f, face.scale.y);
    Vertex(p1);
    glTexCoord2f(face.scale.x, face.scale.y);
    Vertex(p2);
    glTexCoord2f(face.scale.x, 0.0f);
    Vertex(p3);
    glEnd();
    face.Unbind();
}

wxPoint CanvasPoint(const VECTOR2& p)
{
    return wxPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

}  // namespace

void Prop::Draw2D(wxDC& dc, bool plain, bool selected, float baseAngle, const wxPoint& canvasOffset) const
{
    const VECTOR2 placed = RotateVector2(VECTOR2(m_position), baseAngle);
    // Canvas y points down, so field y changes sign: a placed point of (1.5, 2) lands 150 right of
    // and 200 above the carrier.
    const wxPoint centre(canvasOffset.x + static_cast<int>(std::lround(placed.x * kCanvasScale)),
                         canvasOffset.y + static_cast<int>(std::lround(placed.y * -kCanvasScale)));

    if (selected && !plain) {
        dc.SetPen(*wxRED_PEN);
        dc.SetBrush(*wxRED_BRUSH);
    } else {
        const GlobalSettings* settings = GlobalSettings::GetInstance();
        const wxColour colour =
            settings->GetPrintColourAllPerformers() ? settings->GetPrintPerformerColour() : GetWxColour();
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    }

    // With y pointing down a rotation appears reversed, hence the minus sign. The corners need no
    // flip of their own, because the rectangle is symmetric about its centre.
    const float turn = -(baseAngle + m_angle);
    const float sx = m_size.x * kCanvasScale;
    const float sy = m_size.y * kCanvasScale;
    wxPoint corners[4] = {
        CanvasPoint(RotateVector2(VECTOR2(-sx, -sy), turn)),
        CanvasPoint(RotateVector2(VECTOR2(sx, -sy), turn)),
        CanvasPoint(RotateVector2(VECTOR2(sx, sy), turn)),
        CanvasPoint(RotateVector2(VECTOR2(-sx, sy), turn)),
    };
    dc.DrawPolygon(4, corners, centre.x, centre.y);
}

void Prop::Draw(int /*pass*/, bool highlighted, const VECTOR3& highlightColour, float lineWidth)
{
    // Faces whose image arrived while no GL context was current get their textures now.
    for (int face = 0; face < PROP_FACE_COUNT; ++face)
        if (m_faces[face].NeedsTexture())
            GenerateGLTexture(face);

    glPushMatrix();
    // GL applies the later call to the vertices first, so the prop turns about its own centre and
    // is then moved to its position.
    glTranslatef(m_position.x, m_position.y, m_position.z);
    glRotatef(m_angle, 0.0f, 0.0f, 1.0f);

    // A model prop whose model did not load falls through and is drawn as a plain box, without an
    // outline unless highlighted.
    if (m_type == PROP_MODEL && m_model) {
        m_model->Render();
        if (highlighted)
            DrawOutline(true, highlightColour, lineWidth);
        glPopMatrix();
        return;
    }

    const bool cutout = m_type == PROP_CUTOUT;
    if (cutout) {
        glEnable(GL_ALPHA_TEST);
        // Fragments with alpha of 0.7 or less are dropped: 178 of 255 goes, 179 stays.
        glAlphaFunc(GL_GREATER, 0.7f);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // A fragment that takes its alpha from this colour has 0 and fails the test above, so it stays
    // invisible.
    if (cutout)
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    else
        glColor3f(m_colour.x, m_colour.y, m_colour.z);
    glLineWidth(1.0f);

    const BoxCorners k(m_size);
    if (cutout)
        Quad(m_faces[PROP_FACE_BOTTOM], k.h, k.a, k.d, k.e);
    if (!cutout || m_faces[PROP_FACE_BACK].enabled)
        Quad(m_faces[PROP_FACE_BACK], k.f, k.e, k.h, k.g);
    // Left is the side at +x and right the one at -x, as seen by someone facing the same way as
    // the front, towards -y.
    Quad(m_faces[PROP_FACE_LEFT], k.c, k.d, k.e, k.f);
    Quad(m_faces[PROP_FACE_RIGHT], k.g, k.h, k.a, k.b);
    // Starts at the upper left corner as seen from outside, because the image's top row is
    // uploaded first and lies at texture coordinate 0.
    Quad(m_faces[PROP_FACE_FRONT], k.b, k.a, k.d, k.c);
    Quad(m_faces[PROP_FACE_TOP], k.g, k.b, k.c, k.f);

    // Uses the box's own coordinates, so it must come before the matrix is popped.
    DrawOutline(highlighted, highlightColour, lineWidth);
    glPopMatrix();
    if (cutout)
        glDisable(GL_ALPHA_TEST);
}

void Prop::DrawOutline(bool highlighted, const VECTOR3& colour, float width) const
{
    if (m_type != PROP_RECTANGULAR_PRISM && !highlighted)
        return;
    // glColor3f sets alpha to 1, so a highlighted cutout's edges pass the alpha test that is still
    // on.
    if (highlighted)
        glColor3f(colour.x, colour.y, colour.z);
    else
        glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(width);
    const BoxCorners k(m_size);
    // Four edges are upright (AB, CD, EF, GH), four run round the top (BC, CF, FG, BG) and four
    // round the ground (AD, DE, EH, AH).
    const VECTOR3* edges[][2] = {{&k.a, &k.b}, {&k.b, &k.c}, {&k.c, &k.d}, {&k.d, &k.e}, {&k.e, &k.f}, {&k.f, &k.g},
                                 {&k.g, &k.h}, {&k.a, &k.d}, {&k.a, &k.h}, {&k.b, &k.g}, {&k.c, &k.f}, {&k.e, &k.h}};
    glBegin(GL_LINES);
    for (const auto& edge : edges) {
        Vertex(*edge[0]);
        Vertex(*edge[1]);
    }
    glEnd();
    // Line width is GL state that outlives this call, so it is set back to 1 for whatever is drawn
    // next.
    glLineWidth(1.0f);
}
