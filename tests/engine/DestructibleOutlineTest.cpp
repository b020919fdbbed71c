#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/MaskOutline.h"

using namespace engine;

namespace {

// A mask drawn as text, top row first: '#' solid, '.' empty.
struct Picture {
    explicit Picture(std::vector<std::string> rows)
        : width(int(rows[0].size())), height(int(rows.size())) {
        cells.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                cells[size_t(y) * width + x] = rows[height - 1 - y][x] == '#';
    }
    MaskView view() const { return {width, height, cells.data()}; }
    MaskWindow whole() const { return {0, 0, width - 1, height - 1}; }
    int width, height;
    std::vector<uint8_t> cells;
};

float SignedArea(const std::vector<Vec2>& loop) {
    float a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        Vec2 p = loop[i], q = loop[(i + 1) % loop.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

float Length(const MaskPath& path) {
    float len = 0;
    size_t n = path.points.size();
    for (size_t i = 0; i + 1 < n; ++i) len += Vec2::Distance(path.points[i], path.points[i + 1]);
    if (path.closed && n > 1) len += Vec2::Distance(path.points.back(), path.points.front());
    return len;
}

float TotalLength(const std::vector<MaskPath>& paths) {
    float len = 0;
    for (const auto& p : paths) len += Length(p);
    return len;
}

TEST(DestructibleOutlineTest, ClosedOutlinesRunAroundSolidsAnticlockwiseAndHolesClockwise) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<float> areas;  // signed, in trace order
    };
    const std::vector<Case> cases = {
        // Square on the mask's own edges.
        {"full block", {"####", "####", "####"}, {12}},
        // Inside, each corner is cut by half a pixel's diagonal (an eighth of a pixel).
        {"ring", {"####", "#..#", "#..#", "####"}, {16, -(4 - 0.5f)}},
        // Diagonal neighbours stay apart; only their corners on the mask's edge are square.
        {"diagonal pair", {"##..", "##..", "..##", "..##"}, {3.625f, 3.625f}},
    };
    for (const Case& c : cases) {
        Picture pic(c.rows);
        auto paths = TraceMaskOutlines(pic.view(), pic.whole(), 0);
        ASSERT_EQ(paths.size(), c.areas.size()) << c.name;
        std::vector<float> areas;
        for (const auto& p : paths) {
            EXPECT_TRUE(p.closed) << c.name;
            areas.push_back(SignedArea(p.points));
        }
        std::sort(areas.begin(), areas.end());
        std::vector<float> expected = c.areas;
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(areas[i], expected[i], 1e-4f) << c.name;
    }
}

TEST(DestructibleOutlineTest, TiledWindowsTraceTheSameOutlineAsTheWholeMask) {
    Picture pic({
        "################",
        "######....######",
        "#####......#####",
        "######....###.##",
        "################",
        "###.############",
        "################",
        "################",
        "##############..",
    });
    float whole = TotalLength(TraceMaskOutlines(pic.view(), pic.whole(), 0));

    // Windows of 4 share their border centres; what they trace together must have no seams
    // (no extra length along the cuts) and no gaps (no missing length).
    const int size = 4;
    std::vector<MaskPath> tiled;
    for (int y0 = 0; y0 < pic.height - 1; y0 += size)
        for (int x0 = 0; x0 < pic.width - 1; x0 += size) {
            MaskWindow w{x0, y0, std::min(x0 + size, pic.width - 1),
                         std::min(y0 + size, pic.height - 1)};
            auto part = TraceMaskOutlines(pic.view(), w, 0);
            tiled.insert(tiled.end(), part.begin(), part.end());
        }
    EXPECT_NEAR(TotalLength(tiled), whole, 1e-3f);

    // Every open end meets the start of another path at the same point.
    for (const auto& p : tiled) {
        if (p.closed) continue;
        int continued = 0;
        for (const auto& q : tiled) continued += !q.closed && q.points.front() == p.points.back();
        EXPECT_EQ(continued, 1) << "open end at " << p.points.back().x << ", " << p.points.back().y;
    }
}

TEST(DestructibleOutlineTest, WindowOfAFullRegionLeavesOnlyTheMaskBorder) {
    Picture pic({"########", "########", "########", "########", "########"});
    // Cut on the left, right and top; the bottom is the mask's own edge.
    auto paths = TraceMaskOutlines(pic.view(), {2, 0, 5, 3}, 0);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_FALSE(paths[0].closed);
    // Along the bottom edge, left to right with the solid above, from cut to cut.
    EXPECT_EQ(paths[0].points, (std::vector<Vec2>{{2.5f, 0}, {5.5f, 0}}));

    // Entirely inside the mask: nothing to collide with.
    EXPECT_TRUE(TraceMaskOutlines(pic.view(), {2, 1, 5, 3}, 0).empty());
}

TEST(DestructibleOutlineTest, SimplifyKeepsEndsAndStaysWithinTolerance) {
    std::vector<Vec2> stairs;
    for (int i = 0; i <= 20; ++i) stairs.push_back({float(i), (i % 2) * 0.4f});
    auto simple = SimplifyLine(stairs, 0.5f);
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_EQ(simple.front(), stairs.front());
    EXPECT_EQ(simple.back(), stairs.back());

    std::vector<Vec2> corner{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(SimplifyLine(corner, 0.1f), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));

    std::vector<Vec2> circle;
    for (int i = 0; i < 64; ++i) {
        float a = i * 2 * 3.14159265f / 64;
        circle.push_back({20 * std::cos(a), 20 * std::sin(a)});
    }
    auto loop = SimplifyLoop(circle, 0.5f);
    EXPECT_LT(loop.size(), circle.size());
    EXPECT_GE(loop.size(), 8u);
    // Every dropped point lies within the tolerance of the simplified loop.
    for (Vec2 p : circle) {
        float best = INFINITY;
        for (size_t i = 0; i < loop.size(); ++i) {
            Vec2 a = loop[i], b = loop[(i + 1) % loop.size()], ab = b - a;
            float t = Clamp01(Vec2::Dot(p - a, ab) / Vec2::Dot(ab, ab));
            best = std::min(best, Vec2::Distance(p, a + ab * t));
        }
        EXPECT_LE(best, 0.5f + 1e-4f);
    }
}

}  // namespace
