// The main menu of the menu layer: title, start, sound, language, ranking,
// more games, exit and the credits line.
#include <cmath>
#include "bridge/objcalls.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "l10n/localizedstring.h"
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "platform/scene/sprite.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/parts/rateapplayer.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"

namespace {

// The language numbers the menu offers.
constexpr int kEnglish = 0;
// The number is passed to LocalizedString::SetLocalized and kept in the saved progress, so
// changing it would change what an existing save means.
constexpr int kChinese = 2;

// Only kChinese selects the Chinese art. Whatever other number a save holds gets the English
// title, and flagFrame makes the same choice for the toggle, so the two agree.
const char* titleImage(int language) { return language == kChinese ? "Title_CN.png" : "Title_EN.png"; }
const char* flagFrame(int language) { return language == kChinese ? "Button_CN.png" : "Button_EN.png"; }

// The credits line's messages, in the order they take turns.
constexpr const char* kCredits[] = {"GraphicBy", "ProgramedBy", "MusicBy"};

// The cast is unchecked, so nothing but a Menu may be added to the layer under kMainMenu.
engine::Menu* mainmenu(const engine::Node* layer) {
    return static_cast<engine::Menu*>(layer->getChildByTag(uitag::kMainMenu));
}

// The mark is the button's state as well as its picture: menuCallbackSetSound looks for a child
// tagged kSoundOff to decide which way a press switches. Adding it under another tag would leave
// the button switching off on every press.
void soundOffMark(engine::Node* button) {
    auto* off = engine::Sprite::createWithSpriteFrameName("Button_Sound_Off.png");
    off->setAnchorPoint(0, 0);
    off->setPosition(0, 0);
    button->addChild(off, 1, uitag::kSoundOff);
}

// The volumes the sound switch stands for.
void applysoundswitch(bool on) {
    // Off means volume 0 for both channels. No track is stopped or started here, so switching the
    // sound needs no PlayMusic call.
    SetMusVol(on ? uisound::kMusicVolume : 0);
    SetSfxVol(on ? uisound::kEffectsVolume : 0);
}

void saveprogress() {
    if (gameuser3) gameuser3->save();
}

}  // namespace

void UILayer::CloseMainMenu() { SetMenuOut(uitag::kMainMenu, true); }

void UILayer::LoadMainMenu() {
    CloseMainMenu();
    const float W = engine::Director::instance().winSize().width;
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0, uitag::kMainMenu);
    const int language = gameuser3 ? gameuser3->language : kEnglish;
    // This comes before the builders below because they read their captions through UIString as
    // they create the items.
    LocalizedString::SetLocalized(language);

    addTitleAndStart(menu, language);
    addLanguageButtons(menu, language);
    addSoundButton(menu);
    addOptionsButton(menu);
    addIconButtons(menu);
    addCreditsLine(menu);
    // addSoundButton has applied the saved sound switch by now, so with the sound off the music
    // starts at volume 0 instead of being heard for a moment.
    PlayMusic(uisound::kMenuMusic, true);

    auto* qr = engine::MenuItemImage::create("qrcode.png");
    qr->setEnabled(false);
    qr->setPosition(W / 2, 280);
    qr->setScale(0.7f);
    qr->setOpacity(0);
    qr->runAction(engine::FadeTo::fadeIn(1.0f));
    menu->addChild(qr);

    ObjCalls::AdsBannerVisibled(false);
    // Asking for a rating that leads nowhere would only annoy.
    if (!ObjCalls::RatePageAddress().empty()) addChild(RateAppLayer::create());
}

void UILayer::addTitleAndStart(engine::Menu* menu, int language) {
    const engine::Size win = engine::Director::instance().winSize();
    const float W = win.width, H = win.height;
    auto* title = engine::MenuItemImage::create(titleImage(language));
    title->setEnabled(false);
    const float h = title->contentSize().height;
    // The title starts just out of sight above the window. With H = 640 and h = 200 its centre is
    // at 740, which puts its lower edge at 640, on the window's top edge.
    title->setPosition(W / 2, H + h / 2);
    // It comes to rest with its upper edge 50 below the window's top: in the same example the
    // centre ends at 640 - 100 - 50 = 490 and the upper edge at 590.
    title->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, {W / 2, H - h / 2 - 50})));
    menu->addChild(title, 0, uitag::kTitle);

    if (engine::MenuItem* start = CreateButton("Button_03.png", UIString("startBtn"), UIFont(true), uicolor::kCaption,
                                               [this](engine::Ref* r) { menuCallbackStartGame(r); })) {
        start->setPosition(W / 2, 100);
        start->setOpacity(0);
        // Half a second of waiting and half a second of fading end together with the title's
        // one-second drop.
        start->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::FadeTo::fadeIn(0.5f)}));
        menu->addChild(start, 0, uitag::kStartButton);
        menu->setDefaultItem(start);
    }
}

void UILayer::addIconButtons(engine::Menu* menu) {
    const float W = engine::Director::instance().winSize().width;
    // Truncated so that the icons sit on whole coordinates: a width of 853.3 gives 793, with the
    // neighbours at 693 and 593.
    const float X = std::trunc(W - 60);
    const struct {
        const char* frame;
        float x, scale;
        void (UILayer::*callback)(engine::Ref*);
        bool shown;
        int tag;
    } icons[] = {{"Button_Exit_Game.png", X, 1.44f, &UILayer::menuCallbackQuitGame, true, uitag::kExitButton},
                 // Left out where the build names no store page to lead to.
                 {"Button_More_Game.png", X - 100, 1.2f, &UILayer::menuCallbackMoreGames,
                  !ObjCalls::MoreAppsAddress().empty(), uitag::kMoreGamesButton},
                 {"Button_Ranking.png", X - 200, 1.2f, &UILayer::menuCallbackRank, true, uitag::kRankButton}};
    for (const auto& icon : icons) {
        // The positions are fixed in the table, so an icon left out leaves its place empty and the
        // others do not move up.
        if (!icon.shown) continue;
        // The lambda outlives this function while the table does not, so the member pointer is
        // copied out and captured by value.
        auto cb = icon.callback;
        auto* item = engine::MenuItemImage::createWithSpriteFrameNames(icon.frame, "", "",
                                                                       [this, cb](engine::Ref* r) { (this->*cb)(r); });
        item->setPosition(icon.x, 60);
        item->setScale(icon.scale);
        menu->addChild(item, 0, icon.tag);
        // Back on the main menu asks whether to leave the game.
        if (icon.callback == &UILayer::menuCallbackQuitGame) menu->setBackItem(item);
    }
}

// Builds the button that shows the current language's flag. chooseLanguage calls it again to
// replace the button after a change, so place, scale and number are set here to come out the same
// both times.
engine::MenuItem* UILayer::languageToggle(int language) {
    auto* toggle = engine::MenuItemImage::createWithSpriteFrameNames(
        flagFrame(language), "", "", [this](engine::Ref* r) { menuCallbackSelectLang(r); });
    toggle->setPosition(50, 60);
    toggle->setScale(1.2f);
    // The node number is what menuCallbackSelectLang reads from the pressed item; the tag given in
    // addChild serves the lookups through the menu.
    SetNodeNumber(toggle, uitag::kLanguageToggle);
    return toggle;
}

void UILayer::addLanguageButtons(engine::Menu* menu, int language) {
    menu->addChild(languageToggle(language), 0, uitag::kLanguageToggle);
    const struct {
        const char* frame;
        float y;
        int tag;
    } choices[] = {{"Button_EN.png", 120, uitag::kEnglish}, {"Button_CN.png", 200, uitag::kChinese}};
    for (const auto& c : choices) {
        auto* item = engine::MenuItemImage::createWithSpriteFrameNames(
            c.frame, "", "", [this](engine::Ref* r) { menuCallbackSelectLang(r); });
        item->setPosition(50, c.y);
        item->setScale(1.2f);
        // Hidden until the toggle is pressed; they then appear above it, at 120 and 200 over its
        // 60.
        item->setVisible(false);
        SetNodeNumber(item, c.tag);
        menu->addChild(item, 0, c.tag);
    }
}

// With no progress loaded the sound counts as on.
void UILayer::ApplySoundSwitch() { applysoundswitch(!gameuser3 || gameuser3->soundon); }

void UILayer::addSoundButton(engine::Menu* menu) {
    auto* sound = engine::MenuItemImage::createWithSpriteFrameNames(
        "Button_Sound_On.png", "", "", [this](engine::Ref* r) { menuCallbackSetSound(r); });
    sound->setPosition(150, 60);
    sound->setScale(1.8f);
    menu->addChild(sound);
    if (gameuser3 && !gameuser3->soundon) soundOffMark(sound);
    ApplySoundSwitch();
}

void UILayer::addCreditsLine(engine::Menu* menu) {
    auto* label = engine::LabelBMFont::create("", UIFont(true));
    if (!label) return;
    auto* line = engine::MenuItemLabel::create(label);
    line->setEnabled(false);
    line->setDisabledColor(uicolor::kGrey);
    line->setScale(0.5f);
    line->setAnchorPoint(0.5f, 0);
    line->setPosition(engine::Director::instance().winSize().width / 2, 25);
    // actionCallbackDrawMsg steps the number before showing anything, so -1 makes the first
    // message number 0, "GraphicBy".
    SetNodeNumber(line, -1);
    menu->addChild(line, 0, uitag::kCreditsLine);
    actionCallbackDrawMsg(line);
}

// Shows the next credits message and schedules itself again from the end of the fade, so one call
// keeps the line turning. A turn takes 1 + 3 + 1 = 5 seconds and the whole round 15.
void UILayer::actionCallbackDrawMsg(engine::Node* node) {
    auto* line = static_cast<engine::MenuItemLabel*>(node);
    // The 3 is the length of kCredits and has to change with it, here and in chooseLanguage. After
    // message 2 comes (2 + 1) % 3 = 0.
    const int next = (NodeNumber(line) + 1) % 3;
    SetNodeNumber(line, next);
    static_cast<engine::LabelBMFont*>(line->label())->setString(UIString(kCredits[next]));
    line->setOpacity(0);
    line->runAction(engine::Sequence::create(
        {engine::FadeTo::fadeIn(1.0f), engine::DelayTime::create(3.0f), engine::FadeTo::fadeOut(1.0f),
         engine::CallFunc::create([this, line] { actionCallbackDrawMsg(line); })}));
}

void UILayer::menuCallbackStartGame(engine::Ref*) {
    CloseMainMenu();
    LoadPickLevel(false);
    if (gamegl3d) gamegl3d->goPickLevel();
    PlayEffect(uisound::kClick);
}

// Serves the toggle and both language choices, told apart by node number. The toggle only opens
// the choices; pressing a choice hands over to chooseLanguage, which closes them again.
void UILayer::menuCallbackSelectLang(engine::Ref* item) {
    auto* node = static_cast<engine::Node*>(item);
    engine::Menu* menu = mainmenu(this);
    const int which = NodeNumber(node);
    if (which == uitag::kLanguageToggle && menu) {
        node->setVisible(false);
        for (int tag : {uitag::kEnglish, uitag::kChinese})
            if (engine::Node* c = menu->getChildByTag(tag)) c->setVisible(true);
        // A pop-up for keys: they stay on the two choices, starting next to
        // the toggle; Back picks the language in use, which closes it.
        auto* english = static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kEnglish));
        auto* chinese = static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kChinese));
        if (english && chinese) {
            menu->setKeyGroup({english, chinese});
            menu->setFocus(english);
            const int language = gameuser3 ? gameuser3->language : kEnglish;
            menu->setBackItem(language == kChinese ? chinese : english);
        }
    } else if ((which == uitag::kEnglish || which == uitag::kChinese) && menu) {
        // The names with uitag:: are button tags, the bare ones the language numbers of this file;
        // this is where one is turned into the other.
        chooseLanguage(which == uitag::kEnglish ? kEnglish : kChinese);
        return;  // chooseLanguage clicks
    }
    PlayEffect(uisound::kClick);
}

// Switches the language of the menu in place, without reloading it, and saves the choice. The main
// menu must be up, as menuCallbackSelectLang makes sure before calling. SetLocalized goes first so
// that the texts fetched below come in the new language.
void UILayer::chooseLanguage(int language) {
    engine::Menu* menu = mainmenu(this);
    LocalizedString::SetLocalized(language);
    if (auto* title = static_cast<engine::MenuItemSprite*>(menu->getChildByTag(uitag::kTitle)))
        title->setNormalImage(engine::Sprite::create(titleImage(language)));
    // The flag is fixed when the toggle is created, so the old, hidden toggle is replaced by a new
    // one, which is visible from the start. The pressed item is one of the two choices, so it is
    // not the one removed here.
    menu->removeChildByTag(uitag::kLanguageToggle);
    menu->addChild(languageToggle(language), 0, uitag::kLanguageToggle);
    for (int tag : {uitag::kEnglish, uitag::kChinese})
        if (engine::Node* c = menu->getChildByTag(tag)) c->setVisible(false);
    // The pop-up closed: keys back on the whole menu, at the new toggle.
    menu->setKeyGroup({});
    // While the choices were open, Back picked a language; it has to be returned to the exit
    // button.
    menu->setBackItem(static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kExitButton)));
    menu->setFocus(static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kLanguageToggle)));
    if (auto* start = static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kStartButton))) {
        if (auto* caption = static_cast<engine::LabelBMFont*>(start->getChildByTag(uitag::kCaption)))
            caption->setString(UIString("StartBtn"));
        // The new caption may have another width, so it is fitted to the button again.
        FitCaption(start);
    }
    // The credits line shows its current message in the new language at once.
    if (auto* line = static_cast<engine::MenuItemLabel*>(menu->getChildByTag(uitag::kCreditsLine))) {
        // The number is left as it is, so the running fade goes on and the order of messages is
        // kept. The range check keeps the starting value of -1 from indexing kCredits.
        int shown = NodeNumber(line);
        if (shown >= 0 && shown < 3)
            static_cast<engine::LabelBMFont*>(line->label())->setString(UIString(kCredits[shown]));
    }
    if (gameuser3) {
        gameuser3->language = language;
        gameuser3->save();
    }
    PlayEffect(uisound::kClick);
}

void UILayer::menuCallbackSetSound(engine::Ref* item) {
    auto* button = static_cast<engine::Node*>(item);
    if (engine::Node* off = button->getChildByTag(uitag::kSoundOff)) {
        button->removeChild(off);
        // The volumes go up before the click is played, so the click is heard. Switching off plays
        // none.
        applysoundswitch(true);
        if (gameuser3) gameuser3->soundon = true;
        PlayEffect(uisound::kClick);
    } else {
        soundOffMark(button);
        applysoundswitch(false);
        if (gameuser3) gameuser3->soundon = false;
    }
    // Saved after either change, so the switch is remembered at the next start.
    saveprogress();
}

// The press only asks; nothing is closed or saved here.
void UILayer::menuCallbackQuitGame(engine::Ref*) {
    RaiseDialog(UIString("MsgExit"), uitag::kExitDialog, ALERT_OK_CANCEL, false);
    PlayEffect(uisound::kClick);
}

void UILayer::menuCallbackMoreGames(engine::Ref*) {
    // OK opens the store, Cancel (Esc, B) leaves it closed.
    RaiseDialog(UIString("dlg_show_more"), uitag::kMoreGamesDialog, ALERT_OK_CANCEL, true);
    PlayEffect(uisound::kClick);
}

void UILayer::menuCallbackRank(engine::Ref*) { ObjCalls::ShowLeaderboard(); }
