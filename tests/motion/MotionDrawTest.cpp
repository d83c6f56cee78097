// Drawing a curve motion with a real context (Xvfb and Mesa): a straight move, which keeps only its two ends,
// draws what the curve of its line draws, for the eye and for picking.

#include "foundation/FieldServices.h"
#include "motion/MOBezier.h"
#include "motion/MotionTestSupport.h"
#include "views/OffscreenGLCanvas.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <vector>

namespace {

using Stacks = std::vector<std::vector<GLuint>>;

// Marbles as fat points, so that the end nodes show and can be hit.
class PointMarbles : public qvt::FieldServices {
public:
    PointMarbles() : m_previous(qvt::SetFieldServices(this)) {}
    ~PointMarbles() override { qvt::SetFieldServices(m_previous); }
    void DrawMarble(Marble /*colour*/, const VECTOR3& /*position*/) override
    {
        glPointSize(5.0f);
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glEnd();
    }

private:
    qvt::FieldServices* m_previous;
};

class MotionDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_canvas.IsOk())
            GTEST_SKIP() << "no GL context can be made current here";
    }

    static void Project()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // What one draw shows, from a state that the draw must set for itself (wide lines, a stray colour).
    wxImage Picture(MOBezier& object, bool selected)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        Project();
        glLineWidth(7.0f);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        object.Draw(GL_RENDER, selected);
        m_canvas.Finish();
        return m_canvas.ReadImage();
    }

    // The name stacks of the hits of one selection pass.
    static Stacks Hits(MOBezier& object, bool selected)
    {
        GLuint buffer[256] = {};
        glSelectBuffer(256, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        Project();
        object.Draw(GL_SELECT, selected);
        const GLint hits = glRenderMode(GL_RENDER);
        Stacks stacks;
        for (GLint h = 0, at = 0; h < hits; ++h) {
            const GLuint count = buffer[at];
            stacks.emplace_back(buffer + at + 3, buffer + at + 3 + count);
            at += 3 + static_cast<GLint>(count);
        }
        return stacks;
    }

    OffscreenGLCanvas m_canvas{64, 64};
};

bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

int LitPixels(const wxImage& image)
{
    int lit = 0;
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        lit += image.GetData()[3 * i] > 100 ? 1 : 0;
    return lit;
}

TEST_F(MotionDrawTest, AStraightMoveDrawsAsTheCurveOfItsLine)
{
    PointMarbles marbles;
    const VECTOR3 start(-6.0f, -3.0f, 0.0f);
    const VECTOR3 end(5.0f, 4.0f, 0.0f);
    const VECTOR4 colour(0.9f, 0.2f, 0.1f, 1.0f);
    auto straight = qvt::test::StraightMO(start, end);
    straight->SetColour(colour);
    ASSERT_TRUE(straight->IsStraight());
    const std::shared_ptr<Bezier> line = Bezier::MakeLine(start, end, colour, true);
    MOBezier curved(line);  // shared with this test, so the move keeps the curve itself
    ASSERT_FALSE(curved.IsStraight());

    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        const wxImage drawn = Picture(*straight, selected);
        EXPECT_GT(LitPixels(drawn), 20) << "the line is drawn in its own colour";
        EXPECT_TRUE(SameImage(drawn, Picture(curved, selected)));
        // The line under (3, segment); the end nodes under (0, node).
        const Stacks expected = selected ? Stacks{{0, 0}, {0, 1}, {3, 0}} : Stacks{{3, 0}};
        EXPECT_EQ(Hits(*straight, selected), expected);
        EXPECT_EQ(Hits(curved, selected), expected);
    }
    EXPECT_TRUE(straight->IsStraight()) << "drawing makes no curve";
}

} // namespace
