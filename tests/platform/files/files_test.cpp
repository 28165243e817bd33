#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "platform/files/user_default.h"
#include "tempdir.h"

namespace {

const std::string kArchive = KESTU_BINARY_DIR "/Data/Resources.zip";

void write(const std::string& path, const std::string& text) {
    engine::makeDirectories(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << text;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu.reset();
        fu.setDataRoot(tmp.path());
        fu.addSearchPath("Data");
    }
    void TearDown() override { fu.reset(); }
    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-files"};
};

TEST_F(FilesTest, ArchiveOpensOnlyWithItsPassword) {
    std::ifstream in(kArchive, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    write(tmp.path() + "/Data/Resources.zip", bytes);

    EXPECT_FALSE(fu.addResourceArchive("Resources.zip", "not-the-pw!"));
    EXPECT_EQ(fu.archiveEntryCount(), 0u);  // nothing half-loaded
    ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    std::vector<uint8_t> png;
    ASSERT_TRUE(fu.getData("GL3DData/ui/text01.png", png));
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(fu.fullPathForFilename("GL3DData/ui/text01.png"), "GL3DData/ui/text01.png");

    // A damaged archive is refused with a reason, not read as garbage.
    write(tmp.path() + "/Data/Broken.zip", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(fu.addResourceArchive("Broken.zip", engine::FileUtils::archivePassword()));
    EXPECT_FALSE(fu.addResourceArchive("Missing.zip", engine::FileUtils::archivePassword()));
}

TEST_F(FilesTest, LooseFilesWinAndNamesStayInsideTheDataFolders) {
    write(tmp.path() + "/Data/a/b.txt", "loose");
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
    write(tmp.path() + "/Data/GL3DData/ui/text01.png", "loose");
    write(tmp.path() + "/Data/only-loose.txt", "loose");
    write(tmp.path() + "/elsewhere.txt", "named by path");
    ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    std::vector<uint8_t> out;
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
    ASSERT_TRUE(fu.setWritablePath(dir));
    EXPECT_EQ(fu.writablePath(), dir + "/");
    write(tmp.path() + "/plainfile", "x");
    EXPECT_FALSE(fu.setWritablePath(tmp.path() + "/plainfile/sub"));
    EXPECT_EQ(fu.writablePath(), dir + "/");  // a failed change keeps the old folder
}

TEST_F(FilesTest, SettingsPersistAndIgnoreDamagedLines) {
    ASSERT_TRUE(fu.setWritablePath(tmp.path() + "/save"));
    auto& ud = engine::UserDefault::instance();
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), -1);
    EXPECT_TRUE(ud.setIntegerForKey("rate_time", 1767225600));
    EXPECT_FALSE(ud.setIntegerForKey("bad key=1", 3));
    EXPECT_FALSE(ud.setIntegerForKey("", 3));
    ud.purge();
    EXPECT_EQ(ud.getIntegerForKey("rate_time"), 1767225600);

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
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        std::remove(path.c_str());
        if (kind == 0) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (kind == 1) {
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        }
        if (kind == 2) {
            write(path, "rate_time=5\n" + std::string(engine::UserDefault::kMaxFileBytes, '#'));
        }
        ud.purge();
        EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), -1);
        EXPECT_TRUE(ud.setIntegerForKey("rate_time", 42));
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        ud.purge();
        EXPECT_EQ(ud.getIntegerForKey("rate_time", -1), 42);
    }
    ud.purge();
}

}  // namespace
