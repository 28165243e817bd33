// The ways of the menu layer to the options screen: the main menu's options
// button and the pause dialog's "Options".
#include "platform/scene/director.h"
#include "progress/gameoptions.h"
#include "resources/sound.h"
#include "ui/options/optionslayer.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"

namespace {

// Next to the sound button, the player's other settings.
constexpr float kOptionsX = 250, kOptionsY = 60, kOptionsScale = 1.2f;

}  // namespace

void UILayer::addOptionsButton(engine::Menu* menu) {
    auto* item = engine::MenuItemImage::createWithSpriteFrameNames("Button_Options.png", "", "",
                                                                   [this](engine::Ref* r) { menuCallbackOptions(r); });
    item->setPosition(kOptionsX, kOptionsY);
    item->setScale(kOptionsScale);
    menu->addChild(item, 0, uitag::kOptionsButton);
}

void UILayer::menuCallbackOptions(engine::Ref*) { OpenOptions(false); }

void UILayer::OpenOptions(bool fromPause) {
    // A second call while the screen is still a child does nothing, so screens never stack under
    // this tag.
    if (getChildByTag(uitag::kOptionsScreen)) return;
    // Copied into the callback, which compares it with the setting when it runs; switching large
    // text on and off again therefore counts as no change.
    const bool large = cGameOptions::instance().largetext();
    OptionsLayer* screen = OptionsLayer::create([this, fromPause, large] {
        const bool resized = cGameOptions::instance().largetext() != large;
        engine::Menu* under = nullptr;
        int focus = 0;
        if (fromPause) {
            // The dialog under the screen was built with the former text size, so it is removed
            // and raised afresh; one already gone is not brought back.
            if (resized && getChildByTag(uitag::kPauseDialog)) {
                removeChildByTag(uitag::kPauseDialog);
                RaisePauseDialog();
            }
            auto* dialog = static_cast<AlertLayer*>(getChildByTag(uitag::kPauseDialog));
            under = dialog ? dialog->GetMenu() : nullptr;
            focus = AlertLayer::kOptions;
        } else {
            if (resized) LoadMainMenu();
            // Looked up after the rebuild, since a pointer taken before it could name a menu that
            // has left this tag.
            under = static_cast<engine::Menu*>(getChildByTag(uitag::kMainMenu));
            focus = uitag::kOptionsButton;
        }
        // Keyboard focus returns to the options entry the player came from, or stays put when the
        // menu or the item is missing.
        if (auto* item = under ? static_cast<engine::MenuItem*>(under->getChildByTag(focus)) : nullptr)
            under->setFocus(item);
    });
    addChild(screen, 5, uitag::kOptionsScreen);
    PlayEffect(uisound::kClick);
}
