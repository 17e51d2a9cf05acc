// The world map: islands, their opening by progress and by gems, the level panels and the start button.
#include "game/menus/MainMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/menus/PreloadManager.h"
#include "game/menus/SwipeController.h"
#include "game/services/ProductAnalytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

using engine::PlayerPrefs;

// "{0}" of a float in the general number format: the shortest text that reads back as the same value.
std::string General(float value) {
    return engine::ShortestText(value);
}

// The height the panels slide by: the canvas's, so they leave and enter wholly out of sight on any screen.
float ScreenHeight() {
    return engine::Screen::canvasRect().height;
}

// An unset or vanished reference is skipped, so callers can pass optional scene objects without
// checking them first.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

engine::RectTransform* RectOf(engine::Component* component) {
    return component ? component->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Back and forth forever, linear, over 2 s: the route markers and the island pictures.
void BobY(engine::RectTransform* rect, float endY) {
    // Looping forever in yoyo mode swings the rect between the position it has now and endY, so
    // the place it was given in the scene is the other end of the swing.
    if (!rect) return;
    engine::TweenAnchorPosY(rect, endY, 2.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace

void MainMenu::Awake() {
    Instance = this;
}

void MainMenu::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

// The order matters. The wallet and the completion flags are read first because the island cards
// show prices and progress from them, and availableIsland must be filled before the markers,
// CheckNewOpenIsland and the start button consult it. InitMusic makes the audioSource that the
// opening effect and the clicks play through.
void MainMenu::Start() {
    listLevels.clear();
    availableIsland.clear();
    maxLevel = 0;
    isMainMenu = true;
    priceIsland2 = 25;
    priceIsland3 = 300;
    priceIsland4 = 1000;

    // The start button follows the shown page, so each page change checks it again. The handler
    // tests its own reference first, since the event may fire after this component is gone.
    if (SwipeController* swiper = swipeController.Get()) {
        engine::Ref<MainMenu> self = this;
        swiper->eventChangePage.AddListener([self] {
            if (self) self->CheckAvailableBtnStart();
        });
    }

    // The map works with the player's own gems (the stored gem wallet), so the price badges compare what
    // the player has and buying an island with gems spends real gems.
    balanceGem = PlayerPrefs::GetInt(Tags::BalanceGem, KeyDefaults::BalanceGem);
    UpdateBalanceUI();

    for (int n = 0; n < kLevelCount; ++n) {
        const int done = PlayerPrefs::GetInt(GetStringLvl(n), KeyDefaults::LevelCompleted);
        listLevels.push_back(done);
        // The highest completed level decides, not the count: with only levels 0 and 2 done,
        // maxLevel is 3.
        if (done == 1) maxLevel = n + 1;
    }

    for (size_t i = 0; i < listIsland.size(); ++i) {
        const int idx = static_cast<int>(i);
        if (idx == 0) {
            UpdateIsland(true, listIsland[0], 0, false);
            availableIsland.push_back(1);
            continue;
        }
        // This is the stored flag alone. An island whose threshold has just been reached is still
        // drawn closed here; CheckNewOpenIsland stores it and its effect redraws the card.
        const int open = PlayerPrefs::GetInt(GetIsland(idx), KeyDefaults::IslandOpen);
        // With the badge: an open island shows none, a closed one the player's gems against its price.
        UpdateIsland(open == 1, listIsland[i], idx, true);
        availableIsland.push_back(open);
    }

    // Runs once listLevels is complete, because each button also looks at the flags of the levels
    // before and after it. The shorter of the two lists sets the end.
    for (size_t n = 0; n < levelItemBtns.size() && n < listLevels.size(); ++n)
        UpdateLevelBtnUI(levelItemBtns[n], listLevels[n], static_cast<int>(n));

    InitMusic();

    // A marker is tinted here only when both the progress and the stored flag agree, and only if
    // the markers before it passed too. Islands opened later get their tint from OpenIslandEffect.
    if (maxLevel >= 2 && GetIslandStatusAvailable(1)) {
        TintMarkerOpen(1);
        if (maxLevel >= 7 && GetIslandStatusAvailable(2)) {
            TintMarkerOpen(2);
            if (maxLevel >= 15 && GetIslandStatusAvailable(3)) TintMarkerOpen(3);
        }
    }

    CheckNewOpenIsland();
    EnableAnimMiniIsland();
    CheckAvailableBtnStart();

    if (engine::Button* start = btnStart.Get())
        engine::TweenScale(start->transform(), 1.1f, 1.0f)
            .SetEase(engine::Ease::InOutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

std::string MainMenu::GetStringLvl(int lvl) {
    return Tags::Key(Tags::LevelCompleted, lvl);
}

std::string MainMenu::GetIsland(int idx) {
    return Tags::Key(Tags::IslandOpen, idx);
}

// An index outside the list counts as closed, so callers may ask about an island the scene doesn't
// have.
bool MainMenu::GetIslandStatusAvailable(int idx) const {
    return idx >= 0 && static_cast<size_t>(idx) < availableIsland.size() && availableIsland[idx] == 1;
}

// The id counts islands from 0 while the price fields count from 1, so id 1 costs priceIsland2.
// Other ids also fall back to that price.
int MainMenu::GetIslandPriceGem(int id) const {
    if (id == 3) return priceIsland4;
    if (id == 2) return priceIsland3;
    return priceIsland2;
}

// The fraction of the island's levels done, derived from maxLevel less the levels of earlier
// islands. Island 1 has five levels, so maxLevel 4 gives (4 - 2) / 5 = 0.4. Island 2 has eight, so
// maxLevel 8 gives 12.5 percent, rounded to 0.12.
float MainMenu::GetProgressIsland(int idx) const {
    float p = 0.0f;
    switch (idx) {
    case 0:
        p = maxLevel > 2 ? 1.0f : static_cast<float>(maxLevel) * 0.5f;
        break;
    case 1:
        p = maxLevel - 2 < 6 ? static_cast<float>(maxLevel - 2) / 5.0f : 1.0f;
        break;
    case 2: {
        const float percent = maxLevel - 7 < 9 ? static_cast<float>(maxLevel - 7) * 0.125f * 100.0f : 100.0f;
        // Whole percents, halves to the even neighbour: 12.5 gives 12, 37.5 gives 38.
        p = std::nearbyint(percent) / 100.0f;
        break;
    }
    default:
        p = 0.0f;
    }
    // An island ahead of the player's progress comes out negative (maxLevel 1 on island 1 gives
    // -0.2) and is shown as 0.
    return std::max(p, 0.0f);
}

void MainMenu::Bob(IslandItem& item) {
    engine::RectTransform* rect = RectOf(item.img.Get());
    if (!rect) return;
    // Without this, a second call on the same picture would leave two endless tweens moving it.
    engine::KillTweens(rect);
    engine::Ref<engine::RectTransform> ref = rect;
    // Tweens only the y: each step reads the current x back, so a sideways move made elsewhere is
    // kept.
    engine::TweenFloat(
        rect, [ref] { return ref ? ref->localPosition().y : 0.0f; },
        [ref](float y) {
            if (ref) ref->SetLocalPosition({ref->localPosition().x, y});
        },
        -150.0f, 2.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Draws the card's progress, lock and picture. Only islands after the first heed active and
// isAnim.
void MainMenu::UpdateUIIsland(bool active, IslandItem& item, int idx, bool isAnim) {
    engine::Slider* slider = item.progress.Get();
    const auto showProgress = [&] {
        const float p = GetProgressIsland(idx);
        slider->SetValue(p);
        if (engine::Text* text = item.percentProgressText.Get()) text->text = General(p * 100.0f) + " %";
    };
    // Island 0 is always open, so it shows progress and bobs whatever the arguments say.
    if (idx == 0) {
        if (!slider) return;
        showProgress();
        Bob(item);
        return;
    }
    if (slider) {
        if (active) {
            slider->gameObject()->SetActive(true);
            showProgress();
            Show(item.blockedIcon, false);
            if (engine::Image* img = item.img.Get()) img->color = engine::Color::White();
        } else {
            // Closing hides only the slider; the lock icon and the picture's colour keep whatever
            // they had, so a closed card depends on how the scene set them.
            slider->gameObject()->SetActive(false);
        }
    }
    if (item.img && isAnim) Bob(item);
}

void MainMenu::UpdateIsland(bool active, IslandItem& item, int idx, bool isAnim) {
    UpdateUIIsland(active, item, idx, isAnim);
    if (idx < 1) return;
    engine::Text* price = item.priceGems.Get();
    if (!price) return;
    if (active) {
        // The text's parent is the whole badge, so hiding it removes the frame along with the
        // number.
        if (engine::Transform* badge = price->transform()->parent()) badge->gameObject()->SetActive(false);
    } else {
        const int cost = GetIslandPriceGem(idx);
        // The first number is capped at the price: 40 gems against 25 reads "25 / 25", while 10
        // gems reads "10 / 25".
        price->text = std::to_string(std::min(balanceGem, cost)) + " / " + std::to_string(cost);
    }
}

// A level is playable when it is done or when the level before it is done; level 0 needs neither.
// Without a button nothing is drawn, icons included.
void MainMenu::UpdateLevelBtnUI(LevelItemBtn& obj, int status, int lvl) {
    engine::Button* button = obj.btn.Get();
    if (!button) return;
    if (lvl == 0) {
        button->interactable = true;
        if (status == 1)
            Show(obj.iconCompleted, true);
        else
            SpawnArrowPointer(button->transform());
        return;
    }
    if (status == 1) {
        button->interactable = true;
        Show(obj.iconCompleted, true);
        Show(obj.iconBlock, false);
        return;
    }
    // Level 0 has returned above, so lvl - 1 is a valid index.
    const bool unlocked = listLevels[static_cast<size_t>(lvl - 1)] == 1;
    button->interactable = unlocked;
    if (unlocked) {
        Show(obj.iconCompleted, false);
        Show(obj.iconBlock, false);
        // Guards the look at the next level's flag below. The arrow goes on an unlocked level only
        // if the next one isn't done either: with levels 0 and 1 done, it lands on level 2. The
        // final level has no next one and gets its arrow without that test.
        const bool last = lvl + 1 >= static_cast<int>(listLevels.size());
        if ((!last && listLevels[static_cast<size_t>(lvl + 1)] == 0) || lvl == kLevelCount - 1)
            SpawnArrowPointer(button->transform());
    } else {
        Show(obj.iconBlock, true);
        Show(obj.iconCompleted, false);
    }
}

// The arrow is a child of the button, so its heights are relative to it and it moves along when
// the panel slides or scrolls. It bobs between 175 and 225.
void MainMenu::SpawnArrowPointer(engine::Transform* parent) {
    if (!imgArrowDown || !parent) return;
    engine::GameObject* arrow = engine::Instantiate(imgArrowDown, parent);
    if (!arrow) return;
    arrow->SetActive(true);
    engine::RectTransform* rect = arrow->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetLocalPosition({0.0f, 175.0f});
    engine::TweenAnchorPosY(rect, 225.0f, 1.5f)
        .SetEase(engine::Ease::InOutBack)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MainMenu::UpdateBalanceUI() {
    if (engine::Text* text = balanceText.Get()) text->text = std::to_string(balanceGem);
}

// Islands count from 0 and the marker fields from 1, so island 1 is endMiniInsland2. Island 0 has
// no end marker and is ignored.
void MainMenu::TintMarkerOpen(int island) {
    engine::Image* marker = island == 1 ? endMiniInsland2.Get()
                            : island == 2 ? endMiniInsland3.Get()
                            : island == 3 ? endMiniInsland4.Get()
                                          : nullptr;
    if (marker) marker->color = engine::Color::White();
}

// The route markers move by progress alone: the first pair from the start, the next at maxLevel 2,
// the last at 7. Islands bought with gems don't set more of them moving.
void MainMenu::EnableAnimMiniIsland() {
    BobY(startMiniInsland1.Get(), 125.0f);
    BobY(RectOf(endMiniInsland2.Get()), -100.0f);
    if (maxLevel >= 2) {
        BobY(startMiniInsland2.Get(), 125.0f);
        BobY(RectOf(endMiniInsland3.Get()), -115.0f);
    }
    if (maxLevel >= 7) BobY(startMiniInsland3.Get(), 125.0f);
}

// The delay leaves time for the page turn before the effect plays. The map may be gone when the
// call comes due, hence the check on self.
void MainMenu::ScheduleOpenEffect(int k, bool byGems) {
    engine::Ref<MainMenu> self = this;
    engine::DelayedCall(this, kOpenEffectDelay, [self, k, byGems] {
        if (!self) return;
        if (byGems)
            self->OpenIslandPerGemEffect(k);
        else
            self->OpenIslandEffect(k);
    });
}

// Steps through the islands in order and turns one page for each threshold reached, open or not,
// so maxLevel 8 turns two pages. Thresholds are compared with maxLevel, so 2 means level 1 is
// done.
void MainMenu::CheckNewOpenIsland() {
    const bool open1 = GetIslandStatusAvailable(1);
    const bool open2 = GetIslandStatusAvailable(2);
    const bool open3 = GetIslandStatusAvailable(3);
    SwipeController* swiper = swipeController.Get();
    const struct Step {
        int threshold;
        int island;
        bool wasOpen;
    } steps[] = {{2, 1, open1}, {7, 2, open2}, {15, 3, open3}};
    for (const Step& s : steps) {
        // Stopping at the first unmet threshold relies on the steps being in ascending order.
        if (maxLevel < s.threshold) return;
        if (swiper) swiper->Next();
        if (!s.wasOpen) {
            // Stored before the effect runs, so leaving the menu during the delay doesn't lose the
            // island, and the next start won't play its effect again.
            PlayerPrefs::SetInt(GetIsland(s.island), 1);
            ScheduleOpenEffect(s.island, false);
        }
    }
}

void MainMenu::OpenIslandEffect(int k) {
    // With its badge: an island opened by progress has no price left to show.
    if (static_cast<size_t>(k) < listIsland.size()) UpdateIsland(true, listIsland[static_cast<size_t>(k)], k, false);
    // Start reads the stored flags only once, so this copy must change as well, or the next page
    // change would disable the start button again.
    if (static_cast<size_t>(k) < availableIsland.size()) availableIsland[static_cast<size_t>(k)] = 1;
    // The page turn came before the flag changed and found the island closed, so the button is
    // enabled here directly.
    if (engine::Button* start = btnStart.Get()) start->interactable = true;
    if (engine::ParticleSystem* effect = psOpenIsland.Get()) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    // The opening is heard whatever the sound setting says.
    if (audioSource && openNewIslandSound) audioSource->PlayOneShot(openNewIslandSound);
    TintMarkerOpen(k);
    // The event counts worlds from 1: island 1 is logged as "OpenWorld_2", with the gems left as
    // its value.
    ProductAnalytics::LogDesignEvent("OpenWorld_" + std::to_string(k + 1), balanceGem);
}

void MainMenu::OpenIslandPerGemEffect(int k) {
    UpdateBalanceUI();
    // Card k is drawn open and the later ones closed, which refreshes their badges with the
    // balance left after the purchase.
    for (size_t j = static_cast<size_t>(k); j < listIsland.size(); ++j)
        UpdateIsland(j == static_cast<size_t>(k), listIsland[j], static_cast<int>(j), false);
    OpenIslandEffect(k);
}

// Buys closed islands in order for as long as the gems last, then plays their effects. With 330
// gems and none open, island 1 leaves 305 and island 2 leaves 5, too few for island 3.
void MainMenu::CheckNewOpenIslandPerGem() {
    const bool open1 = GetIslandStatusAvailable(1);
    const bool open2 = GetIslandStatusAvailable(2);
    const bool open3 = GetIslandStatusAvailable(3);
    SwipeController* swiper = swipeController.Get();
    // Gems short of the next closed island's price buy nothing, and the map stays where it is.
    const int nextClosed = !open1 ? 1 : !open2 ? 2 : !open3 ? 3 : 0;
    if (nextClosed == 0 || balanceGem < GetIslandPriceGem(nextClosed)) return;
    // First to the page of the newest island already open, wherever the player tapped: each island
    // bought below then turns one page on to its own card, so its opening plays in sight.
    if (swiper) {
        const int newestPage = open3 ? 4 : open2 ? 3 : open1 ? 2 : 1;
        // The maxPage test ends the loop on a swiper with fewer pages than islands.
        while (swiper->currentPage < newestPage && swiper->currentPage < swiper->maxPage)
            swiper->Next();
        while (swiper->currentPage > newestPage)
            swiper->Previous();
    }
    const struct Step {
        int island;
        bool wasOpen;
    } steps[] = {{1, open1}, {2, open2}, {3, open3}};
    for (const Step& s : steps) {
        const int price = GetIslandPriceGem(s.island);
        // The balance is compared anew for each island, after earlier purchases in this same loop
        // have been taken off.
        if (s.wasOpen || balanceGem < price) continue;
        balanceGem -= price;
        // The wallet and the open flag are both stored at once; only the display waits for the
        // delayed effect.
        PlayerPrefs::SetInt(Tags::BalanceGem, balanceGem);
        PlayerPrefs::SetInt(GetIsland(s.island), 1);
        if (s.island == 1) {
            if (!swiper || swiper->currentPage != 1) continue;
            swiper->Next();
            ScheduleOpenEffect(1, true);
        } else if (swiper) {
            swiper->Next();
            ScheduleOpenEffect(s.island, true);
        }
    }
}

void MainMenu::CheckAvailableBtnStart() {
    SwipeController* swiper = swipeController.Get();
    engine::Button* start = btnStart.Get();
    if (!swiper || !start) return;
    // Pages count from 1 and islands from 0. A page without an island leaves the button as it was.
    const int idx = swiper->currentPage - 1;
    if (idx >= 0 && static_cast<size_t>(idx) < availableIsland.size()) start->interactable = availableIsland[idx] == 1;
}

// One button with two jobs, chosen by isMainMenu: on the map it opens the shown island's level
// panel, and with a panel open it starts play.
void MainMenu::OnBtnStart() {
    if (!isMainMenu) {
        PlayGameAuto();
        return;
    }
    SwipeController* swiper = swipeController.Get();
    if (!swiper) return;
    const int idx = swiper->currentPage - 1;
    if (idx >= 1 && static_cast<size_t>(idx) < availableIsland.size() && !GetIslandStatusAvailable(idx)) return;
    // Every panel is hidden first, so only the chosen island's panel shows when the shared
    // container slides in.
    for (const auto& panel : listContentIsland)
        if (panel) panel->gameObject()->SetActive(false);
    if (idx < 0 || static_cast<size_t>(idx) >= listContentIsland.size()) return;
    PlayClick();
    isMainMenu = false;
    const float height = ScreenHeight();
    if (engine::RectTransform* content = contentIslandObj.Get()) {
        engine::KillTweens(content);
        // The container starts one and a half canvas heights up and drops in while the island list
        // leaves downwards.
        content->SetLocalPosition({0.0f, 1.5f * height});
        content->gameObject()->SetActive(true);
        engine::TweenAnchorPosY(content, 0.0f, kPanelSlideSeconds).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
    }
    engine::RectTransform* panel = listContentIsland[static_cast<size_t>(idx)].Get();
    if (panel) panel->gameObject()->SetActive(true);
    if (engine::RectTransform* list = islandListObj.Get()) {
        // A slide begun by the back button may still be running, and two tweens on one rect would
        // pull it both ways.
        engine::KillTweens(list);
        engine::Ref<engine::GameObject> listObject = list->gameObject();
        engine::TweenAnchorPosY(list, -1.5f * height, kPanelSlideSeconds)
            .SetEase(engine::Ease::InOutBack)
            .OnComplete([listObject] {
                if (listObject) listObject->SetActive(false);
            });
    }
    Show(btnBack, true);
    if (engine::ScrollRect* scroll = panel ? panel->gameObject()->GetComponentInChildren<engine::ScrollRect>() : nullptr) {
        // Island 2 scrolls by its progress: maxLevel 11 gives (11 - 7) / 8 = 0.5, halfway up the
        // list.
        const float progress = GetProgressIsland(idx);
        // The first islands start at their bottom, where their first level is; island 2 follows its progress.
        if (idx == 0 || idx == 1 || progress == 0.0f)
            scroll->SetNormalizedPosition({0.0f, 0.0f});
        else
            scroll->SetNormalizedPosition({0.0f, progress});
    }
}

void MainMenu::OnBtnBack() {
    PlayClick();
    // Set before the slides finish, so a tap on the start button during them already counts as a
    // tap on the map.
    isMainMenu = true;
    const float height = ScreenHeight();
    if (engine::RectTransform* content = contentIslandObj.Get()) {
        engine::KillTweens(content);
        engine::Ref<engine::GameObject> contentObject = content->gameObject();
        engine::TweenAnchorPosY(content, swipeController ? 1.5f * height : height, kPanelSlideSeconds)
            .SetEase(engine::Ease::InOutBack)
            .OnComplete([contentObject] {
                if (contentObject) contentObject->SetActive(false);
            });
    }
    if (engine::RectTransform* list = islandListObj.Get()) {
        engine::KillTweens(list);
        // The slide out ended by switching the list off, so it must be active again before it
        // slides back.
        list->gameObject()->SetActive(true);
        engine::TweenAnchorPosY(list, 100.0f, kPanelSlideSeconds).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
    }
    Show(btnBack, false);
}

void MainMenu::PlayGameAuto() {
    PlayClick();
    // With all 15 levels done maxLevel is 15, which is no level, so the last one is played again.
    int level = std::min(maxLevel, kLevelCount - 1);
    // Each page caps the choice at its island's last level: maxLevel 9 plays level 6 on page 2 but
    // level 9 on page 3. There is no lower bound, so on an island bought early the player still
    // gets the furthest level reached, even if it belongs to an earlier island.
    if (SwipeController* swiper = swipeController.Get()) {
        switch (swiper->currentPage) {
        case 1:
            level = std::min(maxLevel, 1);
            break;
        case 2:
            level = std::min(maxLevel, 6);
            break;
        case 3:
            level = std::min(maxLevel, 14);
            break;
        default:
            break;
        }
    }
    PlayerPrefs::SetInt(Tags::SelectedLevel, level);
    StartGame();
}

// The level isn't checked here; the interactable state set by UpdateLevelBtnUI is what keeps
// locked levels from being chosen.
void MainMenu::OnStartSelectedLvl(int lvl) {
    PlayClick();
    PlayerPrefs::SetInt(Tags::SelectedLevel, lvl);
    StartGame();
}

void MainMenu::StartGame() {
    Show(panelLoading, true);
    LoadScene();
}

void MainMenu::LoadScene() {
    StartRoutine(PreloadManager::LoadWithProgress(kMineScene, loadingText));
}

void MainMenu::PlayClick() {
    // The sound setting is the one InitMusic read; a later change to the stored value isn't
    // noticed until the menu starts again.
    if (audioSource && isSoundOn && audioClick) audioSource->PlayOneShot(audioClick);
}

void MainMenu::InitMusic() {
    // The pause belongs to the listener, not to one source, so a pause still in force would
    // silence the menu too.
    engine::AudioListener::SetPause(false);
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->clip = audioClick;
    const int music = PlayerPrefs::GetInt(Tags::Music, KeyDefaults::Music);
    const int sound = PlayerPrefs::GetInt(Tags::Sound, KeyDefaults::Sound);
    isSoundOn = sound == 1;
    // A running AudioManager means no second music source is made, and audioMusic stays null. With
    // music switched off the source is still made, just not started.
    if (!AudioManager::Instance) {
        audioMusic = gameObject()->AddComponent<engine::AudioSource>();
        audioMusic->clip = audioBgMusic;
        audioMusic->volume = 0.25f;
        audioMusic->loop = true;
        if (music == 1) audioMusic->Play();
    }
}

} // namespace game
