/*
 * Gives each test a fresh engine with the map editor scene loaded and runs scenario scripts
 * against it. SetUp clears saved slots and registers the commands before it builds the engine and
 * then the runner on top of it; TearDown goes the other way. Scripts return a report, of which
 * Editor picks the editor's part, and the slot helpers read the saved maps back as text.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/SceneCommand.h"
#include "app/SkillCommand.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Scenes.h"
#include "game/maps/MapSlotFile.h"
#include "game/maps/editor/SetMap.h"
#include "tests/game/PlaySceneFixture.h"

// The committed editor scene over the built assets, with no saved maps, driven by scenario
// lines: the palette and mode buttons by name, taps and drags at world points.
class EditorSceneFixture : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RemoveSlotFiles();
        engine::Sprites::Reset();
        RegisterPointerCommands();
        RegisterInterfaceCommands();
        RegisterSceneCommand();
        RegisterSkillCommand();
        engine_.emplace();
        engine::Scenes::Install(*engine_);
        ASSERT_TRUE(engine_->LoadSceneNow("CreateMap"));
        runner_.emplace(*engine_);
        runner_->RunFrames(1);
        ASSERT_NE(SetMap::instance(), nullptr);
    }
    void TearDown() override {
        // The runner was built on the engine, so it goes first.
        runner_.reset();
        engine_.reset();
        RemoveSlotFiles();
        PlaySceneFixture::TearDown();
    }

    nlohmann::ordered_json Run(const std::string& script, int code = 0) {
        return PlaySceneFixture::Run(*runner_, script, code);
    }
    nlohmann::ordered_json Editor(const std::string& script) { return Run(script)["editor"]; }

    static std::string SlotPath(int slot) { return Data() / MapSlotFile::FileName(slot); }
    static std::string SlotText(int slot) { return ScratchDir::Read(SlotPath(slot)); }

    // Runs before and after each test, so that neither slot files nor the stored block index carry
    // over. The error code makes a missing directory an empty loop instead of an exception.
    static void RemoveSlotFiles() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Data().path(), ec))
            if (entry.path().filename().string().starts_with("map"))
                std::filesystem::remove(entry.path(), ec);
        engine::SettingsStore::Main().DeleteKey(SetMap::blockIndexStatic);
    }

    std::optional<engine::Engine> engine_;
    std::optional<ScenarioRunner> runner_;
};
