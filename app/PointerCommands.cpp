#include "app/PointerCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MapSpot.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vec2;
using Result = ScenarioRunner::Result;
constexpr float kDefaultDragSeconds = 0.3f;

// Script points are world units, or a spot of the map, unless the line says "screen": true.
Result ToScreen(const ScenarioCommand& c, const nlohmann::json& point, Vec2* out) {
    bool screen = c.modifiers.value("screen", false);
    Vec2 p;
    if (map_spot::IsSpot(point)) {
        if (screen) return {Result::BadArgument, "a spot of the map is no screen point"};
        std::string why;
        if (!map_spot::Find(point, &p, &why)) return {Result::BadArgument, why};
    } else {
        p = {point[0].get<float>(), point[1].get<float>()};
    }
    if (screen) {
        *out = p;
        return {};
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {Result::NotAvailable, "no camera"};
    engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    *out = {s.x, s.y};
    return {};
}

Result Tap(const ScenarioCommand& c, ScenarioRunner& runner) {
    Vec2 p;
    if (Result r = ToScreen(c, c.argument, &p); r.code != Result::Ok) return r;
    engine::Input& input = runner.engine().input();
    input.InjectPointerDown(p.x, p.y);
    runner.RunFrames(1);
    input.InjectPointerUp(p.x, p.y);
    runner.RunFrames(1);
    return {};
}

Result Drag(const ScenarioCommand& c, ScenarioRunner& runner) {
    // Every point is found before the finger goes down, in the map as it stands then.
    std::vector<Vec2> points;
    for (auto& point : c.argument) {
        Vec2 p;
        if (Result r = ToScreen(c, point, &p); r.code != Result::Ok) return r;
        points.push_back(p);
    }
    float seconds = c.modifiers.value("seconds", kDefaultDragSeconds);
    long frames = std::max(1L, std::lround(seconds / ScenarioRunner::kFrameTime));
    engine::Input& input = runner.engine().input();
    input.InjectPointerDown(points.front().x, points.front().y);
    runner.RunFrames(1);
    // Even speed along the whole polyline.
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
    for (long f = 1; f <= frames; ++f) {
        float along = total * static_cast<float>(f) / static_cast<float>(frames);
        Vec2 at = points.back();
        for (size_t i = 1; i < points.size(); ++i) {
            float seg = Vec2::Distance(points[i - 1], points[i]);
            if (along <= seg && seg > 0) {
                at = Vec2::Lerp(points[i - 1], points[i], along / seg);
                break;
            }
            along -= seg;
        }
        input.InjectPointerMove(at.x, at.y);
        runner.RunFrames(1);
    }
    // "hold": true keeps the finger down, for a look at what a drag shows while it lasts.
    if (c.modifiers.value("hold", false)) return {};
    input.InjectPointerUp(points.back().x, points.back().y);
    runner.RunFrames(1);
    return {};
}

// Lifts a finger held by a drag, where it is.
Result Release(const ScenarioCommand&, ScenarioRunner& runner) {
    engine::Input& input = runner.engine().input();
    if (!input.PointerHeld()) return {Result::Failed, "no finger is down"};
    Vec2 p = input.PointerPosition();
    input.InjectPointerUp(p.x, p.y);
    runner.RunFrames(1);
    return {};
}

}  // namespace

void RegisterPointerCommands() {
    ScenarioRunner::RegisterCommand("tap", Tap);
    ScenarioRunner::RegisterCommand("drag", Drag);
    ScenarioRunner::RegisterCommand("release", Release);
}
