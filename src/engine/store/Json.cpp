// Parsing texts from outside within the limits: a counting pass over the text first, then the real parse.
#include "engine/store/Json.h"

#include <vector>

namespace engine {

namespace {

// Walks the text as SAX events and stops at the first object or nesting past the limits. Linear in the
// text, whatever its members.
class LimitCheck : public nlohmann::json_sax<Json> {
public:
    std::string why;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t&) override {
        if (++members_.back() > kJsonMaxObjectMembers) {
            why = "an object with more than " + std::to_string(kJsonMaxObjectMembers) + " members";
            return false;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        why = "not valid JSON";
        return false;
    }

private:
    bool Open(bool) {
        if (members_.size() >= kJsonMaxDepth) {
            why = "nested more than " + std::to_string(kJsonMaxDepth) + " deep";
            return false;
        }
        members_.push_back(0);
        return true;
    }
    bool Close() {
        members_.pop_back();
        return true;
    }
    std::vector<std::size_t> members_;
};

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* why) {
    LimitCheck check;
    const bool fits = Json::sax_parse(text, &check, nlohmann::detail::input_format_t::json, false);
    if (!fits) {
        if (why) *why = check.why.empty() ? "not valid JSON" : check.why;
        return std::nullopt;
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (why) *why = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

} // namespace engine
