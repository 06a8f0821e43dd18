// The booklet insert pages: the customers, their steps and operations, the
// due dates, the blocks and the page numbering.
#include "marketing/bki100.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <QByteArray>

#include "marketing/inspection_schedule.h"
#include "marketing/next_due_date.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/company_texts.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

constexpr int kColumnLines = 22;
// Blocks 1 to 4 belong to the first column and 5 to 7 to the second, so a page holds at most seven
// operations however short they are.
constexpr int kLastBlock = 7;
// Counted in characters, not bytes.
constexpr size_t kWrap = 50;
constexpr const char* kLogoCode = "06";
constexpr const char* kContinued = "CONTINUED...";
constexpr const char* kMark = "\u2022";

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// Cuts or pads to exactly the width, for the fixed-width parts of a search key.
std::string fixed(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The paragraphs of a text: broken at CR LF, CR or LF; a last empty one
// after a final line end is no line.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair; otherwise each such line end would add an empty
            // paragraph.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // "A\rB" gives two paragraphs, "A\r\rB" three with an empty one in the middle, and "A\r" just
    // one. An empty text gives none.
    if (!line.empty()) out.push_back(line);
    return out;
}

// The lines one paragraph wraps to at word boundaries (a word longer than a
// line is cut); an empty paragraph is one line.
int wrappedLines(const std::string& paragraph) {
    int lines = 0;
    size_t used = 0;  // characters on the current line, 0 before its first word
    bool open = false;
    size_t i = 0;
    const std::string_view text(paragraph);
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        size_t word = utf8::charCount(text.substr(i, end - i));
        i = end;
        // The 1 is the blank between words. Words of 30 and 19 characters fill a line exactly (30
        // + 1 + 19 = 50), and a following word of 5 opens a second line. The open flag keeps the
        // first word out of this test, as it has no line to join yet.
        if (open && used + 1 + word <= kWrap) {
            used += 1 + word;
            continue;
        }
        // A word of 120 characters takes two full lines here and leaves 20, which start the third
        // line below. A word of exactly 50 skips the loop and is counted once.
        while (word > kWrap) {  // a word wider than a line fills lines of its own
            ++lines;
            word -= kWrap;
        }
        ++lines;
        used = word;
        open = true;
    }
    // A paragraph that is empty or all blanks still takes up a line on the page.
    return std::max(lines, 1);
}

// The company's operations by code: the first of each code in SR001B order.
struct Operation {
    std::string sr103, sr104, sr105;
    // The line count and the finished block are worked out once per code, so the page layout needs
    // only numbers and the report only joins texts.
    int lines = 0;
    std::string block;
};

std::unordered_map<std::string, Operation> readOperations(db::Session& session,
                                                          const std::string& key) {
    std::unordered_map<std::string, Operation> ops;
    db::ScopedTable sr001(session, "sr001", db::ScopedTable::privateAlias("bki100_sr001"),
                          "SR001B");
    // The seek lands on the company's first row; the walk ends at the first row with another key
    // or at the end of the table.
    if (sr001->seek(key))
        for (; !sr001->eof() && sr001->padded("sr100") == key; sr001->skip()) {
            const std::string code = utf8::trimmed(sr001->text("sr102"));
            // Skipping a code already present is what makes the first row win; later rows with the
            // same code are ignored.
            if (code.empty() || ops.count(code)) continue;
            Operation op{sr001->text("sr103"), sr001->text("sr104"), sr001->text("sr105"), 0, {}};
            op.lines = bookletLineCount({op.sr103, op.sr104, op.sr105});
            op.block = bookletBlock(op.sr103, op.sr104, op.sr105);
            ops.emplace(code, std::move(op));
        }
    return ops;
}

// One in001 row of the company with its operation codes.
struct StepRow {
    std::string language;  // in102, trimmed
    int months = 0;
    long long distance = 0;
    std::vector<std::string> codes;  // in105 to in120, trimmed
};

// The company's live schedule rows by type, in IN001A order (language, then
// months).
std::map<std::string, std::vector<StepRow>> readSteps(db::Session& session,
                                                      const std::string& key) {
    std::map<std::string, std::vector<StepRow>> steps;
    db::ScopedTable in001(session, "in001", db::ScopedTable::privateAlias("bki100_in001"),
                          "IN001A");
    if (in001->seek(key))
        for (; !in001->eof() && in001->padded("in100") == key; in001->skip()) {
            StepRow row{utf8::trimmed(in001->text("in102")), int(in001->integer("in103")),
                        in001->integer("in104"), {}};
            // Reads the sixteen fields in105 to in120 by building their names. Blank codes are
            // kept here and skipped when the steps are listed.
            for (int n = 105; n <= 120; ++n)
                row.codes.push_back(utf8::trimmed(in001->text("in" + std::to_string(n))));
            steps[utf8::trimmed(in001->text("in101"))].push_back(std::move(row));
        }
    return steps;
}

// A CUSTS row.
struct Customer {
    std::string custname, vehicle;
    FollowUpVehicle engine;
    long long modelYear = 0;
    int maxpg = 0;
};

Customer customerOf(const db::Cursor& c) {
    Customer out;
    const std::string company = utf8::trimmed(c.text("cu105"));
    // A company name takes precedence over the person's names. Without one, an empty initial is
    // dropped along with its blank, so no double blank appears between first and last name.
    if (!company.empty()) {
        out.custname = company;
    } else {
        const std::string initial = utf8::trimmed(c.text("cu103"));
        out.custname = utf8::trimmed(c.text("cu102")) + " " +
                       (initial.empty() ? std::string() : initial + " ") +
                       utf8::trimmed(c.text("cu104"));
    }
    out.custname = cut(out.custname, 100);
    out.modelYear = c.integer("cu145");
    if (out.modelYear != 0) out.vehicle = std::to_string(out.modelYear) + " ";
    out.vehicle += c.text("cu146") + " " + c.text("cu147");
    out.vehicle = cut(out.vehicle, 100);
    out.engine = followUpVehicleOf(c);
    // Later caps how many operations are listed for this customer.
    out.maxpg = int(c.integer("cu135"));
    return out;
}

// Requires cu134 to be set, cu1b5 and cu1b9 to be blank, and a cu101 whose second character is not
// "-": one such as "S-000123" is passed over. The length test comes first so that vin[1] is not
// read from a shorter text.
bool dueForBooklet(const db::Cursor& c) {
    const std::string vin = c.padded("cu101");
    const std::string printed = c.padded("cu1b5");
    return c.logical("cu134") && (printed.empty() || printed[0] == ' ') &&
           utf8::trim(c.padded("cu1b9")).empty() && !(utf8::charCount(vin) > 1 && vin[1] == '-');
}

const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                               "MAY",       "JUNE",     "JULY",     "AUGUST",
                               "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

// A listed operation of the customer (tmpService).
struct Listed {
    // Operations of the same step stand next to each other, which buildBooklets relies on to group
    // them again.
    int step = 0;  // 1 for the first tmp1 row ...
    int months = 0;
    long long distance = 0;
    // Points into the operations map of buildBooklets, which must outlive it.
    const Operation* op = nullptr;
};

}  // namespace

// --- texts -----------------------------------------------------------------------

std::string bookletLayout(bool doubleSided) {
    return doubleSided ? "BKI200" : "BKI100";
}

// A one-digit day is padded with a blank: 5 March 2025 gives "MARCH  5, 2025" with two blanks. An
// empty date gives an empty text, which also keeps the month lookup within the table.
std::string bookletDateText(Date date) {
    if (date.isEmpty()) return {};
    const std::string day = std::to_string(date.day());
    return std::string(kMonths[date.month() - 1]) + " " + (day.size() < 2 ? " " + day : day) +
           ", " + std::to_string(date.year());
}

// The basis comes first, then the date. buildBooklets depends on this form: it reads the first
// character as the letter for bookletStepText, cuts two characters to get the date, and takes a
// result of two characters or fewer as having no date.
std::string duedate(const DueDateEngine& engine, const FollowUpVehicle& vehicle, int months) {
    const DueDateEngine::StepDue due = engine.dueForStep(vehicle, months);
    return due.due.isEmpty() ? due.basis : due.basis + bookletDateText(due.due);
}

// The letter picks the form: K the distance alone, B months and distance, any other letter the
// months alone. With 12 months, distance 8000, odometer 12500 and country CAN, B gives "12
// Mths/21000 Kms".
std::string bookletStepText(char letter, int months, long long distance, long long odometer,
                            const std::string& country) {
    // The odometer to the nearest thousand, halves away from zero.
    const long long rounded =
        odometer >= 0 ? (odometer + 500) / 1000 * 1000 : -((-odometer + 500) / 1000 * 1000);
    // The step's distance is added to the rounded reading: 12499 counts as 12000 and 12500 as
    // 13000. Any country other than CAN, a blank one included, prints miles.
    const std::string km =
        std::to_string(rounded + distance) + (utf8::trimmed(country) == "CAN" ? " Kms" : " Miles");
    if (letter == 'K') return km;
    if (letter == 'B') return std::to_string(months) + " Mths/" + km;
    return std::to_string(months) + " Months";
}

// Each text is split and wrapped on its own, so two texts never share a line. An empty text adds
// nothing, as it has no paragraphs.
int bookletLineCount(const std::vector<std::string>& texts) {
    int lines = 0;
    for (const std::string& text : texts)
        for (const std::string& p : paragraphs(text)) lines += wrappedLines(p);
    return lines;
}

// Every block ends with a line end, so the blocks of a column can simply be joined. An empty sr104
// is left out entirely.
std::string bookletBlock(const std::string& sr103, const std::string& sr104,
                         const std::string& sr105) {
    std::string block = std::string(kMark) + "   " + sr103 + "\r";
    if (!sr104.empty()) block += sr104 + "\r";
    return block + sr105 + "\r";
}

// --- pages -----------------------------------------------------------------------

long long BookletPages::nextPage(long long p) const {
    // Double-sided pages are filled front, back, front, back within each group of four: 1, 3, 2,
    // 4, then 5. addRow marks 1 and 2 with A and 3 and 4 with B, so in page order both fronts come
    // before both backs.
    if (!doubleSided_) return p + 1;
    switch (p % 4) {
        case 1:
        case 2:
            return p + 2;
        case 3:
            return p - 1;
        default:
            return p + 1;
    }
}

// Called for front pages only: from 1 to 2, and from 2 to 5, the first front of the next group.
long long BookletPages::nextFront(long long p) const {
    if (!doubleSided_) return p + 1;
    return p % 4 == 1 ? p + 1 : p + 3;
}

// Stamps the row with the customer set by startCustomer, which must therefore be called before any
// step is added. A blank row gets step 0 merely as a filler; the report tests the blank flag
// before using it.
void BookletPages::addRow(long long page, bool blank, int step) {
    Row row;
    row.page = page;
    row.mark = doubleSided_ && (page % 4 == 3 || page % 4 == 0) ? 'B' : 'A';
    row.blank = blank;
    row.customer = customer_;
    row.step = blank ? 0 : step;
    rows_.push_back(std::move(row));
}

void BookletPages::startCustomer(int customer) {
    customer_ = customer;
    // The flag is set when a step leaves a page of remainder 1 by way of nextPage. It is cleared
    // here whether or not blank pages follow, so it affects just one change of customer.
    if (!doubleSided_ || !sheetFlag_) return;
    sheetFlag_ = false;
    // The second half of the group is given up so that the new customer starts on fresh pages:
    // from page 2, blanks go to 2 and 4 and the next page is 5.
    if (page_ % 4 == 2) {
        addRow(page_, true, 0);
        addRow(page_ + 2, true, 0);
        page_ += 3;
    }
}

// Places one step's operations on pages from their line counts alone, recording for each row which
// operations go in which column. A step always begins on a page of its own and may run over
// several; at the end page_ is where the next step starts.
void BookletPages::addStep(int step, const std::vector<int>& lines) {
    const long long began = page_;
    addRow(page_, false, step);
    int column = 1, block = 1, free = kColumnLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int n = lines[i];
        bool full = false;
        // The operation fits a column but not what is left of this one. From the first column it
        // moves to the second, at block 5; from the second the page is full. One longer than a
        // whole column would fit nowhere, so neither branch applies and it is put at the current
        // place.
        if (n <= kColumnLines && n > free) {
            if (column == 1) {
                column = 2;
                block = 5;
            } else {
                full = true;
            }
            free = kColumnLines;
        } else if (n <= kColumnLines) {
            free -= n;
        }
        if (full || block > kLastBlock) {
            // Must come before addRow, since rows_.back() is then the new page. The operation that
            // did not fit is placed on that new page below.
            rows_.back().continued = true;
            const long long next = nextPage(page_);
            // Looks at the page being left, so it has to run before page_ changes.
            if (doubleSided_ && page_ % 4 == 1) sheetFlag_ = true;
            page_ = next;
            addRow(page_, false, step);
            column = 1;
            block = 1;
            free = kColumnLines;
        }
        (column == 1 ? rows_.back().first : rows_.back().second).push_back(int(i));
        if (column == 1) {
            // Four lines or fewer close the first column early. With operations of 10, 8 and 6
            // lines, 22 goes down to 12 and then 4, so the third opens the second column with all
            // 22 lines free.
            if (free <= 4) {
                column = 2;
                free = kColumnLines;
                block = 5;
            } else if (++block == 5) {
                column = 2;  // the second column starts with the lines left over
            }
        } else {
            ++block;
        }
    }
    if (!doubleSided_) {
        page_ += 1;
        return;
    }
    // The step fitted on a single front page, so its back is recorded as blank and the next step
    // goes to the next front: a step on page 1 leaves 3 blank and continues at 2. A step that ran
    // over, or sits on a back, just takes the next page in filling order.
    if (page_ == began && (page_ % 4 == 1 || page_ % 4 == 2)) {
        addRow(page_ + 2, true, 0);
        page_ = nextFront(page_);
    } else {
        if (page_ % 4 == 1) sheetFlag_ = true;
        page_ = nextPage(page_);
    }
}

// Rows are recorded in filling order, such as 1, 3, 2, 4, and handed out by page number. The sort
// works on a copy, so rows_ keeps the filling order.
std::vector<BookletPages::Row> BookletPages::rows() const {
    std::vector<Row> out = rows_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Row& a, const Row& b) { return a.page < b.page; });
    return out;
}

// --- the run -----------------------------------------------------------------------

std::vector<long long> bookletRecords(db::Session& session, const std::string& company,
                                      framework::RunProgress* progress, bool* stopped) {
    const std::string key = fixed(utf8::trim(company), 5);
    std::vector<std::pair<std::string, long long>> found;  // postal code, record number
    db::ScopedTable cu001(session, "cu001", db::ScopedTable::privateAlias("booklet_cu001"),
                          "CU001A");
    // Counts the whole table, not just this company, so the percentage can end below 100 when
    // other companies have records.
    const long long total = cu001->recordCount();
    if (progress) progress->begin(QStringLiteral("Customer records"), total);
    long long walked = 0;
    int shown = -1;
    if (cu001->seek(key))
        for (; !cu001->eof() && cu001->padded("cu100") == key; cu001->skip()) {
            if (progress) {
                if (progress->stopRequested()) {
                    // The empty list alone looks the same as having no customers; a caller that
                    // passes progress needs stopped to tell them apart.
                    if (stopped) *stopped = true;
                    return {};
                }
                ++walked;
                const int percent = total > 0 ? int(walked * 100 / total) : 100;
                // The status text is set when the whole percentage changes, not for every record.
                // Starting from -1 lets the first value through, even 0.
                if (percent != shown) {
                    shown = percent;
                    progress->setStatus(QStringLiteral("Percent complete: %1%").arg(percent));
                }
                progress->progressed(walked);
            }
            if (dueForBooklet(*cu001)) found.push_back({cu001->padded("cu111"), cu001->recno()});
        }
    // Pairs sort by postal code and then by record number, so customers with the same code come in
    // a fixed order.
    std::sort(found.begin(), found.end());
    std::vector<long long> records;
    for (const auto& f : found) records.push_back(f.second);
    return records;
}

// The logo alias is also used by the customer pages of bkc100, and closeBkc100 closes it too.
// Building either report therefore drops the logo cursor of the other.
void closeBookletCursors(db::Session& session) {
    for (const char* alias : {kBookletCursor, kBookletCompany, kBookletLogo})
        closeIfOpen(session, alias);
}

// Gathers customers, operations and schedule, lays out every customer's pages in memory, and
// creates the three cursors last. A run that is cancelled, stopped or without customers therefore
// leaves none open, and those of an earlier run are already closed.
BookletRun buildBooklets(db::Session& session, const BookletRequest& request,
                         framework::RunProgress& progress) {
    closeBookletCursors(session);
    BookletRun run;
    const std::string key = fixed(utf8::trim(request.company), 5);

    // Logo and company.
    const vehicles::CompanyText text = vehicles::companyText(session, key, kLogoCode);
    std::string logo;
    if (request.logo)
        if (const auto file = vehicles::companyPictureFile(session.location(), text.picture)) {
            const std::string bytes = vehicles::pictureBytes(*file);
            if (!bytes.empty()) logo = QByteArray::fromStdString(bytes).toBase64().toStdString();
        }

    // Customers.
    std::vector<Customer> customers;
    {
        const std::string number = utf8::trimmed(request.customer);
        db::ScopedTable cu001(session, "cu001", db::ScopedTable::privateAlias("bki100_cu001"),
                              number.empty() ? "" : "CU001E");
        if (!number.empty()) {
            // A customer asked for by number is taken as found: dueForBooklet is not applied, so a
            // booklet can be made that the run for all customers would pass over. The number is
            // padded to 17 characters to complete the key.
            if (cu001->seek(key + fixed(number, 17))) customers.push_back(customerOf(*cu001));
        } else {
            bool stopped = false;
            for (long long recno : bookletRecords(session, key, &progress, &stopped)) {
                cu001->go(recno);
                customers.push_back(customerOf(*cu001));
            }
            // A stopped walk returned an empty list, so the loop above did nothing. Without this
            // test the cancel would be reported as a run without customers.
            if (stopped) {
                run.outcome = BookletRun::Outcome::Cancelled;
                return run;
            }
        }
    }
    run.customers = static_cast<long long>(customers.size());
    if (customers.empty()) return run;

    // The steps below keep pointers into this map until the report rows are written, so it must
    // stay alive and unchanged to the end of the function.
    const std::unordered_map<std::string, Operation> operations = readOperations(session, key);
    const std::map<std::string, std::vector<StepRow>> schedule = readSteps(session, key);
    DueDateSettings settings{utf8::trimmed(request.company),
                             utf8::trimmed(request.country) == "USA", request.lastVisitOption,
                             request.today};
    const DueDateEngine engine(settings, ScheduleBook::load(session, settings.company),
                               ClosedDays::load(session, settings.company));

    // Steps, operations and pages, customer by customer.
    struct StepTexts {
        std::string due, distance;
        std::vector<const Operation*> ops;
    };
    // Indexed by customer and then by step, with the same numbers BookletPages stores in its rows.
    // That is how a page finds its texts again.
    std::vector<std::vector<StepTexts>> texts(customers.size());
    BookletPages pages(request.doubleSided);
    progress.begin(QStringLiteral("Customers"), run.customers);
    for (size_t c = 0; c < customers.size(); ++c) {
        if (progress.stopRequested()) {
            run.outcome = BookletRun::Outcome::Cancelled;
            return run;
        }
        const Customer& customer = customers[c];
        const FollowUpVehicle& v = customer.engine;
        std::vector<const StepRow*> tmp1;
        if (const auto it = schedule.find(utf8::trimmed(v.type)); it != schedule.end())
            for (const StepRow& row : it->second)
                if (row.distance >= v.odometer) tmp1.push_back(&row);
        // One customer without schedule rows at or beyond the odometer stops the run for all. The
        // pages already laid out are dropped, as no cursor has been created yet.
        if (tmp1.empty()) {
            run.outcome = BookletRun::Outcome::Stopped;
            run.message = QString::fromStdString(
                "Unable to create booklet for " + customer.custname +
                "\rThere is no inspection information on Make and Model type: " +
                utf8::padRight(v.type, 5) +
                "\r\rPlease enter and generate the proper inspection schedule before proceeding "
                "with this function.\rPrinting of booklet inserts will be aborted.");
            return run;
        }
        // Each step is dated by the row of its months in the language the
        // schedule is read in; another language's row of those months would
        // print the step again, with that language's operations.
        const std::string language = engine.stepLanguage(v);
        std::vector<Listed> listed;
        for (size_t s = 0; s < tmp1.size(); ++s) {
            // Tested between steps and not within one, so a step is listed whole. With a maxpg of
            // 5 and four operations listed, a step of three still goes in and makes seven. A maxpg
            // of 0 lists nothing.
            if (static_cast<int>(listed.size()) >= customer.maxpg) break;
            if (tmp1[s]->language != language) continue;
            const std::string due = duedate(engine, v, tmp1[s]->months);
            if (due.size() <= 2) continue;  // no due date: the step lists nothing
            for (const std::string& code : tmp1[s]->codes) {
                if (code.empty()) continue;
                const auto op = operations.find(code);
                // A code without an operation is passed over. If none of a step's codes is found,
                // the step gets no page.
                if (op == operations.end()) continue;
                listed.push_back({int(s) + 1, tmp1[s]->months, tmp1[s]->distance, &op->second});
            }
        }
        // Called for a customer with no listed operations too, and before the first addStep,
        // because it sets the customer for the rows and may first use up the rest of a sheet.
        pages.startCustomer(int(c));
        std::vector<StepTexts>& steps = texts[c];
        // The inner loop advances i. It always takes at least the entry it starts on, so the outer
        // loop moves forward: steps 1, 1, 3 give one group of two operations and one of a single
        // operation.
        for (size_t i = 0; i < listed.size();) {
            const int step = listed[i].step;
            StepTexts t;
            const std::string due = duedate(engine, v, listed[i].months);
            t.due = due.size() > 2 ? due.substr(2) : std::string();
            t.distance = bookletStepText(due.empty() ? 'M' : due[0], listed[i].months,
                                         listed[i].distance, v.odometer, request.country);
            std::vector<int> lines;
            for (; i < listed.size() && listed[i].step == step; ++i) {
                t.ops.push_back(listed[i].op);
                // Kept parallel to t.ops, so an index that addStep files under a column is also
                // the index of the operation.
                lines.push_back(listed[i].op->lines);
            }
            steps.push_back(std::move(t));
            // The step has just been stored, so its index is one less than the size. Pushing
            // afterwards would shift every page to the wrong step.
            pages.addStep(int(steps.size()) - 1, lines);
        }
        progress.unitDone();
    }

    // The report cursors.
    session
        .createCursor(kBookletCompany,
                      db::TableDecl(kBookletCompany,
                                    {F::character("companyinfo1", 45), F::logical("companyinfo2")}))
        .append({{"companyinfo1", Value::character(cut(request.companyName, 45))},
                 {"companyinfo2", Value::logical(request.borders)}});
    session
        .createCursor(kBookletLogo, db::TableDecl(kBookletLogo, {F::memo("picturefield"),
                                                                 F::character("haslogo", 1)}))
        .append({{"picturefield", Value::memo(logo)},
                 {"haslogo", Value::character(logo.empty() ? "" : "*")}});
    db::Cursor& out = session.createCursor(
        kBookletCursor,
        db::TableDecl(
            kBookletCursor,
            {F::numeric("pgid", 7), F::character("pgmark", 2), F::character("b1_100", 25),
             F::character("b1_101", 30), F::numeric("b1_102", 4), F::character("b1_103", 50),
             F::character("b1_104", 17), F::character("b1_105", 50), F::memo("b2_100"),
             F::memo("b2_101"), F::character("b2_800", 15), F::memo("b3_100")}));
    for (const BookletPages::Row& row : pages.rows()) {
        db::FieldValues values = {{"pgid", Value::numeric(Decimal::fromInt(row.page))},
                                  {"pgmark", Value::character(std::string(1, row.mark))}};
        // A blank page carries its number and mark alone; its step number must not be used to look
        // up texts.
        if (!row.blank) {
            const Customer& customer = customers[size_t(row.customer)];
            const StepTexts& step = texts[size_t(row.customer)][size_t(row.step)];
            // The list names the operations of this page from both columns, the first column's
            // before the second's, so a continued step lists on each page what that page shows.
            std::string first, second, list;
            for (int i : row.first) {
                first += step.ops[size_t(i)]->block;
                list += "* " + step.ops[size_t(i)]->sr103 + "\r";
            }
            for (int i : row.second) {
                second += step.ops[size_t(i)]->block;
                list += "* " + step.ops[size_t(i)]->sr103 + "\r";
            }
            values.insert(values.end(),
                          {{"b1_100", Value::character(cut(step.due, 25))},
                           {"b1_101", Value::character(cut(step.distance, 30))},
                           {"b1_102", Value::numeric(Decimal::fromInt(customer.modelYear))},
                           {"b1_103", Value::character(cut(customer.vehicle, 50))},
                           {"b1_104", Value::character(cut(customer.engine.vin, 17))},
                           {"b1_105", Value::character(cut(customer.custname, 50))},
                           {"b2_100", Value::memo(first)},
                           {"b2_101", Value::memo(second)},
                           {"b2_800", Value::character(row.continued ? kContinued : "")},
                           {"b3_100", Value::memo(list)}});
        }
        out.append(values);
        ++run.pages;
    }
    out.goTop();
    session.select(kBookletCursor);
    // Set last, so this outcome means that all three cursors are complete.
    run.outcome = BookletRun::Outcome::Built;
    return run;
}

}  // namespace torq::marketing
