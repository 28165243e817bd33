#pragma once
#include <cstdint>
#include <string>

// The command line of the desktop program.
struct AppOptions {
    bool headless = false;
    bool sound = false;  // an offscreen run plays through the sound device too
    bool help = false;
    bool version = false;  // print the name and version, then exit
    bool verbose = false;  // developers' log lines too (engine::logDebug)
    long frames = -1;      // run until closed
    std::string screenshot;
    int width = 1136, height = 640;
    uint32_t seed = 1;
    bool seedGiven = false;
    std::string saveDir;
    std::string dataDir;
    std::string gallery;
    std::string record;
    std::string replay;
    bool replayAnyBuild = false;  // replay a log another build recorded
    bool windowGiven = false;
    int fight = -1;           // level number to start after start-up (a dojo level or the street), -1 none
    int enemies = 0;          // a fixed test formation of that many enemies in the fight
    bool autoplay = false;    // the built-in player fights (needs fight)
    bool looseData = false;   // loose files in Data/ replace the archive's entries (developers)
    bool fullscreen = false;  // open the window on the full screen (and remember that)
    bool nodraw = false;      // a headless run that draws no frame (measurements)
    std::string report;       // where the fights' report goes (measurements), empty: none
    int campaign = 0;         // the built-in player plays a campaign of at most this many fights, 0: no campaign
};

// The most fights --campaign plays: twenty levels a hundred times over.
constexpr long kMaxCampaignFights = 2000;

// The program's exit status (usageText states them).
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;    // the run failed
constexpr int kExitBadInput = 2;  // a bad option or an unusable file or folder it names

// Parses argv; on a bad argument returns false with a message in error.
bool parseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
const char* usageText();
