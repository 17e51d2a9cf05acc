#pragma once
// FortuneController: the fortune wheel's panel, popped up by an opened fortune box.
//
// Every opening gives two spins: the first is free, the second costs a rewarded ad (a refused ad leaves
// it unspent). A spin draws its prize by weight first (RandomChance over `accumulate`), then turns the
// wheel clockwise from 1800 degrees a second down to a crawl and stops it on the first frame its angle
// lies within `offsetAngel` (2 to 9 degrees) of the drawn sector's `angelWheel` entry. Prize i is painted
// 45 * i degrees clockwise from the top of the wheel, so at a wheel angle of 45 * i it stands under the
// pointer. Money is paid as coins flying to the money counter, each adding `emitMoney` as it arrives;
// dynamite goes to the dynamite stock.
//
// Closing (by the close button or by itself 2 s after the last prize) waits for the wheel to stop and
// for the last coin in flight to arrive: a disabled panel credits no coin, so closing earlier would drop
// money the player was shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ParticleAttractor;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class FortuneController : public engine::Component {
public:
    static constexpr int kSpins = 2;
    static constexpr int kSectors = 8;
    // The weights of the sectors' prizes (they add up to 2.05; a sector's chance is its share).
    static constexpr std::array<float, kSectors> kAccumulate{0.05f, 0.1f, 0.3f, 0.2f, 0.4f, 0.3f, 0.4f, 0.3f};
    // The wheel's angle (degrees anticlockwise) at which each sector stands under the pointer.
    static constexpr std::array<int32_t, kSectors> kAngelWheel{0, 45, 90, 135, 180, 225, 270, 315};
    // Seconds after the last prize before the panel closes by itself.
    static constexpr float kCloseDelay = 2.0f;

    // Set in the scene.
    engine::Ref<engine::RectTransform> wheel;
    engine::Ref<engine::Text> countSpinText;
    engine::Ref<engine::GameObject> iconAds;
    engine::Ref<engine::Button> btnSpin;
    std::vector<engine::Ref<engine::GameObject>> listPrizeObj;
    engine::Ref<engine::ParticleAttractor> particleAttractor;
    engine::Ref<engine::RectTransform> uIPsEffectMoneyPosition;
    engine::Ref<engine::GameObject> safeAreaBalanceEffect;
    engine::Ref<engine::Button> btnCloseFortune;

    std::array<float, kSectors> accumulate = kAccumulate;
    std::array<int32_t, kSectors> angelWheel = kAngelWheel;
    float timer = 0.0f;   // speed factor while the wheel slows, then its crawl
    float rotateZ = 0.0f; // clockwise turn of the wheel, degrees
    bool isStartSpin = false;
    int32_t countSpin = kSpins;
    int32_t targetAngel = 0;
    int32_t idxPrize = 0;
    float offsetAngel = 0.0f;
    int32_t emitMoney = 100;
    // Closing has been asked for: the panel goes once the wheel stands and no coin is in flight.
    bool isClosing = false;

    // The spin button's action.
    void SpinFortune();
    // Draws a prize and sets the wheel turning.
    void RunWheelFortune();
    // Grants the prize of idxPrize.
    void GetReward();
    void AddMoneyToBalance(int32_t money);
    void AddMoneyParticleEmit(int32_t countEmmit);
    // One coin has reached the money counter.
    void AddToBalanceEvent();
    void AddDynamite(int32_t count);
    void UpdateUICountSpin();
    void CheckCoutSpin();
    // The close button's action (and the end after the last spin): the panel goes as soon as the wheel
    // stands and every coin shown has been paid.
    void ClosePanel();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TurnWheel(float dt);
    void RefreshClose();

    engine::ListenerId coinListener_ = 0;
    engine::Tween closeLater_;
};

} // namespace game
