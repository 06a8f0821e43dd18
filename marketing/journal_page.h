// The journal page frame: the HTML call-list pages the service journals and
// the journal preview write for the dealership's web site, one writer for
// both, with the customer cells and the file names they share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}  // namespace torq::db

namespace torq::marketing {

struct PageColumn {
    std::string head;  // as written (already HTML)
    int width = 0;
    bool centred = false;
};

struct PageStaff {
    std::string code, name;  // as held; trimmed and escaped when written
};

struct JournalPage {
    std::string companyName;  // gcdealername as held
    bool spanish = false;     // company language "SP"
    int width = 790;          // W: 790 for the service journals, 760 for the preview
    std::string caption;      // the heading band's kind text ("{Enrolments}")
    std::optional<PageStaff> staff;  // a per-person page's staff band
    std::vector<PageColumn> columns;
    std::vector<std::vector<std::string>> rows;  // one cell per column, already HTML
};

// The page's bytes: each line as CR LF + text + CR, in code page 1252 with
// numeric references for what it lacks (text::windows1252Html). Every value
// the page takes from data (the company name, staff code and name) is
// escaped here; cells and heads are taken as given.
std::string journalPageBytes(const JournalPage& page);

// Writes the page to `path` through a temporary file renamed into place, so
// a reader sees the old page or the whole new one; the folder is made when
// missing. Throws std::runtime_error (or text::TextError) with `path` as
// it was.
void writeJournalPage(const std::filesystem::path& path, const JournalPage& page);

// The lines of a page: each written as CR LF + text + CR.
class PageLines {
  public:
    void add(const std::string& text) { out_ += "\r\n" + text + "\r"; }
    const std::string& text() const { return out_; }

  private:
    std::string out_;
};

// The head every web page of the site opens with: the document type, the
// title (`title` escaped here), the code page, the generator entries, the
// style of links, body and tables, and the body's opening with its
// background picture.
void addPageHead(PageLines& lines, const std::string& title);

// Writes a page's bytes (text::windows1252Html of the lines) to `path`
// as writeJournalPage does.
void writePageBytes(const std::filesystem::path& path, const std::string& bytes);

// A value as a page cell: trimmed and HTML-escaped.
std::string cellText(std::string_view value);

// The page date: 03/05/2026; the empty date "  /  /    ".
std::string pageDate(Date date);
// A number right-aligned in `places` characters, no decimals.
std::string placesNumber(const Decimal& n, int places);

// The day's stamp of the page and export names: MAR202605 for 5 March 2026.
std::string dateStamp(Date day);

// A name part taken from data, made safe as a file-name part: trimmed, path
// separators, "..", blanks and the characters a file name cannot hold removed.
std::string fileNamePart(std::string_view text);

// The company location's folder for the web site: `internet` in the
// company's TEMPLATE folder, the one folder the letter run's export files
// and e-mail queue use too (letterInternetFolder); made by the writers when
// missing.
std::filesystem::path internetFolder(const db::Session& session);

// internet/<prefix><code><stamp><staff>.htm
std::filesystem::path journalPagePath(const std::filesystem::path& internet,
                                      std::string_view prefix, std::string_view code, Date day,
                                      std::string_view staffCode = {});

// The customer cells both journal pages show, from a cu001 row (nullptr:
// the customer is not on file, every value empty):
std::string vinCell(const db::Cursor* customer);
// name, CR, address lines, CR, city + ", " + province + two blanks + postal code
std::string nameAddressCell(const db::Cursor* customer);
// "T." home + "<br>" + "C." other + "<br>" + e-mail
std::string telephoneCell(const db::Cursor* customer);
// model year in 4 (nothing when 0), a blank, make, a blank, model
std::string vehicleCell(const db::Cursor* customer);

// The customers of a page's rows, lined up: a work cursor under `alias`
// with `fields` of cu001 as `customers` declares them, holding, in the
// order of `rows`, the values of each row that found a customer (as
// seekEach read them), appended together, and standing at its top. A
// writer walks it beside its rows (skip after each customer it took)
// instead of going to each customer, a round trip each on a server.
// The caller closes it.
db::Cursor& lineUpCustomers(db::Session& session, const db::Cursor& customers,
                            std::string_view alias, const std::vector<std::string>& fields,
                            const std::vector<const db::Cursor::KeyedRow*>& rows);
// The heads of the four customer columns in the page's language.
std::vector<PageColumn> customerColumns(bool spanish);

}  // namespace torq::marketing
