// The sound part of the state dump: starts accepted so far and players sounding now, per sound.
#include "game/ui/AudioDumpSection.h"

#include <algorithm>

#include "game/frame/StateDump.h"
#include "game/ui/AudioManager.h"

namespace {

nlohmann::ordered_json Sounds() {
    nlohmann::ordered_json started = nlohmann::ordered_json::object();
    nlohmann::ordered_json playing = nlohmann::ordered_json::object();
    // Without a manager both objects stay empty, but their keys still appear in the dump.
    if (const AudioManager* audio = AudioManager::instance()) {
        for (const auto& [id, count] : audio->acceptedStarts())
            started[std::string(EnumName(id))] = count;
        for (const auto& [id, info] : audio->soundList) {
            // Counts players, not sounds: two of a sound's three players sounding gives 2. A sound
            // with none sounding is left out of "playing", though it may still appear under
            // "started".
            auto now = std::count_if(info.audioSource.begin(), info.audioSource.end(),
                                     [](const engine::AudioSource* p) { return p->isPlaying(); });
            if (now > 0) playing[std::string(EnumName(id))] = now;
        }
    }
    return {{"started", started}, {"playing", playing}};
}

}  // namespace

void AddAudioDumpSection() {
    // Hands over the function itself, not a result computed now.
    StateDump::AddSection("sounds", Sounds);
}
