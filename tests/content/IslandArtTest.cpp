// The world map's pictures: four islands that each read as their own ground, standing free in the sea
// (clear corners), the sea itself, and the route markers.
#include "content/art/Art.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;
using engine::Sprite;

// Both tests look pictures up in the static SpriteLibrary, so SetUp empties it before MakeArt
// fills it and TearDown empties it again. A picture left by another test then cannot satisfy a
// Find here.
class IslandArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SpriteLibrary::Clear();
        content::MakeArt();
    }
    void TearDown() override { engine::SpriteLibrary::Clear(); }

    // The mean colour of the solid pixels in a box, and how many of them glow (hot orange or yellow).
    struct Sample {
        Color mean{0.0f, 0.0f, 0.0f, 0.0f};
        int solid = 0;
        int glowing = 0;
    };
    // The box is half open: x1 and y1 lie outside it, so (110, 120) to (290, 260) covers 180 * 140
    // = 25200 pixels.
    static Sample Measure(const Sprite& s, int x0, int y0, int x1, int y1) {
        Sample out;
        float r = 0, g = 0, b = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = s.pixels.at(x, y).ToColor();
                // Soft edges and clear sea are skipped, so they neither pull the mean towards
                // their own colour nor add to the two counts.
                if (c.a < 0.99f) continue;
                ++out.solid;
                r += c.r, g += c.g, b += c.b;
                out.glowing += c.r > 0.9f && c.g > 0.35f && c.b < 0.3f;
            }
        // Without a solid pixel the mean keeps its zeros, which avoids a division by zero.
        if (out.solid > 0) out.mean = {r / out.solid, g / out.solid, b / out.solid, 1.0f};
        return out;
    }
    // The weights add up to 1, so the result stays on the same 0 to 1 scale as the channels.
    static float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};

TEST_F(IslandArtTest, EachIslandStandsFreeInTheSeaAndReadsAsItsOwnGround) {
    enum class Ground { Grass, Sand, Snow, Lava };
    const struct {
        const char* name;
        Ground ground;
    } islands[] = {{"island_grass", Ground::Grass},
                   {"island_desert", Ground::Sand},
                   {"island_ice", Ground::Snow},
                   {"island_lava", Ground::Lava}};
    for (const auto& island : islands) {
        SCOPED_TRACE(island.name);
        const Sprite* s = engine::SpriteLibrary::Find(island.name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->pixels.width(), 400);
        ASSERT_EQ(s->pixels.height(), 400);
        // Besides the corners, a point near the middle of the top edge and one near the middle of
        // the left edge must be clear, so a coast that runs out to the border there fails.
        for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}, {200, 2}, {2, 200}})
            EXPECT_EQ(s->pixels.at(x, y).a, 0) << x << "," << y << ": the sea shows round the island";
        // The plateau's top, where the ground and its scenery are.
        const Sample top = Measure(*s, 110, 120, 290, 260);
        // More than 22680 of the 25200 pixels must be solid. This is asserted first because the
        // mean below describes the ground only if nearly the whole box is ground.
        ASSERT_GT(top.solid, 180 * 140 * 9 / 10) << "the top is solid ground";
        const Color m = top.mean;
        switch (island.ground) {
        case Ground::Grass:
            EXPECT_GT(m.g, m.r + 0.1f);
            EXPECT_GT(m.g, m.b + 0.1f);
            break;
        case Ground::Sand:
            EXPECT_GT(m.r, m.g);
            EXPECT_GT(m.g, m.b + 0.15f);
            EXPECT_GT(Luma(m), 0.55f);
            break;
        case Ground::Snow:
            EXPECT_GE(m.b, m.r);
            EXPECT_GT(Luma(m), 0.7f);
            break;
        case Ground::Lava:
            EXPECT_LT(Luma(m), 0.35f) << "dark rock";
            EXPECT_GT(top.glowing, 400) << "glowing cracks";
            break;
        }
        // The same 400 pixels, about 1.6% of the box, divide lava from the other three grounds.
        if (island.ground != Ground::Lava) {
            EXPECT_LT(top.glowing, 400);
        }
    }
}

TEST_F(IslandArtTest, TheSeaIsBlueAllOverAndTheMarkersStandClear) {
    const Sprite* sea = engine::SpriteLibrary::Find("worldmap_sea");
    ASSERT_NE(sea, nullptr);
    const int w = sea->pixels.width(), h = sea->pixels.height();
    for (int band = 0; band < 4; ++band) {
        // Four strips are measured apart so that a pale one cannot hide in the mean of the whole
        // sea. The solid count of w * (h / 4) fits strips of equal height, so h has to be
        // divisible by four.
        const Sample s = Measure(*sea, 0, band * h / 4, w, (band + 1) * h / 4);
        EXPECT_EQ(s.solid, w * (h / 4)) << band << ": opaque";
        EXPECT_GT(s.mean.b, s.mean.r + 0.2f) << band;
    }
    for (const char* name : {"marker_boat", "marker_flag"}) {
        SCOPED_TRACE(name);
        const Sprite* s = engine::SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pixels.width(), 128);
        for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
            EXPECT_EQ(s->pixels.at(x, y).a, 0);
        // A red sail or pennant that shows the route from afar.
        int red = 0;
        // These are raw bytes from 0 to 255, not the 0 to 1 channels that Measure uses; the whole
        // condition adds 0 or 1.
        for (const engine::Rgba& px : s->pixels.pixels())
            red += px.a == 255 && px.r > 200 && px.g < 120 && px.b < 100;
        EXPECT_GT(red, 150);
    }
}

} // namespace
