// The library's own 8-bit text and number handling, which must agree with the program's.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dwg/DwgText.h"
#include "dwg/Scratch.h"
#include "platform/Text.h"

TEST(DwgText, Windows1250IsThePlatformsTable) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(dwg::Cp1250ToUtf8(byte), platform::Cp1250ToUtf8(byte)) << b;
  }
}

TEST(DwgText, PathsInWindows1250OrUtf8BecomeUtf8) {
  EXPECT_EQ(dwg::NativePath(platform::Utf8ToCp1250("/tmp/Výkresy/šachta.dwg")), "/tmp/Výkresy/šachta.dwg");
  EXPECT_EQ(dwg::NativePath("/tmp/Výkresy/šachta.dwg"), "/tmp/Výkresy/šachta.dwg");
  EXPECT_EQ(dwg::NativePath("C:\\zelvar\\trx_5.crt"), "C:/zelvar/trx_5.crt");
  EXPECT_TRUE(dwg::IsUtf8("žluťoučký"));
  EXPECT_FALSE(dwg::IsUtf8(platform::Utf8ToCp1250("žluťoučký")));
  EXPECT_FALSE(dwg::IsUtf8("\xC3"));
  EXPECT_FALSE(dwg::IsUtf8("\xED\xA0\x80"));  // a surrogate
}

TEST(DwgText, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(dwg::AsciiUpper(std::string("teren_l \x9A\xE8")), std::string("TEREN_L \x9A\xE8"));
}

TEST(DwgText, NumbersAreReadAndWrittenWithAPointUnderAnyLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "cs_CZ.UTF-8");
  std::string s;
  EXPECT_TRUE(dwg::AppendFixed6(s, -1234.5678915));
  EXPECT_EQ(s, "-1234.567892");
  EXPECT_FALSE(dwg::AppendFixed6(s, std::nan("")));
  EXPECT_FALSE(dwg::AppendFixed6(s, HUGE_VAL));
  EXPECT_EQ(dwg::ParseNumber("  12.5;x"), 12.5);
  EXPECT_EQ(dwg::ParseNumber("+3"), 3);
  EXPECT_EQ(dwg::ParseNumber("-0.25e1"), -2.5);
  EXPECT_EQ(dwg::ParseNumber("abc"), 0);
  EXPECT_EQ(dwg::ParseNumber(""), 0);
  EXPECT_EQ(dwg::ParseInt(" -42x"), -42);
  EXPECT_EQ(dwg::ParseInt("99999999999"), 2147483647);
  EXPECT_EQ(dwg::ParseInt("8.000000"), 8);
  std::setlocale(LC_ALL, saved.c_str());
}

// The quick ways of writing and reading the library's numbers (in scratch lines too) give exactly
// what the general conversions give, checked on generated values: magnitudes from millionths to beyond the quick
// range, values a hair off the halves where rounding turns, signed zeros.
TEST(DwgText, QuickNumbersAgreeWithTheGeneralConversions) {
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::vector<double> values = {0.0, -0.0, 0.5e-6, -0.5e-6, 1.5e-6, 2.5e-6, 9999999.9999995, 1e7, -1e7, 123456.0000005};
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::pow(10.0, -9.0 + 17.0 * unit(random)) * unit(random);
    values.push_back(random() % 2 ? magnitude : -magnitude);
    // Near a half of the last decimal.
    const double half = (std::floor(unit(random) * 1e12) + 0.5) / 1e6 * (random() % 2 ? 1 : -1);
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  for (const double v : values) {
    char expected[400];
    const auto r = std::to_chars(expected, expected + sizeof expected, v, std::chars_format::fixed, 6);
    std::string written;
    ASSERT_TRUE(dwg::AppendFixed6(written, v));
    ASSERT_EQ(written, std::string(expected, r.ptr)) << v;
    // A scratch line writes the same, also when it has just written the number (or another
    // that it keeps in the same place).
    std::string line;
    ASSERT_TRUE(dwg::LineBuilder(dwg::kShortLine, "").Num(v).Num(v).EndTo(line));
    ASSERT_EQ(line, written + ";" + written + ";\n");
    // Read back, and read as the general conversion reads the same text.
    double general = 0.0;
    const char* text = expected[0] == '-' ? expected + 1 : expected;
    std::from_chars(text, r.ptr, general);
    if (expected[0] == '-') general = -general;
    ASSERT_TRUE(same(dwg::ParseNumber(written), general)) << written;
    ASSERT_TRUE(same(dwg::ParseNumber(written), general)) << written;  // read again
  }
  // Plain decimals of every length, with leading zeros and signs.
  for (int i = 0; i < 200000; ++i) {
    std::string digits(1 + random() % 24, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    if (random() % 3 == 0) digits.insert(0, std::string(random() % 4, '0'));
    const std::size_t point = random() % (digits.size() + 1);
    std::string text = digits;
    if (random() % 4 != 0) text.insert(point, ".");
    double general = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), general);
    const bool negative = random() % 2;
    for (int again = 0; again < 2; ++again)
      ASSERT_TRUE(same(dwg::ParseNumber((negative ? "-" : "") + text), negative ? -general : general)) << text;
  }
}
