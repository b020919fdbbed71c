/*
 * Tests the asset generator from two sides: small recipes written to a scratch folder and run in
 * process, and the shipped recipes loaded from the source tree. File tests read the output back as
 * raw bytes through the little decoders at the top, so they check the format itself. Pixel tests
 * skip the files and render a sprite or a single layer into an image. The name lists further down
 * are the sprites the shipped recipes must contain, and later tests look each name up in the
 * loaded set. Changing a list also means changing the total asserted beside it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "Generate.h"
#include "Recipes.h"
#include "SoundRecipe.h"
#include "SpriteRecipe.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

fs::path shippedRecipes() {
    // Built from this source file's own path, so the tests need the source tree to be present
    // where it was compiled.
    return fs::path(__FILE__).parent_path() / "../../assets/Recipes";
}

// A missing file gives an empty vector and no error. It then shows up as a wrong size or a failed
// comparison, so check the size before indexing into the result.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    // PNG keeps its numbers with the high byte first: 00 00 01 90 is 400. Nothing checks the
    // range, so four bytes must exist from the given position.
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

uint32_t little32(const std::vector<uint8_t>& b, size_t at) {
    // Used for WAV headers and atlas pages, which keep the low byte first. The upper bytes are
    // widened to unsigned before the shift, as moving a byte up by 24 could overflow a signed int.
    return b[at] | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
           (uint32_t{b[at + 3]} << 24);
}

uint16_t little16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

std::vector<int16_t> wavSamples(const std::vector<uint8_t>& b) {
    std::vector<int16_t> out;
    // Samples start after the 44-byte header. The condition needs two whole bytes, so a stray last
    // byte is ignored, and the cast turns 0xFFFF into -1.
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        out.push_back(static_cast<int16_t>(little16(b, i)));
    return out;
}

// Spread of a channel over the image: a blank or flat sprite has none.
float spread(const Image& image, float Color::*channel) {
    // The limits start crossed over, at the far ends of the 0 to 1 channel range, so the first
    // pixel sets both. A uniform channel of 0.5 then gives 0.5 minus 0.5, which is 0.
    float lo = 1, hi = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            lo = std::min(lo, image.at(x, y).*channel);
            hi = std::max(hi, image.at(x, y).*channel);
        }
    return hi - lo;
}

// A scratch recipes folder and output folder per test.
class AssetgenRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps runs from other build trees on this machine out of the folder.
        root_ = fs::temp_directory_path() /
                ("assetgen_test_" + name + "_" + std::to_string(::getpid()));
        // Clears anything left by an earlier process that had the same id and did not reach
        // TearDown.
        fs::remove_all(root_);
        // The output folder is deliberately not created, because one test checks that a failed run
        // leaves it absent.
        fs::create_directories(recipes() / "Sprites");
        fs::create_directories(recipes() / "Sounds");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path recipes() const { return root_ / "recipes"; }
    fs::path out() const { return root_ / "out"; }

    void write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the generator reads it. The folder must already exist: the recipe root, Sprites or
        // Sounds.
        std::ofstream(recipes() / relative) << text;
    }

    int generate() {
        // Emptied first, so the messages a test looks at belong to the latest run. The result is 0
        // for success and 1 for a recipe error.
        log_.str("");
        err_.str("");
        return run(recipes(), out(), log_, err_);
    }

    fs::path root_;
    std::ostringstream log_, err_;
};

const char* kBrickLayer = R"({"type": "brick", "colors": ["#9c4a32", "#7e3a28"]})";

// Several entries are passed as one string with commas between them and none at the end, since the
// text is placed inside the array as it is.
std::string spriteFile(const std::string& entries) {
    return R"({"sprites": [)" + entries + "]}";
}

}  // namespace

TEST(ShippedRecipes, EverySpriteRendersAtItsSizeWithVisibleContent) {
    RecipeSet set = loadRecipes(shippedRecipes());
    ASSERT_FALSE(set.sprites.empty());
    for (const SpriteRecipe& recipe : set.sprites) {
        SCOPED_TRACE(recipe.path);
        Image image = renderSprite(recipe);
        EXPECT_EQ(image.width(), recipe.width);
        EXPECT_EQ(image.height(), recipe.height);
        // A single opaque colour has no spread in any channel and fails. Alpha is included so that
        // a one-colour shape on a transparent ground still passes.
        EXPECT_GT(spread(image, &Color::a) + spread(image, &Color::r) + spread(image, &Color::g),
                  0.1f)
            << "blank or uniform";
    }
}

TEST(ShippedRecipes, EverySoundIsAudibleAndBelowClipping) {
    RecipeSet set = loadRecipes(shippedRecipes());
    ASSERT_FALSE(set.sounds.empty());
    for (const SoundRecipe& recipe : set.sounds) {
        SCOPED_TRACE(recipe.path);
        std::vector<float> samples = renderSound(recipe);
        // At 44100 samples a second, a quarter of a second must give exactly 11025 samples.
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::llround(recipe.duration * 44100)));
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        // The peak has to pass half of full scale to count as audible, and stay strictly under 1,
        // where samples would be cut off when stored as integers.
        EXPECT_GT(peak, 0.5f);
        EXPECT_LT(peak, 1.0f);
    }
}

TEST_F(AssetgenRun, SameRecipesGiveByteIdenticalFiles) {
    std::ostringstream log, err;
    ASSERT_EQ(run(shippedRecipes(), root_ / "first", log, err), 0) << err.str();
    ASSERT_EQ(run(shippedRecipes(), root_ / "second", log, err), 0) << err.str();
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "first")) {
        if (!entry.is_regular_file()) continue;
        // The twin has the same path relative to its own output folder. If it were missing it
        // would read as empty and the comparison would fail.
        fs::path twin = root_ / "second" / fs::relative(entry.path(), root_ / "first");
        EXPECT_EQ(readBytes(entry.path()), readBytes(twin)) << entry.path();
        ++files;
    }
    // Without this, a run that wrote nothing would pass, because the loop would have had nothing
    // to compare.
    EXPECT_GT(files, 10u);
}

TEST_F(AssetgenRun, SpriteInWorldUnitsIsWrittenAsRgbaPngOfThatManyPixels) {
    write("Sprites/walls.json",
          spriteFile(R"({"path": "Texture/Building/BrickWall", "units": [0.64, 4], "layers": [)" +
                     std::string(kBrickLayer) + "]}"));
    ASSERT_EQ(generate(), 0) << err_.str();
    EXPECT_NE(log_.str().find("1 sprites"), std::string::npos) << log_.str();
    auto png = readBytes(out() / "Texture/Building/BrickWall.png");
    ASSERT_GT(png.size(), 26u);
    // Width and height follow the 8-byte signature and the 8 bytes of length and type that open
    // the first chunk. At 100 pixels a unit, 0.64 by 4 becomes 64 by 400.
    EXPECT_EQ(bigEndian32(png, 16), 64u);
    EXPECT_EQ(bigEndian32(png, 20), 400u);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 6);  // RGBA
}

TEST_F(AssetgenRun, IndexListsEachFolderInFileThenEntryOrder) {
    // This file is written first but its name sorts second, so the result shows that files are
    // taken by name and not by time of creation.
    write("Sprites/b.json", spriteFile(R"(
        {"path": "Props/Lamp", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]},
        {"path": "Props/Chair", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]})"));
    write("Sprites/a.json", spriteFile(R"(
        {"path": "Props/Table", "size": [8, 8], "pivot": [0.5, 0.1], "layers": [{"type": "fill", "color": "#fff"}]},
        {"path": "Props/Small/Cup", "size": [20, 10], "border": [4, 3, 2, 1],
         "layers": [{"type": "fill", "color": "#fff"}]})"));
    ASSERT_EQ(generate(), 0) << err_.str();

    auto props = nlohmann::json::parse(readBytes(out() / "Props/_index.json"));
    // Cup sits in a subfolder with an index of its own, so it is not counted here.
    ASSERT_EQ(props["sprites"].size(), 3u);
    EXPECT_EQ(props["sprites"][0]["name"], "Table");
    EXPECT_EQ(props["sprites"][1]["name"], "Lamp");
    EXPECT_EQ(props["sprites"][2]["name"], "Chair");
    EXPECT_EQ(props["sprites"][0]["pivot"], nlohmann::json({0.5, 0.1}));
    // Lamp gives neither a pivot nor a border, so these are the defaults: the centre and no
    // border.
    EXPECT_EQ(props["sprites"][1]["pivot"], nlohmann::json({0.5, 0.5}));
    EXPECT_EQ(props["sprites"][1]["border"], nlohmann::json({0, 0, 0, 0}));

    auto small = nlohmann::json::parse(readBytes(out() / "Props/Small/_index.json"));
    ASSERT_EQ(small["sprites"].size(), 1u);
    EXPECT_EQ(small["sprites"][0]["name"], "Cup");
    EXPECT_EQ(small["sprites"][0]["border"], nlohmann::json({4, 3, 2, 1}));
}

// What the game reads of a packed folder: the page's pixels at each sprite's rectangle and
// its gutter, which repeats the sprite's edge.
uint32_t pagePixel(const std::vector<uint8_t>& page, int x, int y) {
    // A page starts with 8 bytes of tag, then width and height, and its pixels begin at byte 16
    // with four bytes each. On a page 64 wide, pixel 2, 1 is at 16 + 66 * 4, which is 280.
    return little32(page, 16 + (static_cast<size_t>(y) * little32(page, 8) + x) * 4);
}

TEST_F(AssetgenRun, EachFolderIsPackedOntoPagesHoldingEverySpritesPixels) {
    write("Sprites/a.json", spriteFile(R"(
        {"path": "Props/Red", "size": [30, 20], "layers": [{"type": "fill", "color": "#ff0000"}]},
        {"path": "Props/Blue", "size": [7, 50], "pivot": [0.5, 0],
         "layers": [{"type": "fill", "color": "#0000ff"}]})"));
    ASSERT_EQ(generate(), 0) << err_.str();

    auto index = nlohmann::json::parse(readBytes(out() / "Props/_index.json"));
    ASSERT_EQ(index["pages"].size(), 1u);
    auto page = readBytes(out() / "Props" / index["pages"][0]["file"].get<std::string>());
    ASSERT_GT(page.size(), 16u);
    EXPECT_EQ(std::string(page.begin(), page.begin() + 8), "BVATLAS1");
    uint32_t w = little32(page, 8), h = little32(page, 12);
    EXPECT_EQ(index["pages"][0]["size"], nlohmann::json({w, h}));
    // Header and pixels must account for the whole file. This also keeps the reads below in range,
    // as long as the rectangles lie inside the page.
    ASSERT_EQ(page.size(), 16 + size_t(w) * h * 4);

    // The pixel bytes run red, green, blue, alpha but are read low byte first, so red is
    // 0xff0000ff and blue is 0xffff0000.
    const std::map<std::string, uint32_t> colour = {{"Red", 0xff0000ffu}, {"Blue", 0xffff0000u}};
    ASSERT_EQ(index["sprites"].size(), 2u);
    for (const auto& sprite : index["sprites"]) {
        SCOPED_TRACE(sprite.dump());
        int x = sprite["rect"][0], y = sprite["rect"][1], sw = sprite["rect"][2],
            sh = sprite["rect"][3];
        EXPECT_EQ(sprite["page"], 0);
        // Two points are opposite corners inside the sprite, and two lie one pixel diagonally
        // outside it. The outer two must repeat the sprite's colour, so each rectangle needs at
        // least one pixel of gutter around it.
        for (auto [px, py] : {std::pair{x, y}, {x + sw - 1, y + sh - 1}, {x - 1, y - 1},
                              {x + sw, y + sh}})
            EXPECT_EQ(pagePixel(page, px, py), colour.at(sprite["name"])) << px << "," << py;
    }
    EXPECT_EQ(index["sprites"][1]["pivot"], nlohmann::json({0.5, 0}));
}

// A folder named in Atlases.json keeps its rectangles and page sizes (even ones), and stores
// each page at half size; a half-covered pixel keeps the colour of the part that covers it.
TEST_F(AssetgenRun, HalvedFolderStoresItsPagesAtHalfSize) {
    write("Atlases.json", R"({"halved": ["Props"]})");
    write("Sprites/a.json", spriteFile(R"(
        {"path": "Props/Red", "size": [30, 20], "layers": [{"type": "fill", "color": "#ff0000"}]},
        {"path": "Props/Edge", "size": [9, 9], "layers": [{"type": "shapes",
         "items": [{"shape": "rect", "rect": [0, 0, 4, 9], "fill": "#00ff00"}]}]},
        {"path": "Whole/Blue", "size": [7, 5], "layers": [{"type": "fill", "color": "#0000ff"}]})"));
    ASSERT_EQ(generate(), 0) << err_.str();

    auto index = nlohmann::json::parse(readBytes(out() / "Props/_index.json"));
    ASSERT_EQ(index["pages"].size(), 1u);
    const auto& entry = index["pages"][0];
    int w = entry["size"][0], h = entry["size"][1];
    EXPECT_EQ(w % 2, 0);
    EXPECT_EQ(h % 2, 0);
    // The size entry stays in full pixels, while the stored entry gives what is really in the
    // file.
    EXPECT_EQ(entry["stored"], nlohmann::json({w / 2, h / 2}));
    auto page = readBytes(out() / "Props" / entry["file"].get<std::string>());
    EXPECT_EQ(little32(page, 8), uint32_t(w / 2));
    ASSERT_EQ(page.size(), 16 + size_t(w / 2) * (h / 2) * 4);

    const auto& red = index["sprites"][0];
    EXPECT_EQ(red["rect"][2], 30);
    int x = red["rect"][0], y = red["rect"][1];
    // Rectangles are still in full-size pixels, so both coordinates are halved to find the stored
    // one. The second check does the same for the sprite's last pixel, 29 across and 19 down.
    EXPECT_EQ(pagePixel(page, x / 2, y / 2), 0xff0000ffu);
    EXPECT_EQ(pagePixel(page, (x + 29) / 2, (y + 19) / 2), 0xff0000ffu);
    int greenEdges = 0;
    for (int py = 0; py < h / 2; ++py)
        for (int px = 0; px < w / 2; ++px) {
            uint32_t p = pagePixel(page, px, py);
            uint32_t alpha = p >> 24;
            // Skips empty and fully covered pixels and anything red, which leaves the partly
            // covered edge of the green shape. Averaging its colour with the empty neighbours
            // would darken the green, so it has to be exactly full green.
            if (alpha == 0 || alpha == 255 || (p & 0xffffff) == 0x0000ff) continue;
            EXPECT_EQ(p & 0xffffff, 0x00ff00u) << px << "," << py;
            ++greenEdges;
        }
    // Makes sure the colour check above really met some half-covered pixels.
    EXPECT_GT(greenEdges, 0);

    auto whole = nlohmann::json::parse(readBytes(out() / "Whole/_index.json"));
    // A folder that is not listed keeps full-size pages and has no stored entry.
    EXPECT_FALSE(whole["pages"][0].contains("stored"));
}

TEST_F(AssetgenRun, BadAtlasesFileIsAnError) {
    write("Sprites/a.json", spriteFile(R"(
        {"path": "Props/Red", "size": [8, 8], "layers": [{"type": "fill", "color": "#ff0000"}]})"));
    // The value is a bare string where a list of folders is expected.
    write("Atlases.json", R"({"halved": "Props"})");
    EXPECT_EQ(generate(), 1);
    EXPECT_NE(err_.str().find("Atlases.json"), std::string::npos) << err_.str();
}

TEST_F(AssetgenRun, VariantOnABaseKeepsTheBasePixelsUnderItsOverlay) {
    write("Sprites/walls.json", spriteFile(R"(
        {"path": "T/Brick", "size": [64, 64], "layers": [)" +
                                           std::string(kBrickLayer) + R"(]},
        {"path": "T/BrickCracked", "base": "T/Brick",
         "layers": [{"type": "cracks", "points": [[32, 32]], "rays": 4, "length": 40}]})"));
    RecipeSet set = loadRecipes(recipes());
    ASSERT_EQ(set.sprites.size(), 2u);
    Image plain = renderSprite(set.sprites[0]), cracked = renderSprite(set.sprites[1]);
    ASSERT_EQ(cracked.width(), 64);
    int same = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color &a = plain.at(x, y), &b = cracked.at(x, y);
            // Exact comparison works because the variant starts from the same rendered base, so a
            // pixel the cracks do not touch has identical values. Alpha is not compared.
            same += a.r == b.r && a.g == b.g && a.b == b.b;
        }
    // Of the 4096 pixels more than 3072 must be unchanged, and at least one must differ.
    EXPECT_GT(same, 64 * 64 * 3 / 4) << "base pattern changed";
    EXPECT_LT(same, 64 * 64) << "no cracks drawn";
}

// A stamp puts the earlier sprite's pixels where "at" says: inside a bigger picture, or
// partly outside a smaller one, which cuts a piece out of it.
TEST_F(AssetgenRun, StampDrawsTheEarlierSpriteAtItsOffset) {
    write("Sprites/stamps.json", spriteFile(R"(
        {"path": "T/Source", "size": [8, 6], "layers": [{"type": "noise", "kind": "fbm", "scale": 2,
          "ramp": [[0, "#102030"], [1, "#f0e0d0"]]}]},
        {"path": "T/Inside", "size": [12, 10], "layers": [{"type": "sprite", "sprite": "T/Source", "at": [3, 2]}]},
        {"path": "T/Piece", "size": [4, 4], "layers": [{"type": "sprite", "sprite": "T/Source", "at": [-2, -1]}]})"));
    RecipeSet set = loadRecipes(recipes());
    ASSERT_EQ(set.sprites.size(), 3u);
    Image source = renderSprite(set.sprites[0]);
    Image inside = renderSprite(set.sprites[1]), piece = renderSprite(set.sprites[2]);
    auto same = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x) {
            // The source is 8 by 6 and placed at 3, 2, so it covers columns 3 to 10 and rows 2 to
            // 7. Pixels outside that must stay fully transparent, as the picture has no other
            // layer.
            bool covered = x >= 3 && x < 11 && y >= 2 && y < 8;
            if (covered)
                EXPECT_TRUE(same(inside.at(x, y), source.at(x - 3, y - 2))) << x << "," << y;
            else
                EXPECT_EQ(inside.at(x, y).a, 0) << x << "," << y;
        }
    // An offset of -2, -1 means the piece's first pixel is the source's pixel 2, 1 and its last is
    // 5, 4. All of that lies inside the source, so no pixel of the piece is left empty.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(same(piece.at(x, y), source.at(x + 2, y + 1))) << x << "," << y;
}

TEST_F(AssetgenRun, WavHasPcmHeaderAndTheRecipesLength) {
    write("Sounds/ui.json", R"({"sounds": [{"path": "AudioClip/Beep", "duration": 0.25,
        "voices": [{"type": "tone", "freq": 440}]}]})");
    ASSERT_EQ(generate(), 0) << err_.str();
    auto wav = readBytes(out() / "AudioClip/Beep.wav");
    ASSERT_GE(wav.size(), 44u);
    // A quarter of a second at 44100 gives 11025 samples of two bytes each.
    const uint32_t dataBytes = 11025 * 2;
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data: 22086.
    EXPECT_EQ(little32(wav, 4), 36 + dataBytes);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(little32(wav, 16), 16u);
    EXPECT_EQ(little16(wav, 20), 1);  // integer PCM
    EXPECT_EQ(little16(wav, 22), 1);  // mono
    EXPECT_EQ(little32(wav, 24), 44100u);
    // Bytes per second: 44100 samples of two bytes in one channel.
    EXPECT_EQ(little32(wav, 28), 88200u);
    EXPECT_EQ(little16(wav, 32), 2);
    EXPECT_EQ(little16(wav, 34), 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(little32(wav, 40), dataBytes);
    EXPECT_EQ(wav.size(), 44 + dataBytes);

    auto samples = wavSamples(wav);
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Loud enough to use most of the 16-bit range, yet short of its top value, where a clipped
    // wave would sit.
    EXPECT_GT(peak, 20000);
    EXPECT_LT(peak, 32767);
    // Faded at both ends, so playback starts and stops without a click.
    EXPECT_LT(std::abs(samples.front()), 100);
    EXPECT_LT(std::abs(samples.back()), 100);
}

TEST_F(AssetgenRun, LoopEndRunsStraightIntoItsStart) {
    write("Sounds/loops.json",
          R"({"sounds": [{"path": "AudioClip/Hum", "duration": 1.0, "loop": true,
        "voices": [
          {"type": "tone", "freq": 97.3},
          {"type": "noise", "color": "brown", "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 300}},
          {"type": "events", "count": 20, "voice": {"type": "noise", "decay": [0.05, 0.2],
             "filter": {"type": "lowpass", "cutoff": 200}}}
        ]}]})");
    ASSERT_EQ(generate(), 0) << err_.str();
    auto samples = wavSamples(readBytes(out() / "AudioClip/Hum.wav"));
    ASSERT_EQ(samples.size(), 44100u);
    // Sizes of the jumps between neighbouring samples. Once sorted, the entry 99 percent of the
    // way up is a large but ordinary jump, and the jump from the last sample back to the first may
    // not be bigger.
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(samples.back() - samples.front()), typical);
    // A loop is not faded to silence at its ends: that would be an audible dip.
    EXPECT_GT(std::abs(samples.front()) + std::abs(samples[1]) + std::abs(samples[2]), 30);
}

// One faulty recipe file and the words its error must contain. The name becomes part of the test
// name, so it has to be unique and made of letters, digits or underscores. The file is relative to
// the recipe folder and is also looked for in the message.
struct BadRecipe {
    const char* name;
    const char* file;
    std::string text;
    std::vector<std::string> mentions;
};

// Combines the scratch folder fixture with the parameter interface, so every case gets its own
// empty folders.
class BadRecipeTest : public AssetgenRun, public ::testing::WithParamInterface<BadRecipe> {};

TEST_P(BadRecipeTest, IsReportedOnOneLineNamingFileAndEntryAndWritesNothing) {
    const BadRecipe& bad = GetParam();
    // A valid sprite sits beside the bad file, so there is something the generator could have
    // written before it failed. The duplicate path case also relies on this entry.
    write(
        "Sprites/good.json",
        spriteFile(
            R"({"path": "A/Fine", "size": [4, 4], "layers": [{"type": "fill", "color": "#fff"}]})"));
    write(bad.file, bad.text);
    EXPECT_EQ(generate(), 1);
    std::string message = err_.str();
    // A single line break means one error was reported, on one line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(bad.file), std::string::npos) << message;
    for (const std::string& m : bad.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(out())) << "a failed run must not leave half an output";
}

// Entries and layers in the expected messages are counted from 1. The duplicate case uses a file
// name that sorts after good.json, so the error falls on the second definition and names the
// first. The short loop gives no crossfade of its own, so it is the default that is too long for
// half of 0.2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BadRecipeTest,
    ::testing::Values(
        BadRecipe{"NotJson", "Sprites/broken.json", R"({"sprites": [)", {"not valid JSON"}},
        BadRecipe{"UnknownLayer",
                  "Sprites/t.json",
                  spriteFile(R"({"path": "T/A", "size": [8, 8], "layers": [{"type": "brik"}]})"),
                  {"entry 1 \"T/A\"", "layer 1", "unknown layer type \"brik\""}},
        BadRecipe{
            "MisspeltParameter",
            "Sprites/t.json",
            spriteFile(
                R"({"path": "T/A", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]},
                               {"path": "T/B", "size": [8, 8], "layers": [{"type": "brick", "mortr": 2}]})"),
            {"entry 2 \"T/B\"", "\"mortr\" is not a known parameter"}},
        BadRecipe{
            "BadColour",
            "Sprites/t.json",
            spriteFile(
                R"({"path": "T/A", "size": [8, 8], "layers": [{"type": "fill", "color": "red"}]})"),
            {"\"color\" must be a colour"}},
        BadRecipe{"NoSize",
                  "Sprites/t.json",
                  spriteFile(R"({"path": "T/A", "layers": [{"type": "fill", "color": "#fff"}]})"),
                  {"entry 1 \"T/A\"", "exactly one of \"size\""}},
        BadRecipe{
            "HugeSize",
            "Sprites/t.json",
            spriteFile(
                R"({"path": "T/A", "size": [100000, 8], "layers": [{"type": "fill", "color": "#fff"}]})"),
            {"size must be 1 to 4096"}},
        BadRecipe{
            "PathLeavingOutput",
            "Sprites/t.json",
            spriteFile(
                R"({"path": "../../etc/A", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]})"),
            {"entry 1", "\"path\""}},
        BadRecipe{
            "DuplicatePath",
            "Sprites/z.json",
            spriteFile(
                R"({"path": "A/Fine", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]})"),
            {"already defined by Sprites/good.json"}},
        BadRecipe{"BaseNotDefinedYet",
                  "Sprites/t.json",
                  spriteFile(R"({"path": "T/A", "base": "T/Later", "layers": []})"),
                  {"\"base\" names \"T/Later\""}},
        BadRecipe{"StampOfALaterSprite",
                  "Sprites/t.json",
                  spriteFile(R"({"path": "T/A", "size": [8, 8],
                                 "layers": [{"type": "sprite", "sprite": "T/Later"}]})"),
                  {"entry 1 \"T/A\"", "\"sprite\" names \"T/Later\""}},
        BadRecipe{
            "StampWithARect",
            "Sprites/t.json",
            spriteFile(
                R"({"path": "T/A", "size": [8, 8], "layers": [{"type": "fill", "color": "#fff"}]},
                   {"path": "T/B", "size": [8, 8],
                    "layers": [{"type": "sprite", "sprite": "T/A", "rect": [0, 0, 4, 4]}]})"),
            {"entry 2 \"T/B\"", "takes its size from the sprite"}},
        BadRecipe{"UnknownVoice",
                  "Sounds/s.json",
                  R"({"sounds": [{"path": "AudioClip/X", "voices": [{"type": "buzz"}]}]})",
                  {"entry 1 \"AudioClip/X\"", "\"buzz\" is not one of"}},
        BadRecipe{"BadEventVoice",
                  "Sounds/s.json",
                  R"({"sounds": [{"path": "AudioClip/X", "voices": [
                        {"type": "events", "voice": {"type": "noise", "decay": "long"}}]}]})",
                  {"entry 1 \"AudioClip/X\"", "voice", "\"decay\" must be a number"}},
        BadRecipe{"LoopShorterThanCrossfade",
                  "Sounds/s.json",
                  R"({"sounds": [{"path": "AudioClip/X", "duration": 0.2, "loop": true,
                       "voices": [{"type": "noise"}]}]})",
                  {"\"crossfade\" must be at most half the duration"}}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.name); });

TEST_F(AssetgenRun, MissingRecipeFolderIsAnError) {
    std::ostringstream log, err;
    // Calls run directly because generate passes the folder that SetUp has already made.
    EXPECT_EQ(run(root_ / "nowhere", out(), log, err), 1);
    EXPECT_NE(err.str().find("recipe folder not found"), std::string::npos) << err.str();
}

namespace {

Image renderLayer(const std::string& text, int width, int height) {
    // The parsed JSON stays in a named variable for as long as the parameters and the layer are in
    // use.
    nlohmann::json json = nlohmann::json::parse(text);
    Params params(json, "test layer");
    LayerPtr layer = makeLayer(params);
    // Has to follow makeLayer, which takes its settings from the same object.
    params.finish();
    Image image(width, height);
    layer->render(image, 1);
    return image;
}

}  // namespace

// One stripes layer and two pixel steps that describe its pattern, so the test can check the
// repeat without knowing the colours.
struct StripesCase {
    const char* name;
    const char* layer;
    int alongX, alongY;    // a step along the stripes: the colour stays
    int repeatX, repeatY;  // one period across them: the colour comes back
};

class StripesTest : public ::testing::TestWithParam<StripesCase> {};

TEST_P(StripesTest, RepeatEveryPeriodAcrossAndStayTheSameAlong) {
    const StripesCase& c = GetParam();
    // The image is larger than the area tested, so the furthest step, 31 + 12 = 43, stays inside
    // 48. The loops start at 1 because the diagonal case steps one row up.
    Image image = renderLayer(c.layer, 48, 48);
    auto near = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.a - b.a) < 1e-3f;
    };
    // A layer of one flat colour would pass both repeat checks, so changes are counted as well.
    // The comparison moves sideways for upright stripes and downwards for the others, since a step
    // along a stripe would show no change.
    int changes = 0;
    for (int y = 1; y < 32; ++y)
        for (int x = 1; x < 32; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            EXPECT_TRUE(near(image.at(x, y), image.at(x + c.alongX, y + c.alongY)));
            EXPECT_TRUE(near(image.at(x, y), image.at(x + c.repeatX, y + c.repeatY)));
            changes +=
                !near(image.at(x, y), c.alongX == 0 ? image.at(x + 1, y) : image.at(x, y + 1));
        }
    EXPECT_GT(changes, 0) << "no stripes drawn";
}

// The diagonal period is 7 divided by the square root of 2. Measured along a row, a 45 degree
// stripe pattern then repeats every 7 whole pixels, which lets the test compare pixel with pixel.
// The offset in the lying case moves the stripes without changing how often they repeat.
INSTANTIATE_TEST_SUITE_P(
    Layers, StripesTest,
    ::testing::Values(StripesCase{"Upright", R"({"type": "stripes", "period": 12})", 0, 1, 12, 0},
                      StripesCase{"Lying",
                                  R"({"type": "stripes", "period": 8, "angle": 90, "offset": 3})",
                                  1, 0, 0, 8},
                      StripesCase{"Diagonal",
                                  R"({"type": "stripes", "period": 4.949747, "angle": 45})", 1, -1,
                                  7, 0}),
    [](const ::testing::TestParamInfo<StripesCase>& info) { return std::string(info.param.name); });

TEST(StripesLayer, ProfileRunsAcrossEachPeriodWithEdgesOnPixelBoundaries) {
    Image image = renderLayer(R"({"type": "stripes", "period": 8,
        "ramp": [[0, "#000000"], [0.5, "#000000"], [0.5, "#ffffff"], [1, "#ffffff"]]})",
                              16, 2);
    // Two stops at 0.5 make a hard edge in the middle of the period. Columns 0 to 3 are black, 4
    // to 7 white, and column 8 starts again at black.
    for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE(x);
        EXPECT_FLOAT_EQ(image.at(x, 1).r, x % 8 < 4 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(image.at(x, 1).a, 1.0f);
    }
}

TEST(StripesLayer, ProfileStopsAreAveragedAcrossAPixel) {
    // A one-pixel period: every pixel holds the whole profile, half black, half white.
    Image image = renderLayer(R"({"type": "stripes", "period": 1,
        "ramp": [[0, "#000000"], [0.5, "#000000"], [0.5, "#ffffff"], [1, "#ffffff"]]})",
                              4, 1);
    // Sampling just the pixel's centre would give pure black or white, so a value of one half
    // shows that the profile is averaged over the pixel's width.
    EXPECT_NEAR(image.at(2, 0).r, 0.5f, 1e-4f);
}

TEST(StripesLayer, PeriodBelowOnePixelIsRejected) {
    nlohmann::json json = nlohmann::json::parse(R"({"type": "stripes", "period": 0})");
    Params params(json, "test layer");
    // The error is expected while the layer is being made, before anything is rendered.
    EXPECT_THROW(makeLayer(params), RecipeError);
}

namespace {

// Counts from 1, with the suffix after the number: Bottle, 2 and Part1 give Bottle1Part1 and
// Bottle2Part1. A count of 0 gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int count,
                                  const std::string& suffix = "") {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i) + suffix);
    return names;
}

// Joins two lists in order and keeps duplicates. The first is taken by value, so it can be
// extended without touching the caller's list.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pointers refer to sprites inside the given set, so the set must outlive the map and its list
// must not change meanwhile. If a path occurred twice, the later entry would win.
std::map<std::string, const SpriteRecipe*> byPath(const RecipeSet& set) {
    std::map<std::string, const SpriteRecipe*> out;
    for (const SpriteRecipe& s : set.sprites) out[s.path] = &s;
    return out;
}

// Bare names, to which the test adds the folder. These 15 and the 41 decorated ones make up the 56
// it asserts.
const std::vector<std::string> kBuildingSprites = {
    "BrickWall",        "StoneWall",         "WoodenPoles",    "WoodenWall",
    "ConcretePillar",   "RedIronPillar",     "GrayIronPillar", "Glass",
    "TemperedGlass",    "BrickBlock",        "SteelBlock",     "WoodenDoor",
    "WoodenStairShort", "WoodenStairNormal", "WoodenStairLong"};

const std::vector<std::string> kDecoratedSprites =
    std::vector<std::string>{"WoodenTable", "WoodenChairs", "WoodenBed", "LEDLight", "Light",
                             "Petro",       "TV",           "Can",       "Sedan",    "WoodenBox"} +
    numbered("Bottle", 9) + numbered("WoodenCabinet", 7) +
    std::vector<std::string>{"Gas",          "WashingMachine", "Oven",
                             "Refrigerator", "WallPaintings",  "FilingCabinet"} +
    numbered("CactusPots", 3) + std::vector<std::string>{"FlowerBasket", "ClothesBasket"} +
    numbered("FlowerVase", 4);

// Cracked sprites replace the normal one on the same block, so they sit beside it.
const std::vector<std::pair<std::string, std::string>> kCrackedSprites = [] {
    // Pairs of cracked and plain path: 8 building kinds, 14 decorated ones and 3 truck containers,
    // 25 in all.
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* kind : {"BrickWall", "StoneWall", "ConcretePillar", "BrickBlock", "WoodenDoor",
                             "WoodenStairShort", "WoodenStairNormal", "WoodenStairLong"})
        out.push_back({"Texture/Building/cracked" + std::string(kind),
                       "Texture/Building/" + std::string(kind)});
    for (const std::string& kind :
         std::vector<std::string>{"WoodenTable", "WoodenChairs", "WoodenBed", "LEDLight", "Light",
                                  "TV", "Can"} +
             numbered("WoodenCabinet", 7))
        out.push_back({"Texture/decorated/cracked" + kind, "Texture/decorated/" + kind});
    // The containers live in a folder for each truck, and there the colour appears both in the
    // folder and in the file name.
    for (const char* colour : {"Green", "Purple", "Turquoise"}) {
        std::string folder = "SingleResource/" + std::string(colour) + "Truck/";
        out.push_back({folder + "cracked" + colour + "Container", folder + colour + "Container"});
    }
    return out;
}();

const std::vector<std::string> kDebrisSprites = [] {
    // These 43 names go into the first folder. With 9, 37 and 20 in the other three, they make the
    // 109 that the test asserts.
    std::vector<std::string> parts =
        numbered("BrickFakePart", 3) + numbered("BrickPart", 3) + numbered("StoneWallFakePart", 3) +
        numbered("StoneWallPart", 3) +
        std::vector<std::string>{"WoodenPolesPart1", "WoodenWallPart1"} +
        numbered("ConcretePillarFakePart", 2) + numbered("ConcretePillarPart", 2) +
        numbered("GlassFakePart", 2) + numbered("GlassPart", 2) +
        numbered("TemperedGlassFakePart", 2) + numbered("TemperedGlassPart", 2) +
        numbered("BrickBlockFakePart", 2) + numbered("BrickBlockPart", 2) +
        std::vector<std::string>{"WoodenChairsPart1", "WoodenTablePart1", "WoodenBoxPart1"} +
        numbered("WoodenBedPart", 2) + numbered("WoodenDoorPart", 3) + numbered("CanPart", 2) +
        numbered("WoodenStairPart", 2) + std::vector<std::string>{"GasPart1"};
    std::vector<std::string> out;
    for (const std::string& p : parts) out.push_back("BuildingObject/BrokenParts/" + p);
    for (const std::string& p : numbered("Bottle", 9, "Part1"))
        out.push_back("BuildingObject/BrokenParts2/" + p);
    std::vector<std::string> third;
    // The cabinet number belongs to the stem, so this gives WoodenCabinet1Part1 up to
    // WoodenCabinet7Part3, 21 names.
    for (int i = 1; i <= 7; ++i)
        third = third + numbered("WoodenCabinet" + std::to_string(i) + "Part", 3);
    third = third + numbered("WashingMachineFakePart", 2) + numbered("OvenFakePart", 2) +
            numbered("RefrigeratorFakePart", 3) + numbered("WallPaintingsFakePart", 2) +
            numbered("FilingCabinetFakePart", 3) +
            std::vector<std::string>{"CactusPotsFakePart1", "FlowerBasketFakePart1",
                                     "ClothesBasketFakePart1", "FlowerVaseFakePart1"};
    for (const std::string& p : third) out.push_back("BuildingObject/BrokenParts3/" + p);
    for (const std::string& p :
         numbered("TurquoiseContainerFakePart", 6) + numbered("GreenContainerFakePart", 6) +
             numbered("PurpleContainerFakePart", 6) + numbered("SenselessFakePart", 2))
        out.push_back("BuildingObject/BrokenParts4/" + p);
    return out;
}();

}  // namespace

TEST(ShippedRecipes, EveryBlockKindHasItsNormalSpriteInItsOwnFolderOnly) {
    RecipeSet set = loadRecipes(shippedRecipes());
    auto sprites = byPath(set);
    // Notices a name dropped from the lists, which the loops below could not see.
    ASSERT_EQ(kBuildingSprites.size() + kDecoratedSprites.size(), 56u);
    // Each tuple holds a folder, the names that belong in it, and the other folder, where the same
    // names must not appear.
    for (const auto& [folder, names, other] :
         {std::tuple{"Texture/Building/", kBuildingSprites, "Texture/decorated/"},
          std::tuple{"Texture/decorated/", kDecoratedSprites, "Texture/Building/"}}) {
        for (const std::string& name : names) {
            EXPECT_TRUE(sprites.count(folder + name)) << folder + name << " is missing";
            // The palette and the crack search would each pick a different one.
            EXPECT_FALSE(sprites.count(other + name)) << name << " is in both block folders";
        }
    }
}

TEST(ShippedRecipes, EveryCrackedSpriteMatchesTheSizeOfTheSpriteItReplaces) {
    RecipeSet set = loadRecipes(shippedRecipes());
    auto sprites = byPath(set);
    ASSERT_EQ(kCrackedSprites.size(), 25u);
    for (const auto& [cracked, normal] : kCrackedSprites) {
        SCOPED_TRACE(cracked);
        // Both lookups must be asserted before the sizes are read. Indexing the map with an absent
        // path would insert a null pointer, which the next lines would follow.
        ASSERT_TRUE(sprites.count(cracked)) << "missing";
        ASSERT_TRUE(sprites.count(normal)) << normal << " missing";
        EXPECT_EQ(sprites[cracked]->width, sprites[normal]->width);
        EXPECT_EQ(sprites[cracked]->height, sprites[normal]->height);
    }
}

TEST(ShippedRecipes, EveryDebrisTemplateHasASpriteOfDebrisSize) {
    RecipeSet set = loadRecipes(shippedRecipes());
    auto sprites = byPath(set);
    ASSERT_EQ(kDebrisSprites.size(), 109u);
    for (const std::string& path : kDebrisSprites) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(sprites.count(path)) << "missing";
        // Just the longer side is held to the range of 20 to 100 pixels, so a splinter of 30 by 6
        // is accepted.
        int longest = std::max(sprites[path]->width, sprites[path]->height);
        EXPECT_GE(longest, 20);
        EXPECT_LE(longest, 100);
    }
}

namespace {

fs::path shippedBlockTable() {
    return fs::path(__FILE__).parent_path() / "../../assets/Recipes/Templates/Blocks.json";
}

// Sprites named by a part of a block template and by the parts inside it.
void collectPartSprites(const nlohmann::json& parts, std::vector<std::string>& out) {
    // Goes down through nested children and adds to the same list, so names come out parent first
    // and may repeat. A part with no sprite of its own is still searched for children.
    for (const auto& part : parts) {
        if (part.contains("sprite")) out.push_back(part["sprite"]);
        if (part.contains("children")) collectPartSprites(part["children"], out);
    }
}

}  // namespace

// The block's picture is its collider's size: a picture of another size would float off
// its body or sink into its neighbours.
TEST(ShippedRecipes, EveryBlockTemplateSpriteExistsAtTheBlocksSize) {
    RecipeSet set = loadRecipes(shippedRecipes());
    auto sprites = byPath(set);
    auto table = nlohmann::json::parse(readBytes(shippedBlockTable()));
    // The vehicles are built of parts in a table of their own.
    ASSERT_GT(table["kinds"].size(), 75u);
    for (const auto& kind : table["kinds"]) {
        std::string path = kind["sprite"];
        SCOPED_TRACE(kind["kind"].get<std::string>() + ": " + path);
        ASSERT_TRUE(sprites.count(path)) << "missing";
        // Rounded because a decimal size is not exact in binary: 0.64 times 100 may come out just
        // under 64, and cutting it off would give 63.
        EXPECT_EQ(sprites[path]->width, std::lround(kind["size"][0].get<float>() * kPixelsPerUnit));
        EXPECT_EQ(sprites[path]->height,
                  std::lround(kind["size"][1].get<float>() * kPixelsPerUnit));
        std::vector<std::string> parts;
        // Parts are optional. Their sprites are checked for existence and not for size, since the
        // block's size describes its main picture.
        if (kind.contains("parts")) collectPartSprites(kind["parts"], parts);
        for (const std::string& part : parts)
            EXPECT_TRUE(sprites.count(part)) << part << " missing";
    }
}

// A cracked variant replaces the plain picture on the same block, so it must cover the
// same pixels.
TEST(ShippedRecipes, EveryCrackedVariantHasThePlainSpritesSize) {
    RecipeSet set = loadRecipes(shippedRecipes());
    auto sprites = byPath(set);
    const std::string prefix = "cracked";
    int variants = 0;
    for (const SpriteRecipe& s : set.sprites) {
        // In a path without a slash, the search result plus one wraps round to 0, so the name is
        // the whole path and the folder part is empty.
        size_t slash = s.path.rfind('/');
        std::string name = s.path.substr(slash + 1);
        // Searching backwards from position 0 can match just at the start, so a name with the
        // prefix further in is not taken for a variant.
        if (name.rfind(prefix, 0) != 0) continue;
        // Removes the prefix and keeps the folder: Texture/Building/crackedBrickWall leads to
        // Texture/Building/BrickWall.
        std::string plain = s.path.substr(0, slash + 1) + name.substr(prefix.size());
        SCOPED_TRACE(s.path);
        ASSERT_TRUE(sprites.count(plain)) << plain << " missing";
        EXPECT_EQ(s.width, sprites[plain]->width);
        EXPECT_EQ(s.height, sprites[plain]->height);
        ++variants;
    }
    // Requires more variants than the 25 listed pairs, so the search by name has to find some that
    // the list does not mention.
    EXPECT_GT(variants, 25);
}
