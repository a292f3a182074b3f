// Reading a line into a string in place, and coming back to a marked place.
#include <gtest/gtest.h>

#include "rtl/TextFile.h"

using namespace rtl;

TEST(TextReaderInPlace, ReadsAsReadLineAndReadShortLineDo) {
    const std::string longLine(300, 'y');
    const std::string text = "first\r\n" + longLine + "\r\n" + longLine + "\nlast";
    TTextReader a(text), b(text);
    // Starts out longer than "first", so any old characters left behind would show in the
    // comparison.
    std::string s = "a previous value longer than the line";
    a.ReadLineInto(s);
    EXPECT_EQ(s, b.ReadLine());
    a.ReadLineInto(s);
    EXPECT_EQ(s, b.ReadLine());
    // With a limit of 255 both readers cut the line and drop its last 45 characters, so they stay
    // level for the reads that follow.
    a.ReadLineInto(s, 255);
    EXPECT_EQ(s, b.ReadShortLine());
    EXPECT_EQ(a.LineNumber(), b.LineNumber());
    a.ReadLineInto(s);
    EXPECT_EQ(s, "last");
    EXPECT_FALSE(a.ReadPastEnd());
    a.ReadLineInto(s);   // past the end: empty, and said so
    EXPECT_EQ(s, "");
    EXPECT_TRUE(a.ReadPastEnd());
}

TEST(TextReaderInPlace, RestoringAMarkRestoresPositionLineAndThePastEndFlag) {
    TTextReader r("1\r\n2.50\r\nthree\r\n");
    EXPECT_EQ(r.ReadInteger(), 1);
    const TTextReader::TMark mark = r.Mark();
    EXPECT_EQ(r.ReadReal(), 2.5);
    EXPECT_EQ(r.ReadLine(), "three");
    // Nothing is left here, so this read sets the past-the-end flag, which Restore must then clear
    // along with resetting position and line number.
    EXPECT_EQ(r.ReadLine(), "");
    EXPECT_TRUE(r.ReadPastEnd());
    r.Restore(mark);
    EXPECT_FALSE(r.ReadPastEnd());
    EXPECT_EQ(r.LineNumber(), 2);
    EXPECT_EQ(r.ReadReal(), 2.5);
    EXPECT_EQ(r.ReadLine(), "three");
    EXPECT_TRUE(r.Eof());
}
