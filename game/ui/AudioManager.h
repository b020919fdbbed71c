#pragma once

#include "game/frame/BaseSingleton.h"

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

// Every sound of the game: short effects and interface clicks from a fixed table, each with its
// own players, base volume, minimum gap between starts and volume group. Outlives scene reloads.
class AudioManager : public BaseSingleton<AudioManager> {
public:
    const char* TypeName() const override { return "AudioManager"; }

    // Builds the table, loading each clip.
    void InitAudioClip();
    // Starts the sound now, or `_delay` seconds of game time later.
    void PlaySound(audioEnum _clipID, float _delay = 0);
    void StopSound(audioEnum _clipID);
    void StopAllSounds();
    void PlayButtonAudio();
    // At most one crackle at a time, however many objects burn.
    void PlayFireSpearSound();
    void StopFireSpearSound();
};
