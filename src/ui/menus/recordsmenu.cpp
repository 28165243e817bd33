// The records menu of the menu layer: the player's own leaderboards, read
// from the save. Every dojo level's best clear time, five to a row, in the
// level menu's buttons; under them the street's longest time and most
// knock-outs.
#include <algorithm>
#include <cmath>
#include <string>
#include "framework/globals.h"
#include "platform/scene/director.h"
#include "platform/scene/label_bmfont.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "resources/sound.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "ui/parts/uitools.h"

namespace {

constexpr int kColumns = 5;
constexpr float kMargin = 50;      // left and right of the grid
constexpr float kFirstRowY = 140;  // below the top edge, as on the level menu
constexpr float kRowStep = 90;
constexpr float kCellGap = 8;
// A level not cleared yet shows its button faded, its texts still legible.
constexpr unsigned char kNotClearedOpacity = 190;
constexpr float kStreetNameY = 150, kStreetLineY = 95;  // above the bottom edge

int record(int level) { return gameuser3 ? gameuser3->levels[level].Value() : 0; }

void addLevelRecord(engine::Menu* menu, int level) {
    const engine::Size win = engine::Director::instance().winSize();
    engine::MenuItem* cell = CreateButton("Button_04.png", "", nullptr, uicolor::kCaption, nullptr);
    if (!cell) return;
    cell->setEnabled(false);  // shown, never tapped: the back button is the screen's only item
    const engine::Size size = cell->contentSize();
    const float u = std::trunc((win.width - 2 * kMargin) / kColumns);
    if (size.width > 0) cell->setScale(std::min(1.0f, (u - kCellGap) / size.width));
    const int column = level % kColumns, row = level / kColumns;
    cell->setPosition(kMargin + u / 2 + float(column) * u, win.height - kFirstRowY - kRowStep * float(row));
    const int best = record(level);
    if (!best) cell->setOpacity(kNotClearedOpacity);
    const float cx = size.width / 2, cy = size.height / 2, room = size.width - 24;
    const std::string caption = int2str(level + 1, UIString("LevelDesc"));
    if (auto* name = MakeLabel(caption, true, uicolor::kCaption, 0.8f, {0.5f, 0.5f})) {
        name->setPosition(cx, cy + 12);
        FitWidth(name, room);
        cell->addChild(name, 1, uitag::kCaption);
    }
    const std::string line = best ? BestTime(best) : UIString("RecordNone");
    if (auto* time = MakeLabel(line, true, uicolor::kCaption, 0.6f, {0.5f, 0.5f})) {
        time->setPosition(cx, cy - 16);
        FitWidth(time, room);
        cell->addChild(time, 1, uitag::kTimeLabel);
    }
    menu->addChild(cell, 0, uitag::kFirstLevel + level);
}

// A text of the street's records as a disabled label item, so that it sits
// in the menu with the cells and its tag finds it.
void addStreetText(engine::Menu* menu, const std::string& text, engine::Color3B colour, float scale, engine::Vec2 at,
                   float anchorX, float room, int tag) {
    auto* item = static_cast<engine::MenuItemLabel*>(CreateButton("", text.c_str(), UIFont(false), colour, nullptr));
    if (!item) return;
    item->setDisabledColor(colour);
    item->setEnabled(false);
    item->setScale(scale);
    item->setAnchorPoint(anchorX, 0.5f);
    item->setPosition(at.x, at.y);
    FitWidth(item, room);
    menu->addChild(item, 0, tag);
}

void addStreetRecords(engine::Menu* menu) {
    const float W = engine::Director::instance().winSize().width;
    const int longest = record(kStreetLevel);
    const int ko = gameuser3 ? gameuser3->bestko.Value() : 0;
    const float half = W / 2 - kMargin - 20;  // each line keeps to its half
    addStreetText(menu, UIString("levelHk"), uicolor::kYellow, 0.9f, {W / 2, kStreetNameY}, 0.5f, W - 2 * kMargin,
                  uitag::kFirstLevel + kStreetLevel);
    const std::string time =
        std::string(UIString("RecordLongest")) + "  " + (longest ? BestTime(longest) : UIString("RecordNone"));
    addStreetText(menu, time, uicolor::kWhite, 0.7f, {W / 2 - 20, kStreetLineY}, 1.0f, half, uitag::kTimeLabel);
    addStreetText(menu, int2str(ko, UIString("RecordMostKo")), uicolor::kWhite, 0.7f, {W / 2 + 20, kStreetLineY}, 0.0f,
                  half, uitag::kKoLabel);
}

}  // namespace

void UILayer::LoadRecordsMenu() {
    CloseMainMenu();
    SetMenuOut(uitag::kRecordsMenu, false);
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 0, uitag::kRecordsMenu);
    addMenuHeader(menu, "RecordsTitle", [this](engine::Ref* r) { menuCallbackBackFromRecords(r); });
    for (int i = 0; i < kDojoLevels; ++i) addLevelRecord(menu, i);
    addStreetRecords(menu);
    SetMenuIn(uitag::kRecordsMenu, false);
    PlayEffect(uisound::kClick);
}

void UILayer::CloseRecordsMenu() { SetMenuOut(uitag::kRecordsMenu, false); }

void UILayer::menuCallbackBackFromRecords(engine::Ref*) {
    LoadMainMenu();
    // Keys pick up where the player left the main menu.
    if (auto* menu = static_cast<engine::Menu*>(getChildByTag(uitag::kMainMenu)))
        menu->setFocus(static_cast<engine::MenuItem*>(menu->getChildByTag(uitag::kRankButton)));
    CloseRecordsMenu();
    PlayEffect(uisound::kClick);
}
