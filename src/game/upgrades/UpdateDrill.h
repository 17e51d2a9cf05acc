#pragma once
// UpdateDrill: the drill-cells panel of a mine level. The drill head has four shovel slots, each a level
// from 0 (empty) to 5; a level decides the shovel drawn on the drill and the tag its shape carries, which
// is what the tile field's damage goes by. Buying raises one cell a level for money; a badge tells that
// some cell is affordable. One per mine scene, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Tags.h"
#include "game/upgrades/DrillCell.h"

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

class UpdateDrill : public engine::Component {
public:
    static inline UpdateDrill* Instance = nullptr;
    static constexpr int32_t kMaxLevel = 5;

    // Set in the scene.
    std::vector<std::string> listImgCell;         // a cell's panel picture, by level + 1
    std::vector<std::string> listImgDrillShovels; // the shovel drawn on the drill, by level
    engine::Ref<engine::GameObject> iconInfo;     // the badge: some cell is affordable
    std::vector<DrillCell> drillCells;            // the four cells, in the order of listPrefsTags

    // The tag of a shovel by level 0 to 5, and the stored key of each cell.
    const std::array<std::string_view, 6> listTags{Tags::Untagged, Tags::Shovel_1, Tags::Shovel_2,
                                                   Tags::Shovel_3, Tags::Shovel_4, Tags::Shovel_5};
    const std::array<std::string_view, 4> listPrefsTags{Tags::Cell1, Tags::Cell2, Tags::Cell3, Tags::Cell4};

    void BuyCell(int numberCell);
    // Redraws every cell; with isUpadteSprite it also refits the shovels on the drill.
    void UpdateUIAllCells(bool isUpadteSprite);
    void UpdateUICell(int32_t lvl, engine::Image* img, engine::Button* btn, engine::Text* price);
    // Puts a shovel picture and tag on a slot of the drill, with a shape fitted to the picture.
    void UpdateCellOnDrill(engine::SpriteRenderer* sp, const std::string& sprite, std::string_view tag);
    void CheckAvaibleBuyItem();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
