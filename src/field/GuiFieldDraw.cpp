// The field in 3D: the field and grid display lists, the sky box, the marbles and highlight shapes, and the
// small drawing entry points the views call. All of it needs the 3D canvas's GL context current.
//
// Field units throughout (1 unit = 10 ft), origin at the field centre, x along the sidelines, y from the front
// (negative) to the back, z up; the field lies in the plane z = 0.

#include "field/Gui.h"

#include "field/BullPen.h"
#include "field/CanvasGridIterator.h"
#include "field/GoalPosts.h"
#include "field/VenueProps.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GLTexture.h"
#include "foundation/GlobalSettings.h"
#include "foundation/TexturePaths.h"

#include <wx/log.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// Repeats of the surface texture across the field: 3.75 ft each on a 360 x 160 ft field.
constexpr float kRepeatsAlong = 96.0f;
constexpr float kRepeatsAcross = 42.67f;
constexpr float kLineHalfWidth = 0.025f;

// The four corners of a quad, inside a glBegin(GL_QUADS) run.
void QuadCorners(const float (&corners)[4][2], const float (&texture)[4][2])
{
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(texture[i][0], texture[i][1]);
        glVertex3f(corners[i][0], corners[i][1], 0.0f);
    }
}

void Quad(const float (&corners)[4][2], const float (&texture)[4][2])
{
    glBegin(GL_QUADS);
    QuadCorners(corners, texture);
    glEnd();
}

// A line across the field at x, from the back sideline to the front one (inside a run of quads).
void LineAcross(float x, float depth)
{
    QuadCorners({{x - kLineHalfWidth, depth}, {x + kLineHalfWidth, depth}, {x + kLineHalfWidth, -depth},
                 {x - kLineHalfWidth, -depth}},
                {{0.0f, 0.0f}, {0.125f, 0.0f}, {0.125f, kRepeatsAcross}, {0.0f, kRepeatsAcross}});
}

// An arm of the centre mark, turned about the field's centre (inside a run of quads).
void CentreArm(float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float arm[4][2] = {{-0.025f, 0.4f}, {0.025f, 0.4f}, {0.025f, -0.4f}, {-0.025f, -0.4f}};
    float turned[4][2];
    for (int i = 0; i < 4; ++i) {
        turned[i][0] = c * arm[i][0] - s * arm[i][1];
        turned[i][1] = s * arm[i][0] + c * arm[i][1];
    }
    QuadCorners(turned, {{0.0f, 0.0f}, {0.125f, 0.0f}, {0.125f, 2.0f}, {0.0f, 2.0f}});
}

// The plain field, its markings and its grid give every vertex its colour, of four components, set inside the
// glBegin run: a software renderer builds programs for each layout of the vertices it is given, and others for a
// colour set between runs than for one the vertices carry.
void Colour(const VECTOR4& c)
{
    glColor4f(c.r, c.g, c.b, c.a);
}

void ColourOpaque(const VECTOR4& c)
{
    glColor4f(c.r, c.g, c.b, 1.0f);
}

void WhiteMaterial(bool diffuseToo)
{
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    if (diffuseToo)
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
}

} // namespace

// ---- The field list ----------------------------------------------------------------------------------------

bool Gui::prv_FieldTextured() const
{
    return globalSettings->GetCanvasTexturesEnabled() && !m_texturesDeferred;
}

void Gui::prv_CompileSurfacePass(int pass, const CanvasColourSet& colours, unsigned int surface, unsigned int shading)
{
    const float hw = halfSize[0] * fieldScale, hd = halfSize[1] * fieldScale;
    const float corners[4][2] = {{-hw, hd}, {-hw, -hd}, {hw, -hd}, {hw, hd}};
    const bool textured = prv_FieldTextured();
    if (isUsingTexture && textured) {
        const float u = floorTextureExtent[0], v = floorTextureExtent[1];
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, fieldTextures[TEXTURE_FLOOR]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        Quad(corners, {{0.0f, 0.0f}, {0.0f, v}, {u, v}, {u, 0.0f}});
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    const bool plain = !textured || fieldType == FIELD_CUSTOM;
    const float repeating[4][2] = {{0.0f, 0.0f}, {0.0f, kRepeatsAcross}, {kRepeatsAlong, kRepeatsAcross},
                                   {kRepeatsAlong, 0.0f}};
    if (plain) {
        glBegin(GL_QUADS);
        Colour(colours.canvasColor);
        QuadCorners(corners, repeating);
        glEnd();
        return;
    }
    glEnable(GL_TEXTURE_2D);
    if (pass == 0) {
        glBindTexture(GL_TEXTURE_2D, surface);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        Colour(colours.canvasColor);
        Quad(corners, repeating);
    } else {
        // The shading and the clouds multiply what is already drawn, stretched once over the field.
        glBindTexture(GL_TEXTURE_2D, pass == 1 ? shading : fieldTextures[TEXTURE_CLOUDS]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        WhiteMaterial(false);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        Quad(corners, {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    }
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    WhiteMaterial(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void Gui::prv_CompileMarkings(const CanvasColourSet& colours, unsigned int linesTexture, unsigned int digitLists[6])
{
    const bool textured = prv_FieldTextured();
    const float fw = halfSize[0] * fieldScale, fd = halfSize[1] * fieldScale, h = hashOffset;
    // Every line, hash and tick of the field goes out in one run of quads in one texture state, the colour changing
    // within it: a software renderer pays for every separate draw (a few hundred made the first frame slow).
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, linesTexture);
    }
    glBegin(GL_QUADS);
    Colour(colours.majorColor);
    // End lines at the standard field's ends, whatever its width.
    LineAcross(-18.0f, fd);
    LineAcross(18.0f, fd);
    for (float y : {-fd, fd})
        QuadCorners({{-fw - kLineHalfWidth, y - kLineHalfWidth}, {fw + kLineHalfWidth, y - kLineHalfWidth},
                     {fw + kLineHalfWidth, y + kLineHalfWidth}, {-fw - kLineHalfWidth, y + kLineHalfWidth}},
                    {{0.0f, 0.0f}, {kRepeatsAlong, 0.0f}, {kRepeatsAlong, 0.125f}, {0.0f, 0.125f}});

    // Yard lines every five yards between the goal lines, hash marks on them, one-yard ticks between them.
    for (int i = 0; i <= 20; ++i) {
        const float x = -15.0f + 1.5f * i;
        Colour(colours.majorColor);
        LineAcross(x, fd);
        Colour(colours.hashColor);
        for (float y : {h, -h})
            QuadCorners({{x - 0.2f, y + 0.05f}, {x + 0.2f, y + 0.05f}, {x + 0.2f, y - 0.05f}, {x - 0.2f, y - 0.05f}},
                        {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.25f}, {0.0f, 0.25f}});
        if (i == 20)
            break;
        for (int j = 1; j <= 4; ++j) {
            const float tx = x + 0.3f * j;
            for (float y : {fd - 0.05f, h + 0.15f, -h + 0.05f, -fd + 0.25f})
                QuadCorners({{tx - 0.025f, y}, {tx + 0.025f, y}, {tx + 0.025f, y - 0.2f}, {tx - 0.025f, y - 0.2f}},
                            {{0.0f, 0.0f}, {0.125f, 0.0f}, {0.125f, 0.5f}, {0.0f, 0.5f}});
        }
    }

    // The centre mark: an X on the fifty.
    Colour(colours.majorColor);
    CentreArm(45.0f);
    CentreArm(-45.0f);
    glEnd();
    if (textured)
        glDisable(GL_TEXTURE_2D);

    // Yard numbers in the line colour: the tens digit and a zero, read from the front and from the back.
    for (int i = 0; i <= 10; ++i) {
        const float x = -15.0f + 3.0f * i;
        const int d = static_cast<int>(std::roundf((15.0f - std::fabs(x)) / 3.0f));
        for (bool back : {true, false}) {
            glPushMatrix();
            if (back)
                glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
            glTranslatef(x + 0.4f, -5.9f, 0.0f);
            glCallList(digitLists[0]);
            glTranslatef(-0.48f, 0.0f, 0.0f);
            glCallList(digitLists[d]);
            glPopMatrix();
        }
    }
}

void Gui::prv_CompileFieldList()
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    const int canvas = settings->GetCanvasTexture();
    if (canvas != CANVAS_TEXTURE_FIELD && canvas != CANVAS_TEXTURE_PAPER) {
        wxLogError("Gui::CreateField Canvas texture display is neither grass nor Paper");
        return;
    }
    const bool paper = canvas == CANVAS_TEXTURE_PAPER;
    const CanvasColourSet& colours = paper ? paperColors : canvasColors;
    const unsigned int surface = fieldTextures[paper ? TEXTURE_PAPER_SURFACE : TEXTURE_GRASS_SURFACE];
    const unsigned int lines = fieldTextures[paper ? TEXTURE_PAPER_LINES : TEXTURE_GRASS_LINES];
    const unsigned int shading = fieldTextures[paper ? TEXTURE_PAPER_SHADING : TEXTURE_GRASS_SHADING];

    // A flat surface (a plain colour or the floor image) has no shading or cloud pass. It is still laid three
    // times, but the third time in the second pass, before the grid: laid in the third pass it would cover the
    // grid and markings of the second.
    const bool textured = prv_FieldTextured();
    const bool flat = (isUsingTexture && textured) || !textured || fieldType == FIELD_CUSTOM;
    glNewList(fieldList, GL_COMPILE);
    for (int pass = 0; pass < 3; ++pass) {
        glPushMatrix();
        glEnable(GL_BLEND);
        if (!(flat && pass == 2))
            prv_CompileSurfacePass(pass, colours, surface, shading);
        if (flat && pass == 1)
            prv_CompileSurfacePass(pass, colours, surface, shading);
        if (pass == 1) {
            // Smooth lines take programs of their own, which llvmpipe builds anew at every start: the first frame
            // draws the grid's lines plain, the frame after the first idle smooth again.
            if (m_texturesDeferred)
                glDisable(GL_LINE_SMOOTH);
            glCallList(gridList);
            if (m_texturesDeferred)
                glEnable(GL_LINE_SMOOTH);
            if (fieldType != FIELD_CUSTOM)
                prv_CompileMarkings(colours, lines, fieldNumberLists[paper ? 1 : 0]);
        }
        glPopMatrix();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEndList();
}

// ---- The grid list -----------------------------------------------------------------------------------------

// The marker text of a major line at both ends of the line, in white glyphs.
void Gui::prv_DrawGridMarkers(float position, bool widthAxis, const wxString& text, float offset)
{
    if (text.empty())
        return;
    glColor3f(1.0f, 1.0f, 1.0f);
    for (float end : {offset, -offset}) {
        glPushMatrix();
        if (widthAxis)
            glTranslatef(position, end, 0.0f);
        else
            glTranslatef(end, position, 0.0f);
        DrawGLChars(text);
        glPopMatrix();
    }
}

void Gui::prv_MakeGridMarkerGlyphs()
{
    for (CanvasGridIterator* axis : {gridIteratorDepth.get(), gridIteratorWidth.get()}) {
        axis->Reset();
        while (axis->HasNext()) {
            axis->GetNext();
            wxString marker;
            axis->GetGridMarkerPruned(marker);
            for (const wxUniChar character : marker)
                FindCharMarker(character);
        }
    }
}

void Gui::prv_CompileGridList()
{
    if (glIsList(gridList) != GL_TRUE) {
        wxLogWarning("Gui::CreateGrid: _gridList is NOT valid.");
        return;
    }
    wxLogStatus("Gui::CreateGrid: _gridList is valid.");
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    const CanvasColourSet& colours = settings->GetCanvasTexture() == CANVAS_TEXTURE_PAPER ? paperColors : canvasColors;
    const float mw = gridDistanceBetweenMajorLines[0] * 0.1f * fieldScale;
    const float md = gridDistanceBetweenMajorLines[1] * 0.1f * fieldScale;
    const float hw = halfSize[0] * fieldScale, hd = halfSize[1] * fieldScale;
    const float extW = hw + mw, extD = hd + md;
    const bool custom = fieldType == FIELD_CUSTOM;
    if (custom && settings->GetShowGrid())
        prv_MakeGridMarkerGlyphs();

    glNewList(gridList, GL_COMPILE);
    glPushMatrix();
    if (settings->GetShowGrid()) {
        CanvasGridIterator& depth = *gridIteratorDepth;  // lines at constant y
        CanvasGridIterator& width = *gridIteratorWidth;  // lines at constant x
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        ColourOpaque(colours.stepColor);
        for (float y : depth.GetSmallLines()) {
            glVertex3f(extW, y, 0.0f);
            glVertex3f(-extW, y, 0.0f);
        }
        for (float x : width.GetSmallLines()) {
            glVertex3f(x, extD, 0.0f);
            glVertex3f(x, -extD, 0.0f);
        }
        glEnd();
        glLineWidth(2.0f);
        for (CanvasGridIterator* axis : {&depth, &width}) {
            const bool widthAxis = axis == &width;
            axis->Reset();
            // The major lines of an axis in one draw; on a custom floor each line is followed by its markers.
            glBegin(GL_LINES);
            ColourOpaque(colours.minorColor);
            while (axis->HasNext()) {
                const float p = axis->GetNext();
                glVertex3f(widthAxis ? p : extW, widthAxis ? extD : p, 0.0f);
                glVertex3f(widthAxis ? p : -extW, widthAxis ? -extD : p, 0.0f);
                if (custom) {
                    glEnd();
                    wxString marker;
                    axis->GetGridMarkerPruned(marker);
                    prv_DrawGridMarkers(p, widthAxis, marker, widthAxis ? hd + md / 2.0f : hw + mw / 2.0f);
                    glBegin(GL_LINES);
                    ColourOpaque(colours.minorColor);
                }
            }
            glEnd();
        }
        glLineWidth(1.0f);
    }
    glPopMatrix();
    glEndList();
}

// ---- Drawing entry points ----------------------------------------------------------------------------------

void Gui::DrawField3D()
{
    glCallList(fieldList);
    if (bullPen)
        bullPen->Draw(GL_RENDER);
}

void Gui::DrawGoalPosts()
{
    if (fieldType == FIELD_CUSTOM)
        return;
    // Goal-post yellow, each face a shade of its own so that the round posts read as solid in any light.
    const struct {
        VECTOR3 normal;
        float shade;
    } faces[] = {{VECTOR3(1, 0, 0), 0.8f}, {VECTOR3(-1, 0, 0), 0.8f}, {VECTOR3(0, 1, 0), 0.9f},
                 {VECTOR3(0, -1, 0), 1.0f}, {VECTOR3(0, 0, 1), 1.0f}, {VECTOR3(0, 0, -1), 0.6f}};
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (const qvt::field::Beam& beam : qvt::field::GoalPostBeams(18.0f, fieldType == FIELD_HIGH_SCHOOL)) {
        const VECTOR3& a = beam.min;
        const VECTOR3& b = beam.max;
        const VECTOR3 corners[6][4] = {
            {{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}},
            {{a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}},
            {{b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}},
            {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}},
            {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}},
            {{a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}, {a.x, a.y, a.z}},
        };
        for (int f = 0; f < 6; ++f) {
            glNormal3f(faces[f].normal.x, faces[f].normal.y, faces[f].normal.z);
            glColor3f(0.98f * faces[f].shade, 0.82f * faces[f].shade, 0.12f * faces[f].shade);
            for (const VECTOR3& corner : corners[f])
                glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    glEnd();
}

bool Gui::DrawBackdrop3D(bool scenery)
{
    FieldBackdrop::View view = FieldBackdrop::View::Current(
        camera ? camera->GetViewType() : 0, camera ? camera->GetLocation() : VECTOR3(), m_backdropRevision);
    // The scenery goes in only with its depth, which hides what stands behind it.
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    const bool withScenery = scenery && settings && settings->GetShowScenery() && m_backdrop.CanKeepDepth();
    if (withScenery)
        view.scenery = 1 + (fieldType == FIELD_CUSTOM ? 1 : 0) + 2 * globalSettings->GetVenueType();
    if (!m_backdrop.Restore(view)) {
        DrawSkybox(0);
        glCallList(fieldList);
        if (withScenery) {
            glEnable(GL_DEPTH_TEST);
            DrawVenueProps(GL_RENDER);
            glDisable(GL_DEPTH_TEST);
        }
        // Without its slow textures the backdrop is drawn for one frame, not kept.
        if (!m_texturesDeferred)
            m_backdrop.Keep(view, withScenery);
    } else {
        // The renderer's threads copy the kept backdrop back while the performers are posed and sent
        // (foundation/RasterHandOff.h).
        glFlush();
    }
    // The bull pen holds performers, which move: it is drawn every time.
    if (bullPen)
        bullPen->Draw(GL_RENDER);
    return withScenery;
}

void Gui::DrawGridList()
{
    glCallList(gridList);
}

void Gui::DrawDot()
{
    prv_MakeMarkerTextures();
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.01f);
    glCallList(dotList);
    glDisable(GL_ALPHA_TEST);
}

void Gui::DrawEquipmentTexture(int equipmentId)
{
    const EquipmentTexture* entry = GetEquipmentTexture(equipmentId);
    if (!entry)
        return;
    glPushMatrix();
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.1f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glCallList(entry->listName);
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

void Gui::DrawVenueProps(int renderMode)
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (settings->GetShowScenery() && !m_texturesDeferred)
        venueProps->Draw(renderMode, fieldType == FIELD_CUSTOM);
}

void Gui::DrawEditorBackdrop()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (int i = 0; i < 4; ++i) {
        glLoadIdentity();
        glRotatef(i * 90.0f, 0.0f, 0.0f, 1.0f);
        glTranslatef(0.0f, 2.9f, 1.5f);
        glScalef(3.0f, 0.0f, 3.0f);
        glBegin(GL_QUADS);
        glColor3f(0.5f, 0.5f, 1.0f);
        glVertex3f(-1.0f, 0.0f, 0.5f);
        glVertex3f(1.0f, 0.0f, 0.5f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glVertex3f(1.0f, 0.0f, -1.0f);
        glVertex3f(-1.0f, 0.0f, -1.0f);
        glEnd();
    }
    auto square = [](float z, float r, float g, float b) {
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, z);
        glScalef(3.0f, 3.0f, 0.0f);
        glColor3f(r, g, b);
        glBegin(GL_QUADS);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glEnd();
    };
    square(3.0f, 0.5f, 0.5f, 1.0f);
    square(-1.3f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
}

// ---- Sky box ----------------------------------------------------------------------------------------------

void Gui::DrawSkybox(int /*unused*/)
{
    if (m_texturesDeferred)
        return;  // the window's clear colour stands in for the sky until its images are made
    const bool perspective = camera && camera->GetViewType() == 701;
    glPushAttrib(GL_ENABLE_BIT);
    if (perspective) {
        glPushMatrix();
        glLoadIdentity();
        const VECTOR3 eye = camera->GetLocation();
        glTranslatef(eye.x, eye.y, eye.z);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    } else {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    struct Corner {
        float s, t, x, y, z;
    };
    auto face = [this](int slot, const Corner (&corners)[4]) {
        glBindTexture(GL_TEXTURE_2D, skyboxTextures[slot]);
        glBegin(GL_QUADS);
        for (const Corner& c : corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    };
    if (perspective) {
        const float a = 0.5f;
        face(0, {{0, 0, a, -a, -a}, {1, 0, -a, -a, -a}, {1, 1, -a, a, -a}, {0, 1, a, a, -a}});  // posz
        face(1, {{0, 0, a, -a, a}, {1, 0, a, -a, -a}, {1, 1, a, a, -a}, {0, 1, a, a, a}});      // negx
        face(2, {{0, 0, -a, -a, a}, {1, 0, a, -a, a}, {1, 1, a, a, a}, {0, 1, -a, a, a}});      // negz
        face(3, {{0, 0, -a, -a, -a}, {1, 0, -a, -a, a}, {1, 1, -a, a, a}, {0, 1, -a, a, -a}});  // posx
        face(4, {{1, 1, -a, -a, -a}, {1, 0, -a, -a, a}, {0, 0, a, -a, a}, {0, 1, a, -a, -a}});  // posy
        face(5, {{1, 0, -a, a, -a}, {1, 1, -a, a, a}, {0, 1, a, a, a}, {0, 0, a, a, -a}});      // negy
        glPopAttrib();
        glPopMatrix();
        return;
    }
    face(5, {{1, 0, -1, -1, 0}, {1, 1, 1, -1, 0}, {0, 1, 1, 1, 0}, {0, 0, -1, 1, 0}});
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// ---- Marbles and highlights ------------------------------------------------------------------------------

float Gui::GetMarbleLift() const
{
    if (!camera)
        return 0.0f;
    const int view = camera->GetViewType();
    if (view == 702 || view == 703)
        return 0.1f * camera->GetOrthoZoom() * 65.0f;
    return 0.1f * 0.1f * camera->GetZoom();
}

void Gui::BeginMarble(const VECTOR3& position)
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, GetMarbleLift());
    if (camera && camera->GetViewType() == 701)
        qvt::misc::BillboardSphericalBegin(camera->GetLocation(), position);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.7f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Gui::EndMarble()
{
    if (camera && camera->GetViewType() == 701)
        glPopMatrix();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

void Gui::DrawMarble(const VECTOR3& position, unsigned int texture, float halfSize)
{
    BeginMarble(position);
    float s = halfSize * 0.08f;
    if (camera) {
        const int view = camera->GetViewType();
        s = (view == 702 || view == 703) ? halfSize * camera->GetOrthoZoom() * 60.0f : halfSize * 0.08f * camera->GetZoom();
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    qvt::gl::DrawTexturedQuad(s, s);
    glDisable(GL_TEXTURE_2D);
    EndMarble();
}

namespace {
enum MarbleColour { MARBLE_BLUE = 0, MARBLE_GREEN = 1, MARBLE_ORANGE = 2, MARBLE_RED = 3, MARBLE_YELLOW = 4 };
} // namespace

void Gui::DrawBlueMarble(const VECTOR3& position)
{
    DrawMarble(position, prv_MarbleTexture(MARBLE_BLUE), 0.1875f);
}

void Gui::DrawGreenMarble(const VECTOR3& position)
{
    DrawMarble(position, prv_MarbleTexture(MARBLE_GREEN), 0.12375f);
}

void Gui::DrawOrangeMarble(const VECTOR3& position)
{
    DrawMarble(position, prv_MarbleTexture(MARBLE_ORANGE), 0.253125f);
}

void Gui::DrawRedMarble(const VECTOR3& position)
{
    DrawMarble(position, prv_MarbleTexture(MARBLE_RED), 0.09375f);
}

void Gui::DrawYellowMarble(const VECTOR3& position)
{
    DrawMarble(position, prv_MarbleTexture(MARBLE_YELLOW), 0.09375f);
}

void Gui::DrawHighlightCircle()
{
    prv_MakeMarkerTextures();
    glDisable(GL_DEPTH_TEST);
    glCallList(circleHighlighterList);
    glEnable(GL_DEPTH_TEST);
}

void Gui::DrawHighlightDiamond()
{
    prv_MakeMarkerTextures();
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glCallList(squareHighlighterList);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void Gui::DrawHighlightTriangle()
{
    prv_MakeMarkerTextures();
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(0.0f, -0.05f, 0.0f);
    glCallList(triangleHighlighterList);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}
