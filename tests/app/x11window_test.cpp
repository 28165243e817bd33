// The game in a real X11 window on a private Xvfb (with openbox as its
// window manager where it is installed), for what only a window system
// shows: a window destroyed by another program (a window manager's kill,
// `xdotool windowclose`) is taken as the window's close, exit 0 with the
// win in the save; the picture keeps the window's shape, letter-boxed in
// black, on the full screen whether the game started there or was switched
// there by F11. Skipped where Xvfb is not installed (scripts/deps.sh
// installs it and openbox).
#include <gtest/gtest.h>
#ifdef KESTU_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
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
#include "app/run/options.h"
#include "buildconfig.h"
#include "platform/gl/image.h"
#include "progress/savecodec.h"
#include "program_command.h"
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

constexpr const char* kOpenbox = "/usr/bin/openbox";

// A private X server (and window manager) for each test, and the game on it.
class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kXvfb, X_OK) != 0) GTEST_SKIP() << "no " << kXvfb;
        // The test's own look-ups may name a window that goes meanwhile
        // (the window manager's, the game's): not a reason to end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(x.start(dir.path() + "/xvfb.log")) << slurp(dir.path() + "/xvfb.log");
        if (::access(kOpenbox, X_OK) == 0) startWindowManager();
    }
    void TearDown() override {
        if (wm > 0) {
            ::kill(wm, SIGTERM);
            waitExit(wm);
        }
    }
    // openbox, once it has taken the screen (its check window on the root).
    void startWindowManager() {
        wm = ::fork();
        if (wm == 0) {
            int fd = ::open((dir.path() + "/wm.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("DISPLAY", x.display.c_str(), 1);
            ::execl(kOpenbox, kOpenbox, "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        Display* d = XOpenDisplay(x.display.c_str());
        ASSERT_NE(d, nullptr);
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            Atom type;
            int format;
            unsigned long n = 0, left;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &n, &left,
                               &data);
            if (data) XFree(data);
            if (n > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XCloseDisplay(d);
    }
    pid_t startGame(const std::vector<std::string>& args, const std::string& outPath) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("DISPLAY", x.display.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("SDL_VIDEODRIVER");
            execProgram(kExe, args);
        }
        return pid;
    }
    // The game's window, once it is there (0 after a minute without).
    Window gameWindow(Display* d) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Window w = findWindow(d, DefaultRootWindow(d), "KESTU FIGHT")) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    TempDir dir{"kestu-x11"};
    Xvfb x;  // 640 x 480
    pid_t wm = -1;
};

TEST_F(X11WindowTest, ADestroyedWindowIsTakenAsItsClose) {
    const std::string save = dir.path() + "/save", out = dir.path() + "/game.out";
    const pid_t game = startGame({"--autoplay", "--enemies", "1", "--window", "284x160", "--save-dir", save}, out);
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
    const Window w = gameWindow(d);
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

// Rows of black across the middle column at the top and at the bottom of a
// screenshot, and whether the picture between them is drawn.
struct Bars {
    int top = 0, bottom = 0;
    bool picture = false;
};
Bars barsOf(const std::string& png) {
    const std::string bytes = slurp(png);
    engine::Image img;
    Bars b;
    if (!engine::decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img)) return b;
    auto black = [&](int y) {
        for (int x = 0; x < img.width; x += 7) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            if (p[0] || p[1] || p[2]) return false;
        }
        return true;
    };
    while (b.top < img.height && black(b.top)) ++b.top;
    while (b.bottom < img.height && black(img.height - 1 - b.bottom)) ++b.bottom;
    b.picture = b.top < img.height && !black(img.height / 2);
    return b;
}

// A 16:9 window on the 4:3 screen: 640 x 360 between two bars of 60 rows.
const std::vector<std::string> kWideFight = {"--fight", "0", "--window", "480x270"};

// The window also carries the class the desktop entry names
// (StartupWMClass: the application id) and the game's icon, so a dock shows
// the entry's name and icon for it.
TEST_F(X11WindowTest, AStartOnTheFullScreenShowsTheWindowsPictureBetweenBlackBars) {
    std::vector<std::string> args = kWideFight;
    const std::string shot = dir.path() + "/full.png";
    args.insert(args.end(),
                {"--fullscreen", "--frames", "200", "--screenshot", shot, "--save-dir", dir.path() + "/save"});
    const pid_t game = startGame(args, dir.path() + "/full.out");
    Display* d = XOpenDisplay(x.display.c_str());
    ASSERT_NE(d, nullptr);
    const Window w = gameWindow(d);
    ASSERT_NE(w, 0u);
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(d, w, &hint));
    EXPECT_STREQ(hint.res_class, KESTU_APP_ID);
    XFree(hint.res_name);
    XFree(hint.res_class);
    // The icon comes once the archive is open: entries of width, height and
    // pixels, ours 128 x 128 among them.
    bool ours = false;
    for (int i = 0; i < 500 && !ours; ++i) {
        Atom type;
        int format;
        unsigned long n = 0, left;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &n, &left, &data);
        const long* v = reinterpret_cast<const long*>(data);
        for (unsigned long at = 0; v && at + 2 <= n; at += 2 + size_t(v[at]) * size_t(v[at + 1]))
            ours |= v[at] == 128 && v[at + 1] == 128;
        if (data) XFree(data);
        if (!ours) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ours) << "no 128 x 128 window icon";
    XCloseDisplay(d);
    ASSERT_EQ(waitExit(game), kExitDone) << slurp(dir.path() + "/full.out");
    const Bars b = barsOf(shot);
    EXPECT_EQ(b.top, 60);
    EXPECT_EQ(b.bottom, 60);
    EXPECT_TRUE(b.picture);
}

TEST_F(X11WindowTest, F11ShowsTheWindowsPictureBetweenBlackBars) {
    if (wm <= 0) GTEST_SKIP() << "no " << kOpenbox << " to take the window to the full screen";
    std::vector<std::string> args = kWideFight;
    const std::string shot = dir.path() + "/f11.png", save = dir.path() + "/save";
    args.insert(args.end(), {"--frames", "320", "--screenshot", shot, "--save-dir", save});
    const pid_t game = startGame(args, dir.path() + "/f11.out");
    Display* d = XOpenDisplay(x.display.c_str());
    ASSERT_NE(d, nullptr);
    const Window w = gameWindow(d);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // mapped and drawing
    XKeyEvent k{};
    k.display = d;
    k.window = w;
    k.root = DefaultRootWindow(d);
    k.same_screen = True;
    k.keycode = XKeysymToKeycode(d, XK_F11);
    for (int type : {KeyPress, KeyRelease}) {
        k.type = type;
        XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&k));
    }
    XSync(d, False);
    XCloseDisplay(d);
    ASSERT_EQ(waitExit(game), kExitDone) << slurp(dir.path() + "/f11.out");
    EXPECT_NE(slurp(save + "/UserDefault.cfg").find("fullscreen=1"), std::string::npos);
    const Bars b = barsOf(shot);
    EXPECT_EQ(b.top, 60);
    EXPECT_EQ(b.bottom, 60);
    EXPECT_TRUE(b.picture);
}

}  // namespace
#endif  // KESTU_WITH_X11
