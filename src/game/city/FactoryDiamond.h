#pragma once
// FactoryDiamond: the refinery's input. Carriers drop precious raw ores on its shelf (PutOre); whenever
// no batch runs and ores wait, a second later the machine pulls up to a batch of them off the top of the
// shelf (`maxCountOre`, the "FactoryDiamondMaxOre" upgrade), runs the progress bar for `timeRefining`
// seconds (the "FactoryDiamondSpeed" upgrade), then tells the stock to forget the batch and puts one
// refined ore per raw ore on the output shelf. Nothing of the input is saved: its ores are still recorded
// by the stock, so after a restart they are back on the pile. One in the city, reachable through
// Instance while it lives.
//
// The shelf: 9 places (children 1 to 9), rows 0.5 apart going back along z, 45 ores at most. Ores are
// children of child 0.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/city/ShelfCursor.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

class FactoryDiamondOutput;
class StockOre;

class FactoryDiamond : public engine::Component {
public:
    static inline FactoryDiamond* Instance = nullptr;

    static constexpr int kPlaces = 9;
    static constexpr int kLastRow = 5;
    static constexpr int kCapacity = 45;
    static constexpr float kRowDepth = 0.5f;
    static constexpr float kBarHeight = 0.75f;
    static constexpr float kBarWidth = 4.0f;

    // Set in the scene.
    StockOre* stockOre = nullptr;
    engine::Transform* factoryPos = nullptr;          // where loaded ores travel, inside the machine
    engine::Transform* fillProcessRefining = nullptr; // the bar: a flat mesh with its pivot at its left end
    engine::Text* loadOreText = nullptr;              // "ores in the batch/batch size"
    FactoryDiamondOutput* factoryDiamondOutput = nullptr;
    engine::GameObject* panelTutorFactoryUI = nullptr; // the help panel shown when the area is bought

    std::vector<engine::Transform*> listCellOre;           // the shelf's places
    std::vector<engine::Ref<engine::GameObject>> oreItems; // the shelf, oldest first; the last is the top
    std::vector<engine::Ref<engine::GameObject>> loadOres; // the running batch
    ShelfCursor cursorLastOre;
    float maxCountOre = 2.0f;
    float timeRefining = 10.0f;
    bool isProcessRefining = false;

    // Takes an ore from a carrier onto the shelf; with 45 on the shelf, or no ore, it is refused and the
    // ore stays where it is.
    void PutOre(engine::GameObject* ore);
    // After a purchase: "FactoryDiamondMaxOre" sets the batch size (the label follows at once),
    // "FactoryDiamondSpeed" the refining time of the next batches; other tags change nothing.
    void UpdateFactorySettings(float val, std::string_view tagUpdate);
    // Pops the help panel in (scaled up from nothing in 0.35 s).
    void ShowPanelTutorUI();
    // The bar's width, 0 to 4.
    void OnUpdateUILoading(float val);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 PlaceOf(const ShelfCursor& cursor) const;
    void StartBatch();
    void FinishBatch();
    void UpdateLoadText();
    // Child 0 when the scene started (the ores' parent on the shelf), else the input itself.
    engine::Transform* ShelfHolder() const;

    engine::Ref<engine::GameObject> shelfHolder_;
};

} // namespace game
