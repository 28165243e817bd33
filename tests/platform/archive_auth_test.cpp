// Entry authentication of the resource archive, over damaged copies of the
// real archive the build made.
#include <gtest/gtest.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/file_utils.h"
#include "tempdir.h"

namespace {

const std::string kArchive = KESTU_BINARY_DIR "/Data/Resources.zip";
// Salt of AES-256 and the password check value before the data; the
// authentication code after it.
constexpr size_t kAesHead = 16 + 2, kAesTail = 10;

// Reads a little-endian number of up to four bytes, highest byte first: the bytes 34 12 give 0x12
// and then 0x1234. The cast keeps bytes from 0x80 up from being sign-extended, and at() throws
// when an offset lies outside the archive.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b.at(at + size_t(i)));
    return v;
}

// Where an entry's stored bytes (salt, check value, data, code) lie, found
// through the central directory.
struct Span {
    size_t begin = 0, end = 0;
};
// Walks the central directory from the offset and count kept in the end record, which is searched
// for from the back because it closes the file. An entry that is not found gives an empty span,
// which the caller's size check turns into a failure.
Span storedBytes(const std::string& zip, const std::string& entry) {
    const size_t eocd = zip.rfind(std::string("PK\5\6", 4));
    size_t at = le(zip, eocd + 16, 4);
    const size_t count = le(zip, eocd + 10, 2);
    for (size_t i = 0; i < count; ++i) {
        const size_t nameLen = le(zip, at + 28, 2), extraLen = le(zip, at + 30, 2), noteLen = le(zip, at + 32, 2);
        // compare() sets nameLen bytes against the whole of entry, so a name that merely begins
        // with it does not match.
        if (zip.compare(at + 46, nameLen, entry) == 0) {
            const size_t local = le(zip, at + 42, 4);
            // The local header has name and extra lengths of its own, and its extra field may
            // differ from the directory's, so both are read again here. The size at offset 20
            // counts the salt, check value and code along with the data.
            const size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
            return {data, data + le(zip, at + 20, 4)};
        }
        at += 46 + nameLen + extraLen + noteLen;
    }
    return {};
}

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
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the archive is opened.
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
    // The entries of the undamaged archive have to go before the count of 0 below can mean
    // anything.
    fu.reset();
    fu.setDataRoot(tmp.path());
    // A mesh (text, deflated) and a texture (PNG, stored nearly as is).
    for (const std::string entry : {"GL3DData/pt/bin.fixmesh", "GL3DData/ui/text01.png"}) {
        const Span s = storedBytes(real, entry);
        // More than 30 bytes means at least 3 of data, so the first, middle and last spots are
        // different bytes.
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
            bad[spot.at] = char(bad[spot.at] ^ 0x10);
            EXPECT_FALSE(open(bad, log));
            EXPECT_NE(log.find("is damaged: " + entry + ": "), std::string::npos) << log;
            EXPECT_EQ(fu.archiveEntryCount(), 0u);  // nothing half-loaded
        }
    }
}

TEST_F(ArchiveAuthTest, EmptyTruncatedAndEntrylessArchivesAreDamaged) {
    // An end record alone: 4 signature bytes and 18 zeros make 22, with an entry count of 0.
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

TEST_F(ArchiveAuthTest, ADirectoryInPlaceOfTheArchiveIsSaidToBeOne) {
    // The archive's name is taken by a directory, reached through the added search path.
    ASSERT_TRUE(engine::makeDirectories(tmp.path() + "/Data/Resources.zip"));
    fu.addSearchPath("Data");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Data/Resources.zip is a directory"), std::string::npos) << log;
}

}  // namespace
