/*
 * Checks the map file format in both directions: SaveData::ToJson writes a list of block records
 * and SaveData::Parse reads it back. Good records must survive a round trip bit for bit. A bad
 * record costs only itself and one error line, while text that is no map at all yields no data.
 * LogCapture objects are made before the parsing they watch, so the tests can count the lines it
 * logs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "MapRecordNumbers.h"
#include "game/maps/SaveData.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Compares the bytes because == would take -0.0 and 0.0 as equal and so miss a sign lost in the
// file.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameRecord(const JsonBlock& a, const JsonBlock& b) {
    EXPECT_EQ(a.objName, b.objName);
    EXPECT_EQ(a.iD, b.iD);
    // The record's numbers are compared as one flat list, so a failure is reported by its index in
    // that list.
    const auto fa = MapRecordNumbers(a);
    const auto fb = MapRecordNumbers(b);
    for (size_t i = 0; i < std::size(fa); ++i)
        EXPECT_TRUE(SameBits(fa[i], fb[i]))
            << a.objName << " value " << i << ": " << fa[i] << " vs " << fb[i];
    EXPECT_EQ(a.connectedRbName, b.connectedRbName);
}

// Makes an upright, unscaled record without a link; tests then change just the fields they are
// about.
JsonBlock Block(std::string name, std::string kind, float x, float y) {
    JsonBlock b;
    b.objName = std::move(name);
    b.iD = std::move(kind);
    b.pos = {x, y};
    b.rot = {0, 0, 0, 1};
    b.scale = {1, 1, 1};
    return b;
}

TEST(MapFileTest, RecordIsWrittenCompactlyWithItsKeysInFileOrder) {
    SaveData data;
    data.jsonBlocks.push_back(Block("block_1", "BrickWall", -40, -25.48f));
    // Whole floats keep a ".0", and -25.48f is written with its shortest digits, not as the longer
    // value it has as a double.
    EXPECT_EQ(
        data.ToJson(),
        R"({"jsonBlocks":[{"objName":"block_1","iD":"BrickWall","pos":{"x":-40.0,"y":-25.48},)"
        R"("rot":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"scale":{"x":1.0,"y":1.0,"z":1.0},)"
        R"("connectedRbName":"","connectedAnchor":{"x":0.0,"y":0.0}}]})");
    EXPECT_EQ(SaveData{}.ToJson(), R"({"jsonBlocks":[]})");
}

TEST(MapFileTest, EveryFloatAndNameComesBackIdentical) {
    SaveData data;
    // The quotes must be escaped in the text and restored on reading, both in this name and in the
    // link to it below.
    JsonBlock turned = Block("turned \"90\"", "Glass", 0.1f, 1e-7f);
    turned.rot = {0, 0, 0.70710677f, 0.70710677f};
    JsonBlock mirrored = Block("mirrored/ünï", "WoodenChairs", -123.456789f, 9999.999f);
    mirrored.scale = {-1, 1, 1};
    mirrored.connectedRbName = "turned \"90\"";
    mirrored.connectedAnchor = {-0.32f, 1.9999999f};
    // Values that lose something easily: a fraction with no exact binary form, a negative zero,
    // and very small numbers that need an exponent.
    JsonBlock odd = Block("odd", "TV", 1.0f / 3.0f, -0.0f);
    odd.rot = {1e-30f, -2.5e-8f, 0.38268343f, 0.9238795f};
    odd.scale = {999.99994f, 0.15625f, 7};
    data.jsonBlocks = {turned, mirrored, odd};

    std::string text = data.ToJson();
    auto back = SaveData::Parse(text, "round trip");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->jsonBlocks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectSameRecord(back->jsonBlocks[i], data.jsonBlocks[i]);
    // Writing the parsed map again must give the same text, so repeated loading and saving cannot
    // make a map drift.
    EXPECT_EQ(back->ToJson(), text);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(MapFileTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    LogCapture log;
    auto data =
        SaveData::Parse(R"({"version":3,"jsonBlocks":[{"iD":"Oven","pos":{"y":2},"extra":[1,2],)"
                        R"("scale":{"x":1,"y":2e0,"z":-3E-1},"connectedRbName":null},{}]})",
                        "defaults");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->jsonBlocks.size(), 2u);
    const JsonBlock& b = data->jsonBlocks[0];
    EXPECT_EQ(b.objName, "");
    EXPECT_EQ(b.iD, "Oven");
    EXPECT_EQ(b.pos, (engine::Vec2{0, 2}));
    // A missing rotation stays all zeros; it does not become the identity, whose w is 1.
    EXPECT_EQ(b.rot, (engine::Quat{0, 0, 0, 0}));
    EXPECT_EQ(b.scale, (engine::Vec3{1, 2, -0.3f}));
    // A null counts as a missing key here, not as a value of the wrong type, so the record is kept
    // and nothing is logged.
    EXPECT_EQ(b.connectedRbName, "");
    EXPECT_EQ(log.Entries().size(), 0u);

    auto empty = SaveData::Parse("{}", "no list");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->jsonBlocks.empty());
}

// One faulty record as raw JSON, and a piece of text that its error line must contain.
struct BadRecord {
    const char* record;
    const char* problem;
};

class MapFileBadRecordTest : public ::testing::TestWithParam<BadRecord> {};

// Each bad record sits between two good ones; only it is left out, with one line that names
// the file, the record and the problem.
TEST_P(MapFileBadRecordTest, IsSkippedAloneWithOneLine) {
    LogCapture log;
    std::string text = std::string(R"({"jsonBlocks":[{"objName":"a","iD":"Oven"},)") +
                       GetParam().record + R"(,{"objName":"c","iD":"Can"}]})";
    auto data = SaveData::Parse(text, "MapJson/mapX");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->jsonBlocks.size(), 2u);
    EXPECT_EQ(data->jsonBlocks[0].objName, "a");
    EXPECT_EQ(data->jsonBlocks[1].objName, "c");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.Entries()[0].message;
    // Records are counted from 0, so the bad one in the middle is record 1.
    EXPECT_NE(line.find("MapJson/mapX: record 1"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
}

// 1e999 overflows a double and so is reported as not finite, whereas 1e6 is finite but too large
// for a position. Limits differ by field: a scale of 5000 is refused, while the round trip above
// keeps a position of 9999.999.
INSTANTIATE_TEST_SUITE_P(
    Records, MapFileBadRecordTest,
    ::testing::Values(
        BadRecord{R"("garbage")", "is not an object"}, BadRecord{R"(42)", "is not an object"},
        BadRecord{R"({"objName":"b","iD":7})", "\"iD\" is not a string"},
        BadRecord{R"({"objName":"b","pos":"here"})", "\"pos\" is not an object"},
        BadRecord{R"({"objName":"b","pos":{"x":NaN,"y":0}})",
                  "(\"b\") \"pos\".x is not a finite number"},
        BadRecord{R"({"objName":"b","rot":{"z":-Infinity}})", "\"rot\".z is not a finite number"},
        BadRecord{R"({"objName":"b","scale":{"x":1e999}})", "\"scale\".x is not a finite number"},
        BadRecord{R"({"objName":"b","pos":{"x":"1"}})", "\"pos\".x is not a finite number"},
        BadRecord{R"({"objName":"b","pos":{"x":1e6}})", "\"pos\".x is out of range"},
        BadRecord{R"({"objName":"b","connectedAnchor":{"y":-2e4}})",
                  "\"connectedAnchor\".y is out of range"},
        BadRecord{R"({"objName":"b","scale":{"z":5000}})", "\"scale\".z is out of range"}));

// A wrong outer shape rejects the whole text, unlike a bad record. A "jsonBlocks" that is not a
// list is refused too, although a missing one merely gives an empty map.
TEST(MapFileTest, TextThatIsNoMapFileLoadsNothingWithOneLine) {
    for (const char* text : {"", "{\"jsonBlocks\":[{}", "[1,2]", "{\"jsonBlocks\":{}}",
                             "{\"jsonBlocks\":[]} trailing"}) {
        LogCapture log;
        EXPECT_FALSE(SaveData::Parse(text, "map7.json")) << text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_NE(log.Entries()[0].message.find("map7.json: "), std::string::npos);
    }
}

// NaN, Infinity and 1e999 are problems only as bare values; inside a quoted string they are plain
// characters and must not be altered.
TEST(MapFileTest, NonFiniteWordsInsideNamesAreLeftAlone) {
    auto data = SaveData::Parse(R"({"jsonBlocks":[{"objName":"NaN 1e999 \"Infinity\""}]})", "n");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->jsonBlocks.size(), 1u);
    EXPECT_EQ(data->jsonBlocks[0].objName, "NaN 1e999 \"Infinity\"");
}

TEST(MapFileTest, CountRecordsCountsGoodAndBadQuietly) {
    LogCapture log;
    // The NaN position and the bare 3 are counted although Parse would skip both, so this can
    // exceed the number of blocks that load.
    EXPECT_EQ(SaveData::CountRecords(R"({"jsonBlocks":[{},{"pos":{"x":NaN}},3]})"), 3u);
    EXPECT_EQ(SaveData::CountRecords(R"({"jsonBlocks":[]})"), 0u);
    EXPECT_EQ(SaveData::CountRecords("not json"), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
