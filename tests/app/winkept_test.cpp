// A win is in the save file the moment its screen comes up: the real game,
// played by the built-in player through the menus against one enemy a
// fight, is ended on the win screen of level 1 by a SIGTERM in a window (the
// desktop's close), by a window close replayed from the log that run
// recorded, and by the end of a run that saves nothing on its way out (a
// phone's app killed, a page reloaded), and the save read back holds the
// clear and its bonus each time.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include "app/run/options.h"
#include "progress/savecodec.h"
#include "program_command.h"
#include "tempdir.h"

namespace {

const std::string kExe = KESTU_BINARY_DIR "/kestufight";
constexpr const char* kWonLine = "level 1: won in ";

std::string slurp(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// The game with `args` (after the program's name), its output in outPath;
// `window`: a real SDL window on SDL's offscreen driver, no display needed.
pid_t startGame(const std::vector<std::string>& args, const std::string& outPath, bool window) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        if (window) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        execProgram(kExe, args);
    }
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits for the win line (the win screen is up when it is printed); false
// when the game ended or two minutes passed first.
bool waitForWin(pid_t pid, const std::string& outPath) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (slurp(outPath).find(kWonLine) != std::string::npos) return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Saved {
    bool ok = false;
    int money = 0, level1 = 0, level2 = 0;
};

Saved readSave(const std::string& dir) {
    const std::string bytes = slurp(dir + "/KestuData.dat");
    savecodec::Record rec;
    Saved s;
    s.ok = savecodec::unpack(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rec);
    if (!s.ok) return s;
    s.money = savecodec::getInt(rec, savecodec::kMoneyAt);
    s.level1 = savecodec::getInt(rec, savecodec::kLevelsAt);
    s.level2 = savecodec::getInt(rec, savecodec::kLevelsAt + 4);
    return s;
}

// Level 1 cleared (its record set, the next level not yet), and more coins
// than the 100 a new player starts with: the bonus of a clear, 10 a
// knock-out, is in.
void expectWinKept(const Saved& s, const std::string& out) {
    ASSERT_TRUE(s.ok) << out;
    EXPECT_GT(s.level1, 0) << out;
    EXPECT_EQ(s.level2, 0) << out;
    EXPECT_GE(s.money, 100 + 10) << out;
}

std::vector<std::string> playArgs(const std::string& save) {
    return {"--autoplay", "--enemies", "1", "--window", "284x160", "--save-dir", save};
}

TEST(WinKept, ASigtermOnTheWinScreenOfAWindowAndTheWindowClosedThere) {
    TempDir dir{"kestu-winkept"};
    const std::string save = dir.path() + "/save", out = dir.path() + "/window.out";
    std::vector<std::string> args = playArgs(save);
    args.insert(args.end(), {"--record", dir.path() + "/closed.log"});
    const pid_t game = startGame(args, out, true);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitForWin(game, out)) << slurp(out);
    ::kill(game, SIGTERM);  // SDL turns it into the desktop's quit, as a window's close
    ASSERT_EQ(waitExit(game), kExitDone) << slurp(out);
    expectWinKept(readSave(save), slurp(out));

    // The log holds the quit where it came; replayed, the window closes on
    // the win screen again, and the save is the same.
    const std::string log = slurp(dir.path() + "/closed.log");
    ASSERT_NE(log.find("event quit"), std::string::npos);
    const std::string replayed = dir.path() + "/replayed", rout = dir.path() + "/replay.out";
    const pid_t replay =
        startGame({"--headless", "--replay", dir.path() + "/closed.log", "--save-dir", replayed}, rout, false);
    ASSERT_EQ(waitExit(replay), kExitDone) << slurp(rout);
    EXPECT_NE(slurp(rout).find(kWonLine), std::string::npos) << slurp(rout);
    expectWinKept(readSave(replayed), slurp(rout));
    EXPECT_EQ(slurp(replayed + "/KestuData.dat"), slurp(save + "/KestuData.dat"));

    // The same run stopped short of the quit, on the win screen, saves
    // nothing on the way out, as a killed app or a reloaded page does not:
    // the win was kept when the screen came up.
    const size_t quitAt = log.find("event quit");
    int frames = 0;
    for (size_t at = log.find("\nframe "); at < quitAt; at = log.find("\nframe ", at + 1)) ++frames;
    const std::string cut = dir.path() + "/cut", cout = dir.path() + "/cut.out";
    const pid_t stopped = startGame(
        {"--headless", "--replay", dir.path() + "/closed.log", "--frames", std::to_string(frames), "--save-dir", cut},
        cout, false);
    ASSERT_EQ(waitExit(stopped), kExitDone) << slurp(cout);
    EXPECT_NE(slurp(cout).find(kWonLine), std::string::npos) << slurp(cout);
    expectWinKept(readSave(cut), slurp(cout));
}

}  // namespace
