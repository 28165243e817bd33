/*
 * Draws the fight's heads-up display from the hero, stage and knock-out list it reads through
 * gameplay3, and from its own ring of recorded hits. Hits are written into the ring at one index;
 * process moves the reading index on as display time runs out and steps the shown hit points
 * towards the real ones. Drawing changes none of this state, so the timing depends on ticks and
 * not on frames. The bars share one helper that turns hit points into a screen x.
 */
#include "fight/play/stateplay3gui.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stage3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph.h"
#include "resources/loader.h"
#include "resources/sheetrelease.h"

namespace {
// Colours (a, r, g, b), premultiplied.
const cGraphColor kYellow{192, 192, 192, 0};
const cGraphColor kRed{192, 192, 0, 0};
const cGraphColor kGreen{192, 0, 192, 0};
const cGraphColor kWhite{255, 255, 255, 255};
const cGraphColor kNameColour{255, 255, 255, 192};

constexpr int kKORowLength = 25;  // portraits per row of the KO list (a level has at most 50)
constexpr float kKOScale = 0.5f;
constexpr float kKOTop = 42;  // just below the menus' KO counter (25 units from the top)

// A bar's fill end for hp of hpmax; hit points outside 0..hpmax (an
// overkill, a bad hpmax) are drawn as an empty or full bar.
int barend(float x0, int hp, int hpmax) {
    if (hpmax <= 0) return int(std::trunc(x0));
    // Clamping first keeps the fill inside the frame: with x0 100, 30 of 40 points end at 190, and
    // -5 points end at 100.
    hp = std::clamp(hp, 0, hpmax);
    return int(std::trunc(x0 + float(hp) * cStatePlay3gui::kBarWidth / float(hpmax)));
}

cAnimation* smallfont() { return gamegl3d ? gamegl3d->smallfont : nullptr; }
}  // namespace

void cStatePlay3gui::addhitlog(const sActorType3* type, int hpbefore, int hpafter, int hpmax) {
    hitlog[logwrite] = {type, hpbefore, hpafter, hpmax};
    logwrite = (logwrite + 1) % kLogSize;
}

void cStatePlay3gui::load(cLoader& l) {
    loader_ = &l;
    // The sheet of an earlier load is given back before the pointer is replaced, so loading twice
    // does not strand it.
    freeaniwitht(&faces, l);
    faces = new cAnimation();
    faces->init(l.loadTexture("GL3DData/t/face_play.png", true), 4, 4, 0, 0, 0);
}

void cStatePlay3gui::unload() {
    if (loader_) freeaniwitht(&faces, *loader_);
    loader_ = nullptr;
}

void cStatePlay3gui::reset() {
    finished = 0;
    // Starting level with the hero keeps the bar from sliding at the start, which is why the hero
    // must be reset before this runs.
    shownhp = (gameplay3 && gameplay3->player) ? gameplay3->player->hp : 0;
    // Equal indexes mean an empty queue, so old entries can stay in the array unseen.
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
    // Six ticks count up from 0 to 6 and the seventh flips the half; after the second seven the
    // entry is dropped and the next one starts from zero.
    if (logticks < kLogHalfTicks - 1) {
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
    const float h = g.vheight;
    const float x0 = (g.vwidth - kBarWidth) / 2;
    const cActor3* hero = gameplay3 ? gameplay3->player : nullptr;
    if (hero) drawherobar(g, x0, h);
    if (logread != logwrite) drawhitlog(g, x0, h);
    if (hero) drawhero(g, x0, h);
    if (gameplay3 && gameplay3->stage) gameplay3->stage->drawGUI(g);
    // The stage's overlay may leave another colour set, and drawkolist sets none itself.
    g.setcolor(kWhite);
    drawkolist(g);
}

void cStatePlay3gui::drawherobar(cGraph& g, float x0, float h) const {
    const cActor3* hero = gameplay3->player;
    const int s = barend(x0, shownhp, hero->hpmax);
    const int a = barend(x0, hero->hp, hero->hpmax);
    const float top = h - 50, bottom = h - 42;
    // The strip between real and shown points is red while the bar falls and green while it rises.
    // With x0 0 and hpmax 100, a drop from 50 to 30 gives yellow up to 36 and red from 37 to 60,
    // shrinking as shownhp catches up.
    if (a < s) g.drawFilledRect(kRed, {float(a + 1), float(s), top, bottom});
    else if (a > s) g.drawFilledRect(kGreen, {float(s + 1), float(a), top, bottom});
    g.drawFilledRect(kYellow, {x0, float(std::min(a, s)), top, bottom});
    g.drawRect(kWhite, {x0, x0 + kBarWidth, top, bottom});
}

void cStatePlay3gui::drawhitlog(cGraph& g, float x0, float h) const {
    const sHitLog3& e = hitlog[logread];
    if (e.type && e.type->name) {
        g.setcolor(kNameColour);
        // Right-aligns the name at x0 + 156, allowing 7 units per byte: a five-letter name starts
        // at x0 + 121.
        g.drawtext(x0 + 156 - 7 * float(std::strlen(e.type->name)), h - kHudTop, smallfont(), e.type->name);
    }
    g.setcolor(kWhite);
    if (e.type && faces && faces->texture) faces->drawframe(g, e.type->face, x0 + 138, h - 34, false);
    g.drawFilledRect(kYellow, {x0, float(barend(x0, e.hpafter, e.hpmax)), h - 39, h - 33});
    g.drawRect(kWhite, {x0, x0 + kBarWidth, h - 39, h - 33});
}

void cStatePlay3gui::drawhero(cGraph& g, float x0, float h) const {
    const sActorType3* t = gameplay3->player->type;
    g.setcolor(kWhite);
    if (!t) return;
    if (faces && faces->texture) faces->drawframe(g, t->face, x0 - 18, h - 34, false);
    if (t->name) g.drawtext(x0 - 36, h - kHudTop, smallfont(), t->name);
}

// The dojo's knock-outs in order, centred under the menus' KO counter.
void cStatePlay3gui::drawkolist(cGraph& g) const {
    if (!gameplay3 || !faces || !faces->texture) return;
    const sIntList3& ko = gameplay3->deadlist;
    const float step = float(faces->framew) * kKOScale + 1;
    for (int i = 0; i < ko.count; ++i) {
        const int row = i / kKORowLength, col = i % kKORowLength;
        // The last row may be short and is centred by its own length: 30 knock-outs give rows of
        // 25 and 5.
        const int inrow = std::min(ko.count - row * kKORowLength, kKORowLength);
        const float left = (g.vwidth - step * float(inrow)) / 2;
        const float cx = left + step * (float(col) + 0.5f);
        const float cy = kKOTop + step * (float(row) + 0.5f);
        faces->drawframescale(g, ko.items[i], cx, cy, kKOScale, kKOScale, false);
    }
}
