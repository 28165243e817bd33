/*
 * Puts the state container through state changes and events without a GL context, and checks what
 * happens and in what order. Probe states append their name and the call to a shared log, so
 * comparing one vector shows how the calls of two states interleave. Reference counts decide when
 * a state dies: a new Probe starts with its creator's reference, and pushstate adds the
 * container's.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph20.h"

namespace {

std::vector<std::string> g_log;

class Probe : public cGameState {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void reset() override {
        cGameState::reset();
        g_log.push_back(name + ".reset");
    }
    void getcontrol(cGraph&) override { g_log.push_back(name + ".getcontrol"); }
    int process(int t) override {
        g_log.push_back(name + ".process(" + std::to_string(t) + ")");
        if (onprocess) onprocess();
        return 0;
    }
    bool OnTouchEvent(const SEvent&) override { return false; }
    void unload() override { g_log.push_back(name + ".unload"); }
    ~Probe() override { g_log.push_back(name + ".delete"); }
    std::string name;
    std::function<void()> onprocess;
};

// The container without a GL context: states and events only.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        game3d = new cGameGL3D();
        game3d->graph = &graph;
    }
    void TearDown() override {
        // The state goes first because it is reached through the container that the next lines
        // tear down.
        releaseref(game3d->state);
        cGameGL3D* g = game3d;
        g->refcount = 0;
        g->virtualdelete();
    }
    cGraph20 graph;
    cGameGL3D* game3d = nullptr;
};

TEST_F(ContainerTest, PushStateResetsAndProcessesBeforeReleasingTheOld) {
    auto* a = new Probe("a");
    game3d->pushstate(a);
    cGameState* creator = a;
    releaseref(creator);  // the container's reference is the last one
    EXPECT_EQ(a->refcount, 1);
    // Drops a's start-up entries, so the comparison below holds only the change from a to b.
    g_log.clear();
    auto* b = new Probe("b");
    game3d->pushstate(b);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.reset", "b.getcontrol", "b.process(1)", "a.unload", "a.delete"}));
    EXPECT_EQ(game3d->state, b);
    EXPECT_EQ(b->refcount, 2);  // creator and container
    cGameState* mine = b;
    releaseref(mine);
}

TEST_F(ContainerTest, SwitchDuringProcessDeletesOldStateAfterItsProcess) {
    auto* a = new Probe("a");
    game3d->pushstate(a);
    cGameState* creator = a;
    releaseref(creator);
    // Pushes b while a's process is still running. The container holds the only reference to a,
    // yet a.unload must come after "switched": freeing a inside pushstate would destroy this
    // lambda, which a owns, in mid-call.
    a->onprocess = [this] {
        g_log.push_back("switching");
        game3d->pushstate(new Probe("b"));
        g_log.push_back("switched");
    };
    g_log.clear();
    game3d->update(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.process(1)", "switching", "b.reset", "b.getcontrol", "b.process(1)",
                                               "switched", "a.unload", "a.delete"}));
    // b was handed over without a creator's release: drop that reference.
    EXPECT_EQ(game3d->state->refcount, 2);
    // Takes the count from 2 to 1, leaving the container's reference for TearDown to release.
    --game3d->state->refcount;
}

TEST_F(ContainerTest, NoStateSwallowsEventsAndDrawsNothing) {
    SEvent ev;
    ev.type = EVT_TOUCH;
    EXPECT_TRUE(game3d->OnTouchEvent(ev));
    EXPECT_TRUE(game3d->OnKeyEvent(ev));
    game3d->draw(graph);  // must not touch GL or crash
    EXPECT_EQ(game3d->update(1), 0);
}

TEST_F(ContainerTest, EventsGoToTheCurrentState) {
    auto* a = new Probe("a");
    game3d->pushstate(a);
    cGameState* creator = a;
    releaseref(creator);
    SEvent ev;
    ev.type = EVT_TOUCH;
    // False is the Probe's own answer; a container without a state returns true, so this shows
    // that the event reached a.
    EXPECT_FALSE(game3d->OnTouchEvent(ev));
    game3d->init(0, 0);
    EXPECT_EQ(graph.listener, static_cast<iGraphListener*>(game3d));
    EXPECT_FALSE(graph.OnEvent(ev));  // the device forwards the state's answer
}

}  // namespace
