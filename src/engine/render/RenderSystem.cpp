// The frame's drawing: opening the target (a window or a picture in memory), running the world and
// interface passes, timing them, and writing the screenshots asked for.
#include "engine/render/RenderSystem.h"

#include "engine/core/Debug.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"

#include <chrono>
#include <filesystem>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Opens a target, either an SDL window or a surface in memory, and draws each frame into it.
// OnRender drives the work: DrawFrame clears, runs the world pass and then the interface pass,
// after which queued screenshots are read back and saved, and a window is presented. The open
// calls, drawing and read-back share device_, and isOpen() tells whether it has a renderer.
// Screenshot names are resolved against one process-wide folder, and CaptureScreenshot queues its
// path for the next OnRender.
double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string& CaptureFolder() {
    static std::string folder;
    return folder;
}

} // namespace

RenderSystem::RenderSystem() = default;
// Defaulted here rather than in the header because destroying device_ needs the full definition of
// Device, which comes from RenderDevice.h.
RenderSystem::~RenderSystem() = default;

// Also false after a failed resize in DrawFrame, which leaves a device without a renderer.
bool RenderSystem::isOpen() const {
    return device_ && device_->renderer;
}

// On failure `error` is filled in and the device dropped, so isOpen() stays false; Device's
// destructor frees the surface if only the renderer failed.
bool RenderSystem::OpenOffscreen(std::string& error) {
    device_ = std::make_unique<Device>();
    device_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device_->surface) {
        error = std::string("cannot make a picture to draw into: ") + SDL_GetError();
        device_.reset();
        return false;
    }
    device_->renderer = SDL_CreateSoftwareRenderer(device_->surface);
    if (!device_->renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        device_.reset();
        return false;
    }
    windowed_ = false;
    return true;
}

bool RenderSystem::OpenWindow(void* sdlWindow, bool vsync, std::string& error) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    device_ = std::make_unique<Device>();
    // SDL reads this hint when a texture is created, so it is set before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    device_->renderer = SDL_CreateRenderer(window, -1, flags);
    // The fallback does not ask for vsync, so the log line below reports the flags the renderer
    // really has.
    if (!device_->renderer) device_->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!device_->renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        device_.reset();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device_->renderer, &info) == 0)
        Debug::Log(std::string("renderer ") + info.name +
                   ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync"));
    windowed_ = true;
    return true;
}

void RenderSystem::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (isOpen()) SDL_GetRendererOutputSize(device_->renderer, &width, &height);
}

// Only queues the path; the picture is taken by the next OnRender, after that frame is drawn.
void RenderSystem::RequestCapture(const std::string& path) {
    captures_.push_back(path);
}

// Captures asked for with no renderer are answered with a warning and dropped, so the queue does
// not grow in a run that draws nothing.
void RenderSystem::OnRender() {
    if (!isOpen()) {
        for (const std::string& path : captures_)
            Debug::LogWarning("no screenshot " + path + ": nothing is drawn in this run (use --render)");
        captures_.clear();
        return;
    }
    // A headless run draws only when a picture is wanted or drawEveryFrame_ is set. Skipped frames
    // do not advance the device's frame counter either, so cached texts age by drawn frames.
    if (!windowed_ && !drawEveryFrame_ && captures_.empty()) return;
    DrawFrame();
    if (!captures_.empty()) {
        // Read once for all the paths, and before SDL_RenderPresent, after which the back buffer's
        // contents are no longer guaranteed.
        Bitmap picture = ReadPixels();
        for (const std::string& path : captures_) {
            // The folder a picture goes into is made when first needed.
            const std::filesystem::path parent = std::filesystem::path(path).parent_path();
            // A fresh error code for each path. A folder that already exists is no error, and a
            // failure skips only this picture.
            std::error_code ec;
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            if (ec) {
                Debug::LogWarning("no screenshot " + path + ": cannot make " + parent.string() + ": " +
                                  ec.message());
                continue;
            }
            if (picture.SavePng(path)) Debug::Log("screenshot " + path);
        }
        captures_.clear();
    }
    if (windowed_) {
        const auto start = Clock::now();
        SDL_RenderPresent(device_->renderer);
        stats_.present = Ms(start, Clock::now());
        // DrawFrame's total ends before the present, so that time is added here; the time spent on
        // screenshots is in neither figure.
        stats_.total += stats_.present;
    }
}

void RenderSystem::DrawFrame() {
    if (!isOpen()) return;
    Device& d = *device_;
    // A headless picture follows the screen's size.
    if (d.surface && (d.surface->w != Screen::width() || d.surface->h != Screen::height())) {
        // Textures go first, then the renderer, then the surface it drew into. The caches fill
        // again on the new renderer as the passes ask for pictures.
        d.DestroyTextures();
        SDL_DestroyRenderer(d.renderer);
        SDL_FreeSurface(d.surface);
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        d.renderer = d.surface ? SDL_CreateSoftwareRenderer(d.surface) : nullptr;
        // With the renderer null, isOpen() turns false, so later frames take the early exit in
        // OnRender.
        if (!d.renderer) {
            Debug::LogWarning("the picture to draw into could not be resized; drawing stops");
            return;
        }
    }
    // Advanced before the passes so that texts drawn now carry this frame's number when
    // DropUnusedTexts checks them.
    ++d.frame;
    stats_ = {};
    const auto t0 = Clock::now();
    // One clear: to the main camera's background, or black with no camera.
    const Camera* camera = Camera::main();
    const Rgba bg = camera ? Rgba::From(camera->backgroundColor) : Rgba{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    // Alpha is fixed at 255, so a see-through background colour still clears to an opaque one.
    SDL_SetRenderDrawColor(d.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(d.renderer);
    const auto t1 = Clock::now();
    stats_.clear = Ms(t0, t1);
    render::DrawWorld(d, stats_);
    const auto t2 = Clock::now();
    render::DrawUi(d, stats_);
    const auto t3 = Clock::now();
    stats_.ui = Ms(t2, t3);
    d.DropUnusedTexts();
    stats_.total = Ms(t0, Clock::now());
}

// Gives an empty Bitmap when there is no renderer or the read fails.
Bitmap RenderSystem::ReadPixels() {
    if (!isOpen()) return {};
    int w = 0, h = 0;
    OutputSize(w, h);
    Bitmap picture(w, h);
    if (SDL_RenderReadPixels(device_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels().data(),
                             w * 4) != 0) {
        Debug::LogWarning(std::string("cannot read the frame: ") + SDL_GetError());
        return {};
    }
    // Blending can leave other alpha values in the target; forcing 255 makes the saved picture
    // opaque.
    for (Rgba& p : picture.pixels()) p.a = 255;
    return picture;
}

void ScreenCapture::SetFolder(const std::string& folder) {
    CaptureFolder() = folder;
}

const std::string& ScreenCapture::folder() {
    return CaptureFolder();
}

// Returns an absolute name unchanged and puts a relative one under the folder; on refusal `why`
// holds the reason. The check works on the text of the path alone and does not look at the disk.
std::optional<std::string> ScreenCapture::PathFor(const std::string& fileName, std::string& why) {
    const std::filesystem::path name(fileName);
    if (name.empty() || !name.has_filename()) {
        why = "it names no file";
        return std::nullopt;
    }
    if (name.is_absolute()) return fileName;
    // Only the name's own parts count: the folder may be reached through ".." of its own.
    const std::filesystem::path inside = name.lexically_normal();
    // Normalising first settles inner "..": "a/../b.png" becomes "b.png" and is accepted, while
    // "a/../../b.png" becomes "../b.png" and is refused. "a/.." comes down to "." and is refused
    // too.
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == "." || inside.has_root_path()) {
        why = "a relative name stays inside the screenshots folder " + CaptureFolder();
        return std::nullopt;
    }
    return (std::filesystem::path(CaptureFolder()) / inside).string();
}

// Stricter than PathFor: absolute names are refused, and so is any ".." part, even in
// "a/../b.png", which would end up inside the folder.
void ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    bool leaves = name.empty() || name.is_absolute() || name.has_root_name();
    // Whole parts are compared, so a name such as "a..b.png" passes.
    for (const auto& part : name)
        if (part == "..") leaves = true;
    if (leaves) {
        Debug::LogWarning("screenshot '" + fileName + "' is not a file name inside the screenshots folder");
        return;
    }
    // Both the engine and its RenderSystem may be absent; either case ends in the same warning as
    // a renderer that is not open.
    Engine* engine = Engine::TryCurrent();
    RenderSystem* renderer = engine ? engine->FindSystem<RenderSystem>() : nullptr;
    if (!renderer || !renderer->isOpen()) {
        Debug::LogWarning("no screenshot " + fileName + ": nothing is drawn in this run (use --render)");
        return;
    }
    renderer->RequestCapture((std::filesystem::path(CaptureFolder()) / name).string());
}

} // namespace engine
