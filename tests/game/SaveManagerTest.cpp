/*
 * Checks how SaveManager fills, keeps and corrects the player's settings, each test working on its
 * own settings file in a scratch folder. SetFirstTimePlayGame writes the defaults once and marks
 * that with a key of its own; later calls see the mark and write nothing. Reopen puts a save and a
 * fresh load between steps, so those checks read what reached the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/SaveManager.h"
#include "tests/engine/data/ScratchDir.h"

namespace {

// Passed as the fallback to GetInt; no default equals it, so reading it back means the key holds
// no integer.
constexpr int kMissing = -12345;

class SaveManagerTest : public ::testing::Test {
protected:
    // Opens the file again, as the next run of the game does.
    void Reopen() {
        // Saving has to come first: the new store is built from the file while the old one still
        // exists.
        store->Save();
        store = std::make_unique<engine::SettingsStore>(dir / "settings.json");
    }
    // Declared before the store, whose path is built from it; it is also destroyed after the
    // store.
    ScratchDir dir;
    std::unique_ptr<engine::SettingsStore> store =
        std::make_unique<engine::SettingsStore>(dir / "settings.json");
};

TEST_F(SaveManagerTest, FirstStartWritesEveryDefaultButTheSelectedMap) {
    SaveManager::SetFirstTimePlayGame(*store);
    Reopen();
    struct IntKey {
        const char* key;
        int value;
    };
    for (IntKey k : {IntKey{"SetFirstTimePlayGame", 1}, IntKey{"sound_State", 1},
                     IntKey{"effect_IsOn", 1}, IntKey{"fire_IsOn", 1}}) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(store->GetInt(k.key, kMissing), k.value);
    }
    struct FloatKey {
        const char* key;
        float value;
    };
    for (FloatKey k : {FloatKey{"effect_Volume", 60.0f}, FloatKey{"button_Volume", 60.0f},
                       FloatKey{"ui_Scale", 70.3f}}) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(store->GetFloat(k.key), k.value);
        EXPECT_EQ(store->GetInt(k.key, kMissing), kMissing) << "stored as a float";
    }
    // The selected map is left unwritten, and GetInt without a fallback reads the missing key as
    // 0.
    EXPECT_FALSE(store->HasKey("map_Select"));
    EXPECT_EQ(store->GetInt(SaveManager::map_Select), 0);  // the first map
}

TEST_F(SaveManagerTest, LaterStartsKeepThePlayersValues) {
    SaveManager::SetFirstTimePlayGame(*store);
    store->SetFloat("effect_Volume", 15);
    store->SetInt("fire_IsOn", 0);
    // Changed after the first start, so the second SetFirstTimePlayGame below would undo these
    // values if it wrote its defaults again.
    SaveManager::SetSoundState(false, *store);
    Reopen();
    SaveManager::SetFirstTimePlayGame(*store);
    EXPECT_EQ(store->GetFloat("effect_Volume"), 15);
    EXPECT_EQ(store->GetInt("fire_IsOn"), 0);
    EXPECT_FALSE(SaveManager::GetSoundState(*store));
}

TEST_F(SaveManagerTest, AfterAPartialResetAMissingKeyStaysMissing) {
    // Only the mark and one value exist here. The mark alone decides, so missing defaults are not
    // filled in and read as 0.
    store->SetInt("SetFirstTimePlayGame", 1);
    store->SetFloat("effect_Volume", 40);
    SaveManager::SetFirstTimePlayGame(*store);
    EXPECT_FALSE(store->HasKey("ui_Scale"));
    EXPECT_FALSE(store->HasKey("sound_State"));
    EXPECT_EQ(store->GetFloat("ui_Scale"), 0);
    EXPECT_EQ(store->GetFloat("effect_Volume"), 40);
}

TEST_F(SaveManagerTest, SoundStateIsStoredAsOneOrZero) {
    SaveManager::SetSoundState(true, *store);
    EXPECT_EQ(store->GetInt("sound_State"), 1);
    EXPECT_TRUE(SaveManager::GetSoundState(*store));
    SaveManager::SetSoundState(false, *store);
    EXPECT_EQ(store->GetInt("sound_State"), 0);
    EXPECT_FALSE(SaveManager::GetSoundState(*store));
    store->SetInt("sound_State", 2);  // only 1 means on
    EXPECT_FALSE(SaveManager::GetSoundState(*store));
}

TEST_F(SaveManagerTest, AStoredMapOutsideTheBuiltInOnesIsBroughtBackIntoThemAndLogged) {
    struct Case {
        int stored, read;
        bool logged;
    };
    // With 20 maps the valid range is 0 to 19: 57 and 20 become 19, -3 becomes 0, and both ends
    // pass unchanged without a warning.
    for (Case c : {Case{57, 19, true}, Case{-3, 0, true}, Case{20, 19, true}, Case{19, 19, false},
                   Case{0, 0, false}}) {
        SCOPED_TRACE(c.stored);
        store->SetInt("map_Select", c.stored);
        // A new capture for each case, so the count covers just this call.
        engine::LogCapture log;
        SaveManager::ClampMapSelect(20, *store);
        EXPECT_EQ(store->GetInt("map_Select"), c.read);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.logged ? 1 : 0);
    }
    store->DeleteKey("map_Select");
    SaveManager::ClampMapSelect(20, *store);
    EXPECT_FALSE(store->HasKey("map_Select")) << "a missing key already reads as the first map";
}

}  // namespace
