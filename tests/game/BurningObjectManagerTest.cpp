/*
 * Runs the fire manager on placed blocks and times its damage ticks, its spreading and its
 * restart. Tests set a block alight with IStartBurn, step frames, and read the result from block
 * health and from the manager's lists of burning and spreading objects. The first fire ticks at
 * once and later ticks wait about 3 s divided by the number of fires, which the timing checks
 * build on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

class BurningObjectManagerTest : public WorldTest {
protected:
    void SetUp() override { Frames(1); }  // the manager starts its spreading
};

TEST_F(BurningObjectManagerTest, LoneFireTicksTwentyAboutEveryThreeSecondsUntilTheBlockBreaks) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    Frames(1);
    std::vector<float> tickTimes;
    // Read before the fire starts, because the first tick falls inside IStartBurn and must be seen
    // as a change from this value.
    float last = block->health();
    block->IStartBurn();
    // Five ticks need about 12 s, the first at once and then four waits of 3 s, so the frame limit
    // is there to end the loop if ticking stalls.
    for (int frame = 0; frame < 60 * 20 && tickTimes.size() < 5; ++frame) {
        if (block->health() != last) {
            EXPECT_EQ(last - block->health(), 20);
            tickTimes.push_back(engine::Time::time);
            last = block->health();
        }
        Frames(1);
    }
    ASSERT_EQ(tickTimes.size(), 5u) << "five ticks take 100 health";
    EXPECT_TRUE(block->isBroken);
    for (size_t i = 1; i < tickTimes.size(); ++i)
        EXPECT_NEAR(tickTimes[i] - tickTimes[i - 1], 3 + kFrame, 1.5f * kFrame);
    EXPECT_TRUE(fire->objectsBurning().empty()) << "breaking put it out";
}

TEST_F(BurningObjectManagerTest, ManyFiresShareTheSamePace) {
    std::vector<BlockBase*> blocks;
    for (int i = 0; i < 6; ++i) blocks.push_back(Place("Blocks/StoneWall", {10.0f * i, 20}));
    Frames(1);
    for (BlockBase* b : blocks) b->IStartBurn();
    // The first wait was measured with one fire; from the second tick on there are six.
    Seconds(3.1f);
    auto healthLeft = [&] {
        float sum = 0;
        for (BlockBase* b : blocks) sum += b->health();
        return sum;
    };
    float before = healthLeft();
    Seconds(6);
    // One tick every 3/6 s (and a frame): each fire loses about 20 per 3 s.
    EXPECT_NEAR((before - healthLeft()) / 20, 6 / (0.5f + kFrame), 1);
}

TEST_F(BurningObjectManagerTest, OneBurningSpreaderSetsAtMostTwoNeighboursAlight) {
    BlockBase* spreader = Place("Blocks/BrickWall", {0, 2});
    std::vector<BlockBase*> near = {Place("Blocks/StoneWall", {1, 2}),
                                    Place("Blocks/StoneWall", {-1, 2}),
                                    Place("Blocks/StoneWall", {2, 2})};
    BlockBase* far = Place("Blocks/StoneWall", {6, 2});
    Frames(1);
    spreader->IStartBurn();
    Seconds(4);
    int alight = 0;
    for (BlockBase* b : near) alight += b->isBurning;
    EXPECT_EQ(alight, 2);
    EXPECT_FALSE(far->isBurning);
    EXPECT_TRUE(spreader->isSpeared);
    EXPECT_TRUE(fire->objectsSpearFire().empty())
        << "the spent spreader and the ones that cannot spread are dropped when picked";
    // The spreader itself and the two it lit.
    EXPECT_EQ(fire->objectsBurning().size(), 3u);
}

TEST_F(BurningObjectManagerTest, LastFireOutStopsTheTickingAndTheNextFireStartsItAgain) {
    BlockBase* first = Place("Blocks/BrickWall", {0, 20});
    BlockBase* second = Place("Blocks/BrickWall", {20, 20});
    Frames(1);
    first->IStartBurn();
    EXPECT_EQ(first->health(), 80) << "the first tick comes at once";
    first->gameObject()->SetActive(false);
    EXPECT_TRUE(fire->objectsBurning().empty());
    Seconds(1);
    // This fire begins a cycle of its own after the idle second: 80 at once, still 80 after 2.9 s,
    // and 60 after 3.1 s.
    second->IStartBurn();
    EXPECT_EQ(second->health(), 80);
    Seconds(2.9f);
    EXPECT_EQ(second->health(), 80);
    Seconds(0.2f);
    EXPECT_EQ(second->health(), 60);
}

}  // namespace
}  // namespace world_test
