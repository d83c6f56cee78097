// Quads gathered for one drawing: corners placed by the transform of their call, the region upright, and runs
// that break only where the texture or the depth test changes.

#include "field/MarkerAtlas.h"
#include "field/SpriteBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qvt::field::MarkerAtlas;
using qvt::field::SpriteBatch;
using qvt::field::SpriteState;
using qvt::field::SpriteVertex;
using qvt::field::TextureRegion;

// Column-major: scale s in x and y, then a turn of a quarter to the left, then a move to (tx, ty, tz).
SpriteState Turned(float s, float tx, float ty, float tz, bool depth = false)
{
    SpriteState state;
    state.modelview = {0, s, 0, 0, -s, 0, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1};
    state.colour = {0.25f, 0.5f, 0.75f, 1.0f};
    state.depthTest = depth;
    return state;
}

TEST(SpriteBatchTest, CornersFollowTheTransformAndTheRegionStandsUpright)
{
    SpriteBatch batch;
    const TextureRegion region{7, 0.1f, 0.2f, 0.3f, 0.4f};
    batch.Add(Turned(2.0f, 10.0f, 20.0f, 0.5f), region, 1.0f, 0.0f, 0.5f, 0.25f);
    const std::vector<SpriteVertex> expected = {
        // local (0.5, 0.25), (0.5, -0.25), (1.5, -0.25), (1.5, 0.25): x' = 10 - 2y, y' = 20 + 2x
        {9.5f, 21.0f, 0.5f, 0.1f, 0.2f, {}},
        {10.5f, 21.0f, 0.5f, 0.1f, 0.4f, {}},
        {10.5f, 23.0f, 0.5f, 0.3f, 0.4f, {}},
        {9.5f, 23.0f, 0.5f, 0.3f, 0.2f, {}},
    };
    ASSERT_EQ(batch.GetVertices().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& got = batch.GetVertices()[i];
        EXPECT_FLOAT_EQ(got.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(got.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(got.z, expected[i].z) << i;
        EXPECT_FLOAT_EQ(got.u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(got.v, expected[i].v) << i;
        EXPECT_FLOAT_EQ(got.colour[2], 0.75f) << i;
    }
}

TEST(SpriteBatchTest, RunsBreakWhereTheTextureOrTheDepthTestChanges)
{
    struct Quad {
        unsigned int texture;
        bool depth;
        float red;
    };
    // Texture, depth test and colour of each quad, then the runs as (texture, depth, first vertex, count).
    const std::vector<Quad> quads = {{1, false, 0.1f}, {1, false, 0.9f}, {2, false, 0.1f},
                                     {2, true, 0.1f},  {1, true, 0.1f},  {1, true, 0.5f}};
    const std::vector<SpriteBatch::Run> expected = {{1, false, 0, 8}, {2, false, 8, 4}, {2, true, 12, 4}, {1, true, 16, 8}};
    SpriteBatch batch;
    for (const Quad& quad : quads) {
        SpriteState state = Turned(1.0f, 0.0f, 0.0f, 0.0f, quad.depth);
        state.colour[0] = quad.red;
        batch.Add(state, TextureRegion{quad.texture}, 0.0f, 0.0f, 1.0f, 1.0f);
    }
    ASSERT_EQ(batch.GetRuns().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SpriteBatch::Run& run = batch.GetRuns()[i];
        EXPECT_EQ(run.texture, expected[i].texture) << i;
        EXPECT_EQ(run.depthTest, expected[i].depthTest) << i;
        EXPECT_EQ(run.first, expected[i].first) << i;
        EXPECT_EQ(run.count, expected[i].count) << i;
    }
    batch.Clear();
    EXPECT_TRUE(batch.IsEmpty());
    EXPECT_TRUE(batch.GetRuns().empty());
}

TEST(MarkerAtlasTest, ACellsBorderRepeatsTheOppositeEdges)
{
    // 3 x 3, rows top down.
    const std::vector<unsigned char> image = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<unsigned char> expected = {
        9, 7, 8, 9, 7,  //
        3, 1, 2, 3, 1,  //
        6, 4, 5, 6, 4,  //
        9, 7, 8, 9, 7,  //
        3, 1, 2, 3, 1,
    };
    EXPECT_EQ(MarkerAtlas::WrapBorder(image, 3), expected);
}

TEST(MarkerAtlasTest, CellsCoverTheirImageAndNeverOverlap)
{
    const float texel = 1.0f / MarkerAtlas::kTextureSize;
    const int cells = MarkerAtlas::kCellsPerRow * MarkerAtlas::kCellsPerRow;
    for (int index : {0, 1, MarkerAtlas::kCellsPerRow - 1, MarkerAtlas::kCellsPerRow, cells - 1}) {
        const TextureRegion r = MarkerAtlas::CellRegion(index);
        EXPECT_FLOAT_EQ((r.u1 - r.u0) / texel, MarkerAtlas::kImageSize) << index;
        EXPECT_FLOAT_EQ((r.v1 - r.v0) / texel, MarkerAtlas::kImageSize) << index;
        // One texel of border inside the texture on every side.
        EXPECT_GE(r.u0, texel) << index;
        EXPECT_GE(r.v0, texel) << index;
        EXPECT_LE(r.u1, 1.0f - texel) << index;
        EXPECT_LE(r.v1, 1.0f - texel) << index;
    }
    const TextureRegion first = MarkerAtlas::CellRegion(0), next = MarkerAtlas::CellRegion(1),
                        below = MarkerAtlas::CellRegion(MarkerAtlas::kCellsPerRow);
    EXPECT_FLOAT_EQ(next.u0 - first.u1, 2 * texel);
    EXPECT_FLOAT_EQ(below.v0 - first.v1, 2 * texel);
    EXPECT_FLOAT_EQ(below.u0, first.u0);
}

TEST(MarkerAtlasTest, ThePlateIsARoundedSquareTheSameFromLeftAndRight)
{
    const int size = MarkerAtlas::kImageSize;
    const std::vector<unsigned char> plate = MarkerAtlas::PlateImage(size, MarkerAtlas::kPlateRadius * size);
    const auto at = [&](int x, int y) { return plate[static_cast<std::size_t>(y) * size + x]; };
    struct Case {
        int x, y;
        int least, most;
    } cases[] = {
        {0, 0, 0, 0},                  // a corner, beyond the rounding
        {size - 1, size - 1, 0, 0},    // the opposite corner
        {size / 2, 0, 255, 255},       // the top edge's middle: the stretched part is solid to the edge
        {0, size / 2, 255, 255},       // the left edge's middle
        {size / 2, size / 2, 255, 255},
        {2, 2, 0, 0},                  // inside the square, outside the corner's arc
        {3, 3, 1, 254},                // on the arc: partly covered
        {5, 5, 255, 255},              // within it
    };
    for (const Case& c : cases) {
        EXPECT_GE(at(c.x, c.y), c.least) << c.x << ", " << c.y;
        EXPECT_LE(at(c.x, c.y), c.most) << c.x << ", " << c.y;
    }
    // The cell's border wraps the opposite edge, which reads right only if the plate is the same mirrored.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(at(x, y), at(size - 1 - x, y)) << x << ", " << y;
}

} // namespace
