#pragma once
// ScreenReader: what the screen shows right now, read from the scenes' interface, renderers and main camera
// (never from pixels, so it works in headless runs that draw nothing). It is what an automatic player may
// look at: the interface elements on view with their texts and control states, the world's sprites the
// camera sees, the visible cells of tile grids, the meshes a perspective camera sees, and the camera's
// mapping between the world and the canvas.
//
// Every position is in reference-canvas pixels (1080 x 1920 headless, origin bottom-left, y up), the same
// pixels input is injected in.
//
// An interface element is listed when its object is active in the hierarchy under an enabled root canvas,
// it has an enabled Image or Text that is not fully transparent (or an enabled Selectable: a control), and
// its rect, after the scaling and z turn of its own and its ancestors' Transforms (a turned element's rect
// bounds its turned corners), has an area. Elements come in
// drawing order (the first is drawn first, so later ones lie above); `order` is that index.
//
// A world sprite is listed when its SpriteRenderer is enabled on an active object outside the interface,
// names a sprite of the library, is not fully transparent and its rect meets the canvas. Its rect bounds
// the picture as placed (position, pivot, scale and turn). A cell is listed when its tile grid has an
// enabled TilemapRenderer on an active object and the cell lies inside the grid's bounds and meets the
// canvas; an empty cell (dug ground) has an empty tile name. Sprites and cells are listed under an
// orthographic main camera only, meshes under a perspective one only, as each is drawn.
//
// A mesh is listed when its MeshRenderer is enabled on an active object outside the interface, has a
// mesh with triangles, is not fully transparent, its object's position lies in front of the camera and
// the rect round the projected mesh (the part of it in front of the near plane, nearer than the far
// one) meets the canvas.
//
// Read() costs a walk of the loaded scenes: cheap enough for a few times a second, not for every
// element of every frame.

#include "engine/core/Math.h"
#include "engine/input/Rect.h"
#include "engine/render/Camera.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenElement {
    std::string name;
    Rect rect;        // canvas pixels
    int order = 0;    // drawing order: higher lies above lower
    std::string text; // a Text's text; empty when the element has none
    bool hasText = false;
    bool isButton = false;
    bool isSlider = false;
    bool interactable = false; // a control that answers presses
    float value = 0.0f;        // a Slider's position in its range, 0 to 1
    std::string sprite;        // an Image's sprite name; empty for a plain rectangle or no Image
    int parent = -1;           // index of the nearest listed ancestor in ScreenSnapshot::elements, or -1
};

struct ScreenSprite {
    std::string name;   // the object's name
    std::string parent; // its parent object's name (an ore piece's picture hangs from the piece)
    std::string sprite;
    Rect rect;      // canvas pixels
    Vector2 center; // the object's position on the canvas
    int sortingOrder = 0;
};

struct ScreenMesh {
    std::string name;   // the object's name
    std::string parent; // its parent object's name
    std::string tag;
    Rect rect;          // canvas pixels, round the projected mesh
    Vector2 center;     // the object's position on the canvas
    float depth = 0.0f; // the object's distance in front of the camera, world units
};

struct ScreenCell {
    int column = 0; // the grid's cell
    int row = 0;
    Rect rect;        // canvas pixels
    std::string tile; // the tile's name; empty for an empty cell
    std::string sprite;
};

// The main camera's mapping between world points and canvas pixels. WorldToCanvas and CanvasToWorld map
// the plane of an orthographic camera (a perspective one has no such scale: pixelsPerUnit stays 0);
// ProjectToCanvas works for either.
struct ScreenView {
    bool valid = false;
    bool perspective = false;
    Vector2 cameraWorld{0.0f};  // the world point at the canvas's centre (orthographic)
    float pixelsPerUnit = 0.0f; // canvas pixels per world unit (orthographic)
    Vector2 canvasSize{0.0f};
    CameraProjection projection; // onto the screen, in screen pixels
    Vector2 canvasOrigin{0.0f};  // the screen point of canvas (0, 0)
    float screenPerCanvas = 1.0f;

    Vector2 WorldToCanvas(Vector2 world) const;
    Vector2 CanvasToWorld(Vector2 canvas) const;
    // Where the camera shows a world point; nullopt without a camera and, for a perspective camera, for
    // a point not in front of it.
    std::optional<Vector2> ProjectToCanvas(Vector3 world) const;
};

struct ScreenSnapshot {
    std::vector<ScreenElement> elements; // drawing order
    std::vector<ScreenSprite> sprites;
    std::vector<ScreenCell> cells;
    std::vector<ScreenMesh> meshes;
    ScreenView view;

    // The first listed element of that name, or nullptr.
    const ScreenElement* Find(std::string_view name) const;
    // The element drawn on top at a canvas point, or nullptr.
    const ScreenElement* TopmostAt(Vector2 canvasPoint) const;
    // The text of the first listed Text under the element (itself included), or nullopt.
    std::optional<std::string> TextIn(std::string_view elementName) const;
    // The first listed sprite whose object has that name, or nullptr.
    const ScreenSprite* FindSprite(std::string_view objectName) const;
    // The first listed mesh whose object has that name, or nullptr.
    const ScreenMesh* FindMesh(std::string_view name) const;
};

class ScreenReader {
public:
    // The current engine's screen; an empty snapshot when there is no engine.
    static ScreenSnapshot Read();
};

} // namespace engine
