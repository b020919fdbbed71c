/*
 * Opens fonts through SDL_ttf, caches them by pixel size and weight in one process-wide store, and
 * measures and wraps text with them. Measuring goes through Get, which starts the library at the
 * first request and remembers failures as well as successes. Without a font, widths and line
 * heights fall back to fixed proportions of the pixel size, so wrapping still works.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;

class FontStore {
public:
    // Fonts must be closed while the library is still running, so TTF_Quit comes last. Failed
    // opens are stored as null and skipped.
    ~FontStore() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }

    TTF_Font* Get(int pixelSize, bool bold) {
        // Clamped before the key is made, so out-of-range sizes share an entry: a request for 2000
        // returns the 512 pixel font.
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
        auto key = std::make_pair(pixelSize, bold);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = nullptr;
        if (Initialise()) {
            const char* file = bold ? Fonts::kBoldFile : Fonts::kRegularFile;
            font = TTF_OpenFont(file, pixelSize);
            if (!font && !reportedMissing_) {
                Log::Error(std::string("cannot open interface font ") + file + ": " +
                           TTF_GetError());
                reportedMissing_ = true;
            }
        }
        // A null is cached too, so a size that failed to open is not tried again.
        fonts_.emplace(key, font);
        return font;
    }

private:
    bool Initialise() {
        // One failed start is final: later calls return false without another TTF_Init or log
        // line.
        if (initialised_ || failed_) return initialised_;
        initialised_ = TTF_Init() == 0;
        if (!initialised_) {
            failed_ = true;
            Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        }
        return initialised_;
    }

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool initialised_ = false;
    bool failed_ = false;
    bool reportedMissing_ = false;
};

FontStore& Store() {
    static FontStore store;
    return store;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    return Store().Get(pixelSize, bold);
}

int Fonts::MeasureWidth(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* font = Get(pixelSize, bold);
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string text(utf8);
    if (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return w;
    // Counts bytes, not characters: 10 bytes at 20 pixels give 110.
    return static_cast<int>(text.size() * pixelSize * 0.55f);
}

int Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : static_cast<int>(pixelSize * 1.17f);
}

std::vector<std::string> Fonts::WrapLines(std::string_view utf8, int pixelSize, bool bold,
                                          float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            do {
                size_t space = paragraph.find(' ', pos);
                std::string_view word = paragraph.substr(
                    pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                // An empty line takes the next word whatever its width, so no empty line is pushed
                // ahead of an overlong word.
                if (!line.empty() && MeasureWidth(candidate, pixelSize, bold) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                // After the last word pos lands one past the end, which stops the loop. A trailing
                // space leaves pos at the end exactly, so one more empty word is read and the
                // space is kept.
                pos = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;
            } while (pos <= paragraph.size());
            lines.push_back(line);
        }
        // Tested after the paragraph is stored, so empty text yields one empty line and text
        // ending in a newline yields a final empty one.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
