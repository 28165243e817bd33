#pragma once
#include <cstdint>
#include <string>
#include "app/run/input_log.h"
#include "app/run/options.h"

// What a run is set up with once its options (and a replayed log) are read.
struct RunSetup {
    InputLog replay;
    int width = 0, height = 0;
    uint32_t seed = 0;
    int fight = -1, enemies = 0;
    bool replaying = false;
    bool savefound = false;  // a save file was there when the run began
};

// The folder that holds Data/Resources.zip: --data, next to the
// executable (build tree), or the install's share folder. Empty if none.
std::string findDataRoot(const std::string& given, std::string& error);

// Reads the data root, a replayed log and the output targets, and sets up
// the files and the random seed. Returns -1 to go on, else the exit code.
int prepareRun(const AppOptions& o, RunSetup& s);

// Takes the save folder for this run (one game per folder). A folder named
// by --save-dir that cannot serve is a bad command line (2); the default
// one, or a folder another game holds, fails the run (1). Either way the
// game never starts on a folder where it could not keep what it saves.
// Returns -1 to go on, else the exit code.
int claimSaveFolder(const AppOptions& o);

// Whether the save folder the run claimed holds a save file already: a run
// that reads one draws the game's random numbers otherwise than a fresh one.
bool savefilefound();

// Whether the run must repeat exactly: headless, recorded or replayed. Such
// a run plays on the default options and writes none, and its rate prompt
// keeps game time (repeatableSeconds).
bool repeatableRun(const AppOptions& o, const RunSetup& s, bool headless);
// The player's options for the run: the kept ones, or the defaults for a
// run that must repeat.
void loadOptions(const AppOptions& o, const RunSetup& s, bool headless);

// No Java part on a desktop: the menus' ads, leaderboards and links go to
// the desktop's stand-ins, registered under the activity's methods. A run
// without a window opens nothing on the desktop.
void installServices(bool headless);

// The exit code of a run that cannot open the resource archive (logged).
int noResources();

// The rate prompt's clock for runs that must repeat exactly (headless,
// recorded, replayed): a fixed day plus the game time run so far, so the
// prompt never depends on when the run happens. Being no wall-clock time,
// it stays out of the player's settings (RateAppLayer::setRunClock).
long repeatableSeconds();
