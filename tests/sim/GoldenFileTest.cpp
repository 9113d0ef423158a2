// The diff a mismatched transcript is shown with.
#include "GoldenFile.h"

namespace {

std::string Numbered(int first, int last)
{
    std::string text;
    for (int n = first; n <= last; ++n)
        text += std::to_string(n) + "\n";
    return text;
}

TEST(GoldenFile, DiffShowsTheChangedLinesWithTheirContext)
{
    const std::string before = Numbered(1, 20);
    // Changes ten lines apart make two hunks, four lines apart one.
    const std::string after = Numbered(1, 4) + "five\n" + Numbered(6, 15) + Numbered(17, 20) + "21\n";
    EXPECT_EQ("@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"
              "@@ -13,8 +13,8 @@\n 13\n 14\n 15\n-16\n 17\n 18\n 19\n 20\n+21\n",
              LineDiff(before, after));
    EXPECT_EQ("@@ -1,3 +1,3 @@\n-1\n+one\n 2\n 3\n", LineDiff(Numbered(1, 3), "one\n" + Numbered(2, 3)))
        << "no context before the first line";
    EXPECT_EQ("", LineDiff(before, before));
}

}  // namespace
