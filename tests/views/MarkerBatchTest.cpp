// Markers and glyph text gathered into one batch and drawn at its flush come out as they do drawn one by one:
// in place, turned and scaled with the transform of their call, in their colour, with the depth test of their
// call.

#include "field/SpriteBatch.h"
#include "views/FieldRenderSupport.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class MarkerBatchTest : public qvt::test::FieldRenderTest {
protected:
    void SetUp() override
    {
        FieldRenderTest::SetUp();
        if (IsSkipped())
            return;
        LookDown(0.0f, -2.0f, 0.004f);
    }

    // The largest difference of any channel of any pixel, and how many pixels differ by more than `tolerance`.
    static int CountDifferent(const wxImage& a, const wxImage& b, int tolerance, int& largest)
    {
        int count = 0;
        largest = 0;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        for (int i = 0, n = a.GetWidth() * a.GetHeight(); i < n; ++i) {
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(p[i * 3 + c] - q[i * 3 + c]));
            largest = std::max(largest, most);
            count += most > tolerance ? 1 : 0;
        }
        return count;
    }

    void ExpectBatchedAsImmediate(const char* what, const std::function<void()>& draw)
    {
        const wxImage immediate = Render(draw);
        const wxImage batched = Render([&] {
            gui->BeginSpriteBatch();
            draw();
            gui->FlushSpriteBatch();
        });
        const wxImage nothing = Render();
        int largest = 0;
        EXPECT_GT(CountDifferent(immediate, nothing, 40, largest), 200) << what << ": nothing was drawn";
        EXPECT_EQ(CountDifferent(immediate, batched, 24, largest), 0) << what << ": largest difference " << largest;
    }
};

TEST_F(MarkerBatchTest, GatheredMarkersAndTextLookAsDrawnOneByOne)
{
    const auto marker = [this](float x, float y, float turn, float scale, const wxColour& colour) {
        glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glRotatef(turn, 0.0f, 0.0f, 1.0f);
        glScalef(scale, scale, 1.0f);
        glColor4ub(colour.Red(), colour.Green(), colour.Blue(), 255);
        gui->DrawPerformerMarker("X3.png", VECTOR3());
        glPopMatrix();
    };
    const auto text = [this](float x, float y, const wxString& words) {
        glPushMatrix();
        glTranslatef(x, y, 0.0f);
        glColor3f(1.0f, 0.95f, 0.2f);
        gui->DrawGLChars(words);
        glPopMatrix();
    };

    ExpectBatchedAsImmediate("markers", [&] {
        marker(-1.0f, -2.0f, 0.0f, 1.0f, wxColour(220, 30, 40));
        marker(0.0f, -2.2f, 35.0f, 1.6f, wxColour(30, 60, 220));
        marker(1.0f, -1.8f, -90.0f, 0.7f, wxColour(250, 250, 250));
    });
    ExpectBatchedAsImmediate("labels", [&] {
        text(-1.2f, -1.4f, "T12");
        text(0.6f, -2.6f, "Brass a&b #7");
        text(-0.4f, -3.0f, wxString::FromUTF8("\xC3\x89lan \xC3\x98" "2 \xC3\xBC"));  // glyphs drawn on demand
    });
    // A label over a marker drawn after it with the depth test on, then another without: both as drawn in order.
    ExpectBatchedAsImmediate("depth", [&] {
        glDisable(GL_DEPTH_TEST);
        text(0.0f, -2.0f, "M");
        glEnable(GL_DEPTH_TEST);
        marker(0.05f, -2.0f, 0.0f, 1.0f, wxColour(20, 180, 60));
        glDisable(GL_DEPTH_TEST);
        text(0.1f, -2.0f, "W");
        glEnable(GL_DEPTH_TEST);
    });
}

} // namespace
