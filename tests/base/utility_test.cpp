/*
 * Tests the shared helpers: a counting allocator, packing and unpacking of 16- and 32-bit colours
 * by format number, bits per pixel, power-of-two sizing, rounding, 3-vector maths, random draws
 * scaled from a stubbable generator, the program-folder copy, pixel reads and writes on a locked
 * surface, colour blends and HSL conversion. Most tests are tables whose expected values are
 * traced by hand, so a change of rounding or clamping shows up as one named failing case. The
 * random tests install a stub generator and restore the seeded one after each test, and the folder
 * test sets and clears the program folder itself.
 */
#include "base/utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <set>
#include <vector>

#include "platform/os.h"
#include "platform/random.h"

namespace {

// ---- allocation ----

TEST(MemAlloc, BlocksAreZeroedDistinctAndReleasedOnce) {
    // Blocks already live before the test are included in this count, so only the difference made
    // here is checked.
    size_t before = MemLiveBlocks();
    std::vector<void*> blocks;
    // Size 0 is included: it must still give a non-null, aligned block that counts as live.
    for (size_t size : {0u, 1u, 7u, 64u, 4096u}) {
        auto* p = static_cast<unsigned char*>(MemAlloc(size));
        ASSERT_NE(p, nullptr) << "size " << size;
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0) << "size " << size << " byte " << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << "size " << size;
        blocks.push_back(p);
    }
    // Two zero-size requests must not share one pointer; the set below then checks that all seven
    // blocks are distinct.
    void* zeroA = MemAlloc(0);
    void* zeroB = MemAlloc(0);
    EXPECT_NE(zeroA, zeroB);
    blocks.push_back(zeroA);
    blocks.push_back(zeroB);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // Seven blocks were taken: the five sizes plus the two extra zero-size ones.
    EXPECT_EQ(MemLiveBlocks(), before + blocks.size());

    for (void* p : blocks) MemFree(p);
    EXPECT_EQ(MemLiveBlocks(), before);
    // A second release, null and a pointer that never came from MemAlloc are all ignored (ASan would stop
    // the run on any touch of freed memory).
    for (void* p : blocks) MemFree(p);
    MemFree(nullptr);
    int local = 0;
    // A stack address must be ignored; the unchanged live count shows nothing was released for it.
    MemFree(&local);
    EXPECT_EQ(MemLiveBlocks(), before);
}

// ---- colours ----

struct PackCase {
    BYTE a, r, g, b;
    int format;
    WORD expected;
};

// Lets gtest name a failing parameter by its channels and format instead of dumping the struct's
// bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "argb " << int(c.a) << "," << int(c.r) << "," << int(c.g) << "," << int(c.b) << " format "
        << c.format;
}

class PackColor16Test : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackColor16Test, PacksEveryFormat) {
    const PackCase& c = GetParam();
    EXPECT_EQ(PackColor16(c.a, c.r, c.g, c.b, c.format), c.expected);
}

// The expected values show the layouts. Format 23 packs 5-6-5 (red alone is 0xF800). Formats 24
// and 25 put one alpha bit over 5-5-5: alpha 127 leaves it clear in 24, 128 sets it in 25, and 8,
// 16, 24 become fields 1, 2, 3, giving 0x0443 or 0x8443. Formats 26 and 30 keep the top four bits
// of each channel, so 0x80, 0x10, 0x20, 0x30 give 0x8123. Format 29 keeps alpha whole over 3-3-2.
// Formats 27, 28, 21 and 0 pack to 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, PackColor16Test,
    ::testing::Values(PackCase{255, 255, 255, 255, 23, 0xFFFF}, PackCase{0, 255, 0, 0, 23, 0xF800},
                      PackCase{0, 0, 255, 0, 23, 0x07E0}, PackCase{0, 0, 0, 255, 23, 0x001F},
                      PackCase{255, 255, 0, 0, 24, 0xFC00}, PackCase{127, 8, 16, 24, 24, 0x0443},
                      PackCase{128, 8, 16, 24, 25, 0x8443}, PackCase{0x80, 0x10, 0x20, 0x30, 26, 0x8123},
                      PackCase{0x80, 0x10, 0x20, 0x30, 30, 0x8123},
                      PackCase{0xAB, 0xE0, 0x40, 0xC0, 29, 0xABEB}, PackCase{255, 255, 255, 255, 27, 0},
                      PackCase{255, 255, 255, 255, 28, 0}, PackCase{255, 255, 255, 255, 21, 0},
                      PackCase{255, 255, 255, 255, 0, 0}));

struct UnpackCase {
    WORD pixel;
    int format;
    BYTE a, r, g, b;
};

void PrintTo(const UnpackCase& c, std::ostream* os) {
    *os << "pixel " << c.pixel << " format " << c.format;
}

class UnpackColor16Test : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackColor16Test, ScalesEveryField) {
    const UnpackCase& c = GetParam();
    BYTE a = 0x5A, r = 0x5A, g = 0x5A, b = 0x5A;
    // Each field is widened by repeating its top bits into the low bits, so a full field reads
    // 255. In format 29, 0xAB6E gives alpha 0xAB; red and green, each 3 (binary 011), become 109,
    // and blue 2 (binary 10) becomes 170. In format 23, 0x0821 gives 8, 4, 8 from fields of 1.
    // Formats with no 16-bit layout write nothing.
    UnpackColor16(c.pixel, &a, &r, &g, &b, c.format);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
}

// 0x5A everywhere means "left unwritten".
INSTANTIATE_TEST_SUITE_P(
    Formats, UnpackColor16Test,
    ::testing::Values(UnpackCase{0xFFFF, 23, 255, 255, 255, 255}, UnpackCase{0x0821, 23, 255, 8, 4, 8},
                      UnpackCase{0x7FFF, 24, 0, 255, 255, 255}, UnpackCase{0x7FFF, 25, 0, 255, 255, 255},
                      UnpackCase{0x8000, 25, 255, 0, 0, 0}, UnpackCase{0x8421, 26, 136, 68, 34, 17},
                      UnpackCase{0x8421, 30, 136, 68, 34, 17}, UnpackCase{0xAB6E, 29, 171, 109, 109, 170},
                      UnpackCase{0xFFFF, 27, 0x5A, 0x5A, 0x5A, 0x5A},
                      UnpackCase{0xFFFF, 28, 0x5A, 0x5A, 0x5A, 0x5A},
                      UnpackCase{0xFFFF, 22, 0x5A, 0x5A, 0x5A, 0x5A},
                      UnpackCase{0xFFFF, 31, 0x5A, 0x5A, 0x5A, 0x5A}));

TEST(Colour32, PackAndUnpack) {
    EXPECT_EQ(PackARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    // The alpha argument is dropped, so the top byte is 0.
    EXPECT_EQ(PackRGB(0x12, 0x34, 0x56, 0x78), 0x00345678u);
    BYTE a, r, g, b;
    UnpackARGB(0x12345678u, &a, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{0x12, 0x34, 0x56, 0x78}));
    // The top byte 0x12 is ignored and alpha reads 255.
    UnpackRGB(0x12345678u, &a, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{255, 0x34, 0x56, 0x78}));
}

TEST(BitsPerPixel, FollowsTheFormatTable) {
    struct Case {
        int format, bits;
    };
    // Formats not in the table, including 0 and the largest int, give 0 bits.
    const Case cases[] = {{20, 24}, {21, 32},  {22, 32}, {62, 32}, {79, 32},       {102, 32},
                          {23, 16}, {25, 16},  {29, 16}, {30, 16}, {40, 16},       {61, 16},
                          {80, 16}, {101, 16}, {27, 8},  {28, 8},  {41, 8},        {52, 8},
                          {60, 8},  {0, 0},    {31, 0},  {100, 0}, {0x7FFFFFFF, 0}};
    for (const Case& c : cases) EXPECT_EQ(BitsPerPixel(c.format), c.bits) << "format " << c.format;
}

// ---- sizes and numbers ----

TEST(PowersOfTwo, NextAndNearest) {
    struct Case {
        int n, next, nearest;
    };
    // Next gives the smallest power of two not below n, but 2 for n of 1 and 0 for n ≤ 0. Nearest
    // breaks ties downward: 3 gives 2, 6 gives 4 and 384 gives 256, while 385 goes to 512. Both
    // stop at 524288, so 600000 and INT_MAX give 524288.
    const Case cases[] = {{INT_MIN, 0, 0},
                          {-5, 0, 0},
                          {0, 0, 0},
                          {1, 2, 1},
                          {2, 2, 2},
                          {3, 4, 2},
                          {5, 8, 4},
                          {6, 8, 4},
                          {7, 8, 8},
                          {300, 512, 256},
                          {384, 512, 256},
                          {385, 512, 512},
                          {262144, 262144, 262144},
                          {262145, 524288, 262144},
                          {524288, 524288, 524288},
                          {524289, 524288, 524288},
                          {600000, 524288, 524288},
                          {INT_MAX, 524288, 524288}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextPowerOfTwo(c.n), c.next) << "n " << c.n;
        EXPECT_EQ(NearestPowerOfTwo(c.n), c.nearest) << "n " << c.n;
    }
}

TEST(RoundNearest, HalvesGoUp) {
    struct Case {
        float x, expected;
    };
    // Halves round toward positive infinity: 2.5 gives 3, −2.5 gives −2, −7.5 gives −7. 0.49999997
    // must give 0 even though adding 0.5 in float arithmetic rounds it to 1.0. At 16777215, which
    // is 2^24 − 1, adding 0.5 is no longer exact either, since the sum ties and rounds to
    // 16777216.
    const Case cases[] = {{0.0f, 0.0f},
                          {0.5f, 1.0f},
                          {-0.5f, 0.0f},
                          {2.5f, 3.0f},
                          {-2.5f, -2.0f},
                          {1.25f, 1.0f},
                          {-1.75f, -2.0f},
                          {0.49999997f, 0.0f},
                          {-0.49999997f, 0.0f},
                          {1.5f, 2.0f},
                          {16777215.0f, 16777215.0f},
                          {1e30f, 1e30f},
                          {-7.5f, -7.0f}};
    for (const Case& c : cases) EXPECT_EQ(RoundNearest(c.x), c.expected) << "x " << c.x;
}

TEST(Vec3, LengthDotCrossNormalize) {
    // 3² + 4² + 12² = 169, whose root is 13; the dot product is 4 − 10 + 18 = 12.
    EXPECT_DOUBLE_EQ(Vec3Length(3, 4, 12), 13.0);
    EXPECT_DOUBLE_EQ(Vec3Dot(1, 2, 3, 4, -5, 6), 12.0);
    D3DXVECTOR3 v;
    EXPECT_EQ(Vec3Cross(&v, 1, 0, 0, 0, 1, 0), &v);
    EXPECT_EQ(v, D3DXVECTOR3(0, 0, 1));
    // (3·7 − 4·6, 4·5 − 2·7, 2·6 − 3·5) gives (−3, 6, −3).
    Vec3Cross(&v, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(v, D3DXVECTOR3(-3, 6, -3));

    struct Case {
        D3DXVECTOR3 in, out;
    };
    // A vector of length 0 or 0.00001 comes back as zero, while 0.000011 is scaled to unit length;
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},
                          {{0.00001f, 0, 0}, {0, 0, 0}},
                          {{0, 0.000011f, 0}, {0, 1, 0}},
                          {{3, 0, 4}, {0.6f, 0, 0.8f}},
                          {{0, -5, 0}, {0, -1, 0}}};
    for (const Case& c : cases) {
        // The output is preset to 9s, so a zero result shows it was written.
        D3DXVECTOR3 out(9, 9, 9);
        EXPECT_EQ(Vec3Normalize(&out, &c.in), &out);
        EXPECT_NEAR(out.x, c.out.x, 1e-6) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(out.y, c.out.y, 1e-6) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(out.z, c.out.z, 1e-6) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    D3DXVECTOR3 same(0, 3, 4);
    // Input and output may be the same vector: (0, 3, 4) becomes (0, 0.6, 0.8) in place.
    Vec3Normalize(&same, &same);
    EXPECT_FLOAT_EQ(same.z, 0.8f);
}

class RandomHelpersTest : public ::testing::Test {
protected:
    // Clears the stub and reseeds with 1, so the next test draws from the real generator at a
    // known point.
    void TearDown() override {
        SetRandStubForTest(nullptr);
        SRand(1);
    }
};

TEST_F(RandomHelpersTest, ScaleTheGeneratorsValue) {
    struct Case {
        int rand;
        int n;
        int expectedInt;
        float max;
        double expectedFloat;
    };
    // The expected values match floor(rand × n / 32768) for integers and rand / 32767 × max for
    // floats. The largest draw, 32767, therefore gives 9 for n of 10 but exactly max for floats.
    // An n of 0 or −4 gives 0, while a negative max simply scales to −1.
    const Case cases[] = {{32767, 10, 9, 2.0f, 2.0},
                          {32767, 1, 0, 1.0f, 1.0},
                          {0, 10, 0, 5.0f, 0.0},
                          {16384, 10, 5, 1.0f, 16384 / 32767.0},
                          {32766, 10, 9, 10.0f, 32766 / 32767.0 * 10},
                          {32767, 0, 0, 0.0f, 0.0},
                          {32767, -4, 0, -1.0f, -1.0}};
    for (const Case& c : cases) {
        SetRandStubForTest([&] { return c.rand; });
        EXPECT_EQ(RandomInt(c.n), c.expectedInt) << "rand " << c.rand << " n " << c.n;
        EXPECT_DOUBLE_EQ(RandomFloat(c.max), c.expectedFloat) << "rand " << c.rand << " max " << c.max;
    }
}

TEST_F(RandomHelpersTest, IntegerRangeNeverReachesN) {
    // The stub walks every value from 0 to kRandMax for each n. For n of 1000000, the product
    // 32767 × 1000000 lies beyond the int range, so this case catches scaling done in int.
    for (int n : {1, 2, 3, 7, 10, 100, 32767, 32768, 1000000}) {
        int v = 0;
        SetRandStubForTest([&] { return v; });
        for (v = 0; v <= kRandMax; ++v) {
            int r = RandomInt(n);
            ASSERT_GE(r, 0) << "n " << n << " rand " << v;
            ASSERT_LT(r, n) << "n " << n << " rand " << v;
        }
    }
}

TEST_F(RandomHelpersTest, SeededDrawsFollowTheGenerator) {
    SRand(1);  // 41, 18467, 6334, 26500
    // 41 × 10 / 32768 is 0, and 18467 × 10 / 32768 is 5.
    EXPECT_EQ(RandomInt(10), 0);
    EXPECT_EQ(RandomInt(10), 5);
    EXPECT_EQ(RandomInt(0), 0);  // an empty range still takes its draw
    // RandomInt(0) used up 6334, so the float gets the fourth value.
    EXPECT_DOUBLE_EQ(RandomFloat(1.0f), 26500 / 32767.0);
}

TEST(GetProgramFolder, CopiesAndCutsToTheBuffer) {
    os::SetProgramFolderForTest("/games/shop");
    char buf[64];
    EXPECT_EQ(GetProgramFolder(buf, sizeof buf), 11);
    EXPECT_STREQ(buf, "/games/shop");
    char small[5];
    // The full length, 11, is returned even when the buffer is too small; five bytes hold "/gam"
    // and its terminator.
    EXPECT_EQ(GetProgramFolder(small, sizeof small), 11);
    EXPECT_STREQ(small, "/gam");
    // A null buffer or a size of 0 writes nothing and returns 0, not the length.
    EXPECT_EQ(GetProgramFolder(nullptr, 10), 0);
    EXPECT_EQ(GetProgramFolder(buf, 0), 0);
    EXPECT_EQ(GetProgramFolder(), "/games/shop");
    // Cleared so later tests do not see this folder.
    os::SetProgramFolderForTest("");
}

// ---- pixels and blends ----

TEST(SurfacePixels, RoundTripAtEveryDepth) {
    struct Case {
        int bits, format;
        BYTE a, r, g, b;
        BYTE ea, er, eg, eb;
    };
    // 24 bits store no alpha and read it back as 255; 16-bit formats lose low bits, so in 4-4-4-4,
    // 0x10, 0x20, 0x30 come back as 17, 34, 51.
    const Case cases[] = {{32, 21, 0x12, 0x34, 0x56, 0x78, 0x12, 0x34, 0x56, 0x78},
                          {24, 20, 0x12, 0x34, 0x56, 0x78, 255, 0x34, 0x56, 0x78},
                          {16, 23, 0, 255, 255, 255, 255, 255, 255, 255},
                          {16, 26, 0x80, 0x10, 0x20, 0x30, 136, 17, 34, 51}};
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels(3 * 40, 0);
        LockedSurface surface{40, pixels.data()};
        WriteSurfacePixel(2, 1, surface, c.format, c.bits, c.a, c.r, c.g, c.b);
        BYTE a, r, g, b;
        ReadSurfacePixel(2, 1, surface, c.format, c.bits, &a, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{c.ea, c.er, c.eg, c.eb})) << c.bits;
        // Row 1 begins at the pitch, 40, and x 2 adds two pixels: byte 48 for 32 bits, 46 for 24
        // and 44 for 16.
        size_t at = 40 + 2 * (c.bits / 8);
        for (size_t i = 0; i < pixels.size(); ++i)
            if (i < at || i >= at + c.bits / 8) {
                ASSERT_EQ(pixels[i], 0) << "stray byte " << i << " at " << c.bits;
            }
    }
    // 24 bits are stored red, green, blue in memory.
    std::vector<uint8_t> rgb(3, 0);
    // With a pitch of 3, the single pixel fills the whole buffer.
    WriteSurfacePixel(0, 0, LockedSurface{3, rgb.data()}, 20, 24, 0, 1, 2, 3);
    EXPECT_EQ(rgb, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(Blends, LerpBlend4AndBrightness) {
    BYTE a, r, g, b;
    struct LerpCase {
        float t;
        BYTE r1, g1, b1, r2, g2, b2, er, eg, eb;
    };
    // Alpha comes out 255 whatever is passed before each colour. At t 0.5, 255 and 0 give 127
    // because 127.5 is truncated; at t 2 the result is the second colour, not a value past it.
    const LerpCase lerps[] = {{0.0f, 255, 0, 0, 0, 255, 0, 255, 0, 0},
                              {1.0f, 255, 0, 0, 0, 255, 0, 0, 255, 0},
                              {0.5f, 255, 0, 255, 0, 255, 255, 127, 127, 255},
                              {2.0f, 0, 0, 255, 255, 255, 255, 255, 255, 255}};
    for (const LerpCase& c : lerps) {
        LerpColor(c.t, 7, c.r1, c.g1, c.b1, 9, c.r2, c.g2, c.b2, &a, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{255, c.er, c.eg, c.eb})) << "t " << c.t;
    }

    struct BlendCase {
        float u, v;
        BYTE e;
    };
    // Corners carry 255, 0, 0, 255 in every channel.
    const BlendCase blends[] = {{0, 0, 255}, {1, 0, 0},         {0, 1, 0},
                                {1, 1, 255}, {0.5f, 0.5f, 127}, {0.5f, 0, 127}};
    for (const BlendCase& c : blends) {
        // The first four cases show the corner order: u 0 v 0, u 1 v 0, u 0 v 1, u 1 v 1.
        // Midpoints between 255 and 0 truncate 127.5 to 127.
        BlendColor4(c.u, c.v, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, &a, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{c.e, c.e, c.e, c.e}))
            << c.u << "," << c.v;
    }

    struct ScaleCase {
        float t;
        BYTE r, g, b;
        int limit;
        BYTE ea, er, eg, eb;
    };
    // With limit 100 and t 0.5 every channel halves. With limit 150 and t 0.9, red stops at 150, a
    // factor of 0.75 on every channel (50 becomes 37). With limit 0 and t 0.1 the factor is 0.9.
    // Whenever the colour is changed, alpha is set to 255.
    const ScaleCase scales[] = {{0.5f, 200, 100, 50, 100, 255, 100, 50, 25},
                                {0.9f, 200, 100, 50, 150, 255, 150, 75, 37},
                                {0.1f, 200, 100, 50, 0, 255, 180, 90, 45},
                                {0.5f, 200, 100, 50, 200, 1, 2, 3, 4},     // not above the limit: untouched
                                {2.0f, 200, 100, 50, -10, 255, 0, 0, 0}};  // factor clamped to 0
    for (const ScaleCase& c : scales) {
        // The preset outputs show whether the call wrote them: the limit-200 case leaves 1, 2, 3,
        // 4.
        a = 1, r = 2, g = 3, b = 4;
        ScaleBrightness(c.t, 9, c.r, c.g, c.b, &a, &r, &g, &b, c.limit);
        EXPECT_EQ((std::vector<int>{a, r, g, b}), (std::vector<int>{c.ea, c.er, c.eg, c.eb})) << "t " << c.t;
    }
}

TEST(Hsl, ConversionsKeepTheirQuirks) {
    struct Case {
        int r, g, b;
        int h, s, l;
        int backR, backG, backB;
    };
    // Hue, saturation and lightness all run 0 to 255. Red, green and blue sit at hue 0, 85 and
    // 170; greys get hue 255 and saturation 0; lightness truncates (255 + 0) / 2 to 127. Full
    // colours come back with 254 rather than 255.
    const Case cases[] = {
        {0, 0, 0, 255, 0, 0, 0, 0, 0},
        {128, 128, 128, 255, 0, 128, 128, 128, 128},
        {255, 255, 255, 255, 0, 255, 255, 255, 255},
        {255, 0, 0, 0, 255, 127, 254, 0, 0},
        {0, 255, 0, 85, 255, 127, 0, 254, 0},
        {0, 0, 255, 170, 255, 127, 0, 0, 254},
        {255, 128, 0, 10, 255, 127, 254, 60, 0},
        {255, 0, 128, 244, 255, 127, 254, 0, 66},
        {200, 150, 100, 10, 121, 150, 199, 124, 100},
        {10, 20, 30, 159, 128, 20, 9, 15, 30},
        {250, 240, 200, 17, 213, 225, 250, 220, 199},
    };
    for (const Case& c : cases) {
        int h, s, l;
        RgbToHsl(c.r, c.g, c.b, &h, &s, &l);
        EXPECT_EQ((std::vector<int>{h, s, l}), (std::vector<int>{c.h, c.s, c.l}))
            << "rgb " << c.r << "," << c.g << "," << c.b;
        int r, g, b;
        HslToRgb(h, s, l, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.backR, c.backG, c.backB}))
            << "hsl " << h << "," << s << "," << l;
    }
    int r, g, b;
    // Direct conversions from HSL values that no case above produces.
    HslToRgb(128, 100, 200, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{178, 221, 221}));
    HslToRgb(40, 200, 50, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{89, 85, 10}));
}

TEST(Hsl, HueToChannelWrapsAndSteps) {
    struct Case {
        float hue, expected;
    };
    // m1 = 10, m2 = 95: the rising edge adds ((85 * hue + 21.25) / 42.5).
    const Case cases[] = {{0.0f, 10.5f},   {-255.0f, 10.5f}, {21.25f, 53.0f}, {42.5f, 95.0f}, {127.9f, 95.0f},
                          {128.0f, 94.5f}, {170.0f, 10.0f},  {300.0f, 95.0f}, {-40.0f, 10.0f}};
    // Hues wrap by 255: −255 reads as 0, 300 as 45 on the plateau at m2, and −40 as 215 past the
    // falling edge at m1. Hue 0 gives 10.5 and hue 128 gives 94.5, half a step in from m1 and m2,
    // while 127.9 still holds 95.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HueToChannel(10.0f, 95.0f, c.hue), c.expected) << "hue " << c.hue;
}

TEST(BoxCorners, StartAndResetAtZero) {
    BoxCorners box;
    for (const auto& c : box.corners) EXPECT_EQ(c, D3DXVECTOR3(0, 0, 0));
    box.corners[5] = D3DXVECTOR3(1, 2, 3);
    // Reset must also clear a corner set after construction, here index 5.
    box.Reset();
    for (const auto& c : box.corners) EXPECT_EQ(c, D3DXVECTOR3(0, 0, 0));
}

}  // namespace
