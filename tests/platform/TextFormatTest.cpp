#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <vector>

#include "platform/Format.h"
#include "platform/Text.h"

using namespace platform;

TEST(Text, Cp1250RoundTripOfCzechLetters) {
  const std::string czech = "Příliš žluťoučký kůň úpěl ďábelské ódy ŠČŘŽÝÁÍÉÚŮĎŤŇĚ";
  const std::string bytes = Utf8ToCp1250(czech);
  EXPECT_EQ(bytes.size(), Utf8ToUtf16(czech).size());
  EXPECT_EQ(static_cast<unsigned char>(Utf8ToCp1250("č")[0]), 0xE8);
  EXPECT_EQ(static_cast<unsigned char>(Utf8ToCp1250("Š")[0]), 0x8A);
  EXPECT_EQ(Cp1250ToUtf8(bytes), czech);
}

TEST(Text, CharactersOutsideCp1250BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1250("a\xE2\x82\xAC"), std::string("a\x80"));  // euro sign exists
  EXPECT_EQ(Utf8ToCp1250("\xCE\xB1"), "?");                       // Greek alpha
  EXPECT_EQ(Utf8ToCp1250("\xF0\x9F\x98\x80"), "?");               // one '?' for a surrogate pair
  EXPECT_EQ(Utf8ToCp1250(std::string("\x01\x00", 2) + "\xC4\x80"), std::string("\x01\x00?", 3));
}

TEST(Text, FixedArraysAreCutAndTerminated) {
  char16_t name[5];
  SetFixedText(name, "Stoka A");
  EXPECT_EQ(FixedTextUtf8(name), "Stok");
  EXPECT_EQ(name[4], 0);
  SetFixedText(name, u"ab\U0001F600");  // the pair does not fit: never cut in half
  EXPECT_EQ(FixedText(name), u"ab\U0001F600");
  char16_t three[4];
  SetFixedText(three, u"ab\U0001F600");
  EXPECT_EQ(FixedText(three), u"ab");
  char16_t full[3] = {u'x', u'y', u'z'};
  EXPECT_EQ(FixedText(full), u"xyz");
  EXPECT_FALSE(HasTerminator(full, 3));
}

TEST(Text, Utf8InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, UpperCaseKnowsCzech) { EXPECT_EQ(ToUpper("šachta čerpací ž1 ďť ň ě ů"), "ŠACHTA ČERPACÍ Ž1 ĎŤ Ň Ě Ů"); }

// Numbers are written and read with a decimal point whatever the locale.
class FormatUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(FormatUnderLocale, PointNotComma) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
  EXPECT_EQ(FormatFixed(1234.5678, 3), "1234.568");
  EXPECT_EQ(StrFormat("%.2f;%d;%s", -0.005, 7, "x"), "-0.01;7;x");
  EXPECT_DOUBLE_EQ(AtoF(" 12.75abc"), 12.75);
  EXPECT_DOUBLE_EQ(AtoF("12,75"), 12.0);
  EXPECT_DOUBLE_EQ(AtoF(CommaToPoint("12,75")), 12.75);
  double v = 0;
  EXPECT_TRUE(ParseDouble(" -3.5e2 ", v));
  EXPECT_DOUBLE_EQ(v, -350.0);
  EXPECT_FALSE(ParseDouble("3.5 m", v));
  EXPECT_FALSE(ParseDouble("", v));
  std::setlocale(LC_ALL, before.c_str());
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatUnderLocale, ::testing::Values("C", "cs_CZ.UTF-8"));

// FormatFixed writes what "%.*f" writes: large and small values, halves of the last decimal and
// their neighbours, signed zeros, values that are not finite.
TEST(Format, FixedIsThePrintfText) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> values = {0.0, -0.0, 0.005, -0.005, 0.125, 2.5, 1e300, -1e-300, HUGE_VAL, -HUGE_VAL, std::nan("")};
  for (int i = 0; i < 20000; ++i) {
    const double v = std::pow(10.0, -8.0 + 20.0 * unit(random)) * (random() % 2 ? 1 : -1);
    values.push_back(v);
    const double half = (std::floor(unit(random) * 1e6) + 0.5) / 100.0;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
  }
  for (const double v : values)
    for (int decimals : {0, 1, 2, 3, 6, 12})
      ASSERT_EQ(FormatFixed(v, decimals), StrFormat("%.*f", decimals, v)) << v << " " << decimals;
}

TEST(Format, IntegersAreClampedNotWrapped) {
  EXPECT_EQ(AtoI("  -42x"), -42);
  EXPECT_EQ(AtoI("99999999999"), 2147483647);
  EXPECT_EQ(AtoI("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(AtoI("abc"), 0);
  int i = 0;
  EXPECT_TRUE(ParseInt("+15", i));
  EXPECT_EQ(i, 15);
  EXPECT_FALSE(ParseInt("1.5", i));
}

TEST(Format, LongOutputIsNotCut) {
  const std::string s = StrFormat("%s", std::string(1000, 'a').c_str());
  EXPECT_EQ(s.size(), 1000u);
}
