/*
 * Moves the displayed hero hit points toward the real value and steps through a ring of recent
 * hits; equal read and write indexes mean nothing waits.
 */
#include "fight/stateplay3gui.h"
#include "fight/actor3.h"
#include "fight/stage3.h"
#include "fight/stateplay3.h"
#include "framework/globals.h"
#include "graphics/graph.h"

void cStatePlay3gui::addhitlog(const sActorType3* type, int hpbefore, int hpafter, int hpmax) {
    hitlog[logwrite] = {type, hpbefore, hpafter, hpmax};
    logwrite = (logwrite + 1) % kLogSize;
}

void cStatePlay3gui::reset() {
    finished = 0;
    // Starting at the hero's own value keeps the display from counting up or down after a reset.
    shownhp = (gameplay3 && gameplay3->player) ? gameplay3->player->hp : 0;
    logread = logwrite = 0;
    logphase = false;
    logticks = 0;
}

int cStatePlay3gui::process(int) {
    if (gameplay3 && gameplay3->player) {
        const int hp = gameplay3->player->hp;
        if (shownhp > hp) --shownhp;
        else if (shownhp < hp) ++shownhp;
    }
    if (logread == logwrite) return 0;
    // Six ticks count up and the seventh flips the phase, so an entry holds for 14 ticks.
    if (logticks < 6) {
        ++logticks;
    } else {
        logticks = 0;
        if (logphase) {
            logphase = false;
            logread = (logread + 1) % kLogSize;
        } else {
            logphase = true;
        }
    }
    return 0;
}

void cStatePlay3gui::draw(cGraph& g) {
    if (gameplay3 && gameplay3->stage) gameplay3->stage->drawGUI(g);
    g.setcolor({255, 255, 255, 255});
}
