// The upgrade panels of the mine, laid out on the 1080 x 1920 reference canvas. The figures a player's
// thumb and eye need: HUD buttons 130 across (65 pixels on a 540-wide phone, like the scroll buttons
// above them), panel buttons at least 140 high (70 pixels), prices in 56-point type (28 pixels), the
// level in 64-point gold. A panel covers the whole play area while it is open: a press on it or on its
// backdrop never reaches the drill.
#include "content/scenes/MineUpgrades.h"

#include "content/prefabs/DrillVehicle.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/upgrades/PanelWindow.h"
#include "game/upgrades/ShopController.h"
#include "game/upgrades/UpdateDrill.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <string>

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

using ui::kBadge;
using ui::kBlue;
using ui::kCancel;
using ui::kGold;
using ui::kGreen;
using ui::kPanel;
using ui::kRow;
// Rewarded buttons are purple, so the player tells "watch an ad" from "pay" at a glance.
const Color kRewarded{0.62f, 0.36f, 0.9f, 1.0f};
using ui::kMuted;

engine::Image* AddImage(engine::RectTransform* rect, const std::string& sprite, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

// A red "!" on a button's top right corner that tells of something affordable behind it.
GameObject* MakeBadge(const std::string& name, engine::Transform* button) {
    engine::Image* badge = ui::MakePanel(name, button, {1.0f, 1.0f}, {-12, -12}, {56, 56}, kBadge);
    badge->sprite = "ui_info";
    badge->color = Color::White();
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

struct Window {
    game::PanelWindow* window = nullptr;
    engine::Transform* card = nullptr;
    engine::Button* close = nullptr;
};

// A panel over the whole screen: the backdrop (a tap on it closes the panel), the card with its title and
// its close button. It starts closed.
Window MakeWindow(const std::string& name, engine::Transform* hud, const std::string& title,
                  const std::string& subtitle, engine::Vector2 cardSize) {
    Window w;
    engine::RectTransform* root = ui::MakeFill("panel" + name, hud);
    w.window = root->gameObject()->AddComponent<game::PanelWindow>();
    Ref<game::PanelWindow> ref = w.window;
    auto close = [ref] {
        if (ref) ref->Close();
    };
    engine::Image* dark = ui::MakeFill("bg" + name, root->transform())->gameObject()->AddComponent<engine::Image>();
    dark->color = {0.0f, 0.0f, 0.0f, 0.6f};
    dark->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(close);

    engine::Image* card = ui::MakePanel("card" + name, root->transform(), {0.5f, 0.5f}, {0, 0}, cardSize, kPanel);
    card->sprite = "ui_panel";
    w.card = card->transform();
    w.window->card = card->gameObject();
    ui::MakeText("title" + name, card->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {cardSize.x - 300, 110},
                 title, 84, kGold)
        ->bold = true;
    ui::MakeText("subtitle" + name, card->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -145}, {cardSize.x - 120, 70},
                 subtitle, 44, kMuted);
    w.close = ui::MakeIconButton("btnClose" + name, card->transform(), "icon_close", "", {1.0f, 1.0f}, {-80, -80},
                                 {130, 130}, kCancel, close);
    root->gameObject()->SetActive(false);
    return w;
}

// The drill shop's row of one item: its picture, name and level on the left, and on the right the buy
// button, the button that gives the level for an ad, and (for a lockable item) the locked button.
game::ShopItem MakeShopRow(engine::Transform* card, const std::string& key, const std::string& label,
                           const std::string& icon, float y, bool lockable) {
    game::ShopItem item;
    engine::Image* row = ui::MakePanel("row" + key, card, {0.5f, 1.0f}, {0, y}, {920, 250}, kRow);
    row->sprite = "ui_panel";
    row->raycastTarget = false;
    engine::Transform* t = row->transform();
    AddImage(ui::MakeElement("icon" + key, t, {0.0f, 0.5f}, {0.5f, 0.5f}, {110, 0}, {170, 170}), "icon_" + icon);
    engine::Text* name =
        ui::Emboss(ui::MakeText("name" + key, t, {0.0f, 0.5f}, {0.0f, 0.5f}, {215, 42}, {380, 80}, label, 52));
    name->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* lv = ui::MakeText("levelLabel" + key, t, {0.0f, 0.5f}, {0.0f, 0.5f}, {215, -45}, {150, 80},
                                    "Level", 44, kMuted);
    lv->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* level =
        ui::Emboss(ui::MakeText("levelText" + key, t, {0.0f, 0.5f}, {0.0f, 0.5f}, {350, -45}, {150, 90}, "1", 64));
    level->color = kGold;
    level->alignment = engine::TextAnchor::MiddleLeft;
    item.levelText = level;

    const engine::Vector2 at{-200, 0};
    const engine::Vector2 size{340, 150};
    engine::Button* buy = ui::MakeButton("btnBuy" + key, t, "", {1.0f, 0.5f}, at, size, kGreen, {});
    item.btnBuy = buy;
    item.priceText = ui::Emboss(ui::MakeLabel("priceText" + key, buy->transform(), "", 56));

    engine::Button* rewarded = ui::MakeButton("btnBuyRewarded" + key, t, "", {1.0f, 0.5f}, at, size, kRewarded, {});
    // The ad mark at the left end, the price beside it.
    AddImage(ui::MakeElement("adMark" + key, rewarded->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {62, 0}, {88, 88}),
             "icon_ad");
    item.priceRewardText = ui::Emboss(ui::MakeText("priceRewardText" + key, rewarded->transform(), {0.5f, 0.5f},
                                                   {0.5f, 0.5f}, {44, 0}, {240, 130}, "", 56));
    rewarded->gameObject()->SetActive(false);
    item.btnBuyRewarded = rewarded;

    if (lockable) {
        engine::Button* blocked = ui::MakeButton("btnBlocked" + key, t, "", {1.0f, 0.5f}, at, size, kCancel, {});
        AddImage(ui::MakeElement("lock" + key, blocked->transform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {62, 0}, {84, 84}),
                 "icon_lock");
        ui::Emboss(ui::MakeText("lockedText" + key, blocked->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {44, 0},
                                {240, 130}, "Locked", 50));
        // Nothing to buy yet: pressing it does not look like a purchase.
        blocked->interactable = false;
        blocked->colors.disabled = Color::White();
        item.btnBlocked = blocked;
    }
    return item;
}

// A HUD button in the column under the pause button that opens a panel, closing any other one first.
engine::Button* MakeOpener(const std::string& name, engine::Transform* hud, const std::string& icon, float y,
                           game::PanelWindow* window, const std::vector<game::PanelWindow*>& all) {
    Ref<game::PanelWindow> ref = window;
    std::vector<Ref<game::PanelWindow>> others;
    for (game::PanelWindow* w : all)
        if (w != window) others.emplace_back(w);
    return ui::MakeIconButton(name, hud, icon, "", {1.0f, 1.0f}, {-85, y}, {130, 130}, kBlue, [ref, others] {
        for (const auto& o : others)
            if (o && o->isOpen()) o->gameObject()->SetActive(false);
        if (ref) ref->Open();
    });
}

} // namespace

UpgradePanels BuildUpgradePanels(engine::Transform* hud, const DrillVehicle& vehicle, engine::Button* useHammer) {
    UpgradePanels out;

    // The drill shop.
    Window shopWindow = MakeWindow("Shop", hud, "Drill shop", "Upgrade the drill, hose and cart", {980, 1420});
    // The panels' controllers live on objects of their own: a panel's window is inactive while closed, and
    // the controllers work all the time (badges, purchases pushed at once, the jackhammer's unlock).
    auto* shop = GameObject::Create("ShopController")->AddComponent<game::ShopController>();
    struct RowSpec {
        const char* key;
        const char* label;
        const char* icon;
    };
    const RowSpec rows[] = {{"Engine", "Engine", "engine"},
                            {"Rope", "Hose", "rope"},
                            {"Car", "Cart", "cart"},
                            {"DrillHammer", "Hammer", "hammer_engine"}};
    float y = -390;
    for (const RowSpec& r : rows) {
        shop->itemsShop.push_back(MakeShopRow(shopWindow.card, r.key, r.label, r.icon, y,
                                              std::string(r.key) == "DrillHammer"));
        y -= 280;
    }

    // The drill's shovel cells: four slots in a square, as they sit on the drill head.
    Window cellsWindow =
        MakeWindow("UpdateDrill", hud, "Shovels", "More and better shovels dig faster", {980, 1420});
    auto* cells = GameObject::Create("UpdateDrill")->AddComponent<game::UpdateDrill>();
    // Level + 1 picks the picture: entry 1 is the empty slot.
    cells->listImgCell = {"cell_0", "cell_0", "cell_1", "cell_2", "cell_3", "cell_4", "cell_5"};
    cells->listImgDrillShovels = {"shovel_1", "shovel_1", "shovel_2", "shovel_3", "shovel_4", "shovel_5"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const float x = i % 2 == 0 ? -225.0f : 225.0f;
        const float cy = i < 2 ? -520.0f : -1020.0f;
        engine::Image* box = ui::MakePanel("cell" + n, cellsWindow.card, {0.5f, 1.0f}, {x, cy}, {420, 470}, kRow);
        box->sprite = "ui_panel";
        box->raycastTarget = false;
        game::DrillCell cell;
        cell.cellImg = AddImage(
            ui::MakeElement("cellImg" + n, box->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -15}, {230, 230}), "cell_0");
        ui::MakeText("cellLabel" + n, box->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -250}, {380, 60},
                     "Slot " + n, 42, kMuted);
        engine::Button* buy =
            ui::MakeButton("btnBuyCell" + n, box->transform(), "", {0.5f, 0.0f}, {0, 85}, {360, 140}, kGreen, {});
        cell.cellBtnBuy = buy;
        cell.cellPriceText = ui::Emboss(ui::MakeLabel("cellPriceText" + n, buy->transform(), "", 56));
        cell.drillSp = vehicle.shovelSlots[static_cast<size_t>(i)]->GetComponent<engine::SpriteRenderer>();
        cells->drillCells.push_back(cell);
    }

    // The jackhammer.
    Window hammerWindow = MakeWindow("JackHammer", hud, "Jackhammer", "Breaks the big rocks the drill cannot", {980, 1080});
    auto* hammer = GameObject::Create("UpdateJackHammer")->AddComponent<game::UpdateJackHammer>();
    hammer->img = AddImage(ui::MakeElement("imgHammer", hammerWindow.card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -230},
                                           {400, 400}),
                           "hammer_1");
    engine::Button* upgrade = ui::MakeButton("btnUpdateHammer", hammerWindow.card, "", {0.5f, 0.0f}, {0, 150},
                                             {460, 160}, kGreen, {});
    hammer->btnUpdate = upgrade;
    hammer->priceText = ui::Emboss(ui::MakeLabel("priceTextHammer", upgrade->transform(), "", 60));
    hammer->spriteHammer = vehicle.stick->GetComponent<engine::SpriteRenderer>();
    // Level picks the panel picture (entry 0 is never shown), level - 1 the bit on the drill.
    hammer->listIconsCell = {"hammer_1", "hammer_1", "hammer_2", "hammer_3", "hammer_4", "hammer_5", "hammer_6"};
    for (int level = 1; level <= 6; ++level) hammer->listIconsShovel.push_back("jackhammer_bit_" + std::to_string(level));
    // The tip: a bubble over the jackhammer's button, then an arrow at the shop button. The controller
    // turns the arrow a quarter turn clockwise, so an arrow pointing up ends pointing right, at the button.
    hammer->tipsMessage = [] {
        engine::RectTransform* bubble = ui::MakeElement("tipsMessage", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                        {720, 200});
        auto* back = bubble->gameObject()->AddComponent<engine::Image>();
        back->sprite = "ui_panel";
        back->color = {0.98f, 0.9f, 0.62f, 0.97f};
        back->raycastTarget = false;
        ui::MakeLabel("tipsMessageText", bubble->transform(), "New tool: the jackhammer!\nTap it to break big rocks.",
                      42, {0.22f, 0.14f, 0.08f, 1.0f})
            ->bold = true;
        return bubble->gameObject();
    };
    hammer->arrowDown = [] {
        engine::RectTransform* arrow =
            ui::MakeElement("arrowDown", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
        AddImage(arrow, "icon_up");
        return arrow->gameObject();
    };
    hammer->btnUseHammer = useHammer;

    // The HUD buttons, in a column under the pause button at the top right, each with its badge. Up there
    // they leave the bottom to the tools and the tip over the jackhammer's button, and the tip's arrow
    // has room at the left of the jackhammer's.
    const std::vector<game::PanelWindow*> windows{shopWindow.window, cellsWindow.window, hammerWindow.window};
    engine::Button* openShop = MakeOpener("btnShop", hud, "icon_shop", -250, shopWindow.window, windows);
    engine::Button* openCells = MakeOpener("btnUpdateDrill", hud, "icon_cells", -400, cellsWindow.window, windows);
    engine::Button* openHammer =
        MakeOpener("btnShopHammer", hud, "icon_hammer_up", -550, hammerWindow.window, windows);
    shop->iconInfo = MakeBadge("iconInfoShop", openShop->transform());
    cells->iconInfo = MakeBadge("iconInfoUpdateDrill", openCells->transform());
    hammer->iconInfo = MakeBadge("iconInfoJackHammer", openHammer->transform());
    hammer->btnShopHammer = openHammer;
    // The panels cover the HUD buttons: a tap on one while a panel is open lands on the backdrop and
    // closes the panel.
    for (game::PanelWindow* w : windows) w->transform()->SetAsLastSibling();
    // Locked until the jackhammer panel starts and finds it unlocked.
    openHammer->gameObject()->SetActive(false);

    // What a panel redraws when it opens, and twice a second while it is open.
    Ref<game::ShopController> shopRef = shop;
    Ref<game::UpdateDrill> cellsRef = cells;
    Ref<game::UpdateJackHammer> hammerRef = hammer;
    shopWindow.window->onOpen = shopWindow.window->onRefresh = [shopRef] {
        if (shopRef) shopRef->UpdateUIAllItems();
    };
    cellsWindow.window->onOpen = cellsWindow.window->onRefresh = [cellsRef] {
        if (cellsRef) cellsRef->UpdateUIAllCells(false);
    };
    hammerWindow.window->onOpen = [hammerRef] {
        if (hammerRef) hammerRef->UpdateUICell();
    };
    // Refitting the bit each time would rebuild its shape: the refresh redraws the panel alone.
    hammerWindow.window->onRefresh = [hammerRef] {
        if (hammerRef) hammerRef->UpdateUIPanel();
    };

    out.shop = shop;
    out.cells = cells;
    out.jackHammer = hammer;
    out.closeButtons = {shopWindow.close, cellsWindow.close, hammerWindow.close};
    return out;
}

} // namespace content
