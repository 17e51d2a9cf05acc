// The tile field: health, digging contacts, breaking, dynamite, the big-tile warning and the boxes.
#include "game/mine/TileController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/KeyDefaults.h"
#include "game/foundation/Tags.h"
#include "game/menus/AchievementController.h"
#include "game/mine/DrillController.h"
#include "game/mine/LoadManager.h"
#include "game/mine/TileOre.h"
#include "game/upgrades/UpdateJackHammer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using engine::Vector3Int;

namespace {

// How far past a cell's edge a contact point is taken before it is turned into a cell: a point that lies
// exactly on the edge would otherwise name the empty neighbour half of the time.
constexpr float kIntoTheField = 0.01f;

engine::GameObject* FindDrill() {
    const std::vector<engine::GameObject*> drills = engine::GameObject::FindGameObjectsWithTag(Tags::Drill);
    return drills.empty() ? nullptr : drills.front();
}

bool IsDiggingPart(std::string_view tag) {
    return tag == Tags::Shovel_1 || tag == Tags::Shovel_2 || tag == Tags::Shovel_3 || tag == Tags::Shovel_4 ||
           tag == Tags::Shovel_5 || tag == Tags::Shovel_6;
}

// A blast's pieces fly out from it, each its own way and turning its own way. Dropped as they lay, the
// pieces of a crater would fall in step, a grid of them hanging in the air, and land one on top of the
// other in pillars over the cells they came from; thrown and tumbling, they land askew and slide off each
// other into a heap on the crater's floor. The heavy air the pieces fall through stops a throw within
// about a cell (its speed over the pieces' drag of 5).
constexpr float kBlastThrowMin = 2.0f;   // cells a second
constexpr float kBlastThrowMax = 6.0f;
constexpr float kBlastSpreadDegrees = 30.0f; // either side of straight out from the blast
constexpr float kBlastSpinMax = 360.0f;      // degrees a second, either way

void ThrowFromBlast(engine::GameObject* piece, engine::Vector3 from, engine::Vector3 blast) {
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    engine::Vector2 out{from.x - blast.x, from.y - blast.y};
    const float length = std::sqrt(out.x * out.x + out.y * out.y);
    // The cell the stick lay in goes straight up.
    out = length > 1e-3f ? out / length : engine::Vector2{0.0f, 1.0f};
    const float turn =
        engine::Random::Range(-kBlastSpreadDegrees, kBlastSpreadDegrees) * std::numbers::pi_v<float> / 180.0f;
    const engine::Vector2 way{out.x * std::cos(turn) - out.y * std::sin(turn),
                              out.x * std::sin(turn) + out.y * std::cos(turn)};
    body->SetVelocity(way * engine::Random::Range(kBlastThrowMin, kBlastThrowMax));
    body->SetAngularVelocity(engine::Random::Range(-kBlastSpinMax, kBlastSpinMax));
}

// A dug piece drops turning a little: dropped square, the pieces of a column dug from the top land flat
// one on the other and stand in a pillar over the cell; askew, they slide off each other into a heap.
constexpr float kDugSpinMax = 120.0f; // degrees a second, either way

void TumbleDug(engine::GameObject* piece) {
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    body->SetAngularVelocity(engine::Random::Range(-kDugSpinMax, kDugSpinMax));
}

} // namespace

void TileController::Awake() {
    Instance = this;
}

void TileController::OnDestroy() {
    engine::ClearInstance(Instance, this);
}

void TileController::Start() {
    countSpawnOres = 0;
    gridInfo.clear();
    lastDamageTime.clear();
    tilemap = GetComponent<engine::Tilemap>();
    isPlaySparkStone = false;
    timerDelaySpark = 1.0f;
    InitStateTiles();
    isJackHammerDamage = false;
    isSelectedJackHammer = false;
    selectedLvl = engine::PlayerPrefs::GetInt(Tags::SelectedLevel, KeyDefaults::SelectedLevel);
    // The fortune boxes opened and the gems taken on earlier visits are gone.
    const auto removeTaken = [](const std::vector<engine::Ref<engine::GameObject>>& list, auto key, int fallback) {
        for (size_t k = 0; k < list.size(); ++k)
            if (engine::PlayerPrefs::GetInt(key(static_cast<int>(k)), fallback) != 0)
                if (engine::GameObject* object = list[k].Get()) engine::Destroy(object);
    };
    removeTaken(listBoxesFortune, [this](int k) { return GetStringBoxSave(selectedLvl, k); }, KeyDefaults::Box);
    removeTaken(listGems, [this](int k) { return Tags::GemKey(selectedLvl, k); }, KeyDefaults::Gem);
}

void TileController::InitStateTiles() {
    if (!tilemap) return;
    const engine::BoundsInt bounds = tilemap->cellBounds();
    // Column by column, and within a column row by row.
    for (int x = bounds.xMin(); x < bounds.xMax(); ++x)
        for (int y = bounds.yMin(); y < bounds.yMax(); ++y) {
            const Vector3Int cell{x, y, bounds.zMin()};
            if (const auto* ore = tilemap->GetTile<TileOre>(cell)) gridInfo[cell] = ore->health | 25;
        }
}

void TileController::Update() {
    const float dt = engine::Time::deltaTime();
    if (isSelectedJackHammer) {
        time -= 6.0f * dt;
        if (isJackHammerDamage && time <= 0.0f) {
            isJackHammerDamage = false;
            time = 1.0f;
        }
    } else if (isPlaySparkStone) {
        timerDelaySpark -= 4.0f * dt;
        if (timerDelaySpark <= 0.0f) {
            timerDelaySpark = 1.0f;
            isPlaySparkStone = false;
        }
    }
}

void TileController::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (!collision.collider || !tilemap) return;
    engine::GameObject* part = collision.collider->gameObject();
    const std::string& tag = part->tag();
    if (!IsDiggingPart(tag) || collision.contactCount() == 0) return;
    // The drill head's blades cut only while the engine drives it: a head at rest, rocking on its blades
    // or pushed about by the stick, only scrapes (four of the sharpest shovels, resting on dirt, used to
    // sink through 39 cells in 9 s). The jackhammer's bit has its own stroke.
    if (!isSelectedJackHammer && DrillController::Instance && DrillController::Instance->_speed <= 0.0f) return;

    const engine::ContactPoint2D& contact = collision.GetContact(0);
    // The normal points from the part towards the field. The point lies halfway between the two shapes'
    // skins, which are apart when the part has moved off since the contact was found at the start of the
    // step: half the gap along the normal is the field's skin, the skin's thickness further its cell, and
    // a little way past that lies the touched cell's inside.
    const float toSurface =
        std::max(contact.separation, 0.0f) * 0.5f + engine::Physics2D::defaultContactOffset();
    const engine::Vector2 inside = contact.point + contact.normal * (toSurface + kIntoTheField);
    const Vector3Int cell = tilemap->WorldToCell({inside.x, inside.y, 0.0f});
    const auto* tile = tilemap->GetTile<TileOre>(cell);
    if (!tile || tile->typeOre == TypeTile::None) return;

    float id = 0.0f;
    if (tile->isBig || isSelectedJackHammer) {
        if (!isSelectedJackHammer) {
            SetWarningDrillNotFits();
            return;
        }
        if (isJackHammerDamage) return;
        // A jackhammer given by a reward has not shown its tip yet: the first big tile shows it.
        if (UpdateJackHammer* panel = UpdateJackHammer::Instance; tile->isBig && panel && panel->isDrillHammerTutor != 1)
            panel->SetAvailableDrillHammer();
        id = 0.0f;
    } else {
        if (!lastDamageTime.count(cell)) lastDamageTime[cell] = 0.0f;
        id = static_cast<float>(part->GetInstanceID());
        if (lastDamageTime[cell] == id) return; // the same part never hits a cell twice in a row
    }

    const int damage = GetDamage(tag);
    if (!Damage(cell, damage, tile->health, id)) {
        PlaySoundCrunchDirt();
        return;
    }
    const TypeTile kind = tile->typeOre;
    tilemap->SetTile(cell, nullptr);
    if (engine::GameObject* piece = SpawnObject(cell, GetDetectPrefabOre(static_cast<int>(kind)), static_cast<int>(kind)))
        TumbleDug(piece);
    PlaySoundCrunchDestroy(kind);
    OnCellBroken.Invoke(cell);
}

bool TileController::Damage(Vector3Int pos, int damage, int health, float Id) {
    auto it = gridInfo.find(pos);
    if (it == gridInfo.end()) return false;
    it->second -= damage;
    const double x = static_cast<double>(it->second) / static_cast<double>(health) * 0.5 + 0.5;
    if (x > 0.0 && tilemap) {
        const float v = static_cast<float>(x);
        tilemap->SetColor(pos, {v, v, v, 1.0f});
    }
    if (Id != 0.0f)
        lastDamageTime[pos] = Id;
    else
        isJackHammerDamage = true;
    return it->second <= 0;
}

int TileController::GetDamage(std::string_view tag) {
    if (tag == Tags::Shovel_1) return 25;
    if (tag == Tags::Shovel_2) return 35;
    if (tag == Tags::Shovel_3) return 50;
    if (tag == Tags::Shovel_4) return 60;
    if (tag == Tags::Shovel_5) return 75;
    if (tag == Tags::Shovel_6) return 80;
    return 25;
}

const engine::Prefab* TileController::GetDetectPrefabOre(int number) const {
    if (number < 0 || number >= static_cast<int>(prefabsTileOres.size())) return nullptr;
    const engine::Prefab& prefab = prefabsTileOres[static_cast<size_t>(number)];
    return prefab ? &prefab : nullptr;
}

engine::GameObject* TileController::SpawnObject(Vector3Int pos, const engine::Prefab* prefabTile, int idOre) {
    // A kind without a piece drops nothing, but its cell is gone all the same and is booked.
    engine::GameObject* piece = nullptr;
    if (prefabTile && tilemap)
        piece = engine::Instantiate(*prefabTile, tilemap->CellToWorld(pos), engine::Quaternion(1, 0, 0, 0));
    if (LoadManager::Instance) LoadManager::Instance->SaveTile(pos);
    // The tutorial counts broken cells here (its second and fourth steps) once it exists.
    // The achievements count the piece by its kind's name, which is the piece's tag.
    if (piece && AchievementController::Instance) {
        if (const auto kind = TypeTileFromValue(idOre); kind && *kind != TypeTile::None)
            AchievementController::Instance->AddAndCheckAchiev(TypeTileName(*kind));
    }
    return piece;
}

void TileController::ExplosiveDynamite(engine::Vector3 pos) {
    if (!tilemap) return;
    const Vector3Int c = tilemap->WorldToCell(pos);
    for (int i = -7; i <= 7; ++i)
        for (int j = -7; j <= 7; ++j) {
            if (i * i + j * j > 55) continue;
            const Vector3Int cell{c.x + j, c.y + i, 0};
            const auto* tile = tilemap->GetTile<TileOre>(cell);
            if (!tile || tile->typeOre == TypeTile::None) continue;
            const int kind = static_cast<int>(tile->typeOre);
            tilemap->SetTile(cell, nullptr);
            if (engine::GameObject* piece = SpawnObject(cell, GetDetectPrefabOre(kind), kind))
                ThrowFromBlast(piece, tilemap->GetCellCenterWorld(cell), pos);
        }
}

void TileController::SpawnBoxLvlCompleted(const engine::Prefab& prefabBox) {
    if (!prefabBox || !tilemap) return;
    engine::GameObject* drill = FindDrill();
    const Vector3Int c = drill ? tilemap->WorldToCell(drill->transform()->position()) : Vector3Int{0, 0, 0};
    engine::Instantiate(prefabBox, tilemap->CellToWorld({0, c.y + 6, 0}), engine::Quaternion(1, 0, 0, 0));
}

void TileController::UsedBoxFortune(int idx) {
    engine::PlayerPrefs::SetInt(GetStringBoxSave(selectedLvl, idx), 1);
}

void TileController::UsedGem(int idx) {
    engine::PlayerPrefs::SetInt(Tags::GemKey(selectedLvl, idx), 1);
}

std::string TileController::GetStringBoxSave(int lvl, int numberBox) {
    return Tags::BoxKey(lvl, numberBox);
}

void TileController::SetWarningDrillNotFits() {
    if (isPlaySparkStone) return;
    // The warning toast shows here once it exists.
    if (engine::GameObject* drill = FindDrill()) {
        if (auto* body = drill->GetComponent<engine::Rigidbody2D>()) {
            const float x = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
            const float y = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
            body->AddForce({x, y}, engine::ForceMode2D::Impulse);
        }
    }
    // The first big tile is how a player gets the jackhammer.
    if (UpdateJackHammer* panel = UpdateJackHammer::Instance; panel && panel->isDrillHammerTutor != 1)
        panel->SetAvailableDrillHammer();
    isPlaySparkStone = true;
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Sound::SparkStone);
}

void TileController::PlaySoundCrunchDirt() {
    if (AudioManager::Instance) AudioManager::Instance->PlayRandomHitGround();
}

void TileController::PlaySoundCrunchDestroy(TypeTile typeOre) {
    AudioManager* sound = AudioManager::Instance;
    if (!sound) return;
    switch (typeOre) {
    case TypeTile::Dirt:
        sound->PlayRandomHitGroundDestroy();
        break;
    case TypeTile::Stone:
    case TypeTile::Coal:
    case TypeTile::BigStone:
    case TypeTile::BigCoal:
        sound->Play(AudioManager::Sound::CrunchStone);
        break;
    default:
        sound->Play(AudioManager::Sound::CrunchOre);
        break;
    }
}

} // namespace game
