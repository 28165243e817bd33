#pragma once
#include <cstdint>
#include <vector>
#include "controls/buttonkeys.h"

// One synthesised finger event on the fight's controls, in the fight's
// interface units (the units of the joystick's and buttons' rectangles).
struct sAutoTouch {
    enum Kind { Down, Move, Up };
    Kind kind;
    int finger;  // 0 the joystick finger, 1 the button finger
    float x, y;
    int button = -1;  // the button finger's button (eButtonKey), else -1
};

// The built-in player of `--fight N --autoplay`. Once per fight tick it looks
// at the running fight (gameplay3) and moves at most two virtual fingers: one
// holds the joystick and pulls it towards where the hero should go, the
// other taps the punch, kick and dash buttons. It walks to the nearest enemy
// on his feet, punches and kicks it in reach, dashes away when three or more
// crowd him, walks over items when no enemy is close, walks round whatever
// holds him up on the way (a prop, another fighter), and steps out of the
// lane of a car coming at him.
//
// Contract: it only produces finger events; the caller turns them into the
// program's touch input (so they take the same path, and the same log, as a
// real finger). Its choices depend on the fight's state and its own random
// sequence seeded by the constructor, never on the game's rand(), so a run is
// the same for the same seed and does not disturb the game's random numbers.
// Between fights, and once the hero is down, it lifts both fingers.
class cFightAutoplay {
public:
    explicit cFightAutoplay(uint32_t seed);
    // Appends the events for the coming frame to out.
    void step(std::vector<sAutoTouch>& out);
    // Lifts every finger it holds (the fight is paused or over) and forgets
    // its timers; the next step looks at the fight afresh.
    void release(std::vector<sAutoTouch>& out);

private:
    struct sFinger {
        bool down = false;
        float x = 0, y = 0;
    };
    struct sTarget {
        bool found = false;
        float x = 0, y = 0, dist = 0;
        bool enemy = false;
    };

    uint32_t nextrandom();
    void liftall(std::vector<sAutoTouch>& out);
    void pullstick(float dx, float dy, std::vector<sAutoTouch>& out);
    void centrestick(std::vector<sAutoTouch>& out);
    // button: the code (and slot) of a fight button, eButtonKey.
    void tap(int button, std::vector<sAutoTouch>& out);
    sTarget choosetarget() const;
    bool crowded(float& awayx, float& awayy) const;
    bool carcoming(float& awayy) const;
    void fight(int tick, std::vector<sAutoTouch>& out);
    void approach(int tick, float dx, float dy, std::vector<sAutoTouch>& out);

    uint32_t rng_;
    sFinger stick_, button_;
    int lasttick_ = -2;
    int nextblow_ = 0;  // fight tick of the next button tap
    int lastdash_ = -1000;
    int combo_ = 0;  // taps left in the current punch or kick series
    int combobutton_ = BUTTON_PUNCH;
    int checktick_ = -1;          // start of the current check of the approach's progress
    float checkpos_[2] = {0, 0};  // the hero's position then
    int sidestepuntil_ = -1;      // walking round an obstacle until this tick
    float side_ = 1;              // which way round: +1 left of the target's line, -1 right
};
