// libFuzzer target for the resource archive's read path: decryption and
// authentication, inflating, and the size and CRC checks against the
// manifest (archive_reader.h).
//
// An even first byte takes the rest as an archive, read as it is: it is
// either read whole or refused with nothing read.
//
// An odd first byte builds the archive from the rest, so that what the
// entries decrypt to is the fuzzer's and not only what a packer makes: up
// to four entries, each a flags byte, a length byte and that many stored
// bytes. Each is stored AES-256-encrypted (AE-2 below 20 bytes, as libzip
// writes them), and its directory record is then edited as the flags say:
//   1  the data is said to be deflated, so the reader inflates it;
//   2  the manifest (and the directory) give it one byte more than it holds;
//   4  the manifest leaves it out;
//   8  the manifest (and the directory) give it another CRC.
// The entries' own authentication codes stay valid, so each entry reaches
// the inflate and CRC checks. The read must succeed exactly when zlib itself
// inflates every "deflated" entry to the end of its bytes and no flag of
// 2, 4 or 8 is set, and then give every entry exactly what zlib did.
#include <zip.h>
#include <zlib.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/files/archive_manifest.h"
#include "platform/files/archive_reader.h"
#include "platform/files/file_utils.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace archive = engine::archive;

void check(bool ok) {
    if (!ok) std::abort();
}

constexpr uint8_t kDeflated = 1, kLongerInManifest = 2, kUnlisted = 4, kOtherCrc = 8;
constexpr size_t kMaxEntries = 4;
constexpr uint16_t kAesExtraId = 0x9901;

struct Entry {
    std::string name;
    uint8_t flags = 0;
    Bytes stored;
    Bytes data;  // what zlib makes of stored (stored itself unless deflated)
    bool inflates = true;
};

// Raw deflate the way the archive's entries use it, to the end of the input.
bool inflateAll(const Bytes& in, Bytes& out) {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // ends early
    }
    const bool ok = rc == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return ok;
}

uint32_t crcOf(const Bytes& b) { return uint32_t(crc32(0, b.data(), uInt(b.size()))); }

uint32_t le(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
}
void putLe(Bytes& b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// An archive in memory: the manifest (deflated) and the entries (stored),
// all AES-256-encrypted.
Bytes pack(const std::vector<Entry>& entries, const std::string& manifestText, const std::string& password) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    check(out != nullptr);
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    check(za != nullptr);
    auto add = [&](const std::string& name, const void* data, size_t size, int32_t method) {
        zip_source_t* src = zip_source_buffer(za, data, size, 0);
        check(src != nullptr);
        const zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        check(idx >= 0);
        check(zip_set_file_compression(za, zip_uint64_t(idx), method, 0) == 0);
        check(zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, password.c_str()) == 0);
    };
    add(engine::manifest::kEntryName, manifestText.data(), manifestText.size(), ZIP_CM_DEFLATE);
    for (const Entry& e : entries) add(e.name, e.stored.data(), e.stored.size(), ZIP_CM_STORE);
    check(zip_close(za) == 0);
    check(zip_source_open(out) == 0);
    check(zip_source_seek(out, 0, SEEK_END) == 0);
    const zip_int64_t size = zip_source_tell(out);
    check(size > 0 && zip_source_seek(out, 0, SEEK_SET) == 0);
    Bytes bytes(static_cast<size_t>(size));
    check(zip_source_read(out, bytes.data(), bytes.size()) == size);
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&err);
    return bytes;
}

// Sets an entry's directory record to `size` and `crc`, and to deflated
// when asked, in the compression method its AES extra field holds.
void editDirectory(Bytes& zip, const std::string& name, uint32_t size, uint32_t crc, bool deflated) {
    const size_t eocd = zip.size() - 22;
    check(le(zip, eocd, 4) == 0x06054b50);
    size_t at = le(zip, eocd + 16, 4);
    for (uint32_t i = 0, n = le(zip, eocd + 10, 2); i < n; ++i) {
        const size_t nameLen = le(zip, at + 28, 2), extraLen = le(zip, at + 30, 2), noteLen = le(zip, at + 32, 2);
        if (std::string(zip.begin() + long(at + 46), zip.begin() + long(at + 46 + nameLen)) == name) {
            putLe(zip, at + 16, crc, 4);
            putLe(zip, at + 24, size, 4);
            for (size_t x = at + 46 + nameLen; x + 4 <= at + 46 + nameLen + extraLen;) {
                const uint32_t id = le(zip, x, 2), len = le(zip, x + 2, 2);
                if (id == kAesExtraId && len >= 7 && deflated) putLe(zip, x + 4 + 5, ZIP_CM_DEFLATE, 2);
                x += 4 + len;
            }
            return;
        }
        at += 46 + nameLen + extraLen + noteLen;
    }
    check(false);
}

void readAsItIs(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    archive::Entries out;
    if (!archive::read(bytes, "fuzz.zip", engine::FileUtils::archivePassword(), out, 1)) {
        check(out.empty());
        return;
    }
    // What was read is what the directory promised.
    std::vector<engine::ArchiveRecord> dir;
    std::string why;
    check(archive::listDirectory(bytes.data(), bytes.size(), dir, why));
    for (const engine::ArchiveRecord& r : dir) {
        if (r.name == engine::manifest::kEntryName) continue;
        auto it = out.find(r.name);
        check(it != out.end() && it->second.size() == r.size && (!r.crcKnown || crcOf(it->second) == r.crc));
    }
}

void readBuilt(const uint8_t* data, size_t size) {
    std::vector<Entry> entries;
    for (size_t at = 0; at + 2 <= size && entries.size() < kMaxEntries;) {
        Entry e;
        e.name = "e" + std::to_string(entries.size()) + ".bin";
        e.flags = data[at];
        const size_t len = std::min<size_t>(data[at + 1], size - at - 2);
        e.stored.assign(data + at + 2, data + at + 2 + len);
        at += 2 + len;
        if (e.flags & kDeflated) e.inflates = inflateAll(e.stored, e.data);
        else e.data = e.stored;
        entries.push_back(std::move(e));
    }
    bool expected = true;
    std::vector<engine::ArchiveRecord> listed;
    for (const Entry& e : entries) {
        expected = expected && e.inflates && !(e.flags & (kLongerInManifest | kUnlisted | kOtherCrc));
        if (e.flags & kUnlisted) continue;
        listed.push_back({e.name, e.data.size() + ((e.flags & kLongerInManifest) ? 1 : 0),
                          crcOf(e.data) ^ ((e.flags & kOtherCrc) ? 1u : 0u)});
    }
    std::string text, why;
    check(engine::manifest::write(listed, text, why));
    const std::string password = engine::FileUtils::archivePassword();
    Bytes zip = pack(entries, text, password);
    for (const Entry& e : entries)
        editDirectory(zip, e.name, uint32_t(e.data.size() + ((e.flags & kLongerInManifest) ? 1 : 0)),
                      crcOf(e.data) ^ ((e.flags & kOtherCrc) ? 1u : 0u), e.flags & kDeflated);
    archive::Entries out;
    const bool ok = archive::read(zip, "fuzz.zip", password, out, 1);
    if (ok != expected) {
        std::fprintf(stderr, "read %s, expected %s\n", ok ? "succeeded" : "failed", expected ? "success" : "failure");
        std::abort();
    }
    if (!ok) {
        check(out.empty());
        return;
    }
    check(out.size() == entries.size());
    for (const Entry& e : entries) check(out.at(e.name) == e.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] & 1) readBuilt(data + 1, size - 1);
    else readAsItIs(data + 1, size - 1);
    return 0;
}
