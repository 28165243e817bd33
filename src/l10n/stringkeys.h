#pragma once
#include <cstddef>
#include <string>

// Every key the menus look up, with the printf arguments its text takes:
// one 'd' per int, in order (times come as minutes, seconds, hundredths).
// The one home of the key list: the generated string files define exactly
// these keys and the tests check the files against it.
struct sStringKey {
    const char* key;
    const char* args;
};

// clang-format off
inline constexpr sStringKey kStringKeys[] = {
    {"startBtn", ""},          // also asked for as "StartBtn": keys ignore case
    {"GraphicBy", ""},         {"ProgramedBy", ""},        {"MusicBy", ""},
    {"MsgExit", ""},           {"dlg_show_more", ""},      {"PickLevelTitle", ""},
    {"PickCharTitle", ""},     {"BackBtn", ""},            {"levelHk", ""},
    {"LevelDesc", "d"},        // level number
    {"LevelHkDesc", ""},       {"PlatBtn", ""},
    {"levelUnlock", "d"},      // level number
    {"LevelHkUnlock", ""},     {"MsgNoCoins", ""},
    {"MsgRewardVideo", "d"},   // coins
    {"dlg_getReward", "d"},    // coins
    {"TimeStr", "ddd"},        {"TimeStr1", "ddd"},        {"bestStr", "ddd"},
    {"bestNoneStr", ""},
    {"WinTitle", "d"},         // level number
    {"FailedTitle", ""},
    {"BonusStr", "ddd"},       // KO count, KO target, coins
    {"StreetBonusStr", "dd"},  // kill count, coins
    {"MenuBtn", ""},           {"NextBtn", ""},            {"retryBtn", ""},
    {"PauseTitle", ""},        {"ContinueBtn", ""},        {"QuitBtn", ""},
    {"OkBtn", ""},             {"NoBtn", ""},              {"Fight", ""},
    {"dlg_ask_reborn", ""},    {"dlg_wait_video", ""},     {"dlg_wait_reborn", ""},
    {"dlg_rateAppTitle", ""},  {"dlg_rateAppMsg1", ""},    {"dlg_rateAppMsg2", ""},
    {"dlg_thanks", ""},
    // The options screen, and the end screens' word on the assist.
    {"OptionsTitle", ""},      {"OptionsBtn", ""},         {"MusicVolume", ""},
    {"EffectsVolume", ""},     {"CameraShake", ""},       {"Rumble", ""},             {"TextSize", ""},
    {"TextNormal", ""},        {"TextLarge", ""},          {"Assist", ""},
    {"AssistNote", ""},        {"AssistNoRecords", ""},    {"Fullscreen", ""},
    {"OnStr", ""},             {"OffStr", ""},             {"SoundIsOff", ""},
    {"ControlsBtn", ""},       {"ControlsTitle", ""},      {"ResetBtn", ""},
    {"KeyboardCol", ""},       {"PadCol", ""},
    {"ActUp", ""},             {"ActDown", ""},            {"ActLeft", ""},
    {"ActRight", ""},          {"ActPunch", ""},           {"ActKick", ""},
    {"ActDash", ""},           {"ActPause", ""},
    {"BindKeyPrompt", ""},     {"BindPadPrompt", ""},      {"PadDpad", ""},
    {"PadStickL", ""},         {"PadStickR", ""},
    // The records screen (the desktop's leaderboards).
    {"RecordsTitle", ""},      {"RecordNone", ""},         {"RecordLongest", ""},
    {"RecordMostKo", "d"},     // street's best knock-out count
    // The attract demo's label.
    {"DemoStr", ""},
};
// clang-format on
constexpr size_t kStringKeyCount = sizeof kStringKeys / sizeof kStringKeys[0];

// The conversions of a printf format, one letter each ("%02d" gives "d",
// "%%" none). Only int conversions (d, i) with flags, width and precision
// are accepted, since the texts are filled with ints alone; anything else
// (a length modifier, '*', %s, %n, a lone '%') yields "?" so that such a
// text is refused.
inline std::string formatArgs(const char* s) {
    std::string out;
    for (; *s; ++s) {
        if (*s != '%') continue;
        ++s;
        if (*s == '%') continue;
        while (*s == '-' || *s == '+' || *s == ' ' || *s == '#' || *s == '0') ++s;
        while (*s >= '0' && *s <= '9') ++s;
        if (*s == '.') {
            ++s;
            while (*s >= '0' && *s <= '9') ++s;
        }
        if (*s != 'd' && *s != 'i') return "?";
        out += 'd';
    }
    return out;
}
