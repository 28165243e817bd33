#pragma once
#include <string>
#include "platform/scene/label_bmfont.h"
#include "platform/scene/node.h"
#include "platform/menus/menu.h"
#include "platform/base/types.h"

// What every menu builds with.

// Caption and text colours of the menus.
namespace uicolor {
constexpr engine::Color3B kCaption{96, 57, 19};
constexpr engine::Color3B kGrey{166, 166, 166};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
}  // namespace uicolor

// Sounds and music the menus play.
namespace uisound {
constexpr const char* kClick = "sfx/click.mp3";
constexpr const char* kCoin = "sfx/pickup_coin.mp3";
constexpr const char* kLocked = "sfx/locked.mp3";  // a tap on a locked button
constexpr const char* kFightStart = "sfx/break_A1_08154.mp3";
constexpr const char* kMenuMusic = "bgm/QMV-Darkseid.mp3";
constexpr const char* kStreetMusic = "bgm/QMV-Flak.mp3";
constexpr const char* kLevelMusic = "bgm/QMV-DrumNBasic.mp3";
constexpr const char* kFailedMusic = "bgm/QMV-EndoLoop.mp3";
// The volumes of the sound switch when it is on (the music's is capped
// lower by SetMusVol); off is silence.
constexpr float kMusicVolume = 1.0f;
constexpr float kEffectsVolume = 0.8f;
}  // namespace uisound

// A tappable button. With an image (a frame of the loaded sheets, else an
// image file) the item shows it and `text`, when given, sits on it as a
// bitmap-font caption (tag uitag::kCaption) sized to fit the button; with
// only a text the caption itself is the item. Null for a null image, for
// an empty image with an empty text, or when the font cannot be loaded.
engine::MenuItem* CreateButton(const char* image, const char* text, const char* font, engine::Color3B colour,
                               engine::MenuItem::Callback callback);

// Sizes and centres the caption (child uitag::kCaption) of an image button
// again, after its text changed.
void FitCaption(engine::MenuItem* button);

// The player's text size for captions and dialog texts: 1 for the normal
// size, kLargeTextScale for the large one. Texts sized by it are still
// fitted to their button or card.
constexpr float kLargeTextScale = 1.25f;
float UITextScale();

// A bitmap-font label in the current language's plain or outlined font,
// tinted, scaled and anchored; null when the font cannot be loaded.
engine::LabelBMFont* MakeLabel(const std::string& text, bool plain, engine::Color3B colour, float scale,
                               engine::Vec2 anchor);
// Shrinks a node (keeping its proportions) when its width at its current
// scale is more than `room`.
void FitWidth(engine::Node* node, float room);

// A node's user data as the number the menus store there.
int NodeNumber(const engine::Node* node);
void SetNodeNumber(engine::Node* node, int number);

// A sprite of the sheet's frame when there is one, else of the image file.
engine::Node* CreateImage(const std::string& name);

// The current language's text of `key` (the key itself without a table).
const char* UIString(const char* key);
// The current language's plain (true) or outlined (false) bitmap font.
const char* UIFont(bool plain);

// A best result in ticks as the menus show it: 02'07"45 (minutes, seconds,
// hundredths).
std::string BestTime(int ticks);

// `value` written with `format` (one int conversion; "%d" when null).
std::string int2str(int value, const char* format = nullptr);
