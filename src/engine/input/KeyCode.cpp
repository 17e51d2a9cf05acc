// Key names: one table of canonical names and aliases, looked up without regard to case.
#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Translates between key names and KeyCode values in both directions by scanning one table, built
// on first use. Looking up a name accepts canonical rows and aliases alike, while looking up a key
// considers canonical rows only. Both return the first row that matches, so a new key needs
// exactly one canonical row, plus any aliases.
struct KeyName {
    std::string name;
    KeyCode key;
    bool canonical;
};

// Relies on the enumerators of a run being consecutive: Offset(KeyCode::A, 19) is T only while A
// to Z stay in order without gaps. The same holds for Alpha0 to Alpha9 and F1 to F12.
KeyCode Offset(KeyCode first, int i) {
    return static_cast<KeyCode>(static_cast<int>(first) + i);
}

const std::vector<KeyName>& Names() {
    // Never changed once built, so the views into its strings that KeyCodeName returns stay valid
    // until static destruction at exit.
    static const std::vector<KeyName> names = [] {
        std::vector<KeyName> n;
        n.push_back({"None", KeyCode::None, true});
        for (int i = 0; i < 26; ++i)
            n.push_back({std::string(1, static_cast<char>('A' + i)), Offset(KeyCode::A, i), true});
        for (int i = 0; i < 10; ++i) {
            n.push_back({std::to_string(i), Offset(KeyCode::Alpha0, i), true});
            n.push_back({"Alpha" + std::to_string(i), Offset(KeyCode::Alpha0, i), false});
        }
        for (int i = 0; i < 12; ++i)
            n.push_back({"F" + std::to_string(i + 1), Offset(KeyCode::F1, i), true});
        const KeyName named[] = {
            {"Space", KeyCode::Space, true},
            {"Return", KeyCode::Return, true},
            {"Enter", KeyCode::Return, false},
            {"Escape", KeyCode::Escape, true},
            {"Esc", KeyCode::Escape, false},
            {"Backspace", KeyCode::Backspace, true},
            {"Tab", KeyCode::Tab, true},
            {"Delete", KeyCode::Delete, true},
            {"Left", KeyCode::LeftArrow, true},
            {"LeftArrow", KeyCode::LeftArrow, false},
            {"Right", KeyCode::RightArrow, true},
            {"RightArrow", KeyCode::RightArrow, false},
            {"Up", KeyCode::UpArrow, true},
            {"UpArrow", KeyCode::UpArrow, false},
            {"Down", KeyCode::DownArrow, true},
            {"DownArrow", KeyCode::DownArrow, false},
            {"LeftShift", KeyCode::LeftShift, true},
            {"RightShift", KeyCode::RightShift, true},
            {"LeftControl", KeyCode::LeftControl, true},
            {"RightControl", KeyCode::RightControl, true},
        };
        for (const KeyName& k : named)
            n.push_back(k);
        return n;
    }();
    return names;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const KeyName& k : Names()) {
        // The None row is skipped, so "none" gives nullopt like an unknown or empty name.
        if (k.key != KeyCode::None && EqualsIgnoringCase(k.name, name)) return k.key;
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const KeyName& k : Names()) {
        // Alpha7 has the rows "7" and "Alpha7"; the flag picks "7".
        if (k.canonical && k.key == key) return k.name;
    }
    return "None";
}

} // namespace engine
