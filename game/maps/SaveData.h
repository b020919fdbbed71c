#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/maps/JsonBlock.h"

// The root record of a map file: {"jsonBlocks":[...]}, written compactly as UTF-8. The editor
// and the game read and write this one format.
struct SaveData {
    std::vector<JsonBlock> jsonBlocks;

    std::string ToJson() const;
    // Nullopt, with one log line naming `source`, when the text is not a JSON object or its
    // "jsonBlocks" is not a list. A bad record gets its own log line and is left out; the
    // others load. Numbers some writers emit outside JSON (NaN, Infinity, 1e999) spoil only
    // the record that holds them.
    static std::optional<SaveData> Parse(std::string_view text, std::string_view source);
    // The length of "jsonBlocks", good records and bad; 0 when the text is no map file.
    // Quiet: slot buttons ask it for every slot.
    static size_t CountRecords(std::string_view text);
};
