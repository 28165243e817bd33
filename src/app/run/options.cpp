/*
 * Holds the help text and turns the command line into an AppOptions. parseOptions walks the
 * arguments once from left to right, returning false with a message at the first one it cannot
 * take, and afterwards checks the combinations that can be judged only when every option is known.
 * Numeric values go through toNumber, directly or by way of toLong, so they share one strict
 * format. File and folder names are stored as given; nothing here opens them.
 */
#include "app/run/options.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "progress/levelnumbers.h"
#include "stages/stage3waveformation.h"

// Limits and defaults are spelled out in this text (levels 0-19 and 20, 0-34 enemies, 1136x640),
// while the parser takes the level and enemy limits from constants. A change to those constants
// does not reach the text by itself.
const char* usageText() {
    return "usage: kestufight [options]\n"
           "  --headless          render offscreen (no window, no sound device)\n"
           "  --sound             offscreen runs (--headless, --replay) play through the sound\n"
           "                      device as a window run does (SDL_AUDIODRIVER picks the driver)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the final frame as a PNG\n"
           "  --window WxH        window or framebuffer size (default 1136x640)\n"
           "  --fullscreen        open the window on the full screen and remember it (F11 or\n"
           "                      Alt+Enter switch it in the window; the choice is remembered)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --save-dir DIR      folder for the save file and settings\n"
           "  --data DIR          folder holding Data/Resources.zip\n"
           "  --loose-data        developers: files in Data/ beside the archive replace its\n"
           "                      entries (otherwise only the archive's checked entries are read)\n"
           "  --record FILE       write every frame's time and input to FILE\n"
           "  --replay FILE       play a recorded FILE back, reproducing it exactly: in a window\n"
           "                      at its recorded speed with its sound, or with --headless offscreen\n"
           "  --replay-any-build  replay a log that another build of the game recorded (it may\n"
           "                      play a different game; without this such a log is refused)\n"
           "  --fight N           skip the menus and fight level N (0-19 dojo, 20 street)\n"
           "  --enemies N         put a fixed formation of N enemies (0-34) into the fight\n"
           "  --autoplay          the built-in player: with --fight it fights through the on-screen\n"
           "                      controls; without, it plays from launch through the menus\n"
           "  --campaign N        with --autoplay and no --fight: the built-in player plays the\n"
           "                      levels in order as a player without videos, in the strongest\n"
           "                      open costume it can pay for, until all are cleared or N fights\n"
           "                      have ended\n"
           "  --no-draw           with --headless: run every frame without drawing it (the game\n"
           "                      plays exactly as drawn; for measurements)\n"
           "  --report FILE       write one line per fight of the run (level, costume, coins,\n"
           "                      outcome, time, knock-outs) to FILE at the end\n"
           "  --gallery DIR       write every texture, mesh and fighter pose as PNGs into DIR\n"
           "  --verbose           log for developers too, on standard error: the stand-ins for\n"
           "                      ads and the game service, a controller plugged in, the\n"
           "                      resources still held after a fight\n"
           "  --help              show this text\n"
           "  --version           print the program's name and version\n"
           "controls:\n"
           "  fight     arrows or WASD steer, J punch, K kick, L or Space dash, Esc pauses;\n"
           "            a controller: the left stick or the d-pad steer, A punch, B kick,\n"
           "            X or the right shoulder dash, Start or Back pause\n"
           "  menus     arrows, the d-pad or the stick move the highlight; Enter, Space, A or\n"
           "            Start press it; Esc, B or Back go back\n"
           "  mouse     a click is a touch: the menus and the fight's on-screen joystick\n"
           "            and buttons\n"
           "  window    F11 or Alt+Enter switch the full screen\n"
           "environment:\n"
           "  KESTU_ARCHIVE_PASSWORD  password of Data/Resources.zip; unset or empty means the\n"
           "                          password the program was built with\n"
           "  SDL_AUDIODRIVER         SDL's sound driver; with --sound, \"disk\" writes the mix to\n"
           "                          SDL_DISKAUDIOFILE (44.1 kHz, signed 16-bit, stereo)\n"
           "exit status: 0 done, 1 the run failed, 2 a bad option or an unusable file it names\n";
}

namespace {
// Plain decimal digits only: strtol alone would also take leading blanks
// and a sign.
// long long: where long has 32 bits (wasm32) it holds no seed above 2^31.
bool toNumber(const char* s, long long lo, long long hi, long long& out) {
    // Demanding a digit first also turns away an empty string, "+5", " 5" and "-5", so no negative
    // number gets through whatever lo is.
    if (!s || *s < '0' || *s > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    // *end is not zero when text follows the digits, as in "12a" or "0x10", where reading stops at
    // the x. Base 10 reads "010" as 10. out keeps its value on every refusal.
    if (errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool toLong(const char* s, long lo, long hi, long& out) {
    long long v = 0;
    if (!toNumber(s, lo, hi, v)) return false;
    // The cast loses nothing: v already lies between lo and hi, which are longs.
    out = long(v);
    return true;
}
}  // namespace

// Fields whose options are absent keep what the caller put in o, and when an option is repeated
// the last value wins. On failure o may be partly filled, so it should be used only after true.
bool parseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option. It is accepted even if it starts with a dash: "--report --verbose"
        // names a file "--verbose". Empty values are refused, which lets an empty string in o mean
        // "not given".
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = a + " needs " + what + (i + 1 >= argc ? "" : ", not an empty value");
                return nullptr;
            }
            return argv[++i];
        };
        // Parsing goes on after this, so a bad option later on the line still fails and main
        // reports that instead of printing the help.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sound") {
            o.sound = true;
        } else if (a == "--frames") {
            const char* v = value("a frame count");
            if (!v) return false;
            // The comma expression sets the message and then returns false; the same form is used
            // below. The upper limit is the same number as the most frames an input log may hold.
            if (!toLong(v, 1, 100000000, o.frames))
                return error = "--frames takes a whole number from 1 up, not '" + std::string(v) + "'", false;
        } else if (a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--window") {
            const char* v = value("a size like 1136x640");
            if (!v) return false;
            // Splits at the first x: "1136x640" gives "1136" and "640", while "1136x640x2" leaves
            // "640x2" for the height, which toLong refuses. The limits match those of the window
            // record in an input log, so a size accepted here can be read back from a recording.
            const char* x = std::strchr(v, 'x');
            long w = 0, h = 0;
            std::string ws = x ? std::string(v, x) : "", hs = x ? std::string(x + 1) : "";
            if (!x || !toLong(ws.c_str(), 64, 8192, w) || !toLong(hs.c_str(), 64, 8192, h))
                return error = "--window takes WIDTHxHEIGHT, each 64 to 8192, not '" + std::string(v) + "'", false;
            o.width = int(w);
            o.height = int(h);
            // Tells a size that was asked for from the default, even when the two are equal.
            o.windowGiven = true;
        } else if (a == "--seed") {
            const char* v = value("a number");
            if (!v) return false;
            long long s = 0;
            if (!toNumber(v, 0, 4294967295LL, s))
                return error = "--seed takes a whole number from 0 to 4294967295, not '" + std::string(v) + "'", false;
            o.seed = uint32_t(s);
            o.seedGiven = true;
        } else if (a == "--save-dir") {
            const char* v = value("a folder");
            if (!v) return false;
            o.saveDir = v;
        } else if (a == "--data") {
            const char* v = value("a folder");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--fight" || a == "--enemies") {
            const bool fight = a == "--fight";
            const char* v = value(fight ? "a level number" : "an enemy count");
            if (!v) return false;
            long n = 0;
            // The same limits as for the fight and enemies records of an input log; they have to
            // stay equal for a recorded run to load again.
            const long hi = fight ? kStreetLevel : cStage3WaveFormation::kMaxCount;
            if (!toLong(v, 0, hi, n))
                return error = a + (fight ? " takes a level from 0 to " : " takes a count from 0 to ") +
                               std::to_string(hi) + ", not '" + v + "'",
                       false;
            (fight ? o.fight : o.enemies) = int(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-draw") {
            o.nodraw = true;
        } else if (a == "--report") {
            const char* v = value("a file name");
            if (!v) return false;
            o.report = v;
        } else if (a == "--campaign") {
            const char* v = value("a fight count");
            if (!v) return false;
            long n = 0;
            if (!toLong(v, 1, kMaxCampaignFights, n))
                return error = "--campaign takes a fight count from 1 to " + std::to_string(kMaxCampaignFights) +
                               ", not '" + v + "'",
                       false;
            o.campaign = int(n);
        } else if (a == "--loose-data") {
            o.looseData = true;
        } else if (a == "--replay-any-build") {
            o.replayAnyBuild = true;
        } else if (a == "--gallery") {
            const char* v = value("a folder");
            if (!v) return false;
            o.gallery = v;
        } else if (a == "--record" || a == "--replay") {
            const char* v = value("a file name");
            if (!v) return false;
            (a == "--record" ? o.record : o.replay) = v;
        } else {
            // Options are compared whole, so "--frames=5" ends here, as does a bare word without
            // dashes.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // These checks wait until the loop is done, so the order of the options on the command line
    // does not matter.
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return false;
    }
    if (o.replayAnyBuild && o.replay.empty()) {
        error = "--replay-any-build goes with --replay";
        return false;
    }
    if (o.nodraw && !o.headless) return error = "--no-draw needs --headless (a window always draws)", false;
    if (o.nodraw && !o.screenshot.empty()) return error = "--no-draw draws no frame for --screenshot to keep", false;
    // Level 0 is a valid fight, so a fight counts as given from 0 up. campaign is at least 1 when
    // given, so 0 means the option was absent.
    if (o.campaign > 0 && (!o.autoplay || o.fight >= 0 || !o.replay.empty()))
        return error = "--campaign needs --autoplay and no --fight or --replay (the player goes through the menus)",
               false;
    // A negative frames means --frames was not given. "--screenshot a.png" alone ends after 120
    // frames; adding "--frames 10" keeps the 10. With --headless no limit is filled in here.
    if (o.screenshot.size() && o.frames < 0 && !o.headless && o.replay.empty()) {
        // A window run with a screenshot still needs an end; a replay ends
        // with its log.
        o.frames = 120;
    }
    return true;
}
