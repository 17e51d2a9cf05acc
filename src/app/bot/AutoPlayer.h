#pragma once
// AutoPlayer: the automatic player of `drillville --bot`. It plays the game as a sensible player would,
// with nothing but what a player has: it looks at the screen (engine::ScreenReader, a few times a second)
// and answers through the input system (a finger pressed, dragged and lifted, taps on the buttons it
// sees). It never touches the game's objects.
//
// Each visit of the mine is played by a MinePlayer of its own (MinePlayer.h: digging, the vacuum, the
// shops, the rewards, the level's end), made when the run's log says the mine scene loaded. When a level
// is done the MinePlayer leaves it the way the game offers, and the game's routing decides where to: the
// next level, or the menu. On the menu's world map it waits for the islands' opening to play out, opens
// any island its gems pay for, taps the start button of the island on show and then the furthest level
// that island's panel lets it play (the start button again when that level's button is not on view).
// It logs "bot: level <index> complete at <t> s" per level, and ends the run:
//   - with --bot-levels N, 3 s after the Nth level it completed is done (its box opened), before leaving
//     it, so the run's save holds that level's end;
//   - once every level is complete, when the menu shows after the last one ("bot: every level is
//     complete");
//   - otherwise at the run's time limit, when Runner calls RunEnded ("bot: level <index> not complete
//     at <t> s" for a level under way).

#include "app/bot/MinePlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenReader.h"

#include <memory>
#include <optional>
#include <set>

namespace app::bot {

class AutoPlayer : public engine::EngineSystem {
public:
    AutoPlayer();
    ~AutoPlayer() override;

    // After everything else of the frame has moved, so the look sees the frame's result.
    int order() const override { return 1000; }
    void OnAfterUpdate() override;

    // Seconds of game time between two looks.
    static constexpr double kLookInterval = 0.15;
    // The levels of the game; the last one's completion completes it.
    static constexpr int kLevels = 15;

    // Ends the run 3 s after the `levels`th level the bot completes is done (0: plays on).
    void SetLevelsToPlay(int levels) { levelsToPlay_ = levels; }

    // The run is over (its time ran out, or it was stopped): logs that the level under way was not
    // completed, when it was not.
    void RunEnded();

private:
    void Look(const engine::ScreenSnapshot& screen);
    void Menu(const engine::ScreenSnapshot& screen);
    // Opens an island whose price its gems pay; true when it tapped.
    bool OpenIslandForGems(const engine::ScreenSnapshot& screen);

    std::unique_ptr<engine::Debug::Capture> logWatch_;
    int placedLevel_ = -1;
    bool newVisit_ = false;
    std::unique_ptr<MinePlayer> mine_;
    bool counted_ = false; // the current visit's completion is counted

    int levelsToPlay_ = 0;
    int levelsCompleted_ = 0;
    std::set<int> completedLevels_;
    bool ended_ = false;
    double quitAt_ = -1.0;
    double nextLook_ = 0.0;

    // The menu: when it was first seen this time, and no action before `menuWait_`.
    double menuSince_ = -1.0;
    double menuWait_ = 0.0;
    int startTaps_ = 0;
};

} // namespace app::bot
