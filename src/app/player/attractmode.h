#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "app/player/autoplay.h"

class DesktopSession;

// The attract mode of a desktop game left alone: once the main menu has
// stood for kIdleSeconds of game time with no dialog over it and no input,
// a demo fight of the first level starts, played by the built-in fighter
// (cFightAutoplay). Any key, click or touch (that input is then used up), or
// the demo fight's own end, brings the main menu back.
//
// Contract: the demo keeps nothing: its fight raises no end screen (so no
// score reaches the leaderboards and no bonus or record is paid), the
// progress it plays on (the costume's price, coins picked up) is put back
// as it was before it started, and no save is written while it runs. A
// label over the fight says it is a demo. Its fingers are its own, not input: the
// caller hands them to the game without logging them, so a recorded run
// replays its demos from the same game state and seed.
class cAttractMode {
public:
    static constexpr int kIdleSeconds = 30;
    static constexpr int kDemoLevel = 0;

    cAttractMode(uint32_t seed, DesktopSession& session) : seed_(seed), session_(session) {}
    // Once a frame, before it runs. input: the player pressed a key, clicked
    // or touched since the last frame. Returns true when that input ended a
    // demo (it must not reach the menus). Appends the demo's fingers.
    bool step(bool input, std::vector<sAutoTouch>& fingers);
    bool playing() const { return demo_ != nullptr; }

private:
    bool idleMenu() const;
    void start();
    void stop(std::vector<sAutoTouch>& fingers, const char* why);

    uint32_t seed_;
    DesktopSession& session_;
    unsigned long idlesince_ = 0;
    bool idle_ = false;
    std::unique_ptr<cFightAutoplay> demo_;
    std::vector<uint8_t> kept_;  // the progress as it was before the demo
};
