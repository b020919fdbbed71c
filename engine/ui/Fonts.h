#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

// The interface's two faces (DejaVu Sans and its bold), opened per pixel size on first use and
// kept for the process. Measuring works without a window, so layout is the same headless.
class Fonts {
public:
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null when the font cannot be opened (logged once); measures are then estimates.
    static _TTF_Font* Get(int pixelSize, bool bold);
    static int MeasureWidth(std::string_view utf8, int pixelSize, bool bold);
    static int LineHeight(int pixelSize, bool bold);
    // Splits at newlines, and at spaces to keep lines within `maxWidth` pixels when it is
    // positive; a word longer than a line gets a line of its own.
    static std::vector<std::string> WrapLines(std::string_view utf8, int pixelSize, bool bold,
                                              float maxWidth);
};

}  // namespace engine
