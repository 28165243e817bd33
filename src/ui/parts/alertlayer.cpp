/*
 * Builds modal dialogs, the pause dialog and the countdown, and reports their outcome to the
 * delegate. The factories make the content and the button row, then layoutCard measures both,
 * stacks them and draws the card round them. A button press goes through alertFunc, which reports
 * and then removes the dialog. The countdown has neither card nor buttons: it runs on its label's
 * actions, with the number kept in the label's tag, and reports OK at its end. onEnter, onExit and
 * alertFunc share showedBanner_, which remembers whether this dialog turned the banner on.
 */
#include "ui/parts/alertlayer.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "bridge/objcalls.h"
#include "platform/scene/action.h"
#include "platform/text/bmfont.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "platform/scene/label_ttf.h"
#include "resources/sound.h"
#include "ui/parts/uipanel.h"
#include "ui/parts/uitools.h"

namespace {
engine::Size winsize() { return engine::Director::instance().winSize(); }

// The box of a child in its parent's space.
struct Extent {
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
    bool empty() const { return l > r; }
    // Grows the box by the node's four transformed corners, so scale and anchor are counted. The
    // starting values are inverted, which makes the first node set all four sides.
    void add(const engine::Node* n) {
        const engine::Size s = n->contentSize();
        const engine::Affine m = n->nodeToParent();
        for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                               engine::Vec2{s.width, s.height}}) {
            const engine::Vec2 q = m.apply(p);
            l = std::min(l, q.x);
            r = std::max(r, q.x);
            b = std::min(b, q.y);
            t = std::max(t, q.y);
        }
    }
};

// Checks the letters of the finished layout against the font, so the label must have been created
// with the text first.
bool hasEveryGlyph(const engine::LabelBMFont& label) {
    for (const auto& letter : label.letters())
        if (!label.font().glyph(letter.cp)) return false;
    return true;
}

// A dialog's text in the outlined font; the system font only for a text
// marked for it that the bitmap font cannot show whole.
engine::Node* dialogText(const std::string& text, float width, engine::TextAlignment alignment, bool systemFont) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, UIFont(false), width, alignment);
    if (label && (!systemFont || hasEveryGlyph(*label))) return label;
    // Without the system font's permission this point is reached only when the bitmap label could
    // not be made, and the caller gets null.
    if (!systemFont) return nullptr;
    return engine::LabelTTF::create(text, "", 40, width, alignment);
}
}  // namespace

AlertLayer::AlertLayer() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(engine::Menu::kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setModal(true);
}

bool AlertLayer::init(int number, AlertDelegate* delegate, AlertType type, const char* text) {
    delegate_ = delegate;
    type_ = type;
    text_ = text ? text : "";
    // The number is kept twice: the tag may be replaced when a caller adds the dialog under
    // another one, while number() reads the user data.
    setTag(number);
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
    const float width = std::trunc(win.width - 240);
    // Large text wraps sooner, so that its lines keep to the same width.
    const float scale = UITextScale();
    engine::Node* label = dialogText(d->text_, std::trunc(width / scale), alignment, systemFont);
    // The dialog is already autoreleased, so nothing has to be freed here.
    if (!label) return nullptr;
    const float w = label->contentSize().width;
    // With a width of 900 and a text scale of 1.5 the text wraps at 600 and is drawn 900 wide. A
    // line that stays 700 wide would reach 1050, so the scale drops to 900 / 700, about 1.29.
    label->setScale(w * scale > width ? width / w : scale);
    label->setAnchorPoint(0.5f, 0.5f);
    label->setPosition(win.width / 2, win.height / 2);
    d->addChild(label, 0, kText);
    switch (type) {
        case ALERT_OK_CANCEL: d->addButtons("OkBtn", "NoBtn", true); break;
        case ALERT_OK: d->addButtons("OkBtn", nullptr, false); break;
        case ALERT_CANCEL: d->addButtons(nullptr, "NoBtn", false); break;
        case ALERT_NONE: d->addButtons(nullptr, nullptr, false); break;
    }
    d->layoutCard();
    return d;
}

// Makes the row from the keys given; a null key leaves its button out. OK and Cancel get no
// callback of their own and fall to alertFunc, while the middle button calls only `middle`, so it
// neither reports to the delegate nor closes the dialog. The order of adding is the order in the
// row, which is what cancelFirst decides.
void AlertLayer::addButtons(const char* okKey, const char* cancelKey, bool cancelFirst, std::function<void()> middle,
                            const char* middleKey) {
    auto* menu = engine::Menu::create();
    auto make = [this](const char* key, int tag, engine::MenuItem::Callback cb) {
        engine::MenuItem* b = CreateButton(
            "Button_02.png", UIString(key), UIFont(true), uicolor::kCaption,
            cb ? std::move(cb) : [this](engine::Ref* r) { alertFunc(r); });
        if (b) b->setTag(tag);
        return b;
    };
    engine::MenuItem* ok = okKey ? make(okKey, kOk, nullptr) : nullptr;
    engine::MenuItem* cancel = cancelKey ? make(cancelKey, kCancel, nullptr) : nullptr;
    if (cancelFirst && cancel) menu->addChild(cancel);
    if (middle && middleKey)
        if (engine::MenuItem* m = make(middleKey, kOptions, [middle](engine::Ref*) { middle(); })) menu->addChild(m);
    if (ok) menu->addChild(ok);
    if (!cancelFirst && cancel) menu->addChild(cancel);
    menu->alignItemsHorizontally(50);
    // Null when the dialog has no Cancel button, which leaves the menu without a back item.
    menu->setBackItem(cancel);
    const engine::Size win = winsize();
    // Only a starting place: layoutCard moves the menu once it has measured the buttons.
    menu->setPosition(win.width / 2, 140);
    addChild(menu, 1, kMenu);
}

AlertLayer* AlertLayer::CreatePause(int number, AlertDelegate* delegate, std::function<void()> options) {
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
    d->addButtons("ContinueBtn", "QuitBtn", true, std::move(options), "OptionsBtn");
    d->layoutCard();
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
    // The tag is the number on show; CallbackCountdown reads it to find the next step.
    d->addChild(label, 0, from);
    runCountdownStep(label, 1.0f, false, d);
    return d;
}

// Plays one step: the label shrinks from the scale the caller set to 2 while it fades in, may fade
// out, then calls CallbackCountdown. A number takes 1 second and "Fight" 0.5 + 0.5, so a count
// from 3 reports after about 4 seconds.
void AlertLayer::runCountdownStep(engine::Node* label, float shrink, bool fadeOutAfter, AlertLayer* dialog) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::Spawn::create({engine::ScaleTo::create(shrink, 2), engine::FadeTo::fadeIn(0.5f)})};
    if (fadeOutAfter) steps.push_back(engine::FadeTo::fadeOut(0.5f));
    steps.push_back(engine::CallFunc::create([dialog, label] { dialog->CallbackCountdown(label); }));
    label->runAction(engine::Sequence::create(steps));
}

// Moves the count on by the label's tag: 3 becomes 2, 2 becomes 1, 1 becomes "Fight" with tag 0,
// and 0 ends the dialog. Scale and opacity are set back before each step because the last one left
// them changed.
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
        // The dark backdrop goes when "Fight" appears, so the scene below shows undimmed while the
        // dialog still takes touches.
        removeChildByTag(kBackdrop);
        label->setString(UIString("Fight"));
        label->setTag(0);
        label->setScale(4);
        label->setOpacity(0);
        runCountdownStep(label, 0.5f, true, this);
    } else {
        // Keeps the dialog alive through the delegate's call, which may remove it, and through
        // removeFromParent.
        retain();
        if (delegate_) delegate_->onAlertOk(this);
        removeFromParent();
        release();
    }
}

// Measures the visible content and the buttons, finds the middle of the whole, then moves the
// content, the menu and the card to it. The content shifts as one block, so a repeated call with
// nothing changed gives the same layout.
void AlertLayer::layoutCard() {
    const engine::Size win = winsize();
    Extent content;
    std::vector<engine::Node*> moved;
    for (engine::Node* c : children()) {
        const int tag = c->tag();
        if (tag == kBackdrop || tag == kPanel || tag == kMenu || !c->isVisible()) continue;
        if (c->contentSize().width <= 0 || c->contentSize().height <= 0) continue;  // an empty text
        content.add(c);
        moved.push_back(c);
    }
    engine::Menu* menu = GetMenu();
    // Measured in the menu's own space, unlike the content, which is in the dialog's; the menu's
    // position is added further down.
    Extent row;
    if (menu)
        for (engine::Node* b : menu->children())
            if (b->tag() == kOk || b->tag() == kCancel || b->tag() == kOptions) row.add(b);
    // With nothing to hold, a card from an earlier call is removed too.
    if (content.empty() && row.empty()) {
        removeChildByTag(kPanel);
        return;
    }
    const float contentH = content.empty() ? 0 : content.t - content.b;
    const float rowH = row.empty() ? 0 : row.t - row.b;
    const float gap = content.empty() || row.empty() ? 0 : kRowGap;
    const float total = contentH + gap + rowH;
    float middle = win.height / 2;
    if (bandTop_ > bandBottom_) {
        // In the band's middle; too tall for it, on its bottom edge, as
        // long as the window holds it.
        middle = (bandBottom_ + bandTop_) / 2;
        // In a band from 100 to 500, a total of 300 needs 372 with padding and is centred at 300.
        // A total of 400 needs 472, so its middle goes to 100 + 36 + 200 = 336 and the card
        // reaches up to 572; a window lower than that centres it instead.
        if (total + 2 * kCardPad > bandTop_ - bandBottom_) middle = bandBottom_ + kCardPad + total / 2;
        if (middle + total / 2 + kCardPad > win.height) middle = win.height / 2;
    }
    const float top = middle + total / 2;
    if (!content.empty()) {
        const float dy = top - content.t;
        // One dy for all keeps the nodes' places relative to each other, and x is left as the
        // caller set it.
        for (engine::Node* c : moved) c->setPosition(c->position().x, c->position().y + dy);
        content.b += dy;
        content.t += dy;
    }
    // With no content these are still the inverted starting values, so the row's sides replace
    // them below.
    float l = content.l, r = content.r;
    if (!row.empty()) {
        const float rowY = top - contentH - gap - rowH / 2;  // the row's middle
        // Takes off the row's middle in menu space: buttons spanning -30 to 50 have their middle
        // at 10, so the menu goes 10 below rowY.
        menu->setPosition(win.width / 2, rowY - (row.b + row.t) / 2);
        l = std::min(l, win.width / 2 + row.l);
        r = std::max(r, win.width / 2 + row.r);
    }
    auto* panel = static_cast<UIPanel*>(getChildByTag(kPanel));
    if (!panel) {
        panel = UIPanel::create({});
        addChild(panel, -1, kPanel);  // over the backdrop, under everything else
    }
    panel->frame(l, top - contentH - gap - rowH, r, top, kCardPad);
}

engine::Menu* AlertLayer::GetMenu() const { return static_cast<engine::Menu*>(getChildByTag(kMenu)); }

int AlertLayer::number() const { return static_cast<int>(reinterpret_cast<intptr_t>(userData())); }

// Hides the banner, reports, clicks and removes the dialog, in that order. Clearing showedBanner_
// first keeps onExit from hiding the banner again, after the delegate may have changed it.
void AlertLayer::alertFunc(engine::Ref* button) {
    retain();  // the delegate may drop the last other reference
    if (showedBanner_) {
        ObjCalls::AdsBannerVisibled(false);
        showedBanner_ = false;
    }
    // The tag picks the report, so the sender must be a Node; with a tag other than kOk or kCancel
    // the dialog closes unreported.
    const int tag = static_cast<engine::Node*>(button)->tag();
    if (delegate_ && tag == kOk) delegate_->onAlertOk(this);
    else if (delegate_ && tag == kCancel) delegate_->onAlertCancel(this);
    PlayEffect(uisound::kClick);
    removeFromParent();
    release();
}

void AlertLayer::onEnter() {
    Layer::onEnter();
    // A banner that is already visible is left alone and not recorded, so closing this dialog does
    // not hide it.
    if (!ObjCalls::AdsBannerIsVisibled()) {
        ObjCalls::AdsBannerVisibled(true);
        showedBanner_ = true;
    }
}

void AlertLayer::onExit() {
    Layer::onExit();
    // Covers a dialog that leaves the scene without a button press, such as a finished countdown.
    if (showedBanner_) {
        ObjCalls::AdsBannerVisibled(false);
        showedBanner_ = false;
    }
}
