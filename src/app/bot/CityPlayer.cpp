// The automatic player's visit of the city.
#include "app/bot/CityPlayer.h"

#include "app/bot/ScreenLook.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app::bot {

namespace {

using engine::ScreenMesh;
using engine::ScreenSnapshot;
using engine::Vector2;

// Where the finger goes down on the city's stick, and how far a drag gives it its full reach (canvas
// pixels): low in the middle, clear of the HUD's buttons on both edges.
constexpr Vector2 kStickAnchor{540.0f, 620.0f};
constexpr float kStickReach = 120.0f;
// The carrier stands on a station once its body is this close to the station's middle on the canvas
// (a unit is about 60 canvas pixels), or once it has come no closer for kStopped seconds within kAgainst:
// the stations' tables are solid, and the carrier stops at their edge, in their zone (4 to 6 units wide).
constexpr float kArrived = 60.0f;
constexpr float kAgainst = 200.0f;
constexpr double kStopped = 0.4;
// A bag that has not grown for this long at the stock is full, or the pile has run out.
constexpr double kBagSettles = 0.6;
// Seconds it waits at the output shelf for a batch it dropped (a batch takes about 11.5 s).
constexpr double kBatchWait = 14.0;
// A goal that has not been reached in this long is given up.
constexpr double kGoalLongest = 25.0;
// The mine button that has not brought the mine's view back within this long is tapped again.
constexpr double kLeaveRetry = 2.0;
// The pile is counted only while the stock stands this far inside the canvas, its ores all on view.
constexpr float kMargin = 150.0f;

constexpr std::array<std::string_view, 5> kPrecious = {"Diamond", "RedStone", "GreenStone", "PinkDiamond",
                                                       "BlueDiamond"};

bool IsPrecious(std::string_view tag) {
    for (std::string_view p : kPrecious)
        if (tag == p) return true;
    return false;
}

bool IsOre(std::string_view tag) {
    return !tag.empty() && tag != "Untagged";
}

} // namespace

CityPlayer::CityPlayer(double now) : start_(now), goalSince_(now), bagChangedAt_(now) {}

CityPlayer::~CityPlayer() {
    Release();
}

CityPlayer::Counts CityPlayer::Count(const ScreenSnapshot& screen) {
    Counts c;
    for (const ScreenMesh& m : screen.meshes) {
        if (!IsOre(m.tag)) continue;
        if (m.parent == "StockOre") ++c.pile;
        if (m.parent == "bagOrePlace") {
            ++c.bag;
            if (IsPrecious(m.tag)) ++c.precious;
        }
        if (m.parent == "oresOutput") ++c.output;
        if (m.parent == "oresInput" || m.parent == "factoryPos") ++c.input;
    }
    return c;
}

std::optional<Vector2> CityPlayer::Where(const ScreenSnapshot& screen, const std::string& name,
                                         const std::string& parent) {
    for (const ScreenMesh& m : screen.meshes)
        if (m.name == name && m.parent == parent) return m.center;
    return std::nullopt;
}

void CityPlayer::SetGoal(Goal goal, const std::string& why, double now) {
    if (goal == goal_) return;
    goal_ = goal;
    arrivedAt_ = -1.0;
    closest_ = 1e9f;
    closestAt_ = now;
    goalSince_ = now;
    Say("city: " + why);
}

void CityPlayer::Choose(const Counts& c, double now) {
    if (now - start_ > kLongest) {
        SetGoal(Goal::Leave, "time to go back down", now);
        return;
    }
    if (goal_ == Goal::Leave) return;
    if (c.precious > 0 && !inputFull_) {
        SetGoal(Goal::Refinery, "to the refinery with " + std::to_string(c.precious) + " precious ores", now);
        return;
    }
    const bool full = goal_ == Goal::Stock && arrivedAt_ >= 0.0 && now - std::max(bagChangedAt_, arrivedAt_) > kBagSettles &&
                      c.bag > 0;
    if (full) bagRoom_ = c.bag;
    if (c.bag > 0 && (full || c.bag >= bagRoom_ || goal_ == Goal::Dock || (c.pile == 0 && c.output == 0))) {
        SetGoal(Goal::Dock, "to the dock with " + std::to_string(c.bag) + " ores", now);
        return;
    }
    if (c.pile > 0 && c.bag < bagRoom_) {
        SetGoal(Goal::Stock, "to the stock (" + std::to_string(c.pile) + " on view)", now);
        return;
    }
    const bool batchComing = dropped_ && !outputWaited_ && (c.input > 0 || goal_ == Goal::Output);
    if (c.output > 0 || batchComing) {
        SetGoal(Goal::Output, "to the refinery's output", now);
        return;
    }
    if (c.bag == 0) SetGoal(Goal::Leave, "nothing left to carry; back down to the mine", now);
}

bool CityPlayer::Look(const ScreenSnapshot& screen, double now) {
    const bool cityView = screen.view.valid && screen.view.perspective;
    if (goal_ == Goal::Enter) {
        if (cityView) {
            SetGoal(Goal::Stock, "in the city", now);
        } else if (now - start_ > 5.0) {
            Say("city: the city did not show; back to the mine");
            return false;
        }
        return true;
    }
    if (goal_ == Goal::Leave) {
        Release();
        if (!cityView) {
            Say("city: back in the mine after " + OneDecimal(now - start_) + " s, " + std::to_string(handed_) +
                " ores handed to the dock");
            return false;
        }
        if (leaveTappedAt_ < 0.0 || now - leaveTappedAt_ > kLeaveRetry)
            if (TapButton(screen, "btnScrollDownIdle")) leaveTappedAt_ = now;
        return true;
    }
    if (!cityView) return false; // something took the view away (the level's end, a reload)

    Counts c = Count(screen);
    const std::pair<Goal, std::optional<Vector2>> stations[] = {
        {Goal::Stock, Where(screen, "stockBase", "StockOre")},
        {Goal::Refinery, Where(screen, "table", "FactoryDiamond")},
        {Goal::Output, Where(screen, "table", "FactoryDiamondOutput")},
        {Goal::Dock, Where(screen, "dockBase", "StockSale")}};
    // The pile off the screen holds what it held when last seen: only the carrier takes from it here,
    // and the mine adds to it.
    const std::optional<Vector2>& stockAt = stations[0].second;
    const Vector2 canvas = screen.view.canvasSize;
    if (stockAt && stockAt->x > kMargin && stockAt->x < canvas.x - kMargin && stockAt->y > kMargin &&
        stockAt->y < canvas.y - kMargin)
        pileSeen_ = c.pile;
    else
        c.pile = pileSeen_;
    if (c.bag != lastBag_) {
        if (goal_ == Goal::Dock && c.bag < lastBag_) handed_ += lastBag_ - c.bag;
        lastBag_ = c.bag;
        bagChangedAt_ = now;
    }
    const Goal before = goal_;
    Choose(c, now);
    if (goal_ == Goal::Leave) return true;

    const std::optional<Vector2> carrier = Where(screen, "body", "Player");
    if (!carrier) {
        Release();
        return true;
    }
    std::optional<Vector2> target;
    for (const auto& [goal, at] : stations) {
        if (at) lastSeen_[goal] = *at - *carrier;
        if (goal == goal_ && at) target = at;
    }
    // A station off the screen is where it was last seen from the carrier (up the screen before that:
    // the refinery is the farthest).
    if (!target) {
        const auto seen = lastSeen_.find(goal_);
        target = *carrier + (seen != lastSeen_.end() ? seen->second : Vector2{0.0f, 400.0f});
    }
    const bool there = WalkTo(*carrier, *target, now);
    if (goal_ != before) return true;
    if (!there) arrivedAt_ = -1.0;
    if (there && arrivedAt_ < 0.0) arrivedAt_ = now;
    if (there) {
        if (goal_ == Goal::Refinery) {
            // Entering the zone dropped what the input takes; what stays did not fit.
            if (c.precious > 0 && now - goalSince_ > 1.0) {
                inputFull_ = true;
                Say("city: the refinery's input is full");
            }
            if (c.precious == 0) dropped_ = true;
        }
        if (goal_ == Goal::Output && c.output == 0 && now - goalSince_ > kBatchWait) outputWaited_ = true;
    }
    if (now - goalSince_ > kGoalLongest && !there) {
        Say("city: could not reach the goal; back down");
        SetGoal(Goal::Leave, "giving up", now);
    }
    return true;
}

bool CityPlayer::WalkTo(Vector2 carrier, Vector2 target, double now) {
    const Vector2 way = target - carrier;
    const float d = glm::length(way);
    if (d < closest_ - 5.0f) {
        closest_ = d;
        closestAt_ = now;
    }
    if (d < kArrived || (d < kAgainst && now - closestAt_ > kStopped)) {
        Release();
        return true;
    }
    Hold(way / d);
    return false;
}

void CityPlayer::Hold(Vector2 stick) {
    engine::InputSystem& input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    if (!held_) {
        input.InjectPointerDown(kStickAnchor);
        held_ = true;
        lastStick_ = Vector2(0.0f);
    }
    if (glm::length(stick - lastStick_) > 0.05f) {
        input.InjectPointerMove(kStickAnchor + stick * kStickReach);
        lastStick_ = stick;
    }
}

void CityPlayer::Release() {
    if (!held_) return;
    engine::Engine::Current().GetSystem<engine::InputSystem>().InjectPointerUp();
    held_ = false;
}

} // namespace app::bot
