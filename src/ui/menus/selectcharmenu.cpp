// The costume menu of the menu layer: the ten costumes in two columns with
// their prices, the selected costume's name, bonuses and price or unlock
// condition, the coin counter, the picked level and the play button; and
// the start of a fight, with the no-coins offer when the coins fall short.
#include <algorithm>
#include <string>
#include "bridge/objcalls.h"
#include "fight/base/actortables3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "platform/scene/action.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uipanel.h"
#include "ui/parts/uitools.h"
#include "ui/parts/unlockrules.h"

namespace {

engine::Size winsize() { return engine::Director::instance().winSize(); }

// A costume button's name: in from the left edge past its rounding, and the
// room kept at the right for the lock or the price.
constexpr float kNameInset = 18;
constexpr float kLockRoom = 40;

// The card under the costume details: its room round the lines and how much
// of the screen under it shows through.
constexpr float kDetailsPad = 10;
constexpr unsigned char kDetailsCardOpacity = 190;

int coins() { return gameuser3 ? gameuser3->money.Value() : 0; }
int pickedlevel() { return gamegl3d ? gamegl3d->level : 0; }
bool locked(int c) { return !gameuser3 || unlock::costumelocked(*gameuser3, c); }
int selected() { return gameuser3 ? unlock::selectedcostume(*gameuser3) : 0; }

engine::Color3B pricecolour(int c, engine::Color3B enough) {
    return coins() < costumeinfos[c].price ? uicolor::kRed : enough;
}

engine::Menu* charmenu(const engine::Node* layer) {
    return static_cast<engine::Menu*>(layer->getChildByTag(uitag::kPickChar));
}

std::string pricetext(int c) { return int2str(costumeinfos[c].price, "$%dK"); }

// The costume details' last line: what unlocks a locked costume.
std::string unlocktext(int c) {
    const int u = costumeinfos[c].unlocklevel;
    return isstreetlevel(u) ? UIString("LevelHkUnlock") : int2str(u + 1, UIString("levelUnlock"));
}

// A dark card under the costume details, so the white, yellow and red lines
// read over the bright backdrop and the hero's colours.
void backDetails(engine::Node* details) {
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
    for (const engine::Node* c : details->children()) {
        const engine::Size s = c->contentSize();
        const engine::Affine m = c->nodeToParent();
        for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{s.width, s.height}}) {
            const engine::Vec2 q = m.apply(p);
            l = std::min(l, q.x), r = std::max(r, q.x), b = std::min(b, q.y), t = std::max(t, q.y);
        }
    }
    if (l > r) return;
    auto* card = UIPanel::create({});
    card->frame(l, b, r, t, kDetailsPad);
    card->setOpacity(kDetailsCardOpacity);
    details->addChild(card, -1);
}

}  // namespace

void UILayer::addCostumeButton(engine::Menu* menu, int c) {
    const engine::Size win = winsize();
    engine::MenuItem* b = CreateButton("Button_03.png", "", nullptr, uicolor::kCaption,
                                       [this](engine::Ref* r) { menucallbackSelectChar(r); });
    if (!b) return;
    const float x = c % 2 == 0 ? win.width / 4 - 80 : 3 * win.width / 4 + 80;
    b->setPosition(x, win.height - 140 - 90 * float(c / 2));
    SetNodeNumber(b, c);
    const engine::Size size = b->contentSize();
    // The name clear of the button's rounded edge, full strength when the
    // costume is open, dimmer beside the lock.
    if (auto* name = MakeLabel(costumeinfos[c].name, true, uicolor::kCaption, 0.8f, {0, 0.5f})) {
        name->setOpacity(locked(c) ? 200 : 255);
        name->setPosition(kNameInset, size.height / 2 + 8);
        FitWidth(name, size.width - 2 * kNameInset - kLockRoom);
        b->addChild(name, 1, uitag::kCaption);
    }
    if (locked(c)) {
        b->setColor(uicolor::kGrey);
        engine::Node* lock = CreateImage("ico_lock1.png");
        lock->setOpacity(128);
        lock->setAnchorPoint(1, 0.5f);
        lock->setPosition(size.width - 10, size.height / 2);
        b->addChild(lock, 2);
    } else {
        if (gameuser3 && gameuser3->costumes[c].Value() != 1) gameuser3->costumes[c].Value(1);
        if (auto* price = MakeLabel(pricetext(c), true, pricecolour(c, uicolor::kCaption), 0.6f, {1, 0})) {
            price->setPosition(size.width - 10, 10);
            b->addChild(price, 1, uitag::kPrice);
        }
    }
    menu->addChild(b, 0, uitag::kFirstCostume + c);
}

void UILayer::addPlayButton(engine::Menu* menu) {
    const float W = winsize().width;
    engine::MenuItem* play = CreateButton("Button_03.png", UIString("PlatBtn"), UIFont(true), uicolor::kCaption,
                                          [this](engine::Ref* r) { menuCallbackPlayGame(r); });
    if (!play) return;
    play->setPosition(W / 2, -50);
    play->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, {W / 2, 50}))}));
    menu->addChild(play, 0, uitag::kStartButton);
    menu->setDefaultItem(play);
}

void UILayer::LoadSelectChar() {
    const engine::Size win = winsize();
    SetMenuOut(uitag::kPickChar, false);
    auto* menu = engine::Menu::create();
    menu->setPosition(win.width, 0);
    addChild(menu, 0, uitag::kPickChar);
    menu->runAction(engine::MoveTo::create(0.3f, {0, 0}));

    addMenuHeader(menu, "PickCharTitle", [this](engine::Ref* r) { menuCallbackBackToPickLvl(r); });
    addCoinCounter(menu, true);
    const int level = pickedlevel();
    const std::string line = isstreetlevel(level) ? UIString("LevelHkDesc") : int2str(level + 1, UIString("LevelDesc"));
    if (auto* desc = static_cast<engine::MenuItemLabel*>(
            CreateButton("", line.c_str(), UIFont(false), uicolor::kYellow, nullptr))) {
        desc->setDisabledColor(uicolor::kYellow);
        desc->setEnabled(false);
        desc->setPosition(desc->contentSize().width / 2 + 10, 40);
        menu->addChild(desc);
    }
    addPlayButton(menu);
    for (int c = 0; c < kCostumeCount; ++c) addCostumeButton(menu, c);
    if (engine::Node* current = menu->getChildByTag(uitag::kFirstCostume + selected())) menucallbackSelectChar(current);
}

void UILayer::CloseSelectChar(bool toLeft) { SetMenuOut(uitag::kPickChar, toLeft); }

void UILayer::menucallbackSelectChar(engine::Ref* item) {
    engine::Menu* menu = charmenu(this);
    auto* button = static_cast<engine::MenuItem*>(item);
    const int c = NodeNumber(button);
    if (!menu || !gameuser3 || c < 0 || c >= kCostumeCount) return;
    const int before = selected();
    // Locked or open by the one lock rule, never by the picked level: the
    // street or a level past a gap in the records is open without opening
    // the costumes of the levels before it, so a locked costume keeps its
    // grey here and its unlock condition in the details.
    if (engine::Node* old = menu->getChildByTag(uitag::kFirstCostume + before))
        if (!locked(before)) old->setColor(uicolor::kWhite);
    gameuser3->costume = c;
    auto* play = static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kStartButton));
    if (!locked(c)) button->setColor(uicolor::kYellow);
    if (play) {
        // A play button that takes no tap looks it.
        play->setEnabled(!locked(c));
        play->setColor(locked(c) ? uicolor::kGrey : uicolor::kWhite);
    }
    showCostumeDetails(menu, c);
    PlayEffect(uisound::kClick);
}

void UILayer::showCostumeDetails(engine::Menu* menu, int c) {
    menu->removeChildByTag(uitag::kCostumeDetails);
    const sCostumeInfo& info = costumeinfos[c];
    auto* details = engine::MenuItem::create();
    details->setEnabled(false);
    details->setPosition(winsize().width / 2, 130);
    float top = 0;
    if (auto* desc = MakeLabel(info.desc, false, uicolor::kWhite, 0.5f, {0.5f, 0})) {
        details->addChild(desc);
        top = desc->contentSize().height * 0.5f;
    }
    if (auto* name = MakeLabel(info.name, false, uicolor::kWhite, 0.8f, {0.5f, 0})) {
        name->setPosition(0, top + 10);
        details->addChild(name);
    }
    engine::LabelBMFont* last =
        locked(c) ? MakeLabel(unlocktext(c), true, uicolor::kRed, 0.6f, {0.5f, 0.5f})
                  : MakeLabel(pricetext(c), true, pricecolour(c, uicolor::kYellow), 0.6f, {0.5f, 0.5f});
    if (last) {
        last->setPosition(0, -20);
        FitWidth(last, winsize().width / 2 - 180);  // between the two costume columns
        details->addChild(last, 0, locked(c) ? -1 : uitag::kPrice);
    }
    backDetails(details);
    details->setOpacity(0);
    details->runAction(engine::FadeTo::fadeIn(0.3f));
    menu->addChild(details, 0, uitag::kCostumeDetails);
}

void UILayer::menuCallbackPlayGame(engine::Ref*) {
    if (!gameuser3) return;
    const int c = selected();
    if (coins() < costumeinfos[c].price) {
        onNoMoreCoins();
        PlayEffect(uisound::kClick);
        return;
    }
    startFight(pickedlevel());
}

void UILayer::startFight(int level) {
    if (!gamegl3d) return;
    CloseSelectChar(false);
    const sFightDef def = gamegl3d->startfight(level);
    rebornoffer = !def.street();
    LoadGameMenu(def);  // with the fight's music
    PauseGame();
    RaiseCountdown();
    PlayEffect(uisound::kFightStart);
}

void UILayer::onNoMoreCoins() {
    if (ObjCalls::ADS_IsRewardReady()) {
        const std::string text = std::string(UIString("MsgNoCoins")) + "\n" +
                                 int2str(unlock::videoreward(getLastLevel()), UIString("MsgRewardVideo"));
        RaiseDialog(text.c_str(), uitag::kCoinsForVideoDialog, ALERT_OK_CANCEL, false);
    } else {
        RaiseDialog(UIString("MsgNoCoins"), uitag::kNoCoinsDialog, ALERT_OK, false);
    }
}

void UILayer::UpdateCoins() {
    engine::Menu* menu = charmenu(this);
    if (!menu) return;
    if (auto* counter = static_cast<engine::MenuItemLabel*>(menu->getChildByTag(uitag::kCoinCounter)))
        static_cast<engine::LabelBMFont*>(counter->label())->setString(int2str(coins(), "$:%dk"));
    const int current = selected();
    for (int c = 0; c < kCostumeCount; ++c) {
        if (locked(c)) continue;
        engine::Node* b = menu->getChildByTag(uitag::kFirstCostume + c);
        if (engine::Node* price = b ? b->getChildByTag(uitag::kPrice) : nullptr)
            price->setColor(pricecolour(c, uicolor::kCaption));
        // The details keep the colours they were built with (yellow when
        // affordable): a reward must not turn the same price another colour.
        engine::Node* details = menu->getChildByTag(uitag::kCostumeDetails);
        if (engine::Node* price = c == current && details ? details->getChildByTag(uitag::kPrice) : nullptr)
            price->setColor(pricecolour(c, uicolor::kYellow));
    }
}
