/*
 * Plays a demo fight when the main menu has been left alone for a while, and puts the player's
 * progress back afterwards. step() drives it all: without a demo it measures the idle time and
 * calls start(), with one it feeds the autoplay until input or the end of the fight calls stop().
 * start() and stop() are mirror images, and both depend on kept_ and on saving being held in
 * between.
 */
#include "app/player/attractmode.h"
#include "app/player/desktopsession.h"
#include "app/player/fightstart.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/base/log.h"
#include "progress/savecodec.h"
#include "progress/userplay3.h"
#include "ui/parts/rateapplayer.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"

namespace {

UILayer* menus() { return UILayer::ofScene(engine::Director::instance().runningScene()); }

// Idle time is counted in director steps, not by a clock, so this has to match the step rate.
constexpr unsigned long kTicksPerSecond = 40;

// What may be left over a fight that the demo leaves at any point.
constexpr int kFightDialogs[] = {uitag::kPauseDialog, uitag::kCountdown, uitag::kContinueOffer, uitag::kContinueVideo,
                                 uitag::kWaitDialog};

}  // namespace

// The main menu alone: no question over it (exit, more games, the rate
// prompt) and nothing else on the way in or out.
bool cAttractMode::idleMenu() const {
    UILayer* ui = menus();
    if (!ui || !gamegl3d || !gameuser3 || !ui->getChildByTag(uitag::kMainMenu)) return false;
    // The rate layer stays only while it asks (it removes itself otherwise);
    // the key hints are always there.
    for (engine::Node* c : ui->children()) {
        const int tag = c->tag();
        if ((tag != uitag::kMainMenu && tag != uitag::kLeaving && tag != uitag::kInputHints) ||
            dynamic_cast<RateAppLayer*>(c))
            return false;
    }
    return true;
}

// Relies on idleMenu() having found gameuser3 and gamegl3d. The progress is packed and saving is
// held before the fight starts, so nothing the demo wins can reach the save.
void cAttractMode::start() {
    savecodec::Record rec;
    gameuser3->toRecord(rec);
    kept_ = savecodec::pack(rec);
    session_.allowSaving(false);
    gameuser3->holdsaves(true);
    demo_ = std::make_unique<cFightAutoplay>(seed_);
    engine::logDebug("attract mode: a demo fight");
    startfightwhenready(kDemoLevel);
    if (UILayer* ui = menus()) ui->SetDemo(true);
}

// The fingers are released first, while the autoplay that pressed them still exists. The kept
// progress is loaded before saves are let through again; the other way round, the demo's progress
// could be written.
void cAttractMode::stop(std::vector<sAutoTouch>& fingers, const char* why) {
    demo_->release(fingers);
    demo_.reset();
    if (UILayer* ui = menus()) {
        for (int tag : kFightDialogs) ui->removeChildByTag(tag);
        ui->menuCallbackBackToMainMenu(nullptr);
        ui->SetDemo(false);
    }
    if (gamegl3d) gamegl3d->paused = false;
    if (gameuser3) {
        gameuser3->loadFromBytes(kept_.data(), kept_.size());
        gameuser3->holdsaves(false);
    }
    session_.allowSaving(true);
    engine::logDebug("attract mode: back to the main menu after %s", why);
}

bool cAttractMode::step(bool input, std::vector<sAutoTouch>& fingers) {
    const unsigned long now = engine::Director::instance().steps();
    if (demo_) {
        const eFightOutcome o = fightoutcome();
        if (input || o == eFightOutcome::won || o == eFightOutcome::lost) {
            stop(fingers, input                     ? "a key, button, click, touch or mouse move"
                          : o == eFightOutcome::won ? "the demo's win"
                                                    : "the demo's defeat");
            idle_ = false;
            // True only when input ended the demo, so the caller can tell that from a win or
            // defeat.
            return input;
        }
        demo_->step(fingers);
        return false;
    }
    const bool idle = !input && idleMenu();
    // The time is noted only when the menu becomes idle, so any input or dialog starts the wait
    // from zero.
    if (idle && !idle_) idlesince_ = now;
    idle_ = idle;
    if (idle && now - idlesince_ >= kIdleSeconds * kTicksPerSecond) start();
    return false;
}
