// The achievements: counting, the rows and the group of the panel, the toast, claims and group prizes,
// and the saved state.
#include "game/menus/AchievementController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleAttractor.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/foundation/ToastPlacement.h"
#include "game/menus/ScaleImageAspectRatio.h"
#include "game/mine/ImprovementsController.h"
#include "game/rewards/RewardMoney.h"
#include "game/services/ABTestingManager.h"
#include "game/services/BrenmoorManager.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Ease;
using engine::PlayerPrefs;

namespace {

// Counts game events towards the achievements of one group at a time and hands out the prizes.
// Start chooses the groups for the player's sample, lays the saved counts over them and fills the
// rows. AddAndCheckAchiev then raises counts, and a click on a row's button reaches OnHandleClaim,
// which pays, saves and checks whether the group is complete. A complete group moves
// idxCurrentGroup on at once; its prize and the slide to the next group follow on timers. An index
// at or past the number of groups means that all are done.
constexpr std::string_view kCompletedCaption = "COMPLETED";
// "COMPLETED" is longer than the claim caption: it is written smaller, so it stays on one line of the
// button (and still reads on a phone).
constexpr int kCompletedFontSize = 36;

// Replaces the first match and leaves a text without one as it is: "Collect {0} Coal" with "20"
// gives "Collect 20 Coal".
std::string Replace(std::string text, std::string_view what, const std::string& with) {
    if (const size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

std::string Counts(int a, int b) {
    return std::to_string(a) + " / " + std::to_string(b);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The caption, colours and state of a claimed achievement's button.
void LookClaimed(AchievItem& item) {
    if (item.btnText) {
        item.btnText->text = std::string(kCompletedCaption);
        // The smaller size wins, so a caption already below 36 keeps its size and a second call on
        // the same row changes nothing.
        item.btnText->fontSize = std::min(item.btnText->fontSize, kCompletedFontSize);
    }
    if (item.btnClaim) {
        // Not greyed out: the row is done, not broken.
        item.btnClaim->colors.disabled = engine::Color::White();
        item.btnClaim->interactable = false;
    }
    Show(item.iconCompleted, true);
}

// A missing hub or testing manager counts as "not in the sample"; when neither sample is
// confirmed, Start switches the achievements off instead of falling back to a default set.
bool InSample(std::string_view name) {
    BrenmoorManager* hub = BrenmoorManager::instance;
    return hub && hub->abTestingManager && hub->abTestingManager->IsPlayerSample(std::string(name));
}

} // namespace

void AchievementController::Awake() {
    Instance = this;
}

// AddAndCheckAchiev saves only when an achievement is finished, so counts still on their way to a
// target reach the store here, or with an earlier finish or claim.
void AchievementController::OnDestroy() {
    OnSaveAchievItems();
    engine::ClearInstance(Instance, this);
}

void AchievementController::Start() {
    isAchievEnable = true;
    // The order must follow TypeAchievIndex, because Description picks a line by that number; two
    // lines swapped here would swap the texts of two kinds.
    templateListDescAchiev = {
        "Collect {0} Dirt",         "Collect {0} Stone",       "Collect {0} Coal",
        "Collect {0} Iron",         "Collect {0} Gold",        "Collect {0} Diamond",
        "Collect {0} Red stone",    "Collect {0} Green stone", "Collect {0} Pink diamond",
        "Collect {0} Blue diamond", "Collect {0} Big Stone",   "Collect {0} Big Coal",
        "Collect {0} Big Iron",     "Open {0} treasure chest", "Use {0} dynamite",
    };

    // Sample A is asked first and keeps the groups already in listGroupAchievItems; sample B is
    // asked only when A says no, so a player in both gets A's set.
    const bool sampleA = InSample(kSampleA);
    const bool sampleB = !sampleA && InSample(kSampleB);
    if (!sampleA && !sampleB) {
        // Instance stays set after this exit, so other code can still call in. The flag makes
        // counting, claiming and saving return at once, which also leaves the stored progress of
        // such a player as it was.
        isAchievEnable = false;
        Show(btnAchievUI, false);
        gameObject()->SetActive(false);
        return;
    }
    // The swap has to come before the total is counted and the saved entries are applied, as both
    // walk listGroupAchievItems.
    if (sampleB) listGroupAchievItems = listGroupAchievItemsTest1;

    idxCurrentGroup = PlayerPrefs::GetInt(Tags::AchievCurrentGroup, KeyDefaults::AchievCurrentGroup);
    // A negative index would pass for an unfinished group in IsAllGroupsDone and, cast to size_t,
    // point far outside the list. An index past the end needs no repair: it reads as all groups
    // done.
    if (idxCurrentGroup < 0) {
        engine::Debug::LogWarning("AchievementController: the stored group index (" +
                                  std::to_string(idxCurrentGroup) + ") is below zero; read as " +
                                  std::to_string(KeyDefaults::AchievCurrentGroup));
        idxCurrentGroup = KeyDefaults::AchievCurrentGroup;
    }
    isShowToast = false;
    // The resting place is noted before any slide has moved the list; SlideToNextGroup brings the
    // list back to it.
    if (listAchievObj) listHome_ = listAchievObj->anchoredPosition;

    countAchievTotal = 0;
    for (const GroupAchievItem& group : listGroupAchievItems)
        countAchievTotal += static_cast<int>(group.listAchiev.size());

    listSaveAchievItems = ReadSaved(
        PlayerPrefs::GetString(Tags::Achievements, std::string(KeyDefaults::Achievements)), countAchievTotal);
    ApplySaved(listSaveAchievItems, listGroupAchievItems);

    // Only the current group's rows show.
    for (int g = 0; g < static_cast<int>(listGroupAchievItems.size()); ++g) {
        GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(g)];
        if (g != idxCurrentGroup) {
            Show(group.groupObj, false);
            continue;
        }
        // Rows of later groups are not filled here; SlideToNextGroup does that when their turn
        // comes.
        for (int i = 0; i < static_cast<int>(group.listAchiev.size()); ++i)
            UpdateAchievItem(i, group.listAchiev[static_cast<size_t>(i)], g);
        UpdateGroupAchievItem(group, true);
    }
    CheckAvaibleCompletedAchiev();
    if (IsAllGroupsDone()) ShowAllDone();
}

void AchievementController::Update() {
    // The coins' layer goes away once the last coin is in.
    if (safeAreaBalanceEffect && safeAreaBalanceEffect->activeSelf() &&
        (!particleAttractor || particleAttractor->particlesInFlight() == 0))
        safeAreaBalanceEffect->SetActive(false);
}

// Code that indexes the groups with idxCurrentGroup asks this first, since after the last group
// the index equals the group count: with 4 groups, index 3 is the last one and 4 means done.
bool AchievementController::IsAllGroupsDone() const {
    return idxCurrentGroup >= static_cast<int>(listGroupAchievItems.size());
}

// Returns an empty text for a kind without a template. The number put into the text is the target,
// not the current count.
std::string AchievementController::Description(const AchievItem& item) const {
    const int i = TypeAchievIndex(item.typeAchiev);
    if (i < 0 || i >= static_cast<int>(templateListDescAchiev.size())) return {};
    return Replace(templateListDescAchiev[static_cast<size_t>(i)], "{0}", std::to_string(item.maxValue));
}

// Returns one entry per saved achievement, or countAchievTotal zero entries when nothing was
// saved. Impossible values are set to 0 field by field, so a bad claim flag does not cost the
// player the count beside it. A count above the target is let through, because the target is not
// known here; UpdateAchievItem caps what it shows.
std::vector<AchievSaveItem> AchievementController::ReadSaved(std::string_view text, int countAchievTotal) {
    // An unreadable text is the list reader's warning and reads as no entry: a fresh start.
    std::vector<AchievSaveItem> saved = JsonHelper::FromJson<AchievSaveItem>(text);
    if (saved.empty()) return std::vector<AchievSaveItem>(static_cast<size_t>(std::max(0, countAchievTotal)));
    int bad = 0;
    for (AchievSaveItem& entry : saved) {
        const bool badValue = entry.value < 0;
        const bool badClaim = entry.isClaim != 0 && entry.isClaim != 1;
        if (badValue) entry.value = 0;
        if (badClaim) entry.isClaim = 0;
        // Counts entries, not fields: an entry with value -2 and isClaim 5 adds 1, not 2.
        bad += badValue || badClaim;
    }
    if (bad > 0)
        engine::Debug::LogWarning("AchievementController: " + std::to_string(bad) + " of the " +
                                  std::to_string(saved.size()) + " saved achievements under '" +
                                  std::string(Tags::Achievements) +
                                  "' hold a count below zero or a claim flag other than 0 or 1; read as 0");
    return saved;
}

// Entries are matched by position alone, running on from group to group: after a first group of 3,
// saved[3] belongs to the first achievement of the second group. Reordering groups or achievements
// would therefore hand old counts to other achievements.
void AchievementController::ApplySaved(const std::vector<AchievSaveItem>& saved,
                                       std::vector<GroupAchievItem>& groups) {
    size_t i = 0;
    for (GroupAchievItem& group : groups)
        for (AchievItem& item : group.listAchiev) {
            if (i >= saved.size()) return;
            item.value = saved[i].value;
            item.isClaim = saved[i].isClaim;
            ++i;
        }
}

// Walks in the same order as ApplySaved, so each entry goes back to the place it was read from.
// Entries beyond the last achievement keep what was read.
void AchievementController::CollectSaved(const std::vector<GroupAchievItem>& groups,
                                         std::vector<AchievSaveItem>& saved) {
    size_t i = 0;
    for (const GroupAchievItem& group : groups)
        for (const AchievItem& item : group.listAchiev) {
            if (i >= saved.size()) return;
            saved[i] = {item.value, item.isClaim};
            ++i;
        }
}

// Copies the live counts into listSaveAchievItems first, then writes that whole list as one text;
// the entries of all groups travel together, not just the current one's.
void AchievementController::OnSaveAchievItems() {
    if (!isAchievEnable) return;
    CollectSaved(listGroupAchievItems, listSaveAchievItems);
    PlayerPrefs::SetString(Tags::Achievements, JsonHelper::ToJson(listSaveAchievItems));
}

// Takes the name of an event, such as an ore's tag, and raises each unfinished achievement of that
// kind in the current group. Two of a kind count side by side until one is finished: with targets
// 3 and 10, three events leave them at 3 and 2. Later groups gain nothing until they become
// current.
void AchievementController::AddAndCheckAchiev(std::string_view tag) {
    if (!isAchievEnable || IsAllGroupsDone()) return;
    const int g = idxCurrentGroup;
    GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(g)];
    for (int i = 0; i < static_cast<int>(group.listAchiev.size()); ++i) {
        AchievItem& item = group.listAchiev[static_cast<size_t>(i)];
        // A full achievement is passed over, so its count stops at the target and its toast is not
        // shown again by later events.
        if (TypeAchievName(item.typeAchiev) != tag || item.value >= item.maxValue) continue;
        item.value += 1;
        UpdateAchievItem(i, item, g);
        if (item.value >= item.maxValue) {
            ShowCompletedAchievToast(item);
            OnSaveAchievItems();
            Show(iconInfo, true);
            // The event that finished this one does not count for the next of its kind.
            return;
        }
    }
}

// Redraws one row from its data and can be called as often as needed. The two indices are stored
// in the button's listener and must be the row's real place, since OnHandleClaim finds the
// achievement through them.
void AchievementController::UpdateAchievItem(int idx, AchievItem& item, int idxGroup) {
    if (item.btnClaim) {
        engine::Button* button = item.btnClaim.Get();
        // Without this, each redraw would add one more listener and a single click would call
        // OnHandleClaim several times.
        button->onClick.RemoveAllListeners();
        engine::Ref<AchievementController> self = this;
        button->onClick.AddListener([self, idx, idxGroup] {
            if (self) self->OnHandleClaim(idx, idxGroup);
        });
        if (item.isClaim == 1)
            LookClaimed(item);
        else
            button->interactable = item.value >= item.maxValue;
    }
    // Stands outside the button's block so that the tick also appears on a row that has no button.
    if (item.isClaim == 1) Show(item.iconCompleted, true);

    const int shown = std::min(item.value, item.maxValue);
    // A target of 0 or less gives a full bar instead of a division by zero; otherwise 3 of 12
    // gives 0.25.
    if (item.progress)
        item.progress->SetValue(item.maxValue > 0 ? static_cast<float>(shown) / item.maxValue : 1.0f);
    if (item.valueText) item.valueText->text = Counts(shown, item.maxValue);
    if (item.descriptionText) item.descriptionText->text = Description(item);

    // Money goes before dynamite when both are set, the same choice OnHandleClaim makes when it
    // pays. With neither set, the prize widgets stay as they are.
    if (item.money != 0) {
        Show(item.moneyObj, true);
        Show(item.dynamiteObj, false);
        if (item.moneyText) item.moneyText->text = std::to_string(item.money) + "$";
    } else if (item.dynamiteCount != 0) {
        Show(item.dynamiteObj, true);
        Show(item.moneyObj, false);
        if (item.dynamiteText) item.dynamiteText->text = "+" + std::to_string(item.dynamiteCount);
    }
}

// Shows or hides the group and redraws the prize and progress widgets, which the groups share. It
// should therefore be called for the group on screen; a call for another would put that group's
// numbers into them.
void AchievementController::UpdateGroupAchievItem(GroupAchievItem& item, bool isGroupActive) {
    Show(item.groupObj, isGroupActive);
    if (item.prizeMoney != 0) {
        Show(imgMoneyGroup, true);
        Show(imgDynamiteGroup, false);
        if (groupValueText) groupValueText->text = "$" + std::to_string(item.prizeMoney);
    } else if (item.prizeDynamite != 0) {
        Show(imgDynamiteGroup, true);
        Show(imgMoneyGroup, false);
        if (groupValueText) groupValueText->text = "+" + std::to_string(item.prizeDynamite);
    }
    // The slider gates the bar and the text below too. Leaving on an empty group keeps the share
    // from being 0 / 0.
    if (!sliderProgressGroup || item.listAchiev.empty()) return;
    const int total = static_cast<int>(item.listAchiev.size());
    const int claimed = static_cast<int>(std::count_if(item.listAchiev.begin(), item.listAchiev.end(),
                                                       [](const AchievItem& a) { return a.isClaim == 1; }));
    // Progress counts claimed prizes, not reached targets: 2 claimed of 5 gives 0.4 and "2 / 5",
    // even if a third is finished and waiting.
    const float part = static_cast<float>(claimed) / static_cast<float>(total);
    sliderProgressGroup->SetValueWithoutNotify(part);
    if (groupProgressBar) groupProgressBar->SetValue(part);
    if (progressValueGroupText) progressValueGroupText->text = Counts(claimed, total);
}

void AchievementController::UpdateAllUIAchievItems() {
    if (IsAllGroupsDone()) return;
    GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(idxCurrentGroup)];
    for (int i = 0; i < static_cast<int>(group.listAchiev.size()); ++i)
        UpdateAchievItem(i, group.listAchiev[static_cast<size_t>(i)], idxCurrentGroup);
}

// The marker is worked out afresh from the whole current group, so it stays on after a claim while
// another finished achievement still waits.
void AchievementController::CheckAvaibleCompletedAchiev() {
    bool claimable = false;
    if (isAchievEnable && !IsAllGroupsDone())
        for (const AchievItem& item : listGroupAchievItems[static_cast<size_t>(idxCurrentGroup)].listAchiev)
            claimable |= item.isClaim != 1 && item.value >= item.maxValue;
    Show(iconInfo, claimable);
}

// Shows one toast at a time: an achievement finished while isShowToast is set gets no toast of its
// own and is not queued, though its count and the marker are still updated by the caller.
void AchievementController::ShowCompletedAchievToast(const AchievItem& achievItem) {
    if (!toastCompletedAchiev || isShowToast) return;
    if (achievItem.imageIcon && toastImage) {
        const std::string& sprite = achievItem.imageIcon->sprite;
        const engine::Sprite* picture = engine::SpriteLibrary::Find(sprite);
        const float w =
            picture ? static_cast<float>(picture->pixels.width()) : static_cast<float>(toastIconBox);
        const float h =
            picture ? static_cast<float>(picture->pixels.height()) : static_cast<float>(toastIconBox);
        ResultImageAspectRatio size = ScaleImageAspectRatio::Scale(w, h, toastIconBox, toastIconBox);
        // A picture smaller than the box on both sides grows until one side fills it.
        if (w <= toastIconBox && h <= toastIconBox && w > 0.0f && h > 0.0f) {
            // The longer side decides, so the proportions stay: in a box of 100, a 64 x 48 picture
            // gets k = 1.5625 and becomes 100 x 75.
            const float k = static_cast<float>(toastIconBox) / std::max(w, h);
            size = {static_cast<int>(w * k), static_cast<int>(h * k)};
        }
        if (engine::RectTransform* rect = toastImage->GetComponent<engine::RectTransform>())
            rect->sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
        toastImage->sprite = sprite;
    }
    if (toastDescription)
        toastDescription->text =
            achievItem.descriptionText ? achievItem.descriptionText->text : Description(achievItem);

    isShowToast = true;
    engine::RectTransform* toast = toastCompletedAchiev.Get();
    engine::KillTweens(toast); // a toast still sliding away comes back down
    // Starts from above the top edge each time, even when the toast was caught halfway through its
    // slide.
    toast->SetLocalPosition({0.0f, static_cast<float>(HalfCanvasHeight())});
    toast->gameObject()->SetActive(true);
    engine::TweenAnchorPosY(toast, kToastShownY, 1.0f).SetEase(Ease::OutBack);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::ImpoveForAds);
    engine::DelayedCall(this, kToastSeconds, [this] { HideToast(); });
}

void AchievementController::HideToast() {
    if (!isShowToast) return;
    // Cleared before the slide starts, not after it, so an achievement finished during that second
    // can take the toast over.
    isShowToast = false;
    if (!toastCompletedAchiev) return;
    engine::RectTransform* toast = toastCompletedAchiev.Get();
    // The slide's last step holds a Ref and checks it, as the toast may be destroyed before the
    // slide ends.
    engine::Ref<engine::GameObject> object = toast->gameObject();
    engine::TweenAnchorPosY(toast, static_cast<float>(HalfCanvasHeight()), 1.0f)
        .SetEase(Ease::InOutBack)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}

// Sends coins flying and pays coinValue as each one arrives, so the money comes in bit by bit.
// Returns false, with nothing paid, when there is no attractor; the caller must then pay the prize
// itself, and must not do so after true.
bool AchievementController::FlyCoins(int coins, int coinValue, bool soundPerCoin,
                                     engine::RectTransform* from) {
    engine::ParticleAttractor* attractor = particleAttractor.Get();
    if (!attractor) return false;
    // Listeners of earlier flights would otherwise stay on, and each arriving coin would pay once
    // for every one of them.
    attractor->onParticleArrived.RemoveAllListeners();
    // The layer is shown and the coins are sent within one call, so Update cannot run in between
    // and hide the layer before they have started.
    Show(safeAreaBalanceEffect, true);
    if (from && uIPsEffectMoneyPosition) {
        // The emitter moves onto the element the coins come out of.
        engine::RectTransform* emitter = uIPsEffectMoneyPosition.Get();
        const engine::Vector2 at = from->GetWorldRect().center();
        const engine::Vector2 now = emitter->GetWorldRect().center();
        emitter->anchoredPosition += at - now;
    }
    attractor->onParticleArrived.AddListener([coinValue, soundPerCoin] {
        RewardMoney::Pay(RewardMoney::kAchievements, coinValue);
        if (soundPerCoin && AudioManager::Instance) AudioManager::Instance->PlayGiveOre();
    });
    attractor->Emit(coins);
    return true;
}

// Pays the prize of one achievement, once. The checks refuse indices outside the lists, a prize
// already claimed and a target not yet reached, so a stray click does nothing.
void AchievementController::OnHandleClaim(int idx, int idxGroup) {
    if (!isAchievEnable || idxGroup < 0 || idxGroup >= static_cast<int>(listGroupAchievItems.size())) return;
    GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(idxGroup)];
    if (idx < 0 || idx >= static_cast<int>(group.listAchiev.size())) return;
    AchievItem& item = group.listAchiev[static_cast<size_t>(idx)];
    if (item.isClaim == 1 || item.value < item.maxValue) return;

    // Set before anything is paid, so a second call for the same row stops at the check above.
    item.isClaim = 1;
    // With coins of 25, a prize of 110 sends 4 coins, worth 100; the direct payment is used only
    // when no coins can fly.
    if (item.money != 0) {
        // Coins of 25: what is left below 25 is not paid.
        if (!FlyCoins(item.money / kClaimCoin, kClaimCoin, true,
                      item.btnClaim ? item.btnClaim->GetComponent<engine::RectTransform>() : nullptr))
            RewardMoney::Pay(RewardMoney::kAchievements, item.money);
        if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::Sale);
    } else if (item.dynamiteCount != 0 && ImprovementsController::Instance) {
        ImprovementsController::Instance->AddDynamite(item.dynamiteCount);
    }
    if (item.btnClaim) {
        engine::Transform* button = item.btnClaim->transform();
        engine::KillTweens(button, true);
        // Two yoyo loops make one pulse: up to 1.1 in 0.2 s and back in another 0.2 s.
        engine::TweenScale(button, 1.1f, 0.2f).SetEase(Ease::InBack).SetLoops(2, engine::LoopType::Yoyo);
    }
    LookClaimed(item);

    UpdateGroupAchievItem(group, true);
    // The claim is stored before CheckIsCompletedAllInGroup can move the stored group index on, so
    // the index does not run ahead of the claims it rests on.
    OnSaveAchievItems();
    CheckAvaibleCompletedAchiev();
    CheckIsCompletedAllInGroup();
}

// Moves on once each prize of the current group has been claimed; reaching the targets is not
// enough.
void AchievementController::CheckIsCompletedAllInGroup() {
    if (IsAllGroupsDone()) return;
    const GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(idxCurrentGroup)];
    if (!std::all_of(group.listAchiev.begin(), group.listAchiev.end(),
                     [](const AchievItem& a) { return a.isClaim == 1; }))
        return;
    // The number is kept for the delayed steps, because idxCurrentGroup already names the next
    // group when they run.
    const int finished = idxCurrentGroup;
    idxCurrentGroup += 1;
    // At once: the prize and the slide come later, and a game closed meanwhile has still moved on.
    PlayerPrefs::SetInt(Tags::AchievCurrentGroup, idxCurrentGroup);
    // The slide is timed from the prize, not from the claim, so it starts after both delays
    // together. New events already count for the next group meanwhile, although the old rows are
    // still on screen.
    engine::DelayedCall(this, kGroupPrizeDelay, [this, finished] {
        PayGroupPrize(finished);
        engine::DelayedCall(this, kGroupSlideDelay, [this, finished] { SlideToNextGroup(finished); });
    });
}

// Works on the group passed in, not on idxCurrentGroup, which has moved on and after the last
// group lies past the end of the list.
void AchievementController::PayGroupPrize(int finishedGroup) {
    if (!groupPrizeBlock) return;
    const GroupAchievItem& group = listGroupAchievItems[static_cast<size_t>(finishedGroup)];
    engine::Transform* block = groupPrizeBlock->transform();
    engine::KillTweens(block, true);
    engine::TweenScale(block, 1.5f, 0.5f).SetEase(Ease::InBack).SetLoops(2, engine::LoopType::Yoyo);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::ImpoveForAds);
    if (group.prizeMoney != 0) {
        if (!FlyCoins(group.prizeMoney / kGroupCoin, kGroupCoin, false,
                      groupPrizeBlock->GetComponent<engine::RectTransform>()))
            RewardMoney::Pay(RewardMoney::kAchievements, group.prizeMoney);
    } else if (group.prizeDynamite != 0 && ImprovementsController::Instance) {
        ImprovementsController::Instance->AddDynamite(group.prizeDynamite);
    }
}

// Fills the next group's rows while they are still hidden, slides the list out and swaps the
// groups once it is out of view. After the last group there is nothing to fill or swap, and the
// panel goes to its finished state.
void AchievementController::SlideToNextGroup(int finishedGroup) {
    UpdateAllUIAchievItems();
    engine::Ref<AchievementController> self = this;
    // Run by the list's tween, which may outlast the controller; hence the Ref and the check
    // instead of a plain this.
    auto arrive = [self, finishedGroup] {
        if (!self) return;
        AchievementController& c = *self.Get();
        const int groups = static_cast<int>(c.listGroupAchievItems.size());
        if (finishedGroup < groups && c.idxCurrentGroup < groups) {
            Show(c.listGroupAchievItems[static_cast<size_t>(finishedGroup)].groupObj, false);
            GroupAchievItem& next = c.listGroupAchievItems[static_cast<size_t>(c.idxCurrentGroup)];
            Show(next.groupObj, true);
            if (c.listAchievObj) {
                engine::RectTransform* list = c.listAchievObj.Get();
                // Back in its place, growing in from nothing.
                list->anchoredPosition = c.listHome_;
                list->transform()->SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
                engine::TweenScale(list->transform(), 1.0f, 1.0f).SetEase(Ease::OutBack);
            }
            c.UpdateGroupAchievItem(next, true);
        }
        if (c.IsAllGroupsDone()) c.ShowAllDone();
    };
    // Without a list there is no slide to wait for, so the groups are swapped at once.
    if (!listAchievObj) {
        arrive();
        return;
    }
    engine::TweenAnchorPosX(listAchievObj.Get(), kListOutX, 0.5f).SetEase(Ease::InOutBack).OnComplete(arrive);
}

// Called by Start for a player who had already finished, and after the last group's slide;
// repeating it changes nothing.
void AchievementController::ShowAllDone() {
    Show(blockTaskEmpty, true);
    if (listAchievObj) listAchievObj->gameObject()->SetActive(false);
    Show(blockProgressObj, false);
    Show(iconInfo, false);
}

} // namespace game
