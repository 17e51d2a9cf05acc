// The run's sprite library: named pictures with their pivot, scale, border and outline.
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

#include <map>

namespace engine {

namespace {
struct Entry {
    Sprite sprite;
    uint64_t generation = 0;
};
struct Library {
    // The transparent comparator lets Find and GenerationOf search by string_view without building
    // a std::string.
    std::map<std::string, Entry, std::less<>> sprites;
    uint64_t generation = 0;
};
Library& TheLibrary() {
    static Library library;
    return library;
}
} // namespace

// A scale of zero or less counts as 1 pixel per unit, so a Sprite that never went through Add
// still gets a finite size.
Vector2 Sprite::size() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    return {static_cast<float>(pixels.width()) / ppu, static_cast<float>(pixels.height()) / ppu};
}

void SpriteLibrary::Add(const std::string& name, Sprite sprite) {
    if (name.empty() || sprite.pixels.empty()) {
        Debug::LogWarning("sprite '" + name + "' has no name or no pixels; not added");
        return;
    }
    // Negating the comparison catches NaN as well as zero and negative values.
    if (!(sprite.pixelsPerUnit > 0.0f)) {
        Debug::LogWarning("sprite '" + name + "': pixelsPerUnit must be positive; using 64");
        sprite.pixelsPerUnit = 64.0f;
    }
    Library& lib = TheLibrary();
    // Replacing a name reuses its map node, so a pointer from an earlier Find then shows the new
    // picture.
    Entry& entry = lib.sprites[name];
    entry.sprite = std::move(sprite);
    entry.generation = ++lib.generation;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    const Library& lib = TheLibrary();
    auto it = lib.sprites.find(name);
    return it == lib.sprites.end() ? nullptr : &it->second.sprite;
}

uint64_t SpriteLibrary::generation() {
    return TheLibrary().generation;
}

// 0 means no such sprite: the first Add hands out 1.
uint64_t SpriteLibrary::GenerationOf(std::string_view name) {
    const Library& lib = TheLibrary();
    auto it = lib.sprites.find(name);
    return it == lib.sprites.end() ? 0 : it->second.generation;
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : TheLibrary().sprites) names.push_back(name);
    return names;
}

size_t SpriteLibrary::size() {
    return TheLibrary().sprites.size();
}

void SpriteLibrary::Clear() {
    TheLibrary().sprites.clear();
    // The count goes on instead of restarting: a sprite added as 3, cleared (4) and added again
    // gets 5, so a texture kept for 3 reads as stale.
    ++TheLibrary().generation;
}

} // namespace engine
