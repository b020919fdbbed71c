#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ObjectTemplate.h"

namespace engine {

// Game data under the asset root, by path without extension ("MapJson/map1"), loaded on
// first use and cached for the process. A missing resource is an empty result and one log
// line, never a crash. Paths come from our own code and data; one that climbs out of the
// asset root ("..", a leading '/') is refused.
class Resources {
public:
    struct NamedText {
        std::string name;  // file name without extension
        std::string text;
    };

    // "<path>.json", else "<path>.txt".
    static std::optional<std::string> Text(std::string_view path);
    // Every text directly in `folder`, in natural name order (map2 before map10).
    static std::vector<NamedText> AllTexts(std::string_view folder);
    // "<path>.json" parsed, its bases merged; empty when missing or unparsable.
    static ObjectTemplate Template(std::string_view path);
    // The .wav file of "AudioClip/<Name>".
    static std::optional<std::string> ClipPath(std::string_view path);
    // Whether a text, template, sprite or clip exists at `path`; never logs.
    static bool Exists(std::string_view path);
    // Forgets everything loaded (tests, and a change of asset root).
    static void ClearCache();

    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
