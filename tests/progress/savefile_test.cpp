/*
 * Drives the player's save record through real files in a temporary folder. Values go in through
 * cUserPlay3, save() writes a compressed file, and the bytes are then checked with the LZO library
 * itself and a layout spelled out by hand, so a mistake shared by save() and load() cannot hide.
 * The fixture points the shared FileUtils at the folder before each test and resets it afterwards.
 * Start-up is modelled as load(), with save() following only when the load fails.
 */
#include <gtest/gtest.h>
#include <lzo/lzo1x.h>
#include <sys/stat.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "platform/files/save_folder.h"
#include "progress/userplay3.h"
#include "tempdir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lets unique_ptr give up its hold through releaseref() instead of a plain delete, because the
// record is reference counted.
struct Release {
    void operator()(cUserPlay3* p) const { releaseref(p); }
};
using User = std::unique_ptr<cUserPlay3, Release>;

Bytes readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
void writeFile(const std::string& path, const Bytes& b) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Decodes with the library directly, into far more room than a record
// needs, so a wrong length shows as itself.
Bytes decodeStock(const Bytes& file) {
    // Failures come back as an empty vector, which can never equal a 141-byte record, so callers
    // see them as an ordinary mismatch.
    if (lzo_init() != LZO_E_OK) return {};
    Bytes out(4096);
    lzo_uint n = out.size();
    if (lzo1x_decompress_safe(file.data(), file.size(), out.data(), &n, nullptr) != LZO_E_OK) return {};
    out.resize(n);
    return out;
}
Bytes encodeStock(const Bytes& rec) {
    // LZO can enlarge data it cannot compress, and lzo1x_1_compress does not check the output
    // size, so the buffer has to cover the worst case: for 141 bytes that is 141 + 8 + 64 + 3 =
    // 216.
    Bytes out(rec.size() + rec.size() / 16 + 64 + 3);
    Bytes work(LZO1X_1_MEM_COMPRESS);
    lzo_uint n = out.size();
    EXPECT_EQ(lzo1x_1_compress(rec.data(), rec.size(), out.data(), &n, work.data()), LZO_E_OK);
    out.resize(n);
    return out;
}
void putLE(Bytes& rec, size_t at, int32_t v) {
    // Going through uint32_t gives negative values a well-defined bit pattern to shift. The lowest
    // byte goes first, and at needs no alignment.
    for (int i = 0; i < 4; ++i) rec[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}
// The record written out by hand from the layout, not by the code under test.
Bytes defaultRecord() {
    // Layout: money at 0, 21 levels from 4, ten costume flags from 88, the chosen costume at 128,
    // the language at 132, one sound byte at 136 and bestko at 137, which ends at 141. A default
    // record differs from zero only in money and sound.
    Bytes rec(141, 0);
    putLE(rec, 0, 100);
    rec[136] = 1;
    return rec;
}

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // FileUtils is one instance shared by the whole process, so a path left by another test
        // must not leak in here.
        fu.reset();
        ASSERT_TRUE(fu.setWritablePath(dir.path()));
        path = dir.path() + "/KestuData.dat";
    }
    void TearDown() override { fu.reset(); }
    static User make() { return User(new cUserPlay3(4)); }
    // What the host does at start-up.
    static User startUp() {
        User u = make();
        if (!u->load()) u->save();
        return u;
    }
    static void fill(cUserPlay3& u) {
        // Nearly every field gets a value of its own, so a swapped or shifted offset shows: the
        // levels run 7, 1007 up to 20007, and costumes 0, 3, 6 and 9 are set.
        u.money.Value(-12345);
        for (int i = 0; i < kLevelCount; ++i) u.levels[i].Value(i * 1000 + 7);
        for (int i = 0; i < cUserPlay3::kCostumeCount; ++i) u.costumes[i].Value(i % 3 == 0);
        u.costume = 7;
        u.language = 3;
        u.soundon = false;
        u.bestko.Value(0x01020304);
    }

    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir dir{"kestu-progress"};
    std::string path;
};

TEST_F(SaveFile, FreshInstallWritesTheDefaultRecord) {
    User u = make();
    EXPECT_FALSE(u->load());
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(exists(path + ".bad"));  // nothing to keep aside
    u = startUp();
    EXPECT_EQ(u->money.Value(), 100);
    EXPECT_TRUE(u->soundon);
    EXPECT_EQ(decodeStock(readFile(path)), defaultRecord());
    EXPECT_FALSE(exists(path + ".tmp"));
}

TEST_F(SaveFile, EveryFieldRoundTripsAtItsOffset) {
    User a = make();
    fill(*a);
    ASSERT_TRUE(a->save());
    Bytes rec = decodeStock(readFile(path));
    ASSERT_EQ(rec.size(), 141u);
    Bytes want(141, 0);
    putLE(want, 0, -12345);
    for (int i = 0; i < 21; ++i) putLE(want, 4 + 4 * size_t(i), i * 1000 + 7);
    for (int i = 0; i < 10; ++i) putLE(want, 88 + 4 * size_t(i), i % 3 == 0);
    putLE(want, 128, 7);
    putLE(want, 132, 3);
    want[136] = 0;
    putLE(want, 137, 0x01020304);  // unaligned, little-endian: 04 03 02 01
    EXPECT_EQ(rec, want);

    User b = make();
    ASSERT_TRUE(b->load());
    EXPECT_EQ(b->money.Value(), -12345);
    for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(b->levels[i].Value(), i * 1000 + 7) << i;
    for (int i = 0; i < cUserPlay3::kCostumeCount; ++i) EXPECT_EQ(b->costumes[i].Value(), i % 3 == 0) << i;
    EXPECT_EQ(b->costume, 7);
    EXPECT_EQ(b->language, 3);
    EXPECT_FALSE(b->soundon);
    EXPECT_EQ(b->bestko.Value(), 0x01020304);
}

TEST_F(SaveFile, SameValuesGiveTheSameBytesAndNoMaskReachesTheFile) {
    User a = make(), b = make();
    fill(*a);
    fill(*b);
    b->money.Value(-12345);  // same values, other masks
    // This guards the test itself: if both objects happened to hold the same mask, equal files
    // would prove nothing.
    ASSERT_NE(a->money.masked, b->money.masked);
    ASSERT_TRUE(a->save());
    Bytes first = readFile(path);
    ASSERT_TRUE(b->save());
    EXPECT_EQ(readFile(path), first);
    EXPECT_EQ(first, encodeStock(decodeStock(first)));  // plain LZO1X-1 of the record
    Bytes rec = decodeStock(first);
    for (const xnMaskInt* m : {&a->money, &a->bestko, &a->levels[5], &b->money}) {
        for (uint32_t w : {m->mask, m->masked}) {
            // The words are laid out as the file would store them, low byte first, and searched
            // for at every offset, not just the aligned ones.
            uint8_t le[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
            EXPECT_EQ(std::search(rec.begin(), rec.end(), le, le + 4), rec.end()) << std::hex << w;
        }
    }
}

// Each case: what is found at start-up instead of a good file.
struct Damage {
    const char* what;
    Bytes (*bytes)();
};
Bytes truncatedByOne() {
    // The dropped byte belongs to the end marker of the LZO stream, so the decoder runs out of
    // input before it can finish.
    Bytes b = encodeStock(Bytes(141, 9));
    b.pop_back();
    return b;
}
Bytes record140() { return encodeStock(Bytes(140, 9)); }
Bytes record142() { return encodeStock(Bytes(142, 9)); }
// The stream decodes to a full 141 bytes here, so checking the decoded length alone would let this
// file through.
Bytes trailingByte() {
    Bytes b = encodeStock(Bytes(141, 9));
    b.push_back(0);
    return b;
}
Bytes empty() { return {}; }
Bytes garbage() { return Bytes(200, 0xA5); }
Bytes huge() { return Bytes(64 * 1024, 0); }
Bytes plainRecord() { return defaultRecord(); }  // not compressed

TEST_F(SaveFile, DamagedFilesAreKeptAsideAndReplacedWithDefaults) {
    const Damage cases[] = {{"truncated by one byte", truncatedByOne},
                            {"decodes to 140 bytes", record140},
                            {"decodes to 142 bytes", record142},
                            {"a byte after the stream", trailingByte},
                            {"empty", empty},
                            {"garbage", garbage},
                            {"64 KiB", huge},
                            {"uncompressed record", plainRecord}};
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects its file under the plain .bad name. A copy left by the previous case
        // would push this one to a numbered name.
        std::remove((path + ".bad").c_str());
        const Bytes bad = c.bytes();
        writeFile(path, bad);
        User u = make();
        // 555 is neither the default 100 nor a value in the damaged files, so both a reset and a
        // partial read would be noticed.
        u->money.Value(555);
        EXPECT_FALSE(u->load());
        EXPECT_EQ(u->money.Value(), 555);  // a refused file changes nothing
        EXPECT_EQ(readFile(path + ".bad"), bad);
        EXPECT_FALSE(exists(path));
        u = startUp();
        EXPECT_EQ(u->money.Value(), 100);
        EXPECT_EQ(decodeStock(readFile(path)), defaultRecord());
    }
}

// The first damaged file takes .bad. When the second arrives that name is in use, so it goes to
// .bad.2 and both stay readable.
TEST_F(SaveFile, AnEarlierDamagedFileIsNotOverwritten) {
    writeFile(path, garbage());
    startUp();
    writeFile(path, truncatedByOne());
    startUp();
    EXPECT_EQ(readFile(path + ".bad"), garbage());
    EXPECT_EQ(readFile(path + ".bad.2"), truncatedByOne());
}

TEST_F(SaveFile, IndexesOutsideTheirTablesFallBackToZero) {
    struct Case {
        int32_t costume, language;
        // Costumes run from 0 to 9 and languages from 0 to 3. The pair 9, 3 is the highest that is
        // kept, and 3, 7 shows that a bad language does not also reset a good costume.
        int32_t wantCostume, wantLanguage;
    } cases[] = {{10, 4, 0, 0}, {-1, -1, 0, 0}, {INT_MIN, INT_MAX, 0, 0}, {9, 3, 9, 3}, {3, 7, 3, 0}};
    for (const Case& c : cases) {
        Bytes rec = defaultRecord();
        putLE(rec, 0, 42);
        putLE(rec, 128, c.costume);
        putLE(rec, 132, c.language);
        writeFile(path, encodeStock(rec));
        User u = make();
        ASSERT_TRUE(u->load()) << c.costume;
        EXPECT_EQ(u->costume, c.wantCostume) << c.costume;
        EXPECT_EQ(u->language, c.wantLanguage) << c.language;
        EXPECT_EQ(u->money.Value(), 42);  // the rest of the record is taken as it is
    }
}

TEST_F(SaveFile, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    User u = make();
    fill(*u);
    ASSERT_TRUE(u->save());
    const Bytes before = readFile(path);

    u->money.Value(999999);
    bool reached = false;
    std::string abandoned;
    // save() calls this hook with the temporary file's path once that file is written but before
    // it replaces the real one. Returning false makes save() stop there and report failure.
    u->setBeforeReplace([&](const std::string& tmp) {
        reached = true;
        abandoned = tmp;
        // rfind() with position 0 can match only at the start, so this tests for a prefix and
        // leaves the rest of the name open.
        EXPECT_EQ(tmp.rfind(path + engine::kReplaceTempMark, 0), 0u) << tmp;
        EXPECT_EQ(decodeStock(readFile(tmp)).size(), 141u);  // complete before the rename
        return false;                                        // the process dies here
    });
    EXPECT_FALSE(u->save());
    EXPECT_TRUE(reached);
    EXPECT_EQ(readFile(path), before);
    User again = make();
    ASSERT_TRUE(again->load());
    EXPECT_EQ(again->money.Value(), -12345);

    // An empty hook lets the same object save normally again, and its money is still the 999999
    // that never reached the file.
    u->setBeforeReplace({});
    ASSERT_TRUE(u->save());  // a new file of its own, beside the stale one
    ASSERT_TRUE(again->load());
    EXPECT_EQ(again->money.Value(), 999999);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the save is the player's alone

    // The next game to take the folder clears what the crash left.
    EXPECT_TRUE(exists(abandoned));
    std::string why;
    ASSERT_EQ(engine::claimSaveFolder(dir.path(), why, {cUserPlay3::kFileName}), engine::FolderProblem::None) << why;
    EXPECT_FALSE(exists(abandoned));
    // The claim is given back so that it does not outlast this test.
    engine::releaseSaveFolder();
    ASSERT_TRUE(again->load());
}

TEST_F(SaveFile, AFolderThatIsGoneMakesSaveFailWithoutHarm) {
    ASSERT_TRUE(fu.setWritablePath(dir.path() + "/gone"));
    // The rmdir has to succeed, which also shows that setWritablePath() created the folder. From
    // here the writable path names a folder that does not exist.
    ASSERT_EQ(::rmdir((dir.path() + "/gone").c_str()), 0);
    User u = make();
    EXPECT_FALSE(u->save());
    EXPECT_FALSE(u->load());
    // Neither failure may touch the values in memory, so the new object still has its starting
    // money.
    EXPECT_EQ(u->money.Value(), 100);
}

}  // namespace
