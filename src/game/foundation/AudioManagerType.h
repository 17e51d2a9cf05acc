#pragma once
// AudioManagerType: one entry of the sound manager's table (its name, clip, looping flag and volume, set
// up by the scene; its source, made by the manager), and the names of every game sound.

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace game {

struct AudioManagerType {
    enum class Sound {
        BtnClick = 0,
        BackgroundMusic = 1,
        Purchase = 2,
        Sale = 3,
        SaleDiamond = 4,
        Dirt = 5,
        Shovel = 6,
        Crunch = 7,
        LevelCompleted = 8,
        CarStartup = 9,
        EngineWork = 10,
        CrunchOre = 11,
        VacuumPump = 12,
        CrunchStone = 13,
        CrunchCoal = 14,
        ImpoveForAds = 15,
        OpenBox = 16,
        DynamiteExplosion = 17,
        DrillHammerWork = 18,
        SparkStone = 19,
        GiveOre = 20,
        GiveCash = 21,
        MagicEffect = 22,
    };
    static constexpr int kSoundCount = 23;

    // The member's own name ("BtnClick"), as the warnings and Play(text) use it; "" outside the list.
    static std::string_view NameOf(Sound sound);

    Sound name = Sound::BtnClick;
    std::shared_ptr<engine::AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    engine::AudioSource* source = nullptr; // made by the manager at creation, on its own object
};

} // namespace game
