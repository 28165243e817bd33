// Entries under 20 bytes: libzip writes them as AES entries of the AE-2 kind,
// whose directory keeps no CRC, so the manifest alone vouches for them.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "archive_writer.h"
#include "platform/files/archive_reader.h"
#include "platform/files/file_utils.h"
#include "tempdir.h"

namespace {

using engine::ArchiveRecord;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Each test goes through packAndRead: it writes `files` with a manifest the test chooses, reads
// the file back into `bytes`, and hands those bytes to the reader. Passing the manifest separately
// from the files is what lets a test make the two disagree.
class ArchiveSmallTest : public ::testing::Test {
protected:
    // Packs the files with the manifest `listed` and reads the archive back.
    bool packAndRead(const std::vector<ArchiveRecord>& listed, engine::archive::Entries& out, std::string& log) {
        const std::string path = tmp.path() + "/small.zip";
        if (!assetgen::writeArchive(path, files, listed, engine::FileUtils::archivePassword())) return false;
        std::ifstream in(path, std::ios::binary);
        // The raw archive stays in the fixture after the call, so a test can list its directory
        // once the read is done.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The reader gives its reasons on stderr, not through a return value, so the capture has
        // to enclose the read and end before the result is returned.
        testing::internal::CaptureStderr();
        const bool ok = engine::archive::read(bytes, path, engine::FileUtils::archivePassword(), out, 2);
        log = testing::internal::GetCapturedStderr();
        return ok;
    }
    std::vector<ArchiveRecord> listedAll() const { return assetgen::manifestRecords(files); }

    TempDir tmp{"kestu-small"};
    // The sizes are 4, 0, 19 and 100 bytes, so 19 lies just under the 20-byte limit and 100 well
    // above it.
    assetgen::ArchiveFiles files = {{"tiny.txt", bytesOf("tiny")},
                                    {"empty.txt", {}},
                                    {"nineteen.txt", bytesOf("nineteen bytes long")},
                                    {"big.txt", bytesOf(std::string(100, 'k'))}};
    std::vector<uint8_t> bytes;
};

TEST_F(ArchiveSmallTest, SmallAndEmptyEntriesListedInTheManifestAreRead) {
    engine::archive::Entries out;
    std::string log;
    ASSERT_TRUE(packAndRead(listedAll(), out, log)) << log;
    // The archive also holds Resources.manifest, yet the entries handed out number only the packed
    // files.
    EXPECT_EQ(out.size(), files.size());
    for (const auto& [name, data] : files) EXPECT_EQ(out.at(name), data) << name;
    // What makes them special: no CRC in the directory below 20 bytes.
    std::vector<ArchiveRecord> dir;
    std::string why;
    ASSERT_TRUE(engine::archive::listDirectory(bytes.data(), bytes.size(), dir, why)) << why;
    // nineteen.txt has 19 bytes, so crcKnown must be false; big.txt has 100, so it must be true.
    // The manifest's own entry is passed over, as it is not one of the packed files.
    for (const ArchiveRecord& r : dir) {
        if (r.name == "Resources.manifest") continue;
        EXPECT_EQ(r.crcKnown, r.size >= 20) << r.name;
    }
}

TEST_F(ArchiveSmallTest, ASmallEntryIsHeldToWhatTheManifestSaysOfIt) {
    // The edits work by position: in name order the records are big.txt 0, empty.txt 1,
    // nineteen.txt 2 and tiny.txt 3. Adding or renaming a file in the fixture shifts these
    // indexes.
    const struct {
        const char* what;
        void (*edit)(std::vector<ArchiveRecord>&);
        const char* reason;
    } cases[] = {
        {"left out of the manifest",
         [](std::vector<ArchiveRecord>& l) { l.erase(l.begin() + 3); },  // tiny.txt, in name order
         "tiny.txt: it is not in the archive's manifest"},
        {"an empty one left out", [](std::vector<ArchiveRecord>& l) { l.erase(l.begin() + 1); },
         "empty.txt: it is not in the archive's manifest"},
        {"another CRC", [](std::vector<ArchiveRecord>& l) { l[3].crc ^= 1; },
         "tiny.txt: its CRC does not match its data"},
        {"another size", [](std::vector<ArchiveRecord>& l) { l[3].size = 5; },
         "tiny.txt: its size 4 differs from the manifest's 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each case, so that one edit does not carry over into the next.
        std::vector<ArchiveRecord> listed = listedAll();
        ASSERT_EQ(listed[3].name, "tiny.txt");
        c.edit(listed);
        engine::archive::Entries out;
        std::string log;
        EXPECT_FALSE(packAndRead(listed, out, log));
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        // The refusal has to come from the comparison with the manifest, not from a failure to
        // read the entry's header.
        EXPECT_EQ(log.find("no readable header"), std::string::npos) << log;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
