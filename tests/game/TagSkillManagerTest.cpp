#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "game/frame/HelperFuction.h"
#include "game/skills/SkillButton.h"
#include "tests/game/SkillAssets.h"
#include "tests/game/SkillTestRig.h"

namespace skill_test {
namespace {

using engine::GameObject;

constexpr int kMilitaryTab = 1;
constexpr int kBombTab = 0;

// The game's skill bar, with a stand-in RPG manager behind its RPG button.
class TagSkillManagerTest : public ::testing::Test, protected SkillRig {
protected:
    TagSkillManagerTest() {
        TagSkillManager::requestInterstitial = [this] { ++adRequests; };
        bar = engine::Instantiate("UIResources/SkillInterface");
        rpg = Manager<FakeRpg>(SkillType::drag);
        Frames();
    }
    ~TagSkillManagerTest() override {
        TagSkillManager::requestInterstitial = AdsMgr::RequestInterstitialAtBreak;
    }

    GameObject* Find(const char* name) const {
        return HelperFuction::FindFirstChildWithName(bar, name);
    }
    TagSkillManager& tags() const { return *bar->GetComponent<TagSkillManager>(); }
    void PressTab(int i) { tags().buttonChangerTag()[i]->Invoke(); }
    void PressRpg() { Find("RpgSkillButton")->GetComponent<engine::Button>()->Invoke(); }
    bool Shown(const char* name) const { return Find(name)->activeSelf(); }
    bool TabMarked(int i) const {
        return HelperFuction::FindFirstChildWithName(tags().buttonChangerTag()[i]->gameObject(),
                                                     "select")
            ->activeSelf();
    }
    bool RpgMarked() const {
        return HelperFuction::FindFirstChildWithName(Find("RpgSkillButton"), "select")
            ->activeSelf();
    }

    UseGameAssets assets;
    GameObject* bar = nullptr;
    FakeRpg* rpg = nullptr;
    int adRequests = 0;
};

TEST_F(TagSkillManagerTest, TheBarHoldsTheNamedTabsPanelsAndAimingMarks) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetComponent<TagSkillManager>(), nullptr);
    GameObject* holder = Find("changerTagHolder");
    GameObject* panels = Find("tagSkillHolder");
    ASSERT_TRUE(holder && panels);
    ASSERT_EQ(holder->childCount(), panels->childCount()) << "one panel per tab";
    ASSERT_EQ(tags().buttonChangerTag().size(), holder->childCount());
    for (size_t i = 0; i < holder->childCount(); ++i) {
        EXPECT_NE(HelperFuction::FindFirstChildWithName(holder->GetChild(i), "select"), nullptr);
        EXPECT_FALSE(panels->GetChild(i)->activeSelf()) << "panels start closed";
    }
    EXPECT_EQ(panels->GetChild(kMilitaryTab)->name(), "tag_military_skill_bt");
    EXPECT_EQ(Find("RpgSkillButton")->parent()->name(), "tag_military_skill_bt");
    EXPECT_EQ(Find("RpgSkillButton")->GetComponent<SkillButton>()->skillID(), SkillID::rpg);
    for (const char* name : {"UIForSkills", "attackCircle", "attackCircleImage", "DirectionArrow",
                             "ArrowImage1", "ArrowImage2", "ArrowImage3"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find("ArrowImage1")->parent(), Find("DirectionArrow"));
    EXPECT_EQ(Find("attackCircleImage")->parent(), Find("attackCircle"));
}

TEST_F(TagSkillManagerTest, PressingATabOpensItClosingAnyOtherAndPressingItAgainClosesIt) {
    PressTab(kMilitaryTab);
    EXPECT_EQ(tags().currenTagSelect, kMilitaryTab);
    EXPECT_TRUE(Shown("tag_military_skill_bt"));
    EXPECT_TRUE(TabMarked(kMilitaryTab));
    EXPECT_FALSE(TagSkillManager::isCloseAllTag);
    EXPECT_EQ(adRequests, 1);

    PressTab(kBombTab);
    EXPECT_FALSE(Shown("tag_military_skill_bt"));
    EXPECT_FALSE(TabMarked(kMilitaryTab));
    EXPECT_TRUE(Shown("tag_bomb_skill_bt"));
    EXPECT_EQ(tags().currenTagSelect, kBombTab);

    PressTab(kBombTab);
    EXPECT_FALSE(Shown("tag_bomb_skill_bt"));
    EXPECT_FALSE(TabMarked(kBombTab));
    EXPECT_EQ(tags().currenTagSelect, -1);
    EXPECT_TRUE(TagSkillManager::isCloseAllTag);
    EXPECT_EQ(adRequests, 2) << "closing asks for no ad";
}

TEST_F(TagSkillManagerTest, ClosingTheTabOfTheChosenSkillSwitchesTheSkillOff) {
    PressTab(kMilitaryTab);
    PressRpg();
    EXPECT_EQ(SkillManager::skillID, SkillID::rpg);
    EXPECT_TRUE(rpg->gameObject()->activeSelf());
    EXPECT_TRUE(RpgMarked());
    EXPECT_EQ(adRequests, 2);

    PressTab(kMilitaryTab);
    EXPECT_EQ(SkillManager::skillID, SkillID::none);
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
    EXPECT_FALSE(RpgMarked());
    EXPECT_EQ(tags().selectingSkillButton(), nullptr);
    EXPECT_FALSE(Shown("tag_military_skill_bt"));
}

TEST_F(TagSkillManagerTest, PressingTheChosenSkillAgainUnchoosesIt) {
    PressTab(kMilitaryTab);
    PressRpg();
    PressRpg();
    EXPECT_EQ(SkillManager::skillID, SkillID::none);
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
    EXPECT_FALSE(RpgMarked());
    EXPECT_TRUE(Shown("tag_military_skill_bt")) << "the tab stays open";
}

TEST_F(TagSkillManagerTest, ResettingClosesTheTabsAndTheSkill) {
    PressTab(kMilitaryTab);
    PressRpg();
    tags().ResetSkill();
    EXPECT_EQ(tags().currenTagSelect, -1);
    EXPECT_TRUE(TagSkillManager::isCloseAllTag);
    EXPECT_EQ(SkillManager::skillID, SkillID::none);
    EXPECT_FALSE(rpg->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("tag_military_skill_bt"));
}

}  // namespace
}  // namespace skill_test
