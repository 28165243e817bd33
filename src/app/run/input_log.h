#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/gl/gl_view.h"

// A recorded run: the seed, the surface size, every frame's elapsed time and
// every input event with the frame it arrived before. Replaying it through
// the same program reproduces the run exactly.
//
// Text, one record a line:
//   kestufight-input 2
//   build 0.1 3fa90c1d2b7e4a58           (the version and the game digest of
//                                         the build that recorded it)
//   seed 1
//   window 1136 640
//   fight 20                          (optional: the run went straight into
//   enemies 5                          that fight, with that test formation)
//   frame 0.025                       (one line per frame, in order)
//   event down 3 512.5 300.25 0       (kind, finger id, x, y in pixels, key)
// Events belong to the frame whose line follows them. Kinds: down, move, up,
// cancel (fingers and the mouse, id -1), keydown and keyup (key = the
// engine's key code, id, x, y 0), axis (the controller's left stick: id 0
// for x, 1 for y, x = the position from -1 to 1), hover (the mouse moved
// with no button held, id -1, x and y in pixels), quit, background,
// foreground, controllergone (a controller was unplugged), and the device's
// own side of every key, button and axis change (devicedown and deviceup:
// id = the device as for keys, 0 keyboard or 1 controller, key = the input's code;
// deviceaxis: id = the controller axis, x = its position).
// The key codes are what reached the game through the player's bindings,
// so a replay plays the same whatever bindings it runs with; the device
// events let a binding chosen during the run be chosen again.
// Finger positions are pixels of the logged window size, whatever size the
// window had when they were made (it may have been resized or made full
// screen since), so a replay maps them back the same way.
//
// A log replays the same only on the build that recorded it: the game
// digest covers everything that decides a replay (the sources of the game
// and of its assets, the build settings that change it), so any other build
// may play a different game from the same input. Version 1 logs, from before
// the build line, name no build.
struct InputLog {
    static constexpr int kVersion = 2;
    // "<version> <game digest>" of this build.
    static std::string thisBuild();

    struct Event {
        long frame;
        engine::InputEvent ev;
    };
    uint32_t seed = 1;
    int width = 1136, height = 640;
    int fight = -1;   // the level of --fight, -1 for a run through the menus
    int enemies = 0;  // the size of the test formation of --enemies
    int version = kVersion;
    std::string build = thisBuild();  // empty for a version 1 log
    std::vector<double> frames;
    std::vector<Event> events;

    std::string serialize() const;
    // False with "line N: what is wrong" in error; the log is left empty then.
    bool parse(const std::string& text, std::string& error);
    bool save(const std::string& path, std::string& error) const;
    bool load(const std::string& path, std::string& error);
    // True when this build recorded the log; otherwise why says which build
    // did (or that the log does not say), naming `path`.
    bool recordedByThisBuild(const std::string& path, std::string& why) const;
};
