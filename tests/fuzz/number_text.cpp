// Fuzzes the browser build's reading and writing of numbers (its standard library has no floating-point
// from_chars or to_chars, so the input script's and the command line's numbers go through the C library
// there): on any text, its read stops where the standard's does with the same outcome and value, and
// the shortest text of any float is the standard's.
#include "FuzzTarget.h"

#include "engine/core/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace fuzz {
namespace {

void NumberTextEntry(const uint8_t* data, size_t size) {
    const std::string text(Text(data, size));
    double ours = 0.0, theirs = 0.0;
    const engine::NumberRead read = engine::c_library::ReadDouble(text.data(), text.data() + text.size(), ours);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), theirs);
    Require(read.ec == ec, "the read's outcome is the standard's on '" + text + "'");
    Require(read.end == end, "the read stops where the standard's does on '" + text + "'");
    if (ec == std::errc() && !std::isnan(theirs))
        Require(std::bit_cast<uint64_t>(ours) == std::bit_cast<uint64_t>(theirs),
                "the value read is the standard's on '" + text + "'");

    if (size >= 4) {
        uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        const float value = std::bit_cast<float>(bits);
        if (!std::isnan(value)) {
            char digits[64];
            const auto result = std::to_chars(digits, digits + sizeof digits, value);
            Require(engine::c_library::ShortestText(value) == std::string(digits, result.ptr),
                    "the shortest text of a float is the standard's");
        }
    }
}

} // namespace
} // namespace fuzz

DRILLVILLE_FUZZ_TARGET("number_text", fuzz::NumberTextEntry)
