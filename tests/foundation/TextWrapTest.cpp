#include "foundation/TextWrap.h"

#include <gtest/gtest.h>

namespace misc = qvt::misc;

namespace {

// Ten pixels a character, fifty for a "W": no display needed.
int FixedMeasure(const wxString& text)
{
    int width = 0;
    for (wxUniChar c : text)
        width += c == 'W' ? 50 : 10;
    return width;
}

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

} // namespace

TEST(TextWrapTest, WrapsWordsKeepingTheirBlanksAndLineBreaks)
{
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
        int lines;
    };
    const Case cases[] = {
        // Fits whole.
        {"aa bb", 100, "aa bb", 1},
        // Three words of which two fit: the break follows the second word's blank.
        {"aa bb cc", 70, "aa bb \ncc", 2},
        // A line break ends the line although more would fit.
        {"aa\nbb", 100, "aa\nbb", 2},
        // Two breaks keep the empty line between.
        {"aa\n\nbb", 100, "aa\n\nbb", 3},
        // Breaks and blanks at the end add nothing but the first, which stays with the last word.
        {"aa bb\n\n\n", 100, "aa bb\n", 1},
        {"aa   ", 100, "aa ", 1},
        // A CR counts as a line break; CR LF is one break.
        {"aa\rbb\r\ncc", 100, "aa\nbb\ncc", 3},
        // A word wider than the box is cut into pieces that each end a line; the last piece goes on.
        {"abcdefghij kl", 45, "abcd\nefgh\nij \nkl", 4},
        // A word that fits alone is not cut for want of the blank before it.
        {"abcd", 40, "abcd", 1},
        // Nothing to wrap.
        {"", 100, "", 0},
        {"aa", 0, "", 0},
    };
    for (const Case& c : cases) {
        const misc::WrappedText result = misc::WrapTextToWidth(FixedMeasure, c.text, c.width);
        EXPECT_EQ(result.text, wxString(c.wrapped)) << c.text;
        EXPECT_EQ(result.lines, c.lines) << c.text;
    }
}

TEST(TextWrapTest, TextThatFittedStaysWhenALaterCharacterFitsNowhere)
{
    // "W" is 50 pixels wide in a 40-pixel box: the words before it stay, cut with an ellipsis.
    const misc::WrappedText kept = misc::WrapTextToWidth(FixedMeasure, "ab cd Wx ef", 40);
    EXPECT_EQ(kept.text, "ab \ncd" + kEllipsis);
    EXPECT_EQ(kept.lines, 2);

    // The ellipsis takes the place of the last characters when the line is full.
    const misc::WrappedText full = misc::WrapTextToWidth(FixedMeasure, "abc W", 30);
    EXPECT_EQ(full.text, "ab" + kEllipsis);
    EXPECT_EQ(full.lines, 1);

    // A line too narrow to share with the ellipsis keeps its text; the ellipsis follows on a line of its own, or
    // is left out when even it does not fit. ("i" is narrow, the ellipsis wide, as in the page fonts.)
    const auto narrow = [](const wxString& text) {
        int width = 0;
        for (wxUniChar c : text)
            width += c == 'W' ? 50 : c == 'i' || c == ' ' ? 4 : c == kEllipsis[0] ? 14 : 10;
        return width;
    };
    const misc::WrappedText own = misc::WrapTextToWidth(narrow, "i W i", 15);
    EXPECT_EQ(own.text, "i\n" + kEllipsis);
    EXPECT_EQ(own.lines, 2);
    EXPECT_EQ(misc::WrapTextToWidth(narrow, "i W i", 13).text, "i");

    // A box too narrow for the first character gives nothing; later words that fit still show.
    EXPECT_EQ(misc::WrapTextToWidth(FixedMeasure, "W", 25).text, "");
    EXPECT_EQ(misc::WrapTextToWidth(FixedMeasure, "W ab", 25).text, "ab");
}
