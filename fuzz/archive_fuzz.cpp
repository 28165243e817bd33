// libFuzzer target for the resource archive's directory and manifest check.
// The input is a manifest and an archive: two bytes (little-endian) give the
// manifest's length, the manifest's bytes follow, the archive's bytes are the
// rest. Any manifest is either refused or read into records that write back
// to exactly its bytes; any archive's directory is either refused or listed;
// and the check of the directory against the manifest passes exactly when
// the two hold the same entries (the manifest's own left out) with the same
// sizes and CRCs (where the directory keeps one), naming only entries that are in one or the other (and the
// manifest only when the directory holds it twice).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "platform/files/archive_manifest.h"
#include "platform/files/archive_reader.h"

namespace {

using engine::ArchiveRecord;
namespace manifest = engine::manifest;

void check(bool ok) {
    if (!ok) std::abort();
}

bool before(const ArchiveRecord& a, const ArchiveRecord& b) {
    if (a.name != b.name) return a.name < b.name;
    if (a.size != b.size) return a.size < b.size;
    return a.crc < b.crc;
}

// A directory record against the manifest's: a CRC the directory does not
// keep matches any.
bool same(const ArchiveRecord& dir, const ArchiveRecord& listed) {
    return dir.name == listed.name && dir.size == listed.size && (!dir.crcKnown || dir.crc == listed.crc);
}

bool isManifest(const ArchiveRecord& r) { return r.name == manifest::kEntryName; }

// What the check must find, worked out without it.
bool agree(std::vector<ArchiveRecord> dir, std::vector<ArchiveRecord> listed) {
    if (std::count_if(dir.begin(), dir.end(), isManifest) > 1) return false;
    dir.erase(std::remove_if(dir.begin(), dir.end(), isManifest), dir.end());
    std::sort(dir.begin(), dir.end(), before);
    std::sort(listed.begin(), listed.end(), before);
    return std::equal(dir.begin(), dir.end(), listed.begin(), listed.end(), same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t manifestSize = std::min(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const uint8_t* text = data + 2;
    const uint8_t* zip = text + manifestSize;
    const size_t zipSize = size - 2 - manifestSize;

    std::vector<ArchiveRecord> listed;
    std::string why;
    const bool readable = manifest::parse(text, manifestSize, listed, why);
    check(readable || !why.empty());
    if (readable) {
        std::string again;
        check(manifest::write(listed, again, why));
        check(again == std::string(reinterpret_cast<const char*>(text), manifestSize));
    }

    std::vector<ArchiveRecord> dir;
    if (!engine::archive::listDirectory(zip, zipSize, dir, why)) {
        check(!why.empty());
        return 0;
    }
    if (!readable) listed.clear();
    const std::vector<manifest::Problem> problems = manifest::compare(dir, listed);
    check(problems.empty() == agree(dir, listed));
    std::set<std::string> names;
    for (const ArchiveRecord& r : dir) names.insert(r.name);
    for (const ArchiveRecord& r : listed) names.insert(r.name);
    const bool twoManifests = std::count_if(dir.begin(), dir.end(), isManifest) > 1;
    for (const manifest::Problem& p : problems)
        check(!p.why.empty() && (p.name == manifest::kEntryName ? twoManifests : names.count(p.name) == 1));
    return 0;
}
