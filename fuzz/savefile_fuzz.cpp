// libFuzzer target for the save-file loader: any bytes either decode to
// exactly one record or are refused without touching the progress; an
// accepted record's values come back exactly (indexes outside their tables
// as 0), and saving them again gives a file that decodes to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "l10n/languages.h"
#include "progress/savecodec.h"
#include "progress/userplay3.h"

namespace {

using savecodec::Record;

void check(bool ok) {
    if (!ok) std::abort();
}

// The record an accepted input must leave in the object.
void expected(const Record in, Record want) {
    std::memcpy(want, in, savecodec::kRecordSize);
    int32_t costume = savecodec::getInt(in, savecodec::kCostumeAt);
    int32_t language = savecodec::getInt(in, savecodec::kLanguageAt);
    if (costume < 0 || costume >= cUserPlay3::kCostumeCount) savecodec::putInt(want, savecodec::kCostumeAt, 0);
    if (language < 0 || language >= kLanguageCount) savecodec::putInt(want, savecodec::kLanguageAt, 0);
    want[savecodec::kSoundAt] = in[savecodec::kSoundAt] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Record decoded;
    const bool decodes = savecodec::unpack(data, size, decoded);
    check(!decodes || size <= savecodec::kMaxFileSize);

    cUserPlay3* u = new cUserPlay3(kLanguageCount);
    u->money.Value(-7);
    u->bestko.Value(12345);
    Record before, after;
    u->toRecord(before);
    check(u->loadFromBytes(data, size) == decodes);
    u->toRecord(after);
    if (!decodes) {
        check(std::memcmp(before, after, sizeof before) == 0);
    } else {
        Record want;
        expected(decoded, want);
        check(std::memcmp(after, want, sizeof want) == 0);
        check(u->costume >= 0 && u->costume < cUserPlay3::kCostumeCount);
        check(u->language >= 0 && u->language < kLanguageCount);
        // Saving what was loaded gives one canonical file of the same values.
        std::vector<uint8_t> file = savecodec::pack(after);
        check(!file.empty() && file == savecodec::pack(after));
        Record again;
        check(savecodec::unpack(file.data(), file.size(), again));
        check(std::memcmp(again, after, sizeof again) == 0);
    }
    releaseref(u);
    return 0;
}
