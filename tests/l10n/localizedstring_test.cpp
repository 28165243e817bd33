/*
 * Checks which string file a language number or the device locale selects, and what the shared
 * LocalizedString answers when its file is missing. The fixture writes one small file per table
 * into a temporary data root, and the value read back tells which file was loaded. SetLocalized
 * and Create replace the shared object, and g_pLocalizedString has to follow it. LC_ALL and the
 * file utilities belong to the whole process, so each test puts them back.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include "l10n/localizedstring.h"
#include "platform/files/file_utils.h"
#include "tempdir.h"

namespace {

// Loose string files whose one value names the file, so a test sees which
// file a language picked.
class Localized : public ::testing::Test {
protected:
    void SetUp() override {
        fu.reset();
        fu.setDataRoot(tmp.path());
        for (const char* code : {"EN", "SC", "JP"}) {
            std::ofstream(tmp.path() + "/String" + code + ".txt") << "startBtn=" << code << "\n";
        }
        const char* lc = std::getenv("LC_ALL");
        // Copied, because a later setenv may invalidate the pointer from getenv. The flag beside
        // it tells an unset variable from an empty one.
        savedLcAll = lc ? lc : "";
        hadLcAll = lc != nullptr;
    }
    void TearDown() override {
        // Without this the object would outlive the test, and AMissingFileShowsTheKeysThemselves
        // expects to start with none.
        LocalizedString::Destroy();
        if (hadLcAll) setenv("LC_ALL", savedLcAll.c_str(), 1);
        else unsetenv("LC_ALL");
        fu.reset();
    }
    engine::FileUtils& fu = engine::FileUtils::instance();
    TempDir tmp{"kestu-l10n"};
    std::string savedLcAll;
    bool hadLcAll = false;
};

TEST_F(Localized, EachLanguageReadsItsFileAndNamesItsFonts) {
    struct Case {
        int language;
        const char* file;
        // Languages 1 and 2 share the SC file but keep their own numbers. Numbers outside 0 to 3,
        // here 4 and -1, fall back to language 0 and EN.
        int wantLanguage;
    } cases[] = {{0, "EN", 0}, {1, "SC", 1}, {2, "SC", 2}, {3, "JP", 3}, {4, "EN", 0}, {-1, "EN", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LocalizedString::SetLocalized(c.language)) << c.language;
        LocalizedString* s = LocalizedString::Share();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s, g_pLocalizedString);
        EXPECT_EQ(s->language, c.wantLanguage);
        EXPECT_STREQ(s->GetString("StartBtn"), c.file) << c.language;
        EXPECT_STREQ(s->GetFont(true), "Kestu_font.fnt");
        EXPECT_STREQ(s->GetFont(false), "Kestu_ofont.fnt");
    }
}

// A Japanese locale gives language 0 here although a JP file exists: that table is reached through
// SetLocalized(3).
TEST_F(Localized, TheDeviceLanguagePicksTheTable) {
    struct Case {
        const char* locale;
        int language;
        const char* file;
    } cases[] = {{"zh_CN.UTF-8", 1, "SC"}, {"zh_TW.UTF-8", 2, "SC"}, {"zh_HK", 2, "SC"},
                 {"en_GB.UTF-8", 0, "EN"}, {"ja_JP.UTF-8", 0, "EN"}, {"de_DE", 0, "EN"}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        ASSERT_TRUE(LocalizedString::Create()) << c.locale;
        EXPECT_EQ(LocalizedString::Share()->language, c.language) << c.locale;
        EXPECT_STREQ(LocalizedString::Share()->GetString("startBtn"), c.file) << c.locale;
    }
}

TEST_F(Localized, AMissingFileShowsTheKeysThemselves) {
    EXPECT_EQ(LocalizedString::Share(), nullptr);
    // False means that the file did not load, not that there is no object: Share still returns
    // one, with a null table, and its GetString hands back the keys.
    EXPECT_FALSE(LocalizedString::Create(1, "StringXX.txt"));
    LocalizedString* s = LocalizedString::Share();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->table, nullptr);
    EXPECT_STREQ(s->GetString("PauseTitle"), "PauseTitle");
    EXPECT_STREQ(s->GetFont(false), "Kestu_ofont.fnt");
    // A later replacement loads normally; the global follows it.
    ASSERT_TRUE(LocalizedString::SetLocalized(3));
    EXPECT_EQ(g_pLocalizedString, LocalizedString::Share());
    EXPECT_STREQ(LocalizedString::Share()->GetString("startBtn"), "JP");
    EXPECT_STREQ(LocalizedString::Share()->GetString("PauseTitle"), "PauseTitle");  // missing key
    LocalizedString::Destroy();
    EXPECT_EQ(g_pLocalizedString, nullptr);
}

}  // namespace
