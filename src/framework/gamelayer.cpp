/*
 * Ties the game to the engine's scene. A delayed start builds the device, the game and the loader;
 * from then on each engine update is one game tick, each draw is wrapped in the device's begin and
 * end, and touches and keys are turned into game events. The device and loader are file-wide, so
 * the static accessors reach them without a layer.
 */
#include "framework/gamelayer.h"
#include "controls/joykeys.h"
#include "framework/gamegl3d.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "graphics/graph20.h"
#include "platform/scene/action.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/director.h"
#include "platform/scene/node.h"
#include "progress/userplay3.h"
#include "resources/loader.h"

namespace {
cGraph20* g_graph = nullptr;
cLoader* g_loader = nullptr;
}  // namespace

cGraph20* GameLayer::graph() { return g_graph; }
cLoader* GameLayer::loader() { return g_loader; }

GameLayer* GameLayer::create() {
    auto* l = new GameLayer();
    l->init();
    l->autorelease();
    return l;
}

GameLayer::~GameLayer() {
    engine::Director::instance().keypadDispatcher().removeDelegate(this);
    for (auto*& s : slots)
        if (s) {
            s->release();
            s = nullptr;
        }
    // A layer removed before its delayed start has created nothing, so it must leave the shared
    // pointers alone.
    if (started_) shutdown();
}

void GameLayer::shutdown() {
    // The game unloads through the loader, so it goes first; the published
    // pointers stay valid while its states unload.
    if (gamegl3d) {
        cGameGL3D* g = gamegl3d;
        releaseref(g);
    }
    gamegl3d = nullptr;
    game = nullptr;
    delete g_loader;
    g_loader = nullptr;
    delete g_graph;
    g_graph = nullptr;
    started_ = false;
}

engine::Scene* GameLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    s->addChild(GameLayer::create(), 0, kTag);
    // Both layers have order 0, so the menu lies on top because it is added second.
    if (engine::Layer* menus = gamemakers ? gamemakers->makemenulayer() : nullptr) s->addChild(menus, 0, kMenuTag);
    return s;
}

bool GameLayer::init() {
    initWithColor({255, 255, 255, 255});
    // The one-second wait runs on a helper child, which removes itself once the start has been
    // made.
    engine::Node* starter = engine::Node::create();
    addChild(starter);
    starter->runAction(engine::Sequence::create({
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] { actionCallbackStart(); }),
        engine::RemoveSelf::create(),
    }));
    return true;
}

void GameLayer::actionCallbackStart() {
    started_ = true;
    auto* g = new cGameGL3D();
    gamegl3d = g;
    game = g;
    g_graph = new cGraph20();
    g_graph->color = {255, 255, 255, 255};
    g->graph = g_graph;
    // Needs the device made above, and must come before init, which reads the size that opening
    // the device sets.
    willEnterForground();
    g->init(g_graph->openwidth, g_graph->openheight);
    g_loader = new cLoader(g_graph);
    g->loader = g_loader;
    // Loading also enters the title state, which uses the game's graph and loader, so both are set
    // by now.
    g->load(*g_loader);
    g->reset();
    setTouchEnabled(true);
    engine::Director::instance().keypadDispatcher().addDelegate(this, 0);
    // Loading the game created the progress object, so it can be read only here; when the read
    // fails, the fresh progress is saved.
    if (gameuser3 && !gameuser3->load()) gameuser3->save();
    scheduleUpdate();
}

void GameLayer::willEnterForground() {
    engine::Size win = engine::Director::instance().winSize();
    float W = win.width, H = win.height;
    g_graph->open(W, H, 1, 1, L"");
    // Whole-number scale, rounded down: a width of 1138 gives 2 and a view 569 units wide, while
    // anything under 960 stays at 1.
    int s = int(W / 480);
    if (s > 1) {
        g_graph->scalex = g_graph->scaley = float(s);
        g_graph->vwidth = W / s;
        g_graph->vheight = H / s;
        g_graph->setCrop(0, 0, W / s, H / s);
    }
    g_graph->width = int(W);
    g_graph->height = int(H);
    g_graph->unitsperinch = unitsperinch();
}

void GameLayer::update(float) {
    if (g_graph) g_graph->unitsperinch = unitsperinch();
    if (gamegl3d) gamegl3d->update(1);
}

// The view's density over the pixels one interface unit covers in the
// letter-boxed picture.
float GameLayer::unitsperinch() {
    const engine::GLView* v = engine::Director::instance().openGLView();
    if (!v || !g_graph || v->pixelsPerInch() <= 0 || v->designResolutionSize().height <= 0) return 0;
    // For example, a viewport 1280 pixels high over 640 design units at scale 2 gives 4 pixels a
    // unit, so 320 pixels an inch become 80 units.
    const float pixelsPerUnit = float(v->viewport().h) / v->designResolutionSize().height * g_graph->scaley;
    return pixelsPerUnit > 0 ? v->pixelsPerInch() / pixelsPerUnit : 0;
}

void GameLayer::draw(const engine::Affine&) {
    if (!g_graph || !gamegl3d) return;
    g_graph->beginDraw();
    gamegl3d->draw(*g_graph);
    g_graph->endDraw();
}

void GameLayer::OnTouches(const std::vector<engine::Touch*>& touches, int kind) {
    if (!g_graph || !game) return;
    for (engine::Touch* t : touches) {
        engine::Vec2 v = t->locationInView();
        int slot = -1;
        if (kind == 1) {
            for (int i = 0; i < kSlots && slot < 0; ++i)
                if (!slots[i]) slot = i;
            // With all five slots taken a new finger is dropped, and its later moves and end find
            // no slot either.
            if (slot < 0) continue;
            // The slot keeps the touch beyond this call, so it holds a reference until the finger
            // lifts or the layer goes.
            t->retain();
            slots[slot] = t;
        } else {
            for (int i = 0; i < kSlots && slot < 0; ++i)
                if (slots[i] == t) slot = i;
            if (slot < 0) continue;
            // The position is already read and the slot number stays in the local, so the touch
            // can be let go before its up event is sent.
            if (kind == 0) {
                slots[slot]->release();
                slots[slot] = nullptr;
            }
        }
        const int action = kind == 1 ? ETT_DOWN : kind == 2 ? ETT_MOVE : ETT_UP;
        // Dividing by the scale turns view positions into game units: at scale 2, x 400 arrives as
        // 200.
        game->OnTouchEvent(touchevent(slot, action, v.x / g_graph->scalex, v.y / g_graph->scaley));
    }
}

bool GameLayer::keyInput(const engine::KeyInput& in) {
    if (!g_graph || !game || in.fromDevice()) return false;
    const SEvent ev = in.kind == engine::KeyInput::Axis ? joyaxisevent(in.code, in.value)
                                                        : joykeyevent(in.code, in.kind == engine::KeyInput::Pressed);
    return game->OnKeyEvent(ev);
}
