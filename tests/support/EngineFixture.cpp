// The headless engine fixture: a fresh engine and log capture for each test.
#include "support/EngineFixture.h"

#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Selectable.h"

namespace testing_support {

// The log capture goes in before the engine is made, so lines logged while the engine starts are
// kept too. The callback holds its own shared pointer to the line list, which therefore lives as
// long as the callback does.
EngineFixture::EngineFixture() : lines_(std::make_shared<std::vector<std::string>>()) {
    auto lines = lines_;
    capture_ =
        std::make_unique<engine::Debug::Capture>([lines](engine::LogLevel level, const std::string& s) {
            // Other levels get no prefix, so searching for "error: " finds lines logged as errors,
            // plus any whose own text contains it.
            const char* prefix = level == engine::LogLevel::Warning ? "warning: "
                                 : level == engine::LogLevel::Error ? "error: "
                                                                    : "";
            lines->push_back(prefix + s);
        });
    engine::Debug::SetQuiet(true);
    // Every test starts from a fresh install: an empty store of its own, and the random sequence a new
    // process starts with, whichever tests ran before it in the same process.
    engine::PlayerPrefs::OpenInMemory();
    engine::Random::ResetState();
    engine_ = std::make_unique<engine::Engine>();
}

// The engine is reset by hand because members are destroyed only after this body: left to that, it
// would shut down with the store already closed. The capture goes last and still hears the
// shutdown.
EngineFixture::~EngineFixture() {
    engine_.reset();
    engine::PlayerPrefs::Close();
    capture_.reset();
}

// Resetting first means two engines never exist at once, as they would if the new one were
// assigned directly. The store, random state and captured lines carry over; references into the
// old engine dangle.
void EngineFixture::RestartEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
}

void EngineFixture::LoadScene(int index, const std::string& name, engine::SceneBuilder builder) {
    engine::SceneManager::RegisterScene(index, name, std::move(builder));
    engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Single);
    Frames(1);
}

engine::InputSystem& EngineFixture::input() {
    return engine_->GetSystem<engine::InputSystem>();
}

void EngineFixture::Press(engine::Vector2 canvasPoint) {
    input().InjectPointerDown(canvasPoint);
    Frames(1);
}

void EngineFixture::DragTo(engine::Vector2 canvasPoint) {
    input().InjectPointerMove(canvasPoint);
    Frames(1);
}

void EngineFixture::Release() {
    input().InjectPointerUp();
    Frames(1);
}

void EngineFixture::PressKey(engine::KeyCode key) {
    input().InjectKeyPress(key);
    Frames(1);
}

bool EngineFixture::TapButton(const std::string& nameOrPath) {
    engine::Button* button = engine::FindButtonToTap(nameOrPath);
    return button && button->Click();
}

bool EngineFixture::Logged(const std::string& text) const {
    return CountLogged(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int EngineFixture::CountLogged(const std::string& text) const {
    int n = 0;
    for (auto& l : *lines_)
        n += l.find(text) != std::string::npos;
    return n;
}

} // namespace testing_support
