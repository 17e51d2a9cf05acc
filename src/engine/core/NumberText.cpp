// The standard's conversions where the library has them; the C library's, held to the same rules, where
// it does not (emscripten's libc++).
#include "engine/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestText(float value) {
#ifdef __EMSCRIPTEN__
    return c_library::ShortestText(value);
#else
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
#endif
}

NumberRead ReadDouble(const char* first, const char* last, double& value) {
#ifdef __EMSCRIPTEN__
    return c_library::ReadDouble(first, last, value);
#else
    const auto [end, ec] = std::from_chars(first, last, value);
    return {end, ec};
#endif
}

namespace c_library {

namespace {

// std::to_chars's choice between the fixed and the scientific form: whichever is shorter, fixed on a tie.
std::string Shorter(const std::string& fixed, const std::string& scientific) {
    return scientific.size() < fixed.size() ? scientific : fixed;
}

// "1.5e+20" with the exponent as to_chars writes it: a sign and at least two digits.
std::string Scientific(float value, int precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
    std::string out = text;
    // %e keeps trailing zeros of the mantissa: to_chars does not.
    const size_t e = out.find('e');
    std::string mantissa = out.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + out.substr(e);
}

std::string Fixed(float value, int precision) {
    // The digits after the point that `precision` significant digits leave.
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
    const int exponent = std::atoi(std::string(text).substr(std::string(text).find('e') + 1).c_str());
    const int decimals = std::max(0, precision - 1 - exponent);
    std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

} // namespace

std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    for (int precision = 1; precision <= 9; ++precision) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        if (std::strtof(text, nullptr) == value) return Shorter(Fixed(value, precision), Scientific(value, precision));
    }
    return Scientific(value, 9);
}

NumberRead ReadDouble(const char* first, const char* last, double& value) {
    const std::string text(first, last);
    const bool signStart = !text.empty() && text[0] == '-';
    const size_t body = signStart ? 1 : 0;
    // strtod reads blanks, '+' and hexadecimal too, which from_chars refuses.
    if (text.size() <= body || !(std::isdigit(static_cast<unsigned char>(text[body])) || text[body] == '.' ||
                                 text[body] == 'i' || text[body] == 'I' || text[body] == 'n' || text[body] == 'N'))
        return {first, std::errc::invalid_argument};
    if (text.size() > body + 1 && text[body] == '0' && (text[body + 1] == 'x' || text[body + 1] == 'X')) {
        value = 0.0; // from_chars reads the "0" and stops at the x
        return {first + body + 1, std::errc()};
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

} // namespace c_library

} // namespace engine
