/*
 * Turns the command line into a run that is ready to open its view. prepareRun() fills RunSetup
 * and points FileUtils at the data. claimSaveFolder() may then change the writable path, which
 * savefilefound() and installServices() read, so it has to come before both. prepareRun() and
 * claimSaveFolder() return -1 to go on, because 0 is itself an exit code.
 */
#include "app/run/runsetup.h"
#include "progress/gameoptions.h"
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "app/player/fightstart.h"
#include "app/run/targets.h"
#include "bridge/desktopservices.h"
#include "buildconfig.h"
#include "game/wiring.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/base/log.h"
#include "platform/files/save_folder.h"
#include "platform/files/user_default.h"
#include "progress/userplay3.h"

namespace {

// True for a folder as well as a file; a path that cannot be reached counts as not there.
bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// readlink writes no end mark, so one byte of the buffer is kept back for it. A program at
// /opt/game/bin/run gives /opt/game/bin; if the link cannot be read, the current folder stands in.
std::string exeDir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p = buf;
    return p.substr(0, p.rfind('/'));
}

}  // namespace

std::string findDataRoot(const std::string& given, std::string& error) {
    // A folder given by the user is the only one tried: without an archive there the search fails
    // and does not fall back to the built-in places.
    if (!given.empty()) {
        if (exists(given + "/Data/Resources.zip")) return given;
        if (exists(given + "/Resources.zip")) return given;
        error = "no Resources.zip in " + given + " or " + given + "/Data";
        return {};
    }
    std::string dir = exeDir();
    // The last candidate steps up from the install's data folder, since the test adds /Data again:
    // for /usr/share/x/Data it looks at /usr/share/x/Data/../Data/Resources.zip.
    for (const std::string& c : {dir, dir + "/../share/kestufight", std::string(KESTU_INSTALL_DATA_DIR) + "/.."})
        if (exists(c + "/Data/Resources.zip")) return c;
    error = "cannot find Data/Resources.zip next to the program or in " KESTU_INSTALL_DATA_DIR
            "; build the assets or pass --data DIR";
    return {};
}

int prepareRun(const AppOptions& o, RunSetup& s) {
    std::string err;
    std::string root = findDataRoot(o.dataDir, err);
    if (root.empty()) {
        engine::logError("%s", err.c_str());
        return kExitFailed;
    }
    // The command line's values go in first, and a replay overwrites them below; code after that
    // must read s, not o, for size, seed and fight.
    s.width = o.width;
    s.height = o.height;
    s.seed = o.seed;
    s.fight = o.fight;
    s.enemies = o.enemies;
    s.replaying = !o.replay.empty();
    if (s.replaying) {
        InputLog& r = s.replay;
        if (!r.load(o.replay, err)) {
            engine::logError("%s", err.c_str());
            return kExitBadInput;
        }
        if (!r.recordedByThisBuild(o.replay, err)) {
            if (!o.replayAnyBuild) {
                engine::logError("%s (--replay-any-build replays it anyway)", err.c_str());
                return kExitBadInput;
            }
            engine::logInfo("replaying anyway (--replay-any-build): %s", err.c_str());
        }
        // A replay runs as it was recorded, and starts the fight its log names.
        if ((o.windowGiven && (o.width != r.width || o.height != r.height)) || (o.seedGiven && o.seed != r.seed))
            engine::logInfo("using the recorded window %dx%d and seed %u", r.width, r.height, r.seed);
        // Without --fight, o.fight is -1 and nothing is logged, even when the enemy counts differ.
        if ((o.fight >= 0 && o.fight != r.fight) || (o.fight >= 0 && o.enemies != r.enemies))
            engine::logInfo("using the recorded fight %d with %d enemies", r.fight, r.enemies);
        if (o.autoplay) engine::logInfo("the log holds the recorded player's input; --autoplay is not needed");
        s.width = r.width;
        s.height = r.height;
        s.seed = r.seed;
        s.fight = r.fight;
        s.enemies = r.enemies;
    }
    // Checked before any frame is played, so a target that cannot be used ends the run here and
    // not after a long fight.
    if (!checkOutputTargets(o, err)) {
        engine::logError("%s", err.c_str());
        return kExitBadInput;
    }
    setfightformation(s.enemies);
    auto& fu = engine::FileUtils::instance();
    fu.setDataRoot(root);
    fu.setLooseOverArchive(o.looseData);
    // Has to follow the replay block, so that a replay draws from the log's seed.
    std::srand(s.seed);
    return -1;
}

int claimSaveFolder(const AppOptions& o) {
    auto& fu = engine::FileUtils::instance();
    std::string why;
    // The files the game replaces there, whose interrupted replacements the
    // claim clears away.
    const std::vector<std::string> own = {cUserPlay3::kFileName, engine::UserDefault::kFileName,
                                          DesktopServices::kBoardsFileName};
    const engine::FolderProblem p =
        engine::claimSaveFolder(o.saveDir.empty() ? fu.writablePath() : o.saveDir, why, own);
    // The default folder is already the writable path, so only a folder from --save-dir has to be
    // set; if setting it is refused, the run fails although the claim succeeded.
    if (p == engine::FolderProblem::None) return o.saveDir.empty() || fu.setWritablePath(o.saveDir) ? -1 : kExitFailed;
    engine::logError("%s", why.c_str());
    return p == engine::FolderProblem::InUse || o.saveDir.empty() ? kExitFailed : kExitBadInput;
}

// No separator is put between the two parts, so writablePath() has to end in one.
bool savefilefound() { return exists(engine::FileUtils::instance().writablePath() + cUserPlay3::kFileName); }

bool repeatableRun(const AppOptions& o, const RunSetup& s, bool headless) {
    // o.headless is what was asked for, headless what came of it: a run that found no display has
    // the first false and the second true.
    return headless || o.headless || !o.record.empty() || s.replaying;
}

// runApp calls this before the view opens, and a second time when an ordinary run turns out to
// have no window, which moves it from the kept options to the run's own.
void loadOptions(const AppOptions& o, const RunSetup& s, bool headless) {
    cGameOptions::instance().load(repeatableRun(o, s, headless) ? cGameOptions::eStore::runonly
                                                                : cGameOptions::eStore::kept);
}

void installServices(bool headless) {
    const std::string folder = engine::FileUtils::instance().writablePath();
    DesktopServices::install(std::make_shared<DesktopServices>(folder, headless ? DesktopServices::logOnly : nullptr));
}

int noResources() {
    // The archive code has logged what is wrong with it.
    engine::logError("cannot start without the resource archive");
    return kExitFailed;
}

long repeatableSeconds() {
    constexpr long kFirstDay = 1767225600;  // 2026-01-01 00:00 UTC
    // Forty steps make a second, and the division drops the rest: steps 0 to 39 give the start of
    // the day, step 40 one second more, step 12000 five minutes.
    return kFirstDay + long(engine::Director::instance().steps() / 40);
}
