// A game window that another program destroys (a window manager's kill,
// `xdotool windowclose`) is taken as the window's close: the real game, in a
// real X11 window on a private Xvfb, has its window destroyed on the win
// screen of level 1 and exits 0 with the win in the save. Skipped where
// Xvfb is not installed (scripts/deps.sh installs it).
#include <gtest/gtest.h>
#ifdef KESTU_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "app/options.h"
#include "progress/savecodec.h"
#include "tempdir.h"

namespace {

const std::string kExe = KESTU_BINARY_DIR "/kestufight";
constexpr const char* kXvfb = "/usr/bin/Xvfb";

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

int waitExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A private X server; its display name once it is ready.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
    bool start(const std::string& logPath) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(log, 1);
            ::dup2(log, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[32] = {};
        ssize_t n = 0, got = 0;
        while (got < ssize_t(sizeof buf - 1) && (n = ::read(fds[0], buf + got, sizeof buf - 1 - size_t(got))) > 0) {
            got += n;
            if (std::memchr(buf, '\n', size_t(got))) break;
        }
        ::close(fds[0]);
        if (got <= 0) return false;
        display = ":" + std::string(buf, std::strcspn(buf, "\n"));
        return true;
    }
    ~Xvfb() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            waitExit(pid);
        }
    }
};

// The top-level window named `name` (below the root, any depth), or 0.
Window findWindow(Display* d, Window w, const char* name) {
    char* n = nullptr;
    if (XFetchName(d, w, &n) && n) {
        const bool same = std::strcmp(n, name) == 0;
        XFree(n);
        if (same) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(d, kids[i], name);
    if (kids) XFree(kids);
    return found;
}

TEST(WindowDestroyed, IsTakenAsTheWindowsClose) {
    if (::access(kXvfb, X_OK) != 0) GTEST_SKIP() << "no " << kXvfb;
    TempDir dir{"kestu-xdestroy"};
    Xvfb x;
    ASSERT_TRUE(x.start(dir.path() + "/xvfb.log")) << slurp(dir.path() + "/xvfb.log");
    const std::string save = dir.path() + "/save", out = dir.path() + "/game.out";
    const pid_t game = ::fork();
    if (game == 0) {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("DISPLAY", x.display.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_VIDEODRIVER");
        ::execl(kExe.c_str(), kExe.c_str(), "--autoplay", "--enemies", "1", "--window", "284x160", "--save-dir",
                save.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(game, 0);
    // The built-in player wins level 1 against one enemy; its win screen is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool won = false;
    while (!won && std::chrono::steady_clock::now() < deadline) {
        won = slurp(out).find("level 1: won in ") != std::string::npos;
        int status = 0;
        if (!won && ::waitpid(game, &status, WNOHANG) == game) FAIL() << "the game ended:\n" << slurp(out);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(won) << slurp(out);

    Display* d = XOpenDisplay(x.display.c_str());
    ASSERT_NE(d, nullptr);
    const Window w = findWindow(d, DefaultRootWindow(d), "KESTU FIGHT");
    ASSERT_NE(w, 0u) << "no game window on " << x.display;
    XDestroyWindow(d, w);
    XSync(d, False);
    XCloseDisplay(d);

    EXPECT_EQ(waitExit(game), kExitDone) << slurp(out);
    const std::string said = slurp(out);
    EXPECT_NE(said.find("the window was destroyed from outside"), std::string::npos) << said;
    const std::string bytes = slurp(save + "/KestuData.dat");
    savecodec::Record rec;
    ASSERT_TRUE(savecodec::unpack(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), rec));
    EXPECT_GT(savecodec::getInt(rec, savecodec::kLevelsAt), 0) << said;  // level 1's clear
}

}  // namespace
#endif  // KESTU_WITH_X11
