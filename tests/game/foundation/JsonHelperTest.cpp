// Tests of the saved-list JSON format: exact texts, round trips and bad inputs.
#include "game/foundation/JsonHelper.h"
#include "game/mine/SaveItem.h"

#include "engine/core/Debug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game::JsonHelper;
using ::testing::HasSubstr;
using ::testing::Not;

// The dug-cell list's element is the game's own.
using game::SaveItem;

// Declared out of alphabetical order on purpose: the text must follow the declaration.
struct AchievSaveItem {
    int value = 0;
    int isClaim = 0;
    friend bool operator==(const AchievSaveItem&, const AchievSaveItem&) = default;
};
ENGINE_JSON_RECORD(AchievSaveItem, value, isClaim)

struct Warnings {
    std::vector<std::string> lines;
    // The callback holds this object's address, so a Warnings must stay where it was built. The
    // list is declared first, so it exists before a line can arrive and outlives the callback.
    engine::Debug::Capture capture{[this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning) lines.push_back(line);
    }};
};

// The list writes as exactly this text, the text reads back as the list, silently.
template <class T>
void ExpectRoundTrip(const std::vector<T>& list, const std::string& text) {
    Warnings warnings;
    EXPECT_EQ(JsonHelper::ToJson(list), text);
    EXPECT_EQ(JsonHelper::FromJson<T>(text), list);
    EXPECT_EQ(JsonHelper::ToJson(JsonHelper::FromJson<T>(text)), text);
    EXPECT_TRUE(warnings.lines.empty());
}

TEST(JsonHelperTest, ListsWriteTheirExactTextAndReadBack) {
    {
        SCOPED_TRACE("empty list");
        ExpectRoundTrip(std::vector<SaveItem>{}, R"({"Items":[]})");
    }
    {
        SCOPED_TRACE("dug-tile cell");
        ExpectRoundTrip(std::vector<SaveItem>{{{3, -12, 0}}}, R"({"Items":[{"pos":{"x":3,"y":-12,"z":0}}]})");
    }
    {
        SCOPED_TRACE("several cells keep their order");
        // The first and last cells are equal, so a reader or writer that sorted the list or
        // dropped duplicates would fail here.
        ExpectRoundTrip(std::vector<SaveItem>{{{5, 1, 0}}, {{-1, -2, 3}}, {{5, 1, 0}}},
                        R"({"Items":[{"pos":{"x":5,"y":1,"z":0}},{"pos":{"x":-1,"y":-2,"z":3}},)"
                        R"({"pos":{"x":5,"y":1,"z":0}}]})");
    }
    {
        SCOPED_TRACE("two-member record in declaration order");
        // Alphabetical order would put isClaim first. The {0, 0} entry shows that members at their
        // defaults are still written.
        ExpectRoundTrip(std::vector<AchievSaveItem>{{3, 1}, {0, 0}},
                        R"({"Items":[{"value":3,"isClaim":1},{"value":0,"isClaim":0}]})");
    }
    {
        SCOPED_TRACE("ints");
        // The smallest int is spelled as a subtraction because the literal 2147483648 does not fit
        // an int before the minus is applied.
        ExpectRoundTrip(std::vector<int>{0, 13, -5, 2147483647, -2147483647 - 1},
                        R"({"Items":[0,13,-5,2147483647,-2147483648]})");
    }
    {
        SCOPED_TRACE("strings with escapes");
        ExpectRoundTrip(std::vector<std::string>{"Diamond", "q\"b\\n\nt\t", "", "Größe \x01"},
                        "{\"Items\":[\"Diamond\",\"q\\\"b\\\\n\\nt\\t\",\"\",\"Größe \\u0001\"]}");
    }
}

TEST(JsonHelperTest, PrettyPrintIsIndentedAndReadsBack) {
    const std::vector<AchievSaveItem> list = {{3, 1}};
    const std::string pretty = JsonHelper::ToJson(list, true);
    // Each level indents by four spaces: the Items key at 4, the record's braces at 8, its members
    // at 12.
    EXPECT_EQ(pretty,
              "{\n    \"Items\": [\n        {\n            \"value\": 3,\n            \"isClaim\": 1\n"
              "        }\n    ]\n}");
    EXPECT_EQ(JsonHelper::FromJson<AchievSaveItem>(pretty), list);
}

TEST(JsonHelperTest, BadTextsReadAsAnEmptyListWithOneWarning) {
    struct Case {
        const char* text;
        std::function<size_t(const char*)> read; // returns the size of the list read
        bool warns;
    };
    auto cells = [](const char* t) { return JsonHelper::FromJson<SaveItem>(t).size(); };
    auto ints = [](const char* t) { return JsonHelper::FromJson<int>(t).size(); };
    auto texts = [](const char* t) { return JsonHelper::FromJson<std::string>(t).size(); };
    // Refusal is all or nothing: with [1,2,null], or a good cell followed by a null pos, the
    // readable elements are dropped too and the size is 0.
    const std::vector<Case> cases = {
        {"", cells, false},
        {"not json", cells, true},
        {R"({"Items":[{"pos":{"x":1,"y":2,"z":3}}]} trailing)", cells, true},
        {"[]", cells, true},
        {"{}", cells, true},
        {"null", cells, true},
        {R"({"items":[]})", cells, true},
        {R"({"Items":5})", cells, true},
        {R"({"Items":{"pos":1}})", cells, true},
        {R"({"Items":[{"pos":1}]})", cells, true},
        {R"({"Items":[5]})", cells, true},
        {R"({"Items":[{"pos":{"x":1,"y":2}}]})", cells, true},
        {R"({"Items":[{"pos":{"x":1,"y":2,"z":"3"}}]})", cells, true},
        {R"({"Items":[{"pos":{"x":1,"y":2,"z":3}},{"pos":null}]})", cells, true},
        {R"({"Items":[1.5]})", ints, true},
        {R"({"Items":[true]})", ints, true},
        {R"({"Items":["3"]})", ints, true},
        {R"({"Items":[3000000000]})", ints, true},
        {R"({"Items":[1,2,null]})", ints, true},
        {R"({"Items":[5]})", texts, true},
        {"{\"Items\":[\"\xff\"]}", texts, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Warnings warnings;
        EXPECT_EQ(c.read(c.text), 0u);
        // Fatal on a wrong count, because lines[0] below must exist.
        ASSERT_EQ(warnings.lines.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_THAT(warnings.lines[0], HasSubstr("JsonHelper"));
            // The warning must not quote the text it refused. The empty text would fail this check
            // whatever the warning said, but that case does not warn and so does not get here.
            EXPECT_THAT(warnings.lines[0], Not(HasSubstr(c.text)));
        }
    }
}

// Hostile numbers and texts in the dug-cell list: every case is refused as a whole with one warning that
// gives the reason, or read as it is, by the list reader (the mine checks the cells against its field).
TEST(JsonHelperTest, HostileCellListsAreRefusedWithTheReason) {
    // Splices xs in without quotes, so NaN or 1e400 reaches the parser bare and a text must bring
    // its own quotes.
    auto cells = [](const std::string& xs) {
        return R"({"Items":[{"pos":{"x":)" + xs + R"(,"y":-1,"z":0}}]})";
    };
    std::string wide = R"({"Items":[],"pad":{)";
    // Names m0 to m1000 make 1001 members, one past the limit. Items itself is empty and valid, so
    // only the padding can cause the refusal.
    for (int i = 0; i < 1001; ++i)
        wide += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    wide += "}}";
    // With the Items array these 64 make 65 arrays inside one another. The brackets balance, so
    // the depth is refused, not the syntax.
    const std::string deep = R"({"Items":[)" + std::string(64, '[') + std::string(64, ']') + "]}";
    struct Case {
        const char* name;
        std::string text;
        const char* reason; // null: read without a warning
        size_t size;
    };
    // The way a number is written decides the reason: 2147483648 is an integer that does not fit,
    // while 1.0 and 1e20 are refused as floats although their values are whole. The truncated case
    // keeps 30 characters, ending right after "y":-1 with four brackets unclosed.
    const std::vector<Case> cases = {
        {"INT_MAX", cells("2147483647"), nullptr, 1},
        {"INT_MIN", cells("-2147483648"), nullptr, 1},
        {"INT_MAX + 1", cells("2147483648"), "integer out of range", 0},
        {"INT_MIN - 1", cells("-2147483649"), "integer out of range", 0},
        {"1e20", cells("1e20"), "expected an integer", 0},
        {"a float", cells("1.0"), "expected an integer", 0},
        {"NaN", cells("NaN"), "not valid JSON", 0},
        {"+inf", cells("Infinity"), "not valid JSON", 0},
        {"-inf", cells("-Infinity"), "not valid JSON", 0},
        {"past the double range", cells("1e400"), "not valid JSON", 0},
        {"a text", cells("\"3\""), "expected an integer", 0},
        {"truncated", cells("3").substr(0, 30), "not valid JSON", 0},
        {"only a brace", "{", "not valid JSON", 0},
        {"1001 members", wide, "more than 1000 members", 0},
        {"nested 65 deep", deep, "nested more than 64 deep", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Warnings warnings;
        EXPECT_EQ(JsonHelper::FromJson<SaveItem>(c.text).size(), c.size);
        if (!c.reason) {
            EXPECT_TRUE(warnings.lines.empty());
            // A null reason must not reach the substring check, and there is no line to look at
            // either.
            continue;
        }
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_THAT(warnings.lines[0], HasSubstr(c.reason));
    }
}

TEST(JsonHelperTest, TextThatIsNotUtf8IsStillSaved) {
    Warnings warnings;
    const std::string text = JsonHelper::ToJson(std::vector<std::string>{"ok", "bad \xff byte"});
    // Counted before the text is read back, so the one warning comes from writing. The byte 0xff
    // cannot occur in UTF-8.
    EXPECT_EQ(warnings.lines.size(), 1u);
    const std::vector<std::string> back = JsonHelper::FromJson<std::string>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], "ok");
    // The three bytes are U+FFFD, the replacement character, in UTF-8: only the bad byte is lost
    // and the text around it survives.
    EXPECT_EQ(back[1], "bad \xEF\xBF\xBD byte");
}

} // namespace
