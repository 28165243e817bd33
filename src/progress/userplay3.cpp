/*
 * Holds the player's progress and moves it to and from the save file. Saving turns the members
 * into a fixed record, compresses it and replaces the file; loading goes the opposite way.
 * toRecord and fromRecord must agree on each offset, or values land in the wrong members.
 */
#include "progress/userplay3.h"
#include <algorithm>
#include <cstdint>
#include <vector>
#include "platform/files/file_utils.h"
#include "platform/base/log.h"
#include "progress/safefile.h"

using namespace savecodec;

// The file's layout is fixed: a record per level number fills the levels block.
static_assert(kLevelsAt + 4 * size_t(kLevelCount) == kCostumesAt, "one save record per level number");

// The count is kept at 1 or more, so that language 0, the fallback in fromRecord, is always within
// range.
cUserPlay3::cUserPlay3(int languageCount) : languageCount_(languageCount > 0 ? languageCount : 1) {
    money.Value(100);
    for (auto& l : levels) l.Value(0);
    for (auto& c : costumes) c.Value(0);
    bestko.Value(0);
}

std::string cUserPlay3::path() { return engine::FileUtils::instance().writablePath() + kFileName; }

void cUserPlay3::toRecord(Record rec) const {
    putInt(rec, kMoneyAt, money.Value());
    for (int i = 0; i < kLevelCount; ++i) putInt(rec, kLevelsAt + 4 * size_t(i), levels[i].Value());
    for (int i = 0; i < kCostumeCount; ++i) putInt(rec, kCostumesAt + 4 * size_t(i), costumes[i].Value());
    putInt(rec, kCostumeAt, costume);
    putInt(rec, kLanguageAt, language);
    rec[kSoundAt] = soundon ? 1 : 0;
    putInt(rec, kBestKoAt, bestko.Value());
}

void cUserPlay3::fromRecord(const Record rec) {
    money.Value(getInt(rec, kMoneyAt));
    for (int i = 0; i < kLevelCount; ++i) levels[i].Value(getInt(rec, kLevelsAt + 4 * size_t(i)));
    for (int i = 0; i < kCostumeCount; ++i) costumes[i].Value(getInt(rec, kCostumesAt + 4 * size_t(i)));
    costume = getInt(rec, kCostumeAt);
    language = getInt(rec, kLanguageAt);
    soundon = rec[kSoundAt] != 0;
    bestko.Value(getInt(rec, kBestKoAt));
    // The menus index their tables with these two.
    if (costume < 0 || costume >= kCostumeCount) {
        engine::logError("save file: costume %d is not in the table, using 0", int(costume));
        costume = 0;
    }
    if (language < 0 || language >= languageCount_) {
        engine::logError("save file: language %d is not in the table, using 0", int(language));
        language = 0;
    }
}

bool cUserPlay3::loadFromBytes(const uint8_t* data, size_t size) {
    Record rec;
    // Decoding goes into a local record, so bad bytes leave the members as they were.
    if (!unpack(data, size, rec)) return false;
    fromRecord(rec);
    return true;
}

void cUserPlay3::addcoins(int64_t amount) {
    // Any amount past the whole 32-bit span saturates alike; bounding it
    // first keeps the sum itself from overflowing.
    constexpr int64_t kSpan = int64_t(UINT32_MAX);
    // The span is just enough to get from one end of the range to the other: INT32_MIN plus
    // UINT32_MAX is INT32_MAX. With 2147483600 held, adding 100 stops at 2147483647.
    const int64_t sum = int64_t(money.Value()) + std::clamp(amount, -kSpan, kSpan);
    money.Value(int(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

bool cUserPlay3::save() {
    // While saves are held, nothing is written and the caller is still told true.
    if (savesheld_) return true;
    Record rec;
    toRecord(rec);
    std::vector<uint8_t> bytes = pack(rec);
    if (bytes.empty()) {
        engine::logError("save file: compression failed");
        return false;
    }
    std::string why;
    if (engine::replaceFile(path(), bytes.data(), bytes.size(), why, beforeReplace_)) return true;
    engine::logError("save file not written: %s", why.c_str());
    return false;
}

bool cUserPlay3::load() {
    const std::string p = path();
    std::vector<uint8_t> bytes;
    std::string why;
    const engine::ReadStatus r = engine::readRegularFile(p, kMaxFileSize, bytes, &why);
    // No file is not damage: there is nothing to log or move, and the members keep their present
    // values.
    if (r == engine::ReadStatus::Missing) return false;
    if (r == engine::ReadStatus::Ok && loadFromBytes(bytes.data(), bytes.size())) return true;
    // The read itself succeeded, so the reason for the log has to be set here.
    if (r == engine::ReadStatus::Ok) why = "save file " + p + " is damaged";
    // Moved away now because a later save would replace the damaged file. If the move fails the
    // name is empty, and the log line leaves out the "kept as" part.
    std::string kept = safefile::keepAside(p);
    engine::logError("%s%s%s", why.c_str(), kept.empty() ? "" : "; kept as ", kept.c_str());
    return false;
}
