// The screenshot key: a random file name, the capture, and the log line.
#include "game/menus/ScreenshotController.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace game {

std::string ScreenshotController::FileName(int n) {
    return "text_" + std::to_string(n) + ".png";
}

void ScreenshotController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::T)) return;
    const std::string file = FileName(engine::Random::Range(100, 1000));
    engine::ScreenCapture::CaptureScreenshot(file);
    engine::Debug::Log("Take screen: " + file);
}

} // namespace game
