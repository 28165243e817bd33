/*
 * Drives a menu and its item kinds through the engine's real touch dispatcher and checks who
 * receives each touch, what is selected and which callback runs. Each test starts from a freshly
 * built running scene, where touches enter through one shared finger and end either in the list of
 * activated items or in the log of the layer below. An empty log therefore means the menu kept the
 * touch. Time moves only when a test steps the director, so zoom and fade values can be checked at
 * fixed moments. Later tests cover item images, labels and alignment.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "platform/menus/menu.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_frame.h"
#include "platform/gl/texture2d.h"
#include "platform/scene/touch.h"

namespace {

// Design resolution; touch() also needs the height to flip y, and a new menu is expected at half
// of both.
constexpr float kW = 640, kH = 480;

// The game's own multi-touch layer under the menus.
struct GameLayer : engine::Layer {
    // One letter per callback in arrival order, so a tap that gets through the menu reads "BE",
    // with no "M" because a tap sends no move.
    std::string log;
    void ccTouchesBegan(const std::vector<engine::Touch*>&) override { log += "B"; }
    void ccTouchesMoved(const std::vector<engine::Touch*>&) override { log += "M"; }
    void ccTouchesEnded(const std::vector<engine::Touch*>&) override { log += "E"; }
};

// A running scene: the game layer, and above it a menu at (0, 0) with one
// 100 x 50 item centred at (320, 240).
class MenuTest : public ::testing::Test {
protected:
    // The director is a singleton, so it is reset before anything else to drop state from an
    // earlier test. The fixed step of 0.025 s is what makes steps(4) exactly 0.1 s.
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.setAnimationInterval(0.025);
        d.setFixedStepUpdate(true);
        d.setDesignResolutionSize(kW, kH);
        scene = engine::Scene::create();
        game = new GameLayer();
        game->setTouchEnabled(true);
        scene->addChild(game);
        // The layer was made with new, so this gives up the creator's reference once the scene has
        // taken its own.
        game->release();
        menu = engine::Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        // Stores the sender itself, so tests can check which item acted and not just that one did.
        item = addItem(320, 240, [this](engine::Ref* r) { activated.push_back(r); });
        d.runWithScene(scene);
        activated.clear();
        engine::AutoreleasePool::instance().clear();  // the scene graph holds the only references now
    }
    // The running scene goes first, then the cached frames, and the pool last, so that objects
    // still waiting there are let go after their other holders.
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::AutoreleasePool::instance().clear();
    }
    // The returned pointer is borrowed: the menu owns the item, so it must not be used after the
    // menu drops its children. With its centre at (320, 240) the item covers x 270 to 370 and y
    // 215 to 265, the numbers behind most touch points below.
    engine::MenuItem* addItem(float x, float y, engine::MenuItem::Callback cb, int z = 0) {
        engine::MenuItem* m = engine::MenuItem::create(std::move(cb));
        m->setContentSize({100, 50});
        m->setPosition(x, y);
        menu->addChild(m, z);
        return m;
    }
    // Design units, origin bottom left.
    void touch(engine::TouchPhase phase, float x, float y) {
        // View coordinates run down from the top, so design y 250 becomes 480 - 250 = 230. The
        // flag is true only on Began, which marks the start of a new touch.
        finger.setLocationInView({x, kH - y}, phase == engine::TouchPhase::Began);
        engine::Director::instance().touchDispatcher().dispatch(phase, {&finger});
    }
    void tap(float x, float y) {
        touch(engine::TouchPhase::Began, x, y);
        touch(engine::TouchPhase::Ended, x, y);
    }
    // Advances the scene by n fixed steps; without it no action makes progress between touches.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().runSteps(0.025);
    }

    engine::Scene* scene = nullptr;
    GameLayer* game = nullptr;
    engine::Menu* menu = nullptr;
    engine::MenuItem* item = nullptr;
    // Borrowed pointers, kept for comparing identity and counting.
    std::vector<engine::Ref*> activated;
    // The same object serves every phase, so Moved and Ended belong to the touch that Began
    // started.
    engine::Touch finger{1};
};

TEST_F(MenuTest, ATapOnAnItemIsSwallowedAndAnyOtherReachesTheLayerBelow) {
    // Points are chosen against the item's rectangle. (370, 215) is its very corner, so edges
    // count as inside. Scaled by 2 it covers x 220 to 420 and y 190 to 290, which takes in (415,
    // 285). With the menu moved by -100 it covers x 170 to 270, so 230 hits and 330 misses.
    const struct {
        const char* what;
        std::function<void(engine::Menu*, engine::MenuItem*)> setup;
        float x, y;
        bool activates;
    } cases[] = {
        {"on the item", nullptr, 330, 250, true},
        {"on its edge", nullptr, 370, 215, true},
        {"beside it", nullptr, 375, 240, false},
        {"item disabled", [](engine::Menu*, engine::MenuItem* item) { item->setEnabled(false); }, 330, 250, false},
        {"item hidden", [](engine::Menu*, engine::MenuItem* item) { item->setVisible(false); }, 330, 250, false},
        {"menu disabled", [](engine::Menu* menu, engine::MenuItem*) { menu->setEnabled(false); }, 330, 250, false},
        {"menu hidden", [](engine::Menu* menu, engine::MenuItem*) { menu->setVisible(false); }, 330, 250, false},
        {"item scaled up", [](engine::Menu*, engine::MenuItem* item) { item->setScale(2); }, 415, 285, true},
        {"menu moved", [](engine::Menu* menu, engine::MenuItem*) { menu->setPosition(-100, 0); }, 230, 240, true},
        {"menu moved, old place", [](engine::Menu* menu, engine::MenuItem*) { menu->setPosition(-100, 0); }, 330, 240,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row changes the menu or item, so the scene is rebuilt for it. TearDown comes first
        // because the fixture has already run SetUp once, and the last row's scene is left for the
        // fixture to take down.
        TearDown();
        SetUp();
        // A nullptr row gives an empty std::function, and calling that would throw.
        if (c.setup) c.setup(menu, item);
        tap(c.x, c.y);
        if (c.activates) {
            ASSERT_EQ(activated.size(), 1u);
            EXPECT_EQ(activated[0], item);
            EXPECT_EQ(game->log, "");
        } else {
            EXPECT_TRUE(activated.empty());
            EXPECT_EQ(game->log, "BE");
        }
        EXPECT_FALSE(item->isSelected());
    }
}

// Selection follows the finger while it is down, but only the place and state at release decide
// whether the item acts.
TEST_F(MenuTest, MovingOffTheItemBeforeReleaseDoesNotActivate) {
    touch(engine::TouchPhase::Began, 320, 240);
    EXPECT_TRUE(item->isSelected());
    touch(engine::TouchPhase::Moved, 500, 240);
    EXPECT_FALSE(item->isSelected());
    touch(engine::TouchPhase::Ended, 500, 240);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(game->log, "");  // the menu claimed the touch on began and kept it

    // Off and back on again: released on the item, it acts.
    touch(engine::TouchPhase::Began, 320, 240);
    touch(engine::TouchPhase::Moved, 500, 240);
    // Still inside the item though not at the press point, so re-entry is judged by the rectangle
    // and not by the distance from the start.
    touch(engine::TouchPhase::Moved, 310, 230);
    EXPECT_TRUE(item->isSelected());
    touch(engine::TouchPhase::Ended, 310, 230);
    EXPECT_EQ(activated.size(), 1u);

    // Disabled while held (the game ends under the finger): nothing happens.
    touch(engine::TouchPhase::Began, 320, 240);
    menu->setEnabled(false);
    touch(engine::TouchPhase::Ended, 320, 240);
    // Still the one activation from the round before; the count is never cleared within this test.
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_FALSE(item->isSelected());
}

// The three items are 100 wide and overlap: low spans x 290 to 390 at z -1, the fixture's item 270
// to 370 at z 0, and high 310 to 410 at z 2.
TEST_F(MenuTest, TheTopItemTakesOverlappingTouchesAndSlidingMovesTheSelection) {
    // The callbacks hold this local by reference, so no touch may be sent once the test body has
    // ended.
    std::vector<std::string> hits;
    engine::MenuItem* low = addItem(
        340, 240, [&](engine::Ref*) { hits.push_back("low"); }, -1);
    engine::MenuItem* high = addItem(
        360, 240, [&](engine::Ref*) { hits.push_back("high"); }, 2);
    tap(345, 240);  // inside all three: the highest z wins
    tap(280, 240);  // only the first item
    EXPECT_EQ(hits, std::vector<std::string>{"high"});
    EXPECT_EQ(activated.size(), 1u);
    high->setEnabled(false);
    tap(345, 240);  // the disabled top item is passed over, not a wall
    // The second activation is the fixture's item: with high out of play, z 0 beats low's -1 at x
    // 345.
    EXPECT_EQ(activated.size(), 2u);

    touch(engine::TouchPhase::Began, 280, 240);
    // x 385 also lies within high, but that item is disabled by now, so low is the only candidate.
    touch(engine::TouchPhase::Moved, 385, 240);  // only on the low item
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(low->isSelected());
    touch(engine::TouchPhase::Ended, 385, 240);
    EXPECT_EQ(hits, (std::vector<std::string>{"high", "low"}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsMenuAndLaterTouchesGoBelow) {
    int calls = 0;
    item->setCallback([&](engine::Ref*) {
        ++calls;
        menu->removeFromParent();  // the scene held the last reference
        // The menu may be destroyed by now, so the fixture's pointer is cleared rather than left
        // dangling. The item goes with its menu and must not be touched after this either.
        menu = nullptr;
    });
    tap(320, 240);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game->log, "");
    tap(320, 240);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(game->log, "BE");
}

TEST_F(MenuTest, AMenuLeavingTheSceneMidTouchForgetsTheItem) {
    // Keeps the menu, and through it the item, alive while it is out of the scene; otherwise the
    // checks on item below would read freed memory.
    menu->retain();
    touch(engine::TouchPhase::Began, 320, 240);
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    touch(engine::TouchPhase::Ended, 320, 240);
    EXPECT_TRUE(activated.empty());
    scene->addChild(menu, 1);
    // Hands ownership back to the scene, which is safe only after addChild has taken its
    // reference.
    menu->release();
    tap(320, 240);  // registered again on re-entry, with no stale hold
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState) {
    auto img = [](float w, float h) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({w, h});
        return n;
    };
    // The images are kept as raw pointers and the items never join the menu; the autorelease pool
    // is not cleared before TearDown, so all of them stay readable throughout the test.
    engine::Node *normal = img(60, 40), *selected = img(10, 10), *disabled = img(10, 10);
    auto* full = engine::MenuItemSprite::create(normal, selected, disabled);
    auto* plain = engine::MenuItemSprite::create(img(30, 20));
    EXPECT_FLOAT_EQ(full->contentSize().width, 60);  // the normal image's size
    EXPECT_FLOAT_EQ(full->contentSize().height, 40);
    const struct {
        bool enabled, selected;
        // Disabled outranks selected: the last row calls selected() on a disabled item and still
        // expects the disabled image.
        engine::Node* shown;
    } cases[] = {{true, false, normal}, {true, true, selected}, {false, false, disabled}, {false, true, disabled}};
    for (const auto& c : cases) {
        full->setEnabled(c.enabled);
        plain->setEnabled(c.enabled);
        if (c.selected) {
            full->selected();
            plain->selected();
        } else {
            full->unselected();
            plain->unselected();
        }
        // Exactly one image may be visible in each state, so the hidden ones are checked as well.
        for (engine::Node* n : {normal, selected, disabled}) EXPECT_EQ(n->isVisible(), n == c.shown);
        EXPECT_TRUE(plain->normalImage()->isVisible());  // stands in for missing images
    }
    // A caller's child with a small tag is found, not one of the images.
    engine::Node* mark = engine::Node::create();
    full->addChild(mark, 0, 1);
    EXPECT_EQ(full->getChildByTag(1), mark);
    // Replacing the normal image drops the old one and takes the new size.
    engine::Node* wide = img(200, 10);
    full->setNormalImage(wide);
    EXPECT_EQ(normal->parent(), nullptr);
    EXPECT_FLOAT_EQ(full->contentSize().width, 200);
    EXPECT_EQ(full->children().size(), 4u);  // wide, selected, disabled, mark
}

TEST_F(MenuTest, ImageItemFromSpriteFramesUsesFrameSizesAndSurvivesMissingNames) {
    auto* tex = new engine::Texture2D();  // size only: nothing is drawn here
    tex->width = tex->height = 64;
    auto& cache = engine::SpriteFrameCache::instance();
    cache.addSpriteFrame(engine::SpriteFrame::create(tex, {0, 0, 40, 20}), "on.png");
    cache.addSpriteFrame(engine::SpriteFrame::create(tex, {0, 20, 40, 20}), "off.png");
    tex->release();
    std::vector<engine::Ref*> hits;
    auto* m = engine::MenuItemImage::createWithSpriteFrameNames("on.png", "off.png", "",
                                                                [&](engine::Ref* r) { hits.push_back(r); });
    EXPECT_FLOAT_EQ(m->contentSize().width, 40);
    m->setPosition(100, 100);
    menu->addChild(m);
    // The 40 x 20 item centred at (100, 100) covers x 80 to 120 and y 90 to 110, so this point is
    // near its corner and relies on the frame's size.
    touch(engine::TouchPhase::Began, 115, 105);
    EXPECT_TRUE(m->selectedImage()->isVisible());
    EXPECT_FALSE(m->normalImage()->isVisible());
    touch(engine::TouchPhase::Ended, 115, 105);
    EXPECT_EQ(hits, std::vector<engine::Ref*>{m});
    EXPECT_TRUE(m->normalImage()->isVisible());

    // Unknown names: an empty item that no touch can land on.
    auto* ghost = engine::MenuItemImage::createWithSpriteFrameNames("nope.png");
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->contentSize().width, 0);
    auto* ghostFile = engine::MenuItemImage::create("nope.png");
    ghostFile->setPosition(500, 400);
    menu->addChild(ghostFile);
    tap(500, 400);
    // The earlier press on the real item was swallowed, so these two letters come from the tap on
    // the empty item alone.
    EXPECT_EQ(game->log, "BE");
}

TEST_F(MenuTest, LabelItemGreysOutWhenDisabledAndGrowsWhileHeld) {
    engine::Node* label = engine::Node::create();  // any label node will do
    label->setContentSize({80, 20});
    label->setColor({96, 57, 19});
    std::vector<engine::Ref*> hits;
    auto* m = engine::MenuItemLabel::create(label, [&](engine::Ref* r) { hits.push_back(r); });
    m->setPosition(100, 400);
    // A scale other than 1 shows that the zoom multiplies the item's own scale and returns to it,
    // not to 1.
    m->setScale(0.5f);
    menu->addChild(m);
    auto color = [&] { return std::vector<int>{label->color().r, label->color().g, label->color().b}; };

    m->setEnabled(false);
    EXPECT_EQ(color(), (std::vector<int>{126, 126, 126}));
    m->setDisabledColor({255, 255, 0});
    // The new colour shows at once because the item is already disabled.
    EXPECT_EQ(color(), (std::vector<int>{255, 255, 0}));
    tap(100, 400);
    EXPECT_TRUE(hits.empty());
    m->setEnabled(true);
    EXPECT_EQ(color(), (std::vector<int>{96, 57, 19}));

    // A running fade is not disturbed by the zoom.
    m->runAction(engine::FadeTo::create(10, 0));
    touch(engine::TouchPhase::Began, 100, 400);
    steps(4);  // 0.1 s
    // Fully zoomed after 0.1 s: 0.5 x 1.2 = 0.6.
    EXPECT_NEAR(m->scaleX(), 0.6f, 1e-4);
    touch(engine::TouchPhase::Moved, 300, 100);  // off: shrinks back
    steps(4);
    EXPECT_FLOAT_EQ(m->scaleX(), 0.5f);
    touch(engine::TouchPhase::Ended, 300, 100);
    EXPECT_TRUE(hits.empty());

    touch(engine::TouchPhase::Began, 100, 400);
    // Released halfway through the zoom, so the scale has to be put back from an intermediate
    // value.
    steps(2);
    touch(engine::TouchPhase::Ended, 100, 400);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(m->scaleX(), 0.5f);  // back at once when it acts
    // A zoom action left running would move the scale again during these steps.
    steps(4);
    EXPECT_FLOAT_EQ(m->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(m->scaleY(), 0.5f);
    EXPECT_EQ(m->runningActions(), 1u);  // the fade
    // By now 14 steps, or 0.35 s of the 10 s fade, have passed, so opacity is only slightly below
    // full.
    EXPECT_LT(m->opacity(), 255);
}

TEST_F(MenuTest, AlignmentStacksItemsAroundTheMenuOrigin) {
    // This drops the fixture's item too, so item must not be used from here on.
    menu->removeAllChildren();
    std::vector<engine::MenuItem*> items;
    for (float h : {10.f, 20.f, 30.f}) {
        items.push_back(engine::MenuItem::create());
        items.back()->setContentSize({h * 2, h});
        menu->addChild(items.back());
    }
    items[2]->setScale(0.5f);       // counts at its shown size: 30 x 15
    menu->alignItemsVertically(5);  // 10 + 5 + 20 + 5 + 15 = 55 tall
    // Items go from top to bottom in the order added. The top edge is 55 / 2 = 27.5, so the
    // centres are 27.5 - 5 = 22.5, then 27.5 - 10 - 5 - 10 = 2.5, then 27.5 - 35 - 5 - 7.5 = -20.
    const float ys[] = {22.5f, 2.5f, -20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->position().x, 0);
        EXPECT_FLOAT_EQ(items[i]->position().y, ys[i]);
    }
    menu->alignItemsHorizontally(50);  // 20 + 50 + 40 + 50 + 30 = 190 wide
    // The left edge is -95, giving -95 + 10 = -85, then -95 + 70 + 20 = -5, then -95 + 160 + 15 =
    // 80. The y values left by the vertical pass must return to 0.
    const float xs[] = {-85, -5, 80};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->position().x, xs[i]);
        EXPECT_FLOAT_EQ(items[i]->position().y, 0);
    }
    // The rectangle starts at the left edge, not the centre: -5 - 40 / 2 = -25.
    EXPECT_FLOAT_EQ(items[1]->rect().x, -25);
    EXPECT_FLOAT_EQ(items[1]->rect().width, 40);
    // A new menu's origin is the window centre.
    engine::Menu* centred = engine::Menu::createWithItems({engine::MenuItem::create()});
    EXPECT_FLOAT_EQ(centred->position().x, kW / 2);
    EXPECT_FLOAT_EQ(centred->position().y, kH / 2);
}

}  // namespace
