// The profit and loss statement's program.
#include "glreports/ui/profit_program.h"

#include <tuple>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/report_run.h"
#include "glreports/profit_loss.h"
#include "glreports/ui/statement_program.h"
#include "platform/value/qt_text.h"

namespace torq::glreports::ui {

namespace {

// Runs the profit and loss statement from a form or as a registered run. The form route reads its
// request from the arguments, adds the company texts and leaves refusal, progress, composing and
// delivery to runStatementProgram. The registered route fixes its own request and has the PDF
// written directly. The layout follows the mode: deliveryOf works it out from the request before
// anything is composed, while the registered run takes it from the finished statement.
StatementDelivery deliveryOf(const ProfitLossRequest& request) {
    const ProfitLossMode mode = profitLossMode(request.budget, request.previousYear);
    StatementDelivery delivery = statementDelivery(request, mode.layout, "PL", kProfitLossTitle,
                                                   StatementWidth::ProfitLoss);
    // With the budget alone the headings name the budgets a column before
    // their figures.
    delivery.budgetHeadingsShifted = mode.budget && !mode.lastYear;
    return delivery;
}

ComposedStatement composed(ProfitLoss statement) {
    return {std::move(statement.header), std::move(statement.lines)};
}

}  // namespace

bool runProfitLoss(framework::ui::cbaseform& form, const QVariantList& arguments,
                   const std::filesystem::path& graphics) {
    ProfitLossRequest request = profitLossRequestOf(arguments);
    std::tie(request.dealerName, request.address) = companyTexts(form);
    // Dereferenced here, so the form must hold a session even when the request ends up refused.
    db::Session& data = *form.session();
    return runStatementProgram(
        form, profitLossRefusal(request),
        [&](const auto& work) {
            framework::ui::runWithProgress(form, "Profit & Loss Statement", work);
        },
        [&](framework::RunProgress& p) { return composed(computeProfitLoss(data, request, &p)); },
        deliveryOf(request), graphics);
}

void registerProfitLossRun(framework::RunRegistry& runs) {
    runs.add({"profit_loss", "Profit & Loss Statement",
              "Accounting > Profit & Loss Statement (misc/gl500), Budget Calculations, Foreign "
              "Exchange, Display Previous Year on Statement, period 12, OK",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  ProfitLossRequest r;
                  r.period = 12;
                  // Budget and previous year, the two values profitLossMode weighs, are both on,
                  // which leads to the layout GL600B.
                  r.budget = "YES";
                  r.foreignExchange = "YES";
                  r.previousYear = 1;
                  r.dealerName = toStd(s.globals.gcdealername);
                  r.address = toStd(s.globals.gcaddress);
                  std::optional<ProfitLoss> statement;
                  try {
                      statement = readUnlessStopped(
                          result, [&] { return computeProfitLoss(s.session, r, &s.progress); });
                  } catch (const std::exception& e) {
                      // A failure becomes the run's note, so it does not leave this function as an
                      // exception.
                      result.note = QString::fromStdString(std::string(kProfitLossTitle) + ": " +
                                                           e.what() + "; nothing was printed.");
                      return result;
                  }
                  // Without a statement there is nothing to write, and result goes back as
                  // readUnlessStopped left it.
                  if (!statement) return result;
                  // Copied into a string of its own before the statement is moved from, so the
                  // name does not depend on what the move leaves behind.
                  const std::string layout = statement->mode.layout;
                  result.note = writeStatementRunPdf(s, composed(std::move(*statement)), layout,
                                                     StatementWidth::ProfitLoss);
                  return result;
              }});
}

}  // namespace torq::glreports::ui
