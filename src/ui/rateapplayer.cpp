/*
 * Shows the rating prompt as a layer that lives from a delayed check to a fade-out. The check
 * compares the due time with the installed clock, then opens a dialog or leaves. Dialog answers
 * return to this layer as the delegate, and ExitRate ends each answered path. The due time sits in
 * the user settings, or in a plain variable in run-only mode, and is reached through ratetime and
 * setratetime alone.
 */
#include "ui/rateapplayer.h"
#include <ctime>
#include <string>
#include "bridge/objcalls.h"
#include "platform/action.h"
#include "platform/director.h"
#include "platform/label_ttf.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/user_default.h"
#include "ui/uitools.h"

namespace {
long systemClock() { return static_cast<long>(std::time(nullptr)); }
RateAppLayer::Clock g_clock = systemClock;
bool g_runonly = false;  // the rate time lives in g_runtime, not in the settings
long g_runtime = 0;

// Both sources give 0 when no time has been set, which isRateTime takes as the first check.
long ratetime() {
    if (g_runonly) return g_runtime;
    return engine::UserDefault::instance().getIntegerForKey(RateAppLayer::kSetting, 0);
}

void setratetime(long when) {
    if (g_runonly) {
        g_runtime = when;
        return;
    }
    auto& ud = engine::UserDefault::instance();
    ud.setIntegerForKey(RateAppLayer::kSetting, int(when));
    // Written out at once, so the new time does not wait for a later save.
    ud.flush();
}
}  // namespace

// A null clock falls back to the system's, so g_clock can be called without a test.
void RateAppLayer::setClock(Clock now) {
    g_clock = now ? now : systemClock;
    g_runonly = false;
}

// setClock turns run-only mode off, so the flag is raised after it. Clearing g_runtime makes each
// run start without a due time.
void RateAppLayer::setRunClock(Clock now) {
    setClock(now);
    g_runonly = true;
    g_runtime = 0;
}

long RateAppLayer::now() { return g_clock(); }

RateAppLayer* RateAppLayer::create() {
    auto* l = new RateAppLayer();
    l->autorelease();
    return l;
}

RateAppLayer::RateAppLayer() {
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { CheckRateApp(0); }),
    }));
}

// The first check cannot open the prompt: at time 5000 it stores 5000 + 1800 = 6800 and answers
// false. A later check is due once the clock reads 6800 or more.
bool RateAppLayer::isRateTime() {
    const long when = ratetime();
    if (when > 0) return now() >= when;
    setratetime(now() + kFirstDelay);
    return false;
}

void RateAppLayer::CheckRateApp(float) {
    if (!isRateTime()) {
        ExitRate(0);
        return;
    }
    showPrompt();
}

// Builds the dialog with an empty message and lays its own texts and stars over it at fixed
// offsets from the screen's centre. The layer is the dialog's delegate, and the tag given to
// addChild is the one menuCallbackStar looks for.
void RateAppLayer::showPrompt() {
    AlertLayer* dialog = AlertLayer::create("", kRateDialog, this, ALERT_OK_CANCEL);
    if (!dialog) return;
    addChild(dialog, 0, kRateDialog);
    const engine::Size win = engine::Director::instance().winSize();
    const float cx = win.width / 2, cy = win.height / 2;
    const struct {
        const char* key;
        float size, y;
    } lines[] = {{"dlg_rateAppTitle", 38, cy + 120}, {"dlg_rateAppMsg1", 30, cy + 70}, {"dlg_rateAppMsg2", 32, cy - 70}};
    // The three lines get the tags 1010, 1011 and 1012, from the title down.
    int tag = kFirstLine;
    for (const auto& line : lines) {
        // Each line has a width limit that leaves 120 free on either side of the screen.
        auto* label = engine::LabelTTF::create(UIString(line.key), UIFont(true), line.size, win.width - 240,
                                               engine::TextAlignment::Center);
        label->setAnchorPoint(0.5f, 0.5f);
        label->setPosition(cx, line.y);
        dialog->addChild(label, 0, tag++);
    }
    // The whole row of stars is one invisible button that rates.
    engine::Menu* menu = dialog->GetMenu();
    auto* area = engine::MenuItemSprite::create(engine::Sprite::create("star.png"), engine::Sprite::create("star.png"),
                                                nullptr, [this](engine::Ref* r) { menuCallbackStar(r); });
    engine::Size star = area->contentSize();
    // Guards the divisions below; without a menu or an image size the stars are plain decoration.
    if (menu && star.width > 0 && star.height > 0) {
        // Brings the image to 350 x 70 whatever its own size, enough for five stars at steps of
        // 70.
        area->setScaleX(350 / star.width);
        area->setScaleY(70 / star.height);
        area->setOpacity(0);
        engine::Vec2 at = menu->position();
        // Children of the menu are placed relative to it: with the menu at (400, 100) and the
        // centre at (480, 320), the area goes to (80, 220).
        area->setPosition(cx - at.x, cy - at.y);
        menu->addChild(area);
    }
    for (int i = -2; i <= 2; ++i) {
        auto* s = engine::Sprite::create("star.png");
        s->setAnchorPoint(0.5f, 0.5f);
        s->setScale(0.7f);
        // The row is centred on the middle star, so the outer ones lie 140 to either side.
        s->setPosition(cx + 70.0f * float(i), cy);
        dialog->addChild(s);
    }
}

// Goes through the OK button instead of calling onAlertOk, so a star tap does whatever a press on
// OK does. A missing link in the chain ends it quietly.
void RateAppLayer::menuCallbackStar(engine::Ref*) {
    auto* dialog = static_cast<AlertLayer*>(getChildByTag(kRateDialog));
    engine::Menu* menu = dialog ? dialog->GetMenu() : nullptr;
    engine::Node* ok = menu ? menu->getChildByTag(AlertLayer::kOk) : nullptr;
    if (ok) static_cast<engine::MenuItem*>(ok)->activate();
}

// Runs once for each dialog: the first OK thanks the player and opens the store page if there is
// an address, the second sets the long delay and closes the layer.
void RateAppLayer::onAlertOk(AlertLayer* dialog) {
    if (dialog->tag() == kRateDialog) {
        if (AlertLayer* thanks = AlertLayer::create(UIString("dlg_thanks"), kThanksDialog, this, ALERT_OK))
            addChild(thanks, 0, kThanksDialog);
        const std::string page = ObjCalls::RatePageAddress();
        if (!page.empty()) ObjCalls::OpenURL(page.c_str());
        else engine::logInfo("rate: no store page to open");
    } else if (dialog->tag() == kThanksDialog) {
        ExitRate(now() + kRatedDelay);
    }
}

void RateAppLayer::onAlertCancel(AlertLayer* dialog) {
    // Tests the tag so that a cancel from the thanks dialog would not set the shorter delay.
    if (dialog->tag() == kRateDialog) ExitRate(now() + kRefusedDelay);
}

void RateAppLayer::ExitRate(long when) {
    if (when > 0) setratetime(when);
    // Clears old actions first; after runAction it would cancel the fade, and the layer would stay
    // in the scene.
    stopAllActions();
    runAction(engine::Sequence::create({engine::FadeTo::fadeOut(1.0f), engine::RemoveSelf::create()}));
}
