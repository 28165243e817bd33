#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "engine3d/textscan.h"

namespace {

// A scan buffer as the readers build it: the data and one terminating zero.
struct Text {
    std::vector<char> buf;
    explicit Text(const std::string& s) : buf(s.begin(), s.end()) { buf.push_back(0); }
    char* data() { return buf.data(); }
    int len() const { return static_cast<int>(buf.size()) - 1; }
};

TEST(Sgets, SplitsLinesInPlace) {
    Text t("3\r\nab\n\nlast");
    int pos = 0;
    char* line = nullptr;
    ASSERT_TRUE(sgets(line, 512, pos, t.data(), t.len()));
    EXPECT_STREQ(line, "3\r");  // the carriage return stays; number scans stop at it
    EXPECT_EQ(pos, 3);
    ASSERT_TRUE(sgets(line, 512, pos, t.data(), t.len()));
    EXPECT_STREQ(line, "ab");
    ASSERT_TRUE(sgets(line, 512, pos, t.data(), t.len()));
    EXPECT_STREQ(line, "");
    ASSERT_TRUE(sgets(line, 512, pos, t.data(), t.len()));
    EXPECT_STREQ(line, "last");  // no final line feed: the terminator ends it
    EXPECT_EQ(pos, t.len());
    // At the end the scanner stays put and hands out the empty terminator.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sgets(line, 512, pos, t.data(), t.len()));
        EXPECT_STREQ(line, "");
        EXPECT_EQ(pos, t.len());
    }
}

TEST(Sgets, LineLongerThanMaxlenIsNotTerminated) {
    Text t("abcdef\nxy");
    int pos = 0;
    char* line = nullptr;
    sgets(line, 4, pos, t.data(), t.len());
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(line, t.data());
    EXPECT_EQ(std::strncmp(line, "abcdef", 6), 0);  // nothing was zeroed
    sgets(line, 4, pos, t.data(), t.len());
    EXPECT_STREQ(line, "ef");  // the line feed was within reach this time
    EXPECT_EQ(pos, 7);
}

TEST(Sgetf, ReadsSeparatedTokensAcrossLines) {
    Text t("  12.5\t7\n-3e2 x 4");
    int pos = 0;
    float v = -1;
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 12.5f);
    EXPECT_EQ(pos, 7);  // just past the tab
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, -300.0f);
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 0);  // "x" is no number
    EXPECT_FLOAT_EQ(v, -300.0f);                           // and leaves the value
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 4.0f);
    EXPECT_EQ(pos, t.len());
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), EOF);
    EXPECT_EQ(pos, t.len());
    EXPECT_FLOAT_EQ(v, 4.0f);
}

TEST(Sgetf, CarriageReturnBelongsToTheToken) {
    Text t("1.5\r\n2.5\r\n");
    int pos = 0;
    float v = 0;
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_EQ(pos, 5);  // "1.5\r" and the line feed
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 2.5f);
}

TEST(Sgetf, ZeroBytesSeparateAndMaxlenBoundsTheScan) {
    // A zero left by an earlier line scan sits among the separators.
    std::string s("  \0 8.25 9", 10);
    Text t(s);
    int pos = 0;
    float v = 0;
    EXPECT_EQ(sgetf(1024, pos, t.data(), v, t.len()), 1);
    EXPECT_FLOAT_EQ(v, 8.25f);

    // Only separators within reach: nothing read, the position moves over them.
    Text blanks("    5");
    pos = 0;
    v = 0;
    EXPECT_EQ(sgetf(3, pos, blanks.data(), v, blanks.len()), EOF);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(sgetf(3, pos, blanks.data(), v, blanks.len()), 1);
    EXPECT_FLOAT_EQ(v, 5.0f);

    // A token cut by maxlen is read only as far as maxlen reaches.
    Text longnum("123456");
    pos = 0;
    EXPECT_EQ(sgetf(3, pos, longnum.data(), v, longnum.len()), 1);
    EXPECT_FLOAT_EQ(v, 123.0f);
    EXPECT_EQ(pos, 3);
    EXPECT_STREQ(longnum.data(), "123456");  // buffer restored
}

}  // namespace
