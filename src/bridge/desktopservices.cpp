/*
 * Answers the activity's static methods on the desktop: install registers one lambda per method
 * with the JNI helper, and each forwards its arguments to a shared DesktopServices object. Signing
 * in sets the flag that reportScore demands, so a score reported earlier is dropped. The boards
 * are read in the constructor, updated in memory by reportScore and then written out whole, unless
 * the file came from a newer build. parseBoards and formatBoards do the text work and touch no
 * files. The leaderboard viewer lives outside the object, so it serves every instance.
 */
#include "bridge/desktopservices.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <utility>
#include "bridge/activitymethods.h"
#include "bridge/objcalls.h"
#include "platform/files/browser.h"
#include "platform/files/file_access.h"
#include "platform/jni/jni_helper.h"
#include "platform/base/log.h"
#include "progress/safefile.h"

extern char** environ;

namespace {

constexpr const char* kBoardsHeader = "kestufight-leaderboards";
constexpr size_t kMaxBoardIdLength = 64;

// Set and called on the main thread only.
DesktopServices::Viewer g_viewer;

constexpr const char* kUrlOpener = "xdg-open";

#ifdef __EMSCRIPTEN__
// In a browser the page is the desktop: the opener's link goes to a new tab,
// and nothing else can be started.
bool spawnProgram(const std::vector<std::string>& args) {
    // Only the pair openUrl builds, the opener and one address, is passed on; any other command is
    // logged and refused.
    if (args.size() == 2 && args[0] == kUrlOpener) return engine::openInBrowser(args[1]);
    engine::logError("cannot start %s in a browser", args.empty() ? "nothing" : args[0].c_str());
    return false;
}
#else
// posix_spawnp keeps the URL one argv entry (no shell parses it); a detached
// waiter reaps the opener so it never lingers as a zombie.
bool spawnProgram(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the call. The cast is there because
    // the argv parameter takes char*; posix_spawnp does not modify the strings.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        engine::logError("cannot start %s: %s", argv[0], std::strerror(rc));
        return false;
    }
    // pid is captured by value because the thread outlives this function. The exit status is
    // thrown away, so true means only that the opener was started, not that it showed the address.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}
#endif

// Allowing no white space keeps an id a single word, so a line written by formatBoards splits back
// into the same four fields.
bool validBoardId(const std::string& id) {
    if (id.empty() || id.size() > kMaxBoardIdLength) return false;
    // The loop variable is unsigned char because isalnum is undefined for negative values other
    // than EOF.
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// "<board> <reports> <lowest> <highest>" with nothing after it.
bool parseBoardLine(const std::string& line, std::string& id, DesktopServices::sBoard& b) {
    std::istringstream in(line);
    long long reports = 0, lo = 0, hi = 0;
    // A number too large for long long fails the extraction too, so it is refused like a missing
    // field.
    if (!(in >> id >> reports >> lo >> hi) || !validBoardId(id)) return false;
    in >> std::ws;
    // Reading into long long lets a value outside int be refused here instead of being cut. As lo
    // <= hi, one bound on each covers both. "dojo 3 10 90 x" fails on the trailing x, "dojo 3 90
    // 10" on its order.
    if (!in.eof() || reports < 1 || lo > hi || lo < INT_MIN || hi > INT_MAX) return false;
    // b is filled only after every test has passed, so a refused line leaves it as it was.
    b.reports = reports;
    b.lowest = int(lo);
    b.highest = int(hi);
    return true;
}

// "kestufight-leaderboards N" with N from 1, and nothing after it.
bool parseHeaderLine(const std::string& line, int& version) {
    std::istringstream in(line);
    std::string word;
    long long n = 0;
    if (!(in >> word >> n) || word != kBoardsHeader || n < 1 || n > INT_MAX) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    version = int(n);
    return true;
}

// "line 2 of PATH is not a valid board", "lines 2, 5 and 9 of PATH are not
// valid boards", for a message.
std::string refusedLines(const std::vector<size_t>& numbers, const std::string& path) {
    // Expects at least one number; loadBoards returns before calling this when nothing was
    // refused.
    const bool one = numbers.size() == 1;
    std::string text = one ? "line " : "lines ";
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
    return text + " of " + path + (one ? " is not a valid board" : " are not valid boards");
}

}  // namespace

DesktopServices::DesktopServices(std::string folder, Launcher launcher)
    : folder_(std::move(folder)), launcher_(launcher ? launcher : spawnProgram) {
    // boardsPath joins by plain concatenation, so the folder must end in a slash. An empty folder
    // stays empty, which gives a path relative to the working directory. loadBoards comes after
    // this because it needs the finished folder.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    loadBoards();
}

std::string DesktopServices::boardsPath() const { return folder_ + kBoardsFileName; }

void DesktopServices::bannerInit(int kind, int offset, bool flag) {
    engine::logDebug("banner ad set up (%d, %d, %s)", kind, offset, flag ? "true" : "false");
}

void DesktopServices::bannerVisible(bool visible) { engine::logDebug("banner ad %s", visible ? "shown" : "hidden"); }
void DesktopServices::adsInit() { engine::logDebug("ads started"); }
void DesktopServices::showInterstitial() { engine::logDebug("interstitial ad shown"); }

void DesktopServices::showReward() {
    // A caller that polls rewardStatus sees the video as ended at once; the initial 0 would read
    // as still running.
    status_ = kRewardSkipped;
    engine::logDebug("no rewarded video on the desktop");
}

void DesktopServices::signIn() {
    signedIn_ = true;
    engine::logDebug("signed in to the local game service");
}

void DesktopServices::setLeaderboardViewer(Viewer viewer) { g_viewer = std::move(viewer); }

void DesktopServices::showLeaderboards() const {
    if (g_viewer) {
        // A copy: the viewer may replace itself while it runs.
        const Viewer show = g_viewer;
        show();
        return;
    }
    if (boards_.empty()) engine::logDebug("leaderboards: no scores yet");
    for (const auto& [id, b] : boards_)
        engine::logDebug("leaderboard %s: %lld scores, lowest %d, highest %d", id.c_str(), b.reports, b.lowest,
                         b.highest);
}

bool DesktopServices::reportScore(int score, const std::string& board, int) {
    if (!signedIn_) {
        engine::logDebug("score %d for %s not kept: not signed in", score, board.c_str());
        return false;
    }
    if (!validBoardId(board)) {
        engine::logError("score %d not kept: bad leaderboard id", score);
        return false;
    }
    auto it = boards_.find(board);
    if (it == boards_.end()) {
        // The same limit as in parseBoards, which would refuse a board past it on the next load.
        // Boards already known still take scores when the table is full.
        if (boards_.size() >= kMaxBoards) {
            engine::logError("score %d for %s not kept: too many leaderboards", score, board.c_str());
            return false;
        }
        // A first score of 50 gives one report with 50 as both lowest and highest; a 30 after it
        // gives two reports, lowest 30 and highest 50.
        boards_[board] = sBoard{1, score, score};
    } else {
        sBoard& b = it->second;
        if (b.reports < LLONG_MAX) ++b.reports;
        b.lowest = std::min(b.lowest, score);
        b.highest = std::max(b.highest, score);
    }
    // Tested after the update, so the score shows in boards() for this run although the file is
    // not written.
    if (boardsFromNewerBuild_) {
        engine::logInfo("score %d for %s counts for this run only: %s is a newer kestufight's", score, board.c_str(),
                        boardsPath().c_str());
        return false;
    }
    return saveBoards();
}

bool DesktopServices::isWebUrl(const std::string& url) {
    auto starts = [&](const char* scheme) { return strncasecmp(url.c_str(), scheme, std::strlen(scheme)) == 0; };
    size_t rest = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (rest == 0 || url.size() == rest) return false;
    // Refuses spaces, control characters and every byte from 0x7F up. An embedded null is refused
    // as well, so the c_str() used to start the opener carries the whole address.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

bool DesktopServices::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        engine::logError("not opening an address that is not http or https");
        return false;
    }
    engine::logDebug("opening %s", url.c_str());
    return launcher_({kUrlOpener, url});
}

DesktopServices::BoardsText DesktopServices::parseBoards(const std::string& text) {
    BoardsText out;
    std::istringstream in(text);
    std::string line, id;
    for (size_t n = 1; std::getline(in, line); ++n) {
        if (n == 1 && parseHeaderLine(line, out.version)) continue;
        sBoard b;
        // parseBoardLine must run first because it sets id for the other two tests. The first line
        // for a board wins: a repeat is refused, not merged. An empty line is refused too.
        if (!parseBoardLine(line, id, b) || out.boards.count(id) || out.boards.size() >= kMaxBoards)
            out.refused.push_back(n);
        else out.boards[id] = b;
    }
    return out;
}

std::string DesktopServices::formatBoards(const Boards& boards) {
    std::string text = std::string(kBoardsHeader) + " " + std::to_string(kBoardsVersion) + "\n";
    // Holds the numbers only; the id is appended separately because it alone may take 64
    // characters. The longest text is 47 bytes: a count of up to 20 characters, two ints of up to
    // 11, three spaces, the newline and the null.
    char line[64];
    // The map iterates in id order, so equal boards give equal text whatever order they were
    // reported in.
    for (const auto& [id, b] : boards) {
        std::snprintf(line, sizeof line, " %lld %d %d\n", b.reports, b.lowest, b.highest);
        text += id + line;
    }
    return text;
}

void DesktopServices::loadBoards() {
    const std::string path = boardsPath();
    std::string text, why;
    const engine::ReadStatus r = engine::readRegularFile(path, kMaxBoardsFileBytes, text, &why);
    if (r == engine::ReadStatus::Missing) return;  // no scores yet
    if (r != engine::ReadStatus::Ok) {
        // Keep the unreadable file for a look and start from no scores; the
        // next report writes a fresh one.
        const std::string aside = safefile::keepAside(path);
        engine::logError("%s%s%s", why.c_str(), aside.empty() ? "" : "; kept it as ", aside.c_str());
        return;
    }
    BoardsText read = parseBoards(text);
    boards_ = std::move(read.boards);
    // Comes before the test for refused lines: in a newer file, lines this build cannot read are
    // not treated as damage, so no copy is made and nothing is written back. The flag set here
    // also stops reportScore before it saves.
    if (read.version > kBoardsVersion) {
        boardsFromNewerBuild_ = true;
        engine::logError(
            "%s was written by a newer kestufight (leaderboards version %d; this one reads up to %d): using the "
            "boards it understands and leaving the file as it is, so scores reported in this run are not saved",
            path.c_str(), read.version, kBoardsVersion);
        return;
    }
    if (read.refused.empty()) return;
    // Only the damaged lines are dropped: the file as it was stays beside
    // for a look, and the boards that could be read are written back now,
    // so the next start finds them clean.
    const std::string copy = safefile::keepCopy(path, text);
    engine::logError("%s: left out, the other %zu boards kept%s%s", refusedLines(read.refused, path).c_str(),
                     boards_.size(), copy.empty() ? "" : "; the file as it was is kept as ", copy.c_str());
    // Written back only when the copy was made, because this save replaces the file that still
    // holds the refused lines.
    if (!copy.empty()) saveBoards();
}

// Writes all boards with the current version line, so a file that was read without a header gains
// one at its first save.
bool DesktopServices::saveBoards() const {
    const std::string text = formatBoards(boards_);
    std::string why;
    if (engine::replaceFile(boardsPath(), text.data(), text.size(), why)) return true;
    engine::logError("cannot save the leaderboards: %s", why.c_str());
    return false;
}

bool DesktopServices::logOnly(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
    engine::logDebug("no desktop to open things on: not running %s", line.c_str());
    // Answers true, so openUrl reports the same result as when a program was started.
    return true;
}

void DesktopServices::install(const std::shared_ptr<DesktopServices>& services) {
    using engine::JniArg;
    using Args = std::vector<JniArg>;
    // Registers under the name and signature that ObjCalls also takes from activitymethods.h, so
    // both sides change together.
    auto add = [](const sJavaMethod& m, engine::StaticMethod fn) {
        engine::JniHelper::registerStaticMethod(activity::kClass, m.name, m.sig, std::move(fn));
    };
    std::shared_ptr<DesktopServices> s = services;
    // The lambdas index their arguments unchecked, relying on the signature registered with them:
    // a[0] here is the one string of "(Ljava/lang/String;)V".
    add(activity::kOpenUrl, [s](const Args& a) { return int(s->openUrl(a[0].s)); });
    // The comma operator runs the void method and then yields 0, the int result a registered
    // method must return.
    add(activity::kBannerInit, [s](const Args& a) { return s->bannerInit(a[0].i, a[1].i, a[2].i != 0), 0; });
    add(activity::kBannerVisible, [s](const Args& a) { return s->bannerVisible(a[0].i != 0), 0; });
    add(activity::kAdsInit, [s](const Args&) { return s->adsInit(), 0; });
    add(activity::kHasInterstitial, [s](const Args&) { return s->hasInterstitial(); });
    add(activity::kShowInterstitial, [s](const Args&) { return s->showInterstitial(), 0; });
    add(activity::kHasReward, [s](const Args&) { return s->hasReward(); });
    add(activity::kRewardStatus, [s](const Args&) { return s->rewardStatus(); });
    add(activity::kShowReward, [s](const Args&) { return s->showReward(), 0; });
    add(activity::kSignIn, [s](const Args&) { return s->signIn(), 0; });
    add(activity::kShowLeaderboards, [s](const Args&) { return s->showLeaderboards(), 0; });
    add(activity::kReportScore, [s](const Args& a) { return int(s->reportScore(a[0].i, a[1].s, a[2].i)); });
    // Must follow the registrations, as it travels through the helper to the sign-in method added
    // above. Without it signedIn_ stays false and reportScore keeps nothing.
    ObjCalls::AuthenticateLocalUser();
}

// Works by class name, so it needs no object, and dropping the lambdas releases their shares in
// the services.
void DesktopServices::uninstall() { engine::JniHelper::unregisterStaticMethods(activity::kClass); }
