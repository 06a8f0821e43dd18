// The balance sheet's program.
#include "glreports/ui/balance_program.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/balance_sheet.h"
#include "glreports/consolidation.h"
#include "glreports/ui/statement_output.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::ui {

namespace {

void say(framework::ui::cbaseform& form, const std::string& text, int icon) {
    form.context().messageService().messageBox(QString::fromStdString(text),
                                               framework::mb::kOk + icon, form.windowTitle());
}

}  // namespace

bool runBalanceSheet(framework::ui::cbaseform& form, const QVariantList& arguments,
                     const std::filesystem::path& graphics) {
    db::Session& data = *form.session();
    BalanceSheetRequest request = balanceSheetRequestOf(arguments);
    if (framework::capplication* application = form.app()) {
        request.dealerName = toStd(application->globals().gcdealername);
        request.address = toStd(application->globals().gcaddress);
    }
    if (const auto refusal = balanceSheetRefusal(request)) {
        say(form, *refusal, framework::mb::kStop);
        report::tellStatus(std::string(kBalanceSheetTitle) + ": nothing printed.");
        return true;
    }
    BalanceSheet sheet;
    bool stopped = false;
    try {
        framework::ui::runWithProgress(form, "Balance Sheet", [&](framework::RunProgress& p) {
            framework::RunResult result;
            try {
                sheet = computeBalanceSheet(data, request, &p);
            } catch (const RunStopped&) {
                stopped = result.cancelled = true;
                result.note = "Cancelled: " + framework::RunProgress::count(p.completed()) +
                              " of " + framework::RunProgress::count(p.total()) +
                              " company locations read; nothing was printed.";
            }
            return result;
        });
    } catch (const LocationUnreadable& e) {
        say(form, e.what(), framework::mb::kExclamation);
        report::tellStatus(std::string(kBalanceSheetTitle) + ": nothing printed, " +
                           unreadableLocationMessage(e.location()) + ".");
        return true;
    } catch (const std::invalid_argument& e) {
        say(form, e.what(), framework::mb::kExclamation);
        report::tellStatus(std::string(kBalanceSheetTitle) + ": nothing printed.");
        return true;
    }
    if (stopped) return false;
    StatementDelivery delivery;
    delivery.layout = kBalanceSheetLayout;
    delivery.kind = "BS";
    delivery.title = kBalanceSheetTitle;
    delivery.pdf = request.pdf;
    delivery.spreadsheet = request.spreadsheet;
    delivery.file = request.file;
    delivery.email = request.email;
    deliverStatement(form.context(), data, sheet.header, sheet.lines, delivery, graphics);
    return true;
}

void registerBalanceSheetRun(framework::RunRegistry& runs) {
    runs.add({"balance_sheet", "Balance Sheet",
              "Accounting > Balance Sheet (misc/gl500), Year-To-Date Statement, Inventory, "
              "Display Previous Year on Statement, period 12, OK",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  BalanceSheetRequest r;
                  r.period = 12;
                  r.inventory = "YES";
                  r.foreignExchange = "NO";
                  r.previousYear = 1;
                  r.yearToDate = 1;
                  r.dealerName = toStd(s.globals.gcdealername);
                  r.address = toStd(s.globals.gcaddress);
                  BalanceSheet sheet;
                  try {
                      sheet = computeBalanceSheet(s.session, r, &s.progress);
                  } catch (const RunStopped&) {
                      result.cancelled = true;
                      result.note = framework::RunProgress::cancelledBeforeCommit();
                      return result;
                  } catch (const std::exception& e) {
                      result.note = QString::fromStdString(std::string("Balance Sheet: ") +
                                                           e.what() + "; nothing was printed.");
                      return result;
                  }
                  const std::filesystem::path file = s.folder / "GL500.pdf";
                  fillStatementCursors(s.session, sheet.header, sheet.lines,
                                       StatementWidth::BalanceSheet);
                  {
                      report::SessionData rows(s.session, kStatementRows);
                      report::renderPdf(
                          shell::ui::reportLayout(&s.session.location(), kBalanceSheetLayout),
                          rows, file.string());
                  }
                  closeStatementCursors(s.session);
                  result.note = QString::fromStdString(
                      "GL500: " + std::to_string(sheet.lines.size()) + " lines written to " +
                      file.string() + ".");
                  return result;
              }});
}

}  // namespace torq::glreports::ui
