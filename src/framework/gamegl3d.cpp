#include "framework/gamegl3d.h"
#include "core/settingplay3.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "l10n/languages.h"
#include "progress/userplay3.h"
#include "resources/loader.h"
#include "resources/soundeffect.h"

namespace {
cAnimation* loadfont(cLoader& l, const char* path, int cw, int ch) {
    auto* a = new cAnimation();
    a->init(l.loadTexture(path, false), 16, 16, cw, ch, 0);
    a->offx = 0;
    a->offy = 0;
    return a;
}
}  // namespace

bool cGameGL3D::OnKeyEvent(const SEvent& ev) { return state ? state->OnKeyEvent(ev) : true; }
bool cGameGL3D::OnTouchEvent(const SEvent& ev) { return state ? state->OnTouchEvent(ev) : true; }

void cGameGL3D::draw(cGraph& g) {
    if (state) state->draw(g);
}

int cGameGL3D::update(int ticks) {
    if (!state) return 0;
    // Hold the state across its own process, so a switch made inside it
    // deletes it only afterwards.
    cGameState* s = state;
    ++s->refcount;
    s->process(ticks);
    releaseref(s);
    return 0;
}

void cGameGL3D::pushstate(cGameState* s) {
    if (s) {
        ++s->refcount;
        s->reset();
        s->getcontrol(*graph);
        s->process(1);
    }
    cGameState* old = state;
    state = s;
    releaseref(old);
}

void cGameGL3D::loadpushrelease(cGameState* s) {
    if (!s) return;
    s->load(*loader);
    pushstate(s);
    releaseref(s);
}

void cGameGL3D::goTitle() {
    if (gamemakers) loadpushrelease(gamemakers->maketitle());
}
void cGameGL3D::goPickLevel() {
    if (gamemakers) loadpushrelease(gamemakers->makepicklevel());
}
void cGameGL3D::goPickCos() {
    if (gamemakers) loadpushrelease(gamemakers->makepickcos());
}
void cGameGL3D::golevel(int n) {
    if (gamemakers) loadpushrelease(gamemakers->makefight(n));
}

void cGameGL3D::load(cLoader& l) {
    setting3 = new cSettingPlay3();
    gameuser3 = new cUserPlay3(kLanguageCount);
    herodata = gamemakers ? gamemakers->loadherodata(l) : nullptr;
    smallfont = loadfont(l, "GL3DData/ui/text01.png", 8, 9);
    bigfont = loadfont(l, "GL3DData/ui/text02.png", 8, 16);
    clicksound = l.loadSoundEffect("sfx/break_A1_08154.mp3");
    JoyUIload(l);
    goTitle();
}

void cGameGL3D::reset() {
    finished = 0;
    stepone = false;
    paused = false;
    streetmode = false;
    level = 0;
}

void cGameGL3D::unload() {
    releaseref(state);
    gameplay3 = nullptr;
    if (loader) {
        freeaniwitht(&smallfont, *loader);
        freeaniwitht(&bigfont, *loader);
        if (clicksound) loader->unloadSoundEffect(clicksound);
    }
    clicksound = nullptr;
    JoyUIunload();
    releaseref(gameuser3);
    releaseref(setting3);
    if (herodata && gamemakers) gamemakers->releaseherodata(herodata);
    herodata = nullptr;
}

// The controls' sheets arrive with the joystick and buttons.
void cGameGL3D::JoyUIload(cLoader&) {}
void cGameGL3D::JoyUIunload() {
    if (!loader) return;
    if (sticksheet) freeanicsswitht(&sticksheet, *loader);
    if (buttonsheet) freeanicsswitht(&buttonsheet, *loader);
}
void cGameGL3D::JoyUIdraw(cGraph&, cJoyStick&, cJoyButtonRect*, int) {}
