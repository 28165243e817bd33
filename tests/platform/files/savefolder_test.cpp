// Where the save folder is, and which folders a game refuses to keep the
// player's files in.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>
#include "platform/files/save_folder.h"
#include "tempdir.h"

namespace {

using engine::FolderProblem;
// The claim is told which files are the game's, and clears interrupted saves of these names only.
const std::vector<std::string> kOwnFiles = {"KestuData.dat", "UserDefault.cfg", "Leaderboards.txt"};

TEST(SaveFolderPlace, FollowsTheXdgRuleAndThePasswordDatabase) {
    // An absolute XDG path wins, then a non-empty HOME, then the account's home folder. A trailing
    // slash does not double: "/data/" gives "/data/kestufight/". Only XDG's folder gets the name
    // directly; a home gets .local/share before it.
    const struct {
        const char *xdg, *home, *account, *want;
    } cases[] = {
        {"/data", "/home/a", "/home/b", "/data/kestufight/"},
        {"/data/", nullptr, "", "/data/kestufight/"},
        {"rel/data", "/home/a", "/home/b", "/home/a/.local/share/kestufight/"},  // relative: ignored
        {"", "/home/a", "/home/b", "/home/a/.local/share/kestufight/"},
        {nullptr, nullptr, "/home/b", "/home/b/.local/share/kestufight/"},  // HOME unset
        {nullptr, "", "/home/b/", "/home/b/.local/share/kestufight/"},
        {"./x", nullptr, "", ""},  // no home anywhere: no folder, never /tmp
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::defaultSaveFolder(c.xdg, c.home, c.account), c.want)
            << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    // Compared with the entry for the effective user, so the account's home does not depend on the
    // HOME variable.
    struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(engine::accountHome(), pw->pw_dir);
}

// A claim lasts for the whole process, not for one object, so it is released after each test;
// otherwise the next test would start while still holding this one's folder. `why` is shared too
// and holds the text of the latest claim.
class SaveFolderClaim : public ::testing::Test {
protected:
    void TearDown() override { engine::releaseSaveFolder(); }
    FolderProblem claim(const std::string& d) { return engine::claimSaveFolder(d, why, kOwnFiles); }
    std::string at(const std::string& name) const { return dir.path() + "/" + name; }
    TempDir dir{"kestu-claim"};
    std::string why;
};

TEST_F(SaveFolderClaim, AMissingFolderIsMadePrivate) {
    ::umask(022);
    // With umask 022, a folder made with the usual mode 0777 would end up as 0755. Finding 0700 on
    // both levels shows that the parent is made private as well as the last folder.
    ASSERT_EQ(claim(at("a/b")), FolderProblem::None) << why;
    struct stat st;
    ASSERT_EQ(::stat(at("a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(at("a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(at("a/b/").append(engine::kLockFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SaveFolderClaim, FoldersOthersCouldTamperWithAreRefused) {
    std::ofstream(at("file")) << "x";
    ASSERT_EQ(::mkdir(at("open").c_str(), 0700), 0);
    // mkdir's mode is cut by the umask, 0777 becoming 0755 under 022, so the wide modes are set
    // with chmod.
    ASSERT_EQ(::chmod(at("open").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(at("group").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(at("group").c_str(), 0770), 0);
    ASSERT_EQ(::mkdir(at("linked").c_str(), 0700), 0);
    // /dev/null can be opened for writing by anyone, so an open that followed the link would
    // succeed; the claim must refuse a lock file that is a link.
    ASSERT_EQ(::symlink("/dev/null", (at("linked/") + engine::kLockFile).c_str()), 0);
    // file/sub fails because a parent is a regular file, which counts as the same problem as
    // naming the file itself.
    const struct {
        std::string dir;
        FolderProblem want;
        const char* says;
    } cases[] = {
        {at("file"), FolderProblem::NotAFolder, "is not a folder"},
        {at("file/sub"), FolderProblem::NotAFolder, "is not a folder"},
        {at("open"), FolderProblem::OpenToOthers, "mode 0777"},
        {at("group"), FolderProblem::OpenToOthers, "can be written by other users"},
        {at("linked"), FolderProblem::NotWritable, engine::kLockFile},
        {"", FolderProblem::CannotCreate, "HOME is unset"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(claim(c.dir), c.want) << c.dir << ": " << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // Every message has to name its folder. For the empty path this check passes on any text,
        // so that row rests on the two checks before it.
        EXPECT_NE(why.find(c.dir), std::string::npos) << why;
    }
}

TEST_F(SaveFolderClaim, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
    ASSERT_EQ(::mkdir(at("theirs").c_str(), 0700), 0);
    ASSERT_EQ(::chown(at("theirs").c_str(), 65534, 65534), 0);
    EXPECT_EQ(claim(at("theirs")), FolderProblem::NotOwned);
    EXPECT_NE(why.find("belongs to another user (uid 65534)"), std::string::npos) << why;
    struct stat st;
    // The owner is checked before the lock file is made, so the refused folder stays as it was.
    EXPECT_NE(::stat((at("theirs/") + engine::kLockFile).c_str(), &st), 0);  // nothing written there
}

// The lock is the kernel's and held per open file, so a second process
// sees it; in this process a repeated claim is the same claim.
TEST_F(SaveFolderClaim, OneHolderAtATime) {
    ASSERT_EQ(claim(dir.path()), FolderProblem::None) << why;
    // The added slash still names the folder already held, so this succeeds instead of reporting
    // it in use.
    EXPECT_EQ(claim(dir.path() + "/"), FolderProblem::None);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child inherits the parent's claim and its open lock file, and with them a repeated
        // claim would simply succeed. The InUse expected next also shows that letting go in the
        // child leaves the parent's lock in force.
        engine::releaseSaveFolder();  // a fresh process: its own open of the lock file
        // The child reports only through its exit status, 0 for the expected outcome, and leaves
        // by _exit so that it does not run the parent's test cleanup.
        std::string w;
        ::_exit(engine::claimSaveFolder(dir.path(), w, kOwnFiles) == FolderProblem::InUse &&
                        w.find("in use") != std::string::npos
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Released before the second fork, so that the new child inherits no claim and can take the
    // folder itself.
    engine::releaseSaveFolder();
    child = ::fork();
    if (child == 0) {
        std::string w;
        ::_exit(engine::claimSaveFolder(dir.path(), w, kOwnFiles) == FolderProblem::None ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The claim clears what interrupted saves left and nothing else: a
// player's own files in the folder stay, whatever their names hold.
TEST_F(SaveFolderClaim, OnlyTheGamesOwnRemnantsAreRemoved) {
    // A remnant is one of the game's file names, then ".new-", two decimal numbers and a
    // hexadecimal one, joined by dashes.
    const char* const remnants[] = {"KestuData.dat.new-811-0-2a3f9c1", "UserDefault.cfg.new-9-12-ff",
                                    "Leaderboards.txt.new-70001-3-0"};
    // Near misses: a word where the numbers belong, an extra ending, or, for photo.jpg, the right
    // form on a name that is not the game's. The finished KestuData.dat must stay as well.
    const char* const theirs[] = {"thesis.new-draft.odt",        "notes.new-2026.txt",
                                  "KestuData.dat.new-draft",     "KestuData.dat.new-811-0-2a3f9c1.odt",
                                  "photo.jpg.new-811-0-2a3f9c1", "KestuData.dat"};
    for (const char* name : remnants) std::ofstream(at(name)) << "half a save";
    for (const char* name : theirs) std::ofstream(at(name)) << "the player's";
    // No separate call clears the folder; a successful claim does it.
    ASSERT_EQ(claim(dir.path()), FolderProblem::None) << why;
    struct stat st;
    for (const char* name : remnants) EXPECT_NE(::stat(at(name).c_str(), &st), 0) << name;
    for (const char* name : theirs) EXPECT_EQ(::stat(at(name).c_str(), &st), 0) << name;
}

}  // namespace
