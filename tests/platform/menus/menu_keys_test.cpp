// Menus by keys, controller and mouse: the director's navigator over real
// engine menus, with a game receiver behind them as the game layer is.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "gl_fixture.h"
#include "platform/scene/director.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_navigator.h"
#include "platform/scene/touch.h"

namespace {

using engine::KeyInput;
using engine::Menu;
using engine::MenuItem;

constexpr float kW = 640, kH = 480;

// The game under the menus: every key that reaches it.
struct GameKeys : engine::KeypadDelegate {
    std::vector<std::pair<int, bool>> got;  // code, pressed
    bool keyInput(const KeyInput& in) override {
        if (in.kind != KeyInput::Axis) got.push_back({in.code, in.kind == KeyInput::Pressed});
        return true;
    }
};

// A running scene with a menu of six 100 x 50 items in two rows and one
// below, named by letter (y up):
//   A (100,400)  B (320,400)  C (540,400)
//   D (100,250)  E (320,250)  F (540,250, disabled)
//                G (320,100)  H (540,100, hidden)
class MenuKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.setAnimationInterval(0.025);
        d.setDesignResolutionSize(kW, kH);
        d.keypadDispatcher().addDelegate(&game, 0);
        scene = engine::Scene::create();
        menu = addMenu(scene);
        const struct {
            const char* name;
            float x, y;
        } items[] = {{"A", 100, 400}, {"B", 320, 400}, {"C", 540, 400}, {"D", 100, 250},
                     {"E", 320, 250}, {"F", 540, 250}, {"G", 320, 100}, {"H", 540, 100}};
        for (const auto& i : items) item[i.name] = addItem(menu, i.name, i.x, i.y);
        item["F"]->setEnabled(false);
        item["H"]->setVisible(false);
        d.runWithScene(scene);
        engine::AutoreleasePool::instance().clear();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().clear();
    }
    Menu* addMenu(engine::Node* parent, int z = 0) {
        Menu* m = Menu::create();
        m->setPosition(0, 0);
        parent->addChild(m, z);
        return m;
    }
    MenuItem* addItem(Menu* m, const std::string& name, float x, float y) {
        MenuItem* i = MenuItem::create([this, name](engine::Ref*) { acted += name; });
        i->setContentSize({100, 50});
        i->setPosition(x, y);
        m->addChild(i);
        return i;
    }
    static engine::MenuNavigator& nav() { return engine::MenuNavigator::instance(); }
    // True when the navigator (or the game) used it: the game takes all.
    bool key(int code, bool down) {
        KeyInput in;
        in.kind = down ? KeyInput::Pressed : KeyInput::Released;
        in.code = code;
        return engine::Director::instance().keypadDispatcher().dispatch(in);
    }
    void tapKey(int code) {
        key(code, true);
        key(code, false);
    }
    void stick(int axis, float v) {
        KeyInput in;
        in.kind = KeyInput::Axis;
        in.code = axis;
        in.value = v;
        engine::Director::instance().keypadDispatcher().dispatch(in);
    }
    void touch(engine::TouchPhase phase, float x, float y) {
        finger.setLocationInView({x, kH - y}, phase == engine::TouchPhase::Began);
        engine::Director::instance().touchDispatcher().dispatch(phase, {&finger});
    }
    std::string focus() {
        MenuItem* f = menu->focusedItem();
        for (auto& [name, i] : item)
            if (i == f) return name;
        return "?";
    }
    // Keys the game received since the last call.
    std::vector<std::pair<int, bool>> gameGot() {
        auto g = game.got;
        game.got.clear();
        return g;
    }

    GameKeys game;
    engine::Scene* scene = nullptr;
    Menu* menu = nullptr;
    std::map<std::string, MenuItem*> item;
    std::string acted;
    engine::Touch finger{1};
};

TEST_F(MenuKeysTest, ArrowsMoveToTheNearestNavigableItemThatWay) {
    EXPECT_EQ(focus(), "A");  // reading order: the top row first, left to right
    const struct {
        const char* from;
        int key;
        const char* to;
    } cases[] = {
        {"A", engine::kKeyRight, "B"}, {"B", engine::kKeyRight, "C"}, {"C", engine::kKeyRight, "C"},  // none beyond
        {"C", engine::kKeyDown, "E"},  // F is disabled: the nearest below, weighing distance across
        {"E", engine::kKeyDown, "G"},  {"G", engine::kKeyRight, "C"},  // H is hidden: the only one that way
        {"G", engine::kKeyUp, "E"},    {"E", engine::kKeyLeft, "D"},  {"D", engine::kKeyUp, "A"},
        {"A", engine::kKeyLeft, "A"},  {"D", engine::kKeyDown, "G"},
    };
    tapKey(engine::kKeyDown);  // the first key only shows the highlight
    EXPECT_EQ(focus(), "A");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        menu->setFocus(item[c.from]);
        EXPECT_TRUE(key(c.key, true));
        EXPECT_TRUE(key(c.key, false));
        EXPECT_EQ(focus(), c.to);
    }
    EXPECT_TRUE(gameGot().empty());
    EXPECT_EQ(acted, "");
    // The controller's d-pad sends the same codes; a default item is where
    // a fresh menu starts, and a focus that goes away lands next to it.
    Menu* other = addMenu(scene);
    MenuItem* x = addItem(other, "X", 100, 100);
    MenuItem* y = addItem(other, "Y", 500, 100);
    other->setDefaultItem(y);
    EXPECT_EQ(other->focusedItem(), y);
    other->setFocus(x);
    x->setVisible(false);
    EXPECT_EQ(other->focusedItem(), y);
}

TEST_F(MenuKeysTest, APressActsOnceOnItsReleaseAsATapDoes) {
    tapKey(engine::kKeyEnter);  // shows the highlight on A, presses nothing
    EXPECT_TRUE(nav().highlightShown());
    EXPECT_EQ(acted, "");
    for (int code : {engine::kKeyEnter, engine::kKeySpace, engine::kKeyPadA, engine::kKeyPadStart}) {
        SCOPED_TRACE(code);
        acted.clear();
        EXPECT_TRUE(key(code, true));
        EXPECT_TRUE(item["A"]->isSelected());  // held down as under a finger
        EXPECT_EQ(acted, "");
        EXPECT_TRUE(key(code, true));  // pressed again before the release (a second device): nothing more
        EXPECT_TRUE(key(engine::kKeyEnter == code ? engine::kKeySpace : engine::kKeyEnter, true));
        EXPECT_TRUE(key(engine::kKeyRight, true));  // no move while an item is held
        EXPECT_TRUE(key(engine::kKeyEnter == code ? engine::kKeySpace : engine::kKeyEnter, false));
        EXPECT_EQ(acted, "");
        EXPECT_TRUE(key(code, false));
        EXPECT_EQ(acted, "A");
        EXPECT_FALSE(item["A"]->isSelected());
        EXPECT_TRUE(gameGot().empty());
        key(code, false);  // a second release is none of the menu's: it goes on
        EXPECT_EQ(gameGot(), (std::vector<std::pair<int, bool>>{{code, false}}));
        EXPECT_TRUE(key(engine::kKeyRight, false));
        EXPECT_EQ(acted, "A");
    }
    EXPECT_TRUE(gameGot().empty());
    // A finger holding an item keeps keys from pressing, and a key holding
    // one keeps fingers off.
    touch(engine::TouchPhase::Began, 320, 400);
    tapKey(engine::kKeyEnter);  // the touch hid the highlight: this shows it
    tapKey(engine::kKeyEnter);
    EXPECT_EQ(acted, "A");
    touch(engine::TouchPhase::Ended, 320, 400);
    EXPECT_EQ(acted, "AB");
    key(engine::kKeyEnter, true);
    touch(engine::TouchPhase::Began, 320, 400);
    touch(engine::TouchPhase::Ended, 320, 400);
    EXPECT_EQ(acted, "AB");
    key(engine::kKeyEnter, false);
    EXPECT_EQ(acted, "ABA");
}

TEST_F(MenuKeysTest, TheHighlightShowsOnKeysFollowsTheMouseAndHidesOnATouch) {
    EXPECT_FALSE(nav().highlightShown());
    EXPECT_EQ(nav().highlightedItem(), nullptr);
    tapKey(engine::kKeyRight);  // shows, does not move
    EXPECT_EQ(nav().highlightedItem(), item["A"]);
    nav().hover({330, 255});  // over E
    EXPECT_EQ(nav().highlightedItem(), item["E"]);
    nav().hover({540, 250});  // over the disabled F: stays
    nav().hover({10, 10});    // over nothing: stays
    EXPECT_EQ(nav().highlightedItem(), item["E"]);
    touch(engine::TouchPhase::Began, 10, 10);
    touch(engine::TouchPhase::Ended, 10, 10);
    EXPECT_FALSE(nav().highlightShown());
    tapKey(engine::kKeyEnter);  // shows it again where it was
    EXPECT_EQ(nav().highlightedItem(), item["E"]);
    EXPECT_EQ(acted, "");
    touch(engine::TouchPhase::Began, 10, 10);
    touch(engine::TouchPhase::Ended, 10, 10);
    nav().hover({100, 400});  // the mouse alone shows it too
    EXPECT_EQ(nav().highlightedItem(), item["A"]);
    tapKey(engine::kKeyEnter);
    EXPECT_EQ(acted, "A");
}

TEST_F(MenuKeysTest, BackPressesTheBackItemAtOnce) {
    menu->setBackItem(item["G"]);
    for (int code : {engine::kKeyBack, engine::kKeyPadB}) {
        acted.clear();
        EXPECT_TRUE(key(code, true));  // no need to show the highlight first
        EXPECT_EQ(acted, "");
        EXPECT_TRUE(key(code, false));
        EXPECT_EQ(acted, "G");
    }
    EXPECT_TRUE(nav().highlightShown());
    EXPECT_EQ(focus(), "A");       // Back leaves the focus where it was
    item["G"]->setEnabled(false);  // a back item that takes no tap takes no key
    acted.clear();
    EXPECT_TRUE(key(engine::kKeyBack, true));
    EXPECT_TRUE(key(engine::kKeyBack, false));
    EXPECT_EQ(acted, "");
    EXPECT_TRUE(gameGot().empty());
    // Keys that mean nothing in a menu go on to the game.
    tapKey(engine::kKeyPunch);
    EXPECT_EQ(gameGot(), (std::vector<std::pair<int, bool>>{{engine::kKeyPunch, true}, {engine::kKeyPunch, false}}));
}

TEST_F(MenuKeysTest, AModalLayerKeepsKeysFromTheMenusBehindIt) {
    menu->setBackItem(item["A"]);
    tapKey(engine::kKeyEnter);  // show the highlight
    auto* dialog = engine::Layer::create();
    dialog->setTouchMode(engine::Layer::TouchMode::OneByOne);
    dialog->setTouchPriority(Menu::kPriority);
    dialog->setTouchEnabled(true);
    dialog->setModal(true);
    scene->addChild(dialog, 5);
    // Without a menu of its own the dialog (a countdown) lets keys go on to
    // the game, and Back presses nothing behind it.
    tapKey(engine::kKeyRight);
    tapKey(engine::kKeyBack);
    EXPECT_EQ(gameGot().size(), 4u);
    EXPECT_EQ(acted, "");
    EXPECT_EQ(nav().highlightedItem(), nullptr);
    // With its buttons: only they take keys.
    Menu* buttons = addMenu(dialog);
    MenuItem* no = addItem(buttons, "N", 200, 140);
    MenuItem* ok = addItem(buttons, "O", 440, 140);
    buttons->setBackItem(no);
    EXPECT_EQ(nav().frontMenu(), buttons);
    EXPECT_EQ(nav().highlightedItem(), no);
    tapKey(engine::kKeyUp);  // nothing above within the dialog
    EXPECT_EQ(nav().highlightedItem(), no);
    tapKey(engine::kKeyRight);
    EXPECT_EQ(nav().highlightedItem(), ok);
    tapKey(engine::kKeyEnter);
    tapKey(engine::kKeyBack);
    EXPECT_EQ(acted, "ON");
    EXPECT_TRUE(gameGot().empty());
    dialog->setVisible(false);  // a hidden dialog is no wall
    EXPECT_EQ(nav().frontMenu(), menu);
}

TEST_F(MenuKeysTest, AMenuThatPassesKeysTakesOnlyBackAndStart) {
    menu->setPassesKeys(true);
    menu->setBackItem(item["B"]);
    for (int code : {engine::kKeyRight, engine::kKeyEnter, engine::kKeySpace, engine::kKeyPadA, engine::kKeyPadB}) {
        EXPECT_TRUE(key(code, true));
        EXPECT_TRUE(key(code, false));
        EXPECT_EQ(gameGot(), (std::vector<std::pair<int, bool>>{{code, true}, {code, false}}));
    }
    tapKey(engine::kKeyBack);
    tapKey(engine::kKeyPadStart);
    EXPECT_EQ(acted, "BB");
    EXPECT_TRUE(gameGot().empty());
    EXPECT_EQ(nav().highlightedItem(), nullptr);  // no highlight over a game
    nav().hover({320, 400});
    EXPECT_EQ(nav().highlightedItem(), nullptr);
}

TEST_F(MenuKeysTest, AReleaseGoesWhereItsPressWent) {
    menu->setPassesKeys(true);
    menu->setBackItem(item["B"]);
    key(engine::kKeyRight, true);  // held in the game
    menu->setPassesKeys(false);    // a menu comes up meanwhile (a pause)
    tapKey(engine::kKeyEnter);     // taken by the menu
    key(engine::kKeyLeft, true);   // taken by the menu
    EXPECT_TRUE(key(engine::kKeyRight, false));
    EXPECT_EQ(gameGot(), (std::vector<std::pair<int, bool>>{{engine::kKeyRight, true}, {engine::kKeyRight, false}}));
    menu->setPassesKeys(true);     // back in the game
    key(engine::kKeyLeft, false);  // its press never reached the game
    EXPECT_TRUE(gameGot().empty());
}

TEST_F(MenuKeysTest, APressLetGoAfterAnotherMenuCameInFrontDoesNotAct) {
    tapKey(engine::kKeyEnter);
    key(engine::kKeyEnter, true);  // A held
    Menu* front = addMenu(scene, 1);
    addItem(front, "Z", 320, 100);
    EXPECT_EQ(nav().frontMenu(), front);
    key(engine::kKeyEnter, false);
    EXPECT_EQ(acted, "");
    EXPECT_FALSE(item["A"]->isSelected());
    tapKey(engine::kKeyEnter);  // the new menu's item, once
    EXPECT_EQ(acted, "Z");
    // An item removed while held does not act either.
    front->removeFromParent();
    key(engine::kKeyEnter, true);
    menu->removeChild(item["A"]);
    key(engine::kKeyEnter, false);
    EXPECT_EQ(acted, "Z");
}

TEST_F(MenuKeysTest, TheStickMovesOncePerPushAndStillReachesTheGame) {
    struct Sticks : engine::KeypadDelegate {
        int seen = 0;
        bool keyInput(const KeyInput& in) override {
            if (in.kind == KeyInput::Axis) ++seen;
            return false;
        }
    } behind;
    engine::Director::instance().keypadDispatcher().addDelegate(&behind, -1);
    stick(0, 0.8f);  // shows the highlight on A
    EXPECT_EQ(nav().highlightedItem(), item["A"]);
    stick(0, 1.0f);  // still the same push
    stick(0, 0.4f);  // not back at rest yet
    stick(0, 0.9f);
    EXPECT_EQ(focus(), "A");
    stick(0, 0.1f);
    stick(0, 0.9f);
    EXPECT_EQ(focus(), "B");
    stick(0, -0.9f);  // straight over to the other side
    EXPECT_EQ(focus(), "A");
    stick(0, 0);
    stick(1, 0.7f);  // y down
    EXPECT_EQ(focus(), "D");
    EXPECT_EQ(behind.seen, 9);  // every reading
    engine::Director::instance().keypadDispatcher().removeDelegate(&behind);
}

// Auto-repeat over a row of twelve 40 x 30 items in front of the menu
// above (x = 20, 70, ... 570 at y 40), game time passed by the director's
// steps.
class MenuRepeatTest : public MenuKeysTest {
protected:
    void SetUp() override {
        MenuKeysTest::SetUp();
        row = addMenu(scene, 1);
        for (int i = 0; i < kRow; ++i) {
            cell.push_back(addItem(row, std::to_string(i), 20 + 50.0f * float(i), 40));
            cell.back()->setContentSize({40, 30});
        }
        engine::AutoreleasePool::instance().clear();
        ASSERT_EQ(nav().frontMenu(), row);
    }
    static void pass(double seconds, double step = kStep) {
        for (double t = 0; t < seconds - 1e-9; t += step) engine::Director::instance().runSteps(step);
    }
    int at() {
        for (int i = 0; i < kRow; ++i)
            if (row->focusedItem() == cell[size_t(i)]) return i;
        return -1;
    }
    void showAt(int i) {
        if (!nav().highlightShown()) tapKey(engine::kKeyEnter);
        row->setFocus(cell[size_t(i)]);
    }
    static constexpr int kRow = 12;
    static constexpr double kStep = 0.025;
    Menu* row = nullptr;
    std::vector<MenuItem*> cell;
};

TEST_F(MenuRepeatTest, AHeldArrowMovesAgainAfterTheDelayThenSteadily) {
    static_assert(engine::MenuNavigator::kRepeatDelay == 0.4 && engine::MenuNavigator::kRepeatInterval == 0.12,
                  "the table below counts with these");
    const struct {
        double held, step;
        bool shown;  // the highlight was up before the press
        int moves;
    } cases[] = {
        {0.375, kStep, true, 1},                               // the press alone
        {0.4, kStep, true, 2},                                 // the first repeat on the dot
        {0.5, kStep, true, 2},        {0.52, kStep, true, 3},  // then every 0.12 s
        {1.0, kStep, true, 7},        {1.0, 0.1, true, 7},     // frames of another length: the same count
        {1.0, 1.0, true, 7},          {0.5, kStep, false, 1},  // the press showed the highlight; the repeat moves
        {3.0, kStep, true, kRow - 1},                          // stops at the end of the row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " s in steps of " << c.step << (c.shown ? "" : ", hidden"));
        nav().reset();
        if (c.shown) showAt(0);
        row->setFocus(cell[0]);
        key(engine::kKeyRight, true);
        pass(c.held, c.step);
        EXPECT_EQ(at(), c.moves);
        EXPECT_TRUE(key(engine::kKeyRight, false));
    }
    EXPECT_TRUE(gameGot().empty());
    EXPECT_EQ(acted, "");
}

TEST_F(MenuRepeatTest, TheRepeatEndsWithItsKeyAnotherKeyOrATouch) {
    showAt(0);
    key(engine::kKeyRight, true);
    pass(0.5);
    key(engine::kKeyRight, false);
    pass(2);
    EXPECT_EQ(at(), 2);
    // A new press starts the delay afresh.
    key(engine::kKeyRight, true);
    pass(0.375);
    EXPECT_EQ(at(), 3);
    // The latest direction repeats; letting go of an older one keeps it.
    key(engine::kKeyLeft, true);
    EXPECT_EQ(at(), 2);
    pass(0.4);
    EXPECT_EQ(at(), 1);
    key(engine::kKeyRight, false);
    pass(0.12);
    EXPECT_EQ(at(), 0);
    key(engine::kKeyLeft, false);
    // A key pressed meanwhile (Enter, Back) ends it for good: Enter's
    // press holds the item, and nothing moves after its release either.
    row->setFocus(cell[5]);
    key(engine::kKeyRight, true);
    key(engine::kKeyEnter, true);
    pass(1);
    EXPECT_EQ(at(), 6);
    key(engine::kKeyEnter, false);
    EXPECT_EQ(acted, "6");
    pass(1);
    EXPECT_EQ(at(), 6);
    key(engine::kKeyRight, false);
    // A touch: the player took the mouse.
    key(engine::kKeyLeft, true);
    touch(engine::TouchPhase::Began, 630, 470);
    touch(engine::TouchPhase::Ended, 630, 470);
    pass(1);
    EXPECT_EQ(at(), 5);
    key(engine::kKeyLeft, false);
    EXPECT_TRUE(gameGot().empty());
}

TEST_F(MenuRepeatTest, TheStickRepeatsWhileItIsHeldToASide) {
    showAt(0);
    stick(0, 0.8f);
    EXPECT_EQ(at(), 1);
    pass(0.5);
    EXPECT_EQ(at(), 2);
    stick(0, 0.3f);  // eased off, not back at rest: still held
    pass(0.12);
    EXPECT_EQ(at(), 3);
    stick(0, 0.1f);
    pass(2);
    EXPECT_EQ(at(), 3);
    // Over to the other side between two readings: a new push that way.
    stick(0, 0.9f);
    pass(0.4);
    EXPECT_EQ(at(), 5);
    stick(0, -0.9f);
    EXPECT_EQ(at(), 4);
    pass(0.375);
    EXPECT_EQ(at(), 4);
    pass(0.025);
    EXPECT_EQ(at(), 3);
    // The other axis takes over; the first one coming to rest ends nothing.
    stick(1, -0.9f);  // up: nothing up there
    stick(0, 0);
    pass(1);
    EXPECT_EQ(at(), 3);
    stick(1, 0);
    // A key over a held stick: the key's direction repeats.
    stick(0, 0.9f);
    key(engine::kKeyLeft, true);
    pass(0.4);
    EXPECT_EQ(at(), 2);
    key(engine::kKeyLeft, false);
    stick(0, 0);
}

TEST_F(MenuRepeatTest, NothingRepeatsInFrontOfAGameOrWithoutTime) {
    // A menu passing keys is a fight's overlay: the game sees one press and
    // one release however long the arrow is held, and the stick's readings.
    showAt(3);
    row->setPassesKeys(true);
    row->setBackItem(cell[0]);
    key(engine::kKeyRight, true);
    stick(1, 0.9f);
    pass(2);
    key(engine::kKeyRight, false);
    stick(1, 0);
    EXPECT_EQ(gameGot(), (std::vector<std::pair<int, bool>>{{engine::kKeyRight, true}, {engine::kKeyRight, false}}));
    row->setPassesKeys(false);
    EXPECT_EQ(at(), 3);
    // Time that does not pass: no step of a paused director, nothing not a
    // number or below zero.
    key(engine::kKeyRight, true);
    auto& d = engine::Director::instance();
    d.pause();
    d.runSteps(2);
    d.resume();
    for (double t : {-1.0, std::nan(""), 0.0}) nav().tick(t);
    EXPECT_EQ(at(), 4);
    // A stalled frame counts as one second at most.
    nav().tick(1e300);
    EXPECT_EQ(at(), 10);
    key(engine::kKeyRight, false);
    EXPECT_EQ(acted, "");
}

// The highlight is drawn for real over the frame: a yellow frame round the
// focused item, nothing while it is hidden.
class MenuHighlightDrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        auto& d = engine::Director::instance();
        d.reset();
        d.setDesignResolutionSize(kW, kH);  // one design unit per pixel
        d.setGLDefaultValues();
        scene = engine::Scene::create();
        Menu* m = Menu::create();
        m->setPosition(0, 0);
        scene->addChild(m);
        item = MenuItem::create([](engine::Ref*) {});
        item->setContentSize({20, 10});
        item->setPosition(32, 32);  // x 22-42, y 27-37
        m->addChild(item);
        d.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().clear();
        engine::Director::instance().setDesignResolutionSize(640, 640);
        GLTest::TearDown();
    }
    void draw() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::MenuNavigator::instance().draw();
        glFinish();
    }
    engine::Scene* scene = nullptr;
    MenuItem* item = nullptr;
};

TEST_F(MenuHighlightDrawTest, AFrameRoundTheFocusedItem) {
    const uint32_t kFrame = rgba(255, 221, 0), kBlack = rgba(0, 0, 0);
    draw();
    EXPECT_TRUE(nearColor(pixel(16, 32), kBlack));  // hidden at first
    engine::MenuNavigator::instance().hover({30, 30});
    draw();
    // 4 units out, 3 wide: the left band covers x 15-17, the bottom one y 20-22
    // (rows 41-43 from the top), the item itself stays clear.
    EXPECT_TRUE(nearColor(pixel(16, 32), kFrame));
    EXPECT_TRUE(nearColor(pixel(47, 32), kFrame));
    EXPECT_TRUE(nearColor(pixel(32, 42), kFrame));
    EXPECT_TRUE(nearColor(pixel(32, 22), kFrame));
    EXPECT_TRUE(nearColor(pixel(32, 32), kBlack));
    EXPECT_TRUE(nearColor(pixel(20, 32), kBlack));  // the margin
    EXPECT_TRUE(nearColor(pixel(12, 32), kBlack));  // outside
}

}  // namespace
