#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkAssets = false;
    bool showFps = false;
    bool ads = false;
    std::string script;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::optional<long> frames;
    std::optional<unsigned> seed;
    std::optional<int> map;
    // Window size, and the screen of headless runs and their screenshots.
    std::optional<std::pair<int, int>> size;
};

// Parses argv; on a bad flag returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
const char* UsageText();
