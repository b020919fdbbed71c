/*
 * Spreads images over pages with stb_rect_pack, filling one page per pass and carrying whatever
 * did not fit into the next. Each rectangle holds its input index as its id, which leads the
 * result back to the right placement.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <cmath>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

namespace engine {
namespace {

// Doubles from 64 until the padded area fits: 60000 grows to 70000 with the slack, 256 × 256 is
// only 65536, so the side is 512.
int PageSideFor(long long area, int maxSide) {
    // A little slack over the exact area, since packing is never perfect.
    int side = 64;
    while (side < maxSide && (long long)side * side < area + area / 6) side *= 2;
    return side;
}

}  // namespace

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Size>& images, int maxPageSize) {
    Result result;
    result.placements.resize(images.size());
    std::vector<int> pending;
    for (int i = 0; i < int(images.size()); ++i) pending.push_back(i);

    while (!pending.empty()) {
        std::vector<stbrp_rect> rects;
        long long area = 0;
        int widest = 0, tallest = 0;
        for (int i : pending) {
            int w = images[i].w + 2 * kPadding, h = images[i].h + 2 * kPadding;
            rects.push_back({i, stbrp_coord(w), stbrp_coord(h), 0, 0, 0});
            area += (long long)w * h;
            widest = std::max(widest, w);
            tallest = std::max(tallest, h);
        }
        // The page fits the largest image, so every pass places at least one.
        int side = PageSideFor(area, maxPageSize);
        // A long image stretches just one dimension: 904 × 24 alone asks for a side of 256 and
        // gets a 904 × 256 page.
        int pageW = std::max(side, widest), pageH = std::max(side, tallest);
        // One node per pixel of width lets stb_rect_pack work without rounding widths up.
        std::vector<stbrp_node> nodes(pageW);
        stbrp_context ctx;
        stbrp_init_target(&ctx, pageW, pageH, nodes.data(), int(nodes.size()));
        stbrp_pack_rects(&ctx, rects.data(), int(rects.size()));

        int page = int(result.pages.size());
        std::vector<int> left;
        int usedW = 0, usedH = 0;
        for (const stbrp_rect& r : rects) {
            if (!r.was_packed) {
                left.push_back(r.id);
                continue;
            }
            // The packed rectangle includes the gutter, so a rectangle at 0, 0 puts its image at
            // 2, 2.
            result.placements[r.id] = {page, r.x + kPadding, r.y + kPadding};
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        // The page is trimmed to the extent in use, not the size offered to the packer.
        result.pages.push_back({usedW, usedH});
        pending.swap(left);
    }
    return result;
}

}  // namespace engine
