#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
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
// The farthest a deflate match may reach back, which bounds the rows that can match the
// row above.
constexpr int kWindow = 32768;

// A deflate code ready to go out: its bits in sending order, least significant first.
struct Code {
    uint32_t bits = 0;
    int count = 0;
};

uint32_t Reversed(uint32_t code, int count) {
    uint32_t r = 0;
    for (int i = 0; i < count; ++i, code >>= 1) r = r << 1 | (code & 1);
    return r;
}

// The fixed literal/length code of deflate's block type 1.
Code FixedSymbol(int symbol) {
    if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                             15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The largest index whose base is at most `value`.
template <size_t N>
int BucketOf(const std::array<int, N>& bases, int value) {
    int i = int(N) - 1;
    while (bases[size_t(i)] > value) --i;
    return i;
}

// A match length (3 to 258) with its extra bits.
Code LengthCode(int length) {
    int i = BucketOf(kLengthBase, length);
    Code symbol = FixedSymbol(257 + i);
    return {symbol.bits | uint32_t(length - kLengthBase[size_t(i)]) << symbol.count,
            symbol.count + kLengthExtra[size_t(i)]};
}

// A match distance (1 to 32768) with its extra bits; the fixed distance codes are 5 bits.
Code DistanceCode(int distance) {
    int i = BucketOf(kDistanceBase, distance);
    return {Reversed(uint32_t(i), 5) | uint32_t(distance - kDistanceBase[size_t(i)]) << 5,
            5 + kDistanceExtra[size_t(i)]};
}

struct FixedCodes {
    std::array<Code, 256> literal;
    std::array<Code, 259> length;  // by match length
    Code endOfBlock = FixedSymbol(256);
    FixedCodes() {
        for (int i = 0; i < 256; ++i) literal[size_t(i)] = FixedSymbol(i);
        for (int n = 3; n <= 258; ++n) length[size_t(n)] = LengthCode(n);
    }
};

const FixedCodes& Codes() {
    static const FixedCodes codes;
    return codes;
}

// Packs codes into bytes the way deflate reads them. The caller sizes the buffer.
class BitSink {
public:
    explicit BitSink(uint8_t* out) : start_(out), out_(out) {}

    // Up to 32 bits at a time.
    void Put(uint64_t bits, int count) {
        pending_ |= bits << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            for (int i = 0; i < 4; ++i) *out_++ = uint8_t(pending_ >> (8 * i));
            pending_ >>= 32;
            filled_ -= 32;
        }
    }
    void Put(const Code& c) { Put(c.bits, c.count); }
    void Put(const Code& a, const Code& b) { Put(a.bits | uint64_t(b.bits) << a.count, a.count + b.count); }
    // Pads the last byte with zero bits.
    void Align() {
        for (; filled_ > 0; filled_ -= 8, pending_ >>= 8) *out_++ = uint8_t(pending_);
        filled_ = 0;
    }
    size_t size() const { return size_t(out_ - start_); }

private:
    uint8_t* start_;
    uint8_t* out_;
    uint64_t pending_ = 0;
    int filled_ = 0;
};

struct Strip {
    int firstRow = 0, rows = 0;
    // Room for the worst case, left uninitialised: the pages a strip never writes to (most
    // of them) are never touched and take no memory.
    std::unique_ptr<uint8_t[]> deflated;
    size_t size = 0;
    uLong adler = 1;
};

// The strip's rows, each behind its filter byte (0: none), as one fixed-code deflate block.
// A pixel equal to its left neighbour or to the one above starts a match with the distance of
// a pixel or of a row; anything else goes out as four literals. All strips but the last end
// with an empty stored block, which leaves them on a byte boundary, so that their outputs join
// into one stream; a match may still reach into the strip before.
void EncodeStrip(const uint32_t* pixels, int width, PixelOrder order, bool last, Strip& strip) {
    const FixedCodes& codes = Codes();
    const size_t rowBytes = size_t(width) * 4;
    const bool upMatches = int(rowBytes) + 1 <= kWindow;
    const Code left = DistanceCode(4);
    const Code up = upMatches ? DistanceCode(int(rowBytes) + 1) : Code{};
    // Literals cost at most 9 bits a byte and a match never more than what it replaces.
    strip.deflated.reset(new uint8_t[size_t(strip.rows) * (rowBytes + 1) * 9 / 8 + 16]);
    BitSink sink(strip.deflated.get());
    sink.Put(uint32_t(last) | 1u << 1, 3);  // final or not, fixed codes
    std::vector<uint8_t> swizzled(order == PixelOrder::Bgra ? rowBytes : 0);
    const Bytef filter = 0;
    for (int r = 0; r < strip.rows; ++r) {
        const int y = strip.firstRow + r;
        const uint32_t* row = pixels + size_t(y) * width;
        const uint32_t* above = y > 0 && upMatches ? row - width : nullptr;
        const auto* bytes = reinterpret_cast<const uint8_t*>(row);
        if (order == PixelOrder::Bgra) {
            for (size_t i = 0; i < rowBytes; i += 4) {
                swizzled[i] = bytes[i + 2];
                swizzled[i + 1] = bytes[i + 1];
                swizzled[i + 2] = bytes[i];
                swizzled[i + 3] = bytes[i + 3];
            }
            bytes = swizzled.data();
        }
        strip.adler = adler32(strip.adler, &filter, 1);
        strip.adler = adler32(strip.adler, bytes, uInt(rowBytes));
        sink.Put(codes.literal[filter]);
        for (int x = 0; x < width;) {
            int upRun = 0, leftRun = 0;
            if (above)
                while (x + upRun < width && row[x + upRun] == above[x + upRun]) ++upRun;
            if (x > 0)
                while (x + leftRun < width && row[x + leftRun] == row[x - 1]) ++leftRun;
            if (upRun == 0 && leftRun == 0) {
                const uint8_t* p = bytes + size_t(x) * 4;
                sink.Put(codes.literal[p[0]], codes.literal[p[1]]);
                sink.Put(codes.literal[p[2]], codes.literal[p[3]]);
                ++x;
                continue;
            }
            const int run = std::max(upRun, leftRun);
            const Code& distance = upRun >= leftRun ? up : left;
            // Whole pixels at a time, so every piece is at least one pixel long.
            for (int matched = run * 4; matched > 0;) {
                int length = std::min(matched, 256);
                sink.Put(codes.length[size_t(length)], distance);
                matched -= length;
            }
            x += run;
        }
    }
    sink.Put(codes.endOfBlock);
    if (!last) {
        sink.Put(0, 3);  // not final, stored
        sink.Align();
        for (uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) sink.Put(b, 8);  // length 0 and its complement
    }
    sink.Align();
    strip.size = sink.size();
}

void Put32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(v >> (24 - 8 * i));
}

using Piece = std::pair<const uint8_t*, size_t>;

// Writes a chunk whose data comes in pieces.
bool WriteChunk(std::FILE* file, const char* type, const std::vector<Piece>& data) {
    size_t size = 0;
    for (const auto& [bytes, n] : data) size += n;
    uint8_t length[4];
    Put32(length, uint32_t(size));
    bool ok = std::fwrite(length, 1, 4, file) == 4 && std::fwrite(type, 1, 4, file) == 4;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    for (const auto& [bytes, n] : data) {
        ok = ok && std::fwrite(bytes, 1, n, file) == n;
        crc = crc32(crc, bytes, uInt(n));
    }
    uint8_t tail[4];
    Put32(tail, uint32_t(crc));
    return ok && std::fwrite(tail, 1, 4, file) == 4;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height,
              std::string* error, PixelOrder order) {
    if (width <= 0 || height <= 0) {
        *error = "empty image";
        return false;
    }
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    int count = std::clamp(height / kMinStripRows, 1, int(threads));
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[i].firstRow = height * i / count;
        strips[i].rows = height * (i + 1) / count - strips[i].firstRow;
    }
    std::vector<std::thread> helpers;
    for (int i = 1; i < count; ++i)
        helpers.emplace_back(EncodeStrip, pixels, width, order, i == count - 1,
                             std::ref(strips[i]));
    EncodeStrip(pixels, width, order, count == 1, strips[0]);
    for (std::thread& t : helpers) t.join();

    const uint8_t zlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Strip& s : strips)
        adler = adler32_combine(adler, s.adler, z_off_t(s.rows) * (z_off_t(width) * 4 + 1));
    uint8_t adlerBytes[4];
    Put32(adlerBytes, uint32_t(adler));

    uint8_t header[13] = {};
    Put32(header, uint32_t(width));
    Put32(header + 4, uint32_t(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    // The image data is one chunk: the zlib header, the strips, the checksum.
    std::vector<Piece> data = {{zlibHeader, 2}};
    for (const Strip& s : strips) data.emplace_back(s.deflated.get(), s.size);
    data.emplace_back(adlerBytes, 4);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool written = std::fwrite(signature, 1, 8, file.get()) == 8 &&
                   WriteChunk(file.get(), "IHDR", {{header, sizeof header}}) &&
                   WriteChunk(file.get(), "IDAT", data) && WriteChunk(file.get(), "IEND", {});
    written = std::fclose(file.release()) == 0 && written;
    if (!written) *error = std::strerror(errno);
    return written;
}

}  // namespace engine
