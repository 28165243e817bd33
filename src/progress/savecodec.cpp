#include "progress/savecodec.h"
#include <lzo/lzo1x.h>
#include <cstring>

namespace savecodec {
namespace {

bool lzoReady() {
    static const bool ok = lzo_init() == LZO_E_OK;
    return ok;
}

}  // namespace

void putInt(Record rec, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) rec[at + size_t(i)] = uint8_t(u >> (8 * i));
}

int32_t getInt(const Record rec, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(rec[at + size_t(i)]) << (8 * i);
    return static_cast<int32_t>(u);
}

std::vector<uint8_t> pack(const Record rec) {
    if (!lzoReady()) return {};
    // LZO1X's documented worst case for incompressible input.
    std::vector<uint8_t> out(kRecordSize + kRecordSize / 16 + 64 + 3);
    // Zeroed work memory keeps the output a function of the record alone.
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS, 0);
    lzo_uint outLen = out.size();
    if (lzo1x_1_compress(rec, kRecordSize, out.data(), &outLen, work.data()) != LZO_E_OK) return {};
    out.resize(outLen);
    return out;
}

bool unpack(const uint8_t* data, size_t size, Record rec) {
    if (!data || size == 0 || size > kMaxFileSize || !lzoReady()) return false;
    // Exactly one record's room: a longer record overruns and is refused.
    uint8_t buf[kRecordSize];
    lzo_uint outLen = sizeof buf;
    int r = lzo1x_decompress_safe(data, size, buf, &outLen, nullptr);
    if (r != LZO_E_OK || outLen != kRecordSize) return false;
    std::memcpy(rec, buf, kRecordSize);
    return true;
}

}  // namespace savecodec
