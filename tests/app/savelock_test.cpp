// Two real games on one save folder: the second is turned away with the
// folder's name and exit 1 while the first runs, and the save stays whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include "app/run/options.h"
#include "platform/files/save_folder.h"
#include "program_command.h"
#include "tempdir.h"

namespace {

const std::string kExe = KESTU_BINARY_DIR "/kestufight";

// Starts the game on the folder with its error output in errPath.
pid_t startGame(const std::string& dir, const std::string& frames, const std::string& errPath) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::dup2(fd, 1);
        execProgram(kExe, {"--headless", "--frames", frames, "--save-dir", dir});
    }
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// True once someone holds the folder's lock (a probe of our own, let go at once).
bool lockHeld(const std::string& dir) {
    int fd = ::open((dir + "/" + engine::kLockFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST(SaveLock, ASecondGameOnTheFolderIsTurnedAway) {
    TempDir dir{"kestu-lock"};
    const std::string save = dir.path() + "/save";
    const pid_t first = startGame(save, "100000", dir.path() + "/first.err");
    ASSERT_GT(first, 0);
    // The game claims the folder before it writes its first save, so the save
    // showing up means the lock is held; probing the lock itself before then
    // could take it for a moment and turn the first game away. Loose: only a
    // game that never gets that far fails it, not a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (::access((save + "/KestuData.dat").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(lockHeld(save)) << slurp(dir.path() + "/first.err");

    const pid_t second = startGame(save, "2", dir.path() + "/second.err");
    EXPECT_EQ(waitExit(second), kExitFailed);
    const std::string said = slurp(dir.path() + "/second.err");
    EXPECT_NE(said.find("the save folder " + save + "/ is in use by another kestufight"), std::string::npos) << said;

    ::kill(first, SIGTERM);
    waitExit(first);
    EXPECT_FALSE(lockHeld(save));  // the kernel lets go with the process
    const pid_t third = startGame(save, "60", dir.path() + "/third.err");
    EXPECT_EQ(waitExit(third), kExitDone) << slurp(dir.path() + "/third.err");
}

}  // namespace
