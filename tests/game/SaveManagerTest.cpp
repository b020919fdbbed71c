#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/frame/SaveManager.h"

namespace {

// The settings store's interface over a map; a missing key reads 0, as in the real store.
class MemoryStore {
public:
    static MemoryStore& Get() {
        static MemoryStore store;
        return store;
    }
    bool HasKey(const std::string& key) const { return ints.contains(key) || floats.contains(key); }
    int GetInt(const std::string& key) const {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
    void SetInt(const std::string& key, int value) { ints[key] = value; }
    float GetFloat(const std::string& key) const {
        auto it = floats.find(key);
        return it == floats.end() ? 0 : it->second;
    }
    void SetFloat(const std::string& key, float value) { floats[key] = value; }

    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
};

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { store = {}; }
    MemoryStore& store = MemoryStore::Get();
};

TEST_F(SaveManagerTest, FirstStartWritesEveryDefaultButTheSelectedMap) {
    SaveManager::SetFirstTimePlayGame<MemoryStore>();
    EXPECT_EQ(store.ints, (std::map<std::string, int>{{"SetFirstTimePlayGame", 1},
                                                      {"sound_State", 1},
                                                      {"effect_IsOn", 1},
                                                      {"fire_IsOn", 1}}));
    EXPECT_EQ(store.floats,
              (std::map<std::string, float>{
                  {"effect_Volume", 60.0f}, {"button_Volume", 60.0f}, {"ui_Scale", 70.3f}}));
    EXPECT_NE(store.GetFloat("ui_Scale"), 70.0f);
    EXPECT_FALSE(store.HasKey("map_Select"));
    EXPECT_EQ(store.GetInt(SaveManager::map_Select), 0);  // the first map
}

TEST_F(SaveManagerTest, LaterStartsKeepThePlayersValues) {
    SaveManager::SetFirstTimePlayGame<MemoryStore>();
    store.SetFloat("effect_Volume", 15);
    store.SetInt("fire_IsOn", 0);
    SaveManager::SetSoundState<MemoryStore>(false);
    SaveManager::SetFirstTimePlayGame<MemoryStore>();
    EXPECT_EQ(store.GetFloat("effect_Volume"), 15);
    EXPECT_EQ(store.GetInt("fire_IsOn"), 0);
    EXPECT_FALSE(SaveManager::GetSoundState<MemoryStore>());
}

TEST_F(SaveManagerTest, AfterAPartialResetAMissingKeyStaysMissing) {
    store.SetInt("SetFirstTimePlayGame", 1);
    store.SetFloat("effect_Volume", 40);
    SaveManager::SetFirstTimePlayGame<MemoryStore>();
    EXPECT_FALSE(store.HasKey("ui_Scale"));
    EXPECT_FALSE(store.HasKey("sound_State"));
    EXPECT_EQ(store.GetFloat("ui_Scale"), 0);
    EXPECT_EQ(store.GetFloat("effect_Volume"), 40);
}

TEST_F(SaveManagerTest, SoundStateIsStoredAsOneOrZero) {
    SaveManager::SetSoundState<MemoryStore>(true);
    EXPECT_EQ(store.GetInt("sound_State"), 1);
    EXPECT_TRUE(SaveManager::GetSoundState<MemoryStore>());
    SaveManager::SetSoundState<MemoryStore>(false);
    EXPECT_EQ(store.GetInt("sound_State"), 0);
    EXPECT_FALSE(SaveManager::GetSoundState<MemoryStore>());
    store.SetInt("sound_State", 2);  // only 1 means on
    EXPECT_FALSE(SaveManager::GetSoundState<MemoryStore>());
}

}  // namespace
