/*
 * Checks the rules that states, event listeners and arrays rest on: reference counting, the
 * finished flag, dispatch by event type and resizing. The tests are independent of each other, and
 * only the first reads the log that LoggedState fills.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/array.h"
#include "core/gamestate.h"
#include "core/graphlistener.h"

namespace {

std::vector<std::string> g_log;

class LoggedState : public cGameState {
public:
    explicit LoggedState(const char* n) : name(n) {}
    void unload() override { g_log.push_back(name + ".unload"); }
    ~LoggedState() override { g_log.push_back(name + ".delete"); }
    std::string name;
};

TEST(ObjectModel, LastReleaseUnloadsThenDeletesBeforeReturning) {
    g_log.clear();
    auto* s = new LoggedState("a");
    EXPECT_EQ(s->refcount, 1);
    // The count goes from 1 to 2, so the first release leaves 1 and logs nothing; the second
    // reaches 0 and runs unload, then the destructor.
    ++s->refcount;  // a second holder
    cGameState* first = s;
    cGameState* second = s;
    releaseref(first);
    EXPECT_TRUE(g_log.empty());
    releaseref(second);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.unload", "a.delete"}));
}

TEST(ObjectModel, FinishedStateStaysFinishedUntilReset) {
    class Counting : public cGameState {
    public:
        int work = 0;
        int process(int) override {
            // The override has to make this test itself. With finished at 7 it returns 7 and work
            // stays 0; reset clears the flag, and the next call counts.
            if (finished) return finished;
            ++work;
            return 0;
        }
    };
    auto* s = new Counting();
    s->finished = 7;
    EXPECT_EQ(s->process(1), 7);
    EXPECT_EQ(s->work, 0);
    s->reset();
    EXPECT_EQ(s->process(1), 0);
    EXPECT_EQ(s->work, 1);
    cGameState* p = s;
    releaseref(p);
}

TEST(ObjectModel, OnEventDispatchesByTypeAndAlwaysReturnsFalse) {
    struct Listener : iGraphListener {
        std::string got;
        bool OnKeyEvent(const SEvent&) override {
            got += "k";
            return true;
        }
        bool OnMouseEvent(const SEvent&) override {
            got += "m";
            return true;
        }
        bool OnTouchEvent(const SEvent&) override {
            got += "t";
            return true;
        }
    } l;
    // Types 0, 1 and 2 reach the key, mouse and touch handlers; 3 and -1 reach none. The handlers
    // return true, so the false comes from OnEvent itself.
    for (int type : {0, 1, 2, 3, -1}) {
        SEvent ev;
        ev.type = type;
        EXPECT_FALSE(l.OnEvent(ev));
    }
    EXPECT_EQ(l.got, "kmt");
}

TEST(ObjectModel, ArrayResizeDropsOldElements) {
    Array<int> a;
    a.setsize(4);
    a[3] = 9;
    a.setsize(2);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 0);
    // A negative size acts as zero: no elements and a null data pointer.
    a.setsize(-3);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(a.data, nullptr);
}

}  // namespace
