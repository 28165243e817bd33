// The game's screens by keys and controller through the real start-up and
// the real menu layer: every button reachable by arrows in both languages,
// each doing on a key exactly what its tap does, Back on every screen, the
// mouse and touches over the highlight, and keys in a fight.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <typeinfo>
#include "fight/field/actor3.h"
#include "fight/play/fightend3.h"
#include "fight_ui_fixture.h"
#include "platform/menus/menu_navigator.h"
#include "progress/levelnumbers.h"

namespace {

using engine::KeyInput;
using engine::Menu;
using engine::MenuItem;
using Find = std::function<MenuItem*()>;

// The menus from the main menu on; KeyFightTest also loads the hero and
// the arenas for the screens of a fight.
class KeyMenuTest : public UiTest {
protected:
    void SetUp() override {
        if (withfight) {
            makers.withhero = true;
            stagemakers = &stages;
        }
        UiTest::SetUp();
        toMainMenu();
        frames(10);
        fresh_ = true;
    }
    void TearDown() override {
        UiTest::TearDown();
        stagemakers = nullptr;
    }
    bool withfight = false;
    bool fresh_ = false;  // nothing has been pressed since the run started
    cGameStages stages;

    static engine::MenuNavigator& nav() { return engine::MenuNavigator::instance(); }
    static Menu* front() { return nav().frontMenu(); }
    static bool key(int code, bool down) {
        KeyInput in;
        in.kind = down ? KeyInput::Pressed : KeyInput::Released;
        in.code = code;
        return engine::Director::instance().keypadDispatcher().dispatch(in);
    }
    // A key pressed and let go a frame later, as a player does.
    static void press(int code) {
        key(code, true);
        frames(1);
        key(code, false);
    }
    // A key that only shows the highlight (within the frame: no time passes).
    static void showHighlight() {
        if (!nav().highlightShown()) {
            key(engine::kKeyDown, true);
            key(engine::kKeyDown, false);
        }
        ASSERT_TRUE(nav().highlightShown());
    }
    template <class T>
    static bool stateIs() {
        return dynamic_cast<T*>(gamegl3d->state) != nullptr;
    }
    static std::string stateName() {
        const cGameState* st = gamegl3d->state;
        return st ? typeid(*st).name() : "";
    }
    MenuItem* item(int menuTag, int tag) {
        engine::Node* m = child(menuTag);
        return m ? static_cast<MenuItem*>(m->getChildByTag(tag)) : nullptr;
    }
    MenuItem* dialogButton(int dialogTag, int which) { return static_cast<MenuItem*>(button(child(dialogTag), which)); }
    MenuItem* endButton(int screen, int index) {
        engine::Node* s = child(screen);
        engine::Node* m = s ? s->getChildByTag(screen) : nullptr;
        return m && int(m->children().size()) > index ? static_cast<MenuItem*>(m->children()[size_t(index)]) : nullptr;
    }
    // The main menu's icon button calling `x` (exit, more games, ranking),
    // found by its place: X, X - 100, X - 200 with X = W - 60.
    MenuItem* icon(float x) {
        for (engine::Node* n : child(uitag::kMainMenu)->children())
            if (std::abs(n->position().x - x) < 1 && std::abs(n->position().y - 60) < 1)
                return static_cast<MenuItem*>(n);
        return nullptr;
    }
    MenuItem* exitIcon() { return icon(std::trunc(W - 60)); }
    MenuItem* moreIcon() { return icon(std::trunc(W - 60) - 100); }
    MenuItem* rankIcon() { return icon(std::trunc(W - 60) - 200); }
    MenuItem* soundButton() {
        for (engine::Node* n : child(uitag::kMainMenu)->children())
            if (std::abs(n->position().x - 150) < 1) return static_cast<MenuItem*>(n);
        return nullptr;
    }

    // Screens, reached by taps.
    void openLevels() {
        for (int i = 0; i < 5; ++i) gameuser3->levels[i].Value(400 + i);  // levels 1-6 and the street open
        tapNode(item(uitag::kMainMenu, uitag::kStartButton));
        frames(15);
        ASSERT_NE(child(uitag::kPickLevel), nullptr);
    }
    void openCostumes() {
        openLevels();
        tapNode(item(uitag::kPickLevel, uitag::kFirstLevel));
        frames(50);
        ASSERT_NE(child(uitag::kPickChar), nullptr);
    }
    cStatePlay3* fight(int level) {
        menuLayer()->StartFightDirect(level);
        frames(5);
        return gameplay3;
    }
    void openPause() {
        fight(0);
        tapNode(item(uitag::kGameMenu, uitag::kPauseButton));
        ASSERT_NE(child(uitag::kPauseDialog), nullptr);
    }
    void openFailed() {
        activity->results["onCB_HasReward"] = 0;
        fight(3)->playerlost = true;  // no video ready: straight to the failure screen
        frames(130);
        ASSERT_NE(endButton(uitag::kFailedScreen, 1), nullptr);
    }
    void openWin() {
        cStatePlay3* f = fight(0);
        for (int i = 0; i < fightkotarget(*f); ++i) f->deadlist.add(i % 9 + 1);
        f->wave->nextgen = -1;
        while (f->actors.count > 1) f->actors.removeat(f->actors.count - 1);
        frames(130);
        ASSERT_NE(endButton(uitag::kWinScreen, 1), nullptr);
    }

    // Every navigable item of the menu in front is reached from its first
    // focus by arrows alone.
    void everyItemReachable(const std::string& screen) {
        SCOPED_TRACE(screen);
        showHighlight();
        Menu* m = front();
        ASSERT_NE(m, nullptr);
        const std::vector<MenuItem*> all = m->navigableItems();
        ASSERT_FALSE(all.empty());
        std::set<MenuItem*> reached{nav().highlightedItem()};
        std::vector<MenuItem*> todo(reached.begin(), reached.end());
        while (!todo.empty()) {
            MenuItem* from = todo.back();
            todo.pop_back();
            for (int k : {engine::kKeyLeft, engine::kKeyRight, engine::kKeyUp, engine::kKeyDown}) {
                m->setFocus(from);
                key(k, true);
                key(k, false);
                MenuItem* to = nav().highlightedItem();
                if (reached.insert(to).second) todo.push_back(to);
            }
        }
        EXPECT_EQ(reached, std::set<MenuItem*>(all.begin(), all.end()));
        EXPECT_EQ(front(), m);  // arrows never pressed anything
    }

    // What a press left behind, for comparing a key's press with a tap.
    struct Outcome {
        std::vector<int> children;
        int effects = 0;
        std::vector<std::string> calls;
        std::string state, music;
        bool ending = false, paused = false;
        int language = 0, sound = 0, costume = 0, level = 0;
        bool operator==(const Outcome& o) const {
            return children == o.children && effects == o.effects && calls == o.calls && state == o.state &&
                   music == o.music && ending == o.ending && paused == o.paused && language == o.language &&
                   sound == o.sound && costume == o.costume && level == o.level;
        }
    };
    Outcome outcome() {
        frames(2);
        Outcome o;
        for (engine::Node* c : menuLayer()->children()) o.children.push_back(c->tag());
        o.effects = audio->effectsPlayed;
        o.calls = activity->calls;
        o.state = stateName();
        o.music = curmusic;
        o.ending = engine::Director::instance().isEnding();
        o.paused = gamegl3d->paused;
        o.language = gameuser3->language;
        o.sound = gameuser3->soundon;
        o.costume = gameuser3->costume;
        o.level = gamegl3d->level;
        return o;
    }
    // The item `find` gives on the screen `open` makes, pressed by `code`
    // in one run and tapped in a fresh one: the same outcome.
    void sameAsTap(const char* what, const std::function<void()>& open, const Find& find, int code) {
        SCOPED_TRACE(what);
        if (!fresh_) restart();
        fresh_ = false;
        open();
        MenuItem* target = find();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(front(), nullptr);
        ASSERT_TRUE(front()->isNavigable(target));
        showHighlight();
        front()->setFocus(target);
        // Pressed and let go within the frame, as a tap is.
        key(code, true);
        key(code, false);
        const Outcome byKey = outcome();
        restart();
        open();
        tapNode(find());
        fresh_ = false;
        const Outcome byTap = outcome();
        EXPECT_TRUE(byKey == byTap) << "effects " << byKey.effects << " / " << byTap.effects << ", state "
                                    << byKey.state << " / " << byTap.state << ", children " << byKey.children.size()
                                    << " / " << byTap.children.size();
    }
    // A fresh run on a fresh save: what the last run saved (sound, language)
    // must not carry over.
    void restart() {
        TearDown();
        for (const auto& e : std::filesystem::directory_iterator(savedir.path())) std::filesystem::remove_all(e);
        SetUp();
    }
};

class KeyFightTest : public KeyMenuTest {
protected:
    KeyFightTest() { withfight = true; }
};

TEST_F(KeyFightTest, EveryButtonOfEveryScreenIsReachableByArrowsInBothLanguages) {
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        if (language == 2) {
            // Chosen by keys: the toggle, then the Chinese flag.
            showHighlight();
            front()->setFocus(item(uitag::kMainMenu, uitag::kLanguageToggle));
            press(engine::kKeyEnter);
            ASSERT_TRUE(item(uitag::kMainMenu, uitag::kChinese)->isVisible());
            EXPECT_EQ(nav().highlightedItem(), item(uitag::kMainMenu, uitag::kEnglish));  // next to the toggle
            press(engine::kKeyUp);
            EXPECT_EQ(nav().highlightedItem(), item(uitag::kMainMenu, uitag::kChinese));
            press(engine::kKeyEnter);
            ASSERT_EQ(gameuser3->language, 2);
        }
        everyItemReachable("main menu");
        front()->setFocus(item(uitag::kMainMenu, uitag::kLanguageToggle));
        press(engine::kKeyEnter);
        everyItemReachable("main menu with the language choices");
        press(engine::kKeyBack);  // closes the choices, keeping the language
        ASSERT_EQ(gameuser3->language, language);
        front()->setFocus(exitIcon());
        press(engine::kKeyEnter);
        ASSERT_NE(child(uitag::kExitDialog), nullptr);
        everyItemReachable("exit dialog");
        press(engine::kKeyBack);
        openLevels();
        everyItemReachable("level list");
        tapNode(item(uitag::kPickLevel, uitag::kFirstLevel));
        frames(50);
        everyItemReachable("costume menu");
        openPause();
        everyItemReachable("pause dialog");
        press(engine::kKeyBack);
        frames(170);
        openFailed();
        everyItemReachable("failure screen");
        restart();
    }
}

TEST_F(KeyMenuTest, MainMenuButtonsDoOnAKeyWhatTheirTapDoes) {
    const auto main = [] {};
    const struct {
        const char* what;
        Find find;
        int code;
    } cases[] = {
        {"start", [this] { return item(uitag::kMainMenu, uitag::kStartButton); }, engine::kKeyEnter},
        {"language toggle", [this] { return item(uitag::kMainMenu, uitag::kLanguageToggle); }, engine::kKeySpace},
        {"sound", [this] { return soundButton(); }, engine::kKeyPadA},
    };
    for (const auto& c : cases) sameAsTap(c.what, main, c.find, c.code);
}

TEST_F(KeyMenuTest, MainMenuIconsDoOnAKeyWhatTheirTapDoes) {
    const auto main = [] {};
    sameAsTap(
        "exit", main, [this] { return exitIcon(); }, engine::kKeyEnter);
    sameAsTap(
        "more games", main, [this] { return moreIcon(); }, engine::kKeyPadStart);
    sameAsTap(
        "ranking", main, [this] { return rankIcon(); }, engine::kKeyEnter);
}

TEST_F(KeyMenuTest, LanguageChoicesDoOnAKeyWhatTheirTapDoes) {
    const auto choices = [this] { tapNode(item(uitag::kMainMenu, uitag::kLanguageToggle)); };
    sameAsTap(
        "Chinese", choices, [this] { return item(uitag::kMainMenu, uitag::kChinese); }, engine::kKeyEnter);
    sameAsTap(
        "English", choices, [this] { return item(uitag::kMainMenu, uitag::kEnglish); }, engine::kKeyEnter);
    const auto exitDialog = [this] { tapNode(exitIcon()); };
    sameAsTap(
        "exit OK", exitDialog, [this] { return dialogButton(uitag::kExitDialog, AlertLayer::kOk); }, engine::kKeyEnter);
    sameAsTap(
        "exit cancel", exitDialog, [this] { return dialogButton(uitag::kExitDialog, AlertLayer::kCancel); },
        engine::kKeyEnter);
}

TEST_F(KeyMenuTest, LevelButtonsDoOnAKeyWhatTheirTapDoes) {
    const auto levels = [this] { openLevels(); };
    sameAsTap(
        "level back", levels, [this] { return item(uitag::kPickLevel, uitag::kBackButton); }, engine::kKeyEnter);
    sameAsTap(
        "level 3", levels, [this] { return item(uitag::kPickLevel, uitag::kFirstLevel + 2); }, engine::kKeyEnter);
    sameAsTap(
        "street", levels, [this] { return item(uitag::kPickLevel, uitag::kFirstLevel + kStreetLevel); },
        engine::kKeyPadA);
    // Locked: the "locked" sound and the shake a tap gives.
    sameAsTap(
        "a locked level", levels, [this] { return item(uitag::kPickLevel, uitag::kFirstLevel + 10); },
        engine::kKeyEnter);
}

// Where a key leaves the highlight, by screen: each row opens a screen, puts
// the focus on an item, presses a key and names the item the highlight must
// be on then.
TEST_F(KeyMenuTest, TheHighlightGoesWhereThePlayerExpects) {
    const auto main = [] {};
    const auto choices = [this] {
        showHighlight();
        front()->setFocus(item(uitag::kMainMenu, uitag::kLanguageToggle));
        press(engine::kKeyEnter);
    };
    const auto costumes = [this] { openCostumes(); };
    const auto records = [this] {
        menuLayer()->LoadRecordsMenu();  // what the desktop's ranking opens
        frames(15);
        ASSERT_NE(child(uitag::kRecordsMenu), nullptr);
    };
    const Find english = [this] { return item(uitag::kMainMenu, uitag::kEnglish); };
    const Find chinese = [this] { return item(uitag::kMainMenu, uitag::kChinese); };
    const Find tigerman = [this] { return item(uitag::kPickChar, uitag::kFirstCostume + 8); };
    const struct {
        const char* what;
        std::function<void()> open;
        Find from;
        int key;
        Find to;
    } rows[] = {
        // Nothing lies left of the costumes' left column but the back
        // button far above: the highlight stays.
        {"left from TigerMan", costumes, tigerman, engine::kKeyLeft, tigerman},
        // ... but the first costume has the back button close above its left.
        {"left from the first costume", costumes, [this] { return item(uitag::kPickChar, uitag::kFirstCostume); },
         engine::kKeyLeft, [this] { return item(uitag::kPickChar, uitag::kBackButton); }},
        {"up from the first costume", costumes, [this] { return item(uitag::kPickChar, uitag::kFirstCostume); },
         engine::kKeyUp, [this] { return item(uitag::kPickChar, uitag::kBackButton); }},
        // The language pop-up holds the keys until a language is chosen;
        // Back chooses the one in use, which closes it.
        {"down in the language pop-up", choices, english, engine::kKeyDown, english},
        {"right in the language pop-up", choices, chinese, engine::kKeyRight, chinese},
        {"back in the language pop-up", choices, chinese, engine::kKeyBack,
         [this] { return item(uitag::kMainMenu, uitag::kLanguageToggle); }},
        // Back from the records lands where the player left the main menu.
        {"back from the records", records, [this] { return item(uitag::kRecordsMenu, uitag::kBackButton); },
         engine::kKeyBack, [this] { return rankIcon(); }},
        {"start from the main menu", main, [this] { return item(uitag::kMainMenu, uitag::kStartButton); },
         engine::kKeyDown, [this] { return item(uitag::kMainMenu, uitag::kStartButton); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        restart();
        row.open();
        MenuItem* from = row.from();
        ASSERT_NE(from, nullptr);
        showHighlight();
        ASSERT_TRUE(front()->isNavigable(from));
        front()->setFocus(from);
        press(row.key);
        frames(15);
        EXPECT_EQ(nav().highlightedItem(), row.to());
    }
}

TEST_F(KeyMenuTest, CostumeButtonsDoOnAKeyWhatTheirTapDoes) {
    const auto costumes = [this] { openCostumes(); };
    sameAsTap(
        "costume back", costumes, [this] { return item(uitag::kPickChar, uitag::kBackButton); }, engine::kKeyEnter);
    sameAsTap(
        "a locked costume", costumes, [this] { return item(uitag::kPickChar, uitag::kFirstCostume + 9); },
        engine::kKeySpace);
    sameAsTap(
        "an open costume", costumes, [this] { return item(uitag::kPickChar, uitag::kFirstCostume + 1); },
        engine::kKeyEnter);
}

TEST_F(KeyFightTest, PlayAndPauseButtonsDoOnAKeyWhatTheirTapDoes) {
    sameAsTap(
        "play", [this] { openCostumes(); }, [this] { return item(uitag::kPickChar, uitag::kStartButton); },
        engine::kKeyEnter);
    const auto pause = [this] { openPause(); };
    sameAsTap(
        "continue", pause, [this] { return dialogButton(uitag::kPauseDialog, AlertLayer::kOk); }, engine::kKeyEnter);
    sameAsTap(
        "quit", pause, [this] { return dialogButton(uitag::kPauseDialog, AlertLayer::kCancel); }, engine::kKeyPadA);
}

TEST_F(KeyFightTest, EndScreenButtonsDoOnAKeyWhatTheirTapDoes) {
    const auto failed = [this] { openFailed(); };
    sameAsTap(
        "failed: menu", failed, [this] { return endButton(uitag::kFailedScreen, 0); }, engine::kKeyEnter);
    sameAsTap(
        "failed: retry", failed, [this] { return endButton(uitag::kFailedScreen, 1); }, engine::kKeyEnter);
    sameAsTap(
        "win: next", [this] { openWin(); }, [this] { return endButton(uitag::kWinScreen, 1); }, engine::kKeyEnter);
}

TEST_F(KeyFightTest, BackOnEveryScreen) {
    for (int back : {engine::kKeyBack, engine::kKeyPadB}) {
        SCOPED_TRACE(back);
        // The main menu: the exit dialog, whose Back is its cancel.
        const int clicks = audio->effectsPlayed;
        press(back);
        ASSERT_NE(child(uitag::kExitDialog), nullptr);
        EXPECT_EQ(audio->effectsPlayed, clicks + 1);
        press(back);
        EXPECT_EQ(child(uitag::kExitDialog), nullptr);
        EXPECT_FALSE(engine::Director::instance().isEnding());
        EXPECT_EQ(audio->effectsPlayed, clicks + 2);
        // More games: Back closes it without opening the store.
        tapNode(moreIcon());
        press(back);
        EXPECT_EQ(child(uitag::kMoreGamesDialog), nullptr);
        EXPECT_EQ(count("onCallOpenUrl"), 0);
        // A notice with OK alone has no cancel: Back leaves it up.
        activity->results["onCB_HasReward"] = 0;
        menuLayer()->onNoMoreCoins();
        press(back);
        EXPECT_NE(child(uitag::kNoCoinsDialog), nullptr);
        tapNode(dialogButton(uitag::kNoCoinsDialog, AlertLayer::kOk));
        // Levels -> main menu; costumes -> levels.
        openLevels();
        press(back);
        frames(15);
        EXPECT_NE(child(uitag::kMainMenu), nullptr);
        EXPECT_EQ(child(uitag::kPickLevel), nullptr);
        openCostumes();
        press(back);
        frames(15);
        EXPECT_NE(child(uitag::kPickLevel), nullptr);
        EXPECT_EQ(child(uitag::kPickChar), nullptr);
        EXPECT_TRUE(stateIs<cStatePickLevel>());
        // The failure screen -> the main menu, once its buttons are shown.
        openFailed();
        press(back);
        frames(15);
        EXPECT_EQ(child(uitag::kFailedScreen), nullptr);
        EXPECT_NE(child(uitag::kMainMenu), nullptr);
        EXPECT_TRUE(stateIs<cStateTitle>());
        restart();
    }
}

TEST_F(KeyFightTest, KeysAloneGoFromTheMainMenuIntoAFightAndPauseIt) {
    press(engine::kKeyEnter);  // shows the highlight on start
    EXPECT_EQ(nav().highlightedItem(), item(uitag::kMainMenu, uitag::kStartButton));
    ASSERT_NE(child(uitag::kMainMenu), nullptr);
    press(engine::kKeyEnter);
    frames(15);
    ASSERT_NE(child(uitag::kPickLevel), nullptr);
    EXPECT_EQ(nav().highlightedItem(), item(uitag::kPickLevel, uitag::kFirstLevel));  // the level to clear
    press(engine::kKeyEnter);
    frames(50);
    ASSERT_NE(child(uitag::kPickChar), nullptr);
    EXPECT_EQ(nav().highlightedItem(), item(uitag::kPickChar, uitag::kStartButton));
    press(engine::kKeyEnter);
    ASSERT_NE(gameplay3, nullptr);
    EXPECT_EQ(gamegl3d->state, gameplay3);
    ASSERT_NE(child(uitag::kCountdown), nullptr);
    press(engine::kKeyBack);  // no pause during the countdown
    EXPECT_EQ(child(uitag::kPauseDialog), nullptr);
    frames(170);
    ASSERT_FALSE(gamegl3d->paused);
    // The fight's keys reach its controls, Enter and B included.
    EXPECT_EQ(nav().highlightedItem(), nullptr);
    key(engine::kKeyRight, true);
    EXPECT_EQ(gameplay3->stick.pullx, cJoyKeys::kKeyPull);
    press(engine::kKeyPadB);
    press(engine::kKeyEnter);
    EXPECT_EQ(child(uitag::kPauseDialog), nullptr);
    // Start pauses; the key held before is let go in the fight.
    press(engine::kKeyPadStart);
    ASSERT_NE(child(uitag::kPauseDialog), nullptr);
    EXPECT_TRUE(gamegl3d->paused);
    key(engine::kKeyRight, false);
    EXPECT_EQ(gameplay3->stick.pullx, 0);
    EXPECT_EQ(nav().highlightedItem(), dialogButton(uitag::kPauseDialog, AlertLayer::kOk));
    // Back (and Start) on the pause dialog go back to the fight, not out of it.
    press(engine::kKeyPadStart);
    EXPECT_EQ(child(uitag::kPauseDialog), nullptr);
    ASSERT_NE(child(uitag::kCountdown), nullptr);
    frames(170);
    press(engine::kKeyBack);
    ASSERT_NE(child(uitag::kPauseDialog), nullptr);
    press(engine::kKeyBack);
    EXPECT_NE(child(uitag::kCountdown), nullptr);
    frames(170);
    // Quit is two steps aside, past Options.
    press(engine::kKeyBack);
    press(engine::kKeyLeft);
    press(engine::kKeyLeft);
    press(engine::kKeyEnter);
    frames(15);
    EXPECT_NE(child(uitag::kMainMenu), nullptr);
    EXPECT_TRUE(stateIs<cStateTitle>());
}

// The fight's keys are held as joystick directions already: an arrow held
// for seconds keeps the stick pulled and repeats nothing, and the pause
// dialog that Start then raises starts with no repeat of its own.
TEST_F(KeyFightTest, AHeldArrowInAFightOnlyHoldsTheStick) {
    cStatePlay3* f = fight(0);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(gamegl3d->paused);
    key(engine::kKeyDown, true);
    for (int i = 0; i < 80; ++i) {
        frames(1);
        ASSERT_EQ(f->stick.pully, cJoyKeys::kKeyPull) << "frame " << i;
    }
    EXPECT_EQ(nav().highlightedItem(), nullptr);
    EXPECT_EQ(child(uitag::kPauseDialog), nullptr);
    press(engine::kKeyPadStart);
    ASSERT_NE(child(uitag::kPauseDialog), nullptr);
    MenuItem* first = nav().highlightedItem();
    frames(80);  // the arrow still held, its press the fight's
    EXPECT_EQ(nav().highlightedItem(), first);
    EXPECT_NE(child(uitag::kPauseDialog), nullptr);
    EXPECT_TRUE(gamegl3d->paused);
    key(engine::kKeyDown, false);
    EXPECT_EQ(f->stick.pully, 0);
}

TEST_F(KeyMenuTest, TheHighlightFollowsTheMouseAndHidesOnATouch) {
    EXPECT_FALSE(nav().highlightShown());
    MenuItem* sound = soundButton();
    nav().hover(centre(sound));
    EXPECT_EQ(nav().highlightedItem(), sound);
    tap(10, H / 2);  // a touch on nothing
    EXPECT_FALSE(nav().highlightShown());
    EXPECT_EQ(nav().highlightedItem(), nullptr);
    // The next key shows it where the mouse left it, then presses it.
    const int sound0 = gameuser3->soundon;
    press(engine::kKeyEnter);
    EXPECT_EQ(nav().highlightedItem(), sound);
    EXPECT_EQ(gameuser3->soundon, sound0);
    press(engine::kKeyEnter);
    EXPECT_NE(gameuser3->soundon, sound0);
    // A dialog over the menu: the mouse moves only among its buttons.
    tapNode(exitIcon());
    nav().hover(centre(item(uitag::kMainMenu, uitag::kStartButton)));
    EXPECT_EQ(nav().highlightedItem(), nullptr);  // the tap hid it, and the start button is behind the dialog
    nav().hover(centre(dialogButton(uitag::kExitDialog, AlertLayer::kOk)));
    EXPECT_EQ(nav().highlightedItem(), dialogButton(uitag::kExitDialog, AlertLayer::kOk));
}

}  // namespace
