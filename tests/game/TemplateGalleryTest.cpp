#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Scenes.h"
#include "game/world/DataBlock.h"
#include "tests/game/TemplateWorld.h"

using engine::GameObject;
using engine::Scenes;
using engine::Vec3;

namespace {

using TemplateGalleryTest = TemplateWorld;

// The look scene shows every kind once and holds still, so a screenshot of any frame shows
// them standing where they were put.
TEST_F(TemplateGalleryTest, ShowsEveryKindStandingStill) {
    Scenes::Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow("BlockGallery"));
    std::map<std::string, Vec3> start;
    for (const auto& [id, path] : DataBlock::blocksPrefabsPath()) {
        GameObject* block = GameObject::Find(std::string(EnumName(id)));
        ASSERT_NE(block, nullptr) << path;
        start[block->name()] = block->position();
    }
    Seconds(2);
    EXPECT_EQ(engine.physics().AwakeBodyCount(), 0);
    for (const auto& [name, at] : start)
        EXPECT_LT(Vec3::Distance(GameObject::Find(name)->position(), at), 0.001f) << name;
}

}  // namespace
