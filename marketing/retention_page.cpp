// The retention web page.
#include "marketing/retention_page.h"

#include "customers/followup_codes.h"
#include "marketing/journal_page.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/text/text_file.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

// Builds one HTML page from the current row of the summary cursor and writes it to the company's
// internet folder. The writer looks up the file prefix and language, moves the cursor to its first
// row, works out the path and hands the finished bytes to the journal page writer. The page text
// is gathered line by line, with small helpers that form numbered field names such as nsrv101 and
// print a table row from a run of them. The summary cursor must still be open, so the page has to
// be written before the run's cursors are closed.
constexpr const char* kWidth = "900";
constexpr const char* kBreakdownWidth = "450";
const std::string kHeadCell = "<TD bgcolor=\"#FF0000\" align=\"center\"><B><FONT color=\"#FFFFFF\">";
const std::string kHeadEnd = "</FONT></B></TD>";

// Rounds to a whole number before printing, so a held value with decimals shows none.
std::string number(const db::Cursor& c, const std::string& field) {
    return c.decimal(field).rounded(0).toString();
}

std::string field(const std::string& prefix, int n) {
    return prefix + std::to_string(n);
}

// Both ends of the range are included. It decides whether an optional row is shown at all.
bool anyNonZero(const db::Cursor& c, const std::string& prefix, int from, int to) {
    for (int n = from; n <= to; ++n)
        if (!c.decimal(field(prefix, n)).isZero()) return true;
    return false;
}

// Prints fields prefix101 onwards: with a count of 13 that is 101 to 113, the twelve months and
// the average, with 15 also 114 (year to date) and 115 (life to date). A row of 13 simply ends two
// cells early. Set `texts` for fields that hold ready text such as "75%", which cannot be read as
// a decimal.
void valueRow(PageLines& l, const db::Cursor& c, const std::string& label,
              const std::string& prefix, int count, bool texts) {
    l.add("  <TR>");
    l.add("    <TD nowrap>" + cellText(label) + "</TD>");
    for (int n = 101; n < 101 + count; ++n) {
        const std::string f = field(prefix, n);
        l.add("    <TD align=\"right\">" + (texts ? cellText(c.text(f)) : number(c, f)) + "</TD>");
    }
    l.add("  </TR>");
}

// The column count includes the label cell: 16 for the figures (label and 15 values), 4 for the
// breakdown.
void emptyRow(PageLines& l, int columns) {
    l.add("  <TR><TD colspan=" + std::to_string(columns) + ">&nbsp;</TD></TR>");
}

}  // namespace

std::string retentionPageBytes(const db::Cursor& c, const std::string& companyName,
                               bool spanish) {
    PageLines l;
    addPageHead(l, companyName + (spanish ? " Analisis de Ejecucion Mensual"
                                          : " Monthly Performance Analysis"));
    l.add("<DIV align=center>");
    l.add("<CENTER>");

    // The title band.
    l.add(std::string("<TABLE bgColor=#0000FF border=1 borderColor=#999999 cellPadding=3 "
                      "cellSpacing=0 width=") + kWidth + ">");
    l.add("  <TBODY>");
    l.add("  <TR vAlign=center>");
    l.add("    <TD width=\"50%\"><FONT size=+1><B><FONT color=#ffffff>" + cellText(companyName) +
          "</FONT></B></FONT></TD>");
    l.add("    <TD width=\"50%\" align=\"right\"><FONT size=+1><B><FONT color=#ffffff>" +
          cellText("Report Period: " + utf8::trimmed(c.text("rptmth")) + " " +
                   utf8::trimmed(c.text("rptyear"))) +
          "</FONT></B></FONT></TD>");
    l.add("  </TR>");
    l.add("</TBODY></TABLE>");

    // The figures.
    l.add(std::string("<TABLE border=1 borderColor=#999999 cellPadding=3 cellSpacing=0 width=") +
          kWidth + ">");
    l.add("  <TBODY>");
    l.add("  <TR>");
    l.add("    <TD>&nbsp;</TD>");
    // The numbered fields rptmth1 to rptmth12 hold the column headings; plain rptmth, used in the
    // title band, is the month of the report.
    for (int n = 1; n <= 12; ++n) l.add("    " + kHeadCell + cellText(c.text(field("rptmth", n))) + kHeadEnd);
    for (const char* h : {"Average", "YTD", "LTD"}) l.add("    " + kHeadCell + h + kHeadEnd);
    l.add("  </TR>");
    valueRow(l, c, "ENROLMENTS", "nnew", 15, false);
    valueRow(l, c, "APPOINTMENTS", "napp", 15, false);
    // The test stops at 114, so the life-to-date value in 115 does not by itself bring the row up.
    if (anyNonZero(c, "nrem", 101, 114)) valueRow(l, c, "REMINDERS", "nrem", 15, false);
    valueRow(l, c, "VISITS", "nsrv", 15, false);
    // The percentage row carries no year-to-date or life-to-date cell, although the run's figures
    // have room for 15 texts.
    valueRow(l, c, "% RETENTION", "nret", 13, true);
    emptyRow(l, 16);
    valueRow(l, c, "POTENTIAL LOST", "nplc", 13, false);
    // The unlabelled row belongs to the one above it: the potential-lost letters as percentages.
    valueRow(l, c, "", "npct", 13, true);
    emptyRow(l, 16);
    if (anyNonZero(c, "nact", 101, 113)) valueRow(l, c, "INACTIVE", "nact", 13, false);
    if (anyNonZero(c, "nhol", 101, 113)) valueRow(l, c, "HOLD", "nhol", 13, false);
    if (anyNonZero(c, "ndel", 101, 113)) valueRow(l, c, "DELETED", "ndel", 13, false);
    emptyRow(l, 16);
    valueRow(l, c, "NET GAIN/LOSS CUSTOMERS", "nnet", 13, false);
    l.add("</TBODY></TABLE>");

    // The breakdown of rows 1 to 19.
    l.add("<BR><BR>");
    l.add(std::string("<TABLE bgColor=#0000FF border=1 borderColor=#999999 cellPadding=3 "
                      "cellSpacing=0 width=") + kBreakdownWidth + ">");
    l.add("  <TBODY>");
    l.add("  <TR vAlign=center><TD align=\"center\"><FONT size=+1><B><FONT color=#ffffff>"
          "Breakdown of Deleted Customers</FONT></B></FONT></TD></TR>");
    l.add("</TBODY></TABLE>");
    l.add(std::string("<TABLE border=1 borderColor=#999999 cellPadding=3 cellSpacing=0 width=") +
          kBreakdownWidth + ">");
    l.add("  <TBODY>");
    l.add("  <TR>");
    l.add("    <TD>&nbsp;</TD>");
    for (const char* h : {"MONTH", "YEAR", "LIFE"}) l.add("    " + kHeadCell + h + kHeadEnd);
    l.add("  </TR>");
    std::array<long long, 3> totals{};
    int row = 0;
    // The fields are found by a code's place among the hold and delete codes, not by the code
    // itself. The list must therefore keep its order, with the nine hold codes ahead of the delete
    // codes; a code added or moved shifts the fields of those after it.
    for (const customers::FollowUpCode& code : customers::followUpCodes()) {
        if (code.kind != customers::FollowUpCodeKind::Hold &&
            code.kind != customers::FollowUpCodeKind::Delete)
            continue;
        const bool hold = row < 9;
        // Each row owns three consecutive fields for month, year and life. Row 0 reads nact201 to
        // nact203, row 8 nact225 to nact227; row 9 starts over at ndel201, and row 18 reads
        // ndel228 to ndel230.
        const int first = hold ? 201 + 3 * row : 201 + 3 * (row - 9);
        const std::string prefix = hold ? "nact" : "ndel";
        // Advanced before the zero test below, because a row left off the page still uses up its
        // three fields.
        ++row;
        std::array<long long, 3> counts{};
        for (int k = 0; k < 3; ++k)
            counts[size_t(k)] = c.decimal(field(prefix, first + k)).scaled(0);
        // Rows with three zeros are left out, except the cancelled code, which is shown even then.
        // Leaving them out cannot change the totals.
        if (counts == std::array<long long, 3>{} && std::string(code.code) != customers::kCancelledCode)
            continue;
        l.add("  <TR>");
        l.add("    <TD nowrap>" + cellText(code.text) + "</TD>");
        for (int k = 0; k < 3; ++k) {
            totals[size_t(k)] += counts[size_t(k)];
            l.add("    <TD align=\"center\">" + std::to_string(counts[size_t(k)]) + "</TD>");
        }
        l.add("  </TR>");
    }
    emptyRow(l, 4);
    l.add("  <TR>");
    l.add("    <TD>&nbsp;</TD>");
    for (long long t : totals) l.add("    " + kHeadCell + std::to_string(t) + kHeadEnd);
    l.add("  </TR>");
    emptyRow(l, 4);
    const struct {
        const char* label;
        const char* field;
    } counts[] = {{"CUSTOMERS (Active): ", "ncustomers1"},
                  {"CUSTOMERS (InActive): ", "ncustomers2"},
                  {"CUSTOMERS (Hold): ", "ncustomers3"},
                  {"CUSTOMERS (Deleted): ", "ncustomers4"},
                  {"CUSTOMERS (Filtered): ", "ncustomers5"}};
    // A count of zero drops its line, so the block may hold fewer than five lines or none.
    for (const auto& k : counts)
        if (!c.decimal(k.field).isZero())
            l.add(std::string("  <TR><TD colspan=4>") + k.label + number(c, k.field) + "</TD></TR>");
    l.add("</TBODY></TABLE>");
    l.add("</CENTER></DIV>");
    l.add("  <p align=\"center\"><a href=\"index.html\">Back to Main Page</a></p>");
    l.add("</body></HTML>");
    return text::windows1252Html(l.text());
}

std::filesystem::path retentionPagePath(const std::filesystem::path& internet,
                                        const std::string& prefix, RetentionGroup group,
                                        Date today) {
    const char* code = group == RetentionGroup::Sales     ? "001"
                       : group == RetentionGroup::Service ? "002"
                                                          : "003";
    return journalPagePath(internet, prefix, code, today);
}

std::filesystem::path writeRetentionPage(db::Session& session, const RetentionChoices& choices,
                                         const std::filesystem::path& internet, Date today) {
    // Both stay empty when the company has no de001 record; the page is then written in English
    // under a name without a prefix.
    std::string prefix, language;
    {
        db::ScopedTable de001(session, "de001", "rt_de001", "DE001A");
        // The key is trimmed and padded to five characters to match the width of the company field
        // in the index.
        if (de001->seek(utf8::padRight(utf8::trim(choices.company), 5))) {
            prefix = de001->text("de1g2");
            language = utf8::trimmed(de001->text("de115"));
        }
    }
    db::Cursor& results = session.cursor("tmpResults");
    // The page is built from the cursor's current row, and an earlier output may have left it
    // elsewhere.
    results.goTop();
    const std::filesystem::path path = retentionPagePath(internet, prefix, choices.group, today);
    writePageBytes(path, retentionPageBytes(results, choices.companyName, language == "SP"));
    return path;
}

}  // namespace torq::marketing
