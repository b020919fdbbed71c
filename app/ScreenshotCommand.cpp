/*
 * Captures the frame through the session's offscreen renderer, leaving the overlays out when the
 * line sets "interface" to false, and reports Failed without a renderer or a written file.
 */
#include "app/ScreenshotCommand.h"

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "engine/render/Renderer.h"

void RegisterScreenshotCommand(GameSession& session) {
    ScenarioRunner::RegisterCommand(
        "screenshot", [&session](const ScenarioCommand& c, ScenarioRunner&) {
            engine::Renderer* renderer = session.OffscreenRenderer();
            if (!renderer)
                return ScenarioRunner::Result{ScenarioRunner::Result::Failed,
                                              "no renderer could start"};
            std::string path = c.argument.get<std::string>();
            renderer->SetOverlaysShown(c.modifiers.value("interface", true));
            bool written = renderer->Capture(path);
            // Shown again before the result is looked at, so that a failed capture cannot leave
            // them hidden.
            renderer->SetOverlaysShown(true);
            if (!written)
                return ScenarioRunner::Result{ScenarioRunner::Result::Failed,
                                              "cannot write '" + path + "'"};
            return ScenarioRunner::Result{};
        });
}
