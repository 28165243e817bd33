// An entry's decrypted bytes turned into its data: stored or deflated, and
// only when they give exactly the declared size and CRC.
#include <gtest/gtest.h>
#include <zlib.h>
#include <string>
#include <vector>
#include "platform/files/archive_reader.h"

namespace {

using engine::archive::Method;

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

uint32_t crcOf(const std::vector<uint8_t>& b) { return uint32_t(crc32(0, b.data(), uInt(b.size()))); }

// A raw deflate stream, as a zip entry holds it.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& data) {
    // Zeroed so that zalloc and zfree are null, which makes zlib use its own allocator.
    z_stream zs{};
    // Negative window bits give a bare deflate stream, without the zlib header and checksum
    // trailer that a zip entry does not have.
    EXPECT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives room for the worst case, so the one call with Z_FINISH below can reach
    // Z_STREAM_END without a loop.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(data.size())));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = uInt(data.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string text(size_t n) {
    std::string s;
    // The number runs from 0 to 96 and starts again, so the text repeats and deflates well; the
    // last line is cut to give exactly n bytes.
    for (size_t i = 0; s.size() < n; ++i) s += "v " + std::to_string(i % 97) + " 0.5 1.25\n";
    return s.substr(0, n);
}

TEST(ArchiveUnpack, OnlyTheDeclaredSizeAndCrcAreAccepted) {
    const std::vector<uint8_t> data = bytesOf(text(20000)), empty;
    const std::vector<uint8_t> packed = deflated(data);
    const uint32_t crc = crcOf(data);
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 5), trailing = packed, garbage = packed;
    trailing.push_back(0);
    // The first byte becomes 0xff, whose low three bits mark a final block of type 3. Deflate
    // reserves that type, so inflating fails at once.
    for (size_t i = 0; i < 16; ++i) garbage[i] = uint8_t(0xff - i);
    // Most rows take one good input and change one thing: a flipped CRC bit, a size off by one, or
    // a cut, extended or overwritten stream. The empty row declares CRC 0, which is the CRC-32 of
    // no bytes. The last row declares 2^40 bytes, and must be refused for that size although its
    // stream is sound.
    const struct {
        const char* what;
        std::vector<uint8_t> stored;
        Method method;
        uint64_t size;
        uint32_t crc;
        const char* why;  // null: accepted
    } cases[] = {
        {"stored", data, Method::kStored, data.size(), crc, nullptr},
        {"deflated", packed, Method::kDeflated, data.size(), crc, nullptr},
        {"empty, deflated", deflated(empty), Method::kDeflated, 0, 0, nullptr},
        {"stored, wrong CRC", data, Method::kStored, data.size(), crc ^ 1, "its CRC does not match"},
        {"stored, shorter than declared", data, Method::kStored, data.size() + 1, crc, "less than its declared size"},
        {"deflated, wrong CRC", packed, Method::kDeflated, data.size(), crc ^ 0x80000000u, "its CRC does not match"},
        {"deflated, truncated stream", cut, Method::kDeflated, data.size(), crc, "ends early"},
        {"deflated, bytes after the stream", trailing, Method::kDeflated, data.size(), crc, "bytes after"},
        {"deflated, damaged stream", garbage, Method::kDeflated, data.size(), crc, "damaged"},
        {"deflated, more than declared", packed, Method::kDeflated, data.size() - 1, crc,
         "more than its declared size"},
        {"deflated, less than declared", packed, Method::kDeflated, data.size() + 1, crc,
         "less than its declared size"},
        {"a size no asset has", packed, Method::kDeflated, uint64_t(1) << 40, crc, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 42 is a marker: a refusal must leave it in place, while a success must replace it,
        // even with nothing for the empty row.
        std::vector<uint8_t> out = {42};
        std::string why;
        const bool ok = engine::archive::unpack(c.stored.data(), c.stored.size(), c.method, c.size, c.crc, out, why);
        if (!c.why) {
            EXPECT_TRUE(ok) << why;
            EXPECT_EQ(out.size(), c.size);
            // `data` is the 20000-byte text, so the empty row is judged by its size alone.
            EXPECT_TRUE(c.size == 0 || out == data);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_EQ(out, std::vector<uint8_t>{42});  // untouched
        }
    }
}

}  // namespace
