// Wraps saved lists in their {"Items":[...]} object and checks the shape of the texts read back.
#include "game/foundation/JsonHelper.h"

#include "engine/core/Debug.h"

namespace game {

// Builds the stored text of a list and takes such a text apart again, while the header's templates
// convert the single elements. ToJson hands its array to Write. FromJson gets the array from
// ReadItems, reads the elements itself and, on the first bad one, calls WarnBadElement and drops
// the whole list. ReadItems answers a text it cannot use with null, which FromJson turns into an
// empty list.
std::string JsonHelper::Write(engine::Json items, bool prettyPrint) {
    engine::Json wrapper = engine::Json::object();
    wrapper["Items"] = std::move(items);
    const int indent = prettyPrint ? 4 : -1;
    try {
        return wrapper.dump(indent);
    } catch (const engine::Json::type_error&) {
        // Only text that is not UTF-8 stops the writer; save the rest rather than nothing.
        engine::Debug::LogWarning(
            "JsonHelper: a saved list holds text that is not UTF-8; bad bytes replaced");
        return wrapper.dump(indent, ' ', false, engine::Json::error_handler_t::replace);
    }
}

const engine::Json* JsonHelper::ReadItems(std::string_view text, engine::Json& document) {
    if (text.empty()) return nullptr;
    std::string why;
    std::optional<engine::Json> parsed = engine::ParseJson(text, &why);
    if (!parsed) {
        engine::Debug::LogWarning("JsonHelper: saved list is " + why + "; read as an empty list");
        return nullptr;
    }
    document = std::move(*parsed);
    if (!document.is_object()) {
        engine::Debug::LogWarning("JsonHelper: saved list is not a JSON object; read as an empty list");
        return nullptr;
    }
    const auto it = document.find("Items");
    if (it == document.end() || !it->is_array()) {
        engine::Debug::LogWarning("JsonHelper: saved list has no \"Items\" array; read as an empty list");
        return nullptr;
    }
    // The pointer leads into the caller's document, so it holds only while that document lives
    // unchanged; FromJson keeps both side by side for this reason.
    return &*it;
}

void JsonHelper::WarnBadElement(size_t index, const char* why) {
    engine::Debug::LogWarning("JsonHelper: element " + std::to_string(index) +
                              " of a saved list has the wrong shape (" + why + "); read as an empty list");
}

} // namespace game
