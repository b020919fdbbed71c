/*
 * Turns a resource path into a clip that knows its name, file and length, loading each file once
 * and sharing the result through a cache keyed by full path.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"

namespace engine {
namespace {

// Reads only as much as it takes to know the clip's length; SDL checks the file's structure.
std::shared_ptr<const AudioClip> ReadWav(std::string name, const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &bytes)) {
        Log::Error("cannot load sound " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    // Bytes for one sample on every channel: 16-bit stereo gives 4, so at 44100 Hz 176400 bytes
    // last one second.
    double frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
    double length = bytes / (frameBytes * spec.freq);
    return std::make_shared<AudioClip>(std::move(name), file, static_cast<float>(length));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    std::string file = AssetRoot::Path(resourcePath) + ".wav";
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    size_t slash = resourcePath.rfind('/');
    std::string name(slash == std::string_view::npos ? resourcePath
                                                     : resourcePath.substr(slash + 1));
    // A failed load is stored as null too, so a bad file is reported once and not tried again.
    return cache[file] = ReadWav(std::move(name), file);
}

}  // namespace engine
