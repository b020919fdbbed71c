/*
 * Drives the static skill switch with fake managers and checks the effect on their objects, their
 * hooks and the camera's flags. The chosen id and the switched-on manager are separate state: an
 * id can be chosen with no manager behind it, and DisableCurrenSkill leaves the id standing until
 * ResetSkillID. Managers are made first and a frame is stepped before anything is chosen, because
 * that frame switches them off and removes a duplicate.
 */
#include <gtest/gtest.h>

#include "game/ui/CameraMove.h"
#include "tests/game/SkillTestRig.h"

namespace skill_test {
namespace {

using Calls_ = std::vector<std::string>;

class SkillManagerTest : public ::testing::Test, protected SkillRig {};

TEST_F(SkillManagerTest, ChoosingASkillSwitchesThePreviousOffFirstAndChoosingItAgainClearsIt) {
    FakeRpg* rpg = Manager<FakeRpg>();
    FakeAtomBomb* atom = Manager<FakeAtomBomb>();
    Frames();
    EXPECT_FALSE(rpg->gameObject()->activeSelf()) << "managers wait, switched off, until chosen";
    EXPECT_FALSE(atom->gameObject()->activeSelf());

    SkillManager::ActiveSkill(SkillID::rpg);
    SkillManager::ActiveSkill(SkillID::atomBomb);
    EXPECT_EQ(Calls(), (Calls_{"RPGManager.ActiveSkill", "RPGManager.DisableSkill",
                               "DropAtomBombManager.ActiveSkill"}));
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
    EXPECT_TRUE(atom->gameObject()->activeSelf());
    EXPECT_TRUE(atom->hasActive);
    EXPECT_EQ(SkillManager::skillID, SkillID::atomBomb);

    SkillManager::ActiveSkill(SkillID::atomBomb);
    EXPECT_EQ(SkillManager::skillID, SkillID::none);
    EXPECT_FALSE(atom->gameObject()->activeSelf());
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
}

TEST_F(SkillManagerTest, SkillsWithoutAManagerInTheSceneAreChosenButSwitchNothingOn) {
    FakeRpg* rpg = Manager<FakeRpg>();
    Frames();
    // Covers two cases: Tsunami and KingKong have no manager name at all, while C4 has one but no
    // such manager exists in this scene.
    for (SkillID id : {SkillID::Tsunami, SkillID::KingKong, SkillID::C4}) {
        SkillManager::ActiveSkill(id);
        EXPECT_EQ(SkillManager::skillID, id);
        EXPECT_FALSE(rpg->gameObject()->activeSelf());
        SkillManager::ActiveSkill(id);
        EXPECT_EQ(SkillManager::skillID, SkillID::none);
    }
    // Empty also shows that the first-frame switch-off does not go through DisableSkill.
    EXPECT_TRUE(Calls().empty());

    SkillManager::ActiveSkill(SkillID::rpg);
    SkillManager::DisableCurrenSkill();
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
    EXPECT_EQ(SkillManager::skillID, SkillID::rpg) << "switching off keeps the choice";
    SkillManager::ResetSkillID();
    EXPECT_EQ(SkillManager::skillID, SkillID::none);
}

TEST_F(SkillManagerTest, EverySkillHasANameAndTheSwitchKnowsWhichManagerItWants) {
    // Walks the ids as 0 to count - 1, so it relies on the enum having no gaps.
    for (size_t i = 0; i < EnumCount<SkillID>(); ++i) {
        auto id = static_cast<SkillID>(i);
        EXPECT_EQ(ParseEnum<SkillID>(EnumName(id)), id);
        // A new skill without a manager has to be added here, or the check below fails for it.
        bool managerless = id == SkillID::none || id == SkillID::Tsunami ||
                           id == SkillID::KingKong || id == SkillID::Gozilla;
        EXPECT_EQ(SkillManager::ManagerName(id).empty(), managerless) << EnumName(id);
    }
    EXPECT_EQ(SkillManager::ManagerName(SkillID::rpg), "RPGManager");
    EXPECT_EQ(SkillManager::ManagerName(SkillID::K300PBastion), "K300PBastionManager");
}

TEST_F(SkillManagerTest, ASecondManagerOfTheSameClassRemovesItself) {
    FakeRpg* first = Manager<FakeRpg>();
    FakeRpg* second = Manager<FakeRpg>();
    // Taken before the frame, because the plain pointer is no use once the object is destroyed;
    // the Ref then tests false.
    engine::Ref<engine::GameObject> secondObject(second->gameObject());
    Frames();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(FakeRpg::instance(), first);
    EXPECT_EQ(SkillManager::ManagerOf(SkillID::rpg), first);
}

TEST_F(SkillManagerTest, TapSkillsLetTheCameraPanAtOnceAndDragSkillsMakeThePressHoldStill) {
    engine::GameObject* holder = engine::GameObject::Create("CameraHolder");
    CameraMove* camera = holder->AddComponent<CameraMove>();
    Manager<FakeRpg>(SkillType::drag);
    Manager<FakeAtomBomb>(SkillType::click);
    Frames();
    // The camera has to start out blocked, or the check after choosing rpg would prove nothing.
    ASSERT_TRUE(camera->blockCameraMove);

    SkillManager::ActiveSkill(SkillID::rpg);
    EXPECT_FALSE(camera->blockCameraMove);
    EXPECT_TRUE(camera->holdToDragCamera);
    // Going straight from a drag skill to a tap skill shows that the hold flag is cleared, not
    // merely left unset.
    SkillManager::ActiveSkill(SkillID::atomBomb);
    EXPECT_FALSE(camera->holdToDragCamera);
}

}  // namespace
}  // namespace skill_test
