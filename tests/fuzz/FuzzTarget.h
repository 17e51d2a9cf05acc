#pragma once
// What every fuzz target shares. A target is one file here: its entry function takes one input (bytes)
// and drives one reader of outside data with it, checking what the reader promises about its result.
// DRILLVILLE_FUZZ_TARGET(name, entry) turns the entry into libFuzzer's LLVMFuzzerTestOneInput; built with
// DRILLVILLE_FUZZ_REPLAY (the replay test of the normal suite) it registers the entry under its name
// instead, so the same files replay the corpora and the saved findings without libFuzzer.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

// A broken promise of a reader. Under libFuzzer it aborts (a finding); in the replay test it throws
// Failure, which the test reports with the input's file name.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// The input as text (any bytes, NULs included).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A text for a message: printable ASCII kept, every other byte as \xNN.
inline std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Sends the engine's log lines nowhere, once: the readers warn about nearly every input.
void SilenceLog();

#ifdef DRILLVILLE_FUZZ_REPLAY
// The registered entry of a target; null for an unknown name.
Entry FindTarget(std::string_view name);
struct Registration {
    Registration(const char* name, Entry entry);
};
#endif

} // namespace fuzz

#ifdef DRILLVILLE_FUZZ_REPLAY
#define DRILLVILLE_FUZZ_TARGET(name, entry) static const ::fuzz::Registration fuzz_registration_(name, entry);
#else
#define DRILLVILLE_FUZZ_TARGET(name, entry)                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                \
        entry(data, size);                                                                                   \
        return 0;                                                                                            \
    }
#endif
