#include "platform/byte_io.h"

#include <gtest/gtest.h>

TEST(ByteIo, RoundTripAndBoundedReads) {
    ByteWriter w;
    w.I32(-5);
    w.F32(1.5f);
    w.String("abc");
    w.String("");
    ByteReader r(w.Bytes());
    EXPECT_EQ(r.I32(), -5);
    EXPECT_EQ(r.F32(), 1.5f);
    EXPECT_EQ(r.String(), "abc");
    EXPECT_EQ(r.String(), "");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Overrun());
    EXPECT_EQ(r.I32(), 0);  // past the end reads zeros
    EXPECT_TRUE(r.Overrun());
}

TEST(ByteIo, HugeLengthsNeverAllocate) {
    ByteWriter w;
    w.I32(0x7FFFFFFF);
    w.Write("xy", 2);
    ByteReader r(w.Bytes());
    EXPECT_EQ(r.String(), "xy");
    EXPECT_TRUE(r.Overrun());
    ByteReader r2(w.Bytes());
    EXPECT_FALSE(r2.CanHold(0x7FFFFFFF, 4));
    EXPECT_TRUE(r2.CanHold(1, 4));
}

// A list is read entry by entry while bytes are left; an entry it names past the end marks the reader
// overrun, and a list that ends with its bytes does not.
TEST(ByteIo, AListEntryPastTheEndMarksTheReaderOverrun) {
    ByteWriter w;
    w.I32(7);
    w.I32(8);
    ByteReader whole(w.Bytes());
    int32_t read = 0;
    while (whole.HoldsEntry(read, 2)) {
        whole.I32();
        ++read;
    }
    EXPECT_EQ(read, 2);
    EXPECT_FALSE(whole.Overrun());
    EXPECT_FALSE(whole.HoldsEntry(0, 0));
    EXPECT_FALSE(whole.Overrun()) << "an empty list asks for nothing";

    ByteReader cut(w.Bytes());
    read = 0;
    while (cut.HoldsEntry(read, 3)) {
        cut.I32();
        ++read;
    }
    EXPECT_EQ(read, 2);
    EXPECT_TRUE(cut.Overrun());
}
