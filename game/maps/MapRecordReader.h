#pragma once

#include <optional>
#include <string_view>

#include "game/maps/SaveData.h"

// Reads a well-formed map file straight into its records, without building a JSON document
// first: the common case, and the largest share of a map load's parsing. It refuses anything
// else (a bad record, a number out of range, text that does not parse), which SaveData::Parse
// then reads the careful way, naming each problem.
class MapRecordReader {
public:
    static std::optional<SaveData> Read(std::string_view text);
};
