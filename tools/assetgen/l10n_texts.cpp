// The menu texts in English, simplified Chinese and Japanese. "/n" breaks a
// text into lines; printf conversions must match l10n/stringkeys.h.
#include "l10n_texts.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include "l10n/languages.h"
#include "l10n/stringkeys.h"

namespace assetgen {
namespace {

// One row of a language table. Both pointers refer to string literals, so they stay valid for the
// whole run and nothing has to free them.
struct Text {
    const char* key;
    const char* text;
};

// The order of the rows is free, because stringFileText walks kStringKeys and looks each key up
// here. The spelling of a key is not: strcmp tells "levelHk" from "LevelHk". A new menu key needs
// a row in each language table as well as its entry in kStringKeys, or check stops the generator.
// The "/n" in a text is a slash and a letter, so it passes the test for real line breaks.
const Text kEnglish[] = {
    {"startBtn", "Start"},
    {"GraphicBy", "Graphics: Vantrik Studio"},
    {"ProgramedBy", "Programming: Vantrik Studio"},
    {"MusicBy", "Music: Vantrik Studio"},
    {"MsgExit", "Do you really want to quit the game?"},
    {"dlg_show_more", "Discover more games from Vantrik!"},
    {"PickLevelTitle", "Choose a Level"},
    {"PickCharTitle", "Choose a Fighter"},
    {"BackBtn", "Back"},
    {"levelHk", "Street Brawl"},
    {"LevelDesc", "Level %d"},
    {"LevelHkDesc", "Street Brawl"},
    {"PlatBtn", "Play"},
    {"levelUnlock", "Clear level %d to unlock"},
    {"LevelHkUnlock", "Set a record in the Street Brawl to unlock"},
    {"MsgNoCoins", "Not enough coins!"},
    {"MsgRewardVideo", "Watch a video to get %d coins?"},
    {"dlg_getReward", "You got %d coins!"},
    {"TimeStr", "Time: %02d:%02d.%02d"},
    {"TimeStr1", "Time %02d:%02d.%02d"},
    {"bestStr", "Best %02d:%02d.%02d"},
    {"bestNoneStr", "Best --:--.--"},
    {"WinTitle", "Level %d Cleared!"},
    {"FailedTitle", "Defeated!"},
    {"BonusStr", "KO %d/%d   Bonus: %d coins"},
    {"StreetBonusStr", "KO %d   Bonus: %d coins"},
    {"MenuBtn", "Menu"},
    {"NextBtn", "Next"},
    {"retryBtn", "Retry"},
    {"PauseTitle", "Paused"},
    {"ContinueBtn", "Continue"},
    {"QuitBtn", "Quit"},
    {"OkBtn", "OK"},
    {"NoBtn", "Cancel"},
    {"Fight", "FIGHT!"},
    {"dlg_ask_reborn", "Watch a video to get back up/nand continue the fight?"},
    {"dlg_wait_video", "Loading the video,/nplease wait..."},
    {"dlg_wait_reborn", "You are back on your feet!/nGet ready to fight!"},
    {"dlg_rateAppTitle", "Enjoying the game?"},
    {"dlg_rateAppMsg1", "Please take a moment to rate it."},
    {"dlg_rateAppMsg2", "Your rating helps us a lot!"},
    {"dlg_thanks", "Thank you for your support!"},
    // The options screen.
    {"OptionsTitle", "Options"},
    {"OptionsBtn", "Options"},
    {"MusicVolume", "Music"},
    {"EffectsVolume", "Effects"},
    {"CameraShake", "Camera shake"},
    {"Rumble", "Controller rumble"},
    {"TextSize", "Text size"},
    {"TextNormal", "Normal"},
    {"TextLarge", "Large"},
    {"Assist", "Assist"},
    {"AssistNote", "With the assist the hero takes half damage, and no records are kept."},
    {"AssistNoRecords", "Assist on: no records kept"},
    {"Fullscreen", "Full screen"},
    {"OnStr", "On"},
    {"OffStr", "Off"},
    {"SoundIsOff", "The sound is switched off on the main menu."},
    {"ControlsBtn", "Controls"},
    {"ControlsTitle", "Controls"},
    {"ResetBtn", "Defaults"},
    {"KeyboardCol", "Keyboard"},
    {"PadCol", "Controller"},
    {"ActUp", "Up"},
    {"ActDown", "Down"},
    {"ActLeft", "Left"},
    {"ActRight", "Right"},
    {"ActPunch", "Punch"},
    {"ActKick", "Kick"},
    {"ActDash", "Dash"},
    {"ActPause", "Pause"},
    {"BindKeyPrompt", "Press a key for this slot (Esc to cancel)"},
    {"BindPadPrompt", "Press a button or push a stick (Start to cancel)"},
    {"PadDpad", "D-pad"},
    {"PadStickL", "L stick"},
    {"PadStickR", "R stick"},
    {"RecordsTitle", "Records"},
    {"RecordNone", "Not cleared"},
    {"RecordLongest", "Longest time"},
    {"RecordMostKo", "Most knock-outs: %d"},
    {"DemoStr", "DEMO - press any key to play"},
};

// printf takes its arguments by position, so a translation may move words around the conversions
// but not swap their meaning: in BonusStr the first two %d are the knock-out figures and the third
// is the coins, as in English. formatArgs cannot notice two %d exchanged. A character used here
// for the first time reaches the list of gameTextChars without further work.
const Text kSimplifiedChinese[] = {
    {"startBtn", "开始"},
    {"GraphicBy", "美术：Vantrik 工作室"},
    {"ProgramedBy", "程序：Vantrik 工作室"},
    {"MusicBy", "音乐：Vantrik 工作室"},
    {"MsgExit", "确定要退出游戏吗？"},
    {"dlg_show_more", "发现更多 Vantrik 的游戏！"},
    {"PickLevelTitle", "选择关卡"},
    {"PickCharTitle", "选择角色"},
    {"BackBtn", "返回"},
    {"levelHk", "街头乱斗"},
    {"LevelDesc", "第%d关"},
    {"LevelHkDesc", "街头乱斗"},
    {"PlatBtn", "开战"},
    {"levelUnlock", "通过第%d关后解锁"},
    {"LevelHkUnlock", "在街头乱斗中创下记录后解锁"},
    {"MsgNoCoins", "金币不足！"},
    {"MsgRewardVideo", "观看视频即可获得%d金币，要观看吗？"},
    {"dlg_getReward", "你获得了%d金币！"},
    {"TimeStr", "时间：%02d:%02d.%02d"},
    {"TimeStr1", "时间 %02d:%02d.%02d"},
    {"bestStr", "最佳 %02d:%02d.%02d"},
    {"bestNoneStr", "最佳 --:--.--"},
    {"WinTitle", "第%d关 胜利！"},
    {"FailedTitle", "挑战失败！"},
    {"BonusStr", "击倒 %d/%d   奖励：%d金币"},
    {"StreetBonusStr", "击倒 %d   奖励：%d金币"},
    {"MenuBtn", "菜单"},
    {"NextBtn", "下一关"},
    {"retryBtn", "重试"},
    {"PauseTitle", "暂停"},
    {"ContinueBtn", "继续"},
    {"QuitBtn", "退出"},
    {"OkBtn", "确定"},
    {"NoBtn", "取消"},
    {"Fight", "开打！"},
    {"dlg_ask_reborn", "观看视频即可原地复活，/n要继续战斗吗？"},
    {"dlg_wait_video", "视频加载中，/n请稍候……"},
    {"dlg_wait_reborn", "你已满血复活！/n准备战斗！"},
    {"dlg_rateAppTitle", "喜欢这款游戏吗？"},
    {"dlg_rateAppMsg1", "请花一点时间给我们评个分吧。"},
    {"dlg_rateAppMsg2", "你的评价对我们非常重要！"},
    {"dlg_thanks", "感谢你的支持！"},
    {"OptionsTitle", "设置"},
    {"OptionsBtn", "设置"},
    {"MusicVolume", "音乐"},
    {"EffectsVolume", "音效"},
    {"CameraShake", "镜头震动"},
    {"Rumble", "手柄震动"},
    {"TextSize", "文字大小"},
    {"TextNormal", "标准"},
    {"TextLarge", "大"},
    {"Assist", "辅助模式"},
    {"AssistNote", "辅助模式下主角只受一半伤害，且不记录成绩。"},
    {"AssistNoRecords", "辅助模式：不记录成绩"},
    {"Fullscreen", "全屏"},
    {"OnStr", "开"},
    {"OffStr", "关"},
    {"SoundIsOff", "声音已在主菜单关闭。"},
    {"ControlsBtn", "按键设置"},
    {"ControlsTitle", "按键设置"},
    {"ResetBtn", "恢复默认"},
    {"KeyboardCol", "键盘"},
    {"PadCol", "手柄"},
    {"ActUp", "向上"},
    {"ActDown", "向下"},
    {"ActLeft", "向左"},
    {"ActRight", "向右"},
    {"ActPunch", "出拳"},
    {"ActKick", "踢腿"},
    {"ActDash", "冲刺"},
    {"ActPause", "暂停"},
    {"BindKeyPrompt", "请按下要设置的键（Esc 取消）"},
    {"BindPadPrompt", "请按下手柄按键或推动摇杆（Start 取消）"},
    {"PadDpad", "十字键"},
    {"PadStickL", "左摇杆"},
    {"PadStickR", "右摇杆"},
    {"RecordsTitle", "最佳纪录"},
    {"RecordNone", "未通关"},
    {"RecordLongest", "最长时间"},
    {"RecordMostKo", "最多击倒：%d"},
    {"DemoStr", "演示 - 按任意键开始游戏"},
};

// Characters shared with the Chinese table, such as the first one of the MusicVolume text, have
// the same UTF-8 bytes in both, so gameTextChars lists them once.
const Text kJapanese[] = {
    {"startBtn", "スタート"},
    {"GraphicBy", "グラフィック：Vantrik スタジオ"},
    {"ProgramedBy", "プログラム：Vantrik スタジオ"},
    {"MusicBy", "音楽：Vantrik スタジオ"},
    {"MsgExit", "ゲームを終了しますか？"},
    {"dlg_show_more", "Vantrik のほかのゲームもチェックしよう！"},
    {"PickLevelTitle", "ステージ選択"},
    {"PickCharTitle", "キャラクター選択"},
    {"BackBtn", "戻る"},
    {"levelHk", "ストリートバトル"},
    {"LevelDesc", "ステージ %d"},
    {"LevelHkDesc", "ストリートバトル"},
    {"PlatBtn", "バトル開始"},
    {"levelUnlock", "ステージ%dをクリアで解放"},
    {"LevelHkUnlock", "ストリートバトルで記録を出すと解放"},
    {"MsgNoCoins", "コインが足りません！"},
    {"MsgRewardVideo", "動画を見て%dコインをもらいますか？"},
    {"dlg_getReward", "%dコインを獲得しました！"},
    {"TimeStr", "タイム：%02d:%02d.%02d"},
    {"TimeStr1", "タイム %02d:%02d.%02d"},
    {"bestStr", "ベスト %02d:%02d.%02d"},
    {"bestNoneStr", "ベスト --:--.--"},
    {"WinTitle", "ステージ%d クリア！"},
    {"FailedTitle", "敗北…"},
    {"BonusStr", "KO %d/%d   ボーナス：%dコイン"},
    {"StreetBonusStr", "KO %d   ボーナス：%dコイン"},
    {"MenuBtn", "メニュー"},
    {"NextBtn", "次へ"},
    {"retryBtn", "リトライ"},
    {"PauseTitle", "ポーズ"},
    {"ContinueBtn", "続ける"},
    {"QuitBtn", "やめる"},
    {"OkBtn", "OK"},
    {"NoBtn", "キャンセル"},
    {"Fight", "ファイト！"},
    {"dlg_ask_reborn", "動画を見て復活し、/nバトルを続けますか？"},
    {"dlg_wait_video", "動画を読み込んでいます。/nしばらくお待ちください…"},
    {"dlg_wait_reborn", "完全復活！/n戦いの準備をしよう！"},
    {"dlg_rateAppTitle", "ゲームを楽しんでいますか？"},
    {"dlg_rateAppMsg1", "よろしければ評価をお願いします。"},
    {"dlg_rateAppMsg2", "あなたの評価が励みになります！"},
    {"dlg_thanks", "ご協力ありがとうございます！"},
    {"OptionsTitle", "オプション"},
    {"OptionsBtn", "オプション"},
    {"MusicVolume", "音楽"},
    {"EffectsVolume", "効果音"},
    {"CameraShake", "画面の揺れ"},
    {"Rumble", "コントローラーの振動"},
    {"TextSize", "文字の大きさ"},
    {"TextNormal", "標準"},
    {"TextLarge", "大きい"},
    {"Assist", "アシスト"},
    {"AssistNote", "アシスト中は受けるダメージが半分になり、記録は残りません。"},
    {"AssistNoRecords", "アシスト中：記録は残りません"},
    {"Fullscreen", "フルスクリーン"},
    {"OnStr", "オン"},
    {"OffStr", "オフ"},
    {"SoundIsOff", "サウンドはメインメニューでオフになっています。"},
    {"ControlsBtn", "操作設定"},
    {"ControlsTitle", "操作設定"},
    {"ResetBtn", "初期設定"},
    {"KeyboardCol", "キーボード"},
    {"PadCol", "コントローラー"},
    {"ActUp", "上"},
    {"ActDown", "下"},
    {"ActLeft", "左"},
    {"ActRight", "右"},
    {"ActPunch", "パンチ"},
    {"ActKick", "キック"},
    {"ActDash", "ダッシュ"},
    {"ActPause", "ポーズ"},
    {"BindKeyPrompt", "設定するキーを押してください（Escで取り消し）"},
    {"BindPadPrompt", "ボタンを押すかスティックを倒してください（Startで取り消し）"},
    {"PadDpad", "十字キー"},
    {"PadStickL", "Lスティック"},
    {"PadStickR", "Rスティック"},
    {"RecordsTitle", "記録"},
    {"RecordNone", "未クリア"},
    {"RecordLongest", "最長タイム"},
    {"RecordMostKo", "最多KO：%d"},
    {"DemoStr", "デモ - 何かキーを押してプレイ"},
};

// Ties a language code to its table. The code has to equal the resourceLocalized entry exactly,
// since it is compared with strcmp, and it also names the file in error messages.
struct Translation {
    const char* code;  // resourceLocalized entry
    const char* name;
    const Text* texts;
    // The tables have no end marker, so the loops in textOf and check rely on this number.
    size_t count;
};

// The counts come from sizeof on the arrays themselves, so they follow when rows are added; the
// same expression on a pointer would give a wrong number. The order of the rows here is free,
// because stringFileText finds them by code and not by index.
const Translation kTranslations[] = {
    {"EN", "English", kEnglish, sizeof kEnglish / sizeof kEnglish[0]},
    {"SC", "Simplified Chinese", kSimplifiedChinese, sizeof kSimplifiedChinese / sizeof kSimplifiedChinese[0]},
    {"JP", "Japanese", kJapanese, sizeof kJapanese / sizeof kJapanese[0]},
};

// Ends the run at the first problem, so several mistakes in a table show up one per run. Being
// noreturn, it lets check use a text right after the null test without an else branch. The exit
// status 1 tells a calling build step that generation failed.
[[noreturn]] void fail(const Translation& t, const char* key, const char* what) {
    std::fprintf(stderr, "kestu_assetgen: String%s.txt: \"%s\" %s\n", t.code, key, what);
    std::exit(1);
}

// Linear search that returns the first match, so if a key stands twice in a table the earlier row
// wins. Returns null for an absent key; callers must test for that or run check first.
const char* textOf(const Translation& t, const char* key) {
    for (size_t i = 0; i < t.count; ++i)
        if (std::strcmp(t.texts[i].key, key) == 0) return t.texts[i].text;
    return nullptr;
}

// A text the parser would read back differently (a quote at either end
// is dropped, a newline ends the line) is refused as well.
void check(const Translation& t) {
    // First direction: each key of the menus must have a usable text. The null test has to come
    // first, as formatArgs and strlen are handed the pointer next.
    for (const sStringKey& k : kStringKeys) {
        const char* text = textOf(t, k.key);
        if (!text) fail(t, k.key, "has no text");
        if (formatArgs(text) != k.args) fail(t, k.key, "does not take the key's arguments");
        size_t n = std::strlen(text);
        // The empty test comes first because n - 1 would wrap around for n == 0 and index far
        // outside the text.
        if (n == 0 || text[0] == '"' || text[n - 1] == '"' || std::strpbrk(text, "\r\n"))
            fail(t, k.key, "cannot be written as a plain value");
    }
    // Second direction: each row must belong to a known key. Without this pass a misspelt extra
    // row would go unnoticed, since the file is written from kStringKeys and would simply leave it
    // out.
    for (size_t i = 0; i < t.count; ++i) {
        bool known = false;
        for (const sStringKey& k : kStringKeys) known = known || std::strcmp(k.key, t.texts[i].key) == 0;
        if (!known) fail(t, t.texts[i].key, "is not a key the menus ask for");
    }
}

}  // namespace

std::string stringFileText(int language) {
    // An index outside 0 to kLanguageCount - 1 falls back to row 0 instead of reading past the
    // array.
    const char* code = resourceLocalized[language >= 0 && language < kLanguageCount ? language : 0];
    for (const Translation& t : kTranslations) {
        if (std::strcmp(t.code, code) != 0) continue;
        // Must run before the file is put together: it guarantees that textOf finds each key
        // below, and appending a null pointer to a std::string is undefined.
        check(t);
        std::string out = std::string("; Kestu Fight menu texts: ") + t.name + "\n";
        // Wrapping the key in std::string makes + join text instead of adding pointers. For
        // LevelDesc in English the line becomes "LevelDesc=Level %d".
        for (const sStringKey& k : kStringKeys) out += std::string(k.key) + "=" + textOf(t, k.key) + "\n";
        return out;
    }
    // Reached when a language row has no entry in kTranslations. As gameTextChars asks for each
    // row, one such language stops the character list too.
    std::fprintf(stderr, "kestu_assetgen: no texts for language code %s\n", code);
    std::exit(1);
}

std::string gameTextChars() {
    std::string all;
    // Puts the 95 characters 0x20 to 0x7E at the front. The loop ends when c reaches 0x7F, which
    // still fits a signed char.
    for (char c = 0x20; c < 0x7F; ++c) all += c;
    all += kMenuSymbols;
    // Whole files go in, keys and comment line included; those are plain ASCII and already listed,
    // so only the texts add characters. Each call also runs check, so a faulty table ends the
    // program here as well.
    for (int l = 0; l < kLanguageCount; ++l) all += stringFileText(l);
    // The texts are ours and valid UTF-8: a character is its lead byte and
    // the continuation bytes after it.
    std::string out;
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size();) {
        // Starting at 1 guarantees progress on each round. Continuation bytes have the form
        // 10xxxxxx, which the mask 0xC0 reduces to 0x80. For the bytes E5 BC 80 n grows to 3 and
        // stops at the next lead byte or at the end of the string.
        size_t n = 1;
        while (i + n < all.size() && (static_cast<unsigned char>(all[i + n]) & 0xC0) == 0x80) ++n;
        std::string ch = all.substr(i, n);
        // The cast matters where char is signed: a lead byte such as E5 would be negative and fail
        // the comparison with 0x20. The test drops the line breaks of the files, and insert
        // reports true only on the first sighting, which keeps out in the order of first
        // appearance.
        if (static_cast<unsigned char>(ch[0]) >= 0x20 && ch[0] != 0x7F && seen.insert(ch).second) out += ch;
        i += n;
    }
    return out;
}

}  // namespace assetgen
