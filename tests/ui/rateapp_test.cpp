#include "ui_fixture.h"
#include "platform/scene/sprite.h"
#include "platform/text/bmfont.h"
#include "platform/scene/label_bmfont.h"

namespace {

class RateTest : public UiTest {
protected:
    int stored() {
        engine::UserDefault::instance().purge();  // read what is on disk
        return engine::UserDefault::instance().getIntegerForKey("rate_time", 0);
    }
    RateAppLayer* rateLayer() {
        for (engine::Node* c : menuLayer()->children())
            if (c->getChildByTag(RateAppLayer::kRateDialog) || c->getChildByTag(RateAppLayer::kThanksDialog))
                return static_cast<RateAppLayer*>(c);
        return nullptr;
    }
    AlertLayer* prompt() {
        RateAppLayer* r = rateLayer();
        return r ? static_cast<AlertLayer*>(r->getChildByTag(RateAppLayer::kRateDialog)) : nullptr;
    }
    // The height of the prompt's row of stars (its sprites, laid out on the card).
    float starsY(AlertLayer* p) {
        for (engine::Node* c : p->children())
            if (dynamic_cast<engine::Sprite*>(c)) return centre(c).y;
        return -1;
    }
    // Builds the main menu again, as the way back from a fight does, and
    // waits for its rate check.
    void anotherMainMenu() {
        menuLayer()->LoadMainMenu();
        frames(14);
    }
};

TEST_F(RateTest, FirstMenuOnlyStoresHalfAnHourAheadAndAsksNothing) {
    toMainMenu();
    frames(14);
    EXPECT_EQ(stored(), 1'700'000'000 + 1800);
    EXPECT_EQ(prompt(), nullptr);
    g_fakeNow += 1799;
    anotherMainMenu();
    EXPECT_EQ(prompt(), nullptr);  // not yet
    EXPECT_EQ(stored(), 1'700'000'000 + 1800);
    g_fakeNow += 1;
    anotherMainMenu();
    ASSERT_NE(prompt(), nullptr);
    // Modal over the main menu: start does nothing.
    cGameState* title = gamegl3d->state;
    tapNode(mainItem(uitag::kStartButton));
    EXPECT_EQ(gamegl3d->state, title);
}

TEST_F(RateTest, CancellingDelaysTheNextPromptByADay) {
    toMainMenu();
    frames(14);
    g_fakeNow += 5000;
    anotherMainMenu();
    ASSERT_NE(prompt(), nullptr);
    tapNode(button(prompt(), AlertLayer::kCancel));
    EXPECT_EQ(stored(), 1'700'005'000 + 86400);
    EXPECT_EQ(count("onCallOpenUrl"), 0);
    frames(45);  // the layer fades out and goes
    EXPECT_EQ(rateLayer(), nullptr);
    g_fakeNow += 86399;
    anotherMainMenu();
    EXPECT_EQ(prompt(), nullptr);
    g_fakeNow += 1;
    anotherMainMenu();
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(RateTest, RatingOpensTheStorePageAndDelaysByThirtyDaysOnceThanked) {
    ObjCalls::setPackageName("com.example.kestu");
    for (bool viaStars : {false, true}) {
        SCOPED_TRACE(viaStars);
        TearDown();
        SetUp();
        engine::UserDefault::instance().setIntegerForKey("rate_time", 1'600'000'000);
        engine::UserDefault::instance().flush();
        toMainMenu();
        frames(14);
        AlertLayer* p = prompt();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->number(), 0);
        if (viaStars) tap(W / 2 + 160, starsY(p));  // anywhere on the row of stars
        else tapNode(button(p, AlertLayer::kOk));
        ASSERT_EQ(count("onCallOpenUrl"), 1);
        EXPECT_NE(activity->calls.back().find("details?id=com.example.kestu"), std::string::npos);
        EXPECT_EQ(prompt(), nullptr);
        RateAppLayer* r = rateLayer();
        ASSERT_NE(r, nullptr);
        auto* thanks = static_cast<AlertLayer*>(r->getChildByTag(RateAppLayer::kThanksDialog));
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ(thanks->text(), g_pLocalizedString->GetString("dlg_thanks"));
        EXPECT_EQ(stored(), 1'600'000'000);  // unchanged until the thanks are confirmed
        g_fakeNow += 10;
        tapNode(button(thanks, AlertLayer::kOk));
        EXPECT_EQ(stored(), 1'700'000'010 + 2592000);
    }
    ObjCalls::setPackageName("");
}

TEST_F(RateTest, PromptTextsComeFromTheStringTable) {
    engine::UserDefault::instance().setIntegerForKey("rate_time", 1);
    toMainMenu();
    frames(14);
    AlertLayer* p = prompt();
    ASSERT_NE(p, nullptr);
    int tag = RateAppLayer::kFirstLine;
    for (const char* key : {"dlg_rateAppTitle", "dlg_rateAppMsg1", "dlg_rateAppMsg2"}) {
        // In the plain bitmap font the string table names, every glyph found.
        auto* line = dynamic_cast<engine::LabelBMFont*>(p->getChildByTag(tag++));
        ASSERT_NE(line, nullptr) << key;
        EXPECT_EQ(line->getString(), g_pLocalizedString->GetString(key));
        EXPECT_EQ(&line->font(), engine::BMFont::load(g_pLocalizedString->GetFont(true)).get()) << key;
        EXPECT_FALSE(line->letters().empty()) << key;
        for (const auto& letter : line->letters()) EXPECT_NE(line->font().glyph(letter.cp), nullptr) << key;
        EXPECT_LE(line->contentSize().width * line->scaleX(), W - 240 + 0.5f) << key;
    }
}

// A headless, recorded or replayed run counts game time from a fixed day:
// were that stored, the next ordinary launch would find the prompt long due.
TEST_F(RateTest, RunsOnTheirOwnClockKeepTheRateTimeToThemselves) {
    for (bool storedBefore : {false, true}) {
        SCOPED_TRACE(storedBefore);
        TearDown();
        SetUp();
        const int before = storedBefore ? 1 : 0;  // 1: long due for an ordinary run
        if (storedBefore) {
            engine::UserDefault::instance().setIntegerForKey("rate_time", before);
            engine::UserDefault::instance().flush();
        }
        RateAppLayer::setRunClock(fakeNow);
        toMainMenu();
        frames(14);
        EXPECT_EQ(prompt(), nullptr);  // the run's own half hour starts now, whatever is stored
        EXPECT_EQ(stored(), before);
        g_fakeNow += 1800;
        anotherMainMenu();
        ASSERT_NE(prompt(), nullptr);
        tapNode(button(prompt(), AlertLayer::kCancel));
        EXPECT_EQ(stored(), before);
        // The next ordinary launch goes by the wall clock and the settings.
        RateAppLayer::setClock(fakeNow);
        anotherMainMenu();
        if (storedBefore) {
            EXPECT_NE(prompt(), nullptr);
        } else {
            EXPECT_EQ(prompt(), nullptr);
            EXPECT_EQ(stored(), g_fakeNow + 1800);
        }
    }
}

}  // namespace
