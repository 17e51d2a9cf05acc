#pragma once
// CityPlayer: one visit of the city by the automatic player, from the tap on the city button to the view
// back on the mine. It plays only through the screen: the carrier, the stations and the ores are the
// meshes the screen reader lists (by their objects' names, their parents' and their tags), and it steers
// with one finger held on the city's stick, dragged the way it wants to walk (the city camera looks
// straight up the ground, so right on the screen is right on the ground and up the screen is away).
//
// Each look it picks where to walk:
//   - precious ores in the bag go to the refinery's input first (entering its zone drops them);
//   - a full bag, or one that nothing else can fill, goes to the sale dock and is emptied there;
//   - while the pile has ores and the bag has room, to the stock;
//   - refined ores on the refinery's output shelf are fetched (it waits there a while for a batch it
//     dropped);
//   - with nothing left to carry, or after kLongest seconds, it taps the mine button and waits for the
//     mine's view.
// Each change of plan is one log line ("bot: city: to the dock with 10 ores").

#include "engine/core/Math.h"
#include "engine/ui/ScreenReader.h"

#include <map>
#include <optional>
#include <string>

namespace app::bot {

class CityPlayer {
public:
    // `now` is the caller's clock (seconds), passed again at every look.
    explicit CityPlayer(double now);
    ~CityPlayer();

    // One look and the answer to it; false once the visit is over (the mine is on view again).
    bool Look(const engine::ScreenSnapshot& screen, double now);

    // Ores it handed to the dock this visit.
    int handed() const { return handed_; }

    // A visit lasts this long at most (seconds).
    static constexpr double kLongest = 90.0;

private:
    enum class Goal { Enter, Stock, Refinery, Dock, Output, Leave };
    struct Counts {
        int pile = 0;     // ores on the stock's pile, on view
        int bag = 0;      // ores in the carrier's bag
        int precious = 0; // of them, kinds the refinery takes
        int output = 0;   // refined ores on the output shelf
        int input = 0;    // ores waiting on the refinery's input or being refined
    };
    static Counts Count(const engine::ScreenSnapshot& screen);
    static std::optional<engine::Vector2> Where(const engine::ScreenSnapshot& screen, const std::string& name,
                                                const std::string& parent);

    void Choose(const Counts& c, double now);
    void SetGoal(Goal goal, const std::string& why, double now);
    // Walks to a canvas point; true once the carrier stands on it.
    bool WalkTo(engine::Vector2 carrier, engine::Vector2 target, double now);
    void Hold(engine::Vector2 stick);
    void Release();

    double start_;
    double goalSince_ = 0.0;
    Goal goal_ = Goal::Enter;
    bool held_ = false;
    engine::Vector2 lastStick_{0.0f};
    int lastBag_ = 0;
    double bagChangedAt_ = 0.0;
    bool dropped_ = false;      // precious ores went into the refinery this visit
    bool inputFull_ = false;    // the refinery left precious ores in the bag
    bool outputWaited_ = false; // it has waited once at the output for a batch
    int handed_ = 0;
    int pileSeen_ = 0; // the pile's ores when the stock was last on the screen
    double arrivedAt_ = -1.0; // when the carrier reached the goal; -1 while on its way
    int bagRoom_ = 1000;      // what a full bag held (the stock stopped filling it)
    double leaveTappedAt_ = -1.0;
    // Where each station was last seen, from the carrier, on the canvas: the camera follows the carrier,
    // so a station off the screen is still that way.
    std::map<Goal, engine::Vector2> lastSeen_;
    // How close the carrier has come to its goal, and since when: a carrier stopped at a station's solid
    // table stands in its zone.
    float closest_ = 1e9f;
    double closestAt_ = 0.0;
};

} // namespace app::bot
