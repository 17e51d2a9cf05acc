#pragma once
// UpdateJackHammer: the jackhammer panel of a mine level. It keeps the jackhammer's level (1 to 6) and
// sells the next one for money, fits the bit on the drill to the level (picture, tag and shape: the tile
// field's damage goes by the tag), and unlocks the jackhammer: with a guided tip the first time the drill
// meets a big tile (a bubble over the jackhammer's button, then an arrow at its shop button), or silently
// when a reward grants it. One per mine scene, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Tags.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

namespace game {

class UpdateJackHammer : public engine::Component {
public:
    static inline UpdateJackHammer* Instance = nullptr;
    static constexpr int32_t kMaxLevel = 6;
    // The arrow's trips out and back at the shop button: 10 legs of 1.5 s.
    static constexpr float kArrowLegSeconds = 1.5f;
    static constexpr int kArrowLegs = 10;

    // Set in the scene.
    engine::Ref<engine::Button> btnUpdate;          // buys the next level
    engine::Ref<engine::Image> img;                 // the panel's picture of the level
    engine::Ref<engine::Text> priceText;            // the next level's price, or "Max"
    engine::Ref<engine::GameObject> iconInfo;       // the badge: the next level is affordable
    engine::Ref<engine::SpriteRenderer> spriteHammer; // the bit on the drill
    std::vector<std::string> listIconsCell;         // panel pictures, by level
    std::vector<std::string> listIconsShovel;       // bit pictures, by level - 1
    engine::Prefab arrowDown;                       // the tip's pointing arrow
    engine::Prefab tipsMessage;                     // the tip's bubble
    engine::Ref<engine::Button> btnUseHammer;       // takes up the jackhammer (bound in the scene)
    engine::Ref<engine::Button> btnShopHammer;      // opens this panel (bound in the scene)

    engine::Ref<engine::GameObject> temp_Copy; // the bubble or the arrow on screen, if any
    int32_t isAvailableDrillHammer = 0;
    int32_t isDrillHammerTutor = 0; // the unlocking tip has been shown
    int32_t levelHammer = 1;

    // The bit's tag for level 1 to 6.
    const std::array<std::string_view, 6> listTags{Tags::Shovel_1, Tags::Shovel_2, Tags::Shovel_3,
                                                   Tags::Shovel_4, Tags::Shovel_5, Tags::Shovel_6};

    void BuyItem();
    // Redraws the panel and refits the bit.
    void UpdateUICell();
    // Redraws the panel alone: its picture, price and whether its button can be pressed.
    void UpdateUIPanel();
    void UpdateCellOnDrill();
    void CheckAvaibleBuyItem();
    // Unlocks the jackhammer with the tip (the first big tile).
    void SetAvailableDrillHammer();
    // Unlocks it without the tip (a reward).
    void SetAvailableHammer();
    void ShowTips();
    // Whether the unlocking tip has been shown.
    bool isAvailable() const;

    // The arrow's tween while it is on screen (for tests and the scene).
    engine::Tween arrowTween() const { return arrowTween_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowButtons();
    // The tapped use button swaps the bubble for the arrow at the shop button.
    void OnUseTappedDuringTip();
    bool TipShown() const;
    engine::Tween arrowTween_;
};

} // namespace game
