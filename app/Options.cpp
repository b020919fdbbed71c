/*
 * Reads the command line once from left to right into an Options and stops at the first word it
 * cannot accept. The helpers inside ParseOptions share the loop's index: one that takes a value
 * moves it on, so the loop goes on with the next flag. When a flag is repeated, its last value
 * wins. Numbers not given stay empty, which keeps "--frames 0" apart from no "--frames" at all.
 */
#include "app/Options.h"

#include <charconv>

#include "game/maps/MapManager.h"

namespace {

// Window and headless screen sides, in pixels.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// The whole text has to be the number: from_chars skips no leading space and stops at the first
// foreign character, so "12a" fails on the end test. Empty text and values too large for T fail
// through the error code.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Written by hand, so a flag added to ParseOptions needs its line here too.
const char* UsageText() {
    return "usage: borvale [options]\n"
           "  --help               show this help and exit\n"
           "  --version            print the version and exit\n"
           "  --headless           run without a window (the default when no display exists)\n"
           "  --script FILE        run a scenario script (JSON lines) headless\n"
           "  --frames N           run N frames headless, then exit\n"
           "  --screenshot FILE    after the frames, write the frame as a PNG\n"
           "  --seed N             seed the random generator for a repeatable run\n"
           "  --map N              open built-in map N at start\n"
           "  --scene NAME         open another scene (CreateMap: the map editor)\n"
           "  --size WxH           window size, also the screen of headless runs (e.g. 1280x960)\n"
           "  --data-dir DIR       folder for settings and saved maps\n"
           "  --assets DIR         folder of the game's assets\n"
           "  --check-assets       instantiate every template and report what is missing\n"
           "  --fps                show frame time and frame rate\n"
           "  --ads                serve the stand-in ads in a headless run too (a window does)\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to this element, so it still names the flag in messages after a helper has moved
        // the index on.
        const std::string& a = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        auto number = [&](auto* out, const char* what) {
            std::string text;
            if (!value(&text)) return false;
            // The number gets the type held by the option, so the limit is that of long, unsigned
            // or int. It is parsed into a local, which leaves the option unset on failure.
            std::remove_reference_t<decltype(**out)> n{};
            if (!ParseNumber(text, &n) || n < 0) {
                *error = a + " needs " + what + ", got '" + text + "'";
                return false;
            }
            *out = n;
            return true;
        };
        auto size = [&](std::optional<std::pair<int, int>>* out) {
            std::string text;
            if (!value(&text)) return false;
            size_t x = text.find('x');
            int w = 0, h = 0;
            // The text is split at the first small x: "1280x960" gives 1280 and 960, while "1280x"
            // fails on its empty second half.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), &w) ||
                !ParseNumber(text.substr(x + 1), &h) || w < kMinSide || h < kMinSide ||
                w > kMaxSide || h > kMaxSide) {
                *error = a + " needs WIDTHxHEIGHT between " + std::to_string(kMinSide) + " and " +
                         std::to_string(kMaxSide) + ", got '" + text + "'";
                return false;
            }
            *out = std::pair{w, h};
            return true;
        };
        auto mapNumber = [&](std::optional<int>* out) {
            if (!number(out, "a map number")) return false;
            // Maps count from 1 here, unlike the script's "load_map", which counts from 0. The
            // helper above refuses only negatives, so 0 is caught here.
            if (**out >= 1 && **out <= MapManager::MAX_MAP_INDEX) return true;
            *error = a + " needs a map number from 1 to " +
                     std::to_string(MapManager::MAX_MAP_INDEX) + ", got '" + args[i] + "'";
            return false;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--fps") o.showFps = true;
        else if (a == "--ads") o.ads = true;
        else if (a == "--script") ok = value(&o.script);
        else if (a == "--screenshot") ok = value(&o.screenshot);
        else if (a == "--data-dir") ok = value(&o.dataDir);
        else if (a == "--assets") ok = value(&o.assetsDir);
        else if (a == "--scene") ok = value(&o.scene);
        else if (a == "--frames") ok = number(&o.frames, "a whole number of frames");
        else if (a == "--seed") ok = number(&o.seed, "a whole number");
        else if (a == "--map") ok = mapNumber(&o.map);
        else if (a == "--size") ok = size(&o.size);
        else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // The helper that failed has already set the message; the options read so far are dropped.
        if (!ok) return std::nullopt;
    }
    return o;
}
