// The achievements: the HUD button with its badge, the panel with the current group's rows, the group
// prize and progress, the toast that announces a finished achievement, the coins' layer, and the two sets
// of groups the A/B samples compare. Laid out on the 1080 x 1920 reference canvas: rows' texts 40 to 48
// points (20 to 24 pixels on a 540-wide phone), claim buttons 250 x 120, the close button 130.
#include "content/scenes/MineRewards.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/menus/AchievementController.h"
#include "game/menus/TypeAchiev.h"
#include "game/upgrades/PanelWindow.h"

#include <string>
#include <vector>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using game::TypeAchiev;

namespace {

using ui::kBlue;
using ui::kCancel;
using ui::kGold;
using ui::kGreen;
using ui::kPanel;
using ui::kRow;
using ui::kMuted;

// One achievement as the designer sets it: what it counts, how many, and its prize (money, or dynamite
// when the money is 0). Money prizes are whole coins of 25, so the player gets all of what the row shows.
struct AchievPlan {
    TypeAchiev type;
    int target;
    int money;
    int dynamite;
};
// A group: its achievements and its own prize (money in coins of 50, or dynamite).
struct GroupPlan {
    std::vector<AchievPlan> achievements;
    int prizeMoney;
    int prizeDynamite;
};

// What the first levels hold, as the sets below are measured against it (assets/levels): level 0 is 60
// rows whose first ~28 are dug for its target of 250 cells, mostly Dirt and Stone, with 14 Coal (rows
// 2-7), 10 Iron (rows 5-10), 9 Gold (rows 16-20), a few of its 23 Diamonds (rows 24-51) and one fortune
// box. Level 1 adds 16 Coal, 20 Iron, 10 Gold, 21 Diamonds, the first big tiles (a Big Coal in row 7, a
// Big Iron) and two boxes; level 2 brings Red stone (20, from row 33), Big Stone and Big Coal and three
// boxes; level 3 more of the same (19 Red stone, two Big Stones, two boxes). The cart pays 2 for Dirt, 4
// for Stone, 7 Coal, 12 Iron, 25 Gold, 30 Diamond and Red stone; a player ends level 0 (5 to 6 minutes)
// with some $2,000 to $4,000 earned. Dynamite is rare: a stick is worth a big prize, and an achievement
// that asks for sticks to be used comes right after the group whose prize gave them, so the player holds
// them when it becomes current (the prize is paid with the next group already current).
//
// "Achiev1": a steady ladder of small, quick prizes. Five groups of four; the first group is done within
// the first minutes of level 0 and something can be claimed every minute or so. Each group's rows pay
// roughly a tenth to a fifth of what the cart pays over the same stretch, and its prize as much again.
// Over the five groups it pays $4,775 and 4 sticks.
std::vector<GroupPlan> SetSteadyLadder() {
    return {
        // The first minutes of level 0: the top rows' ground, the coal seam, the first iron.
        {{{TypeAchiev::Dirt, 30, 50, 0},
          {TypeAchiev::Coal, 10, 75, 0},
          {TypeAchiev::Stone, 30, 75, 0},
          {TypeAchiev::Iron, 5, 100, 0}},
         200,
         0},
        // The rest of level 0: the gold band and its fortune box. The prize is the first stick.
        {{{TypeAchiev::Dirt, 100, 100, 0},
          {TypeAchiev::Gold, 5, 125, 0},
          {TypeAchiev::BoxFortune, 1, 150, 0},
          {TypeAchiev::Stone, 100, 100, 0}},
         0,
         1},
        // Level 1: use that stick, the iron and diamonds, the first big tile for the jackhammer.
        {{{TypeAchiev::Dynamite, 1, 150, 0},
          {TypeAchiev::Iron, 15, 150, 0},
          {TypeAchiev::Diamond, 5, 200, 0},
          {TypeAchiev::BigCoal, 1, 150, 0}},
         500,
         0},
        // Levels 1 and 2: the boxes of both, the first red stone. The prize is two sticks.
        {{{TypeAchiev::Stone, 200, 150, 0},
          {TypeAchiev::Coal, 25, 150, 0},
          {TypeAchiev::BoxFortune, 3, 250, 0},
          {TypeAchiev::RedStone, 10, 300, 0}},
         0,
         2},
        // Levels 2 and 3: the two sticks, the big stones, deeper gold and red stone.
        {{{TypeAchiev::Gold, 15, 250, 0},
          {TypeAchiev::BigStone, 2, 250, 0},
          {TypeAchiev::Dynamite, 2, 300, 0},
          {TypeAchiev::RedStone, 20, 0, 1}},
         1000,
         0},
    };
}

// "Achiev2": fewer, bigger prizes. Four groups of three over the same levels, each target two to three
// times as far as the ladder's and its prize as much bigger, so a claim comes every three minutes or so
// and the group prizes carry most of the money. Over the four groups it pays $4,900 and 4 sticks, about
// what the ladder pays, so the samples differ in rhythm, not in generosity: what the test measures is
// whether frequent small rewards or rarer big ones keep players digging.
std::vector<GroupPlan> SetBigPrizes() {
    return {
        // All of level 0.
        {{{TypeAchiev::Dirt, 100, 150, 0}, {TypeAchiev::Coal, 12, 150, 0}, {TypeAchiev::Iron, 8, 200, 0}},
         500,
         0},
        // The end of level 0 and level 1: two boxes. The prize is two sticks.
        {{{TypeAchiev::Stone, 200, 200, 0},
          {TypeAchiev::Gold, 8, 250, 0},
          {TypeAchiev::BoxFortune, 2, 300, 0}},
         0,
         2},
        // Levels 1 and 2: both sticks, the diamonds, both early Big Coals.
        {{{TypeAchiev::Dynamite, 2, 300, 0},
          {TypeAchiev::Diamond, 10, 400, 0},
          {TypeAchiev::BigCoal, 2, 300, 0}},
         750,
         0},
        // Levels 2 and 3.
        {{{TypeAchiev::RedStone, 15, 500, 0},
          {TypeAchiev::Coal, 40, 400, 0},
          {TypeAchiev::BigStone, 2, 0, 2}},
         500,
         0},
    };
}

// The row's picture of what an achievement counts.
std::string IconOf(TypeAchiev type) {
    switch (type) {
    case TypeAchiev::BoxFortune:
        return "BoxLvlCompleted"; // the treasure chest
    case TypeAchiev::Dynamite:
        return "icon_dynamite";
    default:
        return "ore_" + std::string(game::TypeAchievName(type));
    }
}

engine::Image* AddImage(engine::RectTransform* rect, const std::string& sprite) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* LeftText(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize,
                       Color color = Color::White()) {
    engine::Text* t = ui::MakeText(name, parent, anchor, {0.0f, 0.5f}, position, size, text, fontSize, color);
    t->alignment = engine::TextAnchor::MiddleLeft;
    return t;
}

// A prize display: its picture and its amount side by side, right-aligned in the row's right column.
GameObject* MakePrize(const std::string& name, engine::Transform* row, const std::string& icon,
                      engine::Text*& text) {
    engine::RectTransform* prize =
        ui::MakeElement(name, row, {1.0f, 0.5f}, {0.5f, 0.5f}, {-150, 62}, {260, 70});
    AddImage(
        ui::MakeElement(name + "Icon", prize->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {36, 0}, {64, 64}),
        icon);
    text = ui::Emboss(
        LeftText(name + "Text", prize->transform(), {0.0f, 0.5f}, {76, 0}, {184, 70}, "", 48, kGold));
    prize->gameObject()->SetActive(false);
    return prize->gameObject();
}

// One achievement's row: its picture (with the tick once claimed), description, progress and count on
// the left; the prize over the claim button on the right.
game::AchievItem MakeRow(engine::Transform* groupObj, int g, int i, const AchievPlan& plan) {
    const std::string key = std::to_string(g) + "_" + std::to_string(i);
    game::AchievItem item;
    item.typeAchiev = plan.type;
    item.maxValue = plan.target;
    item.money = plan.money;
    item.dynamiteCount = plan.dynamite;

    engine::Image* row = ui::MakePanel("rowAchiev_" + key, groupObj, {0.5f, 1.0f}, {0, -125.0f - 250.0f * i},
                                       {920, 230}, kRow);
    row->sprite = "ui_panel";
    row->raycastTarget = false;
    engine::Transform* t = row->transform();
    item.imageIcon =
        AddImage(ui::MakeElement("iconAchiev_" + key, t, {0.0f, 0.5f}, {0.5f, 0.5f}, {95, 0}, {140, 140}),
                 IconOf(plan.type));
    engine::Image* tick =
        AddImage(ui::MakeElement("iconCompleted_" + key, t, {0.0f, 0.5f}, {0.5f, 0.5f}, {150, -58}, {72, 72}),
                 "icon_tick");
    tick->gameObject()->SetActive(false);
    item.iconCompleted = tick->gameObject();

    item.descriptionText =
        ui::Emboss(LeftText("descriptionText_" + key, t, {0.0f, 0.5f}, {190, 58}, {470, 70}, "", 44));
    item.descriptionText->minFontSize = 34;
    engine::RectTransform* bar =
        ui::MakeElement("progressAchiev_" + key, t, {0.0f, 0.5f}, {0.0f, 0.5f}, {190, -8}, {440, 40});
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->interactable = false; // a gauge, not a control
    slider->colors.disabled = Color::White();
    item.progress = slider;
    item.valueText = LeftText("valueText_" + key, t, {0.0f, 0.5f}, {190, -70}, {440, 60}, "", 40, kMuted);

    engine::Text* moneyText = nullptr;
    engine::Text* dynamiteText = nullptr;
    item.moneyObj = MakePrize("moneyAchiev_" + key, t, "icon_coin", moneyText);
    item.dynamiteObj = MakePrize("dynamiteAchiev_" + key, t, "icon_dynamite", dynamiteText);
    item.moneyText = moneyText;
    item.dynamiteText = dynamiteText;

    engine::Button* claim =
        ui::MakeButton("btnClaim_" + key, t, "", {1.0f, 0.5f}, {-150, -40}, {250, 120}, kGreen, {});
    item.btnClaim = claim;
    item.btnText = ui::Emboss(ui::MakeLabel("btnClaimText_" + key, claim->transform(), "CLAIM", 48));
    claim->interactable = false;
    return item;
}

std::vector<game::GroupAchievItem> MakeGroups(engine::Transform* list, const std::string& prefix,
                                              const std::vector<GroupPlan>& plans) {
    std::vector<game::GroupAchievItem> groups;
    for (size_t g = 0; g < plans.size(); ++g) {
        game::GroupAchievItem group;
        engine::RectTransform* holder = ui::MakeFill(prefix + std::to_string(g), list);
        for (size_t i = 0; i < plans[g].achievements.size(); ++i)
            group.listAchiev.push_back(MakeRow(holder->transform(), static_cast<int>(g), static_cast<int>(i),
                                               plans[g].achievements[i]));
        group.groupObj = holder->gameObject();
        group.prizeMoney = plans[g].prizeMoney;
        group.prizeDynamite = plans[g].prizeDynamite;
        holder->gameObject()->SetActive(false);
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

void BuildAchievements(const RewardScene& scene) {
    engine::Transform* hud = scene.hud;
    // The HUD button: a trophy in the right-hand column under the upgrade buttons, with a badge when
    // something can be claimed. Made first, so the panel covers it.
    engine::Button* open = ui::MakeIconButton("btnAchievUI", hud, "icon_trophy", "", {1.0f, 1.0f},
                                              {-85, -700}, {130, 130}, kBlue, {});
    engine::Image* badge =
        ui::MakePanel("iconInfo", open->transform(), {1.0f, 1.0f}, {-12, -12}, {56, 56}, Color::White());
    badge->sprite = "ui_info";
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    // With the other HUD buttons, under the upgrade panels (which cover the HUD while open).
    if (engine::Transform* column = hud->Find("btnShopHammer"))
        open->transform()->SetSiblingIndex(column->GetSiblingIndex() + 1);

    // The controller's own object holds the panel and the toast: for a player in neither sample it is
    // switched off with everything on it.
    engine::RectTransform* root = ui::MakeFill("AchievementController", hud);
    auto* achiev = root->gameObject()->AddComponent<game::AchievementController>();
    achiev->btnAchievUI = open->gameObject();
    achiev->iconInfo = badge->gameObject();

    // The panel over the HUD: a dark backdrop that takes every press (a tap on it closes the panel) and
    // the card.
    engine::RectTransform* panel = ui::MakeFill("panelAchievements", root->transform());
    auto* window = panel->gameObject()->AddComponent<game::PanelWindow>();
    Ref<game::PanelWindow> windowRef = window;
    auto close = [windowRef] {
        if (windowRef) windowRef->Close();
    };
    engine::Image* dark =
        ui::MakeFill("bgAchievements", panel->transform())->gameObject()->AddComponent<engine::Image>();
    dark->color = {0.0f, 0.0f, 0.0f, 0.6f};
    dark->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(close);
    engine::Image* card =
        ui::MakePanel("cardAchievements", panel->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 1560}, kPanel);
    card->sprite = "ui_panel";
    window->card = card->gameObject();
    engine::Transform* c = card->transform();
    ui::MakeText("titleAchievements", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -30}, {700, 110}, "Achievements", 84,
                 kGold)
        ->bold = true;
    ui::MakeIconButton("btnCloseAchiev", c, "icon_close", "", {1.0f, 1.0f}, {-80, -80}, {130, 130}, kCancel,
                       close);

    // The group's prize: the chest, what it holds, and the amount.
    engine::Image* prize = ui::MakePanel("groupPrizeBlock", c, {0.5f, 1.0f}, {0, -250}, {920, 190}, kRow);
    prize->sprite = "ui_panel";
    prize->raycastTarget = false;
    AddImage(ui::MakeElement("groupPrizeChest", prize->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {100, 0},
                             {150, 150}),
             "BoxLvlCompleted");
    ui::Emboss(LeftText("groupPrizeLabel", prize->transform(), {0.0f, 0.5f}, {200, 36}, {420, 64},
                        "Group prize", 44));
    LeftText("groupPrizeHint", prize->transform(), {0.0f, 0.5f}, {200, -34}, {440, 60}, "Claim every task",
             38, kMuted);
    achiev->imgMoneyGroup = AddImage(ui::MakeElement("imgMoneyGroup", prize->transform(), {1.0f, 0.5f},
                                                     {0.5f, 0.5f}, {-230, 0}, {96, 96}),
                                     "icon_coin")
                                ->gameObject();
    achiev->imgDynamiteGroup = AddImage(ui::MakeElement("imgDynamiteGroup", prize->transform(), {1.0f, 0.5f},
                                                        {0.5f, 0.5f}, {-230, 0}, {96, 96}),
                                        "icon_dynamite")
                                   ->gameObject();
    achiev->imgDynamiteGroup->SetActive(false);
    achiev->groupValueText = ui::Emboss(
        LeftText("groupValueText", prize->transform(), {1.0f, 0.5f}, {-170, 0}, {160, 90}, "", 60, kGold));
    // $1000 and more shrink to stay on one line.
    achiev->groupValueText->minFontSize = 40;
    achiev->groupPrizeBlock = prize->gameObject();

    // The group's progress: claimed of all.
    engine::RectTransform* progress =
        ui::MakeElement("blockProgressObj", c, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -400}, {920, 70});
    engine::RectTransform* gauge = ui::MakeFill("sliderProgressGroup", progress->transform());
    // It holds the bar and the count, so it draws nothing itself: it marks the display as there.
    auto* groupSlider = gauge->gameObject()->AddComponent<engine::Slider>();
    groupSlider->interactable = false;
    achiev->sliderProgressGroup = groupSlider;
    achiev->groupProgressBar = ui::MakeElement("groupProgressBar", gauge->transform(), {0.0f, 0.5f},
                                               {0.0f, 0.5f}, {10, 0}, {700, 46})
                                   ->gameObject()
                                   ->AddComponent<engine::ProgressBar>();
    achiev->progressValueGroupText =
        ui::Emboss(ui::MakeText("progressValueGroupText", gauge->transform(), {1.0f, 0.5f}, {1.0f, 0.5f},
                                {-10, 0}, {180, 70}, "0 / 0", 44));
    achiev->blockProgressObj = progress->gameObject();

    // The list of the groups' rows, under the progress; only the current group's show.
    engine::RectTransform* list =
        ui::MakeElement("listAchievObj", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -460}, {920, 1000});
    achiev->listAchievObj = list;
    achiev->listGroupAchievItems = MakeGroups(list->transform(), "groupAchiev_", SetSteadyLadder());
    achiev->listGroupAchievItemsTest1 = MakeGroups(list->transform(), "groupAchievB_", SetBigPrizes());

    engine::Text* empty =
        ui::Emboss(ui::MakeText("blockTaskEmpty", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {860, 300},
                                "Every achievement is done!\nNew ones are on the way.", 52, kGold));
    empty->gameObject()->SetActive(false);
    achiev->blockTaskEmpty = empty->gameObject();
    panel->gameObject()->SetActive(false);

    // What the panel shows when it opens: the rows as they stand.
    Ref<game::AchievementController> ref = achiev;
    window->onOpen = [ref] {
        if (!ref || ref->IsAllGroupsDone()) return;
        ref->UpdateAllUIAchievItems();
        ref->UpdateGroupAchievItem(ref->listGroupAchievItems[static_cast<size_t>(ref->idxCurrentGroup)],
                                   true);
    };
    open->onClick.AddListener([windowRef] {
        if (windowRef) windowRef->Open();
    });

    // The toast slides down from above the top edge (it hangs from its lower edge). Low enough to rest
    // under the money counter, which is drawn over everything.
    engine::RectTransform* toast = ui::MakeElement("toastCompletedAchiev", root->transform(), {0.5f, 1.0f},
                                                   {0.5f, 0.0f}, {0, 0}, {880, 145});
    engine::Image* toastBack = toast->gameObject()->AddComponent<engine::Image>();
    // Opaque: the level's own toast may be passing behind it at the start of a visit.
    toastBack->color = {kPanel.r, kPanel.g, kPanel.b, 1.0f};
    toastBack->sprite = "ui_panel";
    toastBack->raycastTarget = false;
    achiev->toastImage = AddImage(
        ui::MakeElement("toastImage", toast->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {85, 0}, {110, 110}),
        "icon_trophy");
    ui::Emboss(LeftText("toastTitle", toast->transform(), {0.0f, 0.5f}, {165, 32}, {680, 56},
                        "Achievement done!", 38, kGold));
    achiev->toastDescription = ui::Emboss(
        LeftText("toastDescription", toast->transform(), {0.0f, 0.5f}, {165, -30}, {680, 70}, "", 46));
    achiev->toastDescription->minFontSize = 36;
    toast->gameObject()->SetActive(false);
    achiev->toastCompletedAchiev = toast;

    // The coins fly over everything to the money counter.
    engine::RectTransform* coins = ui::MakeFill("safeAreaBalanceEffect", scene.coinLayer);
    engine::RectTransform* from = ui::MakeElement("uIPsEffectMoneyPosition", coins->transform(), {0.5f, 0.5f},
                                                  {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* attractor = coins->gameObject()->AddComponent<engine::ParticleAttractor>();
    attractor->target = scene.moneyCounter;
    attractor->emitFrom = from;
    coins->gameObject()->SetActive(false);
    achiev->particleAttractor = attractor;
    achiev->uIPsEffectMoneyPosition = from;
    achiev->safeAreaBalanceEffect = coins->gameObject();
}

} // namespace content
