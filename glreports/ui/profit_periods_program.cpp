// The profit and loss statement's programs over several periods and for two
// ranges.
#include "glreports/ui/profit_periods_program.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/profit_periods.h"
#include "glreports/ui/statement_program.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::glreports::ui {

namespace {

// Runs the profit and loss statement over several periods or for two ranges, from a form or as a
// registered run. The form functions turn the argument list into a request, add the company texts
// and hand runStatementProgram a refusal, a progress wrapper, a composing function and a delivery.
// The registered runs share writtenRun, which builds a fixed request, lets its callback compute
// the statement and has the PDF written. Both routes pass the ProfitLoss through composed and use
// the same column width setting.
StatementDelivery deliveryOf(const ProfitLossRequest& request, const char* layout) {
    return statementDelivery(request, layout, "PL", kProfitLossTitle, StatementWidth::Columns);
}

// Takes the statement by value so that header and lines are moved on, not copied; callers pass a
// temporary or move theirs in.
ComposedStatement composed(ProfitLoss statement) {
    return {std::move(statement.header), std::move(statement.lines)};
}

// A registered run: the statement `compute` composes for period 12 of the
// current year, restated, written as `layout`'s PDF.
framework::RunResult writtenRun(
    framework::RunStart& s, const char* layout,
    const std::function<ProfitLoss(const ProfitLossRequest&, framework::RunProgress&)>& compute) {
    framework::RunResult result;
    // yearCode, format and the other fields not set here keep the defaults of ProfitLossRequest.
    ProfitLossRequest r;
    r.period = 12;
    r.budget = "NO";
    r.foreignExchange = "YES";
    r.dealerName = toStd(s.globals.gcdealername);
    r.address = toStd(s.globals.gcaddress);
    ProfitLoss statement;
    try {
        statement = compute(r, s.progress);
    } catch (const RunStopped&) {
        // A stop is told apart from a failure: it sets cancelled, while a failure leaves only a
        // note with the title and the error's text. Either way the PDF writer is not reached.
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    } catch (const std::exception& e) {
        result.note = QString::fromStdString(std::string(kProfitLossTitle) + ": " + e.what() +
                                             "; nothing was printed.");
        return result;
    }
    result.note =
        writeStatementRunPdf(s, composed(std::move(statement)), layout, StatementWidth::Columns);
    return result;
}

}  // namespace

bool runProfitPeriods(framework::ui::cbaseform& form, const QVariantList& arguments,
                      const std::filesystem::path& graphics) {
    // The first fourteen values: no override.
    ProfitLossRequest request = profitLossRequestOf(arguments.mid(0, 14));
    // Set before the request is handed on, as the refusal, the computation and the delivery all
    // take this one object. The lambda holds it by reference, so it has to live until
    // runStatementProgram returns.
    std::tie(request.dealerName, request.address) = companyTexts(form);
    return runStatementProgram(
        form, profitPeriodsRefusal(request),
        [&](const auto& work) {
            framework::ui::runWithProgress(form, "Profit & Loss Statement Over Several Periods",
                                           work);
        },
        [&](framework::RunProgress& p) {
            return composed(computeProfitPeriods(*form.session(), request, &p));
        },
        deliveryOf(request, kProfitPeriodsLayout), graphics);
}

bool runProfitComparison(framework::ui::cbaseform& form, const QVariantList& arguments,
                         const std::filesystem::path& graphics) {
    ProfitComparisonRequest request = profitComparisonRequestOf(arguments);
    // The company texts belong to the nested statement request, and that same part goes to
    // deliveryOf; the refusal and the computation take the whole request with its two ranges.
    std::tie(request.statement.dealerName, request.statement.address) = companyTexts(form);
    return runStatementProgram(
        form, profitComparisonRefusal(request),
        [&](const auto& work) {
            framework::ui::runWithProgress(form, "Profit & Loss Statement Comparison", work);
        },
        [&](framework::RunProgress& p) {
            return composed(computeProfitComparison(*form.session(), request, &p));
        },
        deliveryOf(request.statement, kProfitComparisonLayout), graphics);
}

void registerProfitPeriodsRuns(framework::RunRegistry& runs) {
    runs.add({"profit_periods", "Profit & Loss Statement Over Several Periods",
              "Accounting > Profit & Loss Statement (misc/gl500), Foreign Exchange, Multiple "
              "Periods, period 12, OK",
              [](framework::RunStart& s) {
                  // The inner lambda fits the computation to writtenRun's callback and adds the
                  // session, which the callback's parameters do not carry. It can borrow s by
                  // reference because writtenRun calls it before returning.
                  return writtenRun(s, kProfitPeriodsLayout,
                                    [&](const ProfitLossRequest& r, framework::RunProgress& p) {
                                        return computeProfitPeriods(s.session, r, &p);
                                    });
              }});
    runs.add({"profit_comparison", "Profit & Loss Statement Comparison",
              "Accounting > Profit & Loss Statement (misc/gl500), Foreign Exchange, Comparison & "
              "Analysis, periods 1 to 12 of this year against the previous year, OK",
              [](framework::RunStart& s) {
                  return writtenRun(s, kProfitComparisonLayout,
                                    [&](const ProfitLossRequest& r, framework::RunProgress& p) {
                                        ProfitComparisonRequest c;
                                        c.statement = r;
                                        // Each range is a year code with a first and last period:
                                        // periods 1 to 12 of the current year against the same
                                        // twelve of the year before. The other settings come from
                                        // r.
                                        c.first = {"CY", 1, 12};
                                        c.second = {"LY", 1, 12};
                                        return computeProfitComparison(s.session, c, &p);
                                    });
              }});
}

}  // namespace torq::glreports::ui
