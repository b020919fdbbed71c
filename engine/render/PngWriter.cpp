#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Strips shorter than this are not worth a thread.
constexpr int kMinStripRows = 64;
constexpr unsigned kMaxThreads = 4;

struct Strip {
    int firstRow = 0, rows = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    bool ok = false;
};

// Raw deflate of the strip's rows, each behind its filter byte (0: none). All strips but the
// last end on a byte boundary without a final block, so their outputs join into one stream.
void DeflateStrip(const uint8_t* pixels, int width, bool last, Strip& strip) {
    const uInt rowBytes = uInt(width) * 4;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    strip.deflated.resize(deflateBound(&z, uLong(strip.rows) * (rowBytes + 1)) + 16);
    z.next_out = strip.deflated.data();
    z.avail_out = uInt(strip.deflated.size());
    Bytef filter = 0;
    bool ok = true;
    for (int r = 0; r < strip.rows && ok; ++r) {
        const Bytef* row = pixels + size_t(strip.firstRow + r) * rowBytes;
        strip.adler = adler32(strip.adler, &filter, 1);
        strip.adler = adler32(strip.adler, row, rowBytes);
        z.next_in = &filter;
        z.avail_in = 1;
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
        z.next_in = const_cast<Bytef*>(row);
        z.avail_in = rowBytes;
        ok = ok && deflate(&z, Z_NO_FLUSH) == Z_OK;
    }
    if (ok) {
        int end = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = last ? end == Z_STREAM_END : end == Z_OK;
    }
    strip.deflated.resize(z.total_out);
    strip.ok = ok && z.avail_in == 0;
    deflateEnd(&z);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    Put32(out, uint32_t(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, uint32_t(crc32(0, out.data() + start, uInt(size + 4))));
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* rgba, int width, int height,
              std::string* error) {
    if (width <= 0 || height <= 0) {
        *error = "empty image";
        return false;
    }
    const auto* pixels = reinterpret_cast<const uint8_t*>(rgba);
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    int count = std::clamp(height / kMinStripRows, 1, int(threads));
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[i].firstRow = height * i / count;
        strips[i].rows = height * (i + 1) / count - strips[i].firstRow;
    }
    std::vector<std::thread> helpers;
    for (int i = 1; i < count; ++i)
        helpers.emplace_back(DeflateStrip, pixels, width, i == count - 1, std::ref(strips[i]));
    DeflateStrip(pixels, width, count == 1, strips[0]);
    for (std::thread& t : helpers) t.join();

    std::vector<uint8_t> idat = {0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) {
            *error = "compression failed";
            return false;
        }
        idat.insert(idat.end(), s.deflated.begin(), s.deflated.end());
        adler = adler32_combine(adler, s.adler, z_off_t(s.rows) * (z_off_t(width) * 4 + 1));
    }
    Put32(idat, uint32_t(adler));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        header[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    PutChunk(png, "IHDR", header, sizeof header);
    PutChunk(png, "IDAT", idat.data(), idat.size());
    PutChunk(png, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
    written = std::fclose(file.release()) == 0 && written;
    if (!written) *error = std::strerror(errno);
    return written;
}

}  // namespace engine
