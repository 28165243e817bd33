// The options screen's controls page: per fight action its two keyboard and
// two controller slots, the prompt of a waiting slot, reset and back.
#include <string>
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "progress/gameoptions.h"
#include "resources/sound.h"
#include "ui/parts/inputnames.h"
#include "ui/options/optionslayer.h"
#include "ui/options/optionsparts.h"
#include "ui/parts/uitools.h"

namespace {

using engine::Device;

constexpr float kRowStep = 46;
constexpr float kHeadStep = 34;  // the column heads' line
// x of the parts from the window's middle: the names' left end, the middles
// of the keyboard's two slots and of the controller's two.
constexpr float kNameLeft = 320;
constexpr float kNameRoom = 178;
constexpr float kSlotX[2][cKeyBindings::kSlots] = {{-90, 10}, {126, 226}};
constexpr float kButtonsApart = 130;
constexpr float kPromptStep = 32;
constexpr float kPromptScale = 0.5f;
// A row from the names' left end to the last slot's right edge.
constexpr float kRowWidth = kNameLeft + 272;
constexpr float kRowMiddle = kRowWidth / 2 - kNameLeft;

// The string keys of the actions' names, by eBindAction.
constexpr const char* kActionKeys[kBindActions] = {"ActUp",    "ActDown", "ActLeft", "ActRight",
                                                   "ActPunch", "ActKick", "ActDash", "ActPause"};

// A slot's place in its row: its device's column pair.
int column(Device d) { return d == Device::Pad ? 1 : 0; }

}  // namespace

void OptionsLayer::buildControls(engine::Menu* m) {
    const engine::Size win = engine::Director::instance().winSize();
    const float mid = win.width / 2, s = UITextScale();
    float top = win.height - optionsparts::kFirstRowTop;
    // The column heads over their slot pairs.
    const struct {
        const char* key;
        Device d;
    } heads[] = {{"KeyboardCol", Device::Keyboard}, {"PadCol", Device::Pad}};
    for (const auto& h : heads) {
        const float* x = kSlotX[column(h.d)];
        optionsparts::addText(this, UIString(h.key), mid + (x[0] + x[1]) / 2, top - kHeadStep / 2, 0.55f * s,
                              x[1] - x[0] + 90, uicolor::kYellow, 0.5f);
    }
    top -= kHeadStep;
    for (int a = 0; a < kBindActions; ++a) {
        const float y = top - kRowStep / 2;
        optionsparts::addText(this, UIString(kActionKeys[a]), mid - kNameLeft, y, 0.62f * s, kNameRoom);
        for (Device d : {Device::Keyboard, Device::Pad})
            for (int slot = 0; slot < cKeyBindings::kSlots; ++slot) {
                const auto action = eBindAction(a);
                engine::MenuItem* b = optionsparts::addButton(
                    m, optionsparts::kSlot, "", mid + kSlotX[column(d)][slot], y, slotTag(action, d, slot),
                    [this, action, d, slot](engine::Ref*) { chooseSlot(action, d, slot); });
                // Esc and Start pause for good: shown, greyed, never chosen.
                if (b && cKeyBindings::fixedSlot(action, slot)) {
                    b->setEnabled(false);
                    b->setColor(uicolor::kGrey);
                }
            }
        top -= kRowStep;
    }
    if (auto* prompt = MakeLabel("", false, uicolor::kYellow, kPromptScale * s, {0.5f, 0.5f})) {
        prompt->setPosition(mid + kRowMiddle, top - kPromptStep / 2);
        addChild(prompt, 1, kPrompt);
    }
    top -= kPromptStep;
    const float y = top - optionsparts::kBottomRowDrop;
    optionsparts::addButton(m, optionsparts::kDialog, UIString("ResetBtn"), mid - kButtonsApart, y, kReset,
                            [this](engine::Ref*) {
                                stopWaiting();
                                cGameOptions::instance().resetbindings();
                                PlayEffect(uisound::kClick);
                                showBindings();
                            });
    engine::MenuItem* back = optionsparts::addButton(m, optionsparts::kDialog, UIString("BackBtn"), mid + kButtonsApart,
                                                     y, kBack, [this](engine::Ref*) {
                                                         stopWaiting();
                                                         PlayEffect(uisound::kClick);
                                                         page_ = ePage::settings;
                                                         rebuildLater(kControls);
                                                     });
    m->setBackItem(back);
    showBindings();
}

void OptionsLayer::showBindings() {
    engine::Menu* m = menu();
    if (!m || page_ != ePage::controls) return;
    const cKeyBindings& b = cGameOptions::instance().bindings();
    for (int a = 0; a < kBindActions; ++a)
        for (Device d : {Device::Keyboard, Device::Pad})
            for (int slot = 0; slot < cKeyBindings::kSlots; ++slot) {
                const auto action = eBindAction(a);
                const bool waits = waitAction_ == a && waitDevice_ == d && waitSlot_ == slot;
                auto* item = static_cast<engine::MenuItem*>(m->getChildByTag(slotTag(action, d, slot)));
                optionsparts::setCaption(item, waits ? "?" : InputName(b.at(action, d, slot)));
                if (item && item->isEnabled()) item->setColor(waits ? uicolor::kYellow : uicolor::kWhite);
            }
    if (auto* prompt = static_cast<engine::LabelBMFont*>(getChildByTag(kPrompt))) {
        const char* key = !waiting() ? "" : waitDevice_ == Device::Pad ? "BindPadPrompt" : "BindKeyPrompt";
        prompt->setString(*key ? UIString(key) : "");
        prompt->setScale(kPromptScale * UITextScale());
        FitWidth(prompt, kRowWidth);
    }
}
