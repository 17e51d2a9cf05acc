// The automatic player: a look at the screen a few times a second, and a finger on it.
#include "app/bot/MinePlayer.h"

#include "app/bot/FieldChoice.h"
#include "app/bot/ScreenLook.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace app::bot {

namespace {

using engine::ScreenElement;
using engine::ScreenSnapshot;
using engine::Vector2;

// A drag this long (canvas pixels) gives the stick its full reach.
constexpr float kStickReach = 120.0f;
// Pieces in view that make it worth switching to the vacuum, and few enough to go back to digging.
constexpr int kVacuumFrom = 15;
// Fewer are worth it while the hose holds the drill and money is what it needs.
constexpr int kVacuumWhenHeld = 8;
// Fewer still while saving for the hose: every piece brings it nearer.
constexpr int kVacuumWhenSaving = 3;
// A drill whose cell lies this far above it is climbing to it.
constexpr float kClimbingFor = 1.5f;
// The vacuum may sink this far to its pieces for a few of them.
constexpr float kFallAtMost = 2.5f;
// Digging between two vacuums lasts at least this long (less while saving for the hose).
constexpr double kVacuumPause = 15.0;
constexpr double kVacuumPauseSaving = 8.0;
constexpr int kVacuumUntil = 3;
constexpr double kVacuumLongest = 25.0;
// A vacuum that has got no piece for this long ends.
constexpr double kVacuumNoPiece = 8.0;
// Pieces farther than this from the drill are not worth going for.
constexpr float kVacuumReach = 5.0f;
// A vacuum that clears the view goes for anything on it.
constexpr float kVacuumReachAll = 12.0f;
// After a stall, the climb to look for cells above lasts this long at most.
constexpr double kClimbLookLongest = 8.0;
// The drill that gets no closer to its cell than this over this long has lost it.
constexpr float kProgressStep = 0.25f;
constexpr double kStuckAfter = 5.0;
// A drill that touches its cell is grinding it: a hard ore takes a while.
constexpr float kTouching = 1.2f;
constexpr double kGrindAfter = 20.0;
// A drill that gives up two cells in a row from within this of the same spot is wedged: it lets go for a
// while, then steers away.
constexpr float kWedgedWithin = 0.3f;
constexpr double kLetGoFor = 1.5;
constexpr float kWedgeGivesUp = 1.6f;
constexpr double kSteerAwayFor = 1.5;
// The drill that got no deeper for this long while digging down has reached the end of its hose.
constexpr double kHeldAfter = 10.0;
constexpr double kShoppingEvery = 20.0;
// Units the drill must rise while steered up to count as one that climbs.
constexpr float kClimbSeen = 1.5f;
// Seconds from the level's end being over to the tap that leaves it (the coins' sparkle, a look at the
// counter), and between two tries.
constexpr double kGoOnAfter = 1.5;
constexpr double kGoOnRetry = 2.0;
// The level box that the drill has not opened this long after the level was complete is left.
constexpr double kBoxLongest = 60.0;
// Seconds from the wheel's stop to its coins' arrival, and how far off a fortune box or a gem is worth
// going for.
constexpr double kCoinsLand = 2.5;
constexpr float kFortuneReach = 2.0f;
// How often it looks whether an achievement waits to be claimed.
constexpr double kClaimsEvery = 5.0;
// The dynamite's blast clears a disc of about this radius round the drill; a stick is used where it
// clears at least this many cells (a third of the disc's).
constexpr float kBlastRadius = 7.0f;
constexpr int kBlastWorth = 50;
// The first visit of the city, when the stock has had time to fill (a fourth of the ores sold reach it),
// and the time between two visits.
constexpr double kCityFirst = 60.0;
constexpr double kCityEvery = 90.0;
// A fourth of the pieces that reach the cart go on to the city's stock: a visit is worth it once about
// this many wait there (a car load and more).
constexpr long long kCityStockWorth = 25;
constexpr long long kCityStockPlenty = 50;
// A drill that gets no closer to the level box for this long goes round what is in the way.
constexpr double kBoxDetourAfter = 4.0;
// Seconds a panel takes to pop in to its full size.
constexpr double kPanelSettles = 0.7;

// Cells on view that the drill could dig, within `radius` of `at` (world units).
int CountDiggableNear(const ScreenSnapshot& screen, Vector2 at, float radius) {
    int n = 0;
    for (const engine::ScreenCell& cell : screen.cells)
        if (Diggable(cell.tile) && glm::length(screen.view.CanvasToWorld(cell.rect.center()) - at) <= radius) ++n;
    return n;
}

// The fortune boxes ("BoxFortune_<k>") and the gem crystals ("Gem_<k>") buried in the field.
bool IsPickup(const std::string& name) {
    return name.rfind("BoxFortune", 0) == 0 || name.rfind("Gem_", 0) == 0;
}

} // namespace

bool MinePlayer::Approach::Stalled(float distance, double now, double patience) {
    if (distance < best - kProgressStep) {
        Begin(distance, now);
        return false;
    }
    return now - since > patience;
}

MinePlayer::MinePlayer(const int& placedLevel, bool goOn)
    : placedLevel_(placedLevel), goOn_(goOn), mineStart_(engine::Time::unscaledTime()), nextCity_(kCityFirst) {
    Say("in the mine");
}

MinePlayer::~MinePlayer() = default;

double MinePlayer::Now() const {
    return engine::Time::unscaledTime() - mineStart_;
}

void MinePlayer::RunEnded() {
    if (completed_) return;
    Say("level " + std::to_string(level_) + " not complete at " + OneDecimal(Now()) + " s");
}

void MinePlayer::Look(const ScreenSnapshot& screen) {
    if (level_ < 0) {
        if (placedLevel_ >= 0) {
            level_ = placedLevel_;
            Say("playing level " + std::to_string(level_));
        } else if (std::optional<std::string> text = screen.TextIn("levelCurrentText"))
            if (std::optional<long long> n = NumberIn(*text); n && *n >= 1 && *n < 1'000'000) {
                level_ = static_cast<int>(*n - 1);
                Say("playing level " + std::to_string(level_));
            }
    }
    if (const ScreenElement* bar = screen.Find("progressSlider"); bar && bar->value >= 1.0f && fullAt_ < 0.0)
        fullAt_ = Now();
    if (!completed_ && (Shown(screen, "toastLvlCompleted") || Shown(screen, "toastLvlCompletedText"))) {
        completed_ = true;
        completedAt_ = Now();
        Release();
        Say("level " + std::to_string(level_) + " complete at " + OneDecimal(completedAt_) + " s");
        steps_.clear();
        return;
    }
    if (completed_) {
        // The level box: drive into it, claim its card; the level is done once the coins are in, or when
        // the box cannot be reached.
        if (doneAt_ < 0.0 && (OpenLevelBox(screen) || Now() - completedAt_ > kBoxLongest)) {
            if (!boxClaimed_) Say("the level box was not opened");
            Release();
            doneAt_ = engine::Time::unscaledTime();
            nextGoOn_ = Now() + kGoOnAfter;
        }
        if (doneAt_ >= 0.0 && goOn_) GoOn(screen);
        return;
    }

    // Screens that stand in the way of the game.
    for (const char* dismiss : {"btnContinue", "btnConsentDone", "btnCloseSettings"})
        if (CanPress(screen, dismiss) && steps_.empty()) {
            Release();
            Tap(screen, dismiss);
            steps_.push_back({Step::Kind::Wait, "", 0.4});
            return;
        }

    if (SpinWheel(screen)) return;
    // A visit of the city: it plays until the mine is on view again.
    if (city_) {
        if (city_->Look(screen, Now())) return;
        city_.reset();
        nextCity_ = Now() + kCityEvery;
        watch_.Restart(Now());
        return;
    }
    CountDelivered(screen);
    // The city pays best when the money is what the mine waits for: while saving for the hose, a car load
    // is enough; otherwise it waits for more.
    const long long stocked = (delivered_ - deliveredAtVisit_) / 4;
    const bool worth = stocked >= (SavingForRope() ? kCityStockWorth : kCityStockPlenty);
    if (steps_.empty() && mode_ == Mode::Dig && Now() >= nextCity_ && worth && Uncovered(screen, "btnScrollUpIdle") &&
        Tap(screen, "btnScrollUpIdle")) {
        Say("up to the city (about " + std::to_string(stocked) + " ores in its stock)");
        deliveredAtVisit_ = delivered_;
        city_ = std::make_unique<CityPlayer>(Now());
        return;
    }
    if (!steps_.empty()) {
        RunStep(screen);
        return;
    }
    Play(screen);
}

bool MinePlayer::OpenLevelBox(const ScreenSnapshot& screen) {
    const bool panel = Shown(screen, "btnClaimJackHammer") || Shown(screen, "btnClaimMoney") ||
                       Shown(screen, "btnClaimDynamite");
    if (panel) {
        Release();
        // A panel that pops in is tapped once it stands at its full size; a tap that did not take is
        // tried again.
        if (boxPanelAt_ < 0.0) boxPanelAt_ = Now();
        if (Now() - boxPanelAt_ < kPanelSettles || Now() < boxRetapAt_) return false;
        for (const char* claim : {"btnClaimJackHammer", "btnClaimMoney", "btnClaimDynamite"})
            if (Tap(screen, claim)) {
                if (!boxClaimed_) Say("the level box gave its card");
                boxClaimed_ = true;
                boxRetapAt_ = Now() + 3.0;
                break;
            }
        return false;
    }
    if (boxClaimed_) return Shown(screen, "btnBottomNextLvl");
    // A panel the level's end found open (a shop visit under way) goes first.
    for (const char* close : {"btnCloseShop", "btnCloseUpdateDrill", "btnCloseJackHammer", "btnCloseAchiev"})
        if (CanPress(screen, close)) {
            Tap(screen, close);
            return false;
        }
    // The chest's picture.
    const engine::ScreenSprite* box = nullptr;
    for (const engine::ScreenSprite& s : screen.sprites)
        if (s.sprite == "BoxLvlCompleted") box = &s;
    const engine::ScreenSprite* drill = screen.FindSprite("Drill");
    if (!drill || !screen.view.valid) {
        Release();
        return false;
    }
    // Off view (it may hang in rock above, or the drill may have sunk) it is where it was last seen.
    if (box) levelBox_ = screen.view.CanvasToWorld(box->center);
    if (!levelBox_) {
        Release();
        return false;
    }
    // Only the drill head digs its way to the box.
    if (CanPress(screen, "drillBtn")) {
        Tap(screen, "drillBtn");
        return false;
    }
    const Vector2 drillWorld = screen.view.CanvasToWorld(drill->center);
    // Rock between them: the drill that gets no closer goes round it, beside the chest, one side and then
    // the other.
    const float d = glm::length(*levelBox_ - drillWorld);
    if (boxApproach_.Stalled(d, Now(), kBoxDetourAfter)) {
        boxSide_ = boxSide_ == 0.0f ? (drillWorld.x < levelBox_->x ? -1.0f : 1.0f) : -boxSide_;
        boxDetour_ = *levelBox_ + Vector2(boxSide_ * 1.5f, 0.5f);
        boxApproach_.Begin(d, Now());
        Say("go round to the level box");
    }
    if (boxDetour_ && glm::length(*boxDetour_ - drillWorld) < 0.6f) boxDetour_.reset();
    Vector2 stick = (boxDetour_ ? *boxDetour_ : *levelBox_) - drillWorld;
    const float length = glm::length(stick);
    Hold(length > 1e-3f ? stick / length : Vector2(0.0f, 1.0f));
    return false;
}

void MinePlayer::GoOn(const ScreenSnapshot& screen) {
    if (Now() < nextGoOn_) return;
    nextGoOn_ = Now() + kGoOnRetry;
    // Without the box's button (a box never opened), the pause screen's "Next level" does the same.
    if (Tap(screen, "btnBottomNextLvl") || Tap(screen, "btnNextLevel")) {
        Say("go on from level " + std::to_string(level_));
        return;
    }
    Tap(screen, "btnPause");
    nextGoOn_ = Now() + 0.6;
}

bool MinePlayer::SpinWheel(const ScreenSnapshot& screen) {
    // The wheel under another panel (the achievements, opened as the box was reached) waits for it.
    if (!Uncovered(screen, "btnSpin")) {
        spun_ = false;
        wheelAt_ = -1.0;
        wheelStoppedAt_ = -1.0;
        return false;
    }
    Release();
    if (wheelAt_ < 0.0) wheelAt_ = Now();
    if (Now() - wheelAt_ < kPanelSettles) return true;
    const std::string count = screen.TextIn("countSpinText").value_or("");
    if (!spun_ && count.rfind("Spin 2", 0) == 0 && CanPress(screen, "btnSpin")) {
        // The free spin; the second one costs an ad, which the bot never watches.
        spun_ = Tap(screen, "btnSpin");
        if (spun_) Say("spin the fortune wheel");
        return true;
    }
    if ((spun_ || count.rfind("Spin 2", 0) != 0) && CanPress(screen, "btnSpin")) {
        if (wheelStoppedAt_ < 0.0) wheelStoppedAt_ = Now();
        // Long enough for the prize's coins to reach the counter.
        if (Now() - wheelStoppedAt_ > kCoinsLand && Tap(screen, "btnCloseFortune")) Say("leave the wheel");
    }
    return true;
}

bool MinePlayer::GoForPickup(const ScreenSnapshot& screen, Vector2 drillWorld) {
    const double now = Now();
    auto given = [&](Vector2 at) {
        for (Vector2 g : fortuneGivenUp_)
            if (glm::length(g - at) < 0.5f) return true;
        return false;
    };
    // The nearest box on view within the hose's reach.
    std::optional<Vector2> nearest;
    for (const engine::ScreenSprite& s : screen.sprites) {
        if (!IsPickup(s.name) && !IsPickup(s.parent)) continue;
        const Vector2 at = screen.view.CanvasToWorld(s.center);
        if (given(at) || glm::length(at - drillWorld) > kFortuneReach) continue;
        if (reach_ && glm::length(at - reach_->anchor) > reach_->radius) continue;
        if (!nearest || glm::length(at - drillWorld) < glm::length(*nearest - drillWorld)) nearest = at;
    }
    if (!nearest) {
        fortuneBox_.reset();
        return false;
    }
    if (!fortuneBox_ || glm::length(*fortuneBox_ - *nearest) > 0.5f) {
        fortuneBox_ = nearest;
        fortuneApproach_.Begin(glm::length(*nearest - drillWorld), now);
        Say("go for the pickup at " + OneDecimal(nearest->x) + ", " + OneDecimal(nearest->y));
    }
    const float d = glm::length(*fortuneBox_ - drillWorld);
    if (fortuneApproach_.Stalled(d, now, kGrindAfter)) {
        Say("give the pickup up");
        fortuneGivenUp_.push_back(*fortuneBox_);
        fortuneBox_.reset();
        return false;
    }
    const Vector2 stick = d > 1e-3f ? (*fortuneBox_ - drillWorld) / d : Vector2(0.0f, -1.0f);
    Hold(stick);
    return true;
}

void MinePlayer::PlanClaims(const ScreenSnapshot& screen) {
    nextClaims_ = Now() + kClaimsEvery;
    if (!Shown(screen, "iconInfo") || !CanPress(screen, "btnAchievUI")) return;
    Release();
    steps_.push_back({Step::Kind::Tap, "btnAchievUI"});
    steps_.push_back({Step::Kind::Wait, "", 0.8});
    steps_.push_back({Step::Kind::Claim, ""});
}

void MinePlayer::Claim(const ScreenSnapshot& screen) {
    for (const ScreenElement& e : screen.elements)
        if (e.name.rfind("btnClaim_", 0) == 0 && e.isButton && e.interactable && Tap(screen, e.name)) {
            // The coins fly and the row redraws: look again for the next one.
            steps_.push_front({Step::Kind::Claim, ""});
            steps_.push_front({Step::Kind::Wait, "", 0.6});
            return;
        }
    // Nothing more to claim: wait for a group that slides in, then leave.
    steps_.push_front({Step::Kind::Close, "Achiev"});
    steps_.push_front({Step::Kind::Wait, "", 0.5});
}

void MinePlayer::RunStep(const ScreenSnapshot& screen) {
    const double now = Now();
    Step& step = steps_.front();
    switch (step.kind) {
    case Step::Kind::Wait:
        if (stepUntil_ <= 0.0) stepUntil_ = now + step.seconds;
        if (now < stepUntil_) return;
        stepUntil_ = 0.0;
        steps_.pop_front();
        return;
    case Step::Kind::Tap: {
        const std::string name = step.name;
        steps_.pop_front();
        if (!Tap(screen, name)) Say("cannot tap " + name + " now");
        return;
    }
    case Step::Kind::Shop: {
        const std::string panel = step.name;
        steps_.pop_front();
        Shop(screen, panel);
        return;
    }
    case Step::Kind::Claim:
        steps_.pop_front();
        Claim(screen);
        return;
    case Step::Kind::Close: {
        const std::string panel = step.name;
        const double tries = step.seconds; // how many times it was tried already
        steps_.pop_front();
        // A close button under a passing toast is tried again a little later, a few times.
        if (Shown(screen, "btnClose" + panel) && !Tap(screen, "btnClose" + panel) && tries < 8.0)
            steps_.push_front({Step::Kind::Close, panel, tries + 1.0});
        steps_.push_front({Step::Kind::Wait, "", 0.5});
        return;
    }
    }
}

void MinePlayer::Play(const ScreenSnapshot& screen) {
    const engine::ScreenSprite* drill = screen.FindSprite("Drill");
    if (!drill || !screen.view.valid) {
        Release();
        return;
    }
    const Vector2 drillWorld = screen.view.CanvasToWorld(drill->center);
    if (!hoseAnchor_)
        if (const engine::ScreenSprite* frame = screen.FindSprite("headframe"))
            hoseAnchor_ = screen.view.CanvasToWorld({frame->rect.center().x, frame->rect.yMax()});
    if (Now() >= nextStatus_) {
        nextStatus_ += 30.0;
        const ScreenElement* bar = screen.Find("progressSlider");
        char line[240];
        std::snprintf(line, sizeof line,
                      "at %.1f s: drill at %.1f, %.1f, progress %d%%, %s, cart %s, %d pieces in view", Now(),
                      drillWorld.x, drillWorld.y, bar ? static_cast<int>(bar->value * 100.0f) : 0,
                      screen.TextIn("textBalance").value_or("?").c_str(),
                      screen.TextIn("progressLoadTruckText").value_or("?").c_str(),
                      CountPieces(screen, drillWorld, kVacuumReach));
        Say(line);
    }

    balance_ = NumberIn(screen.TextIn("textBalance").value_or("")).value_or(balance_);
    if (watch_.Stalled(screen, Now())) {
        // A drill still closing in on its cell (a long climb to the rows above) is let go on, a while.
        if (mode_ == Mode::Dig && target_ && Now() - approach_.since < 1.0 && postponed_ < 2) {
            ++postponed_;
        } else {
            postponed_ = 0;
            Unstick(screen, drillWorld);
            if (!steps_.empty()) return;
        }
    }

    // The hose: the drill that does not get deeper while its cell lies below.
    if (drillWorld.y < lastY_ - 0.2f || lastYAt_ <= 0.0) {
        lastY_ = drillWorld.y;
        lastYAt_ = Now();
    }

    if (Now() >= nextShopping_ || Shown(screen, "iconInfoShop") || Shown(screen, "iconInfoUpdateDrill") ||
        Shown(screen, "iconInfoJackHammer")) {
        if (Now() >= nextShopping_ - kShoppingEvery + 5.0) {
            PlanShopping(screen);
            if (!steps_.empty()) return;
        }
    }

    if (Now() >= nextClaims_) {
        PlanClaims(screen);
        if (!steps_.empty()) return;
    }
    if (mode_ == Mode::Dig && CanPress(screen, "btnDynamite")) {
        // A stick (a reward's) is worth most where it clears the most ground round the drill.
        const int ground = CountDiggableNear(screen, drillWorld, kBlastRadius);
        if (ground >= kBlastWorth) {
            Release();
            Say("blast " + std::to_string(ground) + " cells with dynamite");
            steps_.push_back({Step::Kind::Tap, "btnDynamite"});
            steps_.push_back({Step::Kind::Wait, "", 0.4});
            steps_.push_back({Step::Kind::Tap, "btnUseDynamite"});
            steps_.push_back({Step::Kind::Wait, "", 1.0});
            return;
        }
    }

    const float vacuumReach = vacuumAll_ ? kVacuumReachAll : kVacuumReach;
    const int pieces = CountPieces(screen, drillWorld, vacuumReach);
    const int inView = CountPieces(screen, drillWorld, kVacuumReachAll);
    leftBehind_ = std::min(leftBehind_, inView);
    // Pieces the last vacuum could not get are not worth another one: only new ones are.
    const bool fresh = inView > leftBehind_;
    const bool saving = SavingForRope();
    // The vacuum is heavy: with no ground close below it sinks down the shaft to the pile at its bottom,
    // and the drill has it all to climb again. A drill on its way up to a cell, or over an open shaft, is
    // not sent down for a few pieces.
    const bool sinks = (mode_ == Mode::Dig && target_ && target_->y > drillWorld.y + kClimbingFor) ||
                       !GroundBelow(screen, drillWorld, kFallAtMost);
    // Over an open shaft it comes only to those below it: pieces on a ledge beside it stay where they are.
    const bool many = pieces >= kVacuumFrom &&
                      (GroundBelow(screen, drillWorld, kFallAtMost) ||
                       CountPiecesUnder(screen, drillWorld, vacuumReach) >= kVacuumFrom);
    const bool few = (wantsRope_ && pieces >= kVacuumWhenHeld) || (saving && pieces >= kVacuumWhenSaving);
    if (mode_ == Mode::Dig && Now() >= vacuumAgain_ && fresh &&
        (many || (few && !sinks) || (vacuumAll_ && pieces > 0))) {
        Release();
        if (Tap(screen, "vacuumBtn")) {
            SetMode(Mode::Vacuum, std::to_string(pieces) + " pieces in view");
            steps_.push_back({Step::Kind::Wait, "", 0.3});
        }
        return;
    }
    if (vacuumAll_ && mode_ == Mode::Dig && pieces == 0) vacuumAll_ = false;
    // The vacuum that gets no piece for a while is after pieces it cannot reach.
    if (mode_ == Mode::Vacuum && (pieces < vacuumFewest_ || vacuumFewestAt_ < modeSince_)) {
        vacuumFewest_ = pieces;
        vacuumFewestAt_ = Now();
    }
    if (mode_ == Mode::Vacuum &&
        (pieces <= (vacuumAll_ || saving ? 0 : kVacuumUntil) || Now() - modeSince_ > kVacuumLongest ||
         Now() - vacuumFewestAt_ > kVacuumNoPiece)) {
        Release();
        if (Tap(screen, "drillBtn")) {
            SetMode(Mode::Dig, std::to_string(pieces) + " pieces left");
            leftBehind_ = pieces > 0 ? inView : 0;
            vacuumAll_ = false;
            vacuumAgain_ = Now() + (saving ? kVacuumPauseSaving : kVacuumPause);
            steps_.push_back({Step::Kind::Wait, "", 0.3});
        }
        return;
    }
    if (mode_ == Mode::Vacuum)
        Vacuum(screen, drillWorld, vacuumReach);
    else
        Dig(screen, drillWorld);
}

void MinePlayer::SetMode(Mode mode, const std::string& why) {
    mode_ = mode;
    modeSince_ = Now();
    target_.reset();
    Say(std::string(mode == Mode::Vacuum ? "vacuum" : "dig") + " (" + why + ")");
}

void MinePlayer::Dig(const ScreenSnapshot& screen, Vector2 drillWorld) {
    const double now = Now();
    // Keep the cell while it is there to dig.
    memory_.See(screen);
    // Keep the cell while it is there to dig (one out of view, remembered, until it shows).
    if (target_ && CellOnView(screen, *target_) && !CellStillThere(screen, *target_)) target_.reset();
    if (target_) {
        const float d = glm::length(*target_ - drillWorld);
        if (approach_.Stalled(d, now, d < kTouching ? kGrindAfter : kStuckAfter)) {
            // Held back: by the hose when the cell lies below and the drill has got no deeper for long.
            if (target_->y < drillWorld.y - 0.5f && now - lastYAt_ > kHeldAfter && !wantsRope_) {
                if (hoseAnchor_) reach_ = Reach{*hoseAnchor_, glm::length(drillWorld - *hoseAnchor_)};
                Say("the hose holds the drill at depth " + OneDecimal(-lastY_));
                wantsRope_ = true;
                nextShopping_ = now;
            }
            givenUp_.push_back(*target_);
            // Given up twice from the same spot: the drill is wedged (its spin against a wall holds it
            // down at the hose's end). Let go, so the spin dies, then steer up and away from that wall.
            if (lastGiveUp_ && glm::length(drillWorld - *lastGiveUp_) < kWedgedWithin) {
                Say("the drill is wedged at " + OneDecimal(drillWorld.x) + ", " + OneDecimal(drillWorld.y) +
                    ": let go and steer away");
                Release();
                steps_.push_back({Step::Kind::Wait, "", kLetGoFor});
                freeUntil_ = now + kLetGoFor + kSteerAwayFor;
                freeStick_ = glm::normalize(Vector2(target_->x > drillWorld.x ? -1.0f : 1.0f, 1.0f));
                // What lies round that spot is not to be had from there: it waits for more hose.
                for (Vector2 cell : memory_.Near(drillWorld, kWedgeGivesUp))
                    givenUp_.push_back(cell);
                lastGiveUp_.reset();
                target_.reset();
                return;
            }
            lastGiveUp_ = drillWorld;
            target_.reset();
        }
    }
    if (now < freeUntil_) {
        Hold(freeStick_);
        return;
    }
    // A fortune box or a gem close by comes first: the wheel, or gems towards the next island.
    if (GoForPickup(screen, drillWorld)) {
        target_.reset();
        return;
    }
    if (climbUntil_ > 0.0) {
        if (climbSearch_ && drillWorld.y > *climbSearch_ + kProgressStep) {
            climbSearch_ = drillWorld.y;
            climbSearchAt_ = now;
        }
        if (now < climbUntil_ && now - climbSearchAt_ < 2.0) {
            target_.reset();
            Hold({0.0f, 1.0f});
            return;
        }
        climbUntil_ = 0.0;
        climbSearch_.reset();
    }
    if (!target_) {
        // Held by the hose: the rows in its reach, those out of view too, nearest first. Else what is on
        // view, going down; when nothing is, the nearest cell remembered.
        std::optional<Choice> choice = memory_.Choose(drillWorld, reach_, givenUp_);
        if (!choice) choice = memory_.Choose(drillWorld, reach_, givenUp_);
        if (!choice) {
            // Nothing on view to dig: climb to see the cells above; at the top, try the ones given up again.
            if (!climbSearch_) {
                climbSearch_ = drillWorld.y;
                climbSearchAt_ = now;
                Say("climb to look for cells above");
            }
            if (drillWorld.y > *climbSearch_ + kProgressStep) {
                climbSearch_ = drillWorld.y;
                climbSearchAt_ = now;
            } else if (now - climbSearchAt_ > kStuckAfter) {
                climbSearch_.reset();
                givenUp_.clear();
                Release();
                return;
            }
            Hold({0.0f, 1.0f});
            return;
        }
        climbSearch_.reset();
        target_ = choice->world;
        approach_.Begin(glm::length(choice->world - drillWorld), now);
        if (choice->tile != lastTarget_) {
            lastTarget_ = choice->tile;
            Say("dig towards " + choice->tile + " at " + std::to_string(choice->column) + ", " +
                std::to_string(choice->row));
        }
    }
    Vector2 stick = *target_ - drillWorld;
    const float length = glm::length(stick);
    stick = length > 1e-3f ? stick / length : Vector2(0.0f, -1.0f);
    // Steered up, does it go up?
    if (stick.y > 0.5f) {
        if (!climbFrom_) climbFrom_ = drillWorld.y;
        if (!climbs_ && drillWorld.y > *climbFrom_ + kClimbSeen) {
            climbs_ = true;
            Say("the drill climbs");
        }
    } else {
        climbFrom_.reset();
    }
    Hold(stick);
}

void MinePlayer::Vacuum(const ScreenSnapshot& screen, Vector2 drillWorld, float reach) {
    // The nozzle points the way the stick does: at the nearest piece.
    std::optional<Vector2> nearest;
    float best = 1e9f;
    for (const engine::ScreenSprite& s : screen.sprites) {
        if (!IsPiece(s)) continue;
        const Vector2 w = screen.view.CanvasToWorld(s.center);
        if (glm::length(w - drillWorld) > reach) continue;
        const float d = glm::length(w - drillWorld);
        if (d < best) {
            best = d;
            nearest = w;
        }
    }
    if (!nearest) {
        Hold({0.0f, 0.0f});
        return;
    }
    Vector2 stick = *nearest - drillWorld;
    const float length = glm::length(stick);
    Hold(length > 1e-3f ? stick / length : Vector2(0.0f, -1.0f));
}

bool MinePlayer::SavingForRope() const {
    if (!wantsRope_) return false;
    const auto price = prices_.find("Rope");
    return price != prices_.end() && balance_ < price->second;
}

void MinePlayer::Unstick(const ScreenSnapshot& screen, Vector2 drillWorld) {
    ++stalls_;
    target_.reset();
    lastYAt_ = Now();
    std::string what;
    const int pieces = CountPieces(screen, drillWorld, kVacuumReachAll);
    switch (stalls_ % 3) {
    case 1:
        // Saving for the hose, the pieces left behind are worth another try.
        if (SavingForRope()) leftBehind_ = 0;
        if (pieces > leftBehind_) {
            vacuumAll_ = true;
            vacuumAgain_ = 0.0;
            what = "vacuum all " + std::to_string(pieces) + " pieces in view";
            break;
        }
        [[fallthrough]];
    case 2:
        if (mode_ == Mode::Dig) {
            // The cells above, out of view, may be all that is left in the hose's reach.
            climbUntil_ = Now() + kClimbLookLongest;
            climbSearch_ = drillWorld.y;
            climbSearchAt_ = Now();
            what = "climb to look for cells above";
            break;
        }
        [[fallthrough]];
    default:
        // The shops: the hose or whatever the badges offer.
        nextShopping_ = Now();
        PlanShopping(screen);
        for (const char* opener : {"btnShop", "btnUpdateDrill", "btnShopHammer"})
            if (steps_.empty() && CanPress(screen, opener)) {
                steps_.push_back({Step::Kind::Tap, opener});
                steps_.push_back({Step::Kind::Wait, "", 0.8});
                steps_.push_back({Step::Kind::Shop, opener == std::string("btnShop") ? "Shop"
                                                    : opener == std::string("btnUpdateDrill")
                                                        ? "UpdateDrill"
                                                        : "JackHammer"});
            }
        what = "look at the shops";
        break;
    }
    Say("no progress for " + OneDecimal(kStallAfter) + " s: " + what);
}

void MinePlayer::PlanShopping(const ScreenSnapshot& screen) {
    nextShopping_ = Now() + kShoppingEvery;
    struct Panel {
        const char* opener;
        const char* badge;
        const char* name;
    };
    const Panel panels[] = {{"btnShop", "iconInfoShop", "Shop"},
                            {"btnUpdateDrill", "iconInfoUpdateDrill", "UpdateDrill"},
                            {"btnShopHammer", "iconInfoJackHammer", "JackHammer"}};
    Release();
    for (const Panel& p : panels) {
        // Every 20 s the drill shop, which holds the hose; others when their badge says they can be bought.
        // While the hose holds the drill the money waits for it: no other panel, and the drill shop only
        // once the balance pays for the hose's last price seen.
        const bool hose = std::string(p.name) == "Shop" && wantsRope_;
        // A badge whose panel had nothing worth buying last time waits for more money.
        const auto fruitless = fruitless_.find(p.name);
        const bool richer = fruitless == fruitless_.end() || balance_ > fruitless->second;
        const bool look = hose ? !SavingForRope() : Shown(screen, p.badge) && !wantsRope_ && richer;
        if (!look || !CanPress(screen, p.opener)) continue;
        steps_.push_back({Step::Kind::Tap, p.opener});
        steps_.push_back({Step::Kind::Wait, "", 0.8});
        steps_.push_back({Step::Kind::Shop, p.name});
    }
}

void MinePlayer::Shop(const ScreenSnapshot& screen, const std::string& panel) {
    // The balance as the panel shows it now, after what this visit has bought so far.
    const std::optional<long long> shown = NumberIn(screen.TextIn("textBalance").value_or(""));
    struct Offer {
        std::string key;
        std::string button;
        long long price = 0;
        long long level = 0;
    };
    std::vector<Offer> offers;
    auto offer = [&](const std::string& key, const std::string& button, const std::string& priceText,
                     const std::string& levelText) {
        // While the money is short the row shows its price on the rewarded button instead: read, not tapped.
        std::optional<std::string> price = screen.TextIn(priceText);
        if (!price) price = screen.TextIn("priceRewardText" + key);
        const std::optional<long long> value = price ? NumberIn(*price) : std::nullopt;
        if (!value) return;
        prices_[key] = *value;
        if (!CanPress(screen, button)) return;
        long long level = 0;
        if (std::optional<std::string> lv = screen.TextIn(levelText)) level = NumberIn(*lv).value_or(0);
        offers.push_back({key, button, *value, level});
    };
    if (panel == "Shop") {
        for (const char* key : {"Rope", "Engine", "Car"})
            offer(key, std::string("btnBuy") + key, std::string("priceText") + key,
                  std::string("levelText") + key);
    } else if (panel == "UpdateDrill") {
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            offer("Cell" + n, "btnBuyCell" + n, "cellPriceText" + n, "");
        }
    } else if (panel == "JackHammer") {
        offer("Hammer", "btnUpdateHammer", "priceTextHammer", "");
    }
    const Offer* pick = nullptr;
    if (panel == "Shop" && wantsRope_) {
        // The hose first; while it cannot be paid for, the money waits for it.
        for (const Offer& o : offers)
            if (o.key == "Rope") pick = &o;
    } else {
        // A bigger cart sells later (it drives off only when full): only with money to spare.
        const long long balance = shown.value_or(0);
        // The hose comes first whenever it can be paid for: it opens the rows the level's target needs.
        // Anything else only with the hose's next price left over.
        const auto rope = prices_.find("Rope");
        const long long keep = rope != prices_.end() ? rope->second : 0;
        for (const Offer& o : offers)
            if (o.key == "Rope") pick = &o;
        if (!pick)
            for (const Offer& o : offers)
                if ((o.key != "Car" || balance >= 3 * o.price) && balance - o.price >= keep &&
                    (!pick || o.price < pick->price))
                    pick = &o;
    }
    if (!pick || !Tap(screen, pick->button)) {
        // The next visit waits for more than the balance this one leaves.
        fruitless_[panel] = shown.value_or(balance_);
        steps_.push_front({Step::Kind::Close, panel});
        return;
    }
    Say("buy " + pick->key + (pick->level > 0 ? " " + std::to_string(pick->level + 1) : "") + " for $" +
        std::to_string(pick->price));
    if (pick->key == "Rope") {
        // More hose: the depths are worth trying again.
        wantsRope_ = false;
        reach_.reset();
        lastYAt_ = Now();
        givenUp_.clear();
    }
    // Look at the panel again once the purchase shows: there may be more to buy.
    steps_.push_front({Step::Kind::Shop, panel});
    steps_.push_front({Step::Kind::Wait, "", 0.5});
}

void MinePlayer::CountDelivered(const ScreenSnapshot& screen) {
    const std::optional<std::string> text = screen.TextIn("progressLoadTruckText");
    if (!text) return;
    const std::optional<long long> n = NumberIn(text->substr(0, text->find('/')));
    if (!n) return;
    if (lastCart_ >= 0) delivered_ += *n >= lastCart_ ? *n - lastCart_ : *n;
    lastCart_ = *n;
}

void MinePlayer::Hold(Vector2 stick) {
    engine::InputSystem& input = engine::Engine::Current().GetSystem<engine::InputSystem>();
    if (!held_) {
        input.InjectPointerDown(anchor_);
        held_ = true;
        lastStick_ = Vector2(0.0f);
    }
    if (glm::length(stick - lastStick_) > 0.05f) {
        input.InjectPointerMove(anchor_ + stick * kStickReach);
        lastStick_ = stick;
    }
}

void MinePlayer::Release() {
    if (!held_) return;
    engine::Engine::Current().GetSystem<engine::InputSystem>().InjectPointerUp();
    held_ = false;
}

bool MinePlayer::Tap(const ScreenSnapshot& screen, const std::string& name) {
    if (!CanPress(screen, name) || !Uncovered(screen, name)) return false;
    Release();
    return TapButton(screen, name);
}

} // namespace app::bot
