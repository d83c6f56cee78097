/*
 * Checks the arithmetic that lays out a drill page and maps points between field, canvas and page,
 * without a window. ComputePageLayout fixes the pixels per mm, margins, bands and field zoom from
 * a target size, a paper and a field; SetView then adds the scale and origin that the field
 * conversions need. Zoom, GetCentredOrigin and PannedOrigin hand back a proposed view or origin,
 * which takes effect once it is passed to SetView. A field unit is ten feet or 100 canvas units,
 * and a page position is the canvas position times view scale and field zoom, plus the origin
 * times the field zoom.
 */
#include "views/DrillPageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A college field: 360 x 160 ft, major grid lines 7.5 ft apart, canvas origin as the 2D drawing leaves it.
PageFieldFrame CollegeField()
{
    PageFieldFrame field;
    field.halfWidth = 18.0f;
    field.halfDepth = 8.0f;
    field.majorDepthFeet = 7.5f;
    // 1800 is the half width of 18 at 100 canvas units per field unit; 875 is the half depth's 800
    // plus 75, one major step of 7.5 ft.
    field.canvasOrigin = wxPoint(1800, 875);
    return field;
}

PageSetupMm Letter(bool landscape)
{
    PageSetupMm setup;
    setup.landscape = landscape;
    return setup;
}

DrillPageGeometry Layout(const wxSize& size, const PageView& view, bool landscape = true)
{
    DrillPageGeometry geometry;
    geometry.ComputePageLayout(size, Letter(landscape), CollegeField());
    geometry.SetView(view);
    return geometry;
}

} // namespace

// In landscape the paper's 215.9 mm side stands upright, so 800 pixels give about 3.705 per mm and
// a width of 1035. The margins leave 726 x 961 pixels, and 726 over 193.75 ft makes a field zoom
// of about 3.747.
TEST(DrillPageGeometryTest, FitsTheLandscapeOrPortraitPaperToTheTargetHeight)
{
    const DrillPageGeometry landscape = Layout(wxSize(1200, 800), PageView());
    EXPECT_DOUBLE_EQ(landscape.GetPixelsPerMm(), 800 / 215.9);
    EXPECT_EQ(landscape.GetPageWidth(), static_cast<int>(279.4 * (800 / 215.9)));
    EXPECT_EQ(landscape.GetMarginTopLeft(), wxPoint(37, 37));
    EXPECT_EQ(landscape.GetPrintableHeight(), 800 - 74);
    EXPECT_EQ(landscape.GetPrintableWidth(), landscape.GetPageWidth() - 74);
    EXPECT_DOUBLE_EQ(landscape.GetFieldZoom(), 726 / (160.0 + 7.5 * 4.5));
    // The bands above and below the field are each a tenth of the printable height, 72.6 cut to
    // 72, which leaves 582 rows between them.
    EXPECT_EQ(landscape.GetFieldArea(false), wxRect(37, 37 + 72, landscape.GetPrintableWidth(), 726 - 144));
    EXPECT_EQ(landscape.GetFieldArea(true).GetTop(), 37 + 72 + 2);

    // The same window shows a narrower page in portrait.
    const DrillPageGeometry portrait = Layout(wxSize(1200, 800), PageView(), false);
    EXPECT_LT(portrait.GetPageWidth(), landscape.GetPageWidth());
    EXPECT_EQ(portrait.GetPageWidth(), static_cast<int>(215.9 * (800 / 279.4)));
}

// The header's contents keep the proportions they have on a landscape page: a portrait page, whose band is sized
// from its taller height, shrinks them to its width (unshrunk, the set and count strip ran over the title and the
// writer and under the logo); a landscape page keeps them as its band gives them.
TEST(DrillPageGeometryTest, TheHeaderKeepsItsLandscapeProportionsOnEveryPaper)
{
    struct Case {
        const char* name;
        double width, height;
        bool landscape;
    };
    const Case cases[] = {
        {"Letter", 215.9, 279.4, true}, {"Letter", 215.9, 279.4, false}, {"A4", 210.0, 297.0, true},
        {"A4", 210.0, 297.0, false},    {"Legal", 215.9, 355.6, true},   {"Legal", 215.9, 355.6, false},
    };
    for (const Case& c : cases) {
        // The height alone sets the scale, so a landscape page laid out at 2550 x 3300 is wider
        // than the size asked for; that is accepted.
        for (const wxSize size : {wxSize(1200, 800), wxSize(2550, 3300)}) {
            PageSetupMm setup = Letter(c.landscape);
            setup.paperWidth = c.width;
            setup.paperHeight = c.height;
            DrillPageGeometry geometry;
            geometry.ComputePageLayout(size, setup, CollegeField(), true);
            const std::string name = std::string(c.name) + (c.landscape ? " landscape at " : " portrait at ") +
                                     std::to_string(size.y);
            const double band = geometry.GetBandHeight();
            if (c.landscape) {
                EXPECT_DOUBLE_EQ(geometry.GetHeaderScale(), 1.0) << name;
                // On a landscape page of height 800 the unit is about 5.3 pixels, and the strip's
                // position and extent below are multiples of it.
                EXPECT_DOUBLE_EQ(geometry.GetStripUnit(), band / 13.6) << name;
                EXPECT_DOUBLE_EQ(geometry.HeaderMm(88), 88 * geometry.GetPixelsPerMm()) << name;
            } else {
                EXPECT_LT(geometry.GetHeaderScale(), 1.0) << name;
            }
            // The slack of 1e-6 is for floating-point rounding when the header is shrunk to just
            // the printable width.
            EXPECT_LE(geometry.GetHeaderBand() * DrillPageGeometry::kHeaderWidthBands,
                      geometry.GetPrintableWidth() + 1e-6)
                << name;
            // The strip ends 89 units left of the right margin's inner edge, a little above the band's bottom.
            const wxPoint strip = geometry.GetStripOrigin();
            const double unit = geometry.GetStripUnit();
            EXPECT_NEAR(strip.x + unit * 89,
                        geometry.GetPageLeft() + geometry.GetPageWidth() - geometry.GetMarginBottomRight().x, 1.0)
                << name;
            EXPECT_NEAR(strip.y, band - unit * 3.8 + geometry.GetMarginTopLeft().y, 1.0) << name;
        }
    }
}

TEST(DrillPageGeometryTest, DegenerateSetupsDivideByNothing)
{
    PageSetupMm flat = Letter(false);
    // The paper must be portrait for this: in landscape the page height comes from paperWidth, and
    // the zero would never reach the division.
    flat.paperHeight = 0.0;
    PageFieldFrame empty;
    DrillPageGeometry geometry;
    geometry.ComputePageLayout(wxSize(300, 200), flat, empty);
    // A height of zero counts as 1 mm, so the 200 pixels come out as 200 per mm; the field zoom
    // falls back to 1.
    EXPECT_DOUBLE_EQ(geometry.GetPixelsPerMm(), 200.0);
    EXPECT_DOUBLE_EQ(geometry.GetFieldZoom(), 1.0);

    PageView flatView;
    flatView.sx = flatView.sy = 0.0;
    geometry.SetView(flatView);
    // With a scale of zero there is no inverse, so lengths and points come back as exact zeros,
    // not as infinities that would spread into later sums.
    EXPECT_EQ(geometry.PanelToFieldLength(50.0f), 0.0f);
    const VECTOR3 field = geometry.PanelToField(VECTOR3(10, 20, 0));
    EXPECT_EQ(field, VECTOR3(0, 0, 0));
}

// Field to page and back, at several zooms and pans of a subset and several window sizes.
TEST(DrillPageGeometryTest, FieldToPanelAndBackRoundTripForEveryZoomAndOrigin)
{
    struct Case {
        wxSize size;
        double scale;
        VECTOR2 origin;
    };
    const Case cases[] = {
        {{1200, 800}, 0.07, {0, 0}},     {{1200, 800}, 0.1, {12.5f, -40}}, {{640, 480}, 0.01, {300, 220}},
        {{1920, 1080}, 0.5, {-900, 15}}, {{800, 600}, 0.2345, {3, 7}},
    };
    // The last point lies outside the 18 x 8 half field: the conversions must not clamp, as
    // performers may stand off the field.
    const VECTOR3 points[] = {{0, 0, 0}, {-18, -8, 0}, {18, 8, 0}, {3.1875f, -2.5f, 0}, {-25, 11, 0}};
    for (const Case& c : cases) {
        PageView view;
        view.sx = view.sy = c.scale;
        view.origin = c.origin;
        const DrillPageGeometry geometry = Layout(c.size, view);
        for (const VECTOR3& p : points) {
            const VECTOR3 page = geometry.FieldToPanel(p);
            const VECTOR3 back = geometry.PanelToField(page);
            EXPECT_NEAR(back.x, p.x, 1e-3) << c.scale << " at " << p.x << "," << p.y;
            EXPECT_NEAR(back.y, p.y, 1e-3) << c.scale << " at " << p.x << "," << p.y;
        }
        // Page position = canvas position x uniform scale + device origin: the drawn field and the hit tests
        // agree.
        const VECTOR3 canvas = geometry.FieldToCanvas(points[3]);
        const VECTOR3 page = geometry.FieldToPanel(points[3]);
        const wxPoint device = geometry.GetFieldDeviceOrigin(false);
        EXPECT_NEAR(canvas.x * geometry.GetFieldScale() + c.origin.x * geometry.GetFieldZoom(), page.x, 1e-2);
        EXPECT_NEAR(canvas.y * geometry.GetFieldScale() + c.origin.y * geometry.GetFieldZoom(), page.y, 1e-2);
        // The device origin is cut to whole pixels, towards zero for a negative origin, so the two
        // checks above use the unrounded product instead.
        EXPECT_EQ(device.x, static_cast<int>(c.origin.x * geometry.GetFieldZoom()));
    }
}

TEST(DrillPageGeometryTest, CanvasAndPanelRectanglesAndSizes)
{
    PageView view;
    view.sx = view.sy = 0.1;
    const DrillPageGeometry geometry = Layout(wxSize(1200, 800), view);
    // Canvas y grows downwards: 1800 + 150 gives 1950 and 875 - 200 gives 675.
    EXPECT_EQ(geometry.FieldToCanvasPoint(1.5f, 2.0f), wxPoint(1950, 675));
    // The corners map to (1800, 875) and (1900, 775). The rectangle includes both end pixels,
    // hence 101 and not 100.
    EXPECT_EQ(geometry.FieldRectToCanvasRect(0, 0, 1, 1), wxRect(1800, 775, 101, 101));
    const wxSize size = geometry.FieldToPanelSize(18, 8);
    EXPECT_EQ(size.GetWidth(), static_cast<int>(18 * 100 * 0.1 * geometry.GetFieldZoom()));
    // A depth of 8 is 299.77 pixels, cut to 299, which converts back to about 7.98. One pixel is
    // about 0.027 field units here, so 0.03 allows for the cut.
    EXPECT_NEAR(geometry.PanelToFieldLength(static_cast<float>(size.GetHeight())), 8.0, 0.03);
    const wxRect rect = geometry.FieldRectToPanelRect(-1, 1, 1, -1);
    EXPECT_EQ(rect.GetTopLeft(), geometry.FieldToPanelPoint(-1, 1));
    EXPECT_EQ(rect.GetBottomRight(), geometry.FieldToPanelPoint(1, -1));
}

TEST(DrillPageGeometryTest, CentringPutsTheFieldMidPageAndSurvivesAResize)
{
    PageView view;
    view.sx = view.sy = 0.07;
    DrillPageGeometry geometry = Layout(wxSize(1200, 800), view);
    // The centred origin depends on the scale, so the view is set with its scale first and set
    // again once the origin is known.
    view.origin = geometry.GetCentredOrigin();
    geometry.SetView(view);
    const VECTOR3 left = geometry.FieldToPanel(VECTOR3(-18, 0, 0));
    const VECTOR3 right = geometry.FieldToPanel(VECTOR3(18, 0, 0));
    const double middle = geometry.GetMarginTopLeft().x + geometry.GetPrintableWidth() / 2.0;
    EXPECT_NEAR((left.x + right.x) / 2, middle, 1.0);
    // Up and down too: the field's middle is the middle of the area between the header and the notes.
    const wxRect area = geometry.GetFieldArea(false);
    EXPECT_NEAR(geometry.FieldToPanel(VECTOR3()).y, area.y + area.height / 2.0, 1.0);

    // The stored origin is divided by the zoom: at double the size the field lands at double the pixels.
    DrillPageGeometry larger = Layout(wxSize(2400, 1600), view);
    // The same view is used unchanged: twice the height doubles the field zoom, and both the
    // scaled canvas position and the origin's share grow with it.
    const VECTOR3 leftLarger = larger.FieldToPanel(VECTOR3(-18, 0, 0));
    EXPECT_NEAR(leftLarger.x, 2 * left.x, 2.0);
}

TEST(DrillPageGeometryTest, ZoomKeepsThePageCentreAndStopsAtTheLimits)
{
    PageView view;
    view.sx = view.sy = 0.07;
    view.origin = VECTOR2(40, 60);
    DrillPageGeometry geometry = Layout(wxSize(1200, 800), view);
    // Page positions here are measured without adding the margin, so the fixed point is half the
    // printable size, (480.5, 363).
    const VECTOR3 centre(static_cast<float>(geometry.GetPrintableWidth() / 2.0),
                         static_cast<float>(geometry.GetPrintableHeight() / 2.0), 0);
    const VECTOR3 before = geometry.PanelToField(centre);

    PageView zoomed;
    ASSERT_TRUE(geometry.Zoom(1.0 / 15.0, zoomed));
    // The step is relative to the present scale. To hold the centre, the origin's x moves from 40
    // to about 34.1: the centre is at 128.2 in origin units, and its distance of 88.2 grows by a
    // fifteenth to 94.1.
    EXPECT_DOUBLE_EQ(zoomed.sx, 0.07 * (1 + 1.0 / 15.0));
    geometry.SetView(zoomed);
    const VECTOR3 after = geometry.PanelToField(centre);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);

    // An overshooting step stops exactly at the limit, and a further step that way is refused.
    struct Limit {
        double scale;
        double step;
        float limit;
    };
    // Unlimited, the steps would give 0.539 and 0.00945, each just past its end of the range.
    for (const Limit& l : {Limit{0.49, 0.1, DrillPageGeometry::kMaxScale}, Limit{0.0105, -0.1, DrillPageGeometry::kMinScale}}) {
        view.sx = view.sy = l.scale;
        geometry.SetView(view);
        ASSERT_TRUE(geometry.Zoom(l.step, zoomed));
        // The limits are floats, so the comparison is with the widened float; the double nearest
        // to the same decimal can differ from it.
        EXPECT_EQ(zoomed.sx, static_cast<double>(l.limit));
        EXPECT_EQ(zoomed.sy, static_cast<double>(l.limit));
        geometry.SetView(zoomed);
        PageView refused = zoomed;
        EXPECT_FALSE(geometry.Zoom(l.step, refused));
        // Only the direction past the limit is refused; a view at its limit can still be zoomed
        // back.
        EXPECT_TRUE(geometry.Zoom(-l.step, refused));
    }
}

TEST(DrillPageGeometryTest, PanningMovesTheOriginByPixelsOverTheZoom)
{
    PageView view;
    view.origin = VECTOR2(10, 20);
    const DrillPageGeometry geometry = Layout(wxSize(1200, 800), view);
    // At a field zoom of about 3.747, 30 pixels are 8.0 origin units and -15 are -4.0, so the
    // origin goes to about (18, 16). The view scale plays no part.
    const VECTOR2 panned = geometry.PannedOrigin(30, -15);
    EXPECT_NEAR(panned.x, 10 + 30 / geometry.GetFieldZoom(), 1e-4);
    EXPECT_NEAR(panned.y, 20 - 15 / geometry.GetFieldZoom(), 1e-4);
}

TEST(DrillPageGeometryTest, AnUpdateRegionClipsInFieldHundredthsAroundWhatItShows)
{
    PageView view;
    view.sx = view.sy = 0.07;
    DrillPageGeometry geometry = Layout(wxSize(1200, 800), view);
    view.origin = geometry.GetCentredOrigin();
    geometry.SetView(view);
    const wxPoint at = geometry.FieldToPanelPoint(5.0f, -2.0f);
    // The clip is in hundredths of a field unit from the field's centre, with the field's sign for
    // y and no canvas origin added. Six pixels at about 0.262 per hundredth span some 23, so
    // points 100 away fall outside.
    const wxRect clip = geometry.PageRectToFieldClip(wxRect(at.x - 3, at.y - 3, 6, 6), false);
    EXPECT_TRUE(clip.Contains(wxPoint(500, -200)));
    EXPECT_FALSE(clip.Contains(wxPoint(500, -300)));
    EXPECT_FALSE(clip.Contains(wxPoint(400, -200)));
    EXPECT_TRUE(geometry.PageRectToFieldClip(wxRect(), false).IsEmpty());
}
