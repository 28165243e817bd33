/*
 * Starts a fight without the player going through the menus, and later puts its state into one
 * line of text. The start goes through the menu layer if the running scene has one, else straight
 * to the game object. The report reads gameplay3 when called, so it must be made while that fight
 * still exists.
 */
#include "app/player/fightstart.h"
#include <cstdio>
#include "fight/play/fightend3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "framework/printtime.h"
#include "platform/scene/director.h"
#include "progress/levelnumbers.h"
#include "ui/menus/uilayer.h"

bool startfightwhenready(int level) {
    // The game's load has made its first state current once start-up is done.
    if (!gamegl3d || !gamegl3d->state) return false;
    // The menu layer hands over to the fight the way its play button does.
    if (UILayer* menus = UILayer::ofScene(engine::Director::instance().runningScene())) {
        menus->StartFightDirect(level);
        return true;
    }
    gamegl3d->startfight(level);
    return true;
}

eFightOutcome fightoutcome() {
    const cStatePlay3* f = gameplay3;
    if (!f) return eFightOutcome::none;
    // Tested before the win, so a fight that meets both conditions counts as lost.
    if (f->playerlost) return eFightOutcome::lost;
    return fightwon(*f) ? eFightOutcome::won : eFightOutcome::running;
}

std::string fightendline(int level) {
    char name[32];
    // Numbered levels count from 0 here and from 1 in the text: level 0 prints as "level 1".
    if (isstreetlevel(level)) std::snprintf(name, sizeof name, "street");
    else std::snprintf(name, sizeof name, "level %d", level + 1);
    const eFightOutcome o = fightoutcome();
    if (o == eFightOutcome::none) return std::string(name) + ": not started";
    const cStatePlay3& f = *gameplay3;
    char time[32];
    // A tick below 0 is shown as time zero.
    printtime(time, sizeof time, "%d:%02d.%02d", f.tick < 0 ? 0 : f.tick);
    char ko[48];
    if (f.def.street()) std::snprintf(ko, sizeof ko, "KO %d", f.kills);
    else std::snprintf(ko, sizeof ko, "KO %d/%d", f.deadlist.count, fightkotarget(f));
    const char* how = o == eFightOutcome::won ? "won in" : o == eFightOutcome::lost ? "lost in" : "fighting at";
    char line[160];
    std::snprintf(line, sizeof line, "%s: %s %s, %s", name, how, time, ko);
    return line;
}

void printfightend(int level) {
    std::printf("%s\n", fightendline(level).c_str());
    // Flushed at once, so the line is not left in the buffer if the process ends abruptly.
    std::fflush(stdout);
}
