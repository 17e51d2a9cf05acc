#pragma once
// AchievementController: counted tasks ("Collect 50 Coal", "Use 3 dynamite") in groups, shown on the
// achievements panel of the mine. One group, the current one, is active: game events count towards its
// achievements only. A finished achievement is announced by a toast and can be claimed for its prize
// (money flown in as coins of 25, or dynamite); once every achievement of the group is claimed, the
// group's own prize follows (coins of 50, or dynamite) and the next group slides in. After the last
// group the panel shows `blockTaskEmpty`.
//
// The feature is on only for players in the A/B sample "Achiev1" (the groups of listGroupAchievItems)
// or "Achiev2" (listGroupAchievItemsTest1, which then become the groups in use). Anybody else sees no
// button, and nothing is counted or saved.
//
// Stored: "AchievCurrentGroup" (the current group's index, written the moment a group is done) and
// "Achievements", one {"value","isClaim"} entry per achievement of all groups in order (group 0's in list
// order, then group 1's, ...), written when an achievement finishes, on a claim, by the level's 15 s save
// and when the controller goes. Counting alone writes nothing. Reachable through Instance.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/AchievSaveItem.h"
#include "game/menus/GroupAchievItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ParticleAttractor;
class ProgressBar;
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace game {

class AchievementController : public engine::Component {
public:
    static inline AchievementController* Instance = nullptr;
    // What one coin pays: a claimed achievement's and a group prize's.
    static constexpr int kClaimCoin = 25;
    static constexpr int kGroupCoin = 50;
    // Where the toast comes to rest: its lower edge this far under the top of the screen, canvas pixels.
    static constexpr float kToastShownY = -300.0f;
    static constexpr float kToastSeconds = 4.0f;
    // A claim's pulse, and the group prize's 2 s later; the list slides out 1 s after the prize.
    static constexpr float kGroupPrizeDelay = 2.0f;
    static constexpr float kGroupSlideDelay = 1.0f;
    static constexpr float kListOutX = -1000.0f;
    static constexpr std::string_view kSampleA = "Achiev1";
    static constexpr std::string_view kSampleB = "Achiev2";

    // Set in the scene.
    engine::Ref<engine::RectTransform>
        toastCompletedAchiev; // anchored at the top centre, hanging from its lower edge
    engine::Ref<engine::Image> toastImage;
    engine::Ref<engine::Text> toastDescription;
    engine::Ref<engine::ParticleAttractor> particleAttractor;   // flies coins to the money counter
    engine::Ref<engine::RectTransform> uIPsEffectMoneyPosition; // where the coins leave from
    engine::Ref<engine::GameObject> safeAreaBalanceEffect;      // the coins' layer, shown while they fly
    engine::Ref<engine::GameObject> imgMoneyGroup;
    engine::Ref<engine::GameObject> imgDynamiteGroup;
    engine::Ref<engine::Text> groupValueText;
    engine::Ref<engine::Slider> sliderProgressGroup; // present when the group's progress is shown
    engine::Ref<engine::ProgressBar> groupProgressBar;
    engine::Ref<engine::Text> progressValueGroupText;
    engine::Ref<engine::GameObject> groupPrizeBlock;  // without it no group prize is paid
    engine::Ref<engine::RectTransform> listAchievObj; // holds the groups' rows
    engine::Ref<engine::GameObject> blockProgressObj;
    std::vector<GroupAchievItem> listGroupAchievItems;      // sample "Achiev1"; the groups in use
    std::vector<GroupAchievItem> listGroupAchievItemsTest1; // sample "Achiev2"
    engine::Ref<engine::GameObject> btnAchievUI;
    engine::Ref<engine::GameObject> iconInfo; // on btnAchievUI: something can be claimed
    engine::Ref<engine::GameObject> blockTaskEmpty;
    // The box the toast's icon is fitted into, canvas pixels: a bigger icon is brought down to it keeping
    // its proportions (ScaleImageAspectRatio), a smaller one is brought up to it the same way.
    int toastIconBox = 110;

    // The state.
    std::vector<AchievSaveItem> listSaveAchievItems;
    bool isShowToast = false;
    int idxCurrentGroup = 0;
    int countAchievTotal = 0;
    std::vector<std::string> templateListDescAchiev;
    bool isAchievEnable = false;

    // An event of the kind named `tag` happened once ("Coal", "BoxFortune", "Dynamite").
    void AddAndCheckAchiev(std::string_view tag);
    void OnSaveAchievItems();
    // Claims achievement idx of group idxGroup (its claim button does this).
    void OnHandleClaim(int idx, int idxGroup);
    void CheckIsCompletedAllInGroup();
    // Draws every row of the current group (nothing when all groups are done).
    void UpdateAllUIAchievItems();
    void UpdateGroupAchievItem(GroupAchievItem& item, bool isGroupActive);
    void UpdateAchievItem(int idx, AchievItem& item, int idxGroup);
    // Shows iconInfo exactly when the current group has a finished achievement not yet claimed.
    void CheckAvaibleCompletedAchiev();
    void ShowCompletedAchievToast(const AchievItem& achievItem);
    void HideToast();

    // Whether every group is done (the current index is past the last group).
    bool IsAllGroupsDone() const;
    // The description of an achievement: its kind's template with the target for {0}.
    std::string Description(const AchievItem& item) const;

    // The saved list read from the text of "Achievements": the list it holds, or `countAchievTotal`
    // fresh entries when it is empty, holds no entry or cannot be read as a list (then with the
    // reader's warning). A count below zero or a claim flag other than 0 or 1 reads as 0, with one
    // warning for the whole list.
    static std::vector<AchievSaveItem> ReadSaved(std::string_view text, int countAchievTotal);
    // Copies the saved entries into the achievements in save order while the list lasts; achievements
    // past its end keep their values.
    static void ApplySaved(const std::vector<AchievSaveItem>& saved, std::vector<GroupAchievItem>& groups);
    // Copies the achievements' values into the saved entries in save order while the list lasts.
    static void CollectSaved(const std::vector<GroupAchievItem>& groups, std::vector<AchievSaveItem>& saved);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowAllDone();
    // Flies `coins` coins from `from` (or the emitter where it is) to the money counter, each paying
    // `coinValue`; false when there is no attractor.
    bool FlyCoins(int coins, int coinValue, bool soundPerCoin, engine::RectTransform* from);
    void PayGroupPrize(int finishedGroup);
    void SlideToNextGroup(int finishedGroup);

    engine::Vector2 listHome_{0.0f, 0.0f}; // where listAchievObj stands in the layout
};

} // namespace game
