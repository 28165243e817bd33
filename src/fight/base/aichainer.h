#pragma once
// The enemies' AI presets: short lists of steps. A step says where around the
// hero the enemy should stand (a waypoint dist + distrand x q/100 from him,
// turned by up to 120 degrees either way), how long it may take, and in which
// distance window (squared bounds, both strict) it attacks with which act
// state. The step that follows is drawn with rand() from a start index.
//
// Contract: every preset's last step has chance 1000, so a draw in 0 .. 999
// from any start index inside the preset ends inside it; every next index
// lies inside the preset.

struct sAIStep {
    int chance;      // cumulative threshold out of 1000
    float dist;      // base distance of the waypoint from the hero
    float distrand;  // extra distance, times a draw of 0 .. 99 hundredths
    int angmin;      // degrees: the angle offset is (draw mod (angmin + angrange)) - angmin
    int angrange;
    float mind2, maxd2;  // attack window, squared
    int waitticks;       // ticks allowed standing at the waypoint
    int timeout;         // ticks after which the step is left anyway
    int attackstate;     // act state started inside the window
    int nextonattack;    // start index of the draw after an attack
    int nextontimeout;   // start index of the draw after a timeout or a long wait
};

// Builds one preset.
class AIChainer {
public:
    int count = 0;
    int capacity = 0;
    int defaultnext = 0;  // next indices given to the steps added from now on
    sAIStep* steps = nullptr;

    explicit AIChainer(int cap);
    ~AIChainer();
    AIChainer(const AIChainer&) = delete;
    AIChainer& operator=(const AIChainer&) = delete;

    // Appends a step (angles 120 and 120, bounds squared); returns its index,
    // or -1 when the preset is full.
    int add(int chance, float dist, float distrand, float mind, float maxd, int waitticks, int timeout,
            int attackstate);
    // Hands the step array to the caller (delete[] it), leaving the chainer empty.
    sAIStep* release();
};

// The three presets, in the order of the enemy types' ai numbers. Each
// returns a new array the caller owns (delete[]).
sAIStep* AI_ken();
sAIStep* AI_tov();
sAIStep* AI_ryu();
