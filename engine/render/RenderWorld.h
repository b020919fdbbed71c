#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class DrawList;
class Renderable;

// Something that advances once a frame with the game's frame time: particles, trails.
class FrameStepped {
public:
    virtual ~FrameStepped() = default;
    virtual void StepFrame(float dt) = 0;
};

// The live renderers, cameras and stepped effects. Effects step at the end of every frame
// whether or not anything draws, so headless runs see particles come and go.
class RenderWorld {
public:
    static void Add(Renderable* r);
    static void Remove(Renderable* r);
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(FrameStepped* s);
    static void Remove(FrameStepped* s);

    // Cameras in the order they were enabled.
    static const std::vector<Camera*>& cameras();
    static size_t renderableCount();
    // Every live renderer adds its geometry.
    static void Collect(DrawList& list);
    // Steps every effect; run by a hook at the end of each frame of the current engine.
    static void StepEffects(float dt);
};

}  // namespace engine
