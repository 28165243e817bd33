// The options screen's frame, its settings page and the wait of a slot of
// the controls page for its input (the page itself: ui/options/controlspage.cpp).
#include "ui/options/optionslayer.h"
#include <algorithm>
#include <cmath>
#include "framework/globals.h"
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/input_map.h"
#include "platform/scene/label_bmfont.h"
#include "progress/gameoptions.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/options/optionsparts.h"
#include "ui/parts/uipanel.h"
#include "ui/parts/uitools.h"

namespace {

engine::Size winsize() { return engine::Director::instance().winSize(); }

cGameOptions& options() { return cGameOptions::instance(); }

// Anything that is not the pad counts as keyboard, so keyInput compares slots and inputs by just
// these two devices.
engine::Device deviceOf(const engine::KeyInput& in) {
    return in.device == engine::InputDevice::Pad ? engine::Device::Pad : engine::Device::Keyboard;
}

// The settings page: rows of a name and its control, under the title.
constexpr float kRowStep = 52;
constexpr float kNoteGap = 4;  // round a note under its row

// The rows' names run from the card's left; their controls sit round this
// x right of the window's middle.
constexpr float kNameLeft = 330;
constexpr float kControlX = 170;
constexpr float kStepGap = 92;        // - and + either side of the value
constexpr float kButtonsApart = 130;  // the bottom buttons either side of the middle

}  // namespace

// The new layer is autoreleased, so the caller must add it to a parent (or retain it) to keep it.
// `closed` is kept until close() runs it, once, after the layer has left its parent.
OptionsLayer* OptionsLayer::create(std::function<void()> closed) {
    auto* l = new OptionsLayer();
    l->autorelease();
    l->closed_ = std::move(closed);
    l->build(kMusicDown);
    return l;
}

// The touch settings and the modal flag keep input from the menus that stay underneath. The
// backdrop is made here and not in build() because it is the one child that outlives a rebuild;
// its z of -1 keeps it under the card's panel (0) and the texts and menu (1).
OptionsLayer::OptionsLayer() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(engine::Menu::kPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setModal(true);
    auto* backdrop = engine::LayerColor::create({0, 0, 0, 200});
    backdrop->setContentSize(winsize());
    backdrop->setAnchorPoint(0, 0);
    addChild(backdrop, -1, kBackdrop);
}

// onExit clears `listening_` once it has unregistered the layer, so the delegate is removed here
// only if that has not happened yet.
OptionsLayer::~OptionsLayer() {
    if (listening_) engine::Director::instance().keypadDispatcher().removeDelegate(this);
}

engine::Menu* OptionsLayer::menu() const { return static_cast<engine::Menu*>(getChildByTag(kMenu)); }

bool OptionsLayer::offersFullscreen() {
#ifdef __EMSCRIPTEN__
    return false;  // a page's canvas is the browser's to make full screen
#else
    return dynamic_cast<engine::DesktopGLView*>(engine::Director::instance().openGLView()) != nullptr;
#endif
}

// Makes the current page from nothing: everything but the backdrop goes, then `page_` decides
// which builder fills the new menu. `focus` is the tag of the button to focus; when the page has
// no such button, no focus is set here. A wait is ended first because its slot's button is about
// to go. Button callbacks must come here through rebuildLater.
void OptionsLayer::build(int focus) {
    stopWaiting();
    for (int tag : {int(kMenu), int(kPanel), int(kPrompt), int(kTitle), int(kMusicValue), int(kEffectsValue)})
        removeChildByTag(tag);
    // Row names and notes are children of the layer outside the menu.
    std::vector<engine::Node*> texts;
    // Gathered first and removed in a second loop, because removing a child inside this one would
    // change the list being walked.
    for (engine::Node* c : children())
        if (c->tag() == optionsparts::kText) texts.push_back(c);
    for (engine::Node* c : texts) removeChild(c);

    auto* m = engine::Menu::create();
    // At the origin, so buttons take the same window coordinates as the texts, which are children
    // of the layer itself.
    m->setPosition(0, 0);
    const std::string title = UIString(page_ == ePage::settings ? "OptionsTitle" : "ControlsTitle");
    if (auto* t = MakeLabel(title, false, uicolor::kWhite, UITextScale(), {0.5f, 0.5f})) {
        const engine::Size win = winsize();
        t->setPosition(win.width / 2, win.height - optionsparts::kTitleDrop);
        FitWidth(t, win.width - 120);
        addChild(t, 1, kTitle);
    }
    addChild(m, 1, kMenu);
    if (page_ == ePage::settings) buildSettings(m);
    else buildControls(m);
    if (auto* item = static_cast<engine::MenuItem*>(m->getChildByTag(focus))) m->setFocus(item);
    // Last, since it measures the finished page, captions and values included.
    frameCard();
}

// Queued as an action because build() removes the menu, and the callers are callbacks of buttons
// in that very menu.
void OptionsLayer::rebuildLater(int focus) {
    runAction(engine::CallFunc::create([this, focus] { build(focus); }));
}

// Draws the card round the union of all visible parts. The backdrop would stretch the box to the
// whole window, and the menu is measured by its items instead of as a node. The panel goes in at z
// 0, between backdrop and content.
void OptionsLayer::frameCard() {
    optionsparts::Extent box;
    for (engine::Node* c : children())
        if (c->tag() != kBackdrop && c->tag() != kPanel && c->tag() != kMenu && c->isVisible()) box.add(c, c);
    if (engine::Menu* m = menu())
        for (engine::Node* item : m->children())
            if (item->isVisible()) box.add(item, m);
    if (box.empty()) return;
    auto* panel = UIPanel::create({});
    addChild(panel, 0, kPanel);
    constexpr float kPad = 24;
    panel->frame(box.l, box.b, box.r, box.t, kPad);
}

// ---- the settings page ---------------------------------------------------------

void OptionsLayer::buildSettings(engine::Menu* m) {
    const engine::Size win = winsize();
    const float s = UITextScale();
    const float nameX = win.width / 2 - kNameLeft, controlX = win.width / 2 + kControlX;
    // From the names' left end to 70 short of the minus button's middle: 330 + 170 - 92 - 70 =
    // 338.
    const float nameRoom = kNameLeft + kControlX - kStepGap - 70;
    // The top edge of the next row or note.
    float top = win.height - optionsparts::kFirstRowTop;
    // Adds a row's name, moves `top` below the row and returns the row's middle for its control.
    // With `top` at 600 the middle is 574 and the next row starts at 548.
    auto row = [&](const char* key) {
        const float y = top - kRowStep / 2;
        optionsparts::addText(this, UIString(key), nameX, y, 0.7f * s, nameRoom);
        top -= kRowStep;
        return y;
    };
    // Takes the note's own height, as addNote returns it, plus a gap above and below off `top`, so
    // later rows move down by as much as the text needs.
    auto note = [&](const char* key, engine::Color3B colour) {
        top -= kNoteGap;
        top -= optionsparts::addNote(this, UIString(key), win.width / 2, top, 0.5f * s, 2 * kNameLeft, colour);
        top -= kNoteGap;
    };
    if (gameuser3 && !gameuser3->soundon) note("SoundIsOff", uicolor::kYellow);
    // Music and effects: - value +.
    const struct {
        const char* key;
        int down, up, value;
        bool music;
    } levels[] = {{"MusicVolume", kMusicDown, kMusicUp, kMusicValue, true},
                  {"EffectsVolume", kEffectsDown, kEffectsUp, kEffectsValue, false}};
    for (const auto& l : levels) {
        const float y = row(l.key);
        // Copied out for the callbacks: `l` refers to a local table that is gone by the time a
        // button is pressed.
        const bool music = l.music;
        optionsparts::addButton(m, optionsparts::kSquare, "-", controlX - kStepGap, y, l.down,
                                [this, music](engine::Ref*) { stepVolume(music, -cGameOptions::kVolumeStep); });
        optionsparts::addButton(m, optionsparts::kSquare, "+", controlX + kStepGap, y, l.up,
                                [this, music](engine::Ref*) { stepVolume(music, cGameOptions::kVolumeStep); });
        if (auto* v = MakeLabel("", false, uicolor::kYellow, 0.7f * s, {0.5f, 0.5f})) {
            v->setPosition(controlX, y);
            addChild(v, 1, l.value);
        }
    }
    // Switches: one button showing the state.
    const struct {
        const char* key;
        int tag;
        const char* note;
    } switches[] = {{"CameraShake", kShake, nullptr},
                    {"Rumble", kRumble, nullptr},
                    {"TextSize", kTextSize, nullptr},
                    {"Assist", kAssist, "AssistNote"},
                    {"Fullscreen", kFullscreen, nullptr}};
    for (const auto& sw : switches) {
        // Skipped before row() is called, so no empty row is left and the bottom buttons move up.
        if (sw.tag == kFullscreen && !offersFullscreen()) continue;
        const float y = row(sw.key);
        const int tag = sw.tag;
        optionsparts::addButton(m, optionsparts::kWide, "", controlX, y, tag,
                                [this, tag](engine::Ref*) { toggle(tag); });
        if (sw.note) note(sw.note, uicolor::kGrey);
    }
    // Controls and Back under the rows.
    const float y = top - optionsparts::kBottomRowDrop;
    optionsparts::addButton(m, optionsparts::kDialog, UIString("ControlsBtn"), win.width / 2 - kButtonsApart, y,
                            kControls, [this](engine::Ref*) {
                                PlayEffect(uisound::kClick);
                                // The page changes at once but its parts only with the queued
                                // build, which then focuses the first keyboard slot of the first
                                // action.
                                page_ = ePage::controls;
                                rebuildLater(slotTag(BIND_UP, engine::Device::Keyboard, 0));
                            });
    auto* back = optionsparts::addButton(m, optionsparts::kDialog, UIString("BackBtn"), win.width / 2 + kButtonsApart,
                                         y, kBack, [this](engine::Ref*) { close(); });
    m->setBackItem(back);
    // Value labels and switches were made with empty texts; this fills them before build() frames
    // the card.
    showValues();
}

// Writes the stored options into the parts already on the page, without building any. Parts are
// looked up by tag, so the full screen button may be absent.
void OptionsLayer::showValues() {
    engine::Menu* m = menu();
    auto& o = options();
    const struct { int tag, percent; } values[] = {{kMusicValue, o.musicvolume()}, {kEffectsValue, o.effectsvolume()}};
    for (const auto& v : values)
        if (auto* l = static_cast<engine::LabelBMFont*>(getChildByTag(v.tag))) l->setString(int2str(v.percent, "%d%%"));
    if (!m) return;
    const struct {
        int tag;
        const char* key;
    } states[] = {{kShake, o.camerashake() ? "OnStr" : "OffStr"},
                  {kRumble, o.rumble() ? "OnStr" : "OffStr"},
                  {kTextSize, o.largetext() ? "TextLarge" : "TextNormal"},
                  {kAssist, o.assist() ? "OnStr" : "OffStr"},
                  {kFullscreen, o.fullscreen() ? "OnStr" : "OffStr"}};
    for (const auto& st : states)
        optionsparts::setCaption(static_cast<engine::MenuItem*>(m->getChildByTag(st.tag)), UIString(st.key));
    // A level at its end cannot go further that way.
    const struct {
        int tag;
        bool can;
    } ends[] = {{kMusicDown, o.musicvolume() > 0},
                {kMusicUp, o.musicvolume() < cGameOptions::kMaxVolume},
                {kEffectsDown, o.effectsvolume() > 0},
                {kEffectsUp, o.effectsvolume() < cGameOptions::kMaxVolume}};
    // Only the look changes: a spent button can still be pressed, and stepVolume's clamp then
    // leaves the level where it is.
    for (const auto& e : ends)
        if (auto* item = static_cast<engine::MenuItem*>(m->getChildByTag(e.tag)))
            item->setOpacity(e.can ? 255 : optionsparts::kSpentOpacity);
}

void OptionsLayer::stepVolume(bool music, int step) {
    auto& o = options();
    const int now = music ? o.musicvolume() : o.effectsvolume();
    // A step down from 0 stays at 0, and one past the maximum stops there. The cast gives
    // std::clamp three arguments of one type.
    const int next = std::clamp(now + step, 0, int(cGameOptions::kMaxVolume));
    if (music) o.setmusicvolume(next);
    else o.seteffectsvolume(next);
    showValues();
    // The music plays on at its new level; an effect lets the new one be heard.
    PlayEffect(uisound::kClick);
}

// Flips the stored option behind `tag`, then shows it. Text size also needs a rebuild, since
// labels get their scale and fitted width when they are made; the focus returns to the same
// button.
void OptionsLayer::toggle(int tag) {
    auto& o = options();
    switch (tag) {
        case kShake: o.setcamerashake(!o.camerashake()); break;
        case kRumble: o.setrumble(!o.rumble()); break;
        case kAssist: o.setassist(!o.assist()); break;
        case kFullscreen: o.setfullscreen(!o.fullscreen()); break;
        case kTextSize:
            o.setlargetext(!o.largetext());
            rebuildLater(kTextSize);  // every text of the page at its new size
            break;
        default: break;
    }
    showValues();
    PlayEffect(uisound::kClick);
}

void OptionsLayer::close() {
    PlayEffect(uisound::kClick);
    // Leaving the parent may drop the last other reference, so the layer holds itself until
    // `closed_` has run. Nothing may touch a member after release().
    retain();
    stopWaiting();
    removeFromParent();
    if (closed_) closed_();
    closed_ = nullptr;
    release();
}

// ---- keys, and the wait of a slot -----------------------------------------------

void OptionsLayer::onExit() {
    // Unregisters here as well as in the destructor, so a layer that has left the scene but is
    // still referenced gets no keys. The next chooseSlot registers it again.
    stopWaiting();
    if (listening_) {
        engine::Director::instance().keypadDispatcher().removeDelegate(this);
        listening_ = false;
    }
    Layer::onExit();
}

bool OptionsLayer::ccTouchBegan(engine::Touch* t) {
    // A touch outside the buttons ends a wait; the layer stays modal.
    if (waiting()) {
        stopWaiting();
        if (page_ == ePage::controls) showBindings();
    }
    return Layer::ccTouchBegan(t);
}

// Starts the wait for a slot; choosing another slot meanwhile just moves the wait there. The key
// delegate is added once and stays after the wait, because keyInput must still see the bound input
// being let go.
void OptionsLayer::chooseSlot(eBindAction a, engine::Device d, int slot) {
    PlayEffect(uisound::kClick);
    waitAction_ = a;
    waitDevice_ = d;
    waitSlot_ = slot;
    // Without this, a wait ended by a touch would leave keyInput swallowing presses on account of
    // an earlier binding's input.
    draining_ = {};
    if (!listening_) {
        // Before the menus' navigator, so the key chosen presses nothing.
        engine::Director::instance().keypadDispatcher().addDelegate(this, engine::Menu::kPriority - 1);
        listening_ = true;
    }
    showBindings();  // the prompt and the waiting slot's look
}

// An action of -1 means no slot waits; device and slot keep their old values. The look is not
// refreshed here, so a caller that keeps the page must call showBindings.
void OptionsLayer::stopWaiting() { waitAction_ = -1; }

// Ends the wait with `in`, or with an empty input to cancel, which leaves the binding as it was.
// Action and slot are read before stopWaiting clears the wait. The device needs no passing on, as
// `in` carries it.
void OptionsLayer::bound(const engine::DeviceInput& in) {
    const auto a = eBindAction(waitAction_);
    const int slot = waitSlot_;
    stopWaiting();
    draining_ = in;
    if (!in.none()) options().bind(a, slot, in);
    PlayEffect(uisound::kClick);
    showBindings();
}

// Returning true keeps the event from the delegates after this one. The Device kinds report the
// physical key, button or axis; Pressed, Released and Axis are the game's reading of it. There are
// three states: waiting for an input, draining the one just taken, and idle, when everything
// passes.
bool OptionsLayer::keyInput(const engine::KeyInput& in) {
    using K = engine::KeyInput;
    const bool deviceEvent = in.kind == K::DevicePressed || in.kind == K::DeviceReleased || in.kind == K::DeviceAxis;
    if (!waiting()) {
        if (draining_.none()) return false;
        // Until the input that was bound is let go, its presses go nowhere.
        int axis = 0;
        bool positive = false;
        const bool axisWay = engine::padAxisOf(draining_, axis, positive);
        // A key or button is let go by its release on the same device, an axis by coming back
        // within the release threshold, whichever way it was pushed. The event that ends the drain
        // is itself still swallowed below.
        if (in.kind == K::DeviceReleased && !axisWay && in.code == draining_.code && deviceOf(in) == draining_.device)
            draining_ = {};
        else if (in.kind == K::DeviceAxis && axisWay && in.code == axis &&
                 std::abs(in.value) <= engine::InputTranslator::kAxisRelease)
            draining_ = {};
        if (deviceEvent) return true;
        // Releases and a centred axis pass, so nothing held from before stays held.
        return in.kind == K::Pressed || (in.kind == K::Axis && in.value != 0);
    }
    switch (in.kind) {
        case K::Pressed: return true;    // the game's side of the input being chosen
        case K::Released: return false;  // a release harms nobody, and ends holds from before
        case K::Axis: return in.value != 0;
        // Only a press binds, so letting go of the key that chose the slot has no effect on the
        // wait.
        case K::DeviceReleased: return true;
        case K::DevicePressed: {
            const engine::DeviceInput key{deviceOf(in), in.code};
            // These cancel from either device, whichever slot waits, and are tested before
            // bindable(), so this path never binds them.
            const bool cancel = key == engine::keyInput(engine::keysym::kEscape) ||
                                key == engine::keyInput(engine::keysym::kAppBack) ||
                                key == engine::padButton(engine::kPadStart);
            if (cancel) bound({});
            else if (key.device == waitDevice_ && cKeyBindings::bindable(key)) bound(key);
            // bound({}) has just emptied the drain, so the cancelling key is set after it;
            // otherwise the rest of that same press could reach the menus and work them too.
            if (cancel && !key.none()) draining_ = key;
            return true;
        }
        case K::DeviceAxis:
            // Smaller movements are swallowed without ending the wait, so a stick slightly off
            // centre binds nothing. The sign picks the direction: a negative value binds the
            // axis's negative way.
            if (waitDevice_ == engine::Device::Pad && std::abs(in.value) >= engine::InputTranslator::kAxisPress)
                bound(engine::padAxis(in.code, in.value > 0));
            return true;
    }
    return false;
}
