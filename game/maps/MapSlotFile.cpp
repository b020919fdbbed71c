/*
 * Turns a slot number into a file name and hands the reading, writing and setting aside to the
 * data folder under that name, so the naming is decided in FileName alone.
 */
#include "game/maps/MapSlotFile.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/DataFolder.h"

std::string MapSlotFile::FileName(int slot) {
    return "map" + std::to_string(slot) + ".json";
}

bool MapSlotFile::Exists(int slot) {
    return engine::DataFolder::Exists(FileName(slot));
}

std::optional<std::string> MapSlotFile::Read(int slot) {
    return engine::DataFolder::ReadText(FileName(slot));
}

bool MapSlotFile::Write(int slot, std::string_view text) {
    return engine::DataFolder::WriteText(FileName(slot), text);
}

void MapSlotFile::KeepAside(int slot) {
    if (auto aside = engine::DataFolder::KeepAside(FileName(slot)))
        engine::Log::Error(FileName(slot) + " is no map file; kept as " + *aside);
}

void MapSlotFile::LogEmpty() {
    char buf[32];
    // to_chars writes no closing zero, so the text is taken from buf up to the returned end.
    auto end = std::to_chars(buf, buf + sizeof buf, engine::Time::time).ptr;
    engine::Log::Info("File is Empty: " + std::string(buf, end));
}
