#pragma once
// The JSON list format of the saved lists: a list of T is the object {"Items":[...]}, written compactly
// with record members in declaration order. Main thread (it logs through engine::Debug).
//
// Elements are int, std::string or records declared with ENGINE_JSON_RECORD (see engine/store/Json.h):
//     struct AchievSaveItem { int value = 0; int isClaim = 0; };
//     ENGINE_JSON_RECORD(AchievSaveItem, value, isClaim)   // {"value":3,"isClaim":1}

#include "engine/store/Json.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct JsonHelper {
    JsonHelper() = delete;

    // The list as {"Items":[...]}: compact (no spaces, no line breaks), or indented when prettyPrint.
    template <class T>
    static std::string ToJson(const std::vector<T>& list, bool prettyPrint = false) {
        engine::Json items = engine::Json::array();
        for (const T& element : list)
            items.push_back(engine::Json(element));
        return Write(std::move(items), prettyPrint);
    }

    // A new list read from text written by ToJson. An empty text gives an empty list silently; a text
    // that is not JSON or not of the list's shape gives an empty list and a warning (the text itself is
    // not logged). Never throws.
    template <class T>
    static std::vector<T> FromJson(std::string_view text) {
        engine::Json document;
        const engine::Json* items = ReadItems(text, document);
        if (!items) return {};
        std::vector<T> list;
        list.reserve(items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            T element{};
            try {
                engine::ReadJson((*items)[i], element);
            } catch (const std::exception& e) {
                WarnBadElement(i, e.what());
                return {};
            }
            list.push_back(std::move(element));
        }
        return list;
    }

private:
    static std::string Write(engine::Json items, bool prettyPrint);
    // Parses text into document and returns its "Items" array, or null (with a warning unless empty).
    static const engine::Json* ReadItems(std::string_view text, engine::Json& document);
    static void WarnBadElement(size_t index, const char* why);
};

} // namespace game
