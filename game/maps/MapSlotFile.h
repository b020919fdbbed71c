#pragma once

#include <optional>
#include <string>
#include <string_view>

// The saved maps of the editor: "map<slot>.json" in the persistent data folder, the slot in
// plain decimal. The name is built from the number alone, so no slot reaches another folder.
class MapSlotFile {
public:
    static std::string FileName(int slot);
    static bool Exists(int slot);
    static std::optional<std::string> Read(int slot);
    // Atomic: a failed write leaves the old file whole. False (logged) on failure.
    static bool Write(int slot, std::string_view text);
    // Moves a slot file that is no map file out of the way, logging where it went.
    static void KeepAside(int slot);
    // The line logged when a slot has no file: "File is Empty: " and the game time.
    static void LogEmpty();
};
