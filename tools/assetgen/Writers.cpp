/*
 * Encodes pixels as PNG and samples as mono 16-bit WAV, both in memory, and writes finished bytes
 * to disk. The encoders touch no files, so a caller passes their result to writeFile. PNG and file
 * failures are thrown as runtime_error.
 */
#include "Writers.h"

#include <fstream>
#include <stdexcept>

#include "ResourcePath.h"

// Static linkage keeps these symbols private, so nothing else that embeds the
// writer can clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "Filter.h"

namespace assetgen {

// Rows are packed without padding, so rgba must hold width * height * 4 bytes.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through context. It appends, so output may arrive in pieces.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

static void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

// Low half first, as WAV is little-endian: 0x12345678 becomes 78 56 34 12.
static void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

static void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t channels = 1, bits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * channels * bits / 8);
    put16(out, channels * bits / 8);
    put16(out, bits);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " +
                                 ec.message());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered data, so the check below also catches a late failure such as a full
    // disk.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
