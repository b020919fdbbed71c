/*
 * Collects named JSON sections, frame times and engine counters into one ordered document.
 * Sections and times pile up in function-local statics, and Build reads both without clearing
 * them, so a fresh measurement needs ResetFrameTimes first.
 */
#include "game/frame/StateDump.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
    static std::vector<std::pair<std::string, StateDump::Section>> sections;
    return sections;
}

std::vector<double>& FrameTimes() {
    static std::vector<double> times;
    return times;
}

// Takes the nearest rank of a sorted copy, so the caller's samples keep their order. Ten samples
// at p = 0.5 give ceil(5) - 1 = 4, the fifth smallest; at 0.99 they give ceil(9.9) - 1 = 9, the
// largest.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

void StateDump::AddSection(std::string key, Section section) {
    for (auto& s : Sections())
        if (s.first == key) {
            // Replacing in place keeps the key's position in the output.
            s.second = std::move(section);
            return;
        }
    Sections().emplace_back(std::move(key), std::move(section));
}

void StateDump::ClearSections() { Sections().clear(); }

void StateDump::RecordFrameMs(double ms) { FrameTimes().push_back(ms); }

void StateDump::ResetFrameTimes() { FrameTimes().clear(); }

nlohmann::ordered_json StateDump::Build() {
    nlohmann::ordered_json d;
    d["time"] = Round3(engine::Time::time);
    d["frame"] = engine::Time::frameCount;
    d["seed"] = engine::Random::CurrentSeed();
    // Sections are called anew on every Build, in the order their keys were first added.
    for (auto& [key, section] : Sections()) d[key] = section();
    // Without a current engine, "bodies" and "objects" are absent rather than zero.
    if (engine::Engine* e = engine::Engine::Current()) {
        engine::PhysicsWorld& physics = e->physics();
        d["bodies"] = {{"total", physics.BodyCount()}, {"awake", physics.AwakeBodyCount()}};
        d["objects"] = e->ObjectCount();
    }
    const auto& t = FrameTimes();
    d["frameMs"] = {{"median", Round3(Percentile(t, 0.5))},
                    {"p99", Round3(Percentile(t, 0.99))},
                    {"max", Round3(t.empty() ? 0 : *std::max_element(t.begin(), t.end()))}};
    return d;
}
