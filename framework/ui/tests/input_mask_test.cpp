// Masks and format codes of text boxes, and access keys in captions.
#include <gtest/gtest.h>

#include "framework/ui/testing/printers.h"

#include "framework/ui/input_mask.h"

using namespace torq;
using namespace torq::framework::ui;

// Builds Picture objects from format codes and a mask and checks them in both directions: values
// turned into shown text, and typed text accepted, parsed or stored. Numbers are handled as a
// whole, right-aligned to the mask's width unless a code says otherwise, while text is checked
// position by position. The access key functions at the end work on captions alone and need no
// Picture.
TEST(InputMask, NumbersShowByTheirMask) {
    struct Case {
        const char* format;
        const char* mask;
        const char* value;
        const char* shown;
    } cases[] = {
        {"", "9999999999.99", "1234.5", "      1234.50"},
        {"", "9999999999.99", "-0.5", "        -0.50"},
        {"", "9999999999.99", "0", "         0.00"},
        {"", "9999999.99", "2.675", "      2.68"},  // half away from zero
        {"", "999.99", "12345", "***.**"},          // too wide for the mask
        {"", "99.99", "-99.5", "**.**"},            // no room for the sign
        {"", "9,999,999.99", "1234567.8", "1,234,567.80"},
        {"", "9,999,999.99", "45.1", "       45.10"},  // separators only between digits
        {"Z", "9999.99", "0", "       "},              // zero shows blank
        {"L", "9999", "42", "0042"},                   // leading zeros
        {"B", "9999.9", "3.2", "3.2   "},              // left-aligned
        {"$", "99999.99", "12.5", "   $12.50"},
        {"$", "99.99", "12.5", "$12.50"},    // the sign takes no digit position
        {"", "@Z 9999.99", "0", "       "},  // codes in front of the mask
    };
    // The mask fixes the width: 9999999999.99 has 13 characters, so 1234.50 gets six spaces in
    // front. A currency sign adds one, so 99999.99 gives nine. A minus sign does need a digit
    // position, which is why -99.5 overflows 99.99 and shows stars around the point.
    for (const Case& c : cases) {
        const Picture picture(c.format, c.mask);
        EXPECT_EQ(QString(c.shown), picture.displayNumber(Decimal::parse(c.value)))
            << c.format << " " << c.mask << " " << c.value;
    }
}

TEST(InputMask, TypedNumbersStayWithinTheMask) {
    // Ten digits before the point and two after. The text is tested while it is being typed, so
    // unfinished entries such as an empty string or a lone minus must pass, while an eleventh
    // digit or a third decimal is refused.
    const Picture amount("", "9999999999.99");
    struct Case {
        const char* text;
        bool acceptable;
    } cases[] = {
        {"", true},
        {"-", true},
        {"+12", true},
        {"1234567890.12", true},
        {"12345678901", false},
        {"1.234", false},
        {"12a", false},
        {"1.2.3", false},
        {"-.5", true},
        {"  7 ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.acceptable, amount.numberTextAcceptable(c.text)) << c.text;
    EXPECT_FALSE(Picture("", "9999").numberTextAcceptable("1.5"));
    EXPECT_EQ(Decimal::parse("-12.30"), *amount.parseNumber("-12.3"));
    // Eleven digits do not fit the ten positions, so the result is empty and not a shortened
    // number.
    EXPECT_FALSE(amount.parseNumber("99999999999").has_value());
}

TEST(InputMask, EachPositionTakesOnlyItsKindOfCharacter) {
    // Each character rules the position with its index: 5 raises b to B, 6 takes y but not x, and
    // 8 is a literal that takes only itself. Position 9 lies past the nine-character mask and
    // keeps w as typed.
    const Picture p("", "9#ANX!YL-");
    struct Case {
        int pos;
        char typed;
        char stored;  // 0: refused
    } cases[] = {
        {0, '5', '5'}, {0, 'a', 0},   {1, ' ', ' '}, {1, '-', '-'}, {1, 'x', 0},
        {2, 'q', 'q'}, {2, '1', 0},   {3, 'z', 'z'}, {3, '7', '7'}, {3, '%', 0},
        {4, '%', '%'}, {5, 'b', 'B'}, {6, 'y', 'Y'}, {6, 'x', 0},   {7, 'f', 'F'},
        {7, 'q', 0},   {8, '-', '-'}, {8, 'a', 0},   {9, 'w', 'w'},
    };
    for (const Case& c : cases) {
        // A refusal is an empty optional. The fallback '?' matches no expected character, so a
        // wrong refusal fails the comparison instead of throwing.
        const auto stored = p.accept(c.pos, QChar(c.typed));
        if (c.stored == 0)
            EXPECT_FALSE(stored.has_value()) << c.pos << c.typed;
        else
            EXPECT_EQ(QChar(c.stored), stored.value_or('?')) << c.pos << c.typed;
    }
}

TEST(InputMask, UpperCaseCodeRaisesEveryLetter) {
    const Picture p("", "@!");
    EXPECT_TRUE(p.upperCase());
    // The whole string is codes, so no mask remains, and the raising still applies at any
    // position, here 3.
    EXPECT_TRUE(p.mask().isEmpty());
    EXPECT_EQ(QChar('Q'), p.accept(3, 'q').value());
    EXPECT_EQ(QChar('A'), Picture("!", "XXX").accept(0, 'a').value());
}

TEST(InputMask, RCodeShowsLiteralsWithoutStoringThem) {
    const Picture kept("", "999-999-9999");
    EXPECT_EQ(QString("416-555-1212"), kept.display("416-555-1212"));
    EXPECT_EQ(QString("416-555-1212"), kept.store("416-555-1212"));
    EXPECT_EQ(QString("   -   -    "), kept.display(""));

    // With R the stored text has ten digits and the shown text twelve characters; without it the
    // dashes are stored as well.
    const Picture removed("R", "999-999-9999");
    EXPECT_EQ(QString("416-555-1212"), removed.display("4165551212"));
    EXPECT_EQ(QString("4165551212"), removed.store("416-555-1212"));

    EXPECT_EQ(QString("AB"), Picture("T", "XXXX").store(" AB "));
}

TEST(InputMask, LiteralsAreSkippedWhenMovingBetweenInputs) {
    const Picture p("", "(999) 999-9999");
    // Positions 0, 4, 5 and 9 are literals. From 4 the next input is 6, going back from 6 gives 3,
    // and -1 means that no input lies before.
    EXPECT_EQ(1, p.nextInput(0));
    EXPECT_EQ(6, p.nextInput(4));
    EXPECT_EQ(3, p.previousInput(6));
    EXPECT_EQ(-1, p.previousInput(1));
    // A mask of X alone restricts no position, yet its length still limits the input to 10.
    EXPECT_FALSE(Picture("", "XXXXXXXXXX").hasPositions());
    EXPECT_EQ(10, Picture("", "XXXXXXXXXX").inputLength());
}

TEST(InputMask, AccessKeyMarkerBecomesTheToolkitsMarker) {
    EXPECT_EQ(QString("&File"), accessKeyCaption("\\<File"));
    // An ampersand already in the caption is doubled, because Qt would otherwise take it for the
    // marker of an access key.
    EXPECT_EQ(QString("Save && E&xit"), accessKeyCaption("Save & E\\<xit"));
    EXPECT_EQ(QString("Data Entry"), stripAccessKey("\\<Data Entry"));
}
