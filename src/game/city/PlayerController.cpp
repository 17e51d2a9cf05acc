/*
 * Turns stick input into movement and carries ore between the stations. Update samples the stick
 * into move and turns the body, and FixedUpdate spends that same move on the character controller,
 * so walking follows the physics step while steering follows the frame. The trigger callbacks
 * shift ores between stations and the bag, whose child list is the sole record of what is carried:
 * count, order and stacking height are all read from it. The guide arrow's progress is kept in
 * targetTutorPos, which the callbacks compare with the station markers to decide whether to move
 * on.
 */
#include "game/city/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ground/CharacterController.h"
#include "engine/ground/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/city/FactoryDiamond.h"
#include "game/city/FactoryDiamondOutput.h"
#include "game/city/StockOre.h"
#include "game/city/StockSale.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/upgrades/BuildUpdateValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game {

namespace {

constexpr const char* kRun = "run";
constexpr int32_t kDefaultStack = 10;
constexpr float kDefaultSpeed = 5.0f;
constexpr float kSteerSmoothing = 0.15f;
constexpr float kJumpPower = 1.0f;
constexpr float kJumpSeconds = 0.5f;
// Must stay even: the counter goes from 19 back to 0, so odd and even still alternate across the
// wrap and every second ore keeps sounding.
constexpr int32_t kSoundCountWrap = 20;

engine::Vector3 BagPlace(int k) {
    return {0.0f, 2.0f * static_cast<float>(k), 0.0f};
}

// The heading about +y that turns +z towards this direction (x, z), in degrees.
float HeadingOf(float x, float z) {
    // The arguments are swapped from the usual atan2(y, x) because the angle is measured from +z:
    // (1, 0) gives 90 degrees and (0, 1) gives 0.
    return glm::degrees(std::atan2(x, z));
}

engine::Quaternion Heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::Vector3(0.0f, 1.0f, 0.0f));
}

// A stored level as an index into a table of `size` entries: past the end gives the default (the
// tables' own rule); a negative level no rule allows is reported once and gives the default too.
template <class Table>
auto FromLevel(const Table& table, std::string_view key, decltype(table[0]) fallback) ->
    typename Table::value_type {
    const int32_t level = engine::PlayerPrefs::GetInt(key, 0);
    if (level < 0) {
        engine::Debug::LogWarning("the stored " + std::string(key) + " level " + std::to_string(level) +
                                  " is below 0: the carrier keeps its first value");
        return fallback;
    }
    // The negative case has already returned, so the cast cannot wrap. In a table of 5 entries,
    // level 4 reads the last one and level 5 gives the fallback.
    return static_cast<size_t>(level) < table.size() ? table[static_cast<size_t>(level)] : fallback;
}

} // namespace

PlayerController::PlayerController() {
    Instance = this;
}

PlayerController::~PlayerController() {
    // A later instance may already have taken the slot, and destroying this one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void PlayerController::Start() {
    maxStack = kDefaultStack;
    maxSpeed = kDefaultSpeed;
    animatorIdle = GetComponent<engine::Animator>();
    characterController = GetComponent<engine::CharacterController>();
    isAnimRun = false;
    countMaxSound = 0;
    posCurrentEffect = engine::Vector3(0.0f);

    maxStack = FromLevel(BuildUpdateValue::listPlayerMaxStack, Tags::StackMax, kDefaultStack);
    maxSpeed = FromLevel(BuildUpdateValue::listPlayerMaxSpeed, Tags::SpeedMax, kDefaultSpeed);

    // A stored 0 means the guide has not been completed; OnTriggerStay writes 1 on the first stop
    // at the ore stock, so later starts skip the arrow.
    isTutor = engine::PlayerPrefs::GetInt(Tags::CityTutorial, KeyDefaults::CityTutorial) == 0;
    if (isTutor) {
        if (tutorArrowNavigate) tutorArrowNavigate->gameObject()->SetActive(true);
        if (tutorStockOreTarget) targetTutorPos = tutorStockOreTarget->position();
    }
}

void PlayerController::Update() {
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    const float v = joystick ? joystick->Vertical() : 0.0f;
    if (h != 0.0f || v != 0.0f) {
        move = {h, 0.0f, v};
        Steer(h, v);
        SetRun(true);
    } else {
        SetRun(false);
        move = engine::Vector3(0.0f);
    }
    if (isTutor && tutorArrowNavigate) {
        const engine::Vector3 from = tutorArrowNavigate->position();
        // The target is given the arrow's own height so that only the horizontal direction counts.
        // When the two points coincide there is no direction, and the arrow keeps its last
        // rotation.
        const engine::Vector3 to{targetTutorPos.x, from.y, targetTutorPos.z};
        if (to != from) tutorArrowNavigate->SetRotation(Heading(HeadingOf(to.x - from.x, to.z - from.z)));
    }
}

void PlayerController::Steer(float x, float z) {
    const float wanted = HeadingOf(x, z);
    const float current = transform()->eulerAngles().y;
    // Steers the short way round across the 0/360 seam. With current 350 and wanted 10 the
    // difference is 20, so the target becomes 370 instead of a turn back through 340 degrees.
    const float target = current + engine::Mathf::DeltaAngle(current, wanted);
    // myFloat carries the angular velocity from one frame to the next, so it must persist between
    // calls; infinity leaves the turning speed uncapped.
    const float heading = engine::Mathf::SmoothDamp(current, target, myFloat, kSteerSmoothing,
                                                    std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    transform()->SetRotation(Heading(heading));
}

void PlayerController::SetRun(bool run) {
    // The animator is touched only when the state changes, although Update calls this every frame.
    if (run == isAnimRun) return;
    if (animatorIdle) animatorIdle->SetBool(kRun, run);
    isAnimRun = run;
}

void PlayerController::FixedUpdate() {
    if ((move.x == 0.0f && move.z == 0.0f) || !characterController) return;
    const float step = maxSpeed * engine::Time::fixedDeltaTime();
    // The stick's deflection scales the step: at maxSpeed 5, a stick held at 0.5 walks 2.5 units a
    // second.
    characterController->Move({move.x * step, 0.0f, move.z * step});
}

void PlayerController::LateUpdate() {
    if (!psEffectMoney || !psEffectMoney->isPlaying()) return;
    engine::Transform* stream = psEffectMoney->transform();
    const engine::Vector3 d = posCurrentEffect - stream->position();
    const float length = glm::length(d);
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division below.
    if (!(length > 0.0f)) return;
    // Yaw towards the point, then a pitch (a positive turn about +x tilts forward down).
    const float yaw = std::atan2(d.x, d.z);
    // The clamp keeps rounding from pushing the ratio outside asin's domain. A point straight
    // above gives a ratio of 1 and a pitch of -90 degrees, which tilts forward up.
    const float pitch = -std::asin(std::clamp(d.y / length, -1.0f, 1.0f));
    stream->SetRotation(glm::angleAxis(yaw, engine::Vector3(0.0f, 1.0f, 0.0f)) *
                        glm::angleAxis(pitch, engine::Vector3(1.0f, 0.0f, 0.0f)));
}

int PlayerController::BagCount() const {
    return bagOrePlace ? bagOrePlace->childCount() : 0;
}

void PlayerController::PlayGiveOre() {
    if (AudioManager::Instance) AudioManager::Instance->PlayGiveOre();
}

void PlayerController::TakeIntoBag(engine::GameObject* ore) {
    engine::Transform* t = ore->transform();
    // Parenting comes first because BagPlace below relies on BagCount already including this ore:
    // the fourth ore in the bag jumps to height 8.
    t->SetParent(bagOrePlace, true);
    t->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The jump's end is sounded with no reference to the carrier: it may be gone by then.
    engine::TweenLocalJump(t, BagPlace(BagCount()), kJumpPower, 1, kJumpSeconds).OnComplete([] {
        if (AudioManager::Instance) AudioManager::Instance->PlayGiveOre();
    });
}

void PlayerController::OnTriggerStay(engine::Collider* other) {
    if (!other || !bagOrePlace) return;
    engine::GameObject* station = other->gameObject();
    const std::string& tag = station->tag();
    if (tag == Tags::StockOre) {
        // A squared distance under 1e-10 means the arrow still points at the stock, so this runs
        // once and not on each step spent in the trigger.
        if (isTutor && tutorStockOreTarget && tutorSaleOreTarget &&
            glm::dot(targetTutorPos - tutorStockOreTarget->position(),
                     targetTutorPos - tutorStockOreTarget->position()) < 1e-10f) {
            targetTutorPos = tutorSaleOreTarget->position();
            engine::PlayerPrefs::SetInt(Tags::CityTutorial, 1);
        }
        // Capacity is checked before GetOre, since GetOre takes the ore off the pile and a full
        // bag would have nowhere to put it.
        if (BagCount() < maxStack) {
            if (auto* stock = station->GetComponent<StockOre>())
                if (engine::GameObject* ore = stock->GetOre()) TakeIntoBag(ore);
        }
    } else if (tag == Tags::StockSale) {
        if (isTutor && tutorSaleOreTarget && tutorUpdatePlayerNavigate &&
            glm::dot(targetTutorPos - tutorSaleOreTarget->position(),
                     targetTutorPos - tutorSaleOreTarget->position()) < 1e-10f)
            targetTutorPos = tutorUpdatePlayerNavigate->position() + engine::Vector3(0.0f, 0.0f, -6.0f);
        if (BagCount() > 0) {
            if (auto* dock = station->GetComponent<StockSale>()) {
                // The last child is the top of the bag, so ores leave in the reverse of the order
                // they were taken.
                dock->PutOre(bagOrePlace->GetChild(BagCount() - 1)->gameObject());
                if (countMaxSound % 2 == 0) PlayGiveOre();
                countMaxSound = (countMaxSound + 1) % kSoundCountWrap;
            }
        }
    } else if (tag == Tags::FactoryDiamondOutput) {
        if (BagCount() < maxStack) {
            if (auto* output = station->GetComponent<FactoryDiamondOutput>())
                if (engine::GameObject* ore = output->GetOre()) TakeIntoBag(ore);
        }
    }
}

void PlayerController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* station = other->gameObject();
    const std::string& tag = station->tag();
    if (tag == Tags::FactoryDiamond) {
        auto* refinery = station->GetComponent<FactoryDiamond>();
        if (!refinery || !bagOrePlace) return;
        // The ores are gathered before any is handed over, because one leaving the bag during the
        // loop would shift the child indices and cause others to be skipped. The weak references
        // let an ore destroyed in the meantime be passed over.
        std::vector<engine::Ref<engine::GameObject>> precious;
        for (int i = 0; i < BagCount(); ++i) {
            engine::GameObject* ore = bagOrePlace->GetChild(i)->gameObject();
            if (CheckValidFactoryOre(ore->tag())) precious.emplace_back(ore);
        }
        for (const auto& ore : precious)
            if (engine::GameObject* o = ore.Get()) refinery->PutOre(o);
        SortingOreInBag();
    } else if (tag == Tags::UpdateCharacter && isTutor) {
        if (tutorArrowNavigate) tutorArrowNavigate->gameObject()->SetActive(false);
        // Cleared before the delayed call is set up, so entering the station again cannot raise
        // the event a second time.
        isTutor = false;
        engine::DelayedCall(engine::Ref<engine::Object>(this), 1.0f, [this] { tutorialUpgradeReached.Invoke(); });
    }
}

void PlayerController::UpdatePlayerSettings(float val, std::string_view tagUpdate) {
    if (tagUpdate != Tags::StackMax && tagUpdate != Tags::SpeedMax) return;
    // A capacity that is no whole number of ores an int holds, or a speed that is not finite, is no value
    // of the tables: the carrier keeps what it had.
    if (!std::isfinite(val) || (tagUpdate == Tags::StackMax && std::fabs(val) >= 2147483520.0f)) {
        engine::Debug::LogWarning("the carrier's " + std::string(tagUpdate) + " cannot become " + std::to_string(val) +
                                  ": it stays as it was");
        return;
    }
    if (tagUpdate == Tags::StackMax)
        maxStack = static_cast<int32_t>(val);
    else
        maxSpeed = val;
}

void PlayerController::PlayEffectMoney(engine::Vector3 pos) {
    // Stored because LateUpdate aims the stream at this point again each frame while it plays,
    // following the carrier as it walks.
    posCurrentEffect = pos;
    if (psEffectMoney) psEffectMoney->Play();
}

void PlayerController::StopEffectMoney() {
    if (psEffectMoney) psEffectMoney->Stop();
}

void PlayerController::SortingOreInBag() {
    if (!bagOrePlace) return;
    for (int k = 1; k <= BagCount(); ++k)
        bagOrePlace->GetChild(k - 1)->SetLocalPosition(BagPlace(k));
}

bool PlayerController::CheckValidFactoryOre(std::string_view tagOre) {
    return tagOre == Tags::Diamond || tagOre == Tags::RedStone || tagOre == Tags::GreenStone ||
           tagOre == Tags::PinkDiamond || tagOre == Tags::BlueDiamond;
}

} // namespace game
