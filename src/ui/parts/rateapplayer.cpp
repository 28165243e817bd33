/*
 * Runs the rating prompt as a short chain: the constructor queues a delayed check, the check
 * either opens the dialog or leaves, and the dialog's answer comes back through onAlertOk or
 * onAlertCancel. Both ways out go through ExitRate, which may store the next due time and then
 * fades the layer away. The clock and the choice of where the due time is kept are file-wide, so
 * they apply to every layer and should be set before one makes its check.
 */
#include "ui/parts/rateapplayer.h"
#include <ctime>
#include <string>
#include <vector>
#include "bridge/objcalls.h"
#include "platform/scene/action.h"
#include "platform/text/bmfont.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "platform/base/log.h"
#include "platform/scene/sprite.h"
#include "platform/files/user_default.h"
#include "ui/parts/uitools.h"

namespace {
long systemClock() { return static_cast<long>(std::time(nullptr)); }
RateAppLayer::Clock g_clock = systemClock;
bool g_runonly = false;  // the rate time lives in g_runtime, not in the settings
// Zero stands for "not set yet", the same as the default read from the stored setting.
long g_runtime = 0;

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
    ud.flush();
}
}  // namespace

// Installing an ordinary clock also leaves run-only mode, so the due time comes from the stored
// setting again.
void RateAppLayer::setClock(Clock now) {
    g_clock = now ? now : systemClock;
    g_runonly = false;
}

void RateAppLayer::setRunClock(Clock now) {
    setClock(now);
    // Has to follow setClock, which clears this flag.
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
    // The check runs as an action of this layer, so stopAllActions in ExitRate also cancels one
    // still waiting.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { CheckRateApp(0); }),
    }));
}

// With nothing stored at time 1000, this stores 1000 + 1800 = 2800 and answers false; from 2800 on
// it answers true. A due time is left in place here, and moves on when the prompt is answered.
bool RateAppLayer::isRateTime() {
    const long when = ratetime();
    if (when > 0) return now() >= when;
    setratetime(now() + kFirstDelay);
    return false;
}

void RateAppLayer::CheckRateApp(float) {
    if (!isRateTime()) {
        // Zero keeps the stored due time as it is and just removes the layer.
        ExitRate(0);
        return;
    }
    showPrompt();
}

// The order of the steps matters: texts and stars go into the dialog first, then layoutCard
// arranges it, and the tap area comes last because it reads where the stars ended up.
void RateAppLayer::showPrompt() {
    AlertLayer* dialog = AlertLayer::create("", kRateDialog, this, ALERT_OK_CANCEL);
    if (!dialog) return;
    addChild(dialog, 0, kRateDialog);
    const engine::Size win = engine::Director::instance().winSize();
    const float cx = win.width / 2, cy = win.height / 2;
    // The lines are in the plain font, which is a bitmap font (a .fnt): a
    // system-font label would look for it among the font files and fall back
    // to other faces. Their sizes are pixel heights, so each is scaled from
    // the font's line height.
    const struct {
        const char* key;
        float size, y;
    } lines[] = {
        {"dlg_rateAppTitle", 38, cy + 120}, {"dlg_rateAppMsg1", 30, cy + 70}, {"dlg_rateAppMsg2", 32, cy - 70}};
    int tag = kFirstLine;
    for (const auto& line : lines) {
        auto* label = engine::LabelBMFont::create(UIString(line.key), UIFont(true), 0, engine::TextAlignment::Center);
        if (!label) return;  // the dialog stays, with its buttons
        const int lineHeight = label->font().lineHeight();
        // A 38-pixel title in a font of line height 76 gets scale 0.5. A line height of zero would
        // divide by zero, so the label then keeps its natural size.
        label->setScale(lineHeight > 0 ? line.size / float(lineHeight) : 1.0f);
        // Comes after setScale because FitWidth measures the width at the current scale.
        FitWidth(label, win.width - 240);
        label->setAnchorPoint(0.5f, 0.5f);
        label->setPosition(cx, line.y);
        dialog->addChild(label, 0, tag++);
    }
    std::vector<engine::Node*> stars;
    // Five stars, 70 apart, from cx - 140 to cx + 140; stars[2] is the middle one.
    for (int i = -2; i <= 2; ++i) {
        auto* s = engine::Sprite::create("star.png");
        s->setAnchorPoint(0.5f, 0.5f);
        s->setScale(0.7f);
        s->setPosition(cx + 70.0f * float(i), cy);
        dialog->addChild(s);
        stars.push_back(s);
    }
    dialog->layoutCard();
    // The whole row of stars is one invisible button that rates, over the
    // stars where the card put them.
    engine::Menu* menu = dialog->GetMenu();
    auto* area = engine::MenuItemSprite::create(engine::Sprite::create("star.png"), engine::Sprite::create("star.png"),
                                                nullptr, [this](engine::Ref* r) { menuCallbackStar(r); });
    engine::Size star = area->contentSize();
    // The size is a divisor below, so an empty image gets no tap area; the dialog's own buttons
    // still work.
    if (menu && star.width > 0 && star.height > 0) {
        // Stretches one star image over the whole row, five steps of 70 wide: a 100 x 100 image
        // gets scales 3.5 and 0.7.
        area->setScaleX(350 / star.width);
        area->setScaleY(70 / star.height);
        area->setOpacity(0);
        engine::Vec2 at = menu->position();
        // The area becomes a child of the menu, so the menu's own position is taken off the dialog
        // coordinates.
        area->setPosition(cx - at.x, stars[2]->position().y - at.y);
        menu->addChild(area);
    }
}

// Presses the dialog's OK button in code, so a tap on the stars and a tap on OK share the path
// through onAlertOk. If the dialog, its menu or the button is absent, nothing happens.
void RateAppLayer::menuCallbackStar(engine::Ref*) {
    auto* dialog = static_cast<AlertLayer*>(getChildByTag(kRateDialog));
    engine::Menu* menu = dialog ? dialog->GetMenu() : nullptr;
    engine::Node* ok = menu ? menu->getChildByTag(AlertLayer::kOk) : nullptr;
    if (ok) static_cast<engine::MenuItem*>(ok)->activate();
}

// Serves both dialogs, told apart by tag. Agreeing to rate opens the thanks dialog and the store
// page but stores nothing yet; the next due time is written when the thanks dialog is confirmed.
void RateAppLayer::onAlertOk(AlertLayer* dialog) {
    if (dialog->tag() == kRateDialog) {
        if (AlertLayer* thanks = AlertLayer::create(UIString("dlg_thanks"), kThanksDialog, this, ALERT_OK))
            addChild(thanks, 0, kThanksDialog);
        const std::string page = ObjCalls::RatePageAddress();
        if (!page.empty()) ObjCalls::OpenURL(page.c_str());
        else engine::logDebug("rate: no store page to open");
    } else if (dialog->tag() == kThanksDialog) {
        ExitRate(now() + kRatedDelay);
    }
}

void RateAppLayer::onAlertCancel(AlertLayer* dialog) {
    if (dialog->tag() == kRateDialog) ExitRate(now() + kRefusedDelay);
}

void RateAppLayer::ExitRate(long when) {
    if (when > 0) setratetime(when);
    // Must come before runAction, or it would stop the fade and removal just started.
    stopAllActions();
    runAction(engine::Sequence::create({engine::FadeTo::fadeOut(1.0f), engine::RemoveSelf::create()}));
}
