#pragma once
// MinePlayer: how the automatic player (AutoPlayer) plays one visit of the mine, from the scene's load to
// the level's end. It plays the level as a sensible player would, with nothing but what a player has: it looks at the screen (engine::ScreenReader,
// a few times a second) and answers through the input system (a finger pressed, dragged and lifted, taps on
// the buttons it sees). It never touches the game's objects.
//
// What it does, decided at each look:
//   - digs: one finger held low on the play area, dragged towards the cell it chose as a joystick: the cells
//     it has seen (FieldMemory), row by row from the top. When the drill stops getting closer (the hose
//     holds it, or rock it cannot break), it gives that cell up and takes note of how far the hose let the
//     drill go, so that it keeps to the cells in the hose's reach and buys hose; with none left that it
//     knows of, it climbs to look above. A cell the drill touches gets 20 s of grinding (hard ores take a
//     while). Two cells given up from one spot mean the drill is wedged (its spin holds it against a wall at
//     the hose's end): it lets go, steers up and away, and leaves the cells round that spot;
//   - vacuums: when many ore pieces lie in view it taps the vacuum, sweeps the nozzle over them until few
//     are left (or none comes for 8 s), and taps the drill again. The vacuum is heavy and sinks down an
//     open shaft: high up one it is called only for the pieces below the drill, and for a few pieces only
//     with ground close below;
//   - buys: when a shop badge shows, it opens that panel, buys what its rule picks among the rows it can
//     pay for (the hose whenever it can pay for it, else the cheapest that leaves the hose's next price),
//     and closes it; while saving for the
//     hose it waits until the balance pays for it. It never taps a rewarded (ad) button;
//   - takes the rewards: a fortune box or a gem crystal within two units it steers into, the wheel's free spin (never the
//     ad one), the achievements' claims when their badge shows (every 5 s), and a stick of dynamite where
//     a blast clears at least 50 cells on view;
//   - visits the city (CityPlayer.h) two minutes into the visit and every two and a half minutes after:
//     carries the stock's ores to the dock and the refinery, and comes back down;
//   - gets unstuck: after 20 s without progress on screen (ProgressWatch) it vacuums every piece in view,
//     climbs to look above or looks at the shops, the next of them at each stall;
//   - ends: when the level-completed banner shows it logs "bot: level <index> complete at <t> s" (game
//     time since the mine scene loaded), drives into the level box (round rock in its way) and claims its
//     card; once the next-level button shows (or 60 s on, without the box) the level is done (`doneAt`),
//     and when it is told to go on it taps that button (without it, the pause screen's "Next level"),
//     which takes the game where the game's routing says: the next level or the menu. A run that ends
//     first logs "bot: level <index> not complete at <t> s" (RunEnded).
// Each change of plan is one log line ("bot: vacuum", "bot: buy Rope 2 for $225").

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenReader.h"

#include "app/bot/CityPlayer.h"
#include "app/bot/FieldChoice.h"
#include "app/bot/ProgressWatch.h"
#include "engine/core/Debug.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app::bot {

class MinePlayer {
public:
    explicit MinePlayer(const int& placedLevel, bool goOn);
    ~MinePlayer();

    // `placedLevel` is the level the run's log says was placed (-1 until it says so), read at each look;
    // `goOn` says whether to leave for the next level or the menu once the level is done.
    // One look at the screen, and the answer to it.
    void Look(const engine::ScreenSnapshot& screen);

    // The run is over (its time ran out, or it was stopped): logs that the level was not completed, when
    // it was not.
    void RunEnded();
    bool completed() const { return completed_; }
    int level() const { return level_; }
    // The real time at which the level's end was over (its box opened, or given up); -1 until then.
    double doneAt() const { return doneAt_; }

private:
    enum class Mode { Dig, Vacuum };
    // How close the drill has got to where it is going, and since when.
    struct Approach {
        float best = 1e9f;
        double since = 0.0;
        void Begin(float distance, double now) {
            best = distance;
            since = now;
        }
        // Notes the distance now; true when it has got no closer (by a progress step) for longer than
        // `patience` seconds.
        bool Stalled(float distance, double now, double patience);
    };
    struct Step {
        enum class Kind { Tap, Wait, Shop, Close, Claim } kind;
        std::string name; // the button to tap, the panel to read or close
        double seconds = 0.0;
    };

    void Play(const engine::ScreenSnapshot& screen);
    void RunStep(const engine::ScreenSnapshot& screen);
    void Dig(const engine::ScreenSnapshot& screen, engine::Vector2 drillWorld);
    void Vacuum(const engine::ScreenSnapshot& screen, engine::Vector2 drillWorld, float reach);
    void PlanShopping(const engine::ScreenSnapshot& screen);
    // The rewards: the level box after the level is complete, the fortune wheel's free spin, the fortune
    // boxes on view and the achievements ready to claim. Each returns true when it used this look.
    bool OpenLevelBox(const engine::ScreenSnapshot& screen);
    bool SpinWheel(const engine::ScreenSnapshot& screen);
    bool GoForPickup(const engine::ScreenSnapshot& screen, engine::Vector2 drillWorld);
    void PlanClaims(const engine::ScreenSnapshot& screen);
    void Claim(const engine::ScreenSnapshot& screen);
    void Shop(const engine::ScreenSnapshot& screen, const std::string& panel);
    // Nothing has changed on screen for a while: forget what it learnt of the field and try the next way
    // out (vacuum what lies about, climb to look above, look at the shops).
    void Unstick(const engine::ScreenSnapshot& screen, engine::Vector2 drillWorld);
    // Saving for the hose: it holds the drill and its last price seen is more than the balance.
    bool SavingForRope() const;

    // Input.
    void Hold(engine::Vector2 stick); // press (when not held) at the anchor and drag by `stick` (-1..1)
    void Release();
    bool Tap(const engine::ScreenSnapshot& screen, const std::string& name);
    void SetMode(Mode mode, const std::string& why);

    double Now() const; // seconds of the mine scene

    // Leaves the level: the next-level button, or the pause screen's.
    void GoOn(const engine::ScreenSnapshot& screen);

    // The run's log says which level was placed; the level toast on screen says it too, when it shows.
    const int& placedLevel_;
    const bool goOn_;
    double nextStatus_ = 30.0;

    double mineStart_; // the real time of the visit's first look
    double completedAt_ = -1.0;
    double fullAt_ = -1.0;
    double doneAt_ = -1.0;
    double nextGoOn_ = 0.0;
    bool completed_ = false;
    int level_ = -1;

    Mode mode_ = Mode::Dig;
    double modeSince_ = 0.0;
    bool held_ = false;
    engine::Vector2 anchor_{540.0f, 560.0f};
    engine::Vector2 lastStick_{0.0f};

    // The cell being dug towards, and how close the drill got to it.
    std::optional<engine::Vector2> target_;
    Approach approach_;
    FieldMemory memory_;                   // the cells seen so far
    std::vector<engine::Vector2> givenUp_; // cells the drill could not reach, world centres
    // Where the hose hangs from (the head frame's top, seen at the start), and how far it let the drill go
    // when it held it; none until then.
    std::optional<engine::Vector2> hoseAnchor_;
    std::optional<Reach> reach_;
    // Where the drill was when it last gave a cell up; steering away from a wall it is wedged against,
    // until then and that way.
    std::optional<engine::Vector2> lastGiveUp_;
    double freeUntil_ = 0.0;
    engine::Vector2 freeStick_{0.0f};
    double vacuumAgain_ = 0.0; // no vacuum again before this
    float lastY_ = 0.0f;
    double lastYAt_ = 0.0;
    bool wantsRope_ = false;
    // Whether the drill has been seen climbing when steered up, and from where the current climb began.
    bool climbs_ = false;
    std::optional<float> climbFrom_;
    // Climbing to look for cells above (none on view to dig): the highest point yet, and since when.
    std::optional<float> climbSearch_;
    double climbSearchAt_ = 0.0;
    double climbUntil_ = 0.0; // climbing to look after a stall, until then

    // Seconds without progress on screen that make a stall, and how many stalls there have been.
    static constexpr double kStallAfter = 20.0;
    ProgressWatch watch_{kStallAfter};
    int stalls_ = 0;
    int postponed_ = 0;  // stalls let go in a row, the drill closing in on its cell
    int leftBehind_ = 0; // pieces in view that the last vacuum left (out of its reach)
    bool vacuumAll_ = false;
    int vacuumFewest_ = 0;         // the fewest pieces in view during this vacuum, and since when
    double vacuumFewestAt_ = -1.0; // this vacuum goes on until no piece is left in view
    long long balance_ = 0;
    std::map<std::string, long long> prices_;    // the last price seen of each offer
    std::map<std::string, long long> fruitless_; // the balance at a panel's last visit that bought nothing

    // The rewards.
    std::optional<engine::Vector2> fortuneBox_; // the fortune box or gem the drill is going for
    Approach fortuneApproach_;
    std::vector<engine::Vector2> fortuneGivenUp_;
    double wheelStoppedAt_ = -1.0; // the free spin's prize is in
    bool spun_ = false;
    bool boxClaimed_ = false;
    std::optional<engine::Vector2> levelBox_; // where the level box was last seen
    std::optional<engine::Vector2> boxDetour_; // a way round rock to it
    Approach boxApproach_;
    float boxSide_ = 0.0f;
    double boxPanelAt_ = -1.0; // when the level box's panel was first seen
    double boxRetapAt_ = 0.0;
    double wheelAt_ = -1.0; // when the wheel's panel was first seen
    double nextClaims_ = 0.0;

    // The city visit under way, and when the next one is due.
    std::unique_ptr<CityPlayer> city_;
    double nextCity_ = 0.0;
    // Pieces the cart's counter has counted in this visit (its rises, and what it shows after emptying),
    // and how many at the last city visit.
    void CountDelivered(const engine::ScreenSnapshot& screen);
    long long delivered_ = 0;
    long long deliveredAtVisit_ = 0;
    long long lastCart_ = -1;

    std::deque<Step> steps_;
    double stepUntil_ = 0.0;
    double nextShopping_ = 20.0;
    std::string lastTarget_;
};

} // namespace app::bot
