/*
 * Checks how game data is found in loose files and in the resource archive, how the writable
 * folder is made, and how settings are read, kept and written back. Both FileUtils and UserDefault
 * are single shared instances, so the fixture resets the first around each test and the settings
 * tests purge the second. A settings test sets the writable folder first, then puts a file there
 * and purges; the next get reads that file. Purging after a set likewise proves that the value
 * reached the disk and not just memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "platform/files/user_default.h"
#include "tempdir.h"

namespace {

// The archive comes from the build folder, so these tests need the game's data to have been built
// first.
const std::string kArchive = KESTU_BINARY_DIR "/Data/Resources.zip";
// A save folder as kestufight 0.1 wrote it (tests/fixtures/README.md).
const std::string kSaveFolder01 = KESTU_SOURCE_DIR "/tests/fixtures/save-0.1";

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// rather than the helper.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, so tests can name nested paths freely. The path must contain a
// slash: without one, rfind gives npos and the whole name would be made as a folder.
void write(const std::string& path, const std::string& text) {
    engine::makeDirectories(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State from an earlier user of the shared instance goes first; the data root and search
        // path set afterwards would otherwise be added to it.
        fu.reset();
        fu.setDataRoot(tmp.path());
        // The search path is relative to the data root, so a resource a/b.txt is looked for at
        // Data/a/b.txt in the temporary folder.
        fu.addSearchPath("Data");
    }
    void TearDown() override { fu.reset(); }
    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-files"};
};

TEST_F(FilesTest, ArchiveOpensOnlyWithItsPassword) {
    std::ifstream in(kArchive, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops here if the built archive is absent or nearly empty, as the halved copy below would
    // then prove nothing.
    ASSERT_GT(bytes.size(), 1000u);
    write(tmp.path() + "/Data/Resources.zip", bytes);

    // The wrong password is tried first, while no entries are loaded, so the count of 0 shows that
    // the refused archive added none.
    EXPECT_FALSE(fu.addResourceArchive("Resources.zip", "not-the-pw!"));
    EXPECT_EQ(fu.archiveEntryCount(), 0u);  // nothing half-loaded
    ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    std::vector<uint8_t> png;
    ASSERT_TRUE(fu.getData("GL3DData/ui/text01.png", png));
    // Bytes 1 to 3 of a PNG signature spell its name; finding them shows that the entry was
    // decrypted and unpacked.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // An entry found in the archive has no path on disk, so its full path is just its resource
    // name.
    EXPECT_EQ(fu.fullPathForFilename("GL3DData/ui/text01.png"), "GL3DData/ui/text01.png");

    // A damaged archive is refused with a reason, not read as garbage.
    write(tmp.path() + "/Data/Broken.zip", bytes.substr(0, bytes.size() / 2));
    // A zip keeps its directory at the end, so the first half of the bytes has lost it.
    EXPECT_FALSE(fu.addResourceArchive("Broken.zip", engine::FileUtils::archivePassword()));
    EXPECT_FALSE(fu.addResourceArchive("Missing.zip", engine::FileUtils::archivePassword()));
}

TEST_F(FilesTest, LooseFilesWinAndNamesStayInsideTheDataFolders) {
    write(tmp.path() + "/Data/a/b.txt", "loose");
    // This file lies one level above Data. Both "../secret.txt" and "a/../../secret.txt" lead to
    // it, and folder a exists, so the system itself would follow either path; the refusal has to
    // come from the name check.
    write(tmp.path() + "/secret.txt", "outside");
    std::vector<uint8_t> out;
    ASSERT_TRUE(fu.getData("a/b.txt", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "loose");
    EXPECT_EQ(fu.fullPathForFilename("a/b.txt"), tmp.path() + "/Data/a/b.txt");
    EXPECT_FALSE(fu.getData("../secret.txt", out));
    EXPECT_FALSE(fu.getData("a/../../secret.txt", out));
    EXPECT_FALSE(fu.getData("", out));
    EXPECT_FALSE(fu.isFileExist("nothing.png"));
}

TEST_F(FilesTest, BesideAnOpenArchiveLooseFilesAreReadOnlyWhenAskedFor) {
    std::ifstream in(kArchive, std::ios::binary);
    write(tmp.path() + "/Data/Resources.zip", std::string(std::istreambuf_iterator<char>(in), {}));
    // This name exists both loose and in the archive, while only-loose.txt exists only on disk.
    // The first shows which source wins, the second whether loose files are seen at all.
    write(tmp.path() + "/Data/GL3DData/ui/text01.png", "loose");
    write(tmp.path() + "/Data/only-loose.txt", "loose");
    write(tmp.path() + "/elsewhere.txt", "named by path");
    ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    std::vector<uint8_t> out;
    // The setting is changed with the archive already open, so it must take effect on the next
    // lookup, without reopening anything.
    for (bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "--loose-data" : "archive only");
        fu.setLooseOverArchive(loose);
        ASSERT_TRUE(fu.getData("GL3DData/ui/text01.png", out));
        EXPECT_EQ(std::string(out.begin(), out.end()) == "loose", loose);
        EXPECT_EQ(fu.fullPathForFilename("GL3DData/ui/text01.png"),
                  loose ? tmp.path() + "/Data/GL3DData/ui/text01.png" : "GL3DData/ui/text01.png");
        EXPECT_EQ(fu.isFileExist("only-loose.txt"), loose);
        EXPECT_EQ(fu.getData("only-loose.txt", out), loose);
        // A file the user names by its path is no resource.
        ASSERT_TRUE(fu.getData(tmp.path() + "/elsewhere.txt", out));
        EXPECT_EQ(std::string(out.begin(), out.end()), "named by path");
    }
}

TEST_F(FilesTest, WritableFolderIsCreated) {
    std::string dir = tmp.path() + "/save/deeper";
    // Neither save nor deeper exists yet, so both levels have to be made.
    ASSERT_TRUE(fu.setWritablePath(dir));
    // The stored path ends in a slash, so callers can append a file name directly.
    EXPECT_EQ(fu.writablePath(), dir + "/");
    write(tmp.path() + "/plainfile", "x");
    // A regular file stands where a parent folder is needed, so the folder cannot be made.
    EXPECT_FALSE(fu.setWritablePath(tmp.path() + "/plainfile/sub"));
    EXPECT_EQ(fu.writablePath(), dir + "/");  // a failed change keeps the old folder
}

// A path the system would refuse is found out before a folder is made: a
// save folder 2,100 folders deep used to leave 2,039 of them behind.
TEST_F(FilesTest, AFolderPathTooLongIsRefusedBeforeAnythingIsMade) {
    // One "/n" here and 2,099 from the loop make 2,100 folders and 4,200 characters, more than
    // Linux's path limit of 4,096. Each name is short, so only the total length is at fault.
    std::string deep = tmp.path() + "/n";
    for (int i = 1; i < 2100; ++i) deep += "/n";
    // The opposite case: a short path with one name a single character over NAME_MAX. Its parent m
    // is a valid name, so making folders one by one would leave it behind.
    const std::string longName = tmp.path() + "/m/" + std::string(NAME_MAX + 1, 'x');
    for (const std::string& dir : {deep, longName}) {
        SCOPED_TRACE(dir.size());
        // Cleared so that ENAMETOOLONG below can only come from this call, not from the round
        // before.
        errno = 0;
        EXPECT_FALSE(engine::makeDirectories(dir, 0700));
        EXPECT_EQ(errno, ENAMETOOLONG);
        EXPECT_FALSE(fu.setWritablePath(dir));
    }
    struct stat st;
    // Looking at the first folder of each path is enough, since nothing deeper can exist without
    // it.
    EXPECT_NE(::stat((tmp.path() + "/n").c_str(), &st), 0);
    EXPECT_NE(::stat((tmp.path() + "/m").c_str(), &st), 0);
}

TEST_F(FilesTest, SettingsPersistAndIgnoreDamagedLines) {
    ASSERT_TRUE(fu.setWritablePath(tmp.path() + "/save"));
    auto& ud = engine::UserDefault::instance();
    // Drops values held from an earlier test, so the first get looks in this test's folder.
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), -1);
    EXPECT_TRUE(ud.setIntegerForKey("rate_time", 1767225600));
    // Lines have the form key=value, so a key holding '=' could not be read back as it was; an
    // empty key is refused too.
    EXPECT_FALSE(ud.setIntegerForKey("bad key=1", 3));
    EXPECT_FALSE(ud.setIntegerForKey("", 3));
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 1767225600);

    // Of these lines, one has no '=', one has a number beyond 32 bits and one has no number. Each
    // costs only itself: rate_time before them and sound after them are still read, and the bad
    // values give the caller's default.
    write(tmp.path() + "/save/UserDefault.cfg", "rate_time=12\nnoequals\nbig=99999999999\nx=abc\nsound=1\n");
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 12);
    EXPECT_EQ(ud.getIntegerForKey("sound"), 1);
    EXPECT_EQ(ud.getIntegerForKey("big", 7), 7);
    EXPECT_EQ(ud.getIntegerForKey("x", 7), 7);
    ud.purge();
}

// A settings file that is no regular file, or far too large, is not read
// (a FIFO must not block the start) and the settings start empty; the next
// write puts a real file in its place.
TEST_F(FilesTest, SettingsThatAreNoFileOrTooLargeStartEmptyAndAreReplaced) {
    ASSERT_TRUE(fu.setWritablePath(tmp.path() + "/save"));
    const std::string path = tmp.path() + "/save/UserDefault.cfg";
    auto& ud = engine::UserDefault::instance();
    // Kind 0 is a FIFO, 1 a link to an endless device, 2 a regular file over the size cap.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // The round before left a regular file here, and mkfifo and symlink both fail on a name
        // that exists.
        std::remove(path.c_str());
        if (kind == 0) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (kind == 1) {
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        }
        if (kind == 2) {
            // The first line alone would be valid and its 12 bytes put the file over the cap.
            // Getting -1 rather than 5 shows that an oversized file is not read in part.
            write(path, "rate_time=5\n" + std::string(engine::UserDefault::kMaxFileBytes, '#'));
        }
        ud.purge();
        EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), -1);
        EXPECT_TRUE(ud.setIntegerForKey("rate_time", 42));
        struct stat st {};
        // lstat does not follow links, so a link left in place would show as a link and fail the
        // check below.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        ud.purge();
        EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), 42);
    }
    ud.purge();
}

// What 0.1 wrote (no version line) is read whole, and the first change
// writes it back with every value and the version line; a key this build
// does not use is kept.
TEST_F(FilesTest, SettingsOfVersionZeroPointOneAreReadAndWrittenBackWhole) {
    ASSERT_TRUE(fu.setWritablePath(tmp.path() + "/save"));
    const std::string path = tmp.path() + "/save/UserDefault.cfg";
    // The added key stands for one this build has no use for; it must survive the rewrite.
    write(path, readAll(kSaveFolder01 + "/UserDefault.cfg") + "a_later_setting=7\n");
    auto& ud = engine::UserDefault::instance();
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("fullscreen"), 1);
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 1798980056);
    EXPECT_FALSE(ud.keptForNewerBuild());
    EXPECT_TRUE(ud.setIntegerForKey("fullscreen", 0));
    // The whole file is compared: the version line comes first, then the keys in alphabetical
    // order, with only fullscreen changed from 1 to 0.
    EXPECT_EQ(readAll(path), "kestufight-settings 1\na_later_setting=7\nfullscreen=0\nrate_time=1798980056\n");
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("a_later_setting"), 7);
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 1798980056);
    ud.purge();
}

// A later build's file: what this build understands is used, and the file
// stays byte for byte as it was (not rewritten, not moved aside), whatever
// this run changes.
TEST_F(FilesTest, SettingsOfALaterVersionAreUsedAndLeftAsTheyAre) {
    ASSERT_TRUE(fu.setWritablePath(tmp.path() + "/save"));
    const std::string path = tmp.path() + "/save/UserDefault.cfg";
    const std::string later =
        "kestufight-settings 2\nfullscreen=1\nrate_time=99\nmusic_volume=0.5\nbind_punch=KeyJ\nsound=1\n";
    write(path, later);
    auto& ud = engine::UserDefault::instance();
    ud.purge();
    // The capture starts after the purge and before the first get, because that get loads the file
    // and logs the notice.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 99);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("UserDefault.cfg was written by a newer kestufight (settings version 2"), std::string::npos)
        << log;
    EXPECT_EQ(ud.getIntegerForKey("fullscreen"), 1);
    // 0.5 is not a whole number, so it counts as unreadable and the default comes back.
    EXPECT_EQ(ud.getIntegerForKey("music_volume", -1), -1);
    EXPECT_TRUE(ud.keptForNewerBuild());
    // False means not saved: the value changes in memory while the file is left alone, and flush
    // reports the same below.
    EXPECT_FALSE(ud.setIntegerForKey("rate_time", 1234));
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 1234);  // for this run
    EXPECT_FALSE(ud.flush());
    EXPECT_EQ(readAll(path), later);
    EXPECT_FALSE(std::ifstream(path + ".bad").good());
    // 1234 exists only in memory; purging keeps it from reaching a later test.
    ud.purge();
}

TEST_F(FilesTest, TheSettingsVersionIsReadOnlyFromTheFirstLine) {
    // A header counts only as the first line, with a whole number of at least 1 and nothing after
    // it but a line ending; CRLF is accepted. Otherwise the version is 1, and the settings lines
    // are still read. So "2 beta", 0, -2 and 99999999999 give version 1 with rate_time 5. A
    // rateTime of -1 stands for an absent key.
    const struct {
        const char* text;
        int version;
        int rateTime;
    } cases[] = {
        {"kestufight-settings 1\nrate_time=5\n", 1, 5},           {"kestufight-settings 3\r\nrate_time=5\r\n", 3, 5},
        {"rate_time=5\nkestufight-settings 3\n", 1, 5},           {"kestufight-settings 0\nrate_time=5\n", 1, 5},
        {"kestufight-settings -2\nrate_time=5\n", 1, 5},          {"kestufight-settings 2 beta\nrate_time=5\n", 1, 5},
        {"kestufight-settings 99999999999\nrate_time=5\n", 1, 5}, {"", 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 0, so a parse that failed to set the version would be noticed.
        int version = 0;
        const engine::UserDefault::Values v = engine::UserDefault::parse(c.text, &version);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(v.count("rate_time") ? v.at("rate_time") : -1, c.rateTime);
    }
}

}  // namespace
