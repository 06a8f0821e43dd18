// The service and sales letter generators le100 and le200.
#include "marketing/letter_run.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "marketing/customer_letter.h"
#include "marketing/followup_run.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

// A template found for a letter: its text, font, size and language.
struct Template {
    std::string text, font, size, language;
};

// The built-in address block, for a letter without a template.
Template builtInBlock(const std::string& vin) {
    // The words in braces are left for CustomerLetter::merge to fill, while the VIN is joined on
    // as plain text below them. "ARIAL" sends the letter to layout LE100, so a letter without a
    // template still prints. The language stays empty because no template row supplied one.
    return {"{Customer Name}\r\n{Company Name}\r\n{Address Line I}\r\n{Address Line II}\r\n"
            "{City}, {Province}     {Postal Code}\r\n\r\n" +
                vin,
            "ARIAL", "12", ""};
}

// The order is a priority: the first language here that has a template wins, so a code with both
// FR and SP templates gives the FR one.
const char* const kFallbackLanguages[] = {"EN", "FR", "SP", "IT", "PT"};

// A company's templates of le001 (code, type, language) or le002 (code,
// language), by their trimmed key parts.
class Templates {
  public:
    // Reads all the company's templates into memory once, so the lookups made for each customer
    // record touch no table. `service` picks the table, its tag and the column prefix together,
    // and these three must agree. le002 has no type in its key, so sales templates are stored with
    // an empty type and must be looked up with "".
    Templates(db::Session& session, const std::string& company, bool service) {
        const std::string p = service ? "le10" : "le20";
        db::ScopedTable rows(session, service ? "le001" : "le002",
                             service ? "letter_le001" : "letter_le002",
                             service ? "LE001A" : "LE002A");
        // A company without templates leaves the map empty; each lookup then gives null and the
        // caller falls back to the built-in block.
        if (!rows->seek(utf8::padRight(company, 5))) return;
        for (; !rows->eof() && trimmed(rows->text(p + "0")) == company; rows->skip()) {
            const std::string code = trimmed(rows->text(p + "1"));
            const std::string type = service ? trimmed(rows->text(p + "2")) : std::string();
            const std::string language = trimmed(rows->text(p + "3"));
            // Noted while loading so that le100 can skip the "A-1" lookup for every record when
            // the company has no such template of any type or language.
            if (code == "A-1") firstAppointment_ = true;
            // emplace keeps the first row of a key, so a later row with the same trimmed code,
            // type and language is ignored. The font is cut to 30 characters, the length
            // letterLayout compares, and the size to 2.
            rows_.emplace(key(code, type, language),
                          Template{rows->text(p + "4"),
                                   std::string(utf8::leftChars(rows->text(p + "5"), 30)),
                                   std::string(utf8::leftChars(rows->text(p + "6"), 2)),
                                   language});
        }
    }
    // The pointer leads into rows_, which does not change after construction, so it holds as long
    // as this object lives. Null means no such template.
    const Template* find(const std::string& code, const std::string& type,
                         const std::string& language) const {
        // The stored keys are trimmed, so the arguments are trimmed too; a padded "EN  " from a
        // record still finds "EN".
        const auto found = rows_.find(key(trimmed(code), trimmed(type), trimmed(language)));
        return found == rows_.end() ? nullptr : &found->second;
    }
    // The code's template in `language`, else in the first of the five
    // languages that has one.
    const Template* inAnyLanguage(const std::string& code, const std::string& type,
                                  const std::string& language) const {
        // The wanted language may also be one of the five and is then looked up twice, which
        // changes nothing in the result.
        if (const Template* t = find(code, type, language)) return t;
        for (const char* l : kFallbackLanguages)
            if (const Template* t = find(code, type, l)) return t;
        return nullptr;
    }
    // The service chain: the make's template in the customer's language or
    // any of the five, then the blank make's English one.
    const Template* serviceChain(const std::string& code, const std::string& type,
                                 const std::string& language) const {
        // For type "T" and language "FR" the tries are T/FR, T/EN, T/FR, T/SP, T/IT, T/PT and last
        // the empty type with EN. A blank-type template in another language is reached only when
        // the record's own type is blank.
        if (const Template* t = inAnyLanguage(code, type, language)) return t;
        return find(code, "", "EN");
    }
    bool hasFirstAppointment() const { return firstAppointment_; }

  private:
    static std::string key(const std::string& code, const std::string& type,
                           const std::string& language) {
        // The separator keeps the parts apart: without it code "AB" with type "C" and code "A"
        // with type "BC" would give the same key.
        return code + '\x1f' + type + '\x1f' + language;
    }
    std::map<std::string, Template> rows_;
    bool firstAppointment_ = false;
};

// A letter made, before it is placed.
struct Made {
    // finish sorts by this key, which is why it is kept beside the letter instead of being read
    // again from a cursor that has moved on.
    std::string readKey;  // the order's key, as its tag reads it
    // Tells which half is filled: `mail` when true, `row` when false.
    bool mailed = false;
    PrintRow row;
    MailRow mail;
    std::string customer;
    // Left empty unless the run asked for export rows; finish passes over an empty one.
    CustomerLetter::Rows exports;
};

// The walk over the records: the company's in the order's tag, one
// customer's (CU001E) or one VIN's (CU001A), each reported to the progress.
class LetterWalk {
  public:
    // The session and the progress are held by reference and must outlive the walk.
    LetterWalk(db::Session& session, const std::string& company, int order,
               framework::RunProgress& progress)
        : session_(session), company_(company), order_(order), progress_(progress) {}

    enum class Scope { Company, Customer, Vin };

    // Visits the records of the scope; false when the progress said stop.
    bool run(Scope scope, const std::string& key,
             const std::function<void(const db::Cursor&)>& visit) {
        // Company order 3 walks by CU001A like order 1; its postal code order comes only from the
        // sort in finish. A customer or VIN scope needs the tag that leads with its key, whatever
        // the order.
        const char* tag = scope == Scope::Customer ? "CU001E"
                          : scope == Scope::Vin    ? "CU001A"
                          : order_ == 2            ? "CU001B"
                                                   : "CU001A";
        db::ScopedTable cu001(session_, "cu001", "letter_cu001", tag);
        total_ = cu001->recordCount();
        // The total is taken before the seek and covers more than the scope, so it can be well
        // above the number of records visited.
        progress_.begin(QString::fromLatin1(kLetterUnits), total_);
        std::string seek = utf8::padRight(company_, 5);
        // The company part must be padded to its full 5 characters before the key is added,
        // otherwise the key would start at the wrong place in the tag's expression.
        if (scope != Scope::Company) seek += utf8::padRight(key, 17);
        if (cu001->seek(seek)) {
            for (; !cu001->eof() && trimmed(cu001->text("cu100")) == company_; cu001->skip()) {
                // Records with the same key lie together in the tag, so the first different one
                // ends the walk.
                if (scope == Scope::Customer && cu001->text("cu1d9") != key) break;
                if (scope == Scope::Vin && cu001->text("cu101") != key) break;
                // The progress is asked before the visit, so a record at which the user stops is
                // counted in read_ but not visited.
                if (!progress_.progressed(++read_)) return false;
                visit(*cu001);
            }
        }
        // Brings the progress to its end even when few records were in scope. A stop reported at
        // this last call also gives false, although every record in scope was visited.
        return progress_.progressed(std::max(read_, total_));
    }
    long long read() const { return read_; }
    long long total() const { return total_; }

    // The sort key of a record by the order: VIN, last name, postal code.
    std::string seq(const db::Cursor& c) const {
        return c.text(order_ == 2 ? "cu104" : order_ == 3 ? "cu111" : "cu101");
    }
    // The key its tag reads it by.
    std::string readKey(const db::Cursor& c) const {
        std::string k = seq(c);
        // Only the read key is put in upper case, so "adams" sorts beside "Adams"; seq, which goes
        // into the print row, keeps the stored spelling.
        if (order_ == 2) utf8::toUpper(k);
        return k;
    }

  private:
    db::Session& session_;
    std::string company_;
    int order_;
    framework::RunProgress& progress_;
    long long read_ = 0;
    long long total_ = 0;
};

// What both generators read of the company and the run.
struct RunBasics {
    std::string company;
    std::string options;
    std::string user;
    Date today, from, to;
    bool emailLetters = false;  // de150
    int order = 1;
};

// Gathers the run's settings with their defaults: an empty today is the current date, empty from
// and to dates come from fmt_date based on that day, and an order other than 2 or 3 becomes 1.
// today must be set before from and to, which use it.
RunBasics basicsOf(db::Session& session, const framework::AppGlobals& globals,
                   const LetterArguments& a) {
    RunBasics b;
    b.company = trimmed(globals.gcdealercode.toStdString());
    b.options = globals.gccompaccessoptions.toStdString();
    b.user = trimmed(globals.gcid.toStdString());
    b.today = a.today.isEmpty() ? Date::today() : a.today;
    b.from = a.from.isEmpty() ? shell::fmt_date(0, b.today) : a.from;
    b.to = a.to.isEmpty() ? shell::fmt_date(1, b.today) : a.to;
    b.order = a.order == 2 || a.order == 3 ? a.order : 1;
    db::ScopedTable de001(session, "de001", "letter_de001", "DE001A");
    // Without a de001 row for the company emailLetters stays false and letters are printed.
    if (de001->seek(utf8::padRight(b.company, 5))) b.emailLetters = de001->logical("de150");
    return b;
}

bool inRange(Date d, Date from, Date to) {
    // Both ends count as inside. An empty date is refused first, so a record without a date is
    // never selected by range.
    return !d.isEmpty() && from <= d && d <= to;
}

// The birthday and anniversary window: the month and day of `d` in the
// year of the from date or of the to date, as eight-digit texts.
bool inYearlyWindow(Date d, Date from, Date to) {
    if (d.isEmpty()) return false;
    const std::string monthDay = d.toDtos().substr(4);
    const std::string low = from.toDtos(), high = to.toDtos();
    // Two years are tried so that a window over New Year works. From 20241215 to 20250115, a
    // birthday on 5 January gives 20240105, which is too early, and 20250105, which is inside.
    // Comparing texts also lets 29 February be tested in a year that lacks it: 20250229 lies
    // between 20250220 and 20250310.
    for (const std::string& year : {low.substr(0, 4), high.substr(0, 4)}) {
        const std::string on = year + monthDay;
        if (low <= on && on <= high) return true;
    }
    return false;
}

// The first character of a mark column, to be compared with the run's flag ' ' or '*'. An empty
// text counts as a blank mark.
char mark(const db::Cursor& c, const char* field) {
    const std::string m = c.padded(field);
    return m.empty() ? ' ' : m[0];
}

bool blank(const db::Cursor& c, const char* field) {
    return trimmed(c.text(field)).empty();
}

bool beginsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The date alone is not enough: the record must also name a template code in cu1j9 or cu1k0, the
// fields le200 looks its template up by. Any other letter code gives false.
bool birthdayLetter(const db::Cursor& c, const std::string& code, Date from, Date to) {
    if (code == "DOB") return !blank(c, "cu1j9") && inYearlyWindow(c.date("cu161"), from, to);
    if (code == "ANN") return !blank(c, "cu1k0") && inYearlyWindow(c.date("cu160"), from, to);
    return false;
}

// The salespeople's signature pictures (sp222), read once each.
class Signatures {
  public:
    // Only the file names are loaded here; the picture bytes are read when a letter first needs
    // them.
    Signatures(db::Session& session, const std::string& company) : session_(session) {
        db::ScopedTable sp002(session, "sp002", "letter_sp002", "SP002A");
        if (!sp002->seek(utf8::padRight(company, 5))) return;
        for (; !sp002->eof() && trimmed(sp002->text("sp200")) == company; sp002->skip())
            files_.emplace(trimmed(sp002->text("sp201")), trimmed(sp002->text("sp222")));
    }
    const std::string& of(const std::string& salesperson) {
        static const std::string none;
        const auto file = files_.find(trimmed(salesperson));
        if (file == files_.end()) return none;
        // The cache is keyed by file name, so salespeople sharing a file share one read. An
        // unreadable picture is cached as empty and not tried again. Returning a reference is
        // sound because std::map does not move its entries when others are added.
        auto [bytes, added] = bytes_.try_emplace(file->second);
        if (added) bytes->second = companyPictureBytes(session_, file->second);
        return bytes->second;
    }

  private:
    db::Session& session_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> bytes_;
};

// One record of the sales letters' selection (forEachSalesLetterRecord).
bool salesLetterRecord(const db::Cursor& c, const SalesSelection& s, Date from, Date to) {
    // A given VIN overrides the other conditions: the dates, customer type, salesperson and cu1b9
    // are not looked at, and only the "S-" start of cu1d9 decides.
    if (!trimmed(s.vin).empty()) return beginsWith(c.text("cu1d9"), "S-");
    return beginsWith(c.text("cu101"), "S-") && blank(c, "cu1b9") &&
           inRange(c.date("cu175"), from, to) &&
           (trimmed(s.customerType).empty() || trimmed(c.text("cu178")) == trimmed(s.customerType)) &&
           (trimmed(s.salesperson).empty() || trimmed(c.text("cu171")) == trimmed(s.salesperson));
}

// Puts the letters in read order, writes their export rows and the e-mail
// rows of X, and fills the run.
void finish(db::Session& session, std::vector<Made>& made, bool toWorkTable, LetterRun& run) {
    // The sort is stable, so letters with equal keys keep the order of the walk; for order 3,
    // letters of one postal code stay in CU001A order.
    std::stable_sort(made.begin(), made.end(),
                     [](const Made& a, const Made& b) { return a.readKey < b.readKey; });
    std::vector<MailRow> mails;
    std::vector<CustomerLetter::Rows> exports;
    for (Made& m : made) {
        if (!m.exports.exportRow.empty()) exports.push_back(std::move(m.exports));
        if (m.mailed) mails.push_back(std::move(m.mail));
    }
    CustomerLetter::recordAll(session, exports);
    if (toWorkTable) {
        // Called even with no mails, since it creates X when missing; a set run.workTable
        // therefore means X is open, possibly without rows.
        addToWorkTable(session, mails);
        run.workTable = kWorkTable;
    }
    run.mailed = static_cast<long long>(mails.size());
    // Counts printed and mailed letters together; `mailed` is the part of them that goes by
    // e-mail.
    run.letters = static_cast<long long>(made.size());
}

}  // namespace

framework::RunResult LetterRun::runResult(long long recordsRead, long long total) const {
    // The counts come from the caller because the run itself does not keep how many records were
    // read.
    if (cancelled)
        return {framework::RunProgress::cancelledNote(recordsRead, total,
                                                      "customer records read; no letter was made"),
                true,
                {}};
    return {QStringLiteral("Letters made: %1.").arg(framework::RunProgress::count(letters)),
            false,
            {}};
}

int letterDayOffset(const std::string& days) {
    // The text must match exactly: "+14 DAYS" gives 14, while "14 DAYS", "+14 days" and "+10 DAYS"
    // all give 0.
    for (int n : {0, 7, 14, 21, 28})
        if (days == "+" + std::to_string(n) + " DAYS") return n;
    return 0;
}

// Loads templates, options and pictures first, then merges one letter for each selected record in
// a single walk, holding all of them in memory. Export rows and X are written only after the walk
// has finished, so a stopped run leaves neither behind. A letter type other than 1 or 2 gives an
// empty run that is not marked cancelled.
LetterRun le100(db::Session& session, const framework::AppGlobals& globals,
                const LetterArguments& a, framework::RunProgress& progress) {
    LetterRun run;
    if (a.letterType != 1 && a.letterType != 2) return run;
    const RunBasics b = basicsOf(session, globals, a);
    const std::string code = trimmed(a.code);
    const std::string customer = trimmed(a.customer);
    const bool allCustomers = customer.empty();
    // Letters for one named customer are always printed, even when the company e-mails its
    // letters.
    const bool toWorkTable = allCustomers && b.emailLetters;
    // A reprint selects the records whose mark is '*', a normal run those whose mark is blank.
    const char flag = a.reprint ? '*' : ' ';
    const int dayOffset = letterDayOffset(a.days);

    run.picture = companyLetterPicture(session, b.company, b.options, code);
    const bool pictureOptions = optionOn(b.options, 19) || optionOn(b.options, 20) ||
                                optionOn(b.options, 21);
    const CustomerLetter letters(session, b.company, b.today, pictureOptions);
    const Templates templates(session, b.company, true);
    Signatures signatures(session, b.company);
    const int signatureOption = pictureOption(code, 41);
    // Left empty for other codes and for a single customer, which switches off the appointment
    // check in the walk.
    const std::set<std::string> appointments =
        allCustomers && (code == "APP" || code == "REM")
            ? vehiclesWithAppointments(session, b.company, b.today)
            : std::set<std::string>();

    const auto selected = [&](const db::Cursor& c) {
        // A customer asked for by name gets a letter for each of their records, with no check of
        // marks, dates or letter type.
        if (!allCustomers) return true;
        if (!blank(c, "cu1b9")) return false;
        const std::string vin = c.text("cu101");
        // Type 2 takes every "S-" record whatever its code, dates and marks; type 1 below excludes
        // both "S-" and "D-".
        if (a.letterType == 2) return beginsWith(vin, "S-");
        if (beginsWith(vin, "S-") || beginsWith(vin, "D-")) return false;
        if (code == "BOK") return c.logical("cu134") && mark(c, "cu1b5") == flag;
        if (code == "THK") return c.logical("cu136") && mark(c, "cu1b6") == flag;
        if (code == "APP")
            return c.logical("cu137") && mark(c, "cu1b7") == flag &&
                   inRange(c.date("cu157"), b.from, b.to);
        // A reminder needs cu1b7 already at '*', the mark the APP branch tests, and follows the
        // reprint flag on its own mark cu1b8.
        if (code == "REM")
            return c.logical("cu139") && mark(c, "cu1b7") == '*' && mark(c, "cu1b8") == flag &&
                   inRange(c.date("cu157"), b.from, b.to);
        if (code == "DOB" || code == "ANN") return birthdayLetter(c, code, b.from, b.to);
        return true;
    };

    std::vector<Made> made;
    LetterWalk walk(session, b.company, b.order, progress);
    const bool finished = walk.run(
        allCustomers ? LetterWalk::Scope::Company : LetterWalk::Scope::Customer, customer,
        [&](const db::Cursor& c) {
            if (!selected(c)) return;
            if (!appointments.empty() && appointments.count(c.text("cu101"))) return;
            const std::string type = c.text("cu150"), language = c.text("cu118");
            const Template* found = nullptr;
            // For an APP letter a record with cu153 at 0 tries the whole "A-1" chain first and
            // drops to the APP chain only when that finds nothing.
            if (code == "APP" && templates.hasFirstAppointment() && c.integer("cu153") == 0)
                found = templates.serviceChain("A-1", type, language);
            if (!found) found = templates.serviceChain(code, type, language);
            const Template t = found ? *found : builtInBlock(c.text("cu101"));
            Made m;
            m.readKey = walk.readKey(c);
            m.customer = c.text("cu1d9");
            const std::string letter = letters.merge(c, t.text, t.language, dayOffset);
            // The rows are only collected here, with the same merged text the customer gets;
            // finish records them.
            if (a.exportRows)
                m.exports = letters.rowsOf(c, code, t.language, letter,
                                           a.email && !blank(c, "cu117"), b.user);
            // A customer without an address in cu117 gets a printed letter even when the company
            // e-mails, so nobody selected is left out.
            if (toWorkTable && !blank(c, "cu117")) {
                m.mailed = true;
                m.mail = {trimmed(c.text("cu117")), letter};
            } else {
                m.row = {c.text("cu101"), letter, t.size, t.font, walk.seq(c), {}, false};
                m.row.picture = signatures.of(c.text("cu171"));
                // The picture bytes stay in the row even when the option is off; okprint alone
                // tells the layout whether to print them.
                m.row.okprint = !m.row.picture.empty() && optionOn(b.options, signatureOption);
            }
            made.push_back(std::move(m));
        });
    // Returns before finish, so the letters made so far are dropped with `made` and the letter
    // count stays 0.
    if (!finished) {
        run.cancelled = true;
        return run;
    }
    finish(session, made, toWorkTable, run);
    long long n = 0;
    for (const Made& m : made) {
        run.lastLetter = m.mailed ? m.mail.letter : m.row.letter;
        run.lastCustomer = m.customer;
        if (m.mailed) continue;
        PrintRow row = m.row;
        // Only printed letters are numbered: of three letters with the second mailed, the others
        // become "1-" and "2-" plus their VIN.
        row.vin = std::to_string(++n) + "-" + row.vin;
        run.printRows.push_back(std::move(row));
    }
    // These rows, such as the birthday letters le200 put into SPECIAL, follow without a running
    // number and are not part of run.letters. le200 must therefore have run before this point for
    // its letters to print along.
    for (PrintRow& extra : specialRows(session)) run.printRows.push_back(std::move(extra));
    return run;
}

// Type 2 returns its printed letters in run.printRows. Type 1 makes birthday and anniversary
// letters and appends the printed ones to the caller's SPECIAL, leaving run.printRows empty for
// le100 to pick them up. The walk, sort and mailing are shared with le100.
LetterRun le200(db::Session& session, const framework::AppGlobals& globals,
                const LetterArguments& a, framework::RunProgress& progress) {
    LetterRun run;
    // The rows are already in order after finish, and type 2 rows carry no sort key, so they must
    // be shown as given.
    run.sortedOutput = false;
    if (a.letterType != 1 && a.letterType != 2) return run;
    const std::string code = trimmed(a.code);
    if (a.letterType == 1 && code != "DOB" && code != "ANN") return run;
    // Checked before the walk so that a missing cursor stops the run before export rows or e-mail
    // rows are written. An unsuitable code has returned earlier and does not throw.
    if (a.letterType == 1 && !session.isOpen(kSpecial))
        throw std::logic_error("le200: the birthday and anniversary letters need SPECIAL open");
    const RunBasics b = basicsOf(session, globals, a);
    const std::string one = trimmed(a.customer);
    const bool allCustomers = one.empty();
    const bool toWorkTable = allCustomers && b.emailLetters;
    SalesSelection sales;
    sales.customerType = a.customerType;
    sales.salesperson = a.salesperson;
    // The same argument is a VIN for type 2 and a customer key for type 1; the walk's scope below
    // follows the same split.
    sales.vin = a.letterType == 2 ? one : std::string();

    run.picture = companyLetterPicture(session, b.company, b.options, code);
    const bool pictureOptions = optionOn(b.options, 19) || optionOn(b.options, 20) ||
                                optionOn(b.options, 21);
    const CustomerLetter letters(session, b.company, b.today, pictureOptions);
    const Templates templates(session, b.company, false);

    const auto selected = [&](const db::Cursor& c) {
        const std::string vin = c.text("cu101");
        if (a.letterType == 1) {
            if (!allCustomers) return true;
            return !beginsWith(vin, "S-") && !beginsWith(vin, "D-") && blank(c, "cu1b9") &&
                   birthdayLetter(c, code, b.from, b.to);
        }
        return salesLetterRecord(c, sales, b.from, b.to);
    };

    std::vector<Made> made;
    LetterWalk walk(session, b.company, b.order, progress);
    const LetterWalk::Scope scope = allCustomers         ? LetterWalk::Scope::Company
                                    : a.letterType == 1 ? LetterWalk::Scope::Customer
                                                        : LetterWalk::Scope::Vin;
    const bool finished = walk.run(scope, one, [&](const db::Cursor& c) {
        if (!selected(c)) return;
        const std::string language = c.text("cu118");
        const Template* found = nullptr;
        if (a.letterType == 2) {
            // Sales templates have no type, so there is no further step to a blank make as in the
            // service chain.
            found = templates.inAnyLanguage(code, "", language);
        } else {
            // The record's own template code is tried in the customer's language only. Failing
            // that, the general code is tried in the fixed order: with "B1" and FR the tries are
            // B1/FR, then DOB/EN, DOB/FR and so on.
            found = templates.find(c.text(code == "DOB" ? "cu1j9" : "cu1k0"), "", language);
            if (!found) {
                for (const char* l : kFallbackLanguages)
                    if ((found = templates.find(code, "", l))) break;
            }
        }
        const Template t = found ? *found : builtInBlock(c.text("cu101"));
        Made m;
        m.readKey = walk.readKey(c);
        m.customer = c.text("cu1d9");
        const std::string letter = letters.merge(c, t.text, t.language, 0);
        if (a.exportRows) m.exports = letters.rowsOf(c, code, t.language, letter, false, b.user);
        if (toWorkTable && !blank(c, "cu117")) {
            m.mailed = true;
            m.mail = {trimmed(c.text("cu117")), letter};
        } else {
            // No signature picture is set here. The sort key is filled only for type 1, because
            // those rows go into SPECIAL and are sorted together with le100's own letters.
            m.row = {c.text("cu101"), letter, t.size, t.font,
                     a.letterType == 1 ? walk.seq(c) : std::string(), {}, false};
        }
        made.push_back(std::move(m));
    });
    if (!finished) {
        run.cancelled = true;
        return run;
    }
    finish(session, made, toWorkTable, run);
    for (const Made& m : made) {
        run.lastLetter = m.mailed ? m.mail.letter : m.row.letter;
        run.lastCustomer = m.customer;
        if (m.mailed) continue;
        if (a.letterType == 1) addSpecial(session, m.row);
        else run.printRows.push_back(m.row);
    }
    return run;
}

// Uses the same record test as le200's type 2 letters, so both select alike. Nothing is sorted
// afterwards: order 2 visits by CU001B and any other order, 3 included, by CU001A.
void forEachSalesLetterRecord(db::Session& session, const SalesSelection& s,
                              const std::function<void(const db::Cursor&)>& visit) {
    const std::string company = trimmed(s.company);
    const Date today = s.today.isEmpty() ? Date::today() : s.today;
    const Date from = s.from.isEmpty() ? shell::fmt_date(0, today) : s.from;
    const Date to = s.to.isEmpty() ? shell::fmt_date(1, today) : s.to;
    framework::RunProgress quiet;
    LetterWalk walk(session, company, s.order, quiet);
    const std::string vin = trimmed(s.vin);
    walk.run(vin.empty() ? LetterWalk::Scope::Company : LetterWalk::Scope::Vin, vin,
             [&](const db::Cursor& c) {
                 if (salesLetterRecord(c, s, from, to)) visit(c);
             });
}

std::vector<std::filesystem::path> writeLetterPdfs(db::Session& session, const LetterRun& run,
                                                   const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    const report::LayoutStore layouts(framework::layoutFolders(&session.location()));
    // Rendering must be complete inside the callback, since the cursors it reads are closed once
    // it returns. Each layout is shown at most once, so names like LE100.pdf do not collide within
    // a run; a font without a layout produces no file.
    forEachLetterLayout(session, run.printRows, run.sortedOutput, run.picture,
                        [&](const std::string& layout) {
                            const std::filesystem::path file = folder / (layout + ".pdf");
                            report::SessionData data(session, kResults);
                            report::renderPdf(layouts.load(layout), data, file.string());
                            files.push_back(file);
                        });
    return files;
}

void registerLetterRuns(framework::RunRegistry& runs) {
    runs.add({"service_letters", kServiceLettersRun,
              "Marketing > Follow-Up Letters (misc/le2setup), OK: the service letters (progs/le100)",
              [](framework::RunStart& s) {
                  LetterArguments a;
                  a.code = "APP";
                  // The whole current year is set explicitly, because empty dates would fall back
                  // to the fmt_date range.
                  a.from = Date::fromYmd(Date::today().year(), 1, 1);
                  a.to = Date::fromYmd(Date::today().year(), 12, 31);
                  a.output = "PRINT";
                  const LetterRun run = le100(s.session, s.globals, a, s.progress);
                  if (!run.cancelled) writeLetterPdfs(s.session, run, s.folder);
                  // Runs after a cancelled walk too. The e-mail letters are counted in the result
                  // but not queued, so this run sends nothing.
                  dropWorkTable(s.session);
                  return run.runResult(s.progress.completed(), s.progress.total());
              }});
    runs.add({"sales_letters", kSalesLettersRun,
              "Marketing > Sales Follow-Up Letters (misc/le_setup), Print",
              [](framework::RunStart& s) {
                  LetterArguments a;
                  a.letterType = 2;
                  a.from = Date::fromYmd(Date::today().year(), 1, 1);
                  a.to = Date::fromYmd(Date::today().year(), 12, 31);
                  a.output = "PRINT";
                  {
                      db::ScopedTable le002(s.session, "le002", "letter_first_le002", "LE002A");
                      const std::string company =
                          utf8::padRight(trimmed(s.globals.gcdealercode.toStdString()), 5);
                      // Takes the code of the company's first template in tag order. The inner
                      // block closes the table before le200 opens le002 itself.
                      if (le002->seek(company)) a.code = le002->text("le201");
                  }
                  const LetterRun run = le200(s.session, s.globals, a, s.progress);
                  if (!run.cancelled) writeLetterPdfs(s.session, run, s.folder);
                  dropWorkTable(s.session);
                  return run.runResult(s.progress.completed(), s.progress.total());
              }});
}

}  // namespace torq::marketing
