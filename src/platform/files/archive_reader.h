#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "platform/files/archive_manifest.h"

namespace engine {

// The game's resource archive read from memory: every entry AES-encrypted,
// authenticated and inflated in one pass (one key derivation per entry),
// and the whole directory checked against the archive's manifest.
namespace archive {

// What the archive's entries were read into, by name (the manifest left out).
using Entries = std::map<std::string, std::vector<uint8_t>>;

// Opens the archive bytes with the password, checks that every entry is
// AES-encrypted, reads the manifest (authenticated), checks the directory
// against it, then reads every entry, each authenticated, inflated in memory
// and checked against its size and CRC. False with a logged reason naming
// `path` and the failing entry (every entry that differs from the manifest),
// and out untouched, on any failure: a damaged or foreign archive, a wrong
// password, a missing, renamed, extra or altered entry. An entry whose
// directory record keeps no CRC (ArchiveRecord) is read against the size and
// CRC the manifest gives it; the manifest's own record must keep one. The
// entries are read on `threads` threads (0: one per core, at most 4); the
// entry named on a failure is the same however many there are.
bool read(const std::vector<uint8_t>& bytes, const std::string& path, const std::string& password, Entries& out,
          unsigned threads = 0);

// The central directory of archive bytes as it claims to be (no entry is
// decrypted): name, inflated size and CRC (where it keeps one) of every
// entry, in directory order. False with the reason when libzip cannot open the bytes or an
// entry's header cannot be read.
bool listDirectory(const uint8_t* bytes, size_t size, std::vector<ArchiveRecord>& out, std::string& why);

// The zip compression methods an entry may use.
enum class Method { kStored, kDeflated };

// Turns an entry's decrypted stored bytes into its data: copied when stored,
// inflated (raw deflate) when deflated; the result must have exactly `size`
// bytes with CRC-32 `crc`, and a deflate stream must end exactly where the
// stored bytes do. False with the reason otherwise.
bool unpack(const uint8_t* stored, size_t storedSize, Method method, uint64_t size, uint32_t crc,
            std::vector<uint8_t>& out, std::string& why);

}  // namespace archive
}  // namespace engine
