#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One file of the resource archive as its directory or its manifest states
// it: the name, the inflated size and the CRC-32 of the inflated bytes. A
// directory may keep no CRC for an entry (AES entries of the AE-2 kind,
// which libzip writes for entries under 20 bytes): crcKnown is false then,
// and the manifest alone vouches for it. A manifest always states it.
struct ArchiveRecord {
    std::string name;
    uint64_t size = 0;
    uint32_t crc = 0;
    bool crcKnown = true;
};

// The manifest is an entry of the archive itself, encrypted and
// authenticated like every other, so it vouches for what the unauthenticated
// central directory says: which entries exist under which names, and what
// each must inflate to. The asset build writes it; start-up refuses an
// archive that differs from it in any entry.
namespace manifest {

// The manifest's own name in the archive; it does not list itself.
extern const char* const kEntryName;

// The manifest text of the records: a header line, then one line per entry
// ("<crc as 8 hex digits> <size> <name>"), in strictly increasing name order.
// False, with nothing written, when a name cannot be listed (empty, with a
// control character, or climbing out with "..") or appears twice.
bool write(std::vector<ArchiveRecord> records, std::string& out, std::string& why);

// Reads manifest text written by write(); exactly that form is accepted.
// False with the reason (and the line) otherwise.
bool parse(const uint8_t* data, size_t size, std::vector<ArchiveRecord>& out, std::string& why);

// One problem of an archive directory measured against its manifest: the
// entry it concerns and what is wrong with it.
struct Problem {
    std::string name;
    std::string why;
};

// Every way the directory (the manifest's own entry left out) differs from
// the manifest: entries missing, entries the manifest does not list (a
// renamed entry shows as both), entries listed twice (the manifest's own
// among them), sizes or CRCs that differ (a CRC the directory does not keep
// differs from none). Empty when the two agree exactly.
// Problems come in name order, after a second manifest's.
std::vector<Problem> compare(const std::vector<ArchiveRecord>& directory, const std::vector<ArchiveRecord>& listed);

}  // namespace manifest
}  // namespace engine
