// The reader and the replacer every file of the player goes through, against
// what another local user can leave in the save folder.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>
#include "platform/files/file_access.h"
#include "platform/gl/image.h"
#include "tempdir.h"

namespace {

using engine::ReadStatus;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FileAccess : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return dir.path() + "/" + name; }
    TempDir dir{"kestu-access"};
};

TEST_F(FileAccess, OnlyRegularFilesWithinTheCapAreRead) {
    write(at("ok"), "twelve bytes");
    write(at("big"), std::string(13, 'x'));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
    ASSERT_EQ(::symlink("/dev/zero", at("endless").c_str()), 0);
    ASSERT_EQ(::symlink(at("ok").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(::mkdir(at("folder").c_str(), 0700), 0);
    const struct {
        const char* name;
        ReadStatus want;
        const char* says;
    } cases[] = {
        {"ok", ReadStatus::Ok, ""},
        {"link", ReadStatus::Ok, ""},  // a link to a regular file is that file
        {"big", ReadStatus::TooLarge, "is larger than 12 bytes"},
        {"fifo", ReadStatus::NotRegular, "is not a regular file"},
        {"endless", ReadStatus::NotRegular, "is not a regular file"},
        {"folder", ReadStatus::NotRegular, "is a directory"},
        {"none", ReadStatus::Missing, "does not exist"},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        std::string out = "stale", why;
        EXPECT_EQ(engine::readRegularFile(at(c.name), 12, out, &why), c.want) << c.name;
        EXPECT_EQ(out, c.want == ReadStatus::Ok ? "twelve bytes" : "") << c.name;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        if (c.want != ReadStatus::Ok) {
            EXPECT_NE(why.find(at(c.name)), std::string::npos) << why;
        }
    }
    // Nothing waited: a blocking open of the FIFO would never return; the
    // bound is loose so that only a hang fails it, not a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST_F(FileAccess, AReplacementIsPrivateAndReplacesALinkInsteadOfFollowingIt) {
    write(at("outside"), "not the game's");
    ASSERT_EQ(::symlink(at("outside").c_str(), at("save").c_str()), 0);
    std::string why;
    ASSERT_TRUE(engine::replaceFile(at("save"), "new", 3, why)) << why;
    EXPECT_EQ(readAll(at("outside")), "not the game's");
    struct stat st;
    ASSERT_EQ(::lstat(at("save").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readAll(at("save")), "new");
}

TEST_F(FileAccess, AFailedReplacementLeavesTheOldFileAndNoRemnant) {
    write(at("save"), "old");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
    std::string why;
    const bool wrote = engine::replaceFile(at("save"), "new", 3, why);
    ::chmod(dir.path().c_str(), 0700);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_FALSE(wrote);
    EXPECT_NE(why.find(at("save")), std::string::npos) << why;
    EXPECT_EQ(readAll(at("save")), "old");
}

// A file size limit fails the writes as a full disk does (EFBIG for ENOSPC).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit r = old_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    struct rlimit old_;
    void (*oldSignal_)(int);
};

std::vector<std::string> names(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (struct dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

TEST_F(FileAccess, AScreenshotOnAFullDiskLeavesTheOldPictureOrNone) {
    engine::Image img;
    img.width = img.height = 16;
    img.rgba.assign(16 * 16 * 4, 0x5a);
    write(at("old.png"), "old");
    std::string why;
    {
        FileSizeLimit full(8);
        EXPECT_FALSE(engine::writePngFile(at("new.png"), img, &why));
        EXPECT_FALSE(engine::writePngFile(at("old.png"), img, &why));
    }
    EXPECT_NE(why.find("old.png"), std::string::npos) << why;
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"old.png"});  // no empty picture, no remnant
    EXPECT_EQ(readAll(at("old.png")), "old");
    ASSERT_TRUE(engine::writePngFile(at("old.png"), img, &why)) << why;
    EXPECT_EQ(readAll(at("old.png")).substr(1, 3), "PNG");
}

// Only the exact names the replacer makes, for the file they were to
// replace, count as its remnants: a player's own files are never taken for
// one, whatever ".new-" they hold.
TEST_F(FileAccess, OnlyTheReplacersOwnNamesAreRemnants) {
    std::string made;
    std::string why;
    EXPECT_FALSE(engine::replaceFile(at("KestuData.dat"), "x", 1, why, [&](const std::string& tmp) {
        made = tmp.substr(tmp.rfind('/') + 1);
        return false;  // left behind, as a crash would
    }));
    EXPECT_TRUE(engine::isReplaceTempOf(made, "KestuData.dat")) << made;
    EXPECT_FALSE(engine::isReplaceTempOf(made, "UserDefault.cfg")) << made;
    const struct {
        const char* name;
        bool remnant;
    } cases[] = {
        {"KestuData.dat.new-4242-0-1f3a9c", true},
        {"KestuData.dat.new-1-17-0", true},
        {"thesis.new-draft.odt", false},
        {"notes.new-2026.txt", false},
        {"KestuData.dat.new-draft", false},
        {"KestuData.dat.new-4242-0-1f3a9c.odt", false},
        {"KestuData.dat.new-4242-0-1F3A9C", false},
        {"KestuData.dat.new-4242-0-", false},
        {"KestuData.dat.new-4242-0", false},
        {"KestuData.dat.new-", false},
        {"KestuData.dat.new--0-1", false},
        {"my KestuData.dat.new-4242-0-1f", false},
        {"KestuData.dat", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::isReplaceTempOf(c.name, "KestuData.dat"), c.remnant) << c.name;
}

}  // namespace
