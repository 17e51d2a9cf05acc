// The cart: selling, the trip and its looks on the way.
#include "game/mine/CarController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BalanceController.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/Tags.h"
#include "game/mine/EscalatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {

// Sells what enters the cart and drives the cart away and back once it is full. Each trigger
// contact leads to Sale, which pays, counts the piece and, at capacity, stops the conveyor and
// sets moveCar. From then on Update moves the cart, wraps it round at the left edge and calls
// FinishCar at the loading spot, which starts the conveyor again. countOre, maxCountOre and the
// two trip flags are the state these steps share.
std::vector<int> CarController::MaxCountOreTable() {
    std::vector<int> table{100, 100};
    // Thirty entries for levels 2 to 31, 130 up to 1000: level 5 holds 220. The next loop covers
    // levels 32 to 37, and the last entry repeats 1300 for level 38.
    for (int v = 130; v <= 1000; v += 30) table.push_back(v);
    for (int v = 1050; v <= 1300; v += 50) table.push_back(v);
    table.push_back(1300);
    return table;
}

std::map<std::string, int> CarController::PriceTable() {
    return {{"Dirt", 2},     {"Stone", 4},       {"Coal", 7},        {"Iron", 12},         {"Gold", 25},
            {"Diamond", 30}, {"BigStone", 8},    {"BigCoal", 14},    {"BigIron", 25},      {"RedStone", 30},
            {"GreenStone", 35}, {"PinkDiamond", 40}, {"BlueDiamond", 50}};
}

void CarController::Awake() {
    Instance = this;
}

void CarController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

// The lower bound is tested before the cast to size_t, which would turn a negative level into a
// huge index. Level 39 is past the table's 39 entries and gets kCapacityOutsideTable.
int CarController::CapacityFor(int level) const {
    return level >= 0 && level < static_cast<int>(listMaxCountOre.size()) ? listMaxCountOre[static_cast<size_t>(level)]
                                                                           : kCapacityOutsideTable;
}

void CarController::Start() {
    const int level = engine::PlayerPrefs::GetInt(Tags::Car, KeyDefaults::Car);
    countOre = engine::PlayerPrefs::GetInt(Tags::CountOreTruck, KeyDefaults::CountOreTruck);
    if (countOre < 0) {
        engine::Debug::LogWarning("CarController: the stored load of the cart (" + std::to_string(countOre) +
                                  " pieces) is below zero; read as " + std::to_string(KeyDefaults::CountOreTruck));
        countOre = KeyDefaults::CountOreTruck;
    }
    // The table has to be filled before CapacityFor reads it, and the capacity set before the text
    // below is written.
    listMaxCountOre = MaxCountOreTable();
    maxCountOre = CapacityFor(level);
    priceList = PriceTable();
    moveCar = false;
    isCarFinish = false;
    speedCar = 1.0f;
    UpdateUITextOreCount();
    if (engine::Camera* camera = engine::Camera::main()) m_Camera = camera->gameObject();
    if (carOnWayIcon) carOnWayIcon->SetFillAmount(0.0f);
}

void CarController::UpdateCountMaxOre(int val) {
    // A call that comes before Start finds the table empty and would get the fallback capacity, so
    // the table is built here too.
    if (listMaxCountOre.empty()) listMaxCountOre = MaxCountOreTable();
    maxCountOre = CapacityFor(val);
    UpdateUITextOreCount();
}

void CarController::UpdateUITextOreCount() {
    // Pieces sold while the cart is full or away still raise countOre, so the shown load is
    // capped: 133 pieces in a cart for 130 read "130 / 130".
    const std::string load = std::to_string(std::min(countOre, maxCountOre)) + " / " + std::to_string(maxCountOre);
    if (valueOreText) valueOreText->text = load;
    if (progressLoadTruckText) progressLoadTruckText->text = load;
}

void CarController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* piece = other->gameObject();
    // The piece is not destroyed at once, so its body is frozen to hang where it entered instead
    // of falling on through the cart.
    if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
        body->SetGravityScale(0.0f);
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    Sale(piece->tag(), piece);
}

void CarController::Sale(const std::string& tag, engine::GameObject* obj) {
    // The count stops at the limit of int instead of wrapping to a negative load.
    countOre = SaturatingAdd(countOre, 1);
    const auto price = priceList.find(tag);
    // A tag without an entry in the price list still sells, for kUnknownPrice.
    const int money = price != priceList.end() ? price->second : kUnknownPrice;
    if (BalanceController::Instance) BalanceController::Instance->Add(money);
    onSale.Invoke(money);
    if (countOre >= maxCountOre) {
        if (EscalatorController::Instance) EscalatorController::Instance->DisableEscalator();
        // Sales go on during the trip and can pass through here again; testing moveCar before it
        // is set keeps the engine sound from being started anew by each of them.
        if (!moveCar && AudioManager::Instance) AudioManager::Instance->PlayEngineIdle(true, CameraDistance() < 5.0f);
        if (carOnWayIcon) carOnWayIcon->SetFillAmount(1.0f);
        moveCar = true;
    }
    UpdateUITextOreCount();
    if (obj) engine::Destroy(obj, 0.1f);
    if (AudioManager::Instance && CameraDistance() < 7.0f) AudioManager::Instance->Play(AudioManager::Sound::Sale);
}

void CarController::Update() {
    if (!moveCar) return;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->rotation() * engine::Vector3(-speedCar * engine::Time::deltaTime(), 0.0f, 0.0f));
    // isCarFinish tells the way back from the way out. Without it the cart would finish as soon as
    // it left, since it passes the same spot heading left.
    if (isCarFinish && t->position().x <= kLoadingSpotX) FinishCar();
    // At speed 1 the way out from -0.5 takes 9.5 s and the way back from +10 takes 10.5 s.
    if (t->position().x <= -10.0f) {
        t->SetPosition({10.0f, t->position().y, 0.0f});
        isCarFinish = true;
        countOre = 0;
        UpdateUITextOreCount();
    }
    StartWheel();
    // The engine fades out with distance; below 0 it is silent.
    if (AudioManager::Instance) AudioManager::Instance->ChangeEngineVolume(1.0f - CameraDistance() / 5.0f);
}

void CarController::FinishCar() {
    moveCar = false;
    isCarFinish = false;
    // Emptied a second time, because pieces sold on the way back were counted after the wrap; they
    // have already been paid for.
    countOre = 0;
    if (EscalatorController::Instance) EscalatorController::Instance->EnableEscalator();
    if (AudioManager::Instance) AudioManager::Instance->PlayEngineIdle(false, true);
    if (carOnWayIcon) carOnWayIcon->SetFillAmount(0.0f);
}

void CarController::StartWheel() {
    // PingPong runs between 0 and 0.25, so the body bobs between 0 and 0.05 above its base.
    const float p = engine::Mathf::PingPong(engine::Time::time(), 0.25f);
    if (carBase) carBase->transform()->SetLocalPosition({0.0f, 0.2f * p, 0.0f});
    for (const auto* wheel : {&wheel1, &wheel2, &wheel3})
        if (*wheel) (*wheel)->transform()->SetLocalEulerZ((*wheel)->transform()->localEulerZ() + 15.0f);
}

float CarController::CameraDistance() const {
    engine::GameObject* camera = m_Camera.Get();
    // Infinity fails both distance tests in Sale, so without a camera the sale sound stays off.
    if (!camera) return std::numeric_limits<float>::infinity();
    const engine::Vector3 a = transform()->position();
    const engine::Vector3 b = camera->transform()->position();
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace game
