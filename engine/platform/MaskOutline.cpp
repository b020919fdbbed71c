#include "engine/platform/MaskOutline.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Cell edges.
enum Edge : int8_t { kBottom, kRight, kTop, kLeft, kNoEdge = -1 };

struct Segment {
    Edge from = kNoEdge, to = kNoEdge;
};

// Marching-squares segments per cell case, solid on the left. Corner bits: bottom-left 1,
// bottom-right 2, top-right 4, top-left 8. The saddles (5, 10) keep diagonal solids apart.
constexpr std::array<std::array<Segment, 2>, 16> kCases{{
    {},
    {{{kBottom, kLeft}}},
    {{{kRight, kBottom}}},
    {{{kRight, kLeft}}},
    {{{kTop, kRight}}},
    {{{kBottom, kLeft}, {kTop, kRight}}},
    {{{kTop, kBottom}}},
    {{{kTop, kLeft}}},
    {{{kLeft, kTop}}},
    {{{kBottom, kTop}}},
    {{{kRight, kBottom}, {kLeft, kTop}}},
    {{{kRight, kTop}}},
    {{{kLeft, kRight}}},
    {{{kBottom, kRight}}},
    {{{kLeft, kBottom}}},
    {},
}};

// The window's pixel centres with a ring of empty samples around them, and the edges between
// neighbouring samples, numbered horizontal ones first.
class SampleGrid {
public:
    SampleGrid(const MaskView& mask, const MaskWindow& w)
        : mask_(mask),
          w_(w),
          nx_(w.x1 - w.x0 + 3),
          ny_(w.y1 - w.y0 + 3),
          solid_(size_t(nx_) * ny_, 0) {
        for (int y = w.y0; y <= w.y1; ++y) {
            const uint8_t* row = mask.cells + size_t(y) * mask.width;
            uint8_t* out = &solid_[size_t(y - w.y0 + 1) * nx_ + 1];
            for (int x = w.x0; x <= w.x1; ++x) out[x - w.x0] = row[x] != 0;
        }
    }

    int nx() const { return nx_; }
    int ny() const { return ny_; }
    int EdgeCount() const { return 2 * nx_ * ny_; }

    // Corner bits of cell (cx, cy): bottom-left 1, bottom-right 2, top-right 4, top-left 8.
    int Case(int cx, int cy) const {
        const uint8_t* lo = &solid_[size_t(cy) * nx_ + cx];
        const uint8_t* hi = lo + nx_;
        return lo[0] | lo[1] << 1 | hi[1] << 2 | hi[0] << 3;
    }
    int EdgeOf(int cx, int cy, Edge e) const {
        switch (e) {
            case kBottom:
                return Horizontal(cx, cy);
            case kRight:
                return Vertical(cx + 1, cy);
            case kTop:
                return Horizontal(cx, cy + 1);
            default:
                return Vertical(cx, cy);
        }
    }
    // Where the outline crosses an edge between a solid and an empty sample: halfway, which
    // is the pixels' shared border, except against a sample cut off by the window, where it
    // runs through the solid centre.
    Vec2 Crossing(int edge) const {
        int lx, ly, bx, by;
        if (edge < nx_ * ny_) {
            lx = edge % nx_, ly = edge / nx_, bx = lx + 1, by = ly;
        } else {
            edge -= nx_ * ny_;
            lx = edge % nx_, ly = edge / nx_, bx = lx, by = ly + 1;
        }
        bool aSolid = solid_[size_t(ly) * nx_ + lx];
        int sx = aSolid ? lx : bx, sy = aSolid ? ly : by;
        int ox = aSolid ? bx : lx, oy = aSolid ? by : ly;
        if (CutOff(ox, oy)) return Centre(sx, sy);
        return (Centre(lx, ly) + Centre(bx, by)) * 0.5f;
    }

private:
    int Horizontal(int lx, int ly) const { return ly * nx_ + lx; }
    int Vertical(int lx, int ly) const { return nx_ * ny_ + ly * nx_ + lx; }
    // On the ring around the window but inside the mask.
    bool CutOff(int lx, int ly) const {
        bool ring = lx == 0 || ly == 0 || lx == nx_ - 1 || ly == ny_ - 1;
        int x = lx + w_.x0 - 1, y = ly + w_.y0 - 1;
        return ring && x >= 0 && y >= 0 && x < mask_.width && y < mask_.height;
    }
    Vec2 Centre(int lx, int ly) const {
        return {float(lx + w_.x0 - 1) + 0.5f, float(ly + w_.y0 - 1) + 0.5f};
    }

    const MaskView& mask_;
    MaskWindow w_;
    int nx_, ny_;
    std::vector<uint8_t> solid_;
};

// The lines through the centres of a window's shared rows and columns.
class Cuts {
public:
    Cuts(const MaskView& mask, const MaskWindow& w)
        : left_(w.x0 > 0),
          right_(w.x1 < mask.width - 1),
          bottom_(w.y0 > 0),
          top_(w.y1 < mask.height - 1),
          x0_(w.x0 + 0.5f),
          x1_(w.x1 + 0.5f),
          y0_(w.y0 + 0.5f),
          y1_(w.y1 + 0.5f) {}

    // Centres and cut lines are exact in floats, so equality is the right test.
    bool Along(Vec2 p, Vec2 q) const {
        return (left_ && p.x == x0_ && q.x == x0_) || (right_ && p.x == x1_ && q.x == x1_) ||
               (bottom_ && p.y == y0_ && q.y == y0_) || (top_ && p.y == y1_ && q.y == y1_);
    }

private:
    bool left_, right_, bottom_, top_;
    float x0_, x1_, y0_, y1_;
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    float t = len2 > 0 ? Clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Marching squares cuts every corner by half a pixel's diagonal, the mask's own corners too.
// Those are put back, so that the outline's straight sides meet square where the image ends.
void SquareMaskCorners(const MaskView& mask, std::vector<Vec2>& loop) {
    auto side = [&](float v, int end) { return v == 0 || v == float(end); };
    std::vector<Vec2> out;
    out.reserve(loop.size() + 4);
    for (size_t i = 0; i < loop.size(); ++i) {
        Vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
        out.push_back(p);
        if (side(p.x, mask.width) && side(q.y, mask.height) && !side(p.y, mask.height))
            out.push_back({p.x, q.y});
        else if (side(p.y, mask.height) && side(q.x, mask.width) && !side(p.x, mask.width))
            out.push_back({q.x, p.y});
    }
    loop.swap(out);
}

void DropRepeats(std::vector<Vec2>& loop) {
    std::vector<Vec2> out;
    out.reserve(loop.size());
    for (Vec2 p : loop)
        if (out.empty() || out.back() != p) out.push_back(p);
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    loop.swap(out);
}

// A loop that runs along cuts leaves open lines between them.
void SplitAtCuts(const std::vector<Vec2>& loop, const Cuts& cuts, float tolerance,
                 std::vector<MaskPath>& out) {
    size_t n = loop.size();
    size_t first = n;
    for (size_t i = 0; i < n && first == n; ++i)
        if (cuts.Along(loop[i], loop[(i + 1) % n])) first = i;
    if (first == n) {
        std::vector<Vec2> simple = SimplifyLoop(loop, tolerance);
        if (simple.size() >= 3) out.push_back({std::move(simple), true});
        return;
    }
    // Start just past a cut, so that the walk ends on one.
    size_t start = (first + 1) % n;
    std::vector<Vec2> run{loop[start]};
    for (size_t k = 0; k < n; ++k) {
        size_t i = (start + k) % n;
        Vec2 to = loop[(i + 1) % n];
        if (!cuts.Along(loop[i], to)) {
            run.push_back(to);
            continue;
        }
        if (run.size() >= 2) out.push_back({SimplifyLine(run, tolerance), false});
        run.assign(1, to);
    }
}

}  // namespace

std::vector<MaskPath> TraceMaskOutlines(const MaskView& mask, const MaskWindow& window,
                                        float tolerance) {
    std::vector<MaskPath> out;
    if (window.x1 < window.x0 || window.y1 < window.y0) return out;
    SampleGrid grid(mask, window);
    // next[e]: the edge where the outline that crosses e crosses next.
    std::vector<int> next(grid.EdgeCount(), -1);
    std::vector<int> crossed;
    for (int cy = 0; cy + 1 < grid.ny(); ++cy)
        for (int cx = 0; cx + 1 < grid.nx(); ++cx) {
            int code = grid.Case(cx, cy);
            if (code == 0 || code == 15) continue;
            for (const Segment& s : kCases[code]) {
                if (s.from == kNoEdge) continue;
                int from = grid.EdgeOf(cx, cy, s.from);
                next[from] = grid.EdgeOf(cx, cy, s.to);
                crossed.push_back(from);
            }
        }

    Cuts cuts(mask, window);
    std::vector<Vec2> loop;
    for (int e : crossed) {
        if (next[e] < 0) continue;
        loop.clear();
        for (int cur = e; cur >= 0;) {
            loop.push_back(grid.Crossing(cur));
            cur = std::exchange(next[cur], -1);
        }
        DropRepeats(loop);
        SquareMaskCorners(mask, loop);
        if (loop.size() >= 3) SplitAtCuts(loop, cuts, tolerance, out);
    }
    return out;
}

std::vector<Vec2> SimplifyLine(const std::vector<Vec2>& line, float tolerance) {
    size_t n = line.size();
    if (n <= 2) return line;
    std::vector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    std::vector<std::pair<size_t, size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        auto [a, b] = spans.back();
        spans.pop_back();
        float worst = tolerance;
        size_t at = 0;
        for (size_t i = a + 1; i < b; ++i) {
            float d = DistanceToSegment(line[i], line[a], line[b]);
            if (d > worst) worst = d, at = i;
        }
        if (at == 0) continue;
        keep[at] = true;
        spans.push_back({a, at});
        spans.push_back({at, b});
    }
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(line[i]);
    return out;
}

std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float tolerance) {
    size_t n = loop.size();
    if (n <= 3) return loop;
    // Two anchors far apart split the loop into lines that each keep their ends.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < n; ++i)
        if (float d = Vec2::Distance(loop[0], loop[i]); d > best) best = d, far = i;
    std::vector<Vec2> first(loop.begin(), loop.begin() + far + 1);
    std::vector<Vec2> second(loop.begin() + far, loop.end());
    second.push_back(loop[0]);
    std::vector<Vec2> out = SimplifyLine(first, tolerance);
    out.pop_back();
    std::vector<Vec2> rest = SimplifyLine(second, tolerance);
    out.insert(out.end(), rest.begin(), rest.end() - 1);
    return out;
}

}  // namespace engine
