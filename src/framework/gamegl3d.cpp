#include "framework/gamegl3d.h"
#include <cmath>
#include <cstring>
#include "controls/joykeys.h"
#include "platform/base/keypad.h"
#include "controls/joysheet.h"
#include "controls/joystick.h"
#include "core/settingplay3.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph.h"
#include "l10n/languages.h"
#include "progress/userplay3.h"
#include "resources/loader.h"
#include "resources/sheetrelease.h"
#include "resources/soundeffect.h"

namespace {
cAnimation* loadfont(cLoader& l, const char* path, int cw, int ch) {
    auto* a = new cAnimation();
    // 16 by 16 cells; the closing 0 makes the frame count 16 * 16 = 256.
    a->init(l.loadTexture(path, false), 16, 16, cw, ch, 0);
    // init centres a frame on the drawing point; zero offsets put its top left corner there
    // instead.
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

// Resets s, gives it control and runs its first tick before making it current, so during that tick
// `state` still names the old screen. Counting up first keeps s alive even when it is already the
// current state. A null s just drops the current one.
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
void cGameGL3D::golevel(const sFightDef& def) {
    if (gamemakers) loadpushrelease(gamemakers->makefight(def));
}
sFightDef cGameGL3D::startfight(int n) {
    level = n;
    const sFightDef def(n);
    golevel(def);
    return def;
}

void cGameGL3D::load(cLoader& l) {
    setting3 = new cSettingPlay3();
    gameuser3 = new cUserPlay3(kLanguageCount);
    herodata = gamemakers ? gamemakers->loadherodata(l) : nullptr;
    smallfont = loadfont(l, "GL3DData/ui/text01.png", 8, 9);
    bigfont = loadfont(l, "GL3DData/ui/text02.png", 8, 16);
    clicksound = l.loadSoundEffect("sfx/break_A1_08154.mp3");
    JoyUIload(l);
    // Comes last so that the first screen loads with the shared resources in place.
    goTitle();
}

void cGameGL3D::reset() {
    finished = 0;
    stepone = false;
    paused = false;
    level = 0;
}

void cGameGL3D::unload() {
    releaseref(state);  // a fight clears gameplay3 itself as it goes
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

// Both sheets hold a reference of their own to the one texture, so each can
// be freed with its texture like any other sheet.
void cGameGL3D::JoyUIload(cLoader& l) {
    sticksheet = new cAnimationCss();
    sticksheet->init(l.loadTexture(kJoySheetPath, true), css_joys, kJoyStickFrames);
    buttonsheet = new cAnimationCss();
    // One frame table serves both sheets: the stick's frames come first and the buttons' start at
    // kJoyStickFrames.
    buttonsheet->init(l.loadTexture(kJoySheetPath, true), css_joys + kJoyStickFrames, kJoyButtonFrames);
    buttonsheet->offx = kJoyButtonOffset;
    buttonsheet->offy = kJoyButtonOffset;
}

void cGameGL3D::JoyUIunload() {
    if (!loader) return;
    freeanicsswitht(&sticksheet, *loader);
    freeanicsswitht(&buttonsheet, *loader);
}

void cGameGL3D::JoyUIdraw(cGraph& g, cJoyStick& stick, cJoyButtonRect* buttons, int count, float scale) {
    if (!sticksheet || !buttonsheet) return;
    const cGraphColor tint(96, 96, 96, 96);
    const float cx = float(stick.cx), cy = float(stick.cy);
    // At the layout's own size the pictures go through drawframe, whose
    // whole-unit placement the desktop's frames were made with.
    auto frame = [&](cAnimationCss* sheet, int f, float x, float y) {
        g.setcolor(tint);
        if (scale == 1) sheet->drawframe(g, f, x, y, false);
        else sheet->drawframescale(g, f, x, y, scale, scale, false);
    };
    frame(sticksheet, 0, cx - kJoyRingCorner * scale, cy - kJoyRingCorner * scale);
    // The pull itself is unlimited; only the knob stays near the centre.
    double px = stick.pullx, py = stick.pully;
    const double travel = kJoyKnobTravel * scale, len2 = px * px + py * py;
    if (len2 > travel * travel) {
        const double k = travel / std::sqrt(len2);
        px *= k;
        py *= k;
    }
    frame(sticksheet, 1, cx - kJoyKnobCorner * scale + float(px), cy - kJoyKnobCorner * scale + float(py));
    for (int i = 0; buttons && i < count; ++i)
        frame(buttonsheet, 2 * (i % 3) + (buttons[i].pressed() ? 1 : 0), float(buttons[i].cx), float(buttons[i].cy));
    // With keys or a controller in use, each button names what works it.
    const engine::InputDevice device = engine::lastInputDevice();
    if (device == engine::InputDevice::Pointer || !bigfont) return;
    for (int i = 0; buttons && i < count; ++i) {
        const char* name = joykeyname(i % 3, device == engine::InputDevice::Pad);
        if (!name) continue;
        // At the button's lower right, dark under white so it reads on any floor.
        const float w = float(bigfont->framew - 1) * float(std::strlen(name));
        const float x = float(buttons[i].cx) + 22 * scale - w, y = float(buttons[i].cy) + 8 * scale;
        g.setcolor({255, 0, 0, 0});
        g.drawtext(x + 1, y + 1, bigfont, name);
        g.setcolor({255, 255, 255, 255});
        g.drawtext(x, y, bigfont, name);
    }
}
