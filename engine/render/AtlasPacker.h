#pragma once

#include <vector>

namespace engine {

// Places rectangles on square pages of at most kMaxPageSize pixels, each with a gutter of
// kPadding pixels so that filtering never reads a neighbour.
class AtlasPacker {
public:
    static constexpr int kMaxPageSize = 4096;
    static constexpr int kPadding = 2;

    struct Size {
        int w = 0, h = 0;
    };
    struct Placement {
        int page = 0, x = 0, y = 0;  // top-left of the image itself, inside its gutter
    };
    struct Result {
        std::vector<Placement> placements;  // one per input, in input order
        std::vector<Size> pages;
    };

    static Result Pack(const std::vector<Size>& images, int maxPageSize = kMaxPageSize);
};

}  // namespace engine
