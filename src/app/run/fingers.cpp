/*
 * Carries fingers between three spaces: the log's pixels, design units and the fight's interface
 * units. BuiltInPlayers asks its players for a frame's fingers and turns them into input events in
 * log pixels; TouchFeeder takes such events, maps them back to design units and dispatches them as
 * engine touches. Both directions must use the same LogSurface, or a tap lands beside its button.
 */
#include "app/run/fingers.h"
#include <cmath>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "platform/scene/director.h"

namespace {

// A menu tap of the built-in player: a finger down and up at one spot, from
// design units (y up) to the log's pixels. Its own finger id, clear of the
// fight player's.
void menutapevents(const sMenuTap& t, const LogSurface& surface, std::vector<engine::InputEvent>& out) {
    using K = engine::InputEvent;
    const float h = engine::Director::instance().winSize().height;
    // Menu taps count y from the bottom, fromDesign() from the top: with a height of 320, y 100
    // becomes 220.
    const engine::Vec2 p = surface.fromDesign(t.x, h - t.y);
    engine::InputEvent e;
    e.id = 1002;
    e.x = p.x;
    e.y = p.y;
    e.kind = K::TouchBegan;
    out.push_back(e);
    e.kind = K::TouchEnded;
    out.push_back(e);
}

}  // namespace

// A surface 960 wide over a design width of 480 maps x 300 to 150; fromDesign() maps it back.
engine::Vec2 LogSurface::toDesign(float x, float y) const {
    const engine::Size d = engine::Director::instance().winSize();
    return {x * d.width / w, y * d.height / h};
}

engine::Vec2 LogSurface::fromDesign(float x, float y) const {
    const engine::Size d = engine::Director::instance().winSize();
    return {x * w / d.width, y * h / d.height};
}

bool isPress(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    return e.kind == K::KeyDown || e.kind == K::TouchBegan || e.kind == K::Hover ||
           (e.kind == K::Axis && std::abs(e.x) >= 0.5f);
}

bool isFinger(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    return e.kind == K::TouchBegan || e.kind == K::TouchMoved || e.kind == K::TouchEnded || e.kind == K::TouchCancelled;
}

engine::InputEvent autotouchevent(const sAutoTouch& t, const LogSurface& surface) {
    using K = engine::InputEvent;
    engine::InputEvent e;
    e.kind = t.kind == sAutoTouch::Down ? K::TouchBegan : t.kind == sAutoTouch::Move ? K::TouchMoved : K::TouchEnded;
    e.id = 1000 + t.finger;
    // One factor serves both axes; without a graph the units pass unscaled.
    const float scale = (gamegl3d && gamegl3d->graph) ? gamegl3d->graph->scalex : 1;
    const engine::Vec2 p = surface.fromDesign(t.x * scale, t.y * scale);
    e.x = p.x;
    e.y = p.y;
    return e;
}

void TouchFeeder::feed(const engine::InputEvent& e, const LogSurface& surface) {
    using K = engine::InputEvent;
    auto& td = engine::Director::instance().touchDispatcher();
    engine::Vec2 p = surface.toDesign(e.x, e.y);
    if (e.kind == K::TouchBegan) {
        // A second Began for a finger already down is dropped, as replacing the entry would lose a
        // touch that still has to be released.
        if (touches_.count(e.id)) return;
        auto* t = new engine::Touch(nextId_++);
        t->setLocationInView(p, true);
        touches_[e.id] = t;
        td.dispatch(engine::TouchPhase::Began, {t});
    } else if (e.kind == K::TouchMoved || e.kind == K::TouchEnded || e.kind == K::TouchCancelled) {
        auto it = touches_.find(e.id);
        if (it == touches_.end()) return;
        engine::Touch* t = it->second;
        t->setLocationInView(p, false);
        auto phase = e.kind == K::TouchMoved   ? engine::TouchPhase::Moved
                     : e.kind == K::TouchEnded ? engine::TouchPhase::Ended
                                               : engine::TouchPhase::Cancelled;
        td.dispatch(phase, {t});
        // An ended or cancelled touch is released only after its dispatch, which still uses it.
        if (phase != engine::TouchPhase::Moved) {
            touches_.erase(it);
            t->release();
        }
    }
}

TouchFeeder::~TouchFeeder() {
    for (auto& [id, t] : touches_) t->release();
}

BuiltInPlayers::BuiltInPlayers(const AppOptions& o, const RunSetup& s, bool menuplayer) {
    // A replay gets no fight player, as its log already holds the fingers.
    if (o.autoplay && s.fight >= 0 && !s.replaying) fight_ = std::make_unique<cFightAutoplay>(s.seed);
    if (menuplayer) menus_ = std::make_unique<cMenuAutoplay>(s.seed, o.campaign);
}

const std::vector<engine::InputEvent>& BuiltInPlayers::step(const LogSurface& surface) {
    // The returned list is reused: its contents hold until the next step().
    touches_.clear();
    taps_.clear();
    events_.clear();
    if (fight_) fight_->step(touches_);
    if (menus_) menus_->step(taps_, touches_);
    for (const sMenuTap& t : taps_) menutapevents(t, surface, events_);
    for (const sAutoTouch& t : touches_) events_.push_back(autotouchevent(t, surface));
    return events_;
}
