// The level-complete box and its reward panel: the chest prefab LoadManager drops into the field, the
// panel with its three cards and claim buttons, the layer its coins fly in and the HUD's next-level
// button. Interface figures are reference-canvas pixels (1080 x 1920; half that on a 540 x 960 phone).
#include "content/scenes/MineRewards.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/FadeOverTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/Layers.h"
#include "game/mine/LoadManager.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/BoxLvlCompleted.h"
#include "game/rewards/BoxLvlController.h"

#include <string>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using ui::kGold;
using ui::kGreen;
using ui::kPanel;
using ui::kMuted;

// The chest, in world units (a cell is 1 unit, 54 px on a 540-wide phone; the drill is 0.8 across).
// Drawn 1.3 units wide (70 px), over half again as wide as the drill and a little wider than its cell,
// so the prize stands out from the ore around it at a glance without hiding the cells beside it; the
// rays behind it reach 2.4 units across. The painted chest is 1.25 units wide.
constexpr float kChestScale = 1.3f / 1.25f;
// Its body is narrower than the drill (0.8) so it drops down any shaft the drill has dug, and as tall
// as the painted chest (its bottom at -0.46 of the sprite), so it sits on the ground it rests on.
constexpr Vector2 kBodySize{0.78f, 0.92f * kChestScale};
constexpr float kBodyDrop = -0.02f; // the painted chest sits a little below its middle
// The drill opens it anywhere on the drawn chest.
constexpr Vector2 kTriggerSize{1.3f, 1.1f};
// The arrow nods in a frame of tenths of a unit: its dip to -4 is 0.4 units towards the chest. The frame
// sits 1.3 units over the chest's middle, so the arrow's tip stays above the lid (0.42 up) even at the
// bottom of the dip with the ease's overshoot.
constexpr float kArrowFrameY = 1.3f;
constexpr float kArrowFrameScale = 0.1f;
constexpr int kRaysOrder = 2;
constexpr int kChestOrder = 3;
constexpr int kArrowOrder = 6; // over the ore pieces and the hose

GameObject* Sprite(const std::string& name, engine::Transform* parent, const std::string& sprite, int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return go;
}

// The chest at a cell's lower-left corner (where the tile field puts it), drawn on the cell's middle.
GameObject* MakeBoxLvlCompleted() {
    GameObject* root = GameObject::Create("BoxLvlCompleted");
    root->SetLayer(game::Layers::RewardBoxBody);
    auto* box = root->AddComponent<game::BoxLvlCompleted>();
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep); // it must fall when the rock under it goes
    auto* ground = root->AddComponent<engine::BoxCollider2D>();
    ground->SetSize(kBodySize);
    ground->SetOffset({0.5f, 0.5f + kBodyDrop});
    ground->SetFriction(0.8f);
    box->body = body;
    box->ground = ground;

    GameObject* trigger = GameObject::Create("trigger", root->transform());
    trigger->SetLayer(game::Layers::RewardBox);
    trigger->transform()->SetLocalPosition({0.5f, 0.5f, 0.0f});
    auto* touch = trigger->AddComponent<engine::BoxCollider2D>();
    touch->SetSize(kTriggerSize);
    touch->SetIsTrigger(true);

    GameObject* view = GameObject::Create("view", root->transform());
    view->transform()->SetLocalPosition({0.5f, 0.5f, 0.0f});
    box->view = view;
    box->decorEffectRotate = Sprite("decorEffectRotate", view->transform(), "box_rays", kRaysOrder);
    Sprite("chest", view->transform(), "BoxLvlCompleted", kChestOrder)
        ->transform()
        ->SetLocalScale({kChestScale, kChestScale, 1.0f});
    GameObject* frame = GameObject::Create("arrowFrame", view->transform());
    frame->transform()->SetLocalPosition({0.0f, kArrowFrameY, 0.0f});
    frame->transform()->SetLocalScale({kArrowFrameScale, kArrowFrameScale, 1.0f});
    GameObject* arrow = Sprite("arrowUp", frame->transform(), "box_arrow", kArrowOrder);
    arrow->transform()->SetLocalScale({1.0f / kArrowFrameScale, 1.0f / kArrowFrameScale, 1.0f});
    box->arrowUp = arrow;
    return root;
}

// The window's layout. The coins leave from the card's picture, 300 over the screen's middle; the window
// stands 90 over it, so the picture is 210 over the window's middle, under the title.
constexpr float kWindowY = 90.0f;
constexpr Vector2 kWindowSize{920, 1220};
constexpr float kPictureY = 300.0f - kWindowY;

struct Card {
    GameObject* card = nullptr;
    engine::Text* value = nullptr;
    engine::Button* claim = nullptr;
};

// One reward card: the light, its big picture, its amount or name, what it gives, and the claim button.
Card MakeCard(const std::string& key, engine::Transform* window, const std::string& picture, const std::string& value,
              const std::string& caption, std::function<void()> claim) {
    Card c;
    engine::RectTransform* card = ui::MakeFill("card" + key, window);
    c.card = card->gameObject();
    ui::MakePicture("glow" + key, card->transform(), "reward_glow", {0, kPictureY}, {500, 500});
    ui::MakePicture("picture" + key, card->transform(), picture, {0, kPictureY}, {380, 380});
    c.value = ui::Emboss(ui::MakeText("card" + key + "ValueText", card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0, -10 - kWindowY}, {800, 150}, value, 110, kGold));
    c.value->minFontSize = 60; // a name ("Jackhammer") shrinks to one line
    ui::MakeText("caption" + key, card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140 - kWindowY}, {820, 90},
                 caption, 56, kMuted);
    c.claim = ui::MakeButton("btnClaim" + key, card->transform(), "Claim", {0.5f, 0.5f}, {0, -370 - kWindowY},
                             {620, 180}, kGreen, std::move(claim));
    c.card->SetActive(false);
    return c;
}

} // namespace

engine::Prefab BuildLevelBox(const RewardScene& scene) {
    // The next-level button: big and in the middle of the bottom, over the tool buttons (their tops at 250)
    // and clear of the dynamite's fire panel (up to 475); 150 high (75 px on a phone). It appears when the
    // reward has been claimed and does what the pause screen's "Next level" does.
    engine::Button* next = ui::MakeButton("btnBottomNextLvl", scene.hud, "Next level", {0.5f, 0.0f}, {0, 570},
                                          {640, 150}, kGreen, [] {
                                              if (game::LoadManager::Instance) game::LoadManager::Instance->OnNextLevel();
                                          });
    if (engine::Transform* label = next->transform()->Find("btnBottomNextLvlLabel"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->fontSize = 68;
    if (GameObject* drill = GameObject::Find("Drill")) {
        // It lets the drill show through when the drill goes behind it.
        auto* fade = next->gameObject()->AddComponent<engine::FadeOverTarget>();
        fade->target = drill;
        fade->targetSize = {1.0f, 1.2f};
    }
    // Under the upgrade panels and the pause screen, which cover it while they are open; over the play
    // area, which would take its presses.
    if (engine::Transform* play = scene.hud->Find("playArea"))
        next->transform()->SetSiblingIndex(play->GetSiblingIndex() + 1);
    next->gameObject()->SetActive(false);

    // The panel covers the screen: a press anywhere on it stays off the drill until a card is claimed.
    engine::RectTransform* panel = ui::MakeFill("panelUIBoxLvlCompleted", scene.hud);
    auto* controller = panel->gameObject()->AddComponent<game::BoxLvlController>();
    engine::Image* dark = ui::MakeFill("bgBoxLvlCompleted", panel->transform())->gameObject()->AddComponent<engine::Image>();
    dark->color = {0.0f, 0.0f, 0.0f, 0.6f};
    engine::Image* window = ui::MakePanel("windowBoxLvlCompleted", panel->transform(), {0.5f, 0.5f}, {0, kWindowY},
                                          kWindowSize, kPanel);
    window->sprite = "ui_panel";
    window->raycastTarget = false;
    ui::MakeText("titleBoxLvlCompleted", window->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50}, {840, 130},
                 "Level complete!", 92, kGold)
        ->bold = true;

    const Card hammer = MakeCard("JackHammer", window->transform(), "hammer_1", "Jackhammer",
                                 "Breaks the big rocks", ui::Call(controller, &game::BoxLvlController::ClaimJackHammer));
    const Card money = MakeCard("Money", window->transform(), "reward_coins", "+300$", "Money for upgrades",
                                ui::Call(controller, &game::BoxLvlController::ClaimMoney));
    const Card dynamite = MakeCard("Dynamite", window->transform(), "reward_dynamite", "+2", "Dynamite sticks",
                                   ui::Call(controller, &game::BoxLvlController::ClaimDynamite));
    controller->cardJackHammer = hammer.card;
    controller->cardMoney = money.card;
    controller->cardDynamite = dynamite.card;
    controller->cardMoneyValueText = money.value;
    controller->cardDynamiteValueText = dynamite.value;
    controller->btnBottomNextLvl = next->gameObject();

    // The coins fly over the panels to the money counter, from the money card's picture.
    engine::Transform* coinParent = scene.coinLayer ? scene.coinLayer : scene.hud;
    engine::RectTransform* effect = ui::MakeFill("safeAreaBalanceEffect", coinParent);
    auto* coins = effect->gameObject()->AddComponent<engine::ParticleAttractor>();
    engine::RectTransform* from =
        ui::MakeElement("uIPsEffectMoneyPosition", effect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {10, 10});
    coins->emitFrom = from;
    coins->target = scene.moneyCounter;
    controller->particleAttractor = coins;
    controller->uIPsEffectMoneyPosition = from;
    controller->safeAreaBalanceEffect = effect->gameObject();
    effect->gameObject()->SetActive(false);

    panel->gameObject()->SetActive(false);
    if (scene.ads) scene.ads->panelUIBoxLvlCompleted = panel->gameObject();
    return MakeBoxLvlCompleted;
}

} // namespace content
