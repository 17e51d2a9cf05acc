// The sound manager's table: which clip each sound plays, how loud, and whether it loops.
#include "content/prefabs/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/AudioManager.h"

#include <string>

namespace content {

namespace {

using Sound = game::AudioManagerType::Sound;

// Holds the clip's name and not the clip, so the table can be a compile-time constant; the name is
// looked up when the manager is created.
struct Row {
    Sound name;
    const char* clip;
    float volume;
    bool loop;
};

// The loops' and the music's own volumes are set as they play; theirs here are the full ones.
constexpr Row kTable[] = {
    {Sound::BtnClick, "click", 0.6f, false},
    {Sound::BackgroundMusic, "music", 1.0f, true},
    {Sound::Purchase, "purchase", 0.7f, false},
    {Sound::Sale, "sale", 0.5f, false},
    {Sound::SaleDiamond, "sale-diamond", 0.6f, false},
    {Sound::Dirt, "dirt", 0.6f, false},
    {Sound::Shovel, "shovel", 0.6f, false},
    {Sound::Crunch, "crunch", 0.6f, false},
    {Sound::LevelCompleted, "level-completed", 0.8f, false},
    {Sound::CarStartup, "car-startup", 0.5f, false},
    {Sound::EngineWork, "engine", 1.0f, true},
    {Sound::CrunchOre, "crunch-ore", 0.6f, false},
    {Sound::VacuumPump, "vacuum", 1.0f, true},
    {Sound::CrunchStone, "crunch-stone", 0.6f, false},
    {Sound::CrunchCoal, "crunch-coal", 0.6f, false},
    {Sound::ImpoveForAds, "improve", 0.7f, false},
    {Sound::OpenBox, "open-box", 0.7f, false},
    {Sound::DynamiteExplosion, "explosion", 0.9f, false},
    {Sound::DrillHammerWork, "jackhammer", 1.0f, true},
    {Sound::SparkStone, "spark", 0.5f, false},
    {Sound::GiveOre, "give-ore", 0.5f, false},
    {Sound::GiveCash, "give-cash", 0.6f, false},
    {Sound::MagicEffect, "magic", 0.7f, false},
};

// How many numbered clips each ground-hit list asks for, counting from 1: hit-ground-1 to
// hit-ground-4, and hit-ground-destroy-1 to hit-ground-destroy-3. A further clip is picked up only
// when its count is raised.
constexpr int kHitGround = 4;
constexpr int kHitGroundDestroy = 3;

} // namespace

engine::GameObject* CreateSoundManager() {
    // The manager wakes with its table filled in, also outside a scene build.
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginActivationScope();
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    auto* manager = object->AddComponent<game::AudioManager>();
    for (const Row& row : kTable) {
        game::AudioManagerType entry;
        entry.name = row.name;
        // The library has to be filled before this runs, since names are resolved only here. The
        // entry is added whatever the lookup returns, so the list keeps one entry for each table
        // row, in the table's order.
        entry.clip = engine::AudioClipLibrary::Find(row.clip);
        entry.volume = row.volume;
        entry.loop = row.loop;
        manager->sounds.push_back(entry);
    }
    // A number with no clip is skipped, so the list can be shorter than the count and positions
    // can shift: without hit-ground-2, the clips 1, 3 and 4 sit at indices 0, 1 and 2. Go by the
    // list's size, not by the constant.
    for (int i = 1; i <= kHitGround; ++i)
        if (auto clip = engine::AudioClipLibrary::Find("hit-ground-" + std::to_string(i)))
            manager->soundsHitGround.push_back(clip);
    for (int i = 1; i <= kHitGroundDestroy; ++i)
        if (auto clip = engine::AudioClipLibrary::Find("hit-ground-destroy-" + std::to_string(i)))
            manager->soundsHitGroundDestroy.push_back(clip);
    engine.EndActivationScope();
    return object;
}

} // namespace content
