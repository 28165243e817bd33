#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the app's Java part does, for the desktop program: registered with the
// engine's JNI helper under the activity's class, method names and
// signatures (bridge/activitymethods.h), so ObjCalls reaches it unchanged.
//
// - Ads only log; an interstitial is always cached. A desktop has no video
//   service, so a rewarded video is never ready: the menus then offer no
//   continue after a defeat and answer a lack of coins with the plain notice
//   (the free costume always plays). One asked for anyway ends at once,
//   unwatched.
// - Sign-in is local and happens when the services are installed (the
//   desktop's stand-in for the activity's creation); leaderboards live in
//   "Leaderboards.txt" in the given folder (the run's save folder): a first
//   line "kestufight-leaderboards <version>", then one line per board:
//   "<board> <reports> <lowest> <highest>" (a file without the first line
//   comes from a build before versions were named, in version 1's form).
//   Showing them hands over to the viewer the game set (its own records
//   screen), else logs. A file that cannot be read (not a regular file, over
//   kMaxBoardsFileBytes) is kept aside as "Leaderboards.txt.bad". A damaged
//   line costs only its own board: the others are used, the file as it was
//   is copied aside as ".bad" and the good boards are written back. A file
//   of a later version is used for the lines this build understands and
//   left as it is: scores reported meanwhile count for the run only.
// - URLs go to the desktop's opener (xdg-open, as one argument, no shell);
//   only http and https are handed over. A run without a desktop (headless,
//   replayed) installs logOnly instead, so it never opens anything.
class DesktopServices {
public:
    // Starts a program with its arguments, no shell; false when it could not.
    using Launcher = bool (*)(const std::vector<std::string>& argv);
    // What shows the player the leaderboards on the desktop.
    using Viewer = std::function<void()>;

    struct sBoard {
        long long reports = 0;
        int lowest = 0, highest = 0;
    };

    static constexpr const char* kBoardsFileName = "Leaderboards.txt";
    static constexpr size_t kMaxBoards = 256;
    static constexpr size_t kMaxBoardsFileBytes = 1 << 20;
    // Raised when a build writes boards this one would misread; a new board
    // needs no new version.
    static constexpr int kBoardsVersion = 1;
    using Boards = std::map<std::string, sBoard>;
    // What a leaderboards file holds: the boards of its valid lines, the
    // version its first line names, and the numbers (from 1) of the lines
    // refused: damaged, a board already read, or past kMaxBoards.
    struct BoardsText {
        Boards boards;
        int version = 1;
        std::vector<size_t> refused;
    };

    // A launcher that starts nothing and logs what it was asked to start.
    static bool logOnly(const std::vector<std::string>& argv);

    explicit DesktopServices(std::string folder, Launcher launcher = nullptr);

    // Registers every activity method, then signs in through the bridge
    // (ObjCalls::AuthenticateLocalUser), as the Java activity does when it
    // is created; the banner and the ad pacing need no start on a desktop.
    // The helper's table keeps `services` alive for as long as the methods
    // stay registered.
    static void install(const std::shared_ptr<DesktopServices>& services);
    // Removes them again.
    static void uninstall();

    void bannerInit(int kind, int offset, bool flag);
    void bannerVisible(bool visible);
    void adsInit();
    int hasInterstitial() const { return 1; }
    void showInterstitial();
    int hasReward() const { return 0; }
    void showReward();
    int rewardStatus() const { return status_; }
    void signIn();
    void showLeaderboards() const;
    // The viewer showLeaderboards hands over to, for every instance; null
    // goes back to logging. Its owner clears it before it goes away.
    static void setLeaderboardViewer(Viewer viewer);
    // Counted only when signed in and the board id is a plain identifier; the
    // count of reports stops at its largest value. True when saved.
    bool reportScore(int score, const std::string& board, int extra);
    bool openUrl(const std::string& url);

    bool signedIn() const { return signedIn_; }
    const Boards& boards() const { return boards_; }
    std::string boardsPath() const;

    // http:// or https:// (any case) followed by printable ASCII only.
    static bool isWebUrl(const std::string& url);

    // The file's text to boards, and back (with the version line):
    // parseBoards(formatBoards(b)) gives b back, refusing nothing, for any
    // boards it read.
    static BoardsText parseBoards(const std::string& text);
    static std::string formatBoards(const Boards& boards);

private:
    void loadBoards();
    bool saveBoards() const;

    std::string folder_;
    Launcher launcher_;
    int status_ = 0;  // eRewardStatus of the last video asked for
    bool signedIn_ = false;
    bool boardsFromNewerBuild_ = false;
    Boards boards_;
};
