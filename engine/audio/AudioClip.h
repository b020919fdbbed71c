#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound file as the game knows it: its name and how long it plays. The samples themselves are
// loaded by the audio system when a device is open.
class AudioClip {
public:
    // "AudioClip/<Name>" is <asset root>/AudioClip/<Name>.wav. Loaded once per process; a missing
    // or unreadable file logs one error and is null from then on.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);

    AudioClip(std::string name, std::string file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}

    // The last part of the resource path: "AudioClip/GlassHit" is "GlassHit".
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    // Seconds.
    float length() const { return length_; }

private:
    std::string name_;
    std::string file_;
    float length_;
};

}  // namespace engine
