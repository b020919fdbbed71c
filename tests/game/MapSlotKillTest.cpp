#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/store/DataFolder.h"
#include "game/maps/MapSlotFile.h"
#include "game/maps/SaveData.h"
#include "tests/engine/data/ScratchDir.h"

namespace {

// A map large enough that writing it takes a while: `count` walls in a row from `x0`.
std::string Town(int count, float x0) {
    SaveData data;
    for (int i = 0; i < count; ++i) {
        JsonBlock b;
        b.objName = "block_" + std::to_string(i + 1);
        b.iD = "BrickWall";
        b.pos = {x0 + 0.64f * static_cast<float>(i), -25.48f};
        b.rot = {0, 0, 0, 1};
        b.scale = {1, 1, 1};
        data.jsonBlocks.push_back(b);
    }
    return data.ToJson();
}

// A process killed while it saves slot 3 over and over, alternating two maps, at a random
// moment: the slot must read back whole as one of them.
TEST(MapSlotKillTest, AKillDuringASaveLeavesTheOldMapOrTheNewOneWhole) {
    ScratchDir dir;
    engine::DataFolder::Set(dir.path().string());
    const std::string oldMap = Town(4000, -100), newMap = Town(3000, 50);
    ASSERT_TRUE(MapSlotFile::Write(3, oldMap));

    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(MapSlotFile::Write(3, newMap));
    ASSERT_TRUE(MapSlotFile::Write(3, oldMap));
    auto twoSaves = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    std::mt19937 random(22);
    std::uniform_int_distribution<long> moment(0, 3 * twoSaves.count() + 1000);
    int seenOld = 0, seenNew = 0;
    for (int run = 0; run < 50; ++run) {
        pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            for (;;) {
                MapSlotFile::Write(3, newMap);
                MapSlotFile::Write(3, oldMap);
            }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

        auto text = MapSlotFile::Read(3);
        ASSERT_TRUE(text) << "run " << run;
        ASSERT_TRUE(SaveData::Parse(*text, "slot 3")) << "run " << run;
        EXPECT_TRUE(*text == oldMap || *text == newMap) << "run " << run;
        (*text == oldMap ? seenOld : seenNew)++;
    }
    RecordProperty("old", seenOld);
    RecordProperty("new", seenNew);
    engine::DataFolder::Set("");
}

}  // namespace
