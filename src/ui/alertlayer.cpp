/*
 * Builds modal dialogs over a dimmed backdrop and reports the outcome to a delegate. The factories
 * share init and addButtons; a button press goes through alertFunc, while a countdown steps itself
 * through a chain of actions ending in CallbackCountdown. Either path tells the delegate first and
 * then removes the dialog from its parent. The dialog may also show the ad banner while on stage,
 * and showedBanner_ records whether it has to hide it again.
 */
#include "ui/alertlayer.h"
#include <cmath>
#include <cstdint>
#include "bridge/objcalls.h"
#include "platform/action.h"
#include "platform/director.h"
#include "platform/label_bmfont.h"
#include "platform/label_ttf.h"
#include "resources/sound.h"
#include "ui/uitools.h"

namespace {
engine::Size winsize() { return engine::Director::instance().winSize(); }
}  // namespace

AlertLayer::AlertLayer() {
    setTouchMode(TouchMode::OneByOne);
    // Takes touches at the same priority as menus and swallows them, so those it claims go no
    // further to layers behind the dialog.
    setTouchPriority(engine::Menu::kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setModal(true);
}

bool AlertLayer::init(int number, AlertDelegate* delegate, AlertType type, const char* text) {
    delegate_ = delegate;
    type_ = type;
    text_ = text ? text : "";
    setTag(number);
    // The number is kept both as the tag and in the user data; number() reads the user data, so a
    // later change of tag does not affect it.
    setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(number)));
    auto* backdrop = engine::LayerColor::create({0, 0, 0, 200});
    backdrop->setContentSize(winsize());
    backdrop->setAnchorPoint(0, 0);
    addChild(backdrop, -1, kBackdrop);
    return true;
}

AlertLayer* AlertLayer::create(const char* text, int number, AlertDelegate* delegate, AlertType type,
                               engine::TextAlignment alignment, bool systemFont) {
    auto* d = new AlertLayer();
    d->autorelease();
    d->init(number, delegate, type, text);
    const engine::Size win = winsize();
    // Leaves 120 units free on each side of the text.
    const float width = std::trunc(win.width - 240);
    engine::Node* label = nullptr;
    if (systemFont) label = engine::LabelTTF::create(d->text_, "", 40, width, alignment);
    else label = engine::LabelBMFont::create(d->text_, UIFont(false), width, alignment);
    // The dialog is already autoreleased, so returning null here does not leak it.
    if (!label) return nullptr;
    float w = label->contentSize().width;
    // Wrapping cannot narrow everything, so a label that is still too wide is shrunk: 1000 units
    // against a limit of 800 gives a scale of 0.8.
    if (w > width) label->setScale(width / w);
    label->setAnchorPoint(0.5f, 0.5f);
    label->setPosition(win.width / 2, win.height / 2);
    d->addChild(label, 0, kText);
    switch (type) {
        case ALERT_OK_CANCEL: d->addButtons("OkBtn", "NoBtn", true); break;
        case ALERT_OK: d->addButtons("OkBtn", nullptr, false); break;
        case ALERT_CANCEL: d->addButtons(nullptr, "NoBtn", false); break;
        case ALERT_NONE: d->addButtons(nullptr, nullptr, false); break;
    }
    return d;
}

// A null key leaves that button out. Both buttons share one callback, and the tag set on each
// tells alertFunc which was pressed.
void AlertLayer::addButtons(const char* okKey, const char* cancelKey, bool cancelFirst) {
    auto* menu = engine::Menu::create();
    auto make = [this](const char* key, int tag) {
        engine::MenuItem* b = CreateButton("Button_02.png", UIString(key), UIFont(true), uicolor::kCaption,
                                           [this](engine::Ref* r) { alertFunc(r); });
        if (b) b->setTag(tag);
        return b;
    };
    engine::MenuItem* ok = okKey ? make(okKey, kOk) : nullptr;
    engine::MenuItem* cancel = cancelKey ? make(cancelKey, kCancel) : nullptr;
    // Items are laid out in the order they are added, so cancelFirst decides which stands on the
    // left; the alignment has to follow the adding.
    if (cancelFirst && cancel) menu->addChild(cancel);
    if (ok) menu->addChild(ok);
    if (!cancelFirst && cancel) menu->addChild(cancel);
    menu->alignItemsHorizontally(50);
    // The back key presses the cancel button; with no cancel button the menu gets null and has no
    // back item.
    menu->setBackItem(cancel);
    const engine::Size win = winsize();
    menu->setPosition(win.width / 2, 140);
    addChild(menu, 1, kMenu);
}

AlertLayer* AlertLayer::CreatePause(int number, AlertDelegate* delegate) {
    auto* d = new AlertLayer();
    d->autorelease();
    d->init(number, delegate, ALERT_OK_CANCEL, nullptr);
    const engine::Size win = winsize();
    if (auto* title = engine::LabelBMFont::create(UIString("PauseTitle"), UIFont(false))) {
        title->setAnchorPoint(0.5f, 0.5f);
        title->setScale(1.5f);
        title->setPosition(win.width / 2, win.height - 100);
        d->addChild(title, 0, kText);
    }
    // Continue takes the OK role and quit the cancel role, so the back item here is quit.
    d->addButtons("ContinueBtn", "QuitBtn", true);
    return d;
}

AlertLayer* AlertLayer::CreateCountdown(int from, int number, AlertDelegate* delegate) {
    auto* d = new AlertLayer();
    d->autorelease();
    d->init(number, delegate, ALERT_NONE, nullptr);
    auto* label = engine::LabelBMFont::create(int2str(from), UIFont(false));
    if (!label) return nullptr;
    const engine::Size win = winsize();
    label->setColor(uicolor::kWhite);
    label->setAnchorPoint(0.5f, 0.5f);
    label->setPosition(win.width / 2, win.height / 2 + 30);
    label->setScale(4);
    label->setOpacity(0);
    // The label's tag holds the number on show, and CallbackCountdown reads it to choose the next
    // step.
    d->addChild(label, 0, from);
    runCountdownStep(label, 1.0f, false, d);
    return d;
}

void AlertLayer::runCountdownStep(engine::Node* label, float shrink, bool fadeOutAfter, AlertLayer* dialog) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::Spawn::create({engine::ScaleTo::create(shrink, 2), engine::FadeTo::fadeIn(0.5f)})};
    if (fadeOutAfter) steps.push_back(engine::FadeTo::fadeOut(0.5f));
    // The callback comes last because it restarts the label for the next step. It holds plain
    // pointers without a reference; the label runs the action and is itself a child of the dialog.
    steps.push_back(engine::CallFunc::create([dialog, label] { dialog->CallbackCountdown(label); }));
    label->runAction(engine::Sequence::create(steps));
}

// Runs once at the end of each step. From 3 the tag goes 3, 2, 1, 0: the texts 2 and 1 follow,
// then the closing word, then the delegate call, about 4 seconds in all.
void AlertLayer::CallbackCountdown(engine::Node* node) {
    auto* label = static_cast<engine::LabelBMFont*>(node);  // the countdown's only label
    const int t = label->tag();
    if (t >= 2) {
        label->setString(int2str(t - 1));
        label->setTag(t - 1);
        label->setScale(4);
        label->setOpacity(0);
        runCountdownStep(label, 1.0f, false, this);
    } else if (t == 1) {
        // The dimming goes away before the closing word, so the scene behind is clear while it
        // shows.
        removeChildByTag(kBackdrop);
        label->setString(UIString("Fight"));
        label->setTag(0);
        label->setScale(4);
        label->setOpacity(0);
        runCountdownStep(label, 0.5f, true, this);
    } else {
        // Removal can drop the last reference, so one is held until the method has finished with
        // the object.
        retain();
        if (delegate_) delegate_->onAlertOk(this);
        removeFromParent();
        release();
    }
}

engine::Menu* AlertLayer::GetMenu() const { return static_cast<engine::Menu*>(getChildByTag(kMenu)); }

int AlertLayer::number() const { return static_cast<int>(reinterpret_cast<intptr_t>(userData())); }

void AlertLayer::alertFunc(engine::Ref* button) {
    retain();  // the delegate may drop the last other reference
    // The banner is hidden before the delegate runs, and clearing the flag keeps onExit from
    // hiding it a second time.
    if (showedBanner_) {
        ObjCalls::AdsBannerVisibled(false);
        showedBanner_ = false;
    }
    const int tag = static_cast<engine::Node*>(button)->tag();
    if (delegate_ && tag == kOk) delegate_->onAlertOk(this);
    else if (delegate_ && tag == kCancel) delegate_->onAlertCancel(this);
    PlayEffect(uisound::kClick);
    removeFromParent();
    release();
}

void AlertLayer::onEnter() {
    Layer::onEnter();
    // Only a banner that this dialog turned on is marked, so one that was already visible stays up
    // when the dialog closes.
    if (!ObjCalls::AdsBannerIsVisibled()) {
        ObjCalls::AdsBannerVisibled(true);
        showedBanner_ = true;
    }
}

void AlertLayer::onExit() {
    Layer::onExit();
    // Covers a dialog taken off the stage without a button press.
    if (showedBanner_) {
        ObjCalls::AdsBannerVisibled(false);
        showedBanner_ = false;
    }
}
