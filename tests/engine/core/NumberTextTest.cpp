// The browser build's number texts (printf and strtod) hold to the standard's to_chars and from_chars.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::NumberRead;

std::string StdShortest(float value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

TEST(NumberText, TheCLibrarysShortestTextIsTheStandardsForEveryKindOfFloat) {
    const float cases[] = {0.0f, -0.0f, 0.1f, 1.0f, 25.0f, 100.0f, 1.0f / 3.0f, 12.5f, 99.99f,
                           1e6f, 1e7f, 123456789.0f, 1e20f, -1e20f, 1e-5f, 0.0001f, 0.001f,
                           std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(), -42.75f, 16777216.0f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           // A power of two: the gap below is half the gap above, and printf's
                           // rounding to 8 digits does not read back while one unit up does.
                           0x1p87f,
                           // Exactly halfway between two 8-digit texts: the even one.
                           0x1p-12f};
    for (float value : cases)
        EXPECT_EQ(engine::c_library::ShortestText(value), StdShortest(value)) << StdShortest(value);
    EXPECT_EQ(engine::c_library::ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");

    // And a spread of bit patterns across the whole range.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(engine::c_library::ShortestText(value), StdShortest(value));
    }
}

TEST(NumberText, TheCLibrarysReadIsTheStandardsOnTextsItTakesAndRefuses) {
    const char* cases[] = {"1", "0.5", "2e-3", "-7.25", "1e39", "1e400", "-1e400", "1e-400", "inf", "-inf",
                           "nan", "12abc", ".5", "5.", "", " 1", "+1", "-", "abc", "0x10", "1e", "1e+",
                           "00012", "3.4028235e38", "1.7976931348623157e308",
                           // strtod calls a subnormal out of range, from_chars reads it; "-0" before an x.
                           "022e-313", "4.9e-324", "-0x-1"};
    for (const char* text : cases) {
        const std::string s = text;
        double ours = -1.0, theirs = -1.0;
        const NumberRead a = engine::c_library::ReadDouble(s.data(), s.data() + s.size(), ours);
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(a.ec, ec) << "'" << s << "'";
        EXPECT_EQ(a.end - s.data(), end - s.data()) << "'" << s << "'";
        if (ec == std::errc() && !std::isnan(theirs)) {
            EXPECT_EQ(ours, theirs) << "'" << s << "'";
        }
    }
}

} // namespace
