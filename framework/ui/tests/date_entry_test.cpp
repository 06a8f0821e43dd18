// Dates typed into date boxes under each date format: the date, or the
// reason why the text is none.
#include <gtest/gtest.h>

#include "framework/ui/date_entry.h"

using namespace torq;
using namespace torq::framework::ui;

// Drives readDateEntry and dateEntryText, the two directions between typed text and a date. The
// first test feeds fixed texts to the reader and compares the date or the exact wording of the
// refusal. The second writes one date in eleven formats, with and without century, and reads each
// text back in the same format. Two literal texts close it, because a round trip alone would also
// pass if writer and reader shared the same wrong order.
TEST(DateEntry, EachFormatReadsItsOrderOrSaysWhyTheTextIsNoDate) {
    // The reason, not the date, decides how a row is checked. The blank mask "  /  /    " has an
    // empty date and an empty reason, so it must count as read and hold the empty date, not be
    // refused.
    struct Case {
        DateFormat format;
        const char* text;
        Date date;           // the empty date when refused
        const char* reason;  // "" when read
    } cases[] = {
        {DateFormat::American, "02/28/2025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::American, "2/8/25", Date::fromYmd(2025, 2, 8), ""},
        {DateFormat::American, "02282025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::American, "022825", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::American, "02/29/2024", Date::fromYmd(2024, 2, 29), ""},
        {DateFormat::American, "12/31/99", Date::fromYmd(1999, 12, 31), ""},
        {DateFormat::American, "  /  /    ", Date(), ""},
        {DateFormat::American, "02/30/2025", Date(),
         "\"02/30/2025\" is not a date: February 2025 has 28 days."},
        {DateFormat::American, "02302025", Date(),
         "\"02302025\" is not a date: February 2025 has 28 days."},
        {DateFormat::American, "13/01/2025", Date(),
         "\"13/01/2025\" is not a date: there is no month 13."},
        {DateFormat::American, "04/31/2025", Date(),
         "\"04/31/2025\" is not a date: April 2025 has 30 days."},
        {DateFormat::American, "02/29/2025", Date(),
         "\"02/29/2025\" is not a date: February 2025 has 28 days."},
        {DateFormat::American, "02/00/2025", Date(),
         "\"02/00/2025\" is not a date: type it as MM/DD/YYYY."},
        {DateFormat::American, "0228202", Date(),
         "\"0228202\" is not a date: type it as MM/DD/YYYY."},
        {DateFormat::American, "FEB 28", Date(),
         "\"FEB 28\" is not a date: type it as MM/DD/YYYY."},
        {DateFormat::Usa, "02-28-2025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::British, "28/02/2025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::British, "13/01/2025", Date::fromYmd(2025, 1, 13), ""},
        {DateFormat::British, "01/13/2025", Date(),
         "\"01/13/2025\" is not a date: there is no month 13."},
        {DateFormat::French, "30/02/2025", Date(),
         "\"30/02/2025\" is not a date: February 2025 has 28 days."},
        {DateFormat::German, "28.02.2025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::German, "28022025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::German, "28.02", Date(), "\"28.02\" is not a date: type it as DD.MM.YYYY."},
        {DateFormat::Italian, "28-02-2025", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::Ansi, "2025.02.28", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::Japan, "2025/02/28", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::Japan, "20250228", Date::fromYmd(2025, 2, 28), ""},
        {DateFormat::Ymd, "2025/13/01", Date(),
         "\"2025/13/01\" is not a date: there is no month 13."},
    };
    for (const Case& c : cases) {
        const DateEntry entry = readDateEntry(c.text, c.format);
        // The label carries the format's number because a text can occur under two formats:
        // "13/01/2025" is refused as American but is 13 January as British.
        const std::string label =
            std::string(c.text) + " in format " + std::to_string(static_cast<int>(c.format));
        if (*c.reason) {
            EXPECT_FALSE(entry.date.has_value()) << label;
            EXPECT_EQ(QString(c.reason), entry.reason) << label;
        } else {
            // ASSERT, since the next check dereferences the optional; a failure here ends the test
            // and leaves later rows unchecked.
            ASSERT_TRUE(entry.date.has_value()) << label << ": " << entry.reason.toStdString();
            EXPECT_EQ(c.date, *entry.date) << label;
        }
    }
}

TEST(DateEntry, ADateShownInAFormatIsReadBackInIt) {
    // Day, month and two-digit year are all possible days, so a wrong order can still give a valid
    // date: "04.07.31" read year first would be 31 July 2004. Comparing the dates catches that
    // where a refusal would not.
    const Date date = Date::fromYmd(2031, 7, 4);
    for (DateFormat format :
         {DateFormat::American, DateFormat::Ansi, DateFormat::British, DateFormat::French,
          DateFormat::German, DateFormat::Italian, DateFormat::Japan, DateFormat::Usa,
          DateFormat::Mdy, DateFormat::Dmy, DateFormat::Ymd})
        for (bool century : {false, true}) {
            // Without the century the text holds only 31, which the reader must take as 2031,
            // while the table above expects 99 to be 1999.
            const QString shown = dateEntryText(date, format, century);
            const DateEntry entry = readDateEntry(shown, format);
            ASSERT_TRUE(entry.date.has_value()) << shown.toStdString();
            EXPECT_EQ(date, *entry.date) << shown.toStdString();
        }
    EXPECT_EQ(QString("07/04/2031"), dateEntryText(date, DateFormat::American, true));
    EXPECT_EQ(QString("04.07.31"), dateEntryText(date, DateFormat::German, false));
}
