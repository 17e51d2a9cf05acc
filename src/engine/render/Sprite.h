#pragma once
// Sprites: named pictures with the facts needed to place them in the world and on the interface, kept in
// one library for the whole run. Procedural art adds them at start-up (content::MakeArt); SpriteRenderer,
// Image and tiles name them; the rendering layer uploads each one once and again only when it changes.

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite {
    Bitmap pixels;
    // The point the sprite is placed and turned about, 0..1 across the bitmap from its bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    // Bitmap pixels per world unit: a 64 x 32 bitmap at 64 is one unit wide and half a unit high.
    float pixelsPerUnit = 64.0f;
    // Nine-slice border in bitmap pixels (left, bottom, right, top). When any is set, an interface image
    // stretched to a rect keeps its corners and stretches only the middle (rounded buttons, panels).
    glm::vec4 border{0.0f};
    // The shape's outline in world units around the pivot, y up, counter-clockwise; empty for pictures
    // with no shape of their own. Colliders that must match the picture take their points from it.
    std::vector<Vector2> outline;

    // World units (bitmap size over pixelsPerUnit).
    Vector2 size() const;
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteLibrary {
public:
    // Adds or replaces a sprite. An empty name or an empty bitmap logs a warning and adds nothing.
    static void Add(const std::string& name, Sprite sprite);
    // nullptr when there is none by that name.
    static const Sprite* Find(std::string_view name);
    // A count that rises with every Add, and per sprite the count at its last change, so a renderer can
    // tell which textures are stale.
    static uint64_t generation();
    static uint64_t GenerationOf(std::string_view name);
    static std::vector<std::string> Names();
    static size_t size();
    // Removes every sprite (tests).
    static void Clear();
};

} // namespace engine
