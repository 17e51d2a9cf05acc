// The JSON texts the game reads from outside: valid ones parse, and texts past the limits are refused
// with their reason before the slow parse starts.
#include "engine/store/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ObjectWithMembers(std::size_t n) {
    std::string text = "{";
    for (std::size_t i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}";
}

std::string LongArray(std::size_t n) {
    std::string text = "[0";
    for (std::size_t i = 1; i < n; ++i) text += ",0";
    return text + "]";
}

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ParseJson, RefusesWhatIsNotJsonOrPastTheLimitsAndSaysWhy) {
    struct Case {
        std::string label;
        std::string text;
        bool parses;
        std::string why;
    };
    const Case cases[] = {
        {"object", R"({"a":[1,2,{"b":null}]})", true, ""},
        {"members at the limit", ObjectWithMembers(engine::kJsonMaxObjectMembers), true, ""},
        {"long array", LongArray(100000), true, ""}, // the lists of a save are arrays: no member limit
        {"nested at the limit", Nested(engine::kJsonMaxDepth), true, ""},
        {"empty", "", false, "not valid JSON"},
        {"truncated", R"({"Items":[{"x":1)", false, "not valid JSON"},
        {"trailing text", R"({} {})", false, "not valid JSON"},
        {"one member too many", ObjectWithMembers(engine::kJsonMaxObjectMembers + 1), false,
         "an object with more than 1000 members"},
        {"100,000 members", ObjectWithMembers(100000), false, "an object with more than 1000 members"},
        {"nested one too deep", Nested(engine::kJsonMaxDepth + 1), false, "nested more than 64 deep"},
        {"nested 100,000 deep", Nested(100000), false, "nested more than 64 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string why = "unset";
        const std::optional<engine::Json> json = engine::ParseJson(c.text, &why);
        EXPECT_EQ(json.has_value(), c.parses);
        if (!c.parses) {
            EXPECT_EQ(why, c.why);
        }
    }
}

TEST(ParseJson, DuplicateKeysInSmallObjectsStillReadAsTheLastOne) {
    // The limit counts members as written, so a repeated key counts twice; what it reads is nlohmann's.
    const std::optional<engine::Json> json = engine::ParseJson(R"({"a":1,"a":2})");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->at("a"), 2);
}

} // namespace
