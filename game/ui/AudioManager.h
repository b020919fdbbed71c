#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"
#include "game/frame/EnumNames.h"

// The sound identifiers. Numbers are fixed: tables and saved tutorials refer to them.
enum class audioEnum {
    ClickButton = 0,
    Click = 1,
    MissileFly = 2,
    AtomBombDetruction = 3,
    AtomBombExplode = 4,
    RPGShoot = 5,
    RocketArtillery = 6,
    Tornado = 7,
    QuakeVocalo = 8,
    MeteorFly = 9,
    MeteorExplode = 10,
    Thunder = 11,
    FireBurn = 12,
    TeleportGate = 13,
    GravityEffect = 14,
    Worm = 15,
    BombFalling = 16,
    TankShoot = 17,
    TankMove = 18,
    DroneBombFly = 19,
    AH64ApacheFly = 20,
    GbuExplode = 21,
    ClusterFalling = 22,
    ClusterExplode = 23,
    WormQuake = 24,
    TimeBomb = 25,
    BlackHole = 26,
    ToiletLaser = 27,
    ToiletShootLaser = 28,
    A10Fire = 29,
    BombExplode1 = 30,
    MediumExplosion = 31,
    HardExplosion = 32,
    FireSpear = 33,
    SteelHit1 = 34,
    SteelHit2 = 35,
    WoodFalling = 36,
    GlassBrokenHit = 37,
    BricksBrokenHit = 38,
    BricksBrokenHit1 = 39,
    BricksBrokenHit2 = 40,
    OilExplode = 41,
};

template <>
struct EnumNames<audioEnum> {
    static constexpr size_t count = 42;
    static const std::array<std::string_view, count> names;
};

// Every sound of the game: short effects and interface clicks from a fixed table, each with its
// own players, base volume, minimum gap between starts and volume group. Outlives scene reloads.
class AudioManager : public BaseSingleton<AudioManager> {
public:
    // Which settings slider scales a sound.
    enum class AudioType { normal = 0, button = 1, effect = 2 };

    // One sound of the table and the players made for it.
    struct AudioClipInfo {
        std::shared_ptr<const engine::AudioClip> audioClip;
        // All on the manager's own object; grows while every player is busy, never shrinks.
        std::vector<engine::AudioSource*> audioSource;
        float volume = 1;
        // Game time of the last accepted start; the lowest float lets the first start through.
        float lastTimePlayClip = std::numeric_limits<float>::lowest();
        // Minimum game time between two accepted starts.
        float delayTime = 0;
        bool isLoop = false;
        AudioType audioType = AudioType::normal;
    };

    // The table's resource: clip, base volume, minimum gap, loop flag and group per sound.
    static constexpr const char* SOUND_TABLE_PATH = "Audio/SoundTable";

    const char* TypeName() const override { return "AudioManager"; }

    void Awake() override;
    void OnDestroy() override;

    // Builds the table, loading each clip. Players of an earlier table are released.
    void InitAudioClip();
    // Starts the sound now, or `_delay` seconds of game time later.
    void PlaySound(audioEnum _clipID, float _delay = 0);
    void StopSound(audioEnum _clipID);
    void StopAllSounds();
    void PlayButtonAudio();
    // The button click through the manager, when there is one (interface tests run without).
    static void PlayButtonClick();
    // At most one crackle at a time, however many objects burn.
    void PlayFireSpearSound();
    void StopFireSpearSound();

    std::map<audioEnum, AudioClipInfo> soundList;

    // Starts accepted since this manager was made, per sound.
    const std::map<audioEnum, int>& acceptedStarts() const { return acceptedStarts_; }

private:
    // Whether the start was accepted.
    bool PlayAudioSource(AudioClipInfo& info, float delay);
    void StopAudioSource(AudioClipInfo& info);
    engine::AudioSource* MakePlayer(AudioClipInfo& info);
    void RemoveVolumeHooks();
    // Stops and removes the players of the current table.
    void ReleasePlayers();
    // The slider factor of a group: the menu's values while it exists, else the stored ones.
    static float GroupScale(AudioType type);

    std::vector<CallbackList::Token> volumeHooks_;
    std::map<audioEnum, int> acceptedStarts_;
};
