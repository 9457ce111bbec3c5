/*
 * Pins the text codec that settings lines pass through, from its bit helpers up to whole strings.
 * Encoding joins the characters' 8-bit codes into one bit string, pads it in front to a multiple
 * of 5 and turns each group of 5 into a symbol of CodeAlphabet; decoding goes the other way and
 * pads in front to a multiple of 8. Some expectations are literal symbols and others are round
 * trips, so a mistake shared by encoder and decoder still fails on the literals. The cases share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/TextCodec.h"

namespace {

std::string Sym(int number) { return std::string(1, CodeAlphabet[number - 1]); }  // 1-based

TEST(TextCodec, AlphabetIsThirtyTwoDistinctCapitalsAndDigits) {
  std::set<char> seen;
  for (int i = 0; i < 32; ++i) {
    const char c = CodeAlphabet[i];
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 32u);
  // The closing zero lets the table be read as a C string, as the five-byte round trip below does
  // when it searches it.
  EXPECT_EQ(CodeAlphabet[32], '\0');
}

TEST(TextCodec, WorkedExampleOfOneCharacter) {
  // "A" = 01000001 -> 00010 00001 -> symbols 3 and 2.
  EXPECT_EQ(EncodeText("A"), Sym(3) + Sym(2));
  EXPECT_EQ(DecodeText(Sym(3) + Sym(2)), std::string("\0A", 2));
}

TEST(TextCodec, AStoredLineIsSpelledOutLiterally) {
  // Written by hand from the table: files on players' disks hold exactly these symbols.
  EXPECT_EQ(EncodeText("Anonymous%"), "FKIBZVGW5PII4OWK");
  EXPECT_EQ(DecodeText("FKIBZVGW5PII4OWK"), "Anonymous%");
}

TEST(TextCodec, BitHelpers) {
  EXPECT_EQ(BitsToByte("01000001"), 65);
  EXPECT_EQ(BitsToByte("11111111"), 255);
  EXPECT_EQ(BitsToSymbolIndex("00000"), 1);
  EXPECT_EQ(BitsToSymbolIndex("11111"), 32);
  EXPECT_EQ(BytesToBitString("A"), "01000001");
  EXPECT_EQ(BitStringToBytes("1000001"), "A");  // padding goes in front
  // The lone digit is padded to 00001, and symbol indexes count from 1, so the result is the
  // second symbol.
  EXPECT_EQ(BitStringToSymbols("1"), Sym(2));
  EXPECT_EQ(SymbolsToBitString(Sym(32) + "a-" + Sym(1)), "1111100000");
  TBitTable t;
  BuildSymbolBitTable(t);
  int filled = 0;
  for (const auto& e : t) filled += !e.empty();
  EXPECT_EQ(filled, 32);
}

// Four characters are 32 bits, padded to 35, so "true" takes 7 symbols; decoding pads those 35 to
// 40 and returns five characters, the first with code 0. Only lengths divisible by 5 come back
// exact.
TEST(TextCodec, LengthsAndRoundTrips) {
  struct Case {
    std::string text;
    size_t symbols;
    bool exact;
  };
  const Case cases[] = {
      {"", 0, true},
      {"false", 8, true},
      {"true", 7, false},
      {"A", 2, false},
      {"0123456789", 16, true},
      {"fifteen chars!!", 24, true},
      {"abcdef", 10, false},
      {std::string("\0abcd", 5), 8, true},
  };
  for (const Case& c : cases) {
    const std::string code = EncodeText(c.text);
    EXPECT_EQ(code.size(), c.symbols) << c.text;
    const std::string back = DecodeText(code);
    if (c.exact)
      EXPECT_EQ(back, c.text);
    else
      EXPECT_EQ(back, std::string(1, '\0') + c.text) << "one leading code 0, never more";
  }
}

TEST(TextCodec, EveryByteRoundTripsInsideFive) {
  for (int b = 0; b < 256; ++b) {
    const std::string text = std::string(1, static_cast<char>(b)) + "xyz" + static_cast<char>(255 - b);
    const std::string code = EncodeText(text);
    ASSERT_EQ(code.size(), 8u);
    for (char c : code) ASSERT_NE(std::string(CodeAlphabet).find(c), std::string::npos);
    EXPECT_EQ(DecodeText(code), text) << b;
  }
}

TEST(TextCodec, DecodingSkipsForeignCharacters) {
  const std::string code = EncodeText("Kelvaroon!");
  std::string noisy;
  for (char c : code) noisy += std::string("a ") + c + "\r\n|%";
  EXPECT_EQ(DecodeText(noisy), "Kelvaroon!");
  EXPECT_EQ(DecodeText("lower case, blanks; punctuation\r\n"), "");
}

TEST(TextCodec, OddSymbolCountGivesSmallFirstCharacter) {
  // 3 symbols = 15 digits: the first character holds 15 mod 8 = 7 digits, so it is below 128.
  const std::string three = Sym(32) + Sym(32) + Sym(32);
  const std::string back = DecodeText(three);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(back[0]), 127);
  EXPECT_EQ(static_cast<unsigned char>(back[1]), 255);
}

}  // namespace
