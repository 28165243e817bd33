/*
 * Exercises the scene graph and the services around it without drawing to a view: actions, child
 * order, scheduler callbacks, touch dispatch and notifications. The fixture resets the shared
 * director before and after each test, and steps() moves its time on by hand in steps of 0.025 s,
 * so results do not depend on the real clock. The scheduler and touch tests use local objects of
 * their own instead. Callbacks write into local counters or strings, which the tests then compare
 * with the expected order and number of calls.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/scene/layer.h"
#include "platform/scene/node.h"
#include "platform/base/notification_center.h"
#include "platform/base/scheduler.h"
#include "platform/scene/touch.h"

namespace {

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.setAnimationInterval(0.025);
        d.setFixedStepUpdate(true);
        d.setDesignResolutionSize(640, 480);
    }
    void TearDown() override { engine::Director::instance().reset(); }
    // Each round hands the director exactly one step, so n steps stand for n * 0.025 seconds.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().runSteps(0.025);
    }
};

TEST_F(SceneGraphTest, SequenceRunsDelayThenCallThenRemovesItsNode) {
    engine::Scene* scene = engine::Scene::create();
    // The director is not given this scene, so the test holds its own reference and makes the
    // enter and exit calls itself.
    scene->retain();
    scene->onEnter();
    engine::Node* n = engine::Node::create();
    scene->addChild(n);
    int calledAt = -1, step = 0;
    n->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([&] { calledAt = step; }),
                                  engine::RemoveSelf::create()}));
    // The callback reads step by reference, so it records the step in which it ran. The limit of
    // 45 ends the loop if the call never comes.
    for (step = 1; step <= 45 && calledAt < 0; ++step) steps(1);
    EXPECT_EQ(calledAt, 40);  // one second of 0.025 s steps
    // The loop stops right after the step that made the call, so the node must have been removed
    // within that same step.
    EXPECT_TRUE(scene->children().empty());
    engine::AutoreleasePool::instance().clear();
    scene->onExit();
    scene->release();
}

// Actions still running when the director resets are let go, whether their
// node went with the scene or lives on elsewhere; neither runs again.
TEST_F(SceneGraphTest, ResetReleasesActionsStillRunning) {
    auto& d = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    d.runWithScene(scene);
    engine::Node* inScene = engine::Node::create();
    scene->addChild(inScene);
    engine::Node* kept = engine::Node::create();
    kept->retain();
    // This node has no parent, so it is entered by hand for its action to run and exited by hand
    // at the end.
    kept->onEnter();
    int calls = 0;
    engine::Action* a =
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([&] { ++calls; })});
    engine::Action* b =
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::CallFunc::create([&] { ++calls; })});
    a->retain();
    b->retain();
    inScene->runAction(a);
    kept->runAction(b);
    // Clearing the pool drops the references left over from create(); the counts below would
    // otherwise include them.
    engine::AutoreleasePool::instance().clear();
    // Ten steps are 0.25 s, well inside the one second delay, so both actions are still waiting
    // when the director resets.
    steps(10);
    EXPECT_EQ(a->refcount, 2);  // ours and the manager's
    EXPECT_EQ(b->refcount, 2);
    d.reset();
    EXPECT_EQ(a->refcount, 1);
    EXPECT_EQ(b->refcount, 1);
    EXPECT_EQ(kept->runningActions(), 0u);
    // Sixty steps are 1.5 s, enough for both calls to happen if either action were still being
    // run.
    steps(60);
    EXPECT_EQ(calls, 0);
    a->release();
    b->release();
    kept->onExit();
    kept->release();
}

TEST_F(SceneGraphTest, ChildrenDrawInZOrderThenArrivalAndCascadeOpacity) {
    std::vector<int> order;
    struct Marker : engine::Node {
        std::vector<int>* out;
        int id;
        // Records the visit instead of drawing, so the order can be checked without GL.
        void draw(const engine::Affine&) override { out->push_back(id); }
    };
    engine::Node* root = engine::Node::create();
    root->retain();
    for (auto [id, z] : std::vector<std::pair<int, int>>{{1, 5}, {2, -1}, {3, 0}, {4, 5}, {5, -1}}) {
        auto* m = new Marker();
        m->out = &order;
        m->id = id;
        root->addChild(m, z, id);
        // addChild took its own reference; giving up the one from new leaves the parent as the
        // owner, and the markers go with it.
        m->release();
    }
    root->visit(engine::Affine());
    // The two at z -1 come first in arrival order (2, 5), then 3 at z 0, then the two at z 5 (1,
    // 4).
    EXPECT_EQ(order, (std::vector<int>{2, 5, 3, 1, 4}));
    root->setOpacity(128);
    root->setCascadeOpacityEnabled(true);
    // The opacity was set before cascading was turned on, so turning it on must also reach
    // children already there: 255 * 128 / 255 = 128.
    EXPECT_EQ(root->getChildByTag(3)->displayedOpacity(), 128);
    root->release();
    engine::AutoreleasePool::instance().clear();
}

TEST_F(SceneGraphTest, SchedulerOnceAndRemovalDuringCallbacks) {
    engine::Scheduler s;
    int a = 0, b = 0, once = 0;
    // Only the addresses of these are used, as keys that tell the entries apart; their values are
    // never read.
    int keyA, keyB, keyOnce;
    s.scheduleTick(&keyA, [&](float) {
        ++a;
        // A is registered first and removes B before B's turn in the first round, which is why b
        // stays 0 and not 1.
        s.unscheduleAll(&keyB);  // removing another entry mid-round is safe
    });
    s.scheduleTick(&keyB, [&](float) { ++b; });
    s.scheduleOnce(
        &keyOnce, [&](float) { ++once; }, 0.05f);
    // Five ticks are 0.125 s, more than twice the 0.05 s delay, so an entry that repeated would
    // count to 2.
    for (int i = 0; i < 5; ++i) s.tick(0.025f);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s.isScheduled(&keyOnce));
}

TEST_F(SceneGraphTest, TargetedHandlersClaimAndSwallowBeforeStandardOnes) {
    struct Menu : engine::TouchDelegate {
        bool claim = true;
        std::string log;
        bool ccTouchBegan(engine::Touch*) override {
            log += "b";
            return claim;
        }
        void ccTouchEnded(engine::Touch*) override { log += "e"; }
    } menu;
    struct Game : engine::TouchDelegate {
        size_t began = 0, ended = 0;
        void ccTouchesBegan(const std::vector<engine::Touch*>& t) override { began += t.size(); }
        void ccTouchesEnded(const std::vector<engine::Touch*>& t) override { ended += t.size(); }
    } game;
    engine::TouchDispatcher td;
    td.addStandardDelegate(&game, 0);
    // Registered after the standard handler and still asked before it: claiming with swallow on
    // keeps the whole touch from the game.
    td.addTargetedDelegate(&menu, -128, true);
    engine::Touch t1(1), t2(2);
    td.dispatch(engine::TouchPhase::Began, {&t1});
    td.dispatch(engine::TouchPhase::Ended, {&t1});
    EXPECT_EQ(menu.log, "be");
    EXPECT_EQ(game.began, 0u);
    menu.claim = false;
    td.dispatch(engine::TouchPhase::Began, {&t2});
    td.dispatch(engine::TouchPhase::Ended, {&t2});
    // A handler that refused the beginning of a touch does not hear its end, so just one more "b"
    // is added.
    EXPECT_EQ(menu.log, "beb");
    EXPECT_EQ(game.began, 1u);
    // One end for two touches also proves that the end of the claimed touch was swallowed.
    EXPECT_EQ(game.ended, 1u);
}

// A dialog shown over a menu registers after it at the same priority, and
// its own buttons after the dialog: the newest is asked first, so the
// dialog's buttons work and the menu under it gets nothing.
TEST_F(SceneGraphTest, EqualPrioritiesAskTheNewestFirst) {
    struct Claimer : engine::TouchDelegate {
        std::string name;
        bool claim = true;
        std::string* log = nullptr;
        bool ccTouchBegan(engine::Touch*) override {
            *log += name;
            return claim;
        }
    };
    std::string log;
    Claimer menu, dialog, buttons, lower;
    menu.name = "m";
    dialog.name = "d";
    buttons.name = "b";
    lower.name = "l";
    for (Claimer* c : {&menu, &dialog, &buttons, &lower}) c->log = &log;
    engine::TouchDispatcher td;
    // Registered first, so its place at the front comes from its priority value and not from being
    // new. It refuses the touch, which then passes on to the others.
    td.addTargetedDelegate(&lower, -129, true);
    td.addTargetedDelegate(&menu, -128, true);
    td.addTargetedDelegate(&dialog, -128, true);
    td.addTargetedDelegate(&buttons, -128, true);
    lower.claim = false;
    engine::Touch t(1);
    td.dispatch(engine::TouchPhase::Began, {&t});
    // Ending the touch closes the claim before the same touch object begins again.
    td.dispatch(engine::TouchPhase::Ended, {&t});
    EXPECT_EQ(log, "lb");  // the lower priority value still comes first
    log.clear();
    buttons.claim = false;  // a tap beside the dialog's buttons
    td.dispatch(engine::TouchPhase::Began, {&t});
    // Both l and b refuse, then the dialog claims, so the menu's "m" is missing.
    EXPECT_EQ(log, "lbd");
    td.dispatch(engine::TouchPhase::Ended, {&t});
    log.clear();
    td.removeDelegate(&dialog);
    td.removeDelegate(&buttons);
    td.dispatch(engine::TouchPhase::Began, {&t});
    EXPECT_EQ(log, "lm");  // the dialog gone, the menu answers again
}

TEST_F(SceneGraphTest, ObserverRemovedWhilePostingIsNotCalledAgain) {
    auto& nc = engine::NotificationCenter::instance();
    int first = 0, second = 0;
    int k1, k2;
    nc.addObserver(&k1, "n", [&](engine::Ref*) {
        ++first;
        // The first observer removes the second during the post, before its turn; on the second
        // post there is nothing left to remove, and that must do no harm.
        nc.removeObserver(&k2, "n");
    });
    nc.addObserver(&k2, "n", [&](engine::Ref*) { ++second; });
    nc.postNotification("n");
    nc.postNotification("n");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    // The centre is shared and outlives this test, while the callback refers to local variables,
    // so it must not stay registered.
    nc.removeAllObservers(&k1);
}

}  // namespace
