#include "fight/base/aichainer.h"

AIChainer::AIChainer(int cap) : capacity(cap > 0 ? cap : 0), steps(capacity ? new sAIStep[capacity]() : nullptr) {}

AIChainer::~AIChainer() { delete[] steps; }

int AIChainer::add(int chance, float dist, float distrand, float mind, float maxd, int waitticks, int timeout,
                   int attackstate) {
    if (count >= capacity) return -1;
    steps[count] = {chance,      dist,      distrand, 120,         120,         mind * mind,
                    maxd * maxd, waitticks, timeout,  attackstate, defaultnext, defaultnext};
    return count++;
}

sAIStep* AIChainer::release() {
    sAIStep* s = steps;
    steps = nullptr;
    count = capacity = 0;
    return s;
}

// Two positioning steps (their window 0.5 to 0.5 never holds the hero),
// then the attack that knocks down with the combo's last punch.
sAIStep* AI_ken() {
    AIChainer c(16);
    c.defaultnext = 2;
    c.add(450, 4, 2.5f, 0.5f, 0.5f, 40, 90, 36);
    c.add(650, 1.2f, 2.5f, 0.5f, 0.5f, 40, 90, 36);
    c.defaultnext = 0;
    c.add(1000, 0, 1.2f, 0, 1.25f, 6, 120, 16);
    return c.release();
}

// Positions, then kicks.
sAIStep* AI_tov() {
    AIChainer c(16);
    c.add(450, 4, 2.5f, 0.5f, 0.5f, 40, 60, 36);
    c.add(650, 1.2f, 2.5f, 0.5f, 0.5f, 40, 60, 36);
    c.add(1000, 0, 1.2f, 0, 1.25f, 6, 120, 22);
    return c.release();
}

// Positions wider, then punches up close or throws the energy ball from afar.
sAIStep* AI_ryu() {
    AIChainer c(16);
    c.defaultnext = 2;
    c.add(500, 4, 4.5f, 0.5f, 0.5f, 40, 120, 36);
    c.add(600, 1.2f, 4.5f, 0.5f, 0.5f, 40, 120, 36);
    c.defaultnext = 0;
    c.add(800, 0, 1.2f, 0, 1.25f, 6, 60, 4);
    c.add(1000, 3, 2, 0, 6, 20, 150, 31);
    return c.release();
}
