// Entry authentication of the resource archive, over damaged copies of the
// real archive the build made.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/files/file_access.h"
#include "platform/files/archive_reader.h"
#include "platform/files/file_utils.h"
#include "tempdir.h"

namespace {

const std::string kArchive = KESTU_BINARY_DIR "/Data/Resources.zip";
// Salt of AES-256 and the password check value before the data; the
// authentication code after it.
constexpr size_t kAesHead = 16 + 2, kAesTail = 10;

// Builds the number from its last byte down, as ZIP fields are little-endian: with bytes = 2, 2E
// 01 gives 0x01 and then 0x12E. Going through uint8_t keeps a byte such as 0xFF from becoming
// negative.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b.at(at + size_t(i)));
    return v;
}

// Where an entry's record in the central directory begins (0: no such entry).
size_t directoryRecord(const std::string& zip, const std::string& entry) {
    // The end record is the last thing in the archive, so the search runs from the back; a chance
    // match of these four bytes inside packed data would lie earlier.
    const size_t eocd = zip.rfind(std::string("PK\5\6", 4));
    size_t at = le(zip, eocd + 16, 4);
    const size_t count = le(zip, eocd + 10, 2);
    for (size_t i = 0; i < count; ++i) {
        const size_t nameLen = le(zip, at + 28, 2), extraLen = le(zip, at + 30, 2), noteLen = le(zip, at + 32, 2);
        if (nameLen == entry.size() && zip.compare(at + 46, nameLen, entry) == 0) return at;
        // A record is 46 fixed bytes, then name, extra field and comment. A 12-letter name with
        // neither of the others puts the next record 58 bytes on.
        at += 46 + nameLen + extraLen + noteLen;
    }
    return 0;
}

// Where an entry's stored bytes (salt, check value, data, code) lie, found
// through the central directory.
struct Span {
    size_t begin = 0, end = 0;
};
// Takes the packed size from the directory and the position from the local header. A missing entry
// yields a span of 0 to 0, which fails the ASSERT_GT in the tests before any byte is changed.
Span storedBytes(const std::string& zip, const std::string& entry) {
    const size_t at = directoryRecord(zip, entry);
    if (at == 0) return {};
    const size_t local = le(zip, at + 42, 4);
    // The local header is 30 fixed bytes with its own name and extra lengths at 26 and 28; the
    // directory's lengths need not match them, and using those could miss the start of the salt.
    const size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    return {data, data + le(zip, at + 20, 4)};
}

// A mesh (text, deflated), a texture (PNG, stored nearly as is) and the
// manifest that vouches for the directory.
const char* const kEntries[] = {"GL3DData/pt/bin.fixmesh", "GL3DData/ui/text01.png", "Resources.manifest"};

// Each test gets a fixture and a temporary directory of its own, but FileUtils is one shared
// instance, so it is reset on both sides of a test.
class ArchiveAuthTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kArchive, std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(real.size(), 1000u);
        fu.reset();
        fu.setDataRoot(tmp.path());
    }
    void TearDown() override { fu.reset(); }

    // Opens bytes as the archive; the logged message comes back in log.
    bool open(const std::string& bytes, std::string& log) {
        // A stream without a name is closed as the statement ends, which flushes the copy before
        // addResourceArchive reads it.
        std::ofstream(tmp.path() + "/Resources.zip", std::ios::binary | std::ios::trunc) << bytes;
        testing::internal::CaptureStderr();
        bool ok = fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword());
        log = testing::internal::GetCapturedStderr();
        return ok;
    }

    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-auth"};
    std::string real;
};

TEST_F(ArchiveAuthTest, AFlippedByteAnywhereInAnEncryptedEntryIsNamed) {
    std::string log;
    ASSERT_TRUE(open(real, log)) << log;
    fu.reset();
    fu.setDataRoot(tmp.path());
    for (const std::string entry : kEntries) {
        const Span s = storedBytes(real, entry);
        // A difference above 30 leaves at least 3 bytes of data: with exactly 3, the middle spot
        // is the second of them and the last spot the third.
        ASSERT_GT(s.end, s.begin + kAesHead + kAesTail + 2) << entry;
        const struct {
            const char* where;
            size_t at;
        } spots[] = {
            {"salt", s.begin + 3},
            {"first data byte", s.begin + kAesHead},
            {"middle", s.begin + kAesHead + (s.end - s.begin - kAesHead - kAesTail) / 2},
            {"last data byte", s.end - kAesTail - 1},
            {"authentication code", s.end - 1},
        };
        for (const auto& spot : spots) {
            SCOPED_TRACE(entry + " at the " + spot.where);
            std::string bad = real;
            // One bit is turned, so the byte is sure to differ while the archive keeps its length
            // and layout.
            bad[spot.at] = char(bad[spot.at] ^ 0x10);
            EXPECT_FALSE(open(bad, log));
            EXPECT_NE(log.find("is damaged: " + entry + ": "), std::string::npos) << log;
            EXPECT_EQ(fu.archiveEntryCount(), 0u);  // nothing half-loaded
        }
    }
}

TEST_F(ArchiveAuthTest, ADirectoryThatDiffersFromTheManifestNamesTheEntry) {
    const std::string entry = "StringEN.txt";
    const size_t at = directoryRecord(real, entry);
    ASSERT_NE(at, 0u);
    // Offsets in the directory record: CRC-32, inflated size, first letter of the name.
    const struct {
        const char* field;
        size_t offset;
        std::string reason;
    } cases[] = {
        {"CRC", 16, entry + ": its CRC differs from the manifest's"},
        {"inflated size", 24, entry + ": its size "},
        {"name", 46, entry + ": it is missing from the archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string bad = real, log;
        // The fields are little-endian, so offset 24 is the size's lowest byte and the size
        // changes by one. In the name, S (0x53) becomes R (0x52), and the directory no longer has
        // the name the manifest lists.
        bad[at + c.offset] = char(bad[at + c.offset] ^ 0x01);
        EXPECT_FALSE(open(bad, log));
        EXPECT_NE(log.find("is damaged: " + c.reason), std::string::npos) << log;
        EXPECT_EQ(fu.archiveEntryCount(), 0u);
    }
}

TEST_F(ArchiveAuthTest, AWrongPasswordIsToldApartFromADamagedManifest) {
    std::string log;
    // The archive is whole and only the password differs; open() passes the right one, so its
    // steps are written out here.
    std::ofstream(tmp.path() + "/Resources.zip", std::ios::binary | std::ios::trunc) << real;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fu.addResourceArchive("Resources.zip", "not-the-pw!"));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("the password is wrong"), std::string::npos) << log;
}

TEST_F(ArchiveAuthTest, TheSameEntryIsNamedOnAnyNumberOfThreads) {
    // Two damaged entries: the one a read in directory order meets first is named.
    std::string bad = real;
    for (const std::string entry : {kEntries[0], kEntries[1]}) {
        const Span s = storedBytes(real, entry);
        ASSERT_GT(s.end, s.begin + kAesHead + kAesTail) << entry;
        bad[s.begin + kAesHead] = char(bad[s.begin + kAesHead] ^ 0x10);
    }
    // The order comes from the record offsets in the real archive, so the test holds whichever
    // entry the build put first.
    const std::string first =
        directoryRecord(real, kEntries[0]) < directoryRecord(real, kEntries[1]) ? kEntries[0] : kEntries[1];
    const std::vector<uint8_t> bytes(bad.begin(), bad.end());
    for (unsigned threads : {1u, 2u, 4u, 16u}) {
        SCOPED_TRACE(threads);
        engine::archive::Entries out;
        testing::internal::CaptureStderr();
        // Called directly rather than through FileUtils, to choose the thread count. With several
        // threads the later entry may fail first, yet the name reported must not change.
        EXPECT_FALSE(engine::archive::read(bytes, "x.zip", engine::FileUtils::archivePassword(), out, threads));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("is damaged: " + first + ": "), std::string::npos) << log;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(ArchiveAuthTest, EmptyTruncatedAndEntrylessArchivesAreDamaged) {
    const std::string emptyZip("PK\5\6" + std::string(18, '\0'));
    const struct {
        std::string bytes, reason;
    } cases[] = {
        {"", "is damaged: the file is empty"},
        {real.substr(0, real.size() / 2), "is damaged: "},
        {emptyZip, "is damaged: it holds no files"},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_FALSE(open(c.bytes, log));
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }
}

// Sparse, so that the test costs no disk: read, it would cost 8 GiB of memory.
TEST_F(ArchiveAuthTest, AnArchiveBeyondTheCapIsRefusedBeforeItIsRead) {
    const std::string path = tmp.path() + "/Resources.zip";
    // One byte past the cap is the smallest size to refuse; 8 GiB also needs more than 32 bits,
    // hence the cast before the shift.
    for (off_t size : {off_t(engine::FileUtils::kMaxArchiveBytes) + 1, off_t(8) << 30}) {
        SCOPED_TRACE(size);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << real;  // the real archive at the start
        // truncate() lengthens the file here, and the added part reads as zeros without being
        // stored.
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path + " is larger than a resource archive can be (256 MiB); not reading it"),
                  std::string::npos)
            << log;
    }
}

TEST_F(ArchiveAuthTest, ADirectoryInPlaceOfTheArchiveIsSaidToBeOne) {
    // Makes the parent Data too; with that on the search path, Resources.zip resolves to this
    // directory.
    ASSERT_TRUE(engine::makeDirectories(tmp.path() + "/Data/Resources.zip"));
    fu.addSearchPath("Data");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Data/Resources.zip is a directory"), std::string::npos) << log;
}

}  // namespace
