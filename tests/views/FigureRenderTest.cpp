// The figures and the scenery of the figure kit, drawn off-screen over the field (Xvfb and Mesa): a figure of
// each body type marching where its performer stands, a small band for the eye, and the stands and the stadium
// drawn as their models rather than as boxes.

#include "field/FigureBatch.h"
#include "field/VenueProps.h"
#include "figures/ClosedSurface.h"
#include "figures/MeshBuffers.h"
#include "figures/ModelGroup.h"
#include "figures/PosedFigures.h"
#include "performers/Performer.h"
#include "support/ImageDifference.h"
#include "views/FieldRenderSupport.h"
#include "views/FigureDrawSupport.h"
#include "views/ViewScene.h"

#include <gtest/gtest.h>

#include <cal3d/mesh.h>
#include <cal3d/submesh.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using qvt::test::DrillRenderTest;
using qvt::test::FieldRenderTest;

class FigureRenderTest : public DrillRenderTest {
protected:
    FigureRenderTest() : DrillRenderTest(2) {}

    void DrawFigure(const Performer& performer, float facing) { qvt::test::DrawFigure(*gui, performer, facing); }

    // A figure carrying the item, stepping at a motion code, advanced by `seconds`.
    PerformerListSingleton::PerformerPtr March(float x, float y, const wxString& model, int equipment, int code, float ratio, float seconds)
    {
        PerformerListSingleton::PerformerPtr performer = PerformerListSingleton::GetInstance()->AddPerformer(x, y, model);
        PerformerListSingleton::GetInstance()->UpdatePositions();
        gui->SetCurrentModelEquipment(model, performer->GetInstanceIndex(), equipment);
        gui->SetCurrentModel(model, performer->GetInstanceIndex());
        gui->SetMotionBlend(code, ratio, 0.0f, 0.0f);
        gui->SetInstrumentPose(1711, 0.0f);
        gui->UpdateAnimation(seconds, 15);
        return performer;
    }

    // A figure of a band: where it stands, its body type and item, the motion code and blend it steps at, the way
    // it faces and how far its animations have run.
    struct Marcher {
        float x, y;
        const char* model;
        int equipment, code;
        float ratio, facing, time;
    };
    template <std::size_t N>
    std::vector<std::pair<PerformerListSingleton::PerformerPtr, float>> MarchBand(const Marcher (&band)[N])
    {
        std::vector<std::pair<PerformerListSingleton::PerformerPtr, float>> figures;
        for (const Marcher& f : band)
            figures.push_back({March(f.x, f.y, f.model, f.equipment, f.code, f.ratio, f.time), f.facing});
        return figures;
    }

    // While it lives the view draws the performers as their figures, without the scenery.
    struct FiguresShown {
        DisplaySettings* display = GetCurrentDisplaySettings();
        const int style = display->GetPerformerStyle();
        const bool scenery = display->GetShowScenery();
        FiguresShown()
        {
            display->SetPerformerStyle(PERFORMER_STYLE_FULL);
            display->SetShowScenery(false);
        }
        ~FiguresShown()
        {
            display->SetPerformerStyle(style);
            display->SetShowScenery(scenery);
        }
    };

    // While it lives the figures are drawn from client arrays, as on a GL without buffer objects.
    struct ClientArrays {
        ClientArrays() { qvt::figures::SetBufferObjectsEnabled(false); }
        ~ClientArrays() { qvt::figures::SetBufferObjectsEnabled(true); }
    };

    // How far the colours of a field point above the ground differ between two pictures.
    int Difference(const wxImage& a, const wxImage& b, const VECTOR3& point)
    {
        double px, py, depth;
        EXPECT_TRUE(camera.Project(point, px, py, depth));
        return qvt::test::MostColourDifference(a, b, wxPoint(static_cast<int>(px), static_cast<int>(py)), 1);
    }
};

TEST_F(FigureRenderTest, AFigureOfEachBodyTypeMarchesWhereItsPerformerStands)
{
    LookFrom(VECTOR3(0.0f, -3.0f, 0.9f), VECTOR3(0.0f, 0.0f, 0.3f));
    const wxImage empty = Render();
    const PerformerListSingleton::PerformerPtr james = March(-0.5f, 0.0f, "James", 1901, 1611, 0.6f, 0.3f);
    const PerformerListSingleton::PerformerPtr sally = March(0.5f, 0.0f, "Sally", 2001, 1610, 0.8f, 0.55f);
    ASSERT_EQ(james->GetModel(), "James");
    ASSERT_EQ(sally->GetModel(), "Sally");
    const wxImage image = Render([&] {
        DrawFigure(*james, 0.0f);
        DrawFigure(*sally, 0.0f);
    });
    SaveScreenshot(image, "figures-marching.png");
    // Each figure covers its performer's place from the feet (one foot or the other, beside the place) to the
    // head; above the head and the field between the two figures are untouched.
    for (const PerformerListSingleton::PerformerPtr& p : {james, sally}) {
        const VECTOR3 at = p->GetCurrentPosition().GetPosition();
        int feet = 0;
        for (float dx = -0.06f; dx <= 0.061f; dx += 0.02f)
            feet = std::max(feet, Difference(image, empty, VECTOR3(at.x + dx, at.y, 0.02f)));
        EXPECT_GT(feet, 40) << p->GetModel() << " at its feet";
        for (float z : {0.3f, 0.4f, 0.52f})
            EXPECT_GT(Difference(image, empty, VECTOR3(at.x, at.y, z)), 40) << p->GetModel() << " at height " << z;
        EXPECT_EQ(Difference(image, empty, VECTOR3(at.x, at.y, 0.75f)), 0) << p->GetModel() << " above the head";
    }
    EXPECT_EQ(Difference(image, empty, VECTOR3(0.0f, 0.0f, 0.3f)), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The march moves the legs: a moment later the lower body stands otherwise.
    gui->SetCurrentModel("James", james->GetInstanceIndex());
    gui->UpdateAnimation(0.25f, 15);
    const wxImage later = Render([&] { DrawFigure(*james, 0.0f); });
    int changed = 0;
    for (float dx = -0.12f; dx <= 0.12f; dx += 0.03f)
        for (float z = 0.02f; z < 0.28f; z += 0.04f)
            changed += Difference(later, image, VECTOR3(-0.5f + dx, 0.0f, z)) > 40;
    EXPECT_GT(changed, 3);
}

TEST_F(FigureRenderTest, ABandOfFiguresWithTheirEquipment)
{
    LookFrom(VECTOR3(0.0f, -3.4f, 1.0f), VECTOR3(0.0f, 0.7f, 0.3f));
    const Marcher band[] = {{-1.6f, 0.0f, "James", 1901, 1611, 0.8f, 0.0f, 0.1f},  {-0.8f, 0.0f, "James", 1902, 1611, 0.8f, 0.0f, 0.35f},
                {0.0f, 0.0f, "James", 1801, 1611, 0.8f, 0.0f, 0.6f},   {0.8f, 0.0f, "James", 1814, 1611, 0.8f, 0.0f, 0.85f},
                {1.6f, 0.0f, "James", 1907, 1611, 0.8f, 0.0f, 0.2f},   {-1.2f, 1.0f, "Sally", 2001, 1610, 1.0f, 0.0f, 0.4f},
                {0.0f, 1.0f, "Sally", 2030, 1620, 0.6f, 0.0f, 0.7f},   {1.2f, 1.0f, "James", 1820, 0, 0.0f, -30.0f, 0.5f},
                {-0.4f, 1.6f, "James", 1940, 1617, 0.5f, 30.0f, 0.3f}, {0.6f, 1.6f, "Sally", 2040, 1610, 0.5f, 20.0f, 0.6f}};
    const auto figures = MarchBand(band);
    auto drawBand = [&] {
        for (const auto& [performer, facing] : figures)
            DrawFigure(*performer, facing);
    };
    bool buffers = false;
    const wxImage image = Render([&] {
        buffers = qvt::figures::BufferObjects() != nullptr;
        drawBand();
    });
    SaveScreenshot(image, "figures-band.png");
    EXPECT_TRUE(buffers);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Drawn from client arrays, as a GL without buffer objects draws them (one draw for each part), the band
    // looks the same to the pixel as from the shared buffers.
    wxImage arrays;
    {
        const ClientArrays off;
        arrays = Render(drawBand);
    }
    EXPECT_EQ(qvt::test::ShareOfDifferingPixels(image, arrays, wxRect(image.GetSize()), 0), 0.0);
}

// In the view's own display pass a figure near the eye is drawn in detail, one a few dozen pixels tall in the
// lighter form of its faces, and a figure far off as the simple figure in its uniform's jacket colour, its body
// halves not posed into vertices at all; the view's measure of a figure's height agrees with where the camera
// projects its feet and its head. The lighter form looks like the full one at its size.
TEST_F(FigureRenderTest, AFigureFarOffIsDrawnAsTheSimpleFigureInItsUniformsColour)
{
    DisplaySettings* display = GetCurrentDisplaySettings();
    ASSERT_NE(display, nullptr);
    const int style = display->GetPerformerStyle();
    const bool scenery = display->GetShowScenery();
    display->SetPerformerStyle(PERFORMER_STYLE_FULL);
    display->SetShowScenery(false);
    // From the front sideline, low: the near figure about 170 pixels tall, the middle one about 55, the far one
    // beyond the back sideline about 30.
    LookFrom(VECTOR3(0.0f, -7.0f, 0.35f), VECTOR3(0.0f, 0.0f, 0.3f));
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const auto near = list->AddPerformer(-0.5f, -4.0f, "James");
    const auto middle = list->AddPerformer(0.4f, 2.3f, "James");
    const auto far = list->AddPerformer(1.5f, 9.5f, "James");
    list->UpdatePositions();
    auto skinnings = [&](const Performer& performer) {
        gui->SetCurrentModel("James", performer.GetInstanceIndex());
        const ModelSetInstance* instance = gui->GetCurrentModelSetInstance();
        return instance->lower->GetSkinningCount() + instance->upper->GetSkinningCount();
    };
    const std::uint64_t nearBefore = skinnings(*near), middleBefore = skinnings(*middle), farBefore = skinnings(*far);
    qvt::performers::FigureDetail detail;
    const wxImage image = Render([&] {
        detail = qvt::performers::ReadFigureDetail();
        qvt::views::DrawViewScene(camera, link);
    });
    SaveScreenshot(image, "figures-near-middle-far.png");
    {
        // The lighter form from client arrays is the one from the shared buffers, to the pixel.
        const ClientArrays off;
        const wxImage arrays = Render([&] { qvt::views::DrawViewScene(camera, link); });
        EXPECT_EQ(qvt::test::ShareOfDifferingPixels(image, arrays, wxRect(image.GetSize()), 0), 0.0);
    }
    EXPECT_GT(skinnings(*near), nearBefore);
    EXPECT_GT(skinnings(*middle), middleBefore);
    EXPECT_EQ(skinnings(*far), farBefore);
    gui->SetCurrentModel("James", middle->GetInstanceIndex());
    EXPECT_TRUE(gui->GetCurrentModelSetInstance()->lighter);
    gui->SetCurrentModel("James", near->GetInstanceIndex());
    EXPECT_FALSE(gui->GetCurrentModelSetInstance()->lighter);

    // With a lower detail height the middle figure is drawn in full: the lighter form differs from it in few of
    // the figure's pixels, and nowhere by much.
    ASSERT_TRUE(qvt::performers::SetDetailedFigurePixels(12));
    const wxImage full = Render([&] { qvt::views::DrawViewScene(camera, link); });
    qvt::performers::ForgetDetailedFigurePixels();
    SaveScreenshot(full, "figures-near-middle-far-in-full.png");
    display->SetPerformerStyle(style);
    display->SetShowScenery(scenery);
    gui->SetCurrentModel("James", middle->GetInstanceIndex());
    EXPECT_FALSE(gui->GetCurrentModelSetInstance()->lighter);
    {
        const VECTOR3 at = middle->GetCurrentPosition().GetPosition();
        double fx, fy, hx, hy, depth;
        ASSERT_TRUE(camera.Project(at, fx, fy, depth));
        ASSERT_TRUE(camera.Project(at + VECTOR3(0.0f, 0.0f, qvt::performers::kFigureHeight), hx, hy, depth));
        const int tall = static_cast<int>(fy - hy);
        const wxRect figure(static_cast<int>(fx) - tall / 3, static_cast<int>(hy) - 4, 2 * tall / 3, tall + 8);
        // Mostly the sash, which the lighter jacket no longer half covers, and the outline of the arms.
        EXPECT_LT(qvt::test::ShareOfDifferingPixels(image, full, figure, 24), 0.1);
        EXPECT_LT(qvt::test::ShareOfDifferingPixels(image, full, figure, 96), 0.04);
    }

    for (const auto& performer : {near, middle, far}) {
        const VECTOR3 at = performer->GetCurrentPosition().GetPosition();
        double fx, fy, hx, hy, depth;
        ASSERT_TRUE(camera.Project(at, fx, fy, depth));
        ASSERT_TRUE(camera.Project(at + VECTOR3(0.0f, 0.0f, qvt::performers::kFigureHeight), hx, hy, depth));
        EXPECT_NEAR(qvt::performers::FigurePixels(detail, at.x, at.y, at.z), fy - hy, (fy - hy) * 0.1);
    }
    using qvt::performers::FigureForm;
    const VECTOR3 nearAt = near->GetCurrentPosition().GetPosition(), farAt = far->GetCurrentPosition().GetPosition();
    const VECTOR3 middleAt = middle->GetCurrentPosition().GetPosition();
    EXPECT_EQ(qvt::performers::ChooseFigureForm(detail, nearAt.x, nearAt.y, nearAt.z), FigureForm::Full);
    EXPECT_EQ(qvt::performers::ChooseFigureForm(detail, middleAt.x, middleAt.y, middleAt.z), FigureForm::Lighter);
    EXPECT_EQ(qvt::performers::ChooseFigureForm(detail, farAt.x, farAt.y, farAt.z), FigureForm::Simple);
    // The far figure's body is the stock uniform's red jacket.
    double x, y, depth;
    ASSERT_TRUE(camera.Project(far->GetCurrentPosition().GetPosition() + VECTOR3(0.0f, 0.0f, 0.35f), x, y, depth));
    const int red = image.GetRed(static_cast<int>(x), static_cast<int>(y));
    const int green = image.GetGreen(static_cast<int>(x), static_cast<int>(y));
    EXPECT_GT(red, green + 40) << "the far figure is not in its jacket's red";
}

// The parts that close round a solid are drawn with their back faces culled, near and far (the simple figures of
// the display pass, all of them with the detail height raised, go out culled too): the band looks as with every
// face drawn, from the stands and from low in front of it, looking up, where the insides of the open parts (a
// sleeve, a bell, the shako's rim) could show. A few pixels on the outlines may differ: there a back face meets
// the front one at the same depth, and drawn later it took the pixel. A part culled that should not be, or culled
// from the wrong side, changes thousands.
TEST_F(FigureRenderTest, CullingTheClosedPartsBackFacesLeavesThePictureAsItWas)
{
    ASSERT_NE(GetCurrentDisplaySettings(), nullptr);
    const FiguresShown shown;
    const Marcher band[] = {{-1.2f, 0.0f, "James", 1901, 1611, 0.8f, 0.0f, 0.1f},   {-0.4f, 0.0f, "James", 1814, 1611, 0.8f, 20.0f, 0.35f},
                {0.4f, 0.0f, "James", 1907, 1611, 0.8f, -40.0f, 0.6f},  {1.2f, 0.0f, "Sally", 2001, 1610, 1.0f, 160.0f, 0.4f},
                {-0.8f, 1.0f, "James", 1940, 1617, 0.5f, 90.0f, 0.3f},  {0.8f, 1.0f, "Sally", 2030, 1620, 0.6f, 200.0f, 0.7f}};
    const auto figures = MarchBand(band);
    const std::function<void()> scenes[] = {
        [&] {
            for (const auto& [performer, facing] : figures)
                DrawFigure(*performer, facing);
        },
        [&] { qvt::views::DrawViewScene(camera, link); },
        [&] {
            ASSERT_TRUE(qvt::performers::SetDetailedFigurePixels(qvt::performers::kMostDetailedFigurePixels));
            qvt::views::DrawViewScene(camera, link);
            qvt::performers::ForgetDetailedFigurePixels();
        },
    };
    const struct {
        VECTOR3 eye, focus;
    } views[] = {{VECTOR3(0.3f, -4.0f, 2.2f), VECTOR3(0.0f, 0.5f, 0.3f)}, {VECTOR3(-0.2f, -2.6f, 0.06f), VECTOR3(0.0f, 0.5f, 0.9f)}};
    // The band first: the display pass dresses the performers as their drill says, without the band's items.
    int shot = 0;
    for (const auto& scene : scenes) {
        for (const auto& view : views) {
            LookFrom(view.eye, view.focus);
            const wxImage culled = Render(scene);
            SaveScreenshot(culled, "figures-culled-" + std::to_string(++shot) + ".png");
            qvt::figures::SetBackFaceCullingEnabled(false);
            const wxImage whole = Render(scene);
            qvt::figures::SetBackFaceCullingEnabled(true);
            EXPECT_LT(qvt::test::ShareOfDifferingPixels(culled, whole, wxRect(culled.GetSize()), 0), 1e-4)
                << "view " << shot;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The kit's figure has parts of both kinds, so the comparison saw culled faces and whole ones.
    gui->SetCurrentModel("James", figures.front().first->GetInstanceIndex());
    CalModel* upper = gui->GetCurrentModelSetInstance()->upper->GetCalModel();
    int closed = 0, open = 0;
    for (CalMesh* mesh : upper->getVectorMesh())
        for (CalSubmesh* submesh : mesh->getVectorSubmesh())
            (qvt::figures::ClosedFormsOf(*upper->getCoreModel(), *submesh->getCoreSubmesh()).full ? closed : open) += 1;
    EXPECT_GT(closed, 0);
    EXPECT_GT(open, 0);
}

// In a display pass the figures' parts are gathered look by look, placed on our side, and drawn in a few draws:
// the band looks as drawn figure by figure, in the view's pass (near figures in full, the middle ones in the
// lighter form, the far ones as the simple figure) and drawn straight into a batch, figures turned every way and
// some mirrored (their normals and culled faces turn over with them), from the stands and from low in front. Only
// a few outline pixels may differ, where two parts meet at equal depth in another order; a part misplaced, lit
// from the wrong side or culled from the wrong side changes thousands.
TEST_F(FigureRenderTest, FiguresGatheredLookByLookLookAsDrawnOneByOne)
{
    ASSERT_NE(GetCurrentDisplaySettings(), nullptr);
    const FiguresShown shown;
    const Marcher band[] = {{-1.2f, 0.0f, "James", 1901, 1611, 0.8f, 0.0f, 0.1f},   {-0.4f, 0.0f, "James", 1814, 1611, 0.8f, 20.0f, 0.35f},
                {0.4f, 0.0f, "James", 1907, 1611, 0.8f, -40.0f, 0.6f},  {1.2f, 0.0f, "Sally", 2001, 1610, 1.0f, 160.0f, 0.4f},
                {-0.8f, 1.0f, "James", 1940, 1617, 0.5f, 90.0f, 0.3f},  {0.8f, 1.0f, "Sally", 2030, 1620, 0.6f, 200.0f, 0.7f},
                {-2.0f, 6.0f, "James", 1902, 1611, 0.8f, 10.0f, 0.2f},  {2.0f, 14.0f, "James", 1901, 1611, 0.8f, 0.0f, 0.5f}};
    const auto figures = MarchBand(band);
    qvt::figures::PosedFigures batch;
    auto drawBand = [&] {
        int i = 0;
        for (const auto& [performer, facing] : figures) {
            glPushMatrix();
            if (++i % 3 == 0) {
                // Mirrored about its own place.
                const VECTOR3 at = performer->GetCurrentPosition().GetPosition();
                glTranslatef(at.x, at.y, 0.0f);
                glScalef(-1.0f, 1.0f, 1.0f);
                glTranslatef(-at.x, -at.y, 0.0f);
            }
            DrawFigure(*performer, facing);
            glPopMatrix();
        }
    };
    auto gathered = [&] {
        {
            const qvt::figures::Gathering gathering(batch);
            drawBand();
        }
        batch.Flush();
    };
    const struct {
        VECTOR3 eye, focus;
    } views[] = {{VECTOR3(0.3f, -4.0f, 2.2f), VECTOR3(0.0f, 0.5f, 0.3f)}, {VECTOR3(-0.2f, -2.6f, 0.06f), VECTOR3(0.0f, 0.5f, 0.9f)}};
    int shot = 0;
    for (const auto& view : views) {
        LookFrom(view.eye, view.focus);
        const wxImage pass = Render([&] { qvt::views::DrawViewScene(camera, link); });
        SaveScreenshot(pass, "figures-gathered-" + std::to_string(++shot) + ".png");
        qvt::figures::SetFigureGatheringEnabled(false);
        const wxImage oneByOne = Render([&] { qvt::views::DrawViewScene(camera, link); });
        qvt::figures::SetFigureGatheringEnabled(true);
        EXPECT_LT(qvt::test::ShareOfDifferingPixels(pass, oneByOne, wxRect(pass.GetSize()), 0), 1e-4) << "view " << shot;

        const wxImage batched = Render(gathered);
        const wxImage straight = Render(drawBand);
        EXPECT_LT(qvt::test::ShareOfDifferingPixels(batched, straight, wxRect(batched.GetSize()), 0), 1e-4)
            << "view " << shot;
        // The draws follow the looks, not the figures: the band gathered twice over goes out in as many.
        const std::size_t draws = batch.GetLastDraws();
        EXPECT_GT(draws, 0u);
        EXPECT_TRUE(batch.IsEmpty());
        Render([&] {
            {
                const qvt::figures::Gathering gathering(batch);
                drawBand();
                drawBand();
            }
            batch.Flush();
        });
        EXPECT_EQ(batch.GetLastDraws(), draws);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The far figures of a display pass go out a draw's worth at a time while the pass still poses the others
// (field/FigureBatch.h): a band of far figures with near ones among them looks as with the far ones all drawn at
// the pass's end, to the pixel. Drawn with the state of the figure that made them due, or placed by its matrix,
// they would stray or change colour by the hundred.
TEST_F(FigureRenderTest, FarFiguresDrawnWhileThePassGoesOnLookAsDrawnAtItsEnd)
{
    const FiguresShown shown;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    LookFrom(VECTOR3(0.0f, -16.0f, 5.0f), VECTOR3(0.0f, 4.0f, 0.0f));
    const wxImage empty = Render([&] { qvt::views::DrawViewScene(camera, link); });
    // Six rows of far figures, three times as many as fall due at once, with a near one after every fifty.
    constexpr int kFar = 3 * static_cast<int>(qvt::field::FigureBatch::kCopiesDue);
    for (int i = 0; i < kFar; ++i) {
        list->AddPerformer(-4.8f + 0.4f * static_cast<float>(i % 25), 2.0f + 0.8f * static_cast<float>(i / 25),
                           i % 2 == 0 ? "James" : "Sally");
        if (i % 50 == 49)
            list->AddPerformer(-1.5f + 0.8f * static_cast<float>(i / 50), -8.0f, "James");
    }
    list->UpdatePositions();
    const wxImage asDue = Render([&] { qvt::views::DrawViewScene(camera, link); });
    SaveScreenshot(asDue, "figures-far-as-due.png");
    qvt::field::SetFigureBatchDrawnAsDue(false);
    const wxImage atEnd = Render([&] { qvt::views::DrawViewScene(camera, link); });
    qvt::field::SetFigureBatchDrawnAsDue(true);
    EXPECT_EQ(qvt::test::ShareOfDifferingPixels(asDue, atEnd, wxRect(asDue.GetSize()), 0), 0.0);
    // The far figures are there: each covers some dozens of pixels of the field.
    const qvt::performers::FigureDetail detail = [&] {
        qvt::performers::FigureDetail read;
        Render([&] { read = qvt::performers::ReadFigureDetail(); });
        return read;
    }();
    int far = 0;
    for (const auto& performer : list->GetPerformers()) {
        const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
        far += qvt::performers::ChooseFigureForm(detail, at.x, at.y, at.z) == qvt::performers::FigureForm::Simple;
    }
    EXPECT_EQ(far, kFar);
    const double share = qvt::test::ShareOfDifferingPixels(asDue, empty, wxRect(asDue.GetSize()), 24);
    EXPECT_GT(share * asDue.GetWidth() * asDue.GetHeight(), 20.0 * kFar);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class VenueRenderTest : public FieldRenderTest {
protected:
    // The venue of the setting, drawn after the field.
    wxImage RenderVenue(int venue)
    {
        GlobalSettings::GetInstance()->SetVenueType(venue);
        return Render([&] { gui->GetVenueProps().Draw(GL_RENDER, false); });
    }
};

TEST_F(VenueRenderTest, TheStandsAndTheStadiumDrawAsTheirModels)
{
    LookFrom(VECTOR3(-6.0f, -6.0f, 2.5f), VECTOR3(2.0f, 14.0f, 1.5f));
    VenueProps& venue = gui->GetVenueProps();
    venue.CreateProps();
    const wxImage field = Render();
    const wxImage stands = RenderVenue(VENUE_STANDS);
    SaveScreenshot(stands, "venue-stands.png");

    LookFrom(VECTOR3(-14.0f, -9.5f, 6.0f), VECTOR3(8.0f, 8.0f, 1.0f));
    const wxImage stadium = RenderVenue(VENUE_STADIUM);
    SaveScreenshot(stadium, "venue-stadium.png");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A prop without its model is a yellow box; the scenery shows none of that yellow where it stands.
    auto yellow = [](const wxImage& image) {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); y += 2)
            for (int x = 0; x < image.GetWidth(); x += 2)
                count += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) < 60;
        return count;
    };
    EXPECT_LT(yellow(stands), 50);
    EXPECT_LT(yellow(stadium), 50);
    // The far stands rise beyond the far sideline: seats and crowd cover the sky and ground behind them there.
    LookFrom(VECTOR3(-6.0f, -6.0f, 2.5f), VECTOR3(2.0f, 14.0f, 1.5f));
    int changed = 0;
    for (float x = -8.0f; x <= 8.0f; x += 1.0f) {
        double px, py, depth;
        if (!camera.Project(VECTOR3(x, 14.0f, 1.2f), px, py, depth))
            continue;
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        if (ix < 0 || iy < 0 || ix >= field.GetWidth() || iy >= field.GetHeight())
            continue;
        changed += std::abs(field.GetRed(ix, iy) - stands.GetRed(ix, iy)) +
                       std::abs(field.GetGreen(ix, iy) - stands.GetGreen(ix, iy)) +
                       std::abs(field.GetBlue(ix, iy) - stands.GetBlue(ix, iy)) >
                   30;
    }
    EXPECT_GT(changed, 10);
}

} // namespace
