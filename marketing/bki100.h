// The service booklets' insert pages (progs/bki100): the customer vehicle
// records due for a booklet (or one customer's), one page row per coming
// step of each one's inspection schedule with the step's due date
// (`duedate`), its months or distance and the operations to be done laid
// out in blocks, single-sided or on double-sided sheets of four; the work
// cursors the layouts BKI100 and BKI200 print. The recording is the
// screen's: torq3a for one customer, torq3 after the question for all.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::marketing {

class DueDateEngine;
struct FollowUpVehicle;

// What a run takes.
struct BookletRequest {
    std::string company;           // gcdealercode
    std::string companyName;       // gcdealername
    std::string country;           // gccountry: "CAN" prints " Kms", any other " Miles"
    bool lastVisitOption = false;  // company option 59 (the basis code's odometer rule)
    Date today;                    // empty: the system date
    bool doubleSided = false;
    bool logo = false;     // the "06" picture on the pages
    bool borders = false;  // CompanyInfo.companyinfo2
    std::string customer;  // one customer number (cu1d9); blank: all customers due
};

struct BookletRun {
    enum class Outcome {
        NoCustomers,  // nobody to print: no message, no output, no recording
        Stopped,      // a customer without schedule rows: `message`, no output, no recording
        Cancelled,    // Cancel during the build: no output, no recording
        Built,        // tmpBooklet is ready (maybe without rows): print, then record
    };
    Outcome outcome = Outcome::NoCustomers;
    QString message;  // the stop message, its lines joined by carriage returns
    long long customers = 0;
    long long pages = 0;  // tmpBooklet rows
};

// The report cursor and its companions the layouts read.
inline constexpr const char* kBookletCursor = "tmpBooklet";
inline constexpr const char* kBookletCompany = "CompanyInfo";
inline constexpr const char* kBookletLogo = "CompanyLogoPicture";

// The layout of a run: BKI200 double-sided, BKI100 single-sided.
std::string bookletLayout(bool doubleSided);

// Builds the run's cursors (see the header comment): adds the company's "06"
// row to ms002 when missing (its own unit), reads the customers, their steps
// and operations, and lays out the pages, telling `progress` of each record
// walked and each customer laid out. Leaves tmpBooklet, CompanyInfo and
// CompanyLogoPicture open when Built; closes everything otherwise.
BookletRun buildBooklets(db::Session& session, const BookletRequest& request,
                         framework::RunProgress& progress);

// Closes the run's cursors.
void closeBookletCursors(db::Session& session);

// The record numbers of the company's cu001 records due for a booklet (live,
// cu134 true, cu1b5 beginning with a blank, cu1b9 blank, no "-" as the second
// character of cu101), in postal-code order (company + cu111; equal codes in
// the order the records were added). `progress`, when given, is told
// "Percent complete: " of the company's records walked; empty when it
// asked to stop (`stopped` then set).
std::vector<long long> bookletRecords(db::Session& session, const std::string& company,
                                      framework::RunProgress* progress = nullptr,
                                      bool* stopped = nullptr);

// `duedate`: the basis code and, when the step of `months` has a due date
// after tomorrow, its text ("JANUARY  5, 2025").
std::string duedate(const DueDateEngine& engine, const FollowUpVehicle& vehicle, int months);

// The due date text: the month in capitals, a blank, the day in two
// characters, ", " and the year.
std::string bookletDateText(Date date);

// b1_101 by the basis letter: "M" (and any other) months + " Months"; "K"
// the odometer rounded to the thousand plus the step's distance, then
// " Kms" ("CAN") or " Miles"; "B" months + " Mths/" + that distance + unit.
std::string bookletStepText(char basisLetter, int months, long long distance, long long odometer,
                            const std::string& country);

// The lines an operation's texts take on the page: each text broken at its
// line ends and wrapped at word boundaries into lines of at most 50
// characters; an empty text takes none.
int bookletLineCount(const std::vector<std::string>& texts);

// One operation block: the mark, three blanks, sr103 and a carriage return;
// sr104 and a carriage return when not empty; sr105 and a carriage return.
std::string bookletBlock(const std::string& sr103, const std::string& sr104,
                         const std::string& sr105);

// The page layout of one run, without tables: steps are fed in customer
// order, each with the line counts of its operations, and the page rows come
// out. Exposed for the tests of the numbering and the blocks.
class BookletPages {
  public:
    struct Row {
        long long page = 0;
        char mark = 'A';
        bool blank = false;
        int customer = 0;                // as given to startCustomer
        int step = 0;                    // the step this row prints (0 for a blank row)
        std::vector<int> first, second;  // operations placed in each column (indexes of the step)
        bool continued = false;
    };
    explicit BookletPages(bool doubleSided) : doubleSided_(doubleSided) {}
    void startCustomer(int customer = 0);
    // Lays out one step (`step` names it in the rows) of operations taking
    // `lines` lines each.
    void addStep(int step, const std::vector<int>& lines);
    // The rows in page order (double-sided) or as added (the same).
    std::vector<Row> rows() const;

  private:
    long long nextPage(long long p) const;
    long long nextFront(long long p) const;
    void addRow(long long page, bool blank, int step);
    bool doubleSided_;
    long long page_ = 1;
    bool sheetFlag_ = false;
    int customer_ = 0;
    std::vector<Row> rows_;
};

}  // namespace torq::marketing
