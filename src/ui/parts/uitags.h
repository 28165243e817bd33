#pragma once

// Tags of the menu layer's children and of the nodes inside its menus: the
// one home of these numbers. A dialog also carries its tag as user data,
// which is what the layer dispatches its buttons on.
namespace uitag {
// Direct children of the menu layer.
constexpr int kMainMenu = 0;
constexpr int kPickLevel = 1;
constexpr int kPickChar = 2;
constexpr int kGameMenu = 3;
constexpr int kPauseDialog = 4;
constexpr int kFailedScreen = 5;
constexpr int kWinScreen = 6;
constexpr int kContinueVideo = 7;
constexpr int kCountdown = 8;
constexpr int kExitDialog = 9;
constexpr int kRecordsMenu = 10;  // the desktop's leaderboards: the player's records
constexpr int kNoCoinsDialog = 11;
constexpr int kOptionsScreen = 12;
constexpr int kCoinsForVideoDialog = 13;
constexpr int kMoreGamesDialog = 14;
constexpr int kContinueOffer = 15;
constexpr int kLaunchLogo = 43;     // the maker's logo of the launch sequence
constexpr int kLaunchPicture = 44;  // the loading picture under it
constexpr int kWaitDialog = 16;     // waiting for a video, continue granted, coins granted
constexpr int kCoinRewardDialog = 17;
constexpr int kDemoLabel = 45;   // "DEMO" over the attract demo's fight
constexpr int kInputHints = 46;  // the key caps of the menu in front (InputHints)
// A menu sliding out: a new one with its old tag can be built meanwhile.
constexpr int kLeaving = -1;

// Inside menus.
constexpr int kTitle = 18;
constexpr int kCoinCounter = 19;
constexpr int kCostumeDetails = 20;
constexpr int kFirstCostume = 21;  // 21 .. 30
constexpr int kTimeLabel = 31;     // also the street's longest time on the records menu
constexpr int kKoLabel = 32;       // also the street's most knock-outs there
constexpr int kStartButton = 36;
constexpr int kBackButton = 37;  // "BackBtn" of the level, costume and records menus
constexpr int kEnglish = 38;
constexpr int kChinese = 39;
constexpr int kLanguageToggle = 40;
constexpr int kPauseButton = 41;
constexpr int kCreditsLine = 42;
constexpr int kOptionsButton = 46;  // the main menu's way to the options screen
// The main menu's icon buttons.
constexpr int kExitButton = 47;
constexpr int kMoreGamesButton = 48;
constexpr int kRankButton = 49;
// Level buttons of the level menu and level records of the records menu:
// level number i (the street's too) is kFirstLevel + i.
constexpr int kFirstLevel = 50;
// The end screens' note that the assist leaves no record.
constexpr int kAssistNote = 45;
constexpr int kCaption = 100;
constexpr int kPrice = 999;
// The "sound off" mark over the sound button.
constexpr int kSoundOff = 1;
}  // namespace uitag
