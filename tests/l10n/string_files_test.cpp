// The generated string files and game fonts, read from the resource archive
// the way the game reads them.
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "l10n/extstrmini.h"
#include "l10n/languages.h"
#include "l10n/stringkeys.h"
#include "platform/text/bmfont.h"
#include "platform/files/file_utils.h"
#include "platform/base/utf8.h"

namespace {

// In the same order as the tables built below, so one index names both a table and its file.
const char* const kFiles[] = {"StringEN.txt", "StringSC.txt", "StringJP.txt"};

class Archive : public ::testing::Test {
protected:
    void SetUp() override {
        fu.reset();
        fu.setDataRoot(KESTU_BINARY_DIR);
        fu.addSearchPath("Data");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // archive. TearDown still runs.
        ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()));
    }
    void TearDown() override {
        engine::BMFont::purgeCache();
        fu.reset();
    }
    // The whole file as a string. ASSERT macros cannot be used in a function that returns a value,
    // so a failed read is recorded and the caller carries on with whatever was read.
    std::string bytes(const char* name) {
        std::vector<uint8_t> b;
        EXPECT_TRUE(fu.getData(name, b)) << name;
        return std::string(b.begin(), b.end());
    }
    engine::FileUtils& fu = engine::FileUtils::instance();
};

// Lets unique_ptr release tables through Free, also when an ASSERT leaves the test early.
// unique_ptr does not call its deleter on null, so no check is needed.
struct Free {
    void operator()(xnExtstrMini* t) const { t->Free(); }
};

TEST_F(Archive, EveryLanguageFileExists) {
    // Goes by language number rather than by kFiles, as several languages may share a file.
    for (int l = 0; l < kLanguageCount; ++l) EXPECT_TRUE(fu.isFileExist(stringFileName(l))) << l;
}

TEST_F(Archive, EveryFileDefinesEveryKeyWithItsArguments) {
    std::vector<std::unique_ptr<xnExtstrMini, Free>> tables;
    for (const char* f : kFiles) {
        tables.emplace_back(xnExtstrMini::Import(f));
        ASSERT_NE(tables.back(), nullptr) << f;
        const xnExtstrMini& t = *tables.back();
        EXPECT_EQ(t.size(), kStringKeyCount) << f;  // no key the menus never ask for
        for (const sStringKey& k : kStringKeys) {
            SCOPED_TRACE(std::string(f) + " " + k.key);
            ASSERT_TRUE(t.has(k.key));
            const std::string v = t.GetString(k.key);
            EXPECT_FALSE(v.empty());
            // The conversions must match those listed for the key, so a translation that loses or
            // gains a %d fails here.
            EXPECT_EQ(formatArgs(v.c_str()), k.args) << v;
            // Filled the way the menus fill it, the text is complete.
            char out[512];
            // Three integers are passed whatever the text takes, since printf ignores surplus
            // arguments. snprintf returns the full length even when it cuts the text, so a result
            // below 512 means that all of it fitted.
            int n = std::snprintf(out, sizeof out, v.c_str(), 12, 34, 56);
            EXPECT_GT(n, 0);
            EXPECT_LT(n, int(sizeof out));
        }
    }
    // Translations, not copies of one another: nearly every text differs.
    for (size_t a = 0; a < tables.size(); ++a)
        for (size_t b = a + 1; b < tables.size(); ++b) {
            size_t same = 0;
            for (const sStringKey& k : kStringKeys)
                same += std::string(tables[a]->GetString(k.key)) == tables[b]->GetString(k.key);
            // Up to two equal texts are allowed for each pair of files.
            EXPECT_LE(same, 2u) << kFiles[a] << " / " << kFiles[b];
        }
}

TEST_F(Archive, BothGameFontsCoverEveryCharacterOfTheStringFiles) {
    std::set<char32_t> wanted;
    for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);
    for (const char* f : kFiles) {
        const std::string text = bytes(f);
        const std::u32string cps = engine::decodeUtf8(text);
        // In UTF-8 the byte for a question mark never occurs inside a longer sequence, so valid
        // text has as many before decoding as after. A surplus afterwards is taken as the
        // decoder's replacement for bytes it could not read.
        size_t questions = 0;
        for (char c : text) questions += c == '?';
        size_t decodedQuestions = 0;
        for (char32_t c : cps) {
            decodedQuestions += c == U'?';
            // Control characters such as line ends are not drawn and need no glyph.
            if (c >= 0x20) wanted.insert(c);
        }
        EXPECT_EQ(decodedQuestions, questions) << f << " is not valid UTF-8";
    }
    // ASCII supplies only 95 of these, so over 205 must come from the string files. This also
    // catches files that were read as empty.
    EXPECT_GT(wanted.size(), 300u);  // Latin, Chinese and Japanese script
    // The set folds repeated names, so each font is checked once however many entries name it.
    std::set<std::string> fonts(std::begin(fontsName), std::end(fontsName));
    EXPECT_EQ(fonts, (std::set<std::string>{"Kestu_font.fnt", "Kestu_ofont.fnt"}));
    for (const std::string& name : fonts) {
        SCOPED_TRACE(name);
        const std::string fnt = bytes(name.c_str());
        std::shared_ptr<engine::BMFont> font =
            engine::BMFont::parse(reinterpret_cast<const uint8_t*>(fnt.data()), fnt.size(), name);
        ASSERT_NE(font, nullptr);
        // One page is required, so checking page file 0 covers every image the font needs.
        ASSERT_EQ(font->pageCount(), 1);
        EXPECT_TRUE(fu.isFileExist(font->pageFile(0))) << font->pageFile(0);
        for (char32_t c : wanted) {
            const engine::BMGlyph* g = font->glyph(c);
            ASSERT_NE(g, nullptr) << "U+" << std::hex << unsigned(c);
            // With no advance the next character would be drawn on top of this one.
            EXPECT_GT(g->xadvance, 0) << "U+" << std::hex << unsigned(c);
            // A space needs only its advance. Other characters need a non-empty rectangle that
            // ends within the page's width and height.
            if (c != U' ') {
                EXPECT_GT(g->width * g->height, 0) << "U+" << std::hex << unsigned(c);
                EXPECT_LE(g->x + g->width, font->scaleW());
                EXPECT_LE(g->y + g->height, font->scaleH());
            }
        }
    }
}

// The list the browser build cuts its fonts down to: every character a
// string file can show, and ASCII, each once.
TEST_F(Archive, TheTextCharacterListHoldsEveryCharacterOfTheStringFilesOnce) {
    FILE* f = std::fopen(KESTU_BINARY_DIR "/game-text-chars.txt", "rb");
    ASSERT_NE(f, nullptr) << "no game-text-chars.txt beside the archive";
    std::string text;
    char buf[4096];
    // Appends only the n bytes just read, as the last block is usually shorter than the buffer.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    const std::u32string list = engine::decodeUtf8(text);
    const std::set<char32_t> listed(list.begin(), list.end());
    // A set drops repeats, so equal sizes mean that no character occurs twice.
    EXPECT_EQ(listed.size(), list.size()) << "a character is listed twice";
    // This rules out even a line end at the close of the list.
    for (char32_t c : list) EXPECT_GE(c, U' ') << "a control character is listed";
    std::set<char32_t> shown;
    for (char32_t c = 0x20; c < 0x7F; ++c) shown.insert(c);
    for (const char* name : kFiles)
        for (char32_t c : engine::decodeUtf8(bytes(name)))
            if (c >= 0x20) shown.insert(c);
    // Checked in one direction only: the list may hold characters that no string file uses.
    for (char32_t c : shown) EXPECT_EQ(listed.count(c), 1u) << "U+" << std::hex << unsigned(c) << " is not listed";
}

}  // namespace
