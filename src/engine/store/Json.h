#pragma once
// The engine's JSON value: nlohmann's ordered_json, so objects keep their members in the order they were
// written. Strict readers for saved data, the integer 3-vector's form, and the record macro.
//
// A record type declares its JSON form next to its definition, in the record's own namespace:
//     struct SaveItem { engine::Vector3Int pos; };
//     ENGINE_JSON_RECORD(SaveItem, pos)              // {"pos":{"x":3,"y":-12,"z":0}}
// Members are written in the order listed (list them in declaration order). Reading is strict: every
// listed member must be present and of its type (extra members are ignored), else JsonShapeError.
// (nlohmann's own NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE only covers nlohmann::json, not ordered_json.)

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

using Json = nlohmann::ordered_json;

// Thrown by the strict readers when a value does not have the expected shape.
struct JsonShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a value strictly: integers only from JSON integers that fit the type (no 1.5, true or "1"),
// booleans from booleans, floating point from numbers, texts from strings; other types through their
// from_json. Throws JsonShapeError (or a nlohmann exception from a from_json) on a mismatch.
template <class T>
void ReadJson(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw JsonShapeError("expected a boolean");
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (!std::in_range<T>(v)) throw JsonShapeError("integer out of range");
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (!std::in_range<T>(v)) throw JsonShapeError("integer out of range");
            out = static_cast<T>(v);
        } else {
            throw JsonShapeError("expected an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) throw JsonShapeError("expected a number");
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw JsonShapeError("expected a string");
        out = j.get_ref<const std::string&>();
    } else {
        j.get_to(out);
    }
}

// Reads the member `name` of the object j strictly (see ReadJson); throws when j is not an object or
// has no such member.
template <class T>
void ReadJsonMember(const Json& j, const char* name, T& out) {
    if (!j.is_object()) throw JsonShapeError("expected an object");
    const auto it = j.find(name);
    if (it == j.end()) throw JsonShapeError(std::string("missing member ") + name);
    ReadJson(*it, out);
}

// An integer 3-vector is {"x":..,"y":..,"z":..}, in that order.
inline void to_json(Json& j, const Vector3Int& v) {
    j = Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
}

inline void from_json(const Json& j, Vector3Int& v) {
    ReadJsonMember(j, "x", v.x);
    ReadJsonMember(j, "y", v.y);
    ReadJsonMember(j, "z", v.z);
}

// Limits of the texts the game reads: none of our files comes near them, and past them nlohmann's ordered
// objects get slow (each new member is compared with every earlier one, so 100,000 members take seconds).
inline constexpr std::size_t kJsonMaxObjectMembers = 1000;
inline constexpr std::size_t kJsonMaxDepth = 64;

// Parses a text; nullopt when it is not JSON or goes past the limits above (never throws). When `why` is
// given it is set to the reason ("not valid JSON", "an object with more than 1000 members", "nested more
// than 64 deep").
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr);

} // namespace engine

#define ENGINE_JSON_TO_MEMBER(member) engine_json_j[#member] = engine_json_t.member;
#define ENGINE_JSON_FROM_MEMBER(member)                                                                      \
    ::engine::ReadJsonMember(engine_json_j, #member, engine_json_t.member);

// Defines to_json/from_json for engine::Json for a record type with the listed public members (1 to 63).
// Use it at namespace scope in the record's namespace.
#define ENGINE_JSON_RECORD(Type, ...)                                                                        \
    inline void to_json(::engine::Json& engine_json_j, const Type& engine_json_t) {                          \
        engine_json_j = ::engine::Json::object();                                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TO_MEMBER, __VA_ARGS__))                        \
    }                                                                                                        \
    inline void from_json(const ::engine::Json& engine_json_j, Type& engine_json_t) {                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM_MEMBER, __VA_ARGS__))                      \
    }
