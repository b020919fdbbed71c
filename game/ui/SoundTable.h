#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/AudioManager.h"

// The sound table as stored in the assets: per sound, its clip, base volume, minimum gap
// between starts, loop flag and volume group.
class SoundTable {
public:
    struct Row {
        audioEnum sound = audioEnum::ClickButton;
        std::string clip;
        float volume = 1;
        float minimumGap = 0;
        bool loop = false;
        AudioManager::AudioType group = AudioManager::AudioType::normal;
    };

    // The rows of a table file's "sounds" list. A row with a missing, unknown or bad field, or a
    // second row for the same sound, is logged and skipped; `source` names the file in messages.
    static std::vector<Row> Parse(std::string_view text, std::string_view source);
};
