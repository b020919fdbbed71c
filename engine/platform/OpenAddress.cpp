/*
 * Checks an address's form first, then either logs it or hands it to SDL, depending on a
 * process-wide switch that starts off.
 */
#include "engine/platform/OpenAddress.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool gAllowed = false;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and no address has spaces or control characters in it.
    return !rest.empty() && rest.front() != '/' && std::none_of(url.begin(), url.end(), [](char c) {
        // Without the unsigned cast, UTF-8 bytes above 0x7f could compare as negative and be
        // rejected as control characters.
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
}

}  // namespace

void AllowOpeningAddresses(bool allowed) {
    gAllowed = allowed;
}

bool OpenAddress(std::string_view url) {
    std::string text(url);
    if (!IsWebAddress(url)) {
        Log::Error("refusing to open a non-web address: " + text);
        return false;
    }
    // Malformed addresses have already failed by here, even with opening off; true then means
    // logged, not opened.
    if (!gAllowed) {
        Log::Info("open address: " + text);
        return true;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Error("cannot open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
