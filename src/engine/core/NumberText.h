#pragma once
// Floating-point numbers to and from text, as std::to_chars and std::from_chars do them: the shortest
// text that reads back as the same float, and a whole-text read in the C locale. The browser build's
// standard library has neither for floating point, so both builds go through here.

#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The shortest text that reads back as the same float ("0.1", "25", "1e+20", "inf").
std::string ShortestText(float value);

struct NumberRead {
    const char* end; // the first character not read
    std::errc ec;    // std::errc() when a number was read
};

// Reads a double from the start of [first, last) as std::from_chars with chars_format::general does:
// no leading blanks or '+', no hexadecimal; result_out_of_range when it does not fit a double.
NumberRead ReadDouble(const char* first, const char* last, double& value);

// The same through the C library's printf and strtod, which the browser build uses; built everywhere so
// that the tests hold them to the standard's answers.
namespace c_library {
std::string ShortestText(float value);
NumberRead ReadDouble(const char* first, const char* last, double& value);
} // namespace c_library

} // namespace engine
