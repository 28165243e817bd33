#include <cmath>
#include "bridge/desktopservices.h"
#include "buildconfig.h"
#include "progress/levelnumbers.h"
#include "screenchecks.h"
#include "ui_fixture.h"

namespace {

std::vector<std::vector<std::string>> g_opened;
bool recordOpener(const std::vector<std::string>& argv) {
    g_opened.push_back(argv);
    return true;
}

// The desktop: the real start-up with the desktop services standing in for
// the Java part (leaderboards in the save folder, links to a recording
// opener) instead of the recording activity.
class DesktopMenusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        g_opened.clear();
        ObjCalls::setPackageName("");  // no Java part hands one over on a desktop
        services = std::make_shared<DesktopServices>(savedir.path(), recordOpener);
        DesktopServices::install(services);
    }
    void TearDown() override {
        DesktopServices::uninstall();
        services.reset();
        ObjCalls::setStoreDeveloperUrl(nullptr);
        UiTest::TearDown();
    }
    const float X = std::trunc(W - 60);  // the exit button; more games and ranking 100 and 200 left of it
    engine::Node* records() { return child(uitag::kRecordsMenu); }
    engine::Node* recordItem(int tag) { return records() ? records()->getChildByTag(tag) : nullptr; }
    static std::string labelText(engine::Node* item) {
        return textOf(static_cast<engine::MenuItemLabel*>(item)->label());
    }
    std::shared_ptr<DesktopServices> services;
};

// Ticks of 02'05"05 and so on: minutes, seconds, hundredths.
constexpr int ticks(int minutes, int seconds, int hundredths) {
    return (minutes * 60 + seconds) * 40 + hundredths * 40 / 100;
}

struct sRecord {
    int level, ticks;
    const char* shown;
};
const sRecord kCrafted[] = {
    {0, ticks(0, 37, 25), "00'37\"25"},
    {3, ticks(2, 5, 5), "02'05\"05"},
    {19, ticks(59, 59, 95), "59'59\"95"},
};
constexpr int kStreetTicks = ticks(12, 3, 50);
constexpr int kStreetKo = 137;

bool overlap(const screencheck::Box& a, const screencheck::Box& b) {
    return a.l < b.r - 0.5f && b.l < a.r - 0.5f && a.b < b.t - 0.5f && b.b < a.t - 0.5f;
}

// A save written by the game, read at the next start-up: the ranking button
// shows its records in the save's language, every text drawn with the
// font's glyphs, inside the window and its cell, no two items on each other.
TEST_F(DesktopMenusTest, RankingShowsTheSavedRecordsInEitherLanguage) {
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        toMainMenu();
        ASSERT_NE(gameuser3, nullptr);
        for (int i = 0; i < kLevelCount; ++i) gameuser3->levels[i].Value(0);
        for (const sRecord& r : kCrafted) gameuser3->levels[r.level].Value(r.ticks);
        gameuser3->levels[kStreetLevel].Value(kStreetTicks);
        gameuser3->bestko.Value(kStreetKo);
        gameuser3->language = language;
        ASSERT_TRUE(gameuser3->save());
        TearDown();
        SetUp();
        toMainMenu();
        frames(40);
        ASSERT_EQ(g_pLocalizedString->language, language);

        const int clicks = audio->effectsPlayed;
        tap(X - 200, 60);
        ASSERT_NE(records(), nullptr);
        EXPECT_EQ(audio->effectsPlayed, clicks + 1);
        EXPECT_EQ(child(uitag::kMainMenu), nullptr);  // sliding out
        EXPECT_EQ(count("onShowLeaderboards"), 0);    // the desktop's services answered
        frames(15);
        EXPECT_EQ(records()->position().x, 0);

        for (int i = 0; i < kDojoLevels; ++i) {
            SCOPED_TRACE(i);
            engine::Node* cell = recordItem(uitag::kFirstLevel + i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(textOf(cell->getChildByTag(uitag::kCaption)), int2str(i + 1, UIString("LevelDesc")));
            std::string want = UIString("RecordNone");
            for (const sRecord& r : kCrafted)
                if (r.level == i) want = r.shown;
            EXPECT_EQ(textOf(cell->getChildByTag(uitag::kTimeLabel)), want);
        }
        EXPECT_EQ(labelText(recordItem(uitag::kTimeLabel)), std::string(UIString("RecordLongest")) + "  12'03\"50");
        EXPECT_EQ(labelText(recordItem(uitag::kKoLabel)), int2str(kStreetKo, UIString("RecordMostKo")));
        EXPECT_NE(labelText(recordItem(uitag::kKoLabel)).find("137"), std::string::npos);
        EXPECT_EQ(labelText(recordItem(uitag::kFirstLevel + kStreetLevel)), UIString("levelHk"));
        EXPECT_EQ(labelText(recordItem(uitag::kTitle)), UIString("RecordsTitle"));
        EXPECT_NE(std::string(UIString("RecordsTitle")), "RecordsTitle");  // the table has the key

        screencheck::checkTexts(records(), nullptr, W, H);
        const std::vector<engine::Node*>& items = records()->children();
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = a + 1; b < items.size(); ++b)
                EXPECT_FALSE(overlap(screencheck::worldBox(items[a]), screencheck::worldBox(items[b])))
                    << "items " << items[a]->tag() << " and " << items[b]->tag() << " overlap";
        screencheck::shot(language ? "records_sc.png" : "records_en.png", [] { frames(1); });
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopMenusTest, RecordsOfANewPlayerAreAllStillToBeMade) {
    toMainMenu();
    frames(40);
    menuLayer()->menuCallbackRank(nullptr);
    ASSERT_NE(records(), nullptr);
    for (int i = 0; i < kDojoLevels; ++i)
        EXPECT_EQ(textOf(recordItem(uitag::kFirstLevel + i)->getChildByTag(uitag::kTimeLabel)), UIString("RecordNone"));
    EXPECT_EQ(labelText(recordItem(uitag::kTimeLabel)),
              std::string(UIString("RecordLongest")) + "  " + UIString("RecordNone"));
    EXPECT_EQ(labelText(recordItem(uitag::kKoLabel)), int2str(0, UIString("RecordMostKo")));
}

// The screen's one item is its back button, tagged as the other screens'
// back buttons are; it brings the main menu back over the same title screen.
TEST_F(DesktopMenusTest, BackLeavesTheRecordsForTheMainMenu) {
    toMainMenu();
    frames(40);
    cGameState* title = gamegl3d->state;
    tap(X - 200, 60);
    frames(15);
    engine::Node* back = recordItem(uitag::kBackButton);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(textOf(back->getChildByTag(uitag::kCaption)), UIString("BackBtn"));
    for (engine::Node* c : records()->children()) {
        auto* item = dynamic_cast<engine::MenuItem*>(c);
        EXPECT_EQ(item && item->isEnabled(), c == back) << c->tag();
    }
    const int clicks = audio->effectsPlayed;
    tapNode(back);
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);
    EXPECT_EQ(records(), nullptr);  // sliding out
    ASSERT_NE(child(uitag::kMainMenu), nullptr);
    EXPECT_EQ(gamegl3d->state, title);
    frames(15);
    for (engine::Node* c : menuLayer()->children())  // the records menu has gone
        EXPECT_FALSE(c->tag() == uitag::kLeaving && dynamic_cast<engine::Menu*>(c));
    // And in again.
    tap(X - 200, 60);
    EXPECT_NE(records(), nullptr);
}

// More games and the rate prompt both lead to the store's developer page:
// the desktop has no package name for the app's own page.
TEST_F(DesktopMenusTest, StoreLinksOpenTheDeveloperPage) {
    const std::string page = std::string(kStorePage) + KESTU_DEVELOPER_ID;
    engine::UserDefault::instance().setIntegerForKey("rate_time", 1);  // long due
    engine::UserDefault::instance().flush();
    toMainMenu();
    frames(14);
    RateAppLayer* rate = nullptr;
    for (engine::Node* c : menuLayer()->children())
        if (c->getChildByTag(RateAppLayer::kRateDialog)) rate = static_cast<RateAppLayer*>(c);
    ASSERT_NE(rate, nullptr);
    tapNode(button(rate->getChildByTag(RateAppLayer::kRateDialog), AlertLayer::kOk));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], (std::vector<std::string>{"xdg-open", page}));
    tapNode(button(rate->getChildByTag(RateAppLayer::kThanksDialog), AlertLayer::kOk));
    frames(45);

    tap(X - 100, 60);
    ASSERT_NE(child(uitag::kMoreGamesDialog), nullptr);
    tapNode(button(child(uitag::kMoreGamesDialog), AlertLayer::kOk));
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[1], (std::vector<std::string>{"xdg-open", page}));
    EXPECT_EQ(page.substr(page.size() - 26), "dev?id=1234567890123456789");
}

// A build that names no store page leaves out what would lead nowhere: no
// more-games button, no rate prompt.
TEST_F(DesktopMenusTest, WithoutAStorePageTheLinksAreLeftOut) {
    ObjCalls::setStoreDeveloperUrl("");
    engine::UserDefault::instance().setIntegerForKey("rate_time", 1);
    engine::UserDefault::instance().flush();
    toMainMenu();
    frames(40);
    for (engine::Node* c : child(uitag::kMainMenu)->children())
        EXPECT_FALSE(std::abs(c->position().x - (X - 100)) < 1 && c->position().y == 60) << "a more-games button";
    tap(X - 100, 60);
    EXPECT_EQ(child(uitag::kMoreGamesDialog), nullptr);
    for (engine::Node* c : menuLayer()->children()) EXPECT_EQ(dynamic_cast<RateAppLayer*>(c), nullptr);
    // The buttons beside it stay where they were.
    tap(X - 200, 60);
    EXPECT_NE(records(), nullptr);
    EXPECT_TRUE(g_opened.empty());
}

}  // namespace
