// The options screen through the real start-up and menu layer: both pages,
// from the main menu and from a fight's pause dialog, in English and
// Chinese at both text sizes, every button reached by arrows, every text in
// the font and on the card, none over another; levels and switches kept at
// once; a slot bound by a key as the desktop reports it (the game's code,
// then the device's own event), the key pressing nothing else.
#include <set>
#include <string>
#include "fight_ui_fixture.h"
#include "platform/gl/input_map.h"
#include "platform/menus/menu_navigator.h"
#include "progress/gameoptions.h"
#include "screenchecks.h"
#include "ui/options/optionslayer.h"

namespace {

using engine::MenuItem;
using Page = OptionsLayer::ePage;
namespace ks = engine::keysym;

class OptionsTest : public FightUiTest {
protected:
    static engine::MenuNavigator& nav() { return engine::MenuNavigator::instance(); }
    static bool key(int code, bool down) {
        engine::KeyInput in;
        in.kind = down ? engine::KeyInput::Pressed : engine::KeyInput::Released;
        in.code = code;
        return engine::Director::instance().keypadDispatcher().dispatch(in);
    }
    static void press(int code) {
        key(code, true);
        frames(1);
        key(code, false);
        frames(1);
    }
    // A device input as a desktop view reports it, through the installed map.
    void device(engine::DeviceInput in, bool down) {
        translator.press(in, down, [](const engine::InputEvent& e) { deliver(e); });
    }
    void stick(int axis, float position) {
        translator.axis(axis, position, [](const engine::InputEvent& e) { deliver(e); });
    }
    static void deliver(const engine::InputEvent& e) {
        using K = engine::InputEvent;
        engine::KeyInput in;
        switch (e.kind) {
            case K::KeyDown: in.kind = engine::KeyInput::Pressed; break;
            case K::KeyUp: in.kind = engine::KeyInput::Released; break;
            case K::Axis: in.kind = engine::KeyInput::Axis; break;
            case K::DeviceDown: in.kind = engine::KeyInput::DevicePressed; break;
            case K::DeviceUp: in.kind = engine::KeyInput::DeviceReleased; break;
            default: in.kind = engine::KeyInput::DeviceAxis; break;
        }
        const bool axis = e.kind == K::Axis || e.kind == K::DeviceAxis;
        in.code = axis ? int(e.id) : e.key;
        in.device = axis || e.id == K::kPadButtons ? engine::InputDevice::Pad : engine::InputDevice::Keyboard;
        in.value = e.x;
        engine::Director::instance().keypadDispatcher().dispatch(in);
    }
    void tapKey(engine::DeviceInput in) {
        device(in, true);
        frames(1);
        device(in, false);
        frames(1);
    }

    OptionsLayer* screen() { return static_cast<OptionsLayer*>(child(uitag::kOptionsScreen)); }
    MenuItem* item(int tag) {
        OptionsLayer* s = screen();
        return s && s->menu() ? static_cast<MenuItem*>(s->menu()->getChildByTag(tag)) : nullptr;
    }
    std::string caption(int tag) {
        MenuItem* b = item(tag);
        engine::Node* c = b ? b->getChildByTag(uitag::kCaption) : nullptr;
        return c ? textOf(c) : "";
    }
    void openFromMainMenu() {
        tapNode(child(uitag::kMainMenu)->getChildByTag(uitag::kOptionsButton));
        frames(2);
        ASSERT_NE(screen(), nullptr);
    }
    void openFromPause() {
        menuLayer()->StartFightDirect(0);
        frames(20);  // the main menu has slid away
        tapNode(child(uitag::kGameMenu)->getChildByTag(uitag::kPauseButton));
        ASSERT_NE(child(uitag::kPauseDialog), nullptr);
        tapNode(button(child(uitag::kPauseDialog), AlertLayer::kOptions));
        frames(2);
        ASSERT_NE(screen(), nullptr);
    }
    void toControls() {
        tapNode(item(OptionsLayer::kControls));
        frames(2);
        ASSERT_EQ(screen()->page(), Page::controls);
    }

    // Every navigable item of the page reached by arrows from the first focus.
    void everyItemReachable() {
        if (!nav().highlightShown()) press(engine::kKeyDown);
        engine::Menu* m = nav().frontMenu();
        ASSERT_EQ(m, screen()->menu());
        const std::vector<MenuItem*> all = m->navigableItems();
        std::set<MenuItem*> reached{nav().highlightedItem()};
        std::vector<MenuItem*> todo(reached.begin(), reached.end());
        while (!todo.empty()) {
            MenuItem* from = todo.back();
            todo.pop_back();
            for (int k : {engine::kKeyLeft, engine::kKeyRight, engine::kKeyUp, engine::kKeyDown}) {
                m->setFocus(from);
                key(k, true);
                key(k, false);
                if (reached.insert(nav().highlightedItem()).second) todo.push_back(nav().highlightedItem());
            }
        }
        EXPECT_EQ(reached, std::set<MenuItem*>(all.begin(), all.end()));
    }
    // The page as a player reads it: glyphs, window, buttons, card, no two
    // texts over each other, and no text over a button it is not on.
    void checkPage(const std::string& name) {
        SCOPED_TRACE(name);
        OptionsLayer* s = screen();
        ASSERT_NE(s, nullptr);
        screencheck::checkTexts(s, nullptr, W, H);
        const engine::Node* panel = s->getChildByTag(OptionsLayer::kPanel);
        ASSERT_NE(panel, nullptr);
        const screencheck::Box card = screencheck::worldBox(panel);
        std::vector<std::pair<std::string, screencheck::Box>> texts;
        std::vector<screencheck::Box> buttons;
        for (const engine::Node* c : s->children()) {
            if (c->tag() == OptionsLayer::kMenu) {
                for (const engine::Node* b : c->children())
                    if (b->isVisible()) {
                        buttons.push_back(screencheck::worldBox(b));
                        EXPECT_TRUE(screencheck::inside(buttons.back(), card, 0.5f)) << "a button off the card";
                    }
                continue;
            }
            screencheck::eachText(c, [&](const std::string& t, const screencheck::Box& b) { texts.push_back({t, b}); });
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(screencheck::inside(texts[i].second, card, 0.5f))
                << "\"" << texts[i].first << "\" off the card";
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_TRUE(screencheck::apart(texts[i].second, texts[j].second))
                    << "\"" << texts[i].first << "\" over \"" << texts[j].first << "\"";
            for (const auto& b : buttons)
                EXPECT_TRUE(screencheck::apart(texts[i].second, b)) << "\"" << texts[i].first << "\" over a button";
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_TRUE(screencheck::apart(buttons[i], buttons[j])) << "two buttons over each other";
        screencheck::shot(name + ".png", [] { frames(1); });
    }
    void setLanguage(int language) {
        gameuser3->language = language;
        menuLayer()->LoadMainMenu();
        frames(20);
    }

    engine::InputTranslator translator;
};

TEST_F(OptionsTest, BothPagesInBothLanguagesAndTextSizesFromTheMenuAndThePause) {
    for (bool fromPause : {false, true})
        for (int language : {0, 2})
            for (bool large : {false, true}) {
                const std::string name = std::string("options-") + (fromPause ? "pause-" : "menu-") +
                                         (language ? "cn-" : "en-") + (large ? "large" : "normal");
                SCOPED_TRACE(name);
                cGameOptions::instance().setlargetext(large);
                setLanguage(language);
                if (fromPause) openFromPause();
                else openFromMainMenu();
                checkPage(name + "-settings");
                everyItemReachable();
                toControls();
                checkPage(name + "-controls");
                everyItemReachable();
                // A slot waiting shows its prompt, on the card and clear of the rest.
                tapNode(item(OptionsLayer::slotTag(BIND_KICK, engine::Device::Pad, 0)));
                ASSERT_TRUE(screen()->waiting());
                EXPECT_EQ(caption(OptionsLayer::slotTag(BIND_KICK, engine::Device::Pad, 0)), "?");
                checkPage(name + "-waiting");
                if (fromPause) {
                    // Back and Back again: the pause dialog, its card round its three buttons.
                    tapKey(engine::keyInput(ks::kEscape));  // Esc ends the wait
                    EXPECT_FALSE(screen()->waiting());
                    press(engine::kKeyBack);
                    frames(2);
                    press(engine::kKeyBack);
                    EXPECT_EQ(screen(), nullptr);
                    ASSERT_NE(child(uitag::kPauseDialog), nullptr);
                    screencheck::checkDialog(child(uitag::kPauseDialog));
                    screencheck::checkTexts(child(uitag::kPauseDialog), nullptr, W, H);
                    screencheck::shot(name + "-pausedialog.png", [] { frames(1); });
                    EXPECT_TRUE(gamegl3d->paused);
                }
                TearDown();
                SetUp();
            }
}

TEST_F(OptionsTest, LevelsAndSwitchesActAndAreKeptAtOnce) {
    openFromMainMenu();
    EXPECT_EQ(caption(OptionsLayer::kShake), UIString("OnStr"));
    tapNode(item(OptionsLayer::kMusicDown));
    tapNode(item(OptionsLayer::kMusicDown));
    EXPECT_EQ(cGameOptions::instance().musicvolume(), 80);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f * VolumeGain(80));  // heard at once
    EXPECT_TRUE(audio->musicPlaying && !audio->musicPaused);
    const int effects = audio->effectsPlayed;
    tapNode(item(OptionsLayer::kEffectsDown));
    EXPECT_EQ(audio->effectsPlayed, effects + 1);  // the new level heard
    EXPECT_FLOAT_EQ(audio->effectsVolume, 0.8f * VolumeGain(90));
    for (int i = 0; i < 12; ++i) tapNode(item(OptionsLayer::kEffectsUp));
    EXPECT_EQ(cGameOptions::instance().effectsvolume(), 100);
    EXPECT_LT(item(OptionsLayer::kEffectsUp)->displayedOpacity(), 255);  // at the top
    tapNode(item(OptionsLayer::kShake));
    tapNode(item(OptionsLayer::kAssist));
    EXPECT_EQ(caption(OptionsLayer::kShake), UIString("OffStr"));
    EXPECT_EQ(caption(OptionsLayer::kAssist), UIString("OnStr"));
    // Kept: the next start has them.
    TearDown();
    SetUp();
    EXPECT_EQ(cGameOptions::instance().musicvolume(), 80);
    EXPECT_FALSE(cGameOptions::instance().camerashake());
    EXPECT_TRUE(cGameOptions::instance().assist());
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f * VolumeGain(80));
}

TEST_F(OptionsTest, ASlotTakesTheNextKeyWhichPressesNothingElse) {
    openFromMainMenu();
    toControls();
    const int punch = OptionsLayer::slotTag(BIND_PUNCH, engine::Device::Keyboard, 0);
    EXPECT_EQ(caption(punch), "J");
    // Chosen by keys: the focus on punch's first slot, Enter.
    press(engine::kKeyDown);
    screen()->menu()->setFocus(item(punch));
    press(engine::kKeyEnter);
    ASSERT_TRUE(screen()->waiting());
    // Space: the game's side would press the focused slot; the wait takes it.
    const int effects = audio->effectsPlayed;
    tapKey(engine::keyInput(ks::kSpace));
    EXPECT_FALSE(screen()->waiting());
    EXPECT_EQ(audio->effectsPlayed, effects + 1);  // the binding's click, no second press
    EXPECT_EQ(caption(punch), "Space");
    EXPECT_EQ(caption(OptionsLayer::slotTag(BIND_DASH, engine::Device::Keyboard, 1)), "J");  // swapped
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput(ks::kSpace)).key, engine::kKeyPunch);
    // Esc stops a wait and binds nothing; a controller slot ignores keys.
    tapNode(item(OptionsLayer::slotTag(BIND_KICK, engine::Device::Keyboard, 0)));
    tapKey(engine::keyInput(ks::kEscape));
    EXPECT_FALSE(screen()->waiting());
    EXPECT_EQ(caption(OptionsLayer::slotTag(BIND_KICK, engine::Device::Keyboard, 0)), "K");
    EXPECT_NE(screen(), nullptr);  // that Esc did not go back
    const int padKick = OptionsLayer::slotTag(BIND_KICK, engine::Device::Pad, 0);
    tapNode(item(padKick));
    tapKey(engine::keyInput('q'));
    EXPECT_TRUE(screen()->waiting());
    // A stick pushed: its way is taken, and until it rests nothing is pressed.
    stick(engine::kAxisRightY, 0.8f);
    EXPECT_FALSE(screen()->waiting());
    EXPECT_EQ(cGameOptions::instance().bindings().at(BIND_KICK, engine::Device::Pad, 0),
              engine::padAxis(engine::kAxisRightY, true));
    stick(engine::kAxisRightY, 1.0f);  // now kick (the pad's B: back in menus), swallowed until it rests
    EXPECT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->page(), Page::controls);
    stick(engine::kAxisRightY, 0);
    // Reset to defaults, kept at once.
    tapNode(item(OptionsLayer::kReset));
    EXPECT_EQ(caption(punch), "J");
    EXPECT_TRUE(cGameOptions::instance().bindings() == cKeyBindings());
    EXPECT_EQ(engine::InputMap::installed().find(engine::keyInput(ks::kSpace)).key, engine::kKeySpace);
}

// The menus' keys follow the bindings where they share them with the fight.
TEST_F(OptionsTest, MenuKeysFollowTheBindingsTheyShare) {
    cGameOptions::instance().bind(BIND_PUNCH, 0, engine::padButton(engine::kPadY));
    cGameOptions::instance().bind(BIND_DASH, 1, engine::keyInput('m'));
    openFromMainMenu();
    press(engine::kKeyDown);  // shows the highlight on the first item
    screen()->menu()->setFocus(item(OptionsLayer::kShake));
    tapKey(engine::padButton(engine::kPadA));  // no longer punch: presses nothing
    EXPECT_TRUE(cGameOptions::instance().camerashake());
    tapKey(engine::padButton(engine::kPadY));  // punch presses, as A did
    EXPECT_FALSE(cGameOptions::instance().camerashake());
    tapKey(engine::keyInput(ks::kSpace));  // no longer a dash key
    EXPECT_FALSE(cGameOptions::instance().camerashake());
    tapKey(engine::keyInput('m'));  // a dash key presses, as Space did
    EXPECT_TRUE(cGameOptions::instance().camerashake());
    tapKey(engine::keyInput(ks::kReturn));  // Enter always does
    EXPECT_FALSE(cGameOptions::instance().camerashake());
    tapKey(engine::keyInput(ks::kEscape));  // Esc always goes back
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(OptionsTest, ALargerTextSizeBuildsTheMenuUnderItAgainWithTheFocusOnItsWay) {
    openFromPause();
    auto captionScale = [this] {
        const engine::Node* b = button(child(uitag::kPauseDialog), AlertLayer::kOk);
        return b->getChildByTag(uitag::kCaption)->scaleY();
    };
    const float before = captionScale();
    tapNode(item(OptionsLayer::kTextSize));
    frames(2);
    EXPECT_EQ(caption(OptionsLayer::kTextSize), UIString("TextLarge"));
    tapNode(item(OptionsLayer::kBack));
    frames(2);
    ASSERT_NE(child(uitag::kPauseDialog), nullptr);
    EXPECT_FLOAT_EQ(captionScale(), before * kLargeTextScale);  // built again at the new size
    EXPECT_TRUE(gamegl3d->paused);
    auto* dialog = static_cast<AlertLayer*>(child(uitag::kPauseDialog));
    EXPECT_EQ(dialog->GetMenu()->focusedItem(), button(dialog, AlertLayer::kOptions));
}

}  // namespace
