// The archive's manifest: its one written form, and the directory measured
// against it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/files/archive_manifest.h"

namespace {

using engine::ArchiveRecord;
namespace manifest = engine::manifest;

bool parseText(const std::string& text, std::vector<ArchiveRecord>& out, std::string& why) {
    return manifest::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, why);
}

// Picked for the edges of the form: names out of order, one with a space, a size of 0, a CRC with
// all bits set, and an odd size above 2^53, which a double could not hold exactly.
const std::vector<ArchiveRecord> kRecords = {
    {"b/two.png", 0, 0xffffffffu},
    {"a.txt", 12, 0x0badf00du},
    {"b/one two.png", 18446744073709551ull, 7},
};

TEST(ArchiveManifest, WrittenSortedAndReadBackExactly) {
    std::string text, why;
    ASSERT_TRUE(manifest::write(kRecords, text, why)) << why;
    // Sorted by name, with b/o before b/t; CRCs are padded to eight lowercase hex digits and sizes
    // are plain decimal. The name comes last on its line, so a space in it is no trouble to read
    // back.
    EXPECT_EQ(text,
              "kestu-archive-manifest 1\n"
              "0badf00d 12 a.txt\n"
              "00000007 18446744073709551 b/one two.png\n"
              "ffffffff 0 b/two.png\n");
    std::vector<ArchiveRecord> back;
    ASSERT_TRUE(parseText(text, back, why)) << why;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].name, "b/one two.png");
    EXPECT_EQ(back[1].size, 18446744073709551ull);
    EXPECT_EQ(back[1].crc, 7u);
    // kRecords is unsorted and back is sorted, so this also shows that order does not count as a
    // difference.
    EXPECT_TRUE(manifest::compare(kRecords, back).empty());
}

TEST(ArchiveManifest, NamesTheGameCannotAskForAreNotWritten) {
    for (const std::string name : {"", "/abs.png", "a/../../x", "dir/", "a//b", "line\nbreak", manifest::kEntryName}) {
        // text starts with a marker, since a refused write has to leave it alone.
        std::string text = "untouched", why;
        EXPECT_FALSE(manifest::write({{name, 1, 1}}, text, why)) << name;
        EXPECT_EQ(text, "untouched");
    }
    std::string text, why;
    // Each name is fine by itself; the pair is refused, with a reason that says so.
    EXPECT_FALSE(manifest::write({{"a", 1, 1}, {"a", 1, 1}}, text, why));
    EXPECT_NE(why.find("twice"), std::string::npos) << why;
}

TEST(ArchiveManifest, AnythingButTheWrittenFormIsRefusedWithItsLine) {
    const std::string head = "kestu-archive-manifest 1\n";
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "does not begin"},
        {"kestu-archive-manifest 2\n", "does not begin"},
        {head + "0badf00d 12 a.txt", "line 2: it does not end with a newline"},
        {head + "0BADF00D 12 a.txt\n", "line 2: its CRC"},
        {head + "0badf00 12 a.txt\n", "line 2"},
        {head + "0badf00d 012 a.txt\n", "line 2: its size"},
        {head + "0badf00d -1 a.txt\n", "line 2: its size"},
        {head + "0badf00d  a.txt\n", "line 2: its size"},
        {head + "0badf00d 99999999999999999999 a.txt\n", "line 2: its size"},
        {head + "0badf00d 12 \n", "line 2"},
        {head + "0badf00d 12 ../a.txt\n", "line 2: its name"},
        {head + "0badf00d 12 b.txt\n0badf00d 12 a.txt\n", "line 3: its name is out of order"},
        {head + "0badf00d 12 a.txt\n0badf00d 12 a.txt\n", "line 3: its name is out of order, repeated"},
        {head + "0badf00d 12 Resources.manifest\n", "line 2: its name"},
        {head + "0badf00d 12 a.txt\r\n", "line 2: its name"},
    };
    for (const auto& c : cases) {
        // A record put in beforehand shows whether a failed parse touches out.
        std::vector<ArchiveRecord> out = {{"kept", 1, 1}};
        std::string why;
        EXPECT_FALSE(parseText(c.text, out, why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
        EXPECT_EQ(out.size(), 1u);  // untouched
    }
    std::vector<ArchiveRecord> out;
    std::string why;
    EXPECT_TRUE(parseText(head, out, why)) << why;  // an empty list is a form; the directory check refuses it
    EXPECT_TRUE(out.empty());
}

TEST(ArchiveManifest, EveryDifferenceOfTheDirectoryIsNamed) {
    const std::vector<ArchiveRecord> listed = {{"a.png", 10, 1}, {"b.png", 20, 2}, {"c.png", 30, 3}};
    // Takes its list by value, so listed stays as it is, and adds the manifest's entry that a real
    // directory has. In the case of a second manifest that makes two.
    auto with = [&](std::vector<ArchiveRecord> dir) {
        dir.push_back({manifest::kEntryName, 5, 9});  // the manifest's own entry is never a difference
        return dir;
    };
    // Problems are expected in byte order of their names, so b.pnG (G is 0x47) stands before b.png
    // (g is 0x67). A renamed file gives two of them, one for each name.
    const struct {
        const char* what;
        std::vector<ArchiveRecord> dir;
        std::vector<manifest::Problem> want;
    } cases[] = {
        {"the same, in another order", with({listed[2], listed[0], listed[1]}), {}},
        {"renamed",
         with({listed[0], {"b.pnG", 20, 2}, listed[2]}),
         {{"b.pnG", "it is not in the archive's manifest"}, {"b.png", "it is missing from the archive"}}},
        {"deleted", with({listed[0], listed[2]}), {{"b.png", "it is missing from the archive"}}},
        {"extra",
         with({listed[0], listed[1], listed[2], {"d.png", 1, 1}}),
         {{"d.png", "it is not in the archive's manifest"}}},
        {"twice",
         with({listed[0], listed[1], listed[1], listed[2]}),
         {{"b.png", "it appears twice in the archive's directory"}}},
        {"other size",
         with({listed[0], {"b.png", 21, 2}, listed[2]}),
         {{"b.png", "its size 21 differs from the manifest's 20"}}},
        {"other CRC",
         with({listed[0], listed[1], {"c.png", 30, 4}}),
         {{"c.png", "its CRC differs from the manifest's"}}},
        {"a second manifest",
         with({listed[0], listed[1], listed[2], {manifest::kEntryName, 1, 1}}),
         {{manifest::kEntryName, "it appears twice in the archive's directory"}}},
        {"a folder entry",
         with({listed[0], listed[1], listed[2], {"dir/", 0, 0}}),
         {{"dir/", "it is not in the archive's manifest"}}},
        {"nothing but the manifest",
         with({}),
         {{"a.png", "it is missing from the archive"},
          {"b.png", "it is missing from the archive"},
          {"c.png", "it is missing from the archive"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<manifest::Problem> got = manifest::compare(c.dir, listed);
        // Stops the test on a mismatch, as the loop below indexes both lists with one counter.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.want[i].name);
            EXPECT_EQ(got[i].why, c.want[i].why);
        }
    }
}

}  // namespace
