// The world map: the sea, the islands one page each on a strip the player swipes, their level panels,
// the start and back buttons and the gem counter.
#include "content/scenes/MenuScreens.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuScreenSwitch.h"
#include "game/menus/PageArrows.h"
#include "game/menus/SwipeController.h"

#include <array>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr int kIslands = 4;
constexpr float kPageWidth = 1080.0f;

// What sets one island apart: its name, its picture, its colours and the levels it holds.
struct IslandLook {
    const char* title;
    const char* sprite;
    Color panel;  // the level panel
    Color button; // its level buttons
    int firstLevel;
    int levelCount;
};

const std::array<IslandLook, kIslands> kLooks{{
    {"Grass Island", "island_grass", {0.2f, 0.42f, 0.18f, 0.95f}, {0.36f, 0.72f, 0.28f, 1.0f}, 0, 2},
    {"Desert Island", "island_desert", {0.5f, 0.36f, 0.18f, 0.95f}, {0.9f, 0.62f, 0.25f, 1.0f}, 2, 5},
    {"Ice Island", "island_ice", {0.2f, 0.36f, 0.55f, 0.95f}, {0.4f, 0.7f, 0.95f, 1.0f}, 7, 8},
    {"Lava Island", "island_lava", {0.32f, 0.12f, 0.1f, 0.95f}, {0.85f, 0.32f, 0.15f, 1.0f}, 15, 0},
}};

// A closed island's picture and its route-end marker wait in a dark tint; opening makes them white.
constexpr Color kLockedTint{0.38f, 0.4f, 0.48f, 1.0f};
constexpr Color kGemBadge{0.62f, 0.3f, 0.9f, 1.0f};

engine::Image* AddImage(RectTransform* rect, const std::string& sprite, bool catchesPresses = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = catchesPresses;
    return image;
}

// One island's card: title, picture (with the lock), the progress gauge, and the price badge that buys
// it with gems.
game::IslandItem BuildCard(int i, Transform* strip, game::MainMenu* menu, std::vector<RectTransform*>& cards) {
    const IslandLook& look = kLooks[static_cast<size_t>(i)];
    const std::string key = std::to_string(i);
    RectTransform* card =
        ui::MakeElement("island_" + key, strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPageWidth * i, 0}, {1000, 1300});
    cards.push_back(card);
    game::IslandItem item;

    engine::Text* title = ui::Emboss(ui::MakeText("islandTitle_" + key, card->transform(), {0.5f, 0.5f},
                                                  {0.5f, 0.5f}, {0, 570}, {900, 130}, look.title, 86, ui::kGold));
    title->outlineWidth = 6.0f;

    RectTransform* pictureRect =
        ui::MakeElement("islandImg_" + key, card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {900, 900});
    engine::Image* picture = AddImage(pictureRect, look.sprite);
    item.img = picture;
    if (i > 0) {
        picture->color = kLockedTint;
        RectTransform* lock = ui::MakeElement("islandLock_" + key, pictureRect->transform(), {0.5f, 0.5f},
                                              {0.5f, 0.5f}, {0, 40}, {240, 240});
        AddImage(lock, "icon_lock");
        item.blockedIcon = lock->gameObject();
    }

    // The gauge and its figure under the picture; a closed island shows its price badge there instead.
    RectTransform* bar =
        ui::MakeElement("progressIsland_" + key, card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, -560}, {620, 56});
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->interactable = false; // a gauge, not a control
    slider->colors.disabled = Color::White();
    item.progress = slider;
    // Empty until the island is drawn open, so a closed card shows no figure.
    engine::Text* percent = ui::Emboss(ui::MakeText("percentProgressText_" + key, card->transform(), {0.5f, 0.5f},
                                                    {0.0f, 0.5f}, {240, -560}, {220, 90}, "", 60));
    percent->alignment = engine::TextAnchor::MiddleLeft;
    item.percentProgressText = percent;

    if (i > 0) {
        engine::Button* badge = ui::MakeButton("btnGems_" + key, card->transform(), "", {0.5f, 0.5f}, {0, -560},
                                               {540, 140}, kGemBadge,
                                               ui::Call(menu, &game::MainMenu::CheckNewOpenIslandPerGem));
        AddImage(ui::MakeElement("btnGemsIcon_" + key, badge->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {72, 4},
                                 {96, 96}),
                 "icon_gem");
        engine::Text* price = ui::Emboss(ui::MakeText("gemPriceText_" + key, badge->transform(), {0.0f, 0.5f},
                                                      {0.0f, 0.5f}, {130, 0}, {390, 110}, "0 / 0", 56));
        price->alignment = engine::TextAnchor::MiddleLeft;
        price->minFontSize = 36;
        item.priceGems = price;
    }
    return item;
}

// The level buttons of one island, from its first level at the bottom to its last at the top, winding
// left and right; the panel's levels scroll when they do not fit.
void BuildLevelButtons(int island, RectTransform* panel, game::MainMenu* menu) {
    const IslandLook& look = kLooks[static_cast<size_t>(island)];
    if (look.levelCount == 0) {
        ui::Emboss(ui::MakeText("comingSoonText", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40},
                                {820, 400}, "New mines are on the way!\nKeep digging.", 64, ui::kGold));
        return;
    }
    // Five levels fit the panel; the ice island's eight scroll.
    constexpr float kStep = 212.0f;
    constexpr float kViewHeight = 1160.0f;
    const float needed = kStep * static_cast<float>(look.levelCount) + 60.0f;
    Transform* holder = panel->transform();
    RectTransform* column = nullptr;
    if (needed > kViewHeight) {
        RectTransform* view = ui::MakeElement("levelScroll_" + std::to_string(island), holder, {0.5f, 0.5f},
                                              {0.5f, 0.5f}, {0, -60}, {900, kViewHeight});
        // See-through, but it catches the drags that scroll it.
        view->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.12f};
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        column = ui::MakeElement("levelColumn_" + std::to_string(island), view->transform(), {0.5f, 0.0f},
                                 {0.5f, 0.0f}, {0, 0}, {900, needed});
        scroll->content = column;
        scroll->vertical = true;
    } else {
        column = ui::MakeElement("levelColumn_" + std::to_string(island), holder, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, -60}, {900, kViewHeight});
    }
    const float bottom = needed > kViewHeight ? 30.0f : (kViewHeight - needed) * 0.5f + 30.0f;
    for (int k = 0; k < look.levelCount; ++k) {
        const int n = look.firstLevel + k;
        const std::string key = std::to_string(n);
        static constexpr float kWind[] = {-190.0f, 0.0f, 190.0f, 0.0f};
        const Vector2 at{kWind[k % 4], bottom + kStep * (static_cast<float>(k) + 0.5f)};
        // The trail between this level and the next.
        if (k + 1 < look.levelCount) {
            const Vector2 next{kWind[(k + 1) % 4], at.y + kStep};
            const Vector2 mid = (at + next) * 0.5f;
            for (int dot = -1; dot <= 1; ++dot) {
                const Vector2 p = mid + (next - at) * (0.22f * static_cast<float>(dot));
                engine::Image* step = ui::MakePanel("trail_" + key + "_" + std::to_string(dot + 1),
                                                    column->transform(), {0.5f, 0.0f}, p, {34, 34},
                                                    {1.0f, 0.95f, 0.8f, 0.8f});
                step->sprite = "ui_round";
                step->raycastTarget = false;
            }
        }
        engine::Ref<game::MainMenu> ref = menu;
        engine::Image* face = ui::MakePanel("btnLevel_" + key, column->transform(), {0.5f, 0.0f}, at, {210, 210},
                                            look.button);
        face->sprite = "ui_round";
        auto* button = face->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([ref, n] {
            if (ref) ref->OnStartSelectedLvl(n);
        });
        ui::Emboss(ui::MakeLabel("btnLevelText_" + key, button->transform(), std::to_string(n + 1), 84));
        RectTransform* done = ui::MakeElement("iconCompleted_" + key, button->transform(), {1.0f, 0.0f},
                                              {0.5f, 0.5f}, {-26, 26}, {96, 96});
        AddImage(done, "icon_tick");
        done->gameObject()->SetActive(false);
        // A locked level's face: a darker disc over its number, with the lock.
        engine::Image* lockFace = ui::MakePanel("iconBlock_" + key, button->transform(), {0.5f, 0.5f}, {0, 0},
                                                {200, 200}, {look.button.r * 0.55f, look.button.g * 0.55f,
                                                             look.button.b * 0.55f, 1.0f});
        lockFace->sprite = "ui_round";
        lockFace->raycastTarget = false;
        AddImage(ui::MakeElement("iconBlockLock_" + key, lockFace->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, 0}, {130, 130}),
                 "icon_lock");
        RectTransform* lock = lockFace->gameObject()->GetComponent<RectTransform>();
        lock->gameObject()->SetActive(false);
        menu->levelItemBtns[static_cast<size_t>(n)] = {button, done->gameObject(), lock->gameObject()};
    }
}

// The route markers: a boat that bobs beside an island, towards the next one, and the flag where the
// route from the island before lands.
RectTransform* Marker(const std::string& name, Transform* card, const std::string& sprite, Vector2 at) {
    RectTransform* rect = ui::MakeElement(name, card, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {170, 170});
    AddImage(rect, sprite);
    return rect;
}

} // namespace

engine::GameObject* BuildWorldMap(MenuParts& parts) {
    engine::Canvas* canvas = ui::MakeCanvas("canvasWorldMap", 10);
    Transform* root = canvas->transform();
    engine::Image* sea = ui::MakeFill("worldMapBackground", root)->gameObject()->AddComponent<engine::Image>();
    sea->sprite = "worldmap_sea";
    sea->raycastTarget = false;

    // The page area: everything on the strip sends its presses here, so a drag anywhere on an island
    // turns the page.
    RectTransform* swipeRect = ui::MakeFill("swipeArea", root);
    swipeRect->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    auto* swipeEvents = swipeRect->gameObject()->AddComponent<engine::PointerEvents>();
    RectTransform* strip = ui::MakeElement("islandListObj", swipeRect->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0, 100}, {1080, 1300});

    // The swiper starts before the map, which subscribes to its page changes in its own start.
    auto* swiper = GameObject::Create("SwipeController")->AddComponent<game::SwipeController>();
    swiper->maxPage = kIslands;
    swiper->pageStep = {-kPageWidth, 0.0f, 0.0f};
    swiper->levelPagesRect = strip;
    swiper->tweenType = engine::Ease::OutCubic;
    swiper->swipeArea = swipeEvents;

    auto* menu = GameObject::Create("MainMenu")->AddComponent<game::MainMenu>();
    menu->swipeController = swiper;
    menu->islandListObj = strip;
    menu->panelLoading = parts.panelLoading;
    menu->loadingText = parts.loadingText;
    menu->audioClick = engine::AudioClipLibrary::Find("click");
    menu->openNewIslandSound = engine::AudioClipLibrary::Find("magic");
    // No music of its own: the level map plays the menu's loop, and two copies would play at once.
    menu->audioBgMusic = nullptr;

    std::vector<RectTransform*> cards;
    for (int i = 0; i < kIslands; ++i)
        menu->listIsland.push_back(BuildCard(i, strip->transform(), menu, cards));
    menu->startMiniInsland1 = Marker("startMiniInsland1", cards[0]->transform(), "marker_boat", {360, 95});
    menu->startMiniInsland2 = Marker("startMiniInsland2", cards[1]->transform(), "marker_boat", {360, 95});
    menu->startMiniInsland3 = Marker("startMiniInsland3", cards[2]->transform(), "marker_boat", {360, 95});
    const std::array<const char*, 3> ends{"endMiniInsland2", "endMiniInsland3", "endMiniInsland4"};
    std::array<engine::Image*, 3> flags{};
    for (int i = 1; i < kIslands; ++i) {
        flags[static_cast<size_t>(i - 1)] =
            Marker(ends[static_cast<size_t>(i - 1)], cards[static_cast<size_t>(i)]->transform(), "marker_flag",
                   {-370, -75})
                ->gameObject()
                ->GetComponent<engine::Image>();
        flags[static_cast<size_t>(i - 1)]->color = kLockedTint;
    }
    menu->endMiniInsland2 = flags[0];
    menu->endMiniInsland3 = flags[1];
    menu->endMiniInsland4 = flags[2];

    // The opening burst, over the middle of the island shown.
    RectTransform* burst = ui::MakeElement("psOpenIsland", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    auto* effect = burst->gameObject()->AddComponent<engine::ParticleSystem>();
    effect->sprite = "particle_spark";
    effect->startColor = ui::kGold;
    effect->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    effect->emissionRate = 160.0f;
    effect->duration = 0.6f;
    effect->lifetime = 1.1f;
    effect->lifetimeRange = 0.3f;
    effect->startSpeed = 7.0f;
    effect->startSpeedRange = 2.5f;
    effect->startSize = 1.1f;
    effect->startSizeRange = 0.4f;
    effect->endSize = 0.3f;
    effect->emitterShapeRadius = 1.5f;
    effect->maxParticles = 200;
    effect->simulateInWorldSpace = false;
    burst->gameObject()->SetActive(false);
    menu->psOpenIsland = effect;

    // The level panels come down over the pages; while one shows, its backing takes every press, so the
    // hidden pages never turn under it.
    RectTransform* contents = ui::MakeFill("contentIslandObj", root);
    contents->gameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    menu->contentIslandObj = contents;
    menu->levelItemBtns.resize(game::MainMenu::kLevelCount);
    for (int i = 0; i < kIslands; ++i) {
        const IslandLook& look = kLooks[static_cast<size_t>(i)];
        engine::Image* panel =
            ui::MakePanel("contentIsland_" + std::to_string(i), contents->transform(), {0.5f, 0.5f}, {0, 70},
                          {980, 1340}, look.panel);
        panel->sprite = "ui_panel";
        ui::Emboss(ui::MakeText("contentTitle_" + std::to_string(i), panel->transform(), {0.5f, 1.0f},
                                {0.5f, 1.0f}, {0, -30}, {900, 110}, look.title, 76, ui::kGold));
        auto* rect = panel->gameObject()->GetComponent<RectTransform>();
        BuildLevelButtons(i, rect, menu);
        panel->gameObject()->SetActive(false);
        menu->listContentIsland.push_back(rect);
    }
    contents->gameObject()->SetActive(false);

    // The arrow that marks the next level: copied onto that level's button.
    menu->imgArrowDown = [] {
        RectTransform* arrow = ui::MakeElement("imgArrowDown", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
        AddImage(arrow, "icon_down");
        return arrow->gameObject();
    };

    // The gem counter at the top.
    engine::Image* gems = ui::MakePanel("panelGems", root, {0.5f, 1.0f}, {0, -115}, {330, 120}, ui::kPanel);
    gems->sprite = "ui_panel";
    gems->raycastTarget = false;
    AddImage(ui::MakeElement("gemIcon", gems->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {62, 0}, {90, 90}), "icon_gem");
    engine::Text* balance = ui::Emboss(ui::MakeText("balanceText", gems->transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                                    {118, 0}, {200, 100}, "0", 62));
    balance->alignment = engine::TextAnchor::MiddleLeft;
    balance->minFontSize = 36;
    menu->balanceText = balance;

    engine::Button* start = ui::MakeButton("btnStart", root, "PLAY", {0.5f, 0.0f}, {0, 200}, {460, 170}, ui::kGreen,
                                           ui::Call(menu, &game::MainMenu::OnBtnStart));
    start->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 80;
    menu->btnStart = start;

    engine::Button* back = ui::MakeIconButton("btnBack", root, "icon_back", "", {0.0f, 1.0f}, {120, -115},
                                              {150, 150}, ui::kBlue, ui::Call(menu, &game::MainMenu::OnBtnBack));
    back->gameObject()->SetActive(false);
    menu->btnBack = back->gameObject();

    // Arrows at the pages' sides turn them too, for a player who has not found the swipe.
    auto* arrows = GameObject::Create("PageArrows")->AddComponent<game::PageArrows>();
    arrows->swipeController = swiper;
    engine::Button* previous = ui::MakeIconButton("btnPagePrev", root, "icon_back", "", {0.0f, 0.5f}, {80, 60},
                                                  {130, 130}, ui::kBlue, ui::Call(arrows, &game::PageArrows::Previous));
    engine::Button* next = ui::MakeIconButton("btnPageNext", root, "icon_back", "", {1.0f, 0.5f}, {-80, 60},
                                              {130, 130}, ui::kBlue, ui::Call(arrows, &game::PageArrows::Next));
    // The same arrow, turned to point right.
    next->transform()->Find("btnPageNextIcon")->SetEulerZ(180.0f);
    previous->gameObject()->SetActive(false);
    arrows->previous = previous->gameObject();
    arrows->next = next->gameObject();

    // The sound panel, as on the level map, from the bottom left beside the start button.
    engine::Ref<GameObject> soundRef = parts.soundSettings;
    engine::Ref<game::MainMenu> menuRef = menu;
    ui::MakeIconButton("btnSoundWorldMap", root, "icon_sound_on", "", {0.0f, 0.0f}, {120, 200}, {150, 150}, ui::kBlue,
                       [soundRef, menuRef] {
                           if (menuRef) menuRef->PlayClick();
                           if (GameObject* panel = soundRef.Get()) panel->SetActive(true);
                       });

    ui::MakeButton("btnLevelMap", root, "Map", {1.0f, 1.0f}, {-140, -115}, {200, 130}, ui::kBlue,
                   ui::Call(parts.screens, &game::MenuScreenSwitch::ShowLevelMap));
    return canvas->gameObject();
}

} // namespace content
