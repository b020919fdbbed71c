/*
 * Writes WAV files with a 44-byte header and zeroed samples, and keeps the engine's asset root
 * pointed at their folder while the object lives. The destructor puts the previous root back and
 * deletes the folder, so clips have to be loaded before then.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/AssetRoot.h"

// A throw-away asset folder for audio tests: tiny silent WAV files written on demand under
// AudioClip/. Every fixture gets a fresh folder, so the process-wide clip cache never mixes them.
class AudioAssets {
public:
    AudioAssets() : previousRoot_(engine::AssetRoot::Get()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "borvale-audio-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer.
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir_ / "AudioClip");
        engine::AssetRoot::Set(dir_.string());
    }
    ~AudioAssets() {
        engine::AssetRoot::Set(previousRoot_);
        std::filesystem::remove_all(dir_);
    }
    // A copy would delete the same folder a second time and reset the root too early.
    AudioAssets(const AudioAssets&) = delete;
    AudioAssets& operator=(const AudioAssets&) = delete;

    // 16-bit PCM; returns the resource path ("AudioClip/<name>").
    std::string Wav(const std::string& name, double seconds, uint32_t rate = 8000,
                    uint16_t channels = 1) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.1 s at 8000 Hz gives
        // 800 frames, or 1600 bytes in mono.
        uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
        uint32_t dataBytes = frames * channels * 2;
        std::ofstream out(dir_ / "AudioClip" / (name + ".wav"), std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count: 1636
        // for 1600 bytes of data.
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(channels);
        u32(rate);
        u32(rate * channels * 2);
        u16(static_cast<uint16_t>(channels * 2));
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        std::vector<char> silence(dataBytes, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
        return "AudioClip/" + name;
    }

    std::filesystem::path dir() const { return dir_; }

private:
    std::string previousRoot_;
    std::filesystem::path dir_;
};
