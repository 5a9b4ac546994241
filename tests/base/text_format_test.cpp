/*
 * Tests FormatText, a printf-style formatter over a list of typed arguments. Each parameterized
 * case either matches its expected text and returns that text's length, or is refused with −1 and
 * an empty buffer. Refused cases are missing or mistyped arguments, %n, %p, a star width, a width
 * of 100000, a lone trailing percent and a null format. The l modifier is accepted and ignored,
 * and so are arguments beyond the conversions.
 */
#include "base/text_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
    const char* name;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;  // null when the format must be refused
};

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, MatchesArgumentsOrRefuses) {
    const FormatCase& c = GetParam();
    char out[64];
    int n = FormatText(out, sizeof(out), c.format, c.args);
    if (c.expected) {
        EXPECT_STREQ(out, c.expected);
        EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size()));
    } else {
        EXPECT_EQ(n, -1);
        EXPECT_STREQ(out, "");
    }
}

// Each generated test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Text, Formatting,
    ::testing::Values(
        FormatCase{"plain", "Day %i of %i", {3, 7}, "Day 3 of 7"},
        FormatCase{"string_and_percent", "%s: 50%%", {"Shop"}, "Shop: 50%"},
        FormatCase{"width_and_precision", "[%5.1f|%-4d|%03i]", {2.25, 7, 5}, "[  2.2|7   |005]"},
        FormatCase{"long_modifier_dropped", "%ld %lf", {4, 1.5}, "4 1.500000"},
        FormatCase{"extra_arguments_ignored", "no conversions", {1, "x"}, "no conversions"},
        FormatCase{"missing_argument", "%i and %i", {1}, nullptr},
        FormatCase{"string_for_int", "%i", {"ten"}, nullptr},
        FormatCase{"int_for_string", "%s", {10}, nullptr}, FormatCase{"int_for_float", "%f", {10}, nullptr},
        FormatCase{"write_count", "%n", {1}, nullptr}, FormatCase{"pointer", "%p", {1}, nullptr},
        FormatCase{"star_width", "%*d", {3, 4}, nullptr}, FormatCase{"huge_width", "%100000d", {1}, nullptr},
        FormatCase{"trailing_percent", "100%", {}, nullptr}, FormatCase{"null_format", nullptr, {}, nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Formatting, OutputIsBounded) {
    char small[8];
    // The full text "abcdef-12345" does not fit in eight bytes, so seven characters and the
    // terminator are kept, and 7 is returned: the count written, not the full length.
    EXPECT_EQ(FormatText(small, sizeof(small), "%s-%i", {"abcdef", 12345}), 7);
    EXPECT_STREQ(small, "abcdef-");
    std::string longArg(10000, 'x');
    std::string out = FormatText("%s!", {longArg});
    // The std::string overload caps its result at kMaxFormattedText, while a width of 200 is still
    // honoured.
    EXPECT_EQ(out.size(), kMaxFormattedText);
    EXPECT_EQ(FormatText("%200s", {"a"}).size(), 200u);
}

}  // namespace
