/*
 * Feeds short texts to the string file reader and checks which keys and values come out, then
 * checks how the format conversions in a text are summarised. Each text goes through
 * ImportFromMemory into a Table, which holds the result until the end of its scope, and the tests
 * query it with has and GetString. Both are needed, since GetString answers an undefined key with
 * the key itself.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "l10n/extstrmini.h"
#include "l10n/stringkeys.h"

namespace {

// Owns one imported table. ImportFromMemory can return null for input it refuses, so the
// destructor checks t, while get needs a table that did load.
struct Table {
    explicit Table(const std::string& text) : t(xnExtstrMini::ImportFromMemory(text.data(), int(text.size()))) {}
    ~Table() {
        if (t) t->Free();
    }
    std::string get(const char* key) const { return t->GetString(key); }
    xnExtstrMini* t;
};

// Lines shorter than three characters define nothing, so "k=" leaves k undefined, yet k="" defines
// it as empty. A written line break, /n or \n, becomes a space and a newline: one/ntwo reads as
// "one ", then "two".
TEST(StringFile, LinesAndValuesFollowTheFormat) {
    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* want;  // nullptr: the key is not defined
    } cases[] = {
        {"bare value", "k=Start\n", "k", "Start"},
        {"quoted value is the bare value", "k=\"Start\"\n", "k", "Start"},
        {"only a leading quote", "k=\"Start\n", "k", "Start"},
        {"only a trailing quote", "k=Start\"\n", "k", "Start"},
        {"inner quotes stay", "k=say \"hi\" now\n", "k", "say \"hi\" now"},
        {"a quote pair alone is empty", "k=\"\"\n", "k", ""},
        {"further equals signs", "k=a=b==c\n", "k", "a=b==c"},
        {"nothing trimmed", " k = v \n", " k ", " v "},
        {"comment with an equals sign", ";k=v\n", ";k", nullptr},
        {"two-character line", "k=\n", "k", nullptr},
        {"three characters define a one-letter key", "a=b\n", "a", "b"},
        {"line without equals sign", "novalue\n", "novalue", nullptr},
        {"slash n breaks the line", "k=one/ntwo\n", "k", "one \ntwo"},
        {"backslash n breaks the line", "k=one\\ntwo\n", "k", "one \ntwo"},
        {"carriage return stays", "k=v\r\nz=w\n", "k", "v\r"},
        {"quote before a carriage return stays", "k=\"v\"\r\n", "k", "v\"\r"},
        {"last line without newline", "x=1\nk=end", "k", "end"},
        {"blank lines between", "\n\n\nk=v\n\n", "k", "v"},
        {"first definition wins", "k=first\nk=second\n", "k", "first"},
        {"first definition wins whatever the case", "K=first\nk=second\n", "k", "first"},
        {"empty key", "=value\n", "", "value"},
    };
    for (const Case& c : cases) {
        Table t(c.file);
        ASSERT_NE(t.t, nullptr) << c.what;
        if (c.want) {
            EXPECT_TRUE(t.t->has(c.key)) << c.what;
            EXPECT_EQ(t.get(c.key), c.want) << c.what;
        } else {
            EXPECT_FALSE(t.t->has(c.key)) << c.what;
            EXPECT_EQ(t.get(c.key), c.key) << c.what;  // the key stands in for itself
        }
    }
}

TEST(StringFile, KeysAreFoundWhateverTheirCase) {
    Table t("startBtn=Go\nPickLevelTitle=Levels\n");
    EXPECT_EQ(t.get("startBtn"), "Go");
    EXPECT_EQ(t.get("StartBtn"), "Go");
    EXPECT_EQ(t.get("STARTBTN"), "Go");
    EXPECT_EQ(t.get("picklevelTITLE"), "Levels");
    EXPECT_EQ(t.t->size(), 2u);
    const char* missing = "NoSuchKey";
    // EXPECT_EQ on two char pointers compares addresses, not text, so a missing key's result lives
    // only as long as the string passed in.
    EXPECT_EQ(t.t->GetString(missing), missing);  // the caller's own pointer
}

TEST(StringFile, HostileInputIsBounded) {
    EXPECT_EQ(xnExtstrMini::ImportFromMemory(nullptr, 5), nullptr);
    EXPECT_EQ(xnExtstrMini::ImportFromMemory("k=v", -1), nullptr);
    // The text holds three characters but claims more than the limit, so the size must be refused
    // before the text is read.
    EXPECT_EQ(xnExtstrMini::ImportFromMemory("k=v", xnExtstrMini::kMaxBytes + 1), nullptr);
    Table empty("");
    ASSERT_NE(empty.t, nullptr);
    // Empty text is valid input and gives a table without keys, unlike the null results above.
    EXPECT_EQ(empty.t->size(), 0u);
    // Bytes after a NUL inside a line never leak into the key.
    Table nul(std::string("ab\0cd=v\n", 8));
    // The explicit length 8 keeps the bytes after the NUL in the string. The key is cut to ab, but
    // the value is still taken from behind the equals sign.
    EXPECT_EQ(nul.get("ab"), "v");
    // Beyond the key cap later lines are dropped, earlier ones kept.
    std::string many;
    for (size_t i = 0; i < xnExtstrMini::kMaxKeys + 50; ++i) many += "key" + std::to_string(i) + "=v\n";
    Table big(many);
    EXPECT_EQ(big.t->size(), xnExtstrMini::kMaxKeys);
    EXPECT_TRUE(big.t->has("key0"));
    // Index kMaxKeys + 10 lies within the 50 surplus lines, so this key was in the text and got
    // dropped.
    EXPECT_FALSE(big.t->has(("key" + std::to_string(xnExtstrMini::kMaxKeys + 10)).c_str()));
}

// formatArgs gives one d for each plain integer conversion, so "%02d:%02d.%02d" yields "ddd", and
// %% counts for nothing. Other conversions, a * width, a length modifier or a lone % at the end
// yield "?".
TEST(StringKeys, FormatArgumentsAreReadFromTheText) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"plain", ""},      {"Level %d", "d"},  {"%02d:%02d.%02d", "ddd"},
        {"100%% sure", ""}, {"%-3i|%+d", "dd"}, {"%.2d", "d"},
        {"%s", "?"},        {"%ld", "?"},       {"%*d", "?"},
        {"%n", "?"},        {"ends in %", "?"}, {"%x", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatArgs(c.text), c.want) << c.text;
}

}  // namespace
