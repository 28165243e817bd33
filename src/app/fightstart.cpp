#include "app/fightstart.h"
#include <cstdio>
#include "fight/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"

bool startfightwhenready(int level) {
    // The game's load has made its first state current once start-up is done.
    if (!gamegl3d || !gamegl3d->state) return false;
    gamegl3d->level = level;
    gamegl3d->streetmode = level > 19;
    gamegl3d->golevel(level);
    return true;
}

void printfightend(int level) {
    if (gameplay3)
        std::printf("fight level %d tick %d kills %d\n", gameplay3->level, gameplay3->tick, gameplay3->kills);
    else
        std::printf("fight level %d not running\n", level);
    std::fflush(stdout);
}
