// The automatic player: each mine visit played in turn, and the menus between them.
#include "app/bot/AutoPlayer.h"

#include "app/bot/ScreenLook.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <string_view>

namespace app::bot {

namespace {

using engine::ScreenElement;
using engine::ScreenSnapshot;

// How long the menu is left to settle before the first tap: the map turns to the newest island and plays
// its opening a second later.
constexpr double kMenuSettles = 2.0;
// After a tap on the start button, the island's panel slides in.
constexpr double kPanelSlides = 1.2;
constexpr double kQuitAfterDone = 3.0;

} // namespace

AutoPlayer::AutoPlayer() {
    logWatch_ = std::make_unique<engine::Debug::Capture>([this](engine::LogLevel, const std::string& line) {
        constexpr std::string_view kPlaced = "mine level ";
        if (line.rfind(kPlaced, 0) == 0 && line.find(" placed") != std::string::npos) {
            if (std::optional<long long> n = NumberIn(line.substr(kPlaced.size())); n && *n < 1'000'000)
                placedLevel_ = static_cast<int>(*n);
            return;
        }
        if (line.rfind("scene ", 0) == 0 && line.ends_with(" mine loaded")) {
            newVisit_ = true;
            placedLevel_ = -1;
        }
    });
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::OnAfterUpdate() {
    if (ended_) return;
    const double now = engine::Time::unscaledTime();
    if (quitAt_ >= 0.0 && now >= quitAt_) {
        ended_ = true;
        engine::Engine::Current().Quit();
        return;
    }
    if (now < nextLook_) return;
    nextLook_ = now + kLookInterval;
    Look(engine::ScreenReader::Read());
}

void AutoPlayer::RunEnded() {
    if (!mine_) {
        if (completedLevels_.empty()) Say("level -1 not complete at 0.0 s (the mine was never shown)");
        return;
    }
    mine_->RunEnded();
}

void AutoPlayer::Look(const ScreenSnapshot& screen) {
    // The city view makes the city, loaded on top of the mine, the active scene: it is the mine visit's.
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene != "mine" && scene != "city") {
        if (scene == "menu") Menu(screen);
        return;
    }
    menuSince_ = -1.0;
    if (newVisit_ || !mine_) {
        newVisit_ = false;
        counted_ = false;
        // The visit that will end the run stays on its level, so that the save holds its end.
        const bool last = levelsToPlay_ > 0 && levelsCompleted_ + 1 >= levelsToPlay_;
        mine_ = std::make_unique<MinePlayer>(placedLevel_, !last);
    }
    mine_->Look(screen);
    if (mine_->completed() && !counted_) {
        counted_ = true;
        ++levelsCompleted_;
        completedLevels_.insert(mine_->level());
    }
    if (counted_ && levelsToPlay_ > 0 && levelsCompleted_ >= levelsToPlay_ && mine_->doneAt() >= 0.0 &&
        quitAt_ < 0.0)
        quitAt_ = mine_->doneAt() + kQuitAfterDone;
}

void AutoPlayer::Menu(const ScreenSnapshot& screen) {
    const double now = engine::Time::unscaledTime();
    if (menuSince_ < 0.0) {
        menuSince_ = now;
        menuWait_ = now + kMenuSettles;
        startTaps_ = 0;
        Say("in the menu");
        if (completedLevels_.count(kLevels - 1)) {
            Say("every level is complete");
            quitAt_ = now + kQuitAfterDone;
            return;
        }
    }
    if (quitAt_ >= 0.0 || now < menuWait_ || Shown(screen, "panelLoading")) return;
    if (OpenIslandForGems(screen)) {
        menuWait_ = now + kMenuSettles;
        return;
    }
    // The furthest level the panel on show lets it play: the highest level button that takes presses.
    int furthest = -1;
    for (const ScreenElement& e : screen.elements) {
        if (e.name.rfind("btnLevel_", 0) != 0 || !e.isButton || !e.interactable) continue;
        if (std::optional<long long> n = NumberIn(e.name.substr(9)); n && *n < kLevels)
            furthest = std::max(furthest, static_cast<int>(*n));
    }
    if (furthest >= 0 && Uncovered(screen, "btnLevel_" + std::to_string(furthest)) &&
        TapButton(screen, "btnLevel_" + std::to_string(furthest))) {
        Say("choose level " + std::to_string(furthest));
        menuWait_ = now + kMenuSettles;
        return;
    }
    // The island's start button: the first tap brings its panel in, a second plays its furthest level.
    if (TapButton(screen, "btnStart")) {
        ++startTaps_;
        menuWait_ = now + kPanelSlides;
    }
}

bool AutoPlayer::OpenIslandForGems(const ScreenSnapshot& screen) {
    for (int island = 1; island <= 3; ++island) {
        const std::string badge = "btnGems_" + std::to_string(island);
        const ScreenElement* e = screen.Find(badge);
        if (!e || !Uncovered(screen, badge)) continue;
        // The badge reads "<gems> / <price>".
        std::string have, price;
        for (const ScreenElement& t : screen.elements)
            if (!t.text.empty() && t.text.find('/') != std::string::npos && IsWithin(screen, t, *e)) {
                have = t.text.substr(0, t.text.find('/'));
                price = t.text.substr(t.text.find('/') + 1);
            }
        const std::optional<long long> h = NumberIn(have), p = NumberIn(price);
        if (h && p && *h >= *p && TapButton(screen, badge)) {
            Say("open island " + std::to_string(island) + " for " + std::to_string(*p) + " gems");
            return true;
        }
    }
    return false;
}

} // namespace app::bot
