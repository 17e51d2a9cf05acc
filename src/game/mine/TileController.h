#pragma once
// TileController: the diggable field of a mine level, on the level's tile grid. It gives every ore cell
// its health when the level starts, takes damage from the drill's digging parts while they touch the
// field, darkens a weakening cell, breaks it into an ore piece, records the dug cell for the level's save
// and progress, blasts holes for dynamite, refuses big tiles to everything but the jackhammer, drops the
// level-complete box, and removes the fortune boxes opened and the gem pickups taken in earlier visits.
// One per level, reachable through Instance while it lives.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/TypeTile.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Tilemap;
} // namespace engine

namespace game {

class TileController : public engine::Component {
public:
    static inline TileController* Instance = nullptr;
    // Raised when a digging tool breaks a cell (not for a blast's cells), with the cell; whatever level
    // is running.
    static inline engine::Event<engine::Vector3Int> OnCellBroken;

    // Set in the scene: the ore piece of each kind, by TypeTile number; the level's fortune boxes in
    // box-number order; its gem pickups in gem-number order.
    std::vector<engine::Prefab> prefabsTileOres;
    std::vector<engine::Ref<engine::GameObject>> listBoxesFortune;
    std::vector<engine::Ref<engine::GameObject>> listGems;

    engine::Tilemap* tilemap = nullptr;
    std::map<engine::Vector3Int, int> gridInfo;         // current health of every ore cell
    std::map<engine::Vector3Int, float> lastDamageTime; // the last part that hit the cell (0 before any)
    int countSpawnOres = 0;                             // cells broken in this visit, for the tutorial
    bool isJackHammerDamage = false;                    // the jackhammer has hit and must wait
    bool isSelectedJackHammer = false;                  // set by the drill
    int selectedLvl = 0;
    bool isPlaySparkStone = false; // the big-tile warning was just given
    float timerDelaySpark = 1.0f;
    float time = 0.0f; // the jackhammer's wait

    // Applies damage to a cell; true when its health has reached 0 or less.
    bool Damage(engine::Vector3Int pos, int damage, int health, float Id);
    // The damage of one hit by a digging part with this tag.
    static int GetDamage(std::string_view tag);
    // The ore piece of a kind, or null when the list holds none for it.
    const engine::Prefab* GetDetectPrefabOre(int number) const;
    // Drops the piece of a removed cell and books the cell; the piece, or null when the kind has none.
    engine::GameObject* SpawnObject(engine::Vector3Int pos, const engine::Prefab* prefabTile, int idOre);
    // Blasts the cells within a radius of about 7.4 cells around a world position, and throws their
    // pieces out from it.
    void ExplosiveDynamite(engine::Vector3 pos);
    // Drops the level-complete box in column 0, six rows above the drill.
    void SpawnBoxLvlCompleted(const engine::Prefab& prefabBox);
    // Remembers that fortune box idx of this level has been opened.
    void UsedBoxFortune(int idx);
    static std::string GetStringBoxSave(int lvl, int numberBox);
    // Remembers that gem pickup idx of this level has been taken.
    void UsedGem(int idx);

    void SetWarningDrillNotFits();
    void PlaySoundCrunchDirt();
    void PlaySoundCrunchDestroy(TypeTile typeOre);
    void InitStateTiles();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

} // namespace game
