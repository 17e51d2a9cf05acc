// The standard's conversions where the library has them; the C library's, held to the same rules, where
// it does not (emscripten's libc++).
#include "engine/core/NumberText.h"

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

// A float's decimal digits (no leading or trailing zeros but for zero itself) and the power of ten of
// the first one: 1.25e+03 is {"125", 3}.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The digits as printf rounds `value` to `precision` significant ones.
Digits Rounded(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, std::fabs(value));
    const std::string out = text;
    const size_t e = out.find('e');
    Digits d;
    for (size_t i = 0; i < e; ++i)
        if (out[i] != '.') d.digits += out[i];
    d.exponent = std::atoi(out.c_str() + e + 1);
    return d;
}

// The digits one unit up or down in their last place (999 up is 1000 with the exponent one higher).
Digits Step(Digits d, int by) {
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (by > 0) {
        while (i >= 0 && s[static_cast<size_t>(i)] == '9') s[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<size_t>(i)];
        }
    } else {
        while (i >= 0 && s[static_cast<size_t>(i)] == '0') s[static_cast<size_t>(i--)] = '9';
        if (i < 0) return {}; // below the smallest number of this many digits: not a candidate
        --s[static_cast<size_t>(i)];
        if (s[0] == '0') {
            if (s.size() == 1) return {};
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

std::string ScientificText(const Digits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exponent;
}

// The fixed form of digits with a fraction.
std::string FixedText(const Digits& d) {
    if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

Digits Trimmed(Digits d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

} // namespace

// As to_chars: the fewest digits that read back as the same float; of those, the nearest to its exact
// value; then the shorter of the fixed and the scientific form, fixed on a tie. At a given length the
// nearest such digits are printf's rounding or one unit either side of it (a power of two has a narrower
// gap below it than above).
std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    const double exact = std::fabs(static_cast<double>(value));
    Digits best;
    for (int precision = 1; precision <= 9 && best.digits.empty(); ++precision) {
        const Digits rounded = Rounded(exact, precision);
        // One unit in the last place: distances closer than a millionth of it are a tie, which goes to
        // the even last digit (the doubles the distances are measured in cannot tell such ties apart).
        const double unit = std::pow(10.0, rounded.exponent - precision + 1);
        double bestDistance = 0.0;
        for (const Digits& d : {rounded, Step(rounded, -1), Step(rounded, +1)}) {
            if (d.digits.empty()) continue;
            const std::string text = ScientificText(d);
            if (std::strtof(text.c_str(), nullptr) != static_cast<float>(exact)) continue;
            const double distance = std::fabs(std::strtod(text.c_str(), nullptr) - exact);
            const bool tie = !best.digits.empty() && std::fabs(distance - bestDistance) < unit * 1e-6;
            const bool even = (d.digits.back() - '0') % 2 == 0;
            if (best.digits.empty() || (tie ? even : distance < bestDistance)) {
                best = d;
                bestDistance = distance;
            }
        }
    }
    best = Trimmed(best);
    // A whole number in the fixed form is written out exactly, as printf's %f does, not padded with zeros.
    std::string fixed;
    if (best.exponent + 1 >= static_cast<int>(best.digits.size())) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", exact);
        fixed = whole;
    } else {
        fixed = FixedText(best);
    }
    const std::string scientific = ScientificText(best);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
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
        value = signStart ? -0.0 : 0.0; // from_chars reads the "0" (or "-0") and stops at the x
        return {first + body + 1, std::errc()};
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Past the largest double, or too small for even the least one: out of range. A subnormal result is
    // a number all the same (strtod may still say ERANGE for it).
    if (errno == ERANGE && (std::isinf(read) || read == 0.0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

} // namespace c_library

} // namespace engine
