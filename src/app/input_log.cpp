/*
 * Keeps a recorded run as a line-based text: a header, the settings, and then the elapsed time of
 * each frame with the input events that came before it. serialize() and parse() are a pair and
 * must agree on words, field order and the placing of events between frames. save() and load()
 * wrap them with the file handling, and readLogFile() decides what may be read at all. Reading is
 * strict: the first bad line ends it with an error that names the line.
 */
#include "app/input_log.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include "progress/levelnumbers.h"
#include "stages/stage3waveformation.h"

namespace {

using K = engine::InputEvent;

// The names are part of the file format and serve both writing and reading, so changing one makes
// older logs unreadable.
const struct {
    K::Kind kind;
    const char* name;
} kKinds[] = {
    {K::TouchBegan, "down"}, {K::TouchMoved, "move"},   {K::TouchEnded, "up"},
    {K::TouchCancelled, "cancel"}, {K::KeyDown, "keydown"}, {K::KeyUp, "keyup"},
    {K::Quit, "quit"},       {K::Background, "background"}, {K::Foreground, "foreground"},
    {K::Axis, "axis"},       {K::Hover, "hover"},
};

const char* kindName(K::Kind k) {
    for (const auto& e : kKinds)
        if (e.kind == k) return e.name;
    return "?";
}

bool kindFromName(const std::string& n, K::Kind& out) {
    for (const auto& e : kKinds)
        if (n == e.name) {
            out = e.kind;
            return true;
        }
    return false;
}

constexpr long kMaxFrames = 100000000;  // about 29 days at 40 frames a second
constexpr double kMaxFrameTime = 10.0;
// The ranges --fight and --enemies accept: a dojo level or the street; a
// formation the stage can hold.
constexpr int kMaxLevel = kStreetLevel;
constexpr int kMaxEnemies = cStage3WaveFormation::kMaxCount;

// About a day of play at 40 frames a second with a busy input; a larger file
// is not a log this program wrote.
constexpr size_t kMaxLogBytes = size_t(256) << 20;

// The whole of a log file, or false with the reason. Only regular files of
// at most kMaxLogBytes are read, so a device or a huge file cannot exhaust
// the memory; opening without blocking keeps a FIFO from stalling the start.
bool readLogFile(const std::string& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    // The checks use the opened descriptor and not the path, so they apply to the very file that
    // is read below, even if the path is replaced meanwhile.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode))
        error = path + (S_ISDIR(st.st_mode) ? " is a directory, not an input log" : " is not a regular file");
    else if (uint64_t(st.st_size) > kMaxLogBytes)
        error = path + " is larger than an input log can be (" + std::to_string(kMaxLogBytes >> 20) + " MiB)";
    // error doubles as the result of the checks above, so it has to be empty when it is passed in.
    if (!error.empty()) {
        ::close(fd);
        return false;
    }
    // One byte more than the file holds shows a file that grew meanwhile.
    text.resize(size_t(st.st_size) + 1);
    // For a file of 100 bytes the buffer holds 101. An unchanged file ends at n = 100, one that
    // grew fills the spare byte and gives 101, and one that shrank stops below 100.
    size_t n = 0;
    ssize_t got = 0;
    while (n < text.size() && (got = ::read(fd, &text[n], text.size() - n)) > 0) n += size_t(got);
    // Taken before the descriptor is closed, because close() may change errno.
    const int readError = got < 0 ? errno : 0;
    ::close(fd);
    if (readError || n != size_t(st.st_size)) {
        error = "cannot read " + path + ": " + (readError ? std::strerror(readError) : "it changed while being read");
        return false;
    }
    text.resize(n);
    return true;
}

}  // namespace

std::string InputLog::serialize() const {
    std::ostringstream out;
    // 17 significant digits are enough for a double to come back exactly the same, so a replay
    // gets the recorded frame times and not rounded ones.
    out.precision(17);
    out << "kestufight-input 1\nseed " << seed << "\nwindow " << width << " " << height << "\n";
    // Level 0 is a level and gets written; a negative number means no fight. An enemy count of 0
    // is left out.
    if (fight >= 0) out << "fight " << fight << "\n";
    if (enemies > 0) out << "enemies " << enemies << "\n";
    size_t e = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        // Events go ahead of the line of the frame they belong to: one with frame 2 follows two
        // frame lines, and parse() gives it 2 again because it has counted two frames by then. The
        // events must be in frame order, as e only moves forward, and one numbered past the last
        // frame is not written.
        for (; e < events.size() && events[e].frame <= long(f); ++e) {
            const auto& ev = events[e].ev;
            out << "event " << kindName(ev.kind) << " " << ev.id << " " << ev.x << " " << ev.y << " " << ev.key << "\n";
        }
        out << "frame " << frames[f] << "\n";
    }
    return out.str();
}

// Starts from an empty log and returns to one on failure, so the caller never sees half a file.
bool InputLog::parse(const std::string& text, std::string& error) {
    *this = InputLog();
    std::istringstream in(text);
    std::string line;
    long n = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(n) + ": " + why;
        *this = InputLog();
        return false;
    };
    bool header = false;
    while (std::getline(in, line)) {
        ++n;
        // Accepts files with Windows line ends, where getline leaves the carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string word, extra;
        ls >> word;
        if (!header) {
            // Reading extra succeeds only if something follows the last field, so trailing text
            // makes a line invalid here and in the records below.
            int version = 0;
            if (word != "kestufight-input" || !(ls >> version) || version != 1 || (ls >> extra))
                return fail("not a kestufight input log (expected \"kestufight-input 1\")");
            header = true;
        } else if (word == "seed") {
            // Read as a signed, wider number so that the range check can see a minus sign or a
            // value that is too large; read straight into an unsigned type, "-1" would wrap
            // around.
            long long s = -1;
            if (!(ls >> s) || s < 0 || s > 4294967295LL || (ls >> extra)) return fail("seed takes 0 to 4294967295");
            seed = uint32_t(s);
        } else if (word == "window") {
            int w = 0, h = 0;
            if (!(ls >> w >> h) || w < 64 || h < 64 || w > 8192 || h > 8192 || (ls >> extra))
                return fail("window takes a width and a height from 64 to 8192");
            width = w;
            height = h;
        } else if (word == "fight" || word == "enemies") {
            const bool isfight = word == "fight";
            const int top = isfight ? kMaxLevel : kMaxEnemies;
            int v = -1;
            if (!(ls >> v) || v < 0 || v > top || (ls >> extra))
                return fail(word + " takes a number from 0 to " + std::to_string(top));
            (isfight ? fight : enemies) = v;
        } else if (word == "frame") {
            double dt = -1;
            if (!(ls >> dt) || !std::isfinite(dt) || dt < 0 || dt > kMaxFrameTime || (ls >> extra))
                return fail("frame takes an elapsed time from 0 to 10 seconds");
            if (long(frames.size()) >= kMaxFrames) return fail("too many frames");
            frames.push_back(dt);
        } else if (word == "event") {
            std::string kind;
            // The kind is a placeholder until kindFromName() sets the real one; the frame is the
            // number of frame lines so far.
            Event e{long(frames.size()), {K::Quit}};
            if (!(ls >> kind) || !kindFromName(kind, e.ev.kind)) return fail("unknown event kind '" + kind + "'");
            if (!(ls >> e.ev.id >> e.ev.x >> e.ev.y >> e.ev.key) || !std::isfinite(e.ev.x) || !std::isfinite(e.ev.y) ||
                (ls >> extra))
                return fail("event takes a kind, a finger id, x, y and a key code");
            if (e.ev.kind == K::Axis && (e.ev.id < 0 || e.ev.id > 1 || e.ev.x < -1 || e.ev.x > 1))
                return fail("axis takes the stick axis 0 or 1 and a position from -1 to 1");
            events.push_back(e);
        } else {
            return fail("unknown record '" + word + "'");
        }
    }
    // Also reached when the file holds nothing but blank lines and comments.
    if (!header) return fail("the file is empty");
    if (frames.empty()) return fail("the log has no frames");
    return true;
}

// Writes beside the target and then renames, so a failed write leaves an earlier log at path
// untouched.
bool InputLog::save(const std::string& path, std::string& error) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << serialize();
        // One test covers it all: a stream that failed to open or to write stays in its failed
        // state. The block then closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// A file that cannot be read leaves the current log as it was; one that cannot be parsed leaves it
// empty.
bool InputLog::load(const std::string& path, std::string& error) {
    std::string text;
    if (!readLogFile(path, text, error)) return false;
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
