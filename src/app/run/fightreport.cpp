/*
 * Keeps one line per fight by comparing the global fight pointer and its flags after every frame
 * with what the last look saw. A changed pointer opens a line; the end screen, a fight that is
 * gone or the end of the run closes it through close(), which reads the totals if the fight still
 * exists. A closed line is not touched again, and text() turns the lines into the report that
 * write() stores.
 */
#include "app/run/fightreport.h"
#include <cinttypes>
#include <cstdio>
#include "app/player/fightstart.h"
#include "fight/base/actortables3.h"
#include "fight/play/fightresult3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/files/file_access.h"
#include "progress/userplay3.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/unlockrules.h"

namespace {

bool endscreenup() {
    UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
    return ui && (ui->getChildByTag(uitag::kWinScreen) || ui->getChildByTag(uitag::kFailedScreen));
}

const char* outcome() {
    switch (fightoutcome()) {
        case eFightOutcome::won: return "won";
        case eFightOutcome::lost: return "lost";
        default: return "running";
    }
}

}  // namespace

void cFightReport::frame() {
    const cStatePlay3* f = gameplay3;
    // A line left open is closed before the new one is pushed, because close() writes to
    // lines_.back().
    if (f != fight_) {
        // A fight left without an end screen (quit from the pause dialog).
        if (open_) close("left");
        fight_ = f;
        lost_ = screen_ = false;
        if (!f) return;
        sFightReportLine l;
        l.level = f->def.level();
        if (gameuser3) {
            l.costume = unlock::selectedcostume(*gameuser3);
            l.price = costumeinfos[l.costume].price;
            // The fight took the price when it loaded.
            l.coins = int64_t(gameuser3->money.Value()) + l.price;
        }
        lines_.push_back(l);
        open_ = true;
    }
    if (!open_ || !f) return;
    // A continue shows as the defeat flag going from set to clear within one fight, and is counted
    // before the end screen can close the line.
    if (lost_ && !f->playerlost) ++lines_.back().continues;
    lost_ = f->playerlost;
    const bool up = endscreenup();
    if (up && !screen_) {
        close(outcome());
        ++ended_;
    }
    screen_ = up;
}

void cFightReport::finish() {
    if (open_ && gameplay3 == fight_) close(outcome());
}

// end is kept as a pointer, so callers pass string literals.
void cFightReport::close(const char* end) {
    open_ = false;
    sFightReportLine& l = lines_.back();
    l.end = end;
    const cStatePlay3* f = gameplay3;
    if (!f || f != fight_) return;  // gone: only what its start showed
    const sFightResult r = fightresult(*f);
    l.picked = f->coinspicked;
    l.bonus = r.bonus;
    l.time = r.tick;
    l.ko = r.def.street() ? r.kills : r.ko;
    l.target = r.target;
    l.kills = r.kills;
}

std::string cFightReport::text() const {
    std::string t;
    char buf[320];
    std::snprintf(buf, sizeof buf, "run seed=%" PRIu32 " save=%s\n", seed_, savefound_ ? "file" : "none");
    t += buf;
    int n = 0;
    for (const sFightReportLine& l : lines_) {
        // The widest line has 93 characters of labels, eleven 32-bit numbers of up to 11, coins of
        // up to 20 and an end word of up to 7: 241 in all, inside the 320.
        std::snprintf(buf, sizeof buf,
                      "fight=%d level=%" PRId32 " costume=%" PRId32 " price=%" PRId32 " coins=%" PRId64
                      " picked=%" PRId32 " bonus=%" PRId32 " end=%s time=%" PRId32 " ko=%" PRId32 " target=%" PRId32
                      " kills=%" PRId32 " continues=%" PRId32 "\n",
                      ++n, l.level, l.costume, l.price, l.coins, l.picked, l.bonus, l.end, l.time, l.ko, l.target,
                      l.kills, l.continues);
        t += buf;
    }
    return t;
}

bool cFightReport::write(const std::string& path, std::string& error) const {
    const std::string t = text();
    std::string why;
    if (engine::replaceFile(path, t.data(), t.size(), why)) return true;
    error = "cannot write the report " + path + ": " + why;
    return false;
}
