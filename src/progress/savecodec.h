#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The save file's bytes: the LZO1X-1 compressed form of one fixed record,
// with nothing around it (no header, length or checksum).
//
// Record layout, all integers signed 32-bit little-endian:
//   0 money | 4 levels[21] | 88 costumes[10] | 128 costume | 132 language
//   136 soundon (one byte, 1 or 0) | 137 bestko (unaligned)
namespace savecodec {

constexpr size_t kRecordSize = 141;
constexpr size_t kMoneyAt = 0;
constexpr size_t kLevelsAt = 4;
constexpr size_t kCostumesAt = 88;
constexpr size_t kCostumeAt = 128;
constexpr size_t kLanguageAt = 132;
constexpr size_t kSoundAt = 136;
constexpr size_t kBestKoAt = 137;
// A file larger than this cannot be a compressed record of kRecordSize
// bytes; it is refused before decoding.
constexpr size_t kMaxFileSize = 4096;

using Record = uint8_t[kRecordSize];

void putInt(Record rec, size_t at, int32_t v);
int32_t getInt(const Record rec, size_t at);

// Compresses the record with LZO1X-1; the same record always gives the
// same bytes.
std::vector<uint8_t> pack(const Record rec);

// Decompresses `size` bytes with bounded output. True only when the data
// decodes without error, is consumed entirely and yields exactly
// kRecordSize bytes; `rec` is written only then.
bool unpack(const uint8_t* data, size_t size, Record rec);

}  // namespace savecodec
