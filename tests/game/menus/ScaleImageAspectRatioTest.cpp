// Fitting a picture into a box while keeping its proportions.
#include "game/menus/ScaleImageAspectRatio.h"

#include <gtest/gtest.h>

namespace {

using game::ResultImageAspectRatio;
using game::ScaleImageAspectRatio;

TEST(ScaleImageAspectRatio, FitsToTheWidthFirstThenToTheHeightDroppingFractions) {
    struct Case {
        float w, h;
        int maxWidth, maxHeight;
        ResultImageAspectRatio expected;
    };
    const Case cases[] = {
        {128, 64, 35, 35, {35, 17}},  // too wide: 64 * 35/128 = 17.5
        {40, 100, 35, 35, {14, 35}},  // too tall: 40 * 35/100 = 14
        {35, 80, 35, 35, {15, 35}},   // exactly as wide as the box: only the height step (35 * 35/80 = 15.3)
        {35, 35, 35, 35, {35, 35}},   // exactly the box
        {100, 300, 35, 35, {11, 35}}, // too wide, then still too tall: 105 high brought to exactly 35
        {70, 71, 35, 35, {34, 35}},   // 35.5 high after the first step: reduced again
        {20, 10, 35, 35, {20, 10}},   // fits already: kept as it is
        {20.9f, 10.9f, 35, 35, {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const ResultImageAspectRatio r = ScaleImageAspectRatio::Scale(c.w, c.h, c.maxWidth, c.maxHeight);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

} // namespace
