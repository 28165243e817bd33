/*
 * Drives dialogs on the main menu by taps and frames, and checks their layout, what they report
 * and when they leave. show() hangs a dialog on the menu layer under a tag, and looking that tag
 * up later tells whether the dialog is still there. Presses reach a test through a local listener,
 * and clicks are counted as the difference in the audio backend's effectsPlayed.
 */
#include "ui_fixture.h"
#include "platform/text/bmfont.h"
#include "platform/scene/label_ttf.h"
#include "platform/scene/layer.h"

namespace {

// Records what its dialogs report.
struct Listener : AlertDelegate {
    // One entry for each report, in order, such as "ok 23", so a test can check the kind, the
    // number and the count together.
    std::vector<std::string> log;
    void onAlertOk(AlertLayer* d) override { log.push_back("ok " + std::to_string(d->number())); }
    void onAlertCancel(AlertLayer* d) override { log.push_back("cancel " + std::to_string(d->number())); }
};

// A delegate that only cares about OK.
struct OkOnly : AlertDelegate {
    // Cancel is not overridden, so it runs the base's handler and leaves this count alone.
    int oks = 0;
    void onAlertOk(AlertLayer*) override { ++oks; }
};

class AlertTest : public UiTest {
protected:
    // The menu layer has to be up before show() can add a dialog to it.
    void SetUp() override {
        UiTest::SetUp();
        toMainMenu();
        frames(40);
    }
    AlertLayer* show(AlertLayer* d, int tag) {
        EXPECT_NE(d, nullptr);
        // EXPECT_NE does not stop the test, so a null dialog is skipped here and returned for the
        // caller to check.
        if (d) menuLayer()->addChild(d, 0, tag);
        return d;
    }
};

TEST_F(AlertTest, EachTypeHasItsButtonsAndReportsThePressedOne) {
    const struct {
        AlertType type;
        bool ok, cancel;
    } cases[] = {{ALERT_OK_CANCEL, true, true},
                 {ALERT_OK, true, false},
                 {ALERT_CANCEL, false, true},
                 {ALERT_NONE, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Both buttons are tried on each type, also those the type lacks: ALERT_OK with kCancel
        // takes the branch where there is nothing to press.
        for (int press : {AlertLayer::kOk, AlertLayer::kCancel}) {
            Listener l;
            // Added under another tag: the number stays what it reports.
            AlertLayer* d = show(AlertLayer::create("Question?", 23, &l, c.type), 50);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->number(), 23);
            EXPECT_NE(d->getChildByTag(AlertLayer::kBackdrop), nullptr);
            EXPECT_EQ(button(d, AlertLayer::kOk) != nullptr, c.ok);
            EXPECT_EQ(button(d, AlertLayer::kCancel) != nullptr, c.cancel);
            if (c.ok && c.cancel) {  // Cancel on the left, OK on the right, 50 apart
                engine::Node* ok = button(d, AlertLayer::kOk);
                engine::Node* no = button(d, AlertLayer::kCancel);
                EXPECT_LT(centre(no).x, centre(ok).x);
                // Half of each button plus the gap lies between the centres, which for equal
                // buttons is one width plus 50: 170 for buttons 120 wide.
                EXPECT_NEAR(centre(ok).x - centre(no).x, ok->contentSize().width + 50, 0.5);
                EXPECT_NEAR(centre(ok).y, centre(no).y, 0.5);
                // Under the text, on the card.
                EXPECT_LT(centre(ok).y, centre(d->getChildByTag(AlertLayer::kText)).y);
            }
            engine::Node* b = button(d, press);
            // Read before any tap, so that the check below counts only the click of this press.
            const int clicks = audio->effectsPlayed;
            if (!b) {
                // Nothing to press: taps anywhere are swallowed, the dialog stays.
                tap(10, 10);
                tap(W / 2, H - 20);
                // Only for the type without buttons, since on the others a tap here could hit the
                // button they do have.
                if (c.type == ALERT_NONE) tap(W / 2, 140);
                EXPECT_TRUE(l.log.empty());
                ASSERT_EQ(menuLayer()->getChildByTag(50), d);
                // No button will close this dialog, so it is taken down by hand before the next
                // round uses tag 50 again.
                d->removeFromParent();
                continue;
            }
            tapNode(b);
            // Exactly one report for one press; the assertion also guards the log[0] below.
            ASSERT_EQ(l.log.size(), 1u);
            EXPECT_EQ(l.log[0], std::string(press == AlertLayer::kOk ? "ok" : "cancel") + " 23");
            EXPECT_EQ(menuLayer()->getChildByTag(50), nullptr);
            EXPECT_EQ(audio->effectsPlayed, clicks + 1);
        }
    }
}

TEST_F(AlertTest, CancelThatTheDelegateIgnoresStillClosesAndClicks) {
    OkOnly l;
    AlertLayer* d = show(AlertLayer::create("Sure?", 5, &l, ALERT_OK_CANCEL), 5);
    const int clicks = audio->effectsPlayed;
    tapNode(button(d, AlertLayer::kCancel));
    // The cancel must not arrive as an OK either.
    EXPECT_EQ(l.oks, 0);
    EXPECT_EQ(menuLayer()->getChildByTag(5), nullptr);
    EXPECT_EQ(audio->effectsPlayed, clicks + 1);
}

TEST_F(AlertTest, TheBannerIsShownForTheDialogOnlyWhenItWasHidden) {
    // The dialog has to restore the state it found: a hidden banner is shown and then hidden
    // again, a visible one stays visible throughout.
    for (bool visibleBefore : {false, true}) {
        SCOPED_TRACE(visibleBefore);
        ObjCalls::AdsBannerVisibled(visibleBefore);
        Listener l;
        AlertLayer* d = show(AlertLayer::create("Hello", 3, &l, ALERT_OK), 3);
        EXPECT_TRUE(ObjCalls::AdsBannerIsVisibled());
        tapNode(button(d, AlertLayer::kOk));
        EXPECT_EQ(ObjCalls::AdsBannerIsVisibled(), visibleBefore);
        // Removed by its owner without a button: the same.
        d = show(AlertLayer::create("Hello", 3, &l, ALERT_NONE), 3);
        d->removeFromParent();
        EXPECT_EQ(ObjCalls::AdsBannerIsVisibled(), visibleBefore);
    }
}

TEST_F(AlertTest, LongTextIsWrappedAndKeptInsideTheDialog) {
    Listener l;
    std::string text;
    // 40 times six characters make 240, far too many for one line.
    for (int i = 0; i < 40; ++i) text += "Wordy ";
    for (bool systemFont : {false, true}) {
        // Never added to the menu: the text is measured straight after creation, once for each
        // value of the system font flag.
        AlertLayer* d = AlertLayer::create(text.c_str(), 1, &l, ALERT_OK, engine::TextAlignment::Center, systemFont);
        ASSERT_NE(d, nullptr);
        engine::Node* label = d->getChildByTag(AlertLayer::kText);
        ASSERT_NE(label, nullptr);
        // contentSize() leaves the label's own scale out, so the width on screen is the product of
        // the two. The half unit allows for rounding.
        EXPECT_LE(label->contentSize().width * label->scaleX(), W - 240 + 0.5f) << systemFont;
        EXPECT_GT(label->contentSize().height, 80) << systemFont;  // several lines
    }
}

// Every dialog text is in the outlined font; a text marked for the system
// font goes to it only when the bitmap font lacks one of its characters.
TEST_F(AlertTest, DialogTextsShareTheOutlinedFontUnlessItLacksACharacter) {
    Listener l;
    const struct {
        const char* text;
        bool systemFont, bitmap;
    } cases[] = {
        {g_pLocalizedString->GetString("dlg_wait_video"), true, true},
        {g_pLocalizedString->GetString("MsgExit"), false, true},
        {"Snow \u2603 man", true, false},  // no snowman in the game's fonts
        {"Snow \u2603 man", false, true},  // shown as the font's unknown mark, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AlertLayer* d = AlertLayer::create(c.text, 1, &l, ALERT_OK, engine::TextAlignment::Center, c.systemFont);
        ASSERT_NE(d, nullptr);
        engine::Node* text = d->getChildByTag(AlertLayer::kText);
        // The label's class tells which font was chosen: the cast gives null for a system font
        // label.
        auto* bm = dynamic_cast<engine::LabelBMFont*>(text);
        EXPECT_EQ(bm != nullptr, c.bitmap);
        // Compares addresses, so the dialog must use the very font object that load() hands out,
        // not an equal copy.
        if (bm) EXPECT_EQ(&bm->font(), engine::BMFont::load(g_pLocalizedString->GetFont(false)).get());
        else EXPECT_NE(dynamic_cast<engine::LabelTTF*>(text), nullptr);
    }
}

TEST_F(AlertTest, CountdownShowsThreeTwoOneThenFightAndReportsOk) {
    Listener l;
    AlertLayer* d = show(AlertLayer::CreateCountdown(3, 8, &l), 8);
    // The countdown removes itself when it is done; this reference keeps it alive for the parent()
    // check at the end and is given back there.
    d->retain();
    auto shown = [&]() -> std::string {
        // Looked up anew on each call, because the children change during the countdown. The first
        // child that is not the backdrop is taken as the text.
        for (engine::Node* c : d->children())
            if (c->tag() != AlertLayer::kBackdrop) return textOf(c);
        return "";
    };
    EXPECT_EQ(button(d, AlertLayer::kOk), nullptr);
    std::vector<std::string> seen;
    std::vector<bool> dark;
    // Ends with the first report; the 200 frames are only a limit in case none comes.
    for (int step = 0; step < 200 && l.log.empty(); ++step) {
        std::string s = shown();
        // Only changes are recorded, so a text that stays for many frames gives one entry. `dark`
        // grows in step with `seen` and tells whether the backdrop was there when that text first
        // appeared.
        if (seen.empty() || seen.back() != s) {
            seen.push_back(s);
            dark.push_back(d->getChildByTag(AlertLayer::kBackdrop) != nullptr);
        }
        frames(1);
    }
    const std::vector<std::string> expected = {"3", "2", "1", g_pLocalizedString->GetString("Fight")};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(dark, (std::vector<bool>{true, true, true, false}));  // "Fight" shows over the game
    EXPECT_EQ(l.log, std::vector<std::string>{"ok 8"});
    EXPECT_EQ(d->parent(), nullptr);
    d->release();
}

TEST_F(AlertTest, CountdownTakesOneSecondPerNumberAndOneForFight) {
    Listener l;
    show(AlertLayer::CreateCountdown(3, 8, &l), 8);
    // Three numbers and "Fight" make four seconds, about 160 frames at 40 a second: nothing may be
    // reported after 158 frames, and the report must be there after 162.
    frames(158);
    EXPECT_TRUE(l.log.empty());
    frames(4);
    EXPECT_EQ(l.log.size(), 1u);
}

TEST_F(AlertTest, PauseDialogContinuesWithOkAndQuitsWithCancel) {
    // A new dialog for each button, since pressing one ends it.
    for (int press : {AlertLayer::kOk, AlertLayer::kCancel}) {
        Listener l;
        AlertLayer* d = show(AlertLayer::CreatePause(4, &l), 4);
        ASSERT_NE(d->getChildByTag(AlertLayer::kText), nullptr);
        EXPECT_EQ(textOf(d->getChildByTag(AlertLayer::kText)), g_pLocalizedString->GetString("PauseTitle"));
        engine::Node* quit = button(d, AlertLayer::kCancel);
        engine::Node* cont = button(d, AlertLayer::kOk);
        // Both are dereferenced below, so the test stops here if either is missing.
        ASSERT_TRUE(quit && cont);
        EXPECT_EQ(textOf(quit->getChildByTag(uitag::kCaption)), g_pLocalizedString->GetString("QuitBtn"));
        EXPECT_EQ(textOf(cont->getChildByTag(uitag::kCaption)), g_pLocalizedString->GetString("ContinueBtn"));
        EXPECT_LT(centre(quit).x, centre(cont).x);
        tapNode(button(d, press));
        // Continuing arrives as "ok 4" and quitting as "cancel 4", with no other entry in the log.
        EXPECT_EQ(l.log, std::vector<std::string>{press == AlertLayer::kOk ? "ok 4" : "cancel 4"});
    }
}

}  // namespace
