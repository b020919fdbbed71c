#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

// The sky behind the town: a gradient and the far layers (skyline, hills, clouds) under it,
// children named "Gradient", "Skyline", "Hills" and "Clouds",
// set to the mood of the map on show (morning, noon, dusk), each map's mood from a table.
class SkyBackdrop : public engine::Behaviour {
public:
    struct Mood {
        std::string sky;                             // sprite of the gradient
        std::map<std::string, engine::Color> tints;  // child name -> colour of its sprites
    };

    const char* TypeName() const override { return "SkyBackdrop"; }

    // Fields: "moods" {name: {"sky": sprite path, "tints": {child name: colour}}},
    // "mapMoods" [mood name of map index 0, 1, ...]; a map past the list has the first mood.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    const std::string& mood() const { return applied_; }
    const std::string& MoodOfMap(int mapIndex) const;
    void ApplyMood(const std::string& name);

    void Update() override;

private:
    std::map<std::string, Mood> moods_;
    std::vector<std::string> mapMoods_;
    int shownMap_ = -1;
    std::string applied_;
};
