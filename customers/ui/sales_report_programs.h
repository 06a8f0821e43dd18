// The sales and F&I report programs the report selection screen runs, by
// the name its first opening value gives (progs/cu200a, progs/cu200b), and
// the gross reports' program progs/cu200a with its outputs: the previewer
// or the printer, the PDF, spreadsheet or CSV file of position 30, or the
// report mailed as a PDF.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "customers/sales_report_parameters.h"

namespace torq::db {
class Session;
}
namespace torq::framework::ui {
struct FormContext;
}

namespace torq::customers::ui {

// One call of a program: the 33 values, and for the screen's E-Mail the
// confirmed address the report goes to as a PDF instead of to the printer
// (the address is not among the values).
struct SalesReportCall {
    SalesReportParameters values;
    std::string mailTo;
    std::string title;  // the screen's title line: the mail's subject tail
};

// A program runs in the calling screen's session and returns when its
// output is done; it shows no screen of its own but its progress and the
// report platform's messages.
using SalesReportProgram = std::function<void(const framework::ui::FormContext& context,
                                              db::Session& session, const SalesReportCall& call)>;

// The programs by name (letter case aside).
class SalesReportPrograms {
  public:
    static SalesReportPrograms& global();
    void add(const std::string& name, SalesReportProgram program);
    void remove(const std::string& name);
    // Null for a name no program has.
    const SalesReportProgram* find(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, SalesReportProgram>> programs_;
};

// progs/cu200a: builds the report's cursors with the run's progress, then
// produces each layout due: with one of positions 31 to 33 on, the PDF,
// spreadsheet or CSV file named by position 30 (the CSV without the memo
// columns), announced once written; with a mail address, the PDF sent
// there and removed again; else the preview (position 9) or the print.
// A run stopped through its progress writes and sends nothing. An empty
// selection shows nothing. A file or mail that fails shows why.
void cu200a_program(const framework::ui::FormContext& context, db::Session& session,
                    const SalesReportCall& call);

// The progress a run shows until it ends; false when the user stopped it.
// Shared by both programs.
class SalesReportRunProgress {
  public:
    explicit SalesReportRunProgress(const framework::ui::FormContext& context);
    ~SalesReportRunProgress();
    SalesReportRunProgress(const SalesReportRunProgress&) = delete;
    SalesReportRunProgress& operator=(const SalesReportRunProgress&) = delete;
    bool operator()(const std::string& text, long long done, long long total);

  private:
    const framework::ui::FormContext& context_;
    bool shown_ = false;
};

}  // namespace torq::customers::ui
