/*
 * Gives map tests a private asset root and data folder on disk, with helpers that write a slot's
 * file as raw text and read it back. Text built by Record and MapText goes through SavedMap to the
 * file the code under test loads. The root, folder and resource cache are shared by the whole
 * process, so a derived fixture must keep both SetUp and TearDown running.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/data/ScratchDir.h"

// A scratch asset root with three small block kinds: a wall that has its own fixed joint, a
// table without one, and a door. Saved maps go to a scratch data folder.
class MapTestAssets : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(dir / "assets");
        engine::DataFolder::Set(dir / "data");
        // Templates cached under the same paths from another root would otherwise be used in place
        // of the ones written below.
        engine::Resources::ClearCache();
        Asset("Blocks/BrickWall.json", R"({"components": [
            {"type": "ObjectBase", "ID": "BrickWall"}, {"type": "Rigidbody2D", "mass": 2},
            {"type": "BoxCollider2D", "size": [0.64, 4]},
            {"type": "FixedJoint2D"}],
            "children": [{"name": "mainSprite"}]})");
        Asset("Blocks/WoodenTable.json", R"({"components": [
            {"type": "ObjectBase", "ID": "WoodenTable"}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [3.6, 2]}]})");
        Asset("Blocks/WoodenDoor.json", R"({"components": [
            {"type": "ObjectBase", "ID": "WoodenDoor"}, {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1.88, 3.07]},
            {"type": "FixedJoint2D"}]})");
    }
    void TearDown() override {
        engine::AssetRoot::Set(previousRoot_);
        engine::DataFolder::Set("");
        // Keeps these small templates from being served to later tests that use the real root.
        engine::Resources::ClearCache();
    }
    void Asset(const std::string& relative, const std::string& text) {
        dir.Write("assets/" + relative, text);
    }
    // Writes the file directly, without the game's saving code, so a test can store broken text;
    // slot 5 becomes data/map5.json.
    void SavedMap(int slot, const std::string& text) {
        dir.Write("data/map" + std::to_string(slot) + ".json", text);
    }
    std::string ReadSavedMap(int slot) const {
        return ScratchDir::Read(dir / ("data/map" + std::to_string(slot) + ".json"));
    }
    static std::vector<std::string> ChildNames(engine::GameObject* g) {
        std::vector<std::string> names;
        // Destroyed blocks remain children until the frame ends; skipping them lets a test check
        // names straight after a load.
        for (size_t i = 0; i < g->childCount(); ++i)
            if (!g->GetChild(i)->destroyQueued()) names.push_back(g->GetChild(i)->name());
        return names;
    }
    // One record of a map file, keys left out where the defaults will do.
    static std::string Record(const std::string& name, const std::string& kind, float x, float y,
                              const std::string& link = "", const std::string& more = "") {
        // `more` must start with a comma, as it lands between the last key and the closing brace.
        // Names and kinds go in unescaped, so they may not contain quotes.
        return R"({"objName":")" + name + R"(","iD":")" + kind + R"(","pos":{"x":)" +
               std::to_string(x) + R"(,"y":)" + std::to_string(y) +
               R"(},"rot":{"w":1},"scale":{"x":1,"y":1,"z":1},"connectedRbName":")" + link +
               R"(")" + more + "}";
    }
    static std::string MapText(const std::vector<std::string>& records) {
        std::string text = R"({"jsonBlocks":[)";
        // Entries are joined unchecked, so one may be something other than an object, such as an
        // array.
        for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
        return text + "]}";
    }

    // Declared before the engine, so it is destroyed after it.
    ScratchDir dir;
    engine::Engine engine;

private:
    std::string previousRoot_;
};
