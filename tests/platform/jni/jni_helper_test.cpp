/*
 * Tests the parts of the Java bridge that run without a Java VM: parsing method signatures,
 * calling handlers registered in-process, turning strings into modified UTF-8 and cutting them to
 * a byte limit. Registered handlers outlive the test that adds them, so those tests unregister
 * their class at the end. The parser and the converter return a success flag and fill an out
 * parameter, which is compared only on success.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/jni/jni_helper.h"

namespace {
using engine::JniArg;
using engine::JniHelper;
using Kind = JniArg::Kind;

TEST(JniSignature, SupportedFormsAndRefusals) {
    struct Case {
        const char* sig;
        bool ok;
        std::vector<Kind> params;
        char ret;
    } cases[] = {
        {"()V", true, {}, 'V'},
        {"()I", true, {}, 'I'},
        {"(Z)V", true, {Kind::Bool}, 'V'},
        {"(IIZ)V", true, {Kind::Int, Kind::Int, Kind::Bool}, 'V'},
        {"(ILjava/lang/String;I)V", true, {Kind::Int, Kind::String, Kind::Int}, 'V'},
        {"(Ljava/lang/String;)Z", true, {Kind::String}, 'Z'},
        {"", false, {}, 0},
        {"()", false, {}, 0},
        {"()VV", false, {}, 0},
        {"(J)V", false, {}, 0},
        {"(Ljava/lang/Object;)V", false, {}, 0},
        {"(Ljava/lang/String)V", false, {}, 0},
        {"(I", false, {}, 0},
        {"()Ljava/lang/String;", false, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Kind> params;
        char ret = 0;
        ASSERT_EQ(engine::parseJniSignature(c.sig, params, ret), c.ok) << c.sig;
        if (c.ok) {
            EXPECT_EQ(params, c.params) << c.sig;
            EXPECT_EQ(ret, c.ret) << c.sig;
        }
    }
}

// Without a Java VM the helper reaches the methods registered in-process,
// by exact class, name and signature.
TEST(JniHelperInProcess, LooksUpByClassNameAndSignature) {
    std::vector<std::string> seen;
    ASSERT_TRUE(
        JniHelper::registerStaticMethod("t/A", "f", "(ILjava/lang/String;Z)I", [&](const std::vector<JniArg>& a) {
            // The arguments 7, "x" and true join to "7x1": a bool arrives in i as 1.
            seen.push_back(std::to_string(a[0].i) + a[1].s + std::to_string(a[2].i));
            return 42;
        }));
    int r = 0;
    EXPECT_TRUE(JniHelper::callStaticMethod("t/A", "f", "(ILjava/lang/String;Z)I", {7, "x", true}, &r));
    EXPECT_EQ(r, 42);
    EXPECT_EQ(seen, std::vector<std::string>{"7x1"});

    // The handler returns 42, so -5 surviving to the end shows that no refused call wrote a
    // result.
    r = -5;
    EXPECT_FALSE(JniHelper::callStaticMethod("t/A", "f", "(ILjava/lang/String;)I", {7, "x"}, &r)) << "other signature";
    EXPECT_FALSE(JniHelper::callStaticMethod("t/B", "f", "(ILjava/lang/String;Z)I", {7, "x", true}, &r))
        << "other class";
    EXPECT_FALSE(JniHelper::callStaticMethod("t/A", "g", "(ILjava/lang/String;Z)I", {7, "x", true}, &r))
        << "other name";
    EXPECT_FALSE(JniHelper::callStaticMethod("t/A", "f", "(ILjava/lang/String;Z)I", {7, 8, true}, &r))
        << "int for string";
    EXPECT_FALSE(JniHelper::callStaticMethod("t/A", "f", "(ILjava/lang/String;Z)I", {7, "x"}, &r)) << "too few";
    EXPECT_EQ(r, -5) << "a failed call leaves the result alone";
    // Still the one entry from the first call: a refused call does not run the handler.
    EXPECT_EQ(seen.size(), 1u);

    // The handler captures seen by reference, so it has to be gone before this test returns.
    JniHelper::unregisterStaticMethods("t/A");
    EXPECT_FALSE(JniHelper::callStaticMethod("t/A", "f", "(ILjava/lang/String;Z)I", {7, "x", true}, &r));
}

// The handler's 9 comes back as 1 because the signature returns Z; under I, the 42 above came
// through unchanged.
TEST(JniHelperInProcess, BooleanResultsAreZeroOrOne) {
    JniHelper::registerStaticMethod("t/C", "b", "()Z", [](const std::vector<JniArg>&) { return 9; });
    int r = 0;
    EXPECT_TRUE(JniHelper::callStaticMethod("t/C", "b", "()Z", {}, &r));
    EXPECT_EQ(r, 1);
    JniHelper::unregisterStaticMethods("t/C");
}

// Modified UTF-8 writes NUL as C0 80 and a character beyond U+FFFF as two surrogates of three
// bytes each: U+1F600 splits into D83D and DE00, giving ED A0 BD and ED B8 80. Input already in
// that form passes unchanged, so C0 80 is accepted while other overlong forms are refused.
TEST(ModifiedUtf8, ConvertsWhatJavaReadsDifferently) {
    struct Case {
        // A std::string rather than a char pointer, since one input has a NUL inside and needs its
        // explicit length of 3.
        std::string in;
        bool ok;
        std::string out;
    } cases[] = {
        {"plain ascii", true, "plain ascii"},
        {"caf\xC3\xA9 \xE4\xB8\xAD", true, "caf\xC3\xA9 \xE4\xB8\xAD"},  // two- and three-byte as they are
        {std::string("a\0b", 3), true,
         "a\xC0\x80"
         "b"},                                                           // NUL in two bytes
        {"\xF0\x9F\x98\x80", true, "\xED\xA0\xBD\xED\xB8\x80"},          // U+1F600 as a surrogate pair
        {"\xC3", false, ""},                                             // cut short
        {"\xC0\xAF", false, ""},                                         // overlong
        {"\xED\xA0\xBD\xED\xB8\x80", true, "\xED\xA0\xBD\xED\xB8\x80"},  // read from Java: unchanged
        {"a\xC0\x80", true, "a\xC0\x80"},                                // NUL in modified form
        {"\xC1\x81", false, ""},                                         // overlong 'A'
        {"\xF0\x8F\xBF\xBF", false, ""},                                 // overlong in four bytes
        {"\xF4\x90\x80\x80", false, ""},                                 // beyond U+10FFFF
        {"\x80", false, ""},                                             // stray continuation
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(engine::toModifiedUtf8(c.in, out), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
}

// The limit counts bytes. The last character of the longer string takes three, after four of
// ASCII: at 5 only one of them would fit, so it is dropped whole, and at 7 it fits exactly.
TEST(WholeChars, CutsNeverSplitACharacter) {
    std::string out;
    engine::copyWholeChars("abc", 5, out);
    EXPECT_EQ(out, "abc");
    engine::copyWholeChars("abcdef", 5, out);
    EXPECT_EQ(out, "abcde");
    engine::copyWholeChars("abcd\xE4\xB8\xAD", 5, out);
    EXPECT_EQ(out, "abcd");
    engine::copyWholeChars("abcd\xE4\xB8\xAD", 7, out);
    EXPECT_EQ(out, "abcd\xE4\xB8\xAD");
    // The string still holds the previous result here, so a null source must empty it, not just
    // leave it.
    engine::copyWholeChars(nullptr, 5, out);
    EXPECT_EQ(out, "");
}

}  // namespace
