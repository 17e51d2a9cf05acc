// Tiled maps and tilesets into level records and level templates. Every problem found is reported as one
// log line naming the file; the level then has no record.
#include "content/levels/LevelLoader.h"

#include "content/Assets.h"
#include "content/prefabs/OrePieces.h"
#include "engine/core/Debug.h"
#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TilemapCollider2D.h"
#include "engine/render/Renderers.h"
#include "engine/store/Json.h"
#include "game/foundation/Layers.h"
#include "game/foundation/Tags.h"
#include "game/foundation/TypeTile.h"
#include "game/mine/TileController.h"
#include "game/mine/TileOre.h"
#include "game/rewards/BoxWheelFortune.h"
#include "game/rewards/GemPickup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace content {

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A problem with the data being read; its text becomes the log line's reason.
struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Tiled keeps the flip and rotation flags in the top bits of a gid; the tile is the rest.
constexpr uint32_t kGidFlags = 0xF0000000u;
// Big enough for any level we make (the largest has a few thousand cells), small enough that a broken size
// cannot exhaust memory.
constexpr int64_t kMaxCells = 4'000'000;
// A map at the cell limit, written by Tiled as a CSV array of small gids, is about 8 MB; the shipped maps
// are about 10 KB. A larger file is no map of ours and is refused before it is read.
constexpr std::size_t kMaxMapBytes = 16u << 20;
// Our tileset is 6 KB for 15 tiles; 1 MB holds thousands of tiles with their properties.
constexpr std::size_t kMaxTilesetBytes = 1u << 20;
// A gid's tile part (the bits under the flags): a tileset's first gid must leave room for its tiles in it.
constexpr int64_t kMaxGid = ~kGidFlags;
// Tiled's tile sizes are pixels; ours are 32. Past this the box positions would be meaningless.
constexpr int64_t kMaxTilePixels = 4096;
// The most gems one pickup may grant: the big crystals hold 25; a thousand would open the last island.
constexpr int64_t kMaxGemsPerPickup = 1000;

// Parses a JSON object; `label` names the file in errors ("the file" for the map itself).
Json ReadJsonText(std::string_view text, const std::string& label) {
    std::string why;
    std::optional<Json> json = engine::ParseJson(text, &why);
    if (!json) throw LevelError(label + (why == "not valid JSON" ? " is " : " cannot be used: ") + why);
    if (!json->is_object()) throw LevelError(label + " is not a JSON object");
    return std::move(*json);
}

// Reads a file's text, bounded and never blocking; `label` names the file in errors.
std::string ReadFileText(const fs::path& path, const std::string& label, std::size_t maxBytes) {
    engine::FileReadResult file = engine::ReadWholeFile(path.string(), maxBytes);
    if (!file.ok()) throw LevelError("cannot read " + label + ": " + file.reason);
    return std::move(file.text);
}

Json ReadJsonFile(const fs::path& path, const std::string& label, std::size_t maxBytes) {
    return ReadJsonText(ReadFileText(path, label, maxBytes), label);
}

// A value from the file for a message: short, whatever it holds.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

const Json* FindProperty(const Json& owner, std::string_view name) {
    auto it = owner.find("properties");
    if (it == owner.end()) return nullptr;
    if (!it->is_array()) throw LevelError("\"properties\" is not an array");
    for (const Json& property : *it) {
        if (!property.is_object()) throw LevelError("a property is not an object");
        auto n = property.find("name");
        if (n != property.end() && n->is_string() && *n == name) {
            auto value = property.find("value");
            if (value == property.end())
                throw LevelError(std::string("property ") + std::string(name) + " has no value");
            return &*value;
        }
    }
    return nullptr;
}

// Whether a JSON integer lies from lo to hi (nlohmann keeps those >= 0 as unsigned, up to 2^64 - 1).
bool IntegerIn(const Json& value, int64_t lo, int64_t hi) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        return std::in_range<int64_t>(v) && static_cast<int64_t>(v) >= lo && static_cast<int64_t>(v) <= hi;
    }
    return value.is_number_integer() && value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
}

// An integer from the file, refused unless it lies from lo to hi.
int64_t ReadInt(const Json& value, const std::string& what, int64_t lo, int64_t hi) {
    if (!value.is_number_integer()) throw LevelError(what + " is not an integer");
    if (!IntegerIn(value, lo, hi)) throw LevelError(what + " " + Shown(value) + " is out of range");
    return value.get<int64_t>();
}

const Json& Member(const Json& owner, const char* name, const std::string& where) {
    auto it = owner.find(name);
    if (it == owner.end()) throw LevelError(where + " has no \"" + name + "\"");
    return *it;
}

std::shared_ptr<game::TileOre> ReadTile(const Json& tile, int64_t id, const std::string& where) {
    const std::string at = where + " tile " + std::to_string(id);
    auto ore = std::make_shared<game::TileOre>();

    const Json* type = FindProperty(tile, "typeOre");
    if (!type) throw LevelError(at + " has no property typeOre");
    std::optional<game::TypeTile> kind;
    if (type->is_string())
        kind = game::TypeTileFromName(type->get_ref<const std::string&>());
    else if (IntegerIn(*type, INT32_MIN, INT32_MAX))
        kind = game::TypeTileFromValue(static_cast<int32_t>(type->get<int64_t>()));
    if (!kind) throw LevelError(at + ": typeOre " + Shown(*type) + " is no ore kind");
    ore->typeOre = *kind;

    const Json* health = FindProperty(tile, "health");
    if (!health) throw LevelError(at + " has no property health");
    ore->health = static_cast<int>(ReadInt(*health, at + ": health", 0, 1'000'000));

    const Json* big = FindProperty(tile, "isBig");
    if (!big) throw LevelError(at + " has no property isBig");
    if (!big->is_boolean()) throw LevelError(at + ": isBig is not a boolean");
    ore->isBig = big->get<bool>();

    ore->name = std::string(game::TypeTileName(ore->typeOre));
    ore->sprite = ore->name;
    return ore;
}

std::vector<uint32_t> ReadLayerData(const Json& layer, int64_t count) {
    auto data = layer.find("data");
    if (data == layer.end()) throw LevelError("the tile layer has no data");
    std::vector<uint32_t> gids;
    if (auto compression = layer.find("compression");
        compression != layer.end() &&
        !(compression->is_string() && compression->get_ref<const std::string&>().empty()))
        throw LevelError("compressed layer data is not supported; save the map with CSV layer format");
    auto encoding = layer.find("encoding");
    const bool base64 = encoding != layer.end() && encoding->is_string() && *encoding == "base64";
    if (base64) {
        if (!data->is_string()) throw LevelError("base64 layer data is not a string");
        const std::string& text = data->get_ref<const std::string&>();
        std::vector<uint8_t> bytes;
        uint32_t buffer = 0;
        int bits = 0;
        for (char c : text) {
            int v;
            if (c >= 'A' && c <= 'Z')
                v = c - 'A';
            else if (c >= 'a' && c <= 'z')
                v = c - 'a' + 26;
            else if (c >= '0' && c <= '9')
                v = c - '0' + 52;
            else if (c == '+')
                v = 62;
            else if (c == '/')
                v = 63;
            else if (c == '=' || c == '\n' || c == '\r' || c == ' ')
                continue;
            else
                throw LevelError("layer data is not valid base64");
            buffer = (buffer << 6) | static_cast<uint32_t>(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
            }
        }
        if (static_cast<int64_t>(bytes.size()) != count * 4)
            throw LevelError("layer data holds " + std::to_string(bytes.size() / 4) + " cells, expected " +
                             std::to_string(count));
        gids.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < gids.size(); ++i)
            gids[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                      static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
        return gids;
    }
    if (!data->is_array()) throw LevelError("layer data is not an array");
    if (static_cast<int64_t>(data->size()) != count)
        throw LevelError("layer data holds " + std::to_string(data->size()) + " cells, expected " +
                         std::to_string(count));
    gids.reserve(static_cast<size_t>(count));
    for (const Json& gid : *data) {
        if (!gid.is_number_unsigned() || gid.get<uint64_t>() > UINT32_MAX)
            throw LevelError("layer data holds a value that is no tile");
        gids.push_back(static_cast<uint32_t>(gid.get<uint64_t>()));
    }
    return gids;
}

const Json* FindLayer(const Json& map, std::string_view type, std::string_view name) {
    auto layers = map.find("layers");
    if (layers == map.end() || !layers->is_array()) throw LevelError("the map has no layers");
    const Json* first = nullptr;
    for (const Json& layer : *layers) {
        if (!layer.is_object()) continue;
        auto t = layer.find("type");
        if (t == layer.end() || *t != type) continue;
        auto n = layer.find("name");
        if (n != layer.end() && *n == name) return &layer;
        if (!first) first = &layer;
    }
    // A tile layer may be named otherwise; the object layer of the boxes must be named "boxes".
    return type == "tilelayer" ? first : nullptr;
}

// The map's size in cells and its tiles' size in pixels, for placing point objects.
struct MapFrame {
    int width, height;
    int64_t tileWidth, tileHeight;
};

// A point object of an object layer: its number property, its place in Tiled cells (fractional, inside
// the map) and the object itself for its other properties.
struct PointObject {
    int64_t number;
    double cx, cy;
    const Json* object;
};

// The point objects of an object layer in number order, refused unless each has its number property
// `numberName`, a position inside the map and the numbers run 0, 1, 2 ... `what` names one ("box"),
// `layerName` the layer.
std::vector<PointObject> ReadPoints(const Json& layer, const MapFrame& frame, const std::string& what,
                                    const char* numberName, const char* layerName) {
    std::vector<PointObject> points;
    auto objects = layer.find("objects");
    if (objects == layer.end()) return points;
    if (!objects->is_array())
        throw LevelError(std::string("the ") + layerName + " layer's objects are not an array");
    for (const Json& object : *objects) {
        const Json* number = FindProperty(object, numberName);
        if (!number) throw LevelError("a " + what + " has no property " + numberName);
        // Each sits in a cell of its own or shares one with a few, so there are never many more than
        // cells.
        const int64_t k = ReadInt(*number, numberName, 0, kMaxCells - 1);
        auto x = object.find("x"), y = object.find("y");
        if (x == object.end() || y == object.end() || !x->is_number() || !y->is_number())
            throw LevelError(what + " " + std::to_string(k) + " has no position");
        // In cells, and inside the map before it becomes an integer (a huge or non-finite position has
        // no integer).
        const double cx = x->get<double>() / static_cast<double>(frame.tileWidth);
        const double cy = y->get<double>() / static_cast<double>(frame.tileHeight);
        if (!(cx >= 0.0 && cx < static_cast<double>(frame.width) && cy >= 0.0 &&
              cy < static_cast<double>(frame.height)))
            throw LevelError(what + " " + std::to_string(k) + " lies outside the map");
        points.push_back({k, cx, cy, &object});
    }
    std::sort(points.begin(), points.end(),
              [](const PointObject& a, const PointObject& b) { return a.number < b.number; });
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].number != static_cast<int64_t>(i))
            throw LevelError(what + " numbers must run 0, 1, 2 ... without gaps or repeats");
    return points;
}

} // namespace

std::string LevelFileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.tmj", index);
    return name;
}

std::shared_ptr<const LevelLoader::Tileset> LevelLoader::ReadTileset(const Json& owner,
                                                                     const std::string& name) {
    auto tiles = owner.find("tiles");
    if (tiles == owner.end() || !tiles->is_array()) throw LevelError(name + " has no tiles");
    auto tileset = std::make_shared<Tileset>();
    for (const Json& tile : *tiles) {
        if (!tile.is_object()) throw LevelError(name + ": a tile is not an object");
        const int64_t id = ReadInt(Member(tile, "id", name + " tile"), name + ": tile id", 0, 65535);
        if (tileset->tiles.size() <= static_cast<size_t>(id))
            tileset->tiles.resize(static_cast<size_t>(id) + 1);
        tileset->tiles[static_cast<size_t>(id)] = ReadTile(tile, id, name);
    }
    return tileset;
}

std::shared_ptr<const LevelLoader::Tileset> LevelLoader::LoadTileset(const std::string& path) {
    std::error_code ec;
    const std::string key = fs::weakly_canonical(path, ec).string();
    if (auto it = tilesets_.find(key); it != tilesets_.end()) return it->second;
    const std::string name = fs::path(path).filename().string();
    std::shared_ptr<const Tileset> tileset = ReadTileset(
        tilesetText_ ? ReadJsonText(*tilesetText_, name) : ReadJsonFile(path, name, kMaxTilesetBytes), name);
    tilesets_[key] = tileset;
    return tileset;
}

std::optional<LevelData> LevelLoader::Load(const std::string& path) {
    std::string text;
    try {
        text = ReadFileText(path, "the file", kMaxMapBytes);
    } catch (const LevelError& e) {
        engine::Debug::LogWarning("level " + fs::path(path).filename().string() + ": " + e.what());
        return std::nullopt;
    }
    return LoadText(text, path);
}

void LevelLoader::UseTilesetText(std::string text) {
    tilesetText_ = std::move(text);
    tilesets_.clear();
}

std::optional<LevelData> LevelLoader::LoadText(std::string_view mapText, const std::string& path) {
    const fs::path file(path);
    LevelData level;
    level.file = file.filename().string();
    try {
        const Json map = ReadJsonText(mapText, "the file");
        if (auto type = map.find("type"); type != map.end() && *type != "map")
            throw LevelError("not a Tiled map");
        if (auto o = map.find("orientation"); o == map.end() || *o != "orthogonal")
            throw LevelError("not an orthogonal map");
        if (auto infinite = map.find("infinite");
            infinite != map.end() && infinite->is_boolean() && infinite->get<bool>())
            throw LevelError("infinite maps are not supported");
        const Json& w = Member(map, "width", "the map");
        const Json& h = Member(map, "height", "the map");
        if (!w.is_number_integer()) throw LevelError("the map \"width\" is not an integer");
        if (!h.is_number_integer()) throw LevelError("the map \"height\" is not an integer");
        // Each side alone first, so that their product cannot overflow.
        if (!IntegerIn(w, 1, kMaxCells) || !IntegerIn(h, 1, kMaxCells) ||
            w.get<int64_t>() * h.get<int64_t>() > kMaxCells)
            throw LevelError("size " + Shown(w) + " x " + Shown(h) + " is out of range");
        const int64_t width = w.get<int64_t>(), height = h.get<int64_t>();
        if (width % 2 == 0)
            throw LevelError("width " + std::to_string(width) +
                             " is even; the shaft column needs an odd width");
        level.width = static_cast<int>(width);
        level.height = static_cast<int>(height);

        const Json* target = FindProperty(map, "progressCoutTile");
        if (!target) throw LevelError("no map property progressCoutTile");
        // No level can ask for more dug cells than it has.
        level.progressCoutTile = static_cast<int>(ReadInt(*target, "progressCoutTile", 1, width * height));

        // Tilesets by first gid, each with its tiles.
        auto sets = map.find("tilesets");
        if (sets == map.end() || !sets->is_array() || sets->empty())
            throw LevelError("the map has no tileset");
        struct Range {
            int64_t firstgid;
            std::shared_ptr<const Tileset> tileset;
        };
        std::vector<Range> ranges;
        for (const Json& set : *sets) {
            if (!set.is_object()) throw LevelError("a tileset entry is not an object");
            const int64_t firstgid =
                ReadInt(Member(set, "firstgid", "a tileset entry"), "firstgid", 1, kMaxGid);
            auto source = set.find("source");
            const bool external = source != set.end() && source->is_string();
            std::shared_ptr<const Tileset> tileset =
                external ? LoadTileset((file.parent_path() / source->get_ref<const std::string&>()).string())
                         : ReadTileset(set, "embedded tileset");
            ranges.push_back({firstgid, tileset});
        }
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range& a, const Range& b) { return a.firstgid < b.firstgid; });

        const Json* ground = FindLayer(map, "tilelayer", "ground");
        if (!ground) throw LevelError("the map has no tile layer");
        const std::vector<uint32_t> gids = ReadLayerData(*ground, width * height);
        for (int ty = 0; ty < level.height; ++ty) {
            for (int tx = 0; tx < level.width; ++tx) {
                const uint32_t gid = gids[static_cast<size_t>(ty) * level.width + tx] & ~kGidFlags;
                if (gid == 0) continue;
                engine::TilePtr tile;
                for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
                    if (gid < r->firstgid) continue;
                    const auto local = static_cast<size_t>(gid - r->firstgid);
                    if (local < r->tileset->tiles.size()) tile = r->tileset->tiles[local];
                    break;
                }
                if (!tile)
                    throw LevelError("cell (" + std::to_string(tx) + ", " + std::to_string(ty) +
                                     ") holds unknown tile " + std::to_string(gid));
                level.cells.push_back(TiledToCell(tx, ty, level.width));
                level.tiles.push_back(std::move(tile));
            }
        }

        const Json* boxes = FindLayer(map, "objectgroup", "boxes");
        const Json* gems = FindLayer(map, "objectgroup", "gems");
        if (boxes || gems) {
            const int64_t tileWidth =
                ReadInt(Member(map, "tilewidth", "the map"), "tilewidth", 1, kMaxTilePixels);
            const int64_t tileHeight =
                ReadInt(Member(map, "tileheight", "the map"), "tileheight", 1, kMaxTilePixels);
            const MapFrame frame{level.width, level.height, tileWidth, tileHeight};
            if (boxes)
                for (const PointObject& point : ReadPoints(*boxes, frame, "box", "numberBox", "boxes")) {
                    const int tx = static_cast<int>(std::floor(point.cx)),
                              ty = static_cast<int>(std::floor(point.cy));
                    level.boxes.push_back({static_cast<int>(point.number), TiledToCell(tx, ty, level.width)});
                }
            if (gems)
                for (const PointObject& point : ReadPoints(*gems, frame, "gem", "numberGem", "gems")) {
                    const std::string at = "gem " + std::to_string(point.number);
                    const Json* grants = FindProperty(*point.object, "gems");
                    if (!grants) throw LevelError(at + " has no property gems");
                    LevelGem gem;
                    gem.numberGem = static_cast<int>(point.number);
                    gem.gems = static_cast<int>(ReadInt(*grants, at + ": gems", 1, kMaxGemsPerPickup));
                    const int tx = static_cast<int>(std::floor(point.cx)),
                              ty = static_cast<int>(std::floor(point.cy));
                    gem.cell = TiledToCell(tx, ty, level.width);
                    gem.position = TiledToWorld(point.cx, point.cy, level.width);
                    level.gems.push_back(gem);
                }
        }
    } catch (const LevelError& e) {
        engine::Debug::LogWarning("level " + level.file + ": " + e.what());
        return std::nullopt;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("level " + level.file + ": " + e.what());
        return std::nullopt;
    }
    return level;
}

namespace {
// How far above the surface the level's side walls reach.
constexpr float kWallHeight = 30.0f;
// A pickup of this many gems or more shows as the big crystal (the levels' big crystals hold 25, the
// small ones 5).
constexpr int kBigGemFrom = 25;
} // namespace

engine::Prefab LevelPrefab(std::shared_ptr<const LevelData> level, int index) {
    return [level = std::move(level), index]() -> engine::GameObject* {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%d", index);
        engine::GameObject* root = engine::GameObject::Create(name);

        engine::GameObject* grid = engine::GameObject::Create("Grid", root->transform());
        grid->SetTag(game::Tags::Untagged);
        // Cells span [c, c + 1) locally; moving the grid half a cell left centres column 0 on x = 0.
        grid->transform()->SetLocalPosition({-0.5f, 0.0f, 0.0f});
        auto* tilemap = grid->AddComponent<engine::Tilemap>();
        tilemap->SetTiles(level->cells, level->tiles);
        grid->AddComponent<engine::TilemapCollider2D>();
        // Dug cells show the tunnel's back wall; worn cells crack as their tint darkens.
        auto* look = grid->AddComponent<engine::TilemapRenderer>();
        look->emptySprite = "tunnel";
        look->damageSprites = {"crack_1", "crack_2", "crack_3"};
        auto* field = grid->AddComponent<game::TileController>();
        field->prefabsTileOres = OrePiecePrefabs();

        // Above the field nothing holds the drill in: walls at both edges keep it (and the pieces it
        // throws) over the field. The field spans x from -width / 2 to width / 2.
        const float half = static_cast<float>(level->width) * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* wall =
                engine::GameObject::Create(side < 0.0f ? "wallLeft" : "wallRight", root->transform());
            wall->transform()->SetLocalPosition({side * (half + 0.5f), kWallHeight * 0.5f, 0.0f});
            auto* box = wall->AddComponent<engine::BoxCollider2D>();
            box->SetSize({1.0f, kWallHeight});
            box->SetFriction(0.0f);
        }

        for (const LevelBox& box : level->boxes) {
            engine::GameObject* object =
                engine::GameObject::Create("BoxFortune_" + std::to_string(box.numberBox), root->transform());
            object->SetTag(game::Tags::BoxFortune);
            object->transform()->SetLocalPosition(
                {static_cast<float>(box.cell.x), static_cast<float>(box.cell.y) + 0.5f, 0.0f});
            // The chest fills most of its cell (54 px on a phone held upright); its rays reach into the
            // ground round the pocket, so a box still buried shows where it is.
            engine::GameObject* rays = engine::GameObject::Create("decorEffectRotate", object->transform());
            auto* glow = rays->AddComponent<engine::SpriteRenderer>();
            glow->sprite = "BoxFortune_rays";
            glow->sortingOrder = 2; // over the field, under the chest
            auto* chest = object->AddComponent<engine::SpriteRenderer>();
            chest->sprite = "BoxFortune";
            chest->sortingOrder = 3; // under the hose, the pieces and the drill
            // The pocket is open ground the box never leaves: a static trigger, which only the drill meets.
            // It fills the box's cell, so the drill opens the box as soon as it breaks into that cell.
            object->SetLayer(game::Layers::RewardBox);
            auto* trigger = object->AddComponent<engine::CircleCollider2D>();
            trigger->SetRadius(0.5f);
            trigger->SetIsTrigger(true);
            auto* opener = object->AddComponent<game::BoxWheelFortune>();
            opener->decorEffectRotate = rays;
            opener->numberBox = box.numberBox;
            field->listBoxesFortune.emplace_back(object);
        }

        for (const LevelGem& gem : level->gems) {
            engine::GameObject* object =
                engine::GameObject::Create("Gem_" + std::to_string(gem.numberGem), root->transform());
            object->transform()->SetLocalPosition(gem.position);
            // A glittering crystal: a small cluster in a quarter of its cell, a big one filling most of it.
            const bool big = gem.gems >= kBigGemFrom;
            auto* crystal = object->AddComponent<engine::SpriteRenderer>();
            crystal->sprite = big ? "gem_big" : "gem_small";
            crystal->sortingOrder = 3; // as the fortune box: under the hose, the pieces and the drill
            // Open ground the crystal never leaves, like the fortune box: a static trigger on the reward
            // layer, which only the drill meets, about the crystal's size.
            object->SetLayer(game::Layers::RewardBox);
            auto* trigger = object->AddComponent<engine::CircleCollider2D>();
            trigger->SetRadius(big ? 0.4f : 0.2f);
            trigger->SetIsTrigger(true);
            auto* pickup = object->AddComponent<game::GemPickup>();
            pickup->numberGem = gem.numberGem;
            pickup->gems = gem.gems;
            field->listGems.emplace_back(object);
        }
        return root;
    };
}

std::vector<game::LevelItem> LoadLevelItems(const std::string& levelsDir) {
    LevelLoader loader;
    std::vector<game::LevelItem> items(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) {
        std::optional<LevelData> level = loader.Load((fs::path(levelsDir) / LevelFileName(i)).string());
        if (!level) continue;
        items[static_cast<size_t>(i)].progressCoutTile = level->progressCoutTile;
        items[static_cast<size_t>(i)].prefabsLevel =
            LevelPrefab(std::make_shared<const LevelData>(std::move(*level)), i);
    }
    return items;
}

const std::vector<game::LevelItem>& GameLevels() {
    static const std::vector<game::LevelItem> levels =
        LoadLevelItems((fs::path(AssetsDir()) / "levels").string());
    return levels;
}

} // namespace content
