/*
 * Turns a recorded run into text, one record a line, and back, and moves that text to and from
 * disk. save writes what serialize builds; load reads the whole file and hands it to parse, which
 * gives up at the first bad line. Frames and events sit in two vectors joined by number: an
 * event's frame is the index of the frame it precedes, and events must stay sorted by it.
 * serialize and parse mirror each other, so a change to a record's fields or order has to be made
 * in both. The build check is separate from loading, so a caller has to ask for it.
 */
#include "app/run/input_log.h"
#include <cmath>
#include <sstream>
#include "buildconfig.h"
#include "gamedigest.h"
#include "platform/files/file_access.h"
#include "platform/gl/device_input.h"
#include "platform/scene/director.h"
#include "progress/levelnumbers.h"
#include "stages/stage3waveformation.h"

namespace {

using K = engine::InputEvent;

// One table serves writing and reading, so a kind reads back under the name it was written with. A
// kind missing here would be written as "?", which kindFromName refuses.
const struct {
    K::Kind kind;
    const char* name;
} kKinds[] = {
    {K::TouchBegan, "down"},
    {K::TouchMoved, "move"},
    {K::TouchEnded, "up"},
    {K::TouchCancelled, "cancel"},
    {K::KeyDown, "keydown"},
    {K::KeyUp, "keyup"},
    {K::Quit, "quit"},
    {K::Background, "background"},
    {K::Foreground, "foreground"},
    {K::Axis, "axis"},
    {K::ControllerGone, "controllergone"},
    {K::Hover, "hover"},
    {K::DeviceDown, "devicedown"},
    {K::DeviceUp, "deviceup"},
    {K::DeviceAxis, "deviceaxis"},
};

// A device event names an input its device has (gl/device_input.h).
bool knownDeviceEvent(const engine::InputEvent& e) {
    // For an axis, id is the axis number and key has to be 0; for keys and buttons, id is the
    // device and key the code on it.
    if (e.kind == K::DeviceAxis) return e.id >= 0 && e.id < engine::kPadAxisCount && e.x >= -1 && e.x <= 1 && !e.key;
    if (e.id == K::kKeyboardKeys) return !engine::keyName(e.key).empty();
    return e.id == K::kPadButtons && engine::padInputKnown(e.key);
}

// parse checks these kinds with knownDeviceEvent, because their key is a device's own code and not
// bound by kKeyCount.
bool isDeviceEvent(K::Kind k) { return k == K::DeviceDown || k == K::DeviceUp || k == K::DeviceAxis; }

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
// The refusal in parse spells this limit out as 10 seconds, so changing it means changing that
// text too.
constexpr double kMaxFrameTime = engine::Director::kMaxFrameTime;
// The ranges --fight and --enemies accept: a dojo level or the street; a
// formation the stage can hold.
constexpr int kMaxLevel = kStreetLevel;
constexpr int kMaxEnemies = cStage3WaveFormation::kMaxCount;

// Far past the largest window (8192 pixels), which a dragged mouse may leave
// a little; anything larger is not a position this program recorded.
constexpr float kMaxPixels = 1000000.0f;

// About a day of play at 40 frames a second with a busy input; a larger file
// is not a log this program wrote.
constexpr size_t kMaxLogBytes = size_t(256) << 20;

// The whole of a log file, or false with the reason (the shared reader
// takes regular files only, without blocking, up to the cap).
bool readLogFile(const std::string& path, std::string& text, std::string& error) {
    const engine::ReadStatus r = engine::readRegularFile(path, kMaxLogBytes, text, &error);
    if (r == engine::ReadStatus::Ok) return true;
    // Only this status gets a message of its own; the others keep the reader's. The shift turns
    // bytes into MiB: 268435456 >> 20 is 256.
    if (r == engine::ReadStatus::TooLarge)
        error = path + " is larger than an input log can be (" + std::to_string(kMaxLogBytes >> 20) + " MiB)";
    return false;
}

}  // namespace

// parse reads the two parts back as single words and joins them with one space, so neither may
// contain a blank.
std::string InputLog::thisBuild() { return std::string(KESTU_VERSION) + " " + KESTU_GAME_DIGEST; }

std::string InputLog::serialize() const {
    std::ostringstream out;
    // 17 significant digits bring a double back bit for bit, which frame times need for an exact
    // replay: 0.025 is written as 0.025000000000000001.
    out.precision(17);
    // A log read from version 1 is written back in its own form.
    out << "kestufight-input " << version << "\n";
    if (version >= 2) out << "build " << build << "\n";
    out << "seed " << seed << "\nwindow " << width << " " << height << "\n";
    // Level 0 is a real level, so only a negative fight is left out. parse starts from the
    // defaults, so an omitted line reads back as -1 here and as 0 for enemies.
    if (fight >= 0) out << "fight " << fight << "\n";
    if (enemies > 0) out << "enemies " << enemies << "\n";
    // Merges the two vectors in one pass: e only moves forward, which is why events must be
    // sorted. An event with frame 1 waits while f is 0 and is written just before the second frame
    // line; parse has then counted one frame and gives it 1 again. Events numbered past the last
    // frame are not written.
    size_t e = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        for (; e < events.size() && events[e].frame <= long(f); ++e) {
            const auto& ev = events[e].ev;
            out << "event " << kindName(ev.kind) << " " << ev.id << " " << ev.x << " " << ev.y << " " << ev.key << "\n";
        }
        out << "frame " << frames[f] << "\n";
    }
    return out.str();
}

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
    // A fresh InputLog carries this build's name. Left in place, it would make the first build
    // line look like a second one, and let a log without that line pass as recorded here.
    build.clear();
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string word, extra;
        ls >> word;
        if (!header) {
            version = 0;
            // Reading one more word has to fail, here and in each record below, so trailing text
            // on a line is an error.
            if (word != "kestufight-input" || !(ls >> version) || version < 1 || (ls >> extra))
                return fail("not a kestufight input log (expected \"kestufight-input " + std::to_string(kVersion) +
                            "\")");
            if (version > kVersion)
                return fail("recorded by a newer kestufight (input log version " + std::to_string(version) +
                            "; this one reads up to " + std::to_string(kVersion) + ")");
            header = true;
        } else if (word == "build" && version >= 2) {
            std::string number, digest;
            if (!(ls >> number >> digest) || (ls >> extra) || !build.empty())
                return fail("build takes the version and the game digest, once");
            build = number + " " + digest;
        } else if (word == "seed") {
            // Read wider than the field, so that -1 or 4294967296 is refused instead of wrapping
            // into a valid seed.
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
            // The count of frames so far is the index of the next frame line, so events come out
            // sorted. Quit only fills the field until kindFromName sets the real kind.
            Event e{long(frames.size()), {K::Quit}};
            if (!(ls >> kind) || !kindFromName(kind, e.ev.kind)) return fail("unknown event kind '" + kind + "'");
            if (!(ls >> e.ev.id >> e.ev.x >> e.ev.y >> e.ev.key) || (ls >> extra))
                return fail("event takes a kind, a finger id, x, y and a key code");
            if (!std::isfinite(e.ev.x) || !std::isfinite(e.ev.y) || std::fabs(e.ev.x) > kMaxPixels ||
                std::fabs(e.ev.y) > kMaxPixels)
                return fail("event position must be a number from -" + std::to_string(long(kMaxPixels)) + " to " +
                            std::to_string(long(kMaxPixels)) + " pixels");
            if (isDeviceEvent(e.ev.kind)) {
                if (!knownDeviceEvent(e.ev))
                    return fail("a device event names no key, controller button or axis the program knows");
            } else if (e.ev.key < 0 || e.ev.key >= engine::kKeyCount) {
                return fail("unknown key code " + std::to_string(e.ev.key) + " (the codes are 0 to " +
                            std::to_string(engine::kKeyCount - 1) + ")");
            }
            // The pixel limit above would let a stick position of 500 through, so axis events get
            // this narrower range.
            if (e.ev.kind == K::Axis && (e.ev.id < 0 || e.ev.id > 1 || e.ev.x < -1 || e.ev.x > 1))
                return fail("axis takes the stick axis 0 or 1 and a position from -1 to 1");
            events.push_back(e);
        } else {
            return fail("unknown record '" + word + "'");
        }
    }
    if (!header) return fail("the file is empty");
    if (version >= 2 && build.empty()) return fail("the log does not name the build that recorded it");
    if (frames.empty()) return fail("the log has no frames");
    return true;
}

bool InputLog::recordedByThisBuild(const std::string& path, std::string& why) const {
    if (build == thisBuild()) return true;
    why = build.empty() ? path +
                              " was recorded by an earlier kestufight, which did not note its build (input log "
                              "version " +
                              std::to_string(version) + ")"
                        : path + " was recorded by another build of kestufight (build " + build + "; this is " +
                              thisBuild() + ")";
    why += ": it may replay into a different game";
    return false;
}

bool InputLog::save(const std::string& path, std::string& error) const {
    const std::string text = serialize();
    std::string why;
    if (engine::replaceFile(path, text.data(), text.size(), why)) return true;
    error = "cannot write " + path + ": " + why;
    return false;
}

bool InputLog::load(const std::string& path, std::string& error) {
    std::string text;
    // A file that cannot be read leaves the log as it was; one that fails in parse leaves it reset
    // to the defaults.
    if (!readLogFile(path, text, error)) return false;
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
