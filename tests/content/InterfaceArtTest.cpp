// The interface's painted sprites: every frame, icon and particle the scenes name is there at its size;
// the frames are neutral and light where a tint has to show, with nine-slice borders that leave a flat
// middle to stretch; icons stand clear of their corners and carry their colours; particles fade out
// before their edges, and those a tint colours are grey.
#include "content/art/Art.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Rgba;
using engine::Sprite;

struct Entry {
    const char* name;
    int width, height;
    float pixelsPerUnit;
    float border; // the same on all four sides; 0 for none
};

const std::vector<Entry> kFrames = {
    {"ui_button", 96, 96, 1.0f, 32.0f},   {"ui_panel", 96, 96, 1.0f, 32.0f},
    {"ui_round", 128, 128, 1.0f, 0.0f},   {"ui_bar_back", 64, 32, 1.0f, 16.0f},
    {"ui_bar_fill", 64, 32, 1.0f, 16.0f}, {"slider_handle", 64, 64, 1.0f, 0.0f},
};
const std::vector<Entry> kJoystick = {
    {"joystick_base", 256, 256, 1.0f, 0.0f},
    {"joystick_knob", 128, 128, 1.0f, 0.0f},
};
const std::vector<Entry> kIcons = {
    {"icon_drill", 128, 128, 1.0f, 0.0f},
    {"icon_vacuum", 128, 128, 1.0f, 0.0f},
    {"icon_jackhammer", 128, 128, 1.0f, 0.0f},
    {"icon_dynamite", 128, 128, 1.0f, 0.0f},
    {"icon_pause", 128, 128, 1.0f, 0.0f},
    {"icon_up", 128, 128, 1.0f, 0.0f},
    {"icon_down", 128, 128, 1.0f, 0.0f},
    {"icon_coin", 128, 128, 1.0f, 0.0f},
    {"icon_cart", 128, 128, 1.0f, 0.0f},
    {"icon_gem", 128, 128, 1.0f, 0.0f},
    {"icon_sound_on", 128, 128, 1.0f, 0.0f},
    {"icon_sound_off", 128, 128, 1.0f, 0.0f},
    {"icon_music_on", 128, 128, 1.0f, 0.0f},
    {"icon_music_off", 128, 128, 1.0f, 0.0f},
    {"ui_info", 128, 128, 1.0f, 0.0f},
    // The upgrade panels'.
    {"icon_shop", 128, 128, 1.0f, 0.0f},
    {"icon_cells", 128, 128, 1.0f, 0.0f},
    {"icon_hammer_up", 128, 128, 1.0f, 0.0f},
    {"icon_engine", 128, 128, 1.0f, 0.0f},
    {"icon_rope", 128, 128, 1.0f, 0.0f},
    {"icon_hammer_engine", 128, 128, 1.0f, 0.0f},
    {"icon_ad", 128, 128, 1.0f, 0.0f},
    {"icon_lock", 128, 128, 1.0f, 0.0f},
    {"icon_close", 128, 128, 1.0f, 0.0f},
    // The achievements'.
    {"icon_trophy", 128, 128, 1.0f, 0.0f},
    {"icon_tick", 128, 128, 1.0f, 0.0f},
};
// The world map's buttons.
const std::vector<Entry> kWorldMapIcons = {
    {"icon_back", 128, 128, 1.0f, 0.0f},
};
// The upgrade panels' pictures: the drill cells' slots, empty and with each shovel tier, then each
// jackhammer bit tier.
const std::vector<Entry> kCells = {
    {"cell_0", 160, 160, 1.0f, 0.0f}, {"cell_1", 160, 160, 1.0f, 0.0f}, {"cell_2", 160, 160, 1.0f, 0.0f},
    {"cell_3", 160, 160, 1.0f, 0.0f}, {"cell_4", 160, 160, 1.0f, 0.0f}, {"cell_5", 160, 160, 1.0f, 0.0f},
};
const std::vector<Entry> kHammers = {
    {"hammer_1", 160, 160, 1.0f, 0.0f}, {"hammer_2", 160, 160, 1.0f, 0.0f},
    {"hammer_3", 160, 160, 1.0f, 0.0f}, {"hammer_4", 160, 160, 1.0f, 0.0f},
    {"hammer_5", 160, 160, 1.0f, 0.0f}, {"hammer_6", 160, 160, 1.0f, 0.0f},
};
// The reward cards' pictures and the light they stand on.
const std::vector<Entry> kRewardPictures = {
    {"reward_glow", 256, 256, 1.0f, 0.0f},
    {"reward_coins", 256, 256, 1.0f, 0.0f},
    {"reward_dynamite", 256, 256, 1.0f, 0.0f},
};

// The level map's: the level button, the star of a finished level and the arrow over the next one.
const std::vector<Entry> kLevelMap = {
    {"levelmap_button", 160, 160, 1.0f, 0.0f},
    {"levelmap_star", 128, 128, 1.0f, 0.0f},
    {"levelmap_arrow", 128, 128, 1.0f, 0.0f},
};

// The fortune wheel's: the wheel, its hub and pointer, and the two prize pictures.
const std::vector<Entry> kWheel = {
    {"fortune_wheel", 512, 512, 1.0f, 0.0f},  {"fortune_hub", 128, 128, 1.0f, 0.0f},
    {"fortune_pointer", 128, 160, 1.0f, 0.0f}, {"prize_coins", 160, 160, 1.0f, 0.0f},
    {"prize_dynamite", 160, 160, 1.0f, 0.0f},
};
// Tinted by their effects' colours.
const std::vector<Entry> kParticles = {
    {"particle_soft", 16, 16, 64.0f, 0.0f},
    {"particle_spark", 16, 16, 64.0f, 0.0f},
    {"particle_smoke", 32, 32, 64.0f, 0.0f},
};
// In colours of their own.
const std::vector<Entry> kColouredParticles = {
    {"particle_coin", 24, 24, 64.0f, 0.0f},
};

float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

class InterfaceArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SpriteLibrary::Clear();
        content::MakeArt();
    }
    void TearDown() override { engine::SpriteLibrary::Clear(); }

    static const Sprite& Get(const char* name) {
        const Sprite* s = engine::SpriteLibrary::Find(name);
        EXPECT_NE(s, nullptr) << name;
        static const Sprite kNone{engine::Bitmap(1, 1), {0.5f, 0.5f}, 1.0f, glm::vec4(0.0f), {}};
        return s ? *s : kNone;
    }
    static Color At(const Sprite& s, int x, int y) { return s.pixels.at(x, y).ToColor(); }
};

TEST_F(InterfaceArtTest, EveryNamedSpriteIsPaintedAtItsSizeScaleAndBorder) {
    for (const auto* group :
         {&kFrames, &kJoystick, &kIcons, &kCells, &kHammers, &kWheel, &kParticles, &kColouredParticles,
          &kRewardPictures, &kLevelMap, &kWorldMapIcons}) {
        for (const Entry& e : *group) {
            SCOPED_TRACE(e.name);
            const Sprite* s = engine::SpriteLibrary::Find(e.name);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->pixels.width(), e.width);
            EXPECT_EQ(s->pixels.height(), e.height);
            EXPECT_FLOAT_EQ(s->pixelsPerUnit, e.pixelsPerUnit);
            EXPECT_EQ(s->border, glm::vec4(e.border));
            EXPECT_EQ(s->pivot, engine::Vector2(0.5f, 0.5f));
        }
    }
}

// A tint multiplies the frame, so its face must be light and grey: a coloured or dark face would turn a
// green button brown. The rim must stay dark ink and, for nine-slices, the middle must be flat across so
// that stretching it adds nothing but width.
TEST_F(InterfaceArtTest, FramesAreLightNeutralFacesInDarkRimsWithFlatStretchableMiddles) {
    for (const Entry& e : kFrames) {
        SCOPED_TRACE(e.name);
        const Sprite& s = Get(e.name);
        const int w = s.pixels.width(), h = s.pixels.height();
        const Color centre = At(s, w / 2, h / 2);
        EXPECT_GT(Luma(centre), 0.8f);
        EXPECT_GT(centre.a, 0.99f);
        int darkRim = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color c = At(s, x, y);
                if (c.a < 0.5f) continue;
                // Neutral: the ink is the warmest colour allowed.
                EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.06f) << x << "," << y;
            }
        }
        for (int x = 0; x < w / 2; ++x) {
            const Color c = At(s, x, h / 2);
            if (c.a > 0.5f) {
                darkRim += Luma(c) < 0.3f;
                break; // only the first opaque pixel from the left edge: the rim
            }
        }
        EXPECT_EQ(darkRim, 1) << "the first opaque pixel from the left is the dark rim";
        if (e.border > 0.0f) {
            const glm::vec4 b = s.border;
            // The corners fit in the picture and leave a middle to stretch at least one way.
            ASSERT_LE(b.x + b.z, static_cast<float>(w));
            ASSERT_LE(b.y + b.w, static_cast<float>(h));
            ASSERT_TRUE(b.x + b.z < static_cast<float>(w) || b.y + b.w < static_cast<float>(h));
            // Every row through the middle slice is the same colour from left border to right border.
            for (int y = static_cast<int>(b.w); y < h - static_cast<int>(b.y); ++y) {
                const Rgba first = s.pixels.at(static_cast<int>(b.x), y);
                for (int x = static_cast<int>(b.x); x < w - static_cast<int>(b.z); ++x) {
                    const Rgba p = s.pixels.at(x, y);
                    EXPECT_LE(std::abs(p.r - first.r) + std::abs(p.a - first.a), 2) << x << "," << y;
                }
            }
        }
    }
}

// Pressable frames look raised: lighter at the top of the face than at the lip along the bottom.
TEST_F(InterfaceArtTest, ButtonsAreLitFromAboveWithADarkerLipBelow) {
    for (const char* name : {"ui_button", "ui_round", "slider_handle", "ui_bar_fill"}) {
        SCOPED_TRACE(name);
        const Sprite& s = Get(name);
        const int w = s.pixels.width(), h = s.pixels.height();
        // Down the middle column: the brightest opaque pixel in the upper third against the lowest
        // opaque pixel above the rim in the lower third.
        float top = 0.0f, lip = 1.0f;
        for (int y = 0; y < h; ++y) {
            const Color c = At(s, w / 2, y);
            if (c.a < 0.99f || Luma(c) < 0.3f) continue; // outside, or the ink rim
            if (y < h / 3) top = std::max(top, Luma(c));
            if (y > 2 * h / 3) lip = std::min(lip, Luma(c));
        }
        EXPECT_GT(top, 0.9f);
        EXPECT_LT(lip, top - 0.2f);
    }
}

TEST_F(InterfaceArtTest, JoystickBaseIsTranslucentAndTheKnobSolid) {
    const Sprite& base = Get("joystick_base");
    const float middle = At(base, 128, 128).a;
    EXPECT_GT(middle, 0.1f);
    EXPECT_LT(middle, 0.6f);
    EXPECT_EQ(base.pixels.at(0, 0).a, 0);
    const Sprite& knob = Get("joystick_knob");
    EXPECT_GT(At(knob, 64, 64).a, 0.99f);
    EXPECT_EQ(knob.pixels.at(0, 0).a, 0);
}

// Icons sit on round buttons, so their corners must be empty; each is centred, solid near the middle,
// rimmed in ink and carries light colour that reads on any button.
TEST_F(InterfaceArtTest, IconsAreCentredOpaqueAndInkRimmedWithClearCorners) {
    std::vector<Entry> icons = kIcons;
    icons.insert(icons.end(), kWorldMapIcons.begin(), kWorldMapIcons.end());
    for (const Entry& e : icons) {
        SCOPED_TRACE(e.name);
        const Sprite& s = Get(e.name);
        const int w = s.pixels.width(), h = s.pixels.height();
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(s.pixels.at(x, y).a, 0) << x << "," << y;
        int minX = w, maxX = -1, minY = h, maxY = -1;
        bool solidNearCentre = false, ink = false, light = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color c = At(s, x, y);
                if (c.a < 0.99f) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                if (std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) < 12.0f) solidNearCentre = true;
                ink |= Luma(c) < 0.15f;
                light |= Luma(c) > 0.75f;
            }
        }
        EXPECT_TRUE(solidNearCentre);
        EXPECT_TRUE(ink);
        EXPECT_TRUE(light);
        // The solid part fills most of the picture and is centred within a few pixels.
        EXPECT_GT(maxX - minX, w * 6 / 10);
        EXPECT_GT(maxY - minY, h * 6 / 10);
        EXPECT_LE(std::abs((minX + maxX) - (w - 1)), 12);
        EXPECT_LE(std::abs((minY + maxY) - (h - 1)), 12);
    }
}

// The mean of an icon's solid, mid-toned pixels (not its ink, not its highlights) is its colour.
TEST_F(InterfaceArtTest, IconsCarryTheirColours) {
    enum class Hue { Gold, Cyan, Red, Green };
    const struct {
        const char* name;
        Hue hue;
    } cases[] = {{"icon_coin", Hue::Gold},
                 {"prize_coins", Hue::Gold},
                 {"prize_dynamite", Hue::Red},
                 {"fortune_pointer", Hue::Red},
                 {"icon_gem", Hue::Cyan},
                 {"ui_info", Hue::Red},
                 {"icon_trophy", Hue::Gold},
                 {"icon_tick", Hue::Green},
                 {"particle_coin", Hue::Gold},
                 {"reward_coins", Hue::Gold},
                 {"reward_dynamite", Hue::Red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sprite& s = Get(c.name);
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (const Rgba& px : s.pixels.pixels()) {
            const Color k = px.ToColor();
            if (k.a < 0.95f || Luma(k) < 0.25f || Luma(k) > 0.9f) continue;
            sum = {sum.r + k.r, sum.g + k.g, sum.b + k.b, 1.0f};
            ++n;
        }
        ASSERT_GT(n, 0);
        const Color m{sum.r / n, sum.g / n, sum.b / n, 1.0f};
        switch (c.hue) {
        case Hue::Gold:
            EXPECT_GT(m.r, 0.75f);
            EXPECT_GT(m.g, 0.5f);
            EXPECT_LT(m.b, m.g - 0.25f);
            break;
        case Hue::Cyan:
            EXPECT_GT(m.b, m.r + 0.25f);
            EXPECT_GT(m.g, m.r + 0.2f);
            break;
        case Hue::Red:
            EXPECT_GT(m.r, m.g + 0.3f);
            EXPECT_GT(m.r, m.b + 0.3f);
            break;
        case Hue::Green:
            EXPECT_GT(m.g, m.r + 0.2f);
            EXPECT_GT(m.g, m.b + 0.2f);
            break;
        }
    }
}

// The rewarded-ad mark sits beside a price on a panel row, as small as 48 pixels: shrunk to that size it is
// still a solid picture (not a thin outline that would vanish) with a bright mark in its middle standing
// out against a darker frame.
TEST_F(InterfaceArtTest, AdMarkStaysSolidAndReadableAt48Pixels) {
    const Sprite& s = Get("icon_ad");
    const int w = s.pixels.width(), h = s.pixels.height();
    constexpr int kSmall = 48;
    std::vector<Color> small;
    for (int y = 0; y < kSmall; ++y)
        for (int x = 0; x < kSmall; ++x) {
            Color sum{0, 0, 0, 0};
            int n = 0;
            for (int sy = y * h / kSmall; sy < (y + 1) * h / kSmall; ++sy)
                for (int sx = x * w / kSmall; sx < (x + 1) * w / kSmall; ++sx, ++n) {
                    const Color c = At(s, sx, sy);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const float a = sum.a / static_cast<float>(n);
            small.push_back(a > 0.0f ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a}
                                     : Color{0, 0, 0, 0});
        }
    int solid = 0;
    for (const Color& c : small)
        solid += c.a > 0.95f;
    EXPECT_GT(solid, kSmall * kSmall * 45 / 100) << "mostly solid, not a line drawing";
    // The middle is opaque and light; the ring round it, halfway out, holds darker frame.
    const Color middle = small[static_cast<size_t>(kSmall / 2 * kSmall + kSmall / 2)];
    EXPECT_GT(middle.a, 0.99f);
    EXPECT_GT(Luma(middle), 0.8f);
    float darkest = 1.0f;
    for (int k = 0; k < 32; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 16.0f;
        const int x = kSmall / 2 + static_cast<int>(std::lround(std::cos(a) * 20.0f));
        const int y = kSmall / 2 + static_cast<int>(std::lround(std::sin(a) * 16.0f));
        const Color c = small[static_cast<size_t>(y * kSmall + x)];
        if (c.a > 0.9f) darkest = std::min(darkest, Luma(c));
    }
    EXPECT_LT(darkest, Luma(middle) - 0.5f);
}

// The panels' pictures sit on round plates (clear corners, solid in the middle); every tier's picture is
// unlike the others, the empty slot included (across the middle of the plate, where the tool is, the
// pictures differ pixel by pixel by a clear margin on average); and the stars round the foot of the
// plate's rim, one lit for each tier, grow in number with the tier (the empty slot has none).
TEST_F(InterfaceArtTest, PanelPicturesTellTheirTiersApartAndCountThemInStars) {
    for (const auto* family : {&kCells, &kHammers}) {
        std::vector<int> gold;
        for (const Entry& e : *family) {
            SCOPED_TRACE(e.name);
            const Sprite& s = Get(e.name);
            const int w = s.pixels.width(), h = s.pixels.height();
            for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
                EXPECT_EQ(s.pixels.at(x, y).a, 0) << x << "," << y;
            EXPECT_GT(At(s, w / 2, h / 2).a, 0.99f);
            int stars = 0;
            for (int y = h / 2; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Color c = At(s, x, y);
                    if (std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) > w * 0.36f && c.a > 0.9f &&
                        c.r > 0.85f && c.g > 0.55f && c.b < 0.4f)
                        ++stars; // gold on the lower rim
                }
            gold.push_back(stars);
        }
        for (size_t a = 0; a < family->size(); ++a)
            for (size_t b = a + 1; b < family->size(); ++b) {
                const Sprite& p = Get((*family)[a].name);
                const Sprite& q = Get((*family)[b].name);
                const int w = p.pixels.width(), h = p.pixels.height();
                ASSERT_EQ(q.pixels.width(), w);
                float d = 0.0f;
                int n = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        if (std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) > w * 0.3f) continue;
                        const Color u = At(p, x, y), v = At(q, x, y);
                        d += std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b);
                        ++n;
                    }
                EXPECT_GT(d / static_cast<float>(n), 0.1f)
                    << (*family)[a].name << " and " << (*family)[b].name;
            }
        if (family == &kCells) {
            EXPECT_EQ(gold.front(), 0) << "the empty slot lights no star";
        }
        for (size_t k = 1; k < gold.size(); ++k)
            EXPECT_GT(gold[k], gold[k - 1] + 20) << (*family)[k].name << " lights no more stars";
    }
}

// A particle must never show the square it is drawn on; the ones a tint colours are grey.
TEST_F(InterfaceArtTest, ParticlesAreBrightInTheMiddleAndFadeOutBeforeTheirEdges) {
    std::vector<Entry> all = kParticles;
    all.insert(all.end(), kColouredParticles.begin(), kColouredParticles.end());
    for (const Entry& e : all) {
        SCOPED_TRACE(e.name);
        const Sprite& s = Get(e.name);
        const int w = s.pixels.width(), h = s.pixels.height();
        for (int i = 0; i < w; ++i) {
            EXPECT_LE(s.pixels.at(i, 0).a, 8) << i;
            EXPECT_LE(s.pixels.at(i, h - 1).a, 8) << i;
            EXPECT_LE(s.pixels.at(0, i * h / w).a, 8) << i;
            EXPECT_LE(s.pixels.at(w - 1, i * h / w).a, 8) << i;
        }
        float peak = 0.0f;
        for (int y = h / 2 - 2; y < h / 2 + 2; ++y)
            for (int x = w / 2 - 2; x < w / 2 + 2; ++x) {
                const Color c = At(s, x, y);
                peak = std::max(peak, c.a);
                EXPECT_GT(Luma(c), 0.6f);
            }
        EXPECT_GT(peak, 0.4f);
    }
    for (const Entry& e : kParticles) {
        SCOPED_TRACE(e.name);
        for (const Rgba& p : Get(e.name).pixels.pixels()) {
            if (p.a > 0) {
                EXPECT_TRUE(p.r == p.g && p.g == p.b)
                    << static_cast<int>(p.r) << " " << static_cast<int>(p.g);
            }
        }
    }
}

} // namespace

namespace {

// The wheel's eight sectors, each sampled halfway out along its middle (45 * i degrees clockwise from
// the top, where the scene puts prize i): every sector has a colour of its own, strong enough to tell
// apart from its neighbours at a glance, and the rim round them is opaque.
TEST_F(InterfaceArtTest, TheWheelHasEightSectorsOfTheirOwnColoursClockwiseFromTheTop) {
    const Sprite& s = Get("fortune_wheel");
    const float c = s.pixels.width() * 0.5f;
    std::vector<Color> sectors;
    for (int i = 0; i < 8; ++i) {
        const float a = 3.14159265f / 4.0f * static_cast<float>(i);
        // Bitmap rows run down, so "up" is towards row 0.
        const int x = static_cast<int>(c + std::sin(a) * 140.0f), y = static_cast<int>(c - std::cos(a) * 140.0f);
        const Color k = At(s, x, y);
        EXPECT_GT(k.a, 0.99f) << "sector " << i;
        EXPECT_GT(std::max({k.r, k.g, k.b}) - std::min({k.r, k.g, k.b}), 0.3f) << "sector " << i << " is grey";
        sectors.push_back(k);
    }
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            const Color a = sectors[static_cast<size_t>(i)], b = sectors[static_cast<size_t>(j)];
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.25f)
                << "sectors " << i << " and " << j << " look alike";
        }
    // The jackpot's sector at the top is gold.
    EXPECT_GT(sectors[0].r, 0.75f);
    EXPECT_LT(sectors[0].b, sectors[0].g - 0.3f);
    const int rim = static_cast<int>(c + 237.0f);
    EXPECT_GT(At(s, rim, static_cast<int>(c)).a, 0.99f);
    EXPECT_EQ(s.pixels.at(0, 0).a, 0);
}

// The pointer hangs over the wheel's rim from above and points down at it: its lowest solid row is
// a narrow tip in the middle.
TEST_F(InterfaceArtTest, ThePointerPointsDownAtTheWheel) {
    const Sprite& s = Get("fortune_pointer");
    const int w = s.pixels.width(), h = s.pixels.height();
    int lowest = -1, widest = 0;
    for (int y = 0; y < h; ++y) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += At(s, x, y).a > 0.99f;
        if (n > 0) lowest = y;
        widest = std::max(widest, n);
    }
    ASSERT_GT(lowest, h * 3 / 4);
    int minX = w, maxX = -1;
    for (int x = 0; x < w; ++x)
        if (At(s, x, lowest - 2).a > 0.99f) minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_LT(maxX - minX, widest / 4);
    EXPECT_LE(std::abs((minX + maxX) - (w - 1)), 8);
}

} // namespace
