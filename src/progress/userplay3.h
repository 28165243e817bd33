#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "core/objbase.h"
#include "progress/levelnumbers.h"
#include "progress/maskint.h"
#include "platform/files/file_access.h"
#include "progress/savecodec.h"

// All persistent progress of the player, published as gameuser3, kept in
// "KestuData.dat" in the engine's writable directory (layout: savecodec.h).
//
// Data contract: counters live in masked holders; the file holds their
// plain values only. After construction and after every successful load,
// 0 <= costume < kCostumeCount and 0 <= language < the language count
// given at construction (an index outside its table, which only a damaged
// file can hold, falls back to 0). No other value is range-checked.
class cUserPlay3 : public cObjBase {
public:
    // The save record's costume slots: the one home of the costume count,
    // which the costume table (one row per slot) takes its size from.
    static constexpr int kCostumeCount = 10;
    static constexpr const char* kFileName = "KestuData.dat";

    // languageCount: rows of the language table that `language` indexes.
    explicit cUserPlay3(int languageCount);

    xnMaskInt money;
    // By level number (progress/levelnumbers.h): a dojo level's best clear
    // time in ticks, the street's longest survival in ticks; 0 while not
    // achieved.
    xnMaskInt levels[kLevelCount];
    xnMaskInt costumes[kCostumeCount];  // 1 once costume k is unlocked
    int32_t costume = 0;
    int32_t language = 0;
    bool soundon = true;
    xnMaskInt bestko;

    // Adds to the coins (a negative amount spends them, and a price may be
    // negative: it then pays the player), saturating at the 32-bit limits
    // instead of wrapping, so a rich player never turns poor by winning.
    void addcoins(int64_t amount);

    // Replaces the file with the current values (through a temporary file,
    // so an interrupted save leaves the old file whole). False, logged,
    // when it could not be written.
    bool save();
    // While held, save() writes nothing and reports success: play that must
    // leave no trace (the desktop's attract demo) runs on this object.
    void holdsaves(bool on) { savesheld_ = on; }
    // Fills the object from the file; false (object unchanged) when there
    // is none or it does not hold exactly one record. A file that exists
    // but is refused (also one that is not a regular file: a FIFO or a
    // link to a device is never opened for a blocking read) is moved aside
    // (KestuData.dat.bad) so that the save with defaults that follows at
    // start-up destroys nothing.
    bool load();

    // The record form of the values, and the reverse (false, object
    // unchanged, unless `data` decodes to exactly one record).
    void toRecord(savecodec::Record rec) const;
    bool loadFromBytes(const uint8_t* data, size_t size);

    // The file's full path: the writable directory + kFileName.
    static std::string path();
    // Test seam: runs between writing the temporary file and the rename.
    void setBeforeReplace(engine::BeforeReplace hook) { beforeReplace_ = std::move(hook); }

private:
    ~cUserPlay3() override = default;
    void fromRecord(const savecodec::Record rec);

    int languageCount_;
    engine::BeforeReplace beforeReplace_;
    bool savesheld_ = false;
};
