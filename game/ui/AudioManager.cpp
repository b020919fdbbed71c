/*
 * Loads the sound table and plays its entries through AudioSource components kept on the manager's
 * own object. The table must be built before a start can find its sound. A start passes the gap
 * and loop checks, then takes an idle player or gets a new one. Players in a slider group also
 * hang a volume hook on the menu's shared callback list, and those hooks have to go before the
 * players they point to.
 */
#include "game/ui/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/SaveManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/SoundTable.h"

ENGINE_REGISTER_COMPONENT(AudioManager, "AudioManager")

const std::array<std::string_view, EnumNames<audioEnum>::count> EnumNames<audioEnum>::names =
    std::to_array<std::string_view>(
        {"ClickButton",      "Click",          "MissileFly",      "AtomBombDetruction",
         "AtomBombExplode",  "RPGShoot",       "RocketArtillery", "Tornado",
         "QuakeVocalo",      "MeteorFly",      "MeteorExplode",   "Thunder",
         "FireBurn",         "TeleportGate",   "GravityEffect",   "Worm",
         "BombFalling",      "TankShoot",      "TankMove",        "DroneBombFly",
         "AH64ApacheFly",    "GbuExplode",     "ClusterFalling",  "ClusterExplode",
         "WormQuake",        "TimeBomb",       "BlackHole",       "ToiletLaser",
         "ToiletShootLaser", "A10Fire",        "BombExplode1",    "MediumExplosion",
         "HardExplosion",    "FireSpear",      "SteelHit1",       "SteelHit2",
         "WoodFalling",      "GlassBrokenHit", "BricksBrokenHit", "BricksBrokenHit1",
         "BricksBrokenHit2", "OilExplode"});

namespace {
// The sliders' first-run value, for a store that has none yet.
constexpr float kDefaultVolume = 60;
}  // namespace

void AudioManager::Awake() {
    // Unlike the other managers the first one stays: it is the one kept across scene loads,
    // with the players that may still be sounding.
    if (AudioManager* first = instance(); first && first != this) {
        // The base Awake is skipped for a duplicate, so the first manager stays the registered
        // instance.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    BaseSingleton::Awake();
    gameObject()->DontDestroyOnLoad();
}

void AudioManager::OnDestroy() {
    // The callback list belongs to the menu class, not to this object, so hooks left there would
    // keep pointing at this manager's players.
    RemoveVolumeHooks();
}

void AudioManager::InitAudioClip() {
    // Must come before the clear: the players to release are found by walking soundList.
    ReleasePlayers();
    soundList.clear();
    std::optional<std::string> text = engine::Resources::Text(SOUND_TABLE_PATH);
    if (!text) return;  // Resources has said what is missing
    for (const SoundTable::Row& row : SoundTable::Parse(*text, SOUND_TABLE_PATH)) {
        auto clip = engine::AudioClip::Load(row.clip);
        if (!clip) {
            engine::Log::Error(std::string(SOUND_TABLE_PATH) + ": no clip " + row.clip + " for " +
                               std::string(EnumName(row.sound)) + "; skipped");
            // A missing clip costs just its own row; the sound gets no entry and later requests
            // for it do nothing.
            continue;
        }
        AudioClipInfo& info = soundList[row.sound];
        info.audioClip = std::move(clip);
        info.volume = row.volume;
        info.delayTime = row.minimumGap;
        info.isLoop = row.loop;
        info.audioType = row.group;
        // One player is made up front, so the first start finds an idle one.
        MakePlayer(info);
    }
}

void AudioManager::PlaySound(audioEnum _clipID, float _delay) {
    // A sound without a clip (BombExplode1) has nothing to play.
    auto it = soundList.find(_clipID);
    // Counts a start only if PlayAudioSource accepts it; one refused by the gap or by a running
    // loop leaves the count alone.
    if (it != soundList.end() && PlayAudioSource(it->second, _delay)) ++acceptedStarts_[_clipID];
}

void AudioManager::StopSound(audioEnum _clipID) {
    auto it = soundList.find(_clipID);
    if (it != soundList.end()) StopAudioSource(it->second);
}

void AudioManager::StopAllSounds() {
    for (auto& [id, info] : soundList) StopAudioSource(info);
}

void AudioManager::PlayButtonAudio() {
    PlaySound(audioEnum::ClickButton);
}

void AudioManager::PlayButtonClick() {
    if (AudioManager* audio = instance()) audio->PlayButtonAudio();
}

void AudioManager::PlayFireSpearSound() {
    auto it = soundList.find(audioEnum::FireSpear);
    if (it == soundList.end()) return;
    const std::vector<engine::AudioSource*>& players = it->second.audioSource;
    // Looks at every player because PlayAudioSource by itself would give a sound that does not
    // loop a second player while the first is busy.
    if (std::any_of(players.begin(), players.end(),
                    [](engine::AudioSource* p) { return p->isPlaying(); }))
        return;
    // Calls PlayAudioSource directly, so this path has to count its accepted start itself. The
    // table's minimum gap still applies.
    if (PlayAudioSource(it->second, 0)) ++acceptedStarts_[audioEnum::FireSpear];
}

void AudioManager::StopFireSpearSound() {
    StopSound(audioEnum::FireSpear);
}

bool AudioManager::PlayAudioSource(AudioClipInfo& info, float delay) {
    float now = engine::Time::time;
    // With a gap of 0.5 and the last start at 5.0, a request at 5.2 is refused and one at 5.6 goes
    // through.
    if (now < info.lastTimePlayClip + info.delayTime) return false;
    // A loop already sounding keeps its single player.
    if (info.isLoop && !info.audioSource.empty() && info.audioSource.front()->isPlaying())
        return false;
    // The gap runs from the moment the request is accepted, not from when a delayed sound is
    // heard.
    info.lastTimePlayClip = now;
    auto idle = std::find_if(info.audioSource.begin(), info.audioSource.end(),
                             [](engine::AudioSource* p) { return !p->isPlaying(); });
    engine::AudioSource* player = idle != info.audioSource.end() ? *idle : MakePlayer(info);
    if (delay != 0) {
        player->PlayDelayed(delay);
    } else {
        player->Play();
    }
    return true;
}

void AudioManager::StopAudioSource(AudioClipInfo& info) {
    // lastTimePlayClip stays as it was, so a stopped sound must still wait out its gap before it
    // can start again.
    for (engine::AudioSource* player : info.audioSource)
        if (player->isPlaying()) player->Stop();
}

engine::AudioSource* AudioManager::MakePlayer(AudioClipInfo& info) {
    auto* player = gameObject()->AddComponent<engine::AudioSource>();
    // Keeps a new player silent until Play or PlayDelayed is called on it.
    player->SetPlayOnAwake(false);
    player->SetClip(info.audioClip);
    player->SetLoop(info.isLoop);
    player->SetVolume(info.volume * GroupScale(info.audioType));
    info.audioSource.push_back(player);
    // A normal sound has a fixed factor of 1, so no slider change can affect it and it needs no
    // hook.
    if (info.audioType != AudioType::normal) {
        // The hook gets its own copies of volume and group, so it does not depend on the table
        // entry.
        float base = info.volume;
        AudioType type = info.audioType;
        // The manager removes this hook before the player goes, so the pointer holds.
        volumeHooks_.push_back(MenuPanelManager::onSaveSettingAudioAction.Add(
            [player, base, type] { player->SetVolume(base * GroupScale(type)); }));
    }
    return player;
}

void AudioManager::RemoveVolumeHooks() {
    for (CallbackList::Token token : volumeHooks_)
        MenuPanelManager::onSaveSettingAudioAction.Remove(token);
    volumeHooks_.clear();
}

void AudioManager::ReleasePlayers() {
    // Hooks go first, so a settings save cannot reach a player that is being destroyed.
    RemoveVolumeHooks();
    for (auto& [id, info] : soundList)
        for (engine::AudioSource* player : info.audioSource) {
            player->Stop();
            engine::GameObject::Destroy(player);
        }
}

float AudioManager::GroupScale(AudioType type) {
    if (type == AudioType::normal) return 1;
    bool effect = type == AudioType::effect;
    // Sliders run in percent: a base volume of 0.5 with the slider at 60 plays at 0.5 * 0.6 = 0.3.
    if (const MenuPanelManager* menu = MenuPanelManager::instance())
        return (effect ? menu->EffectVolumeValue : menu->ButtonVolumeValue) / 100;
    // With no menu the stored slider value counts, or 60 when nothing is stored, which gives a
    // factor of 0.6.
    const engine::SettingsStore& store = engine::SettingsStore::Main();
    return store.GetFloat(effect ? SaveManager::effect_Volume : SaveManager::button_Volume,
                          kDefaultVolume) /
           100;
}
