#include "model/unicode_text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(LowerCase, MapsTheLettersOfEveryCasedScriptPeopleType) {
    const TextCase cases[] = {
        {"Hello, World 42!", "hello, world 42!"},
        {"É", "é"},
        {"ÉCRIRE UNE PAGE", "écrire une page"},
        {"Ÿ", "ÿ"},
        {"ŁÓDŹ ŽĽUŤ", "łódź žľuť"},
        {"ȘȚ", "șț"},
        {"ΣΑΣ Ώ", "σασ ώ"},
        {"ПРИВЕТ ҐЇ", "привет ґї"},
        {"ՀԱՅ", "հայ"},
        {"ẠỆ", "ạệ"},
        {"ＱＭ", "ｑｍ"},
        // ß has no upper case of its own; the capital ẞ lowers to it.
        {"ß", "ß"},
        {"ẞ", "ß"},
        // İ lowers to i with a combining dot, its full lower case, never to a plain i;
        // the dotless ı is already lower case.
        {"İ", "i\u0307"},
        {"I", "i"},
        {"ı", "ı"},
        // No case: digits, symbols, CJK, emoji; bytes that are not UTF-8 stay as they were.
        {"×÷µ 日本 🦩", "×÷µ 日本 🦩"},
        {"A\xC3(B\xFF", "a\xC3(b\xFF"},
        {"\xE2\x82", "\xE2\x82"},
        {"\xC0\xAF", "\xC0\xAF"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(lowerCase(c.input), c.expected) << c.input;
    }
}

TEST(UpperFirst, RaisesTheFirstLetterOnly) {
    const TextCase cases[] = {
        {"walk", "Walk"},
        {"écrire une page", "Écrire une page"},
        {"élan É", "Élan É"},
        {"ÿ", "Ÿ"},
        {"ς", "Σ"},
        {"ı", "I"},
        {"i", "I"},
        {"жить", "Жить"},
        {"ß ist", "ß ist"},
        {"Already", "Already"},
        {"1st step", "1st step"},
        {"🦩 hop", "🦩 hop"},
        {"\xFFx", "\xFFx"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(upperFirst(c.input), c.expected) << c.input;
    }
}

TEST(TrimBlanks, TrimsUnicodeWhiteSpaceAndKeepsWhatIsInside) {
    const TextCase cases[] = {
        {"  call mum \t\r\n", "call mum"},
        {"\u00A0call\u00A0mum\u3000", "call\u00A0mum"},
        {"\u2003\u202F\u205F\u2028x\u2029\u0085", "x"},
        {"\u3000\u00A0 ", ""},
        {"", ""},
        // Zero-width space and the byte-order mark are not white space.
        {"\u200Bx\uFEFF", "\u200Bx\uFEFF"},
        {" \xFF ", "\xFF"},
        {"日本\u3000", "日本"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(trimBlanks(c.input), c.expected) << c.input;
    }
}

TEST(WithoutWhiteSpace, DropsEverySpaceWhereverItStands) {
    const TextCase cases[] = {
        {"1 h 30 m", "1h30m"},
        {"1\u00A0h\u300030\u202Fm", "1h30m"},
        {"\t\n", ""},
        {"a\u200Bb", "a\u200Bb"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(withoutWhiteSpace(c.input), c.expected) << c.input;
    }
}

TEST(IsWhiteSpace, FollowsUnicodeNotTheCLocale) {
    for (const char32_t c :
         {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
          U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(isWhiteSpace(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'x', U'0', U'_', U'\u200B', U'\uFEFF', U'\u180E', U'\u00AD'}) {
        EXPECT_FALSE(isWhiteSpace(c)) << static_cast<unsigned>(c);
    }
}

} // namespace
} // namespace qm
