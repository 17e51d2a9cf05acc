#pragma once
// RenderSystem: draws the frame at the end of it (step 6), over SDL2's renderer: the main camera's world
// (orthographic: tile grids, sprites, lines, particles, sorted by sortingOrder, then in scene order;
// perspective: the meshes, far to near), then the interface canvases from the lowest sortingOrder up, and
// writes the screenshots asked for.
//
// It draws either into a window (the platform layer hands over its window) or, headless, with SDL's
// software renderer into a picture in memory, with no display at all. Headless it draws only the frames
// that a screenshot asks for unless told to draw every frame. Created by the app (or a test or benchmark);
// a run without one draws nothing and its screenshots are skipped with a warning.

#include "engine/core/Engine.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the time of the last drawn frame went, in milliseconds.
struct RenderStats {
    double clear = 0.0;     // to the camera's background
    double gather = 0.0;    // finding and sorting what the world pass draws
    double tiles = 0.0;     // composing and drawing the tile grids
    double world = 0.0;     // sprites and lines
    double particles = 0.0;
    double meshes = 0.0;    // the mesh pass as a whole (a perspective camera)
    double meshFill = 0.0;  // of which filling the triangles in
    double ui = 0.0;
    double present = 0.0;   // handing the frame to the window (waits for vsync there)
    double total = 0.0;
    int sprites = 0;        // drawn this frame
    int particleCount = 0;
    int tileChunks = 0;     // chunks drawn
    int chunksComposed = 0; // chunks (re)built this frame
    int textsRendered = 0;  // text textures made this frame (the rest came from the cache)
    int meshesDrawn = 0;    // meshes with some part in view
    int trianglesDrawn = 0; // after turned-away faces are dropped and the near plane cuts
};

class RenderSystem : public EngineSystem {
public:
    static constexpr int kOrder = 100;
    RenderSystem();
    ~RenderSystem() override;
    int order() const override { return kOrder; }

    // Draws into a picture of the screen's size in memory with the software renderer. False (with the
    // reason in `error`) when SDL cannot make one.
    bool OpenOffscreen(std::string& error);
    // Draws into a window made by the platform layer (an SDL_Window*), with vsync when asked; falls back
    // to the software renderer when no accelerated one exists.
    bool OpenWindow(void* sdlWindow, bool vsync, std::string& error);
    bool isOpen() const;
    // Headless: draw every frame (true) or only those with a screenshot to take (false, the default).
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    // Writes a PNG of the next drawn frame to `path` (a file path as given; its folder is made if missing).
    void RequestCapture(const std::string& path);
    size_t pendingCaptures() const { return captures_.size(); }

    // Draws the frame now (benchmarks and tests); OnRender calls it when the frame is to be drawn.
    void DrawFrame();
    // The last drawn frame's pixels (what a screenshot writes).
    Bitmap ReadPixels();
    const RenderStats& stats() const { return stats_; }
    // The pixel size of what is drawn into (the window's drawable size, high-DPI aware).
    void OutputSize(int& width, int& height) const;

    void OnRender() override;

    struct Device; // SDL state, in the .cpp files

private:
    std::unique_ptr<Device> device_;
    bool drawEveryFrame_ = false;
    bool windowed_ = false;
    std::vector<std::string> captures_;
    RenderStats stats_;
};

// Screenshots asked for by game code.
class ScreenCapture {
public:
    // The folder relative file names go into (the data folder's screenshots/); made when first needed.
    static void SetFolder(const std::string& folder);
    static const std::string& folder();
    // Where a picture asked for by name goes (an input script's `screenshot <file>`): a relative name
    // inside the folder, an absolute one where it says. A relative name that climbs out of the folder
    // ("../x.png", "a/../../x.png") or names no file gives nullopt, with the reason in `why`.
    static std::optional<std::string> PathFor(const std::string& fileName, std::string& why);
    // Saves a picture of this frame as `fileName` inside the folder. A name that would leave the folder
    // (absolute, or with "..") logs a warning and saves nothing; so does a run that draws nothing.
    static void CaptureScreenshot(const std::string& fileName);
};

} // namespace engine
