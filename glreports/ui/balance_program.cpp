// The balance sheet's programs.
#include "glreports/ui/balance_program.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/balance_periods.h"
#include "glreports/balance_sheet.h"
#include "glreports/ui/statement_program.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::ui {

namespace {

StatementDelivery deliveryOf(const BalanceSheetRequest& request, const char* layout,
                             StatementWidth width) {
    return statementDelivery(request, layout, "BS", kBalanceSheetTitle, width);
}

void withCompany(framework::ui::cbaseform& form, BalanceSheetRequest& request) {
    std::tie(request.dealerName, request.address) = companyTexts(form);
}

ComposedStatement composed(BalanceSheet sheet) {
    return {std::move(sheet.header), std::move(sheet.lines)};
}

}  // namespace

bool runBalanceSheet(framework::ui::cbaseform& form, const QVariantList& arguments,
                     const std::filesystem::path& graphics) {
    BalanceSheetRequest request = balanceSheetRequestOf(arguments);
    withCompany(form, request);
    return runStatementProgram(
        form, balanceSheetRefusal(request),
        [&](const auto& work) { framework::ui::runWithProgress(form, "Balance Sheet", work); },
        [&](framework::RunProgress& p) {
            return composed(computeBalanceSheet(*form.session(), request, &p));
        },
        deliveryOf(request, kBalanceSheetLayout, StatementWidth::BalanceSheet), graphics);
}

bool runBalancePeriods(framework::ui::cbaseform& form, const QVariantList& arguments,
                       const std::filesystem::path& graphics) {
    // The first thirteen values: no override.
    BalanceSheetRequest request = balanceSheetRequestOf(arguments.mid(0, 13));
    withCompany(form, request);
    return runStatementProgram(
        form, balancePeriodsRefusal(request),
        [&](const auto& work) {
            framework::ui::runWithProgress(form, "Balance Sheet Over Several Periods", work);
        },
        [&](framework::RunProgress& p) {
            return composed(computeBalancePeriods(*form.session(), request, &p));
        },
        deliveryOf(request, kBalancePeriodsLayout, StatementWidth::Columns), graphics);
}

bool runBalanceComparison(framework::ui::cbaseform& form, const QVariantList& arguments,
                          const std::filesystem::path& graphics) {
    BalanceComparisonRequest request = balanceComparisonRequestOf(arguments);
    withCompany(form, request.statement);
    return runStatementProgram(
        form, balanceComparisonRefusal(request),
        [&](const auto& work) {
            framework::ui::runWithProgress(form, "Balance Sheet Comparison", work);
        },
        [&](framework::RunProgress& p) {
            return composed(computeBalanceComparison(*form.session(), request, &p));
        },
        deliveryOf(request.statement, kBalanceComparisonLayout, StatementWidth::Columns),
        graphics);
}

namespace {

// A registered run: the statement `compute` composes, written as
// `<layout>.pdf` in the run's folder.
framework::RunResult writtenRun(framework::RunStart& s, const char* layout, StatementWidth width,
                                const std::function<BalanceSheet(const BalanceSheetRequest&,
                                                                 framework::RunProgress&)>& compute) {
    framework::RunResult result;
    BalanceSheetRequest r;
    r.period = 12;
    r.inventory = "YES";
    r.foreignExchange = "NO";
    r.previousYear = width == StatementWidth::BalanceSheet ? 1 : 0;
    r.yearToDate = 1;
    r.dealerName = toStd(s.globals.gcdealername);
    r.address = toStd(s.globals.gcaddress);
    std::optional<BalanceSheet> sheet;
    try {
        sheet = readUnlessStopped(result, [&] { return compute(r, s.progress); });
    } catch (const std::exception& e) {
        result.note = QString::fromStdString(std::string("Balance Sheet: ") + e.what() +
                                             "; nothing was printed.");
        return result;
    }
    if (!sheet) return result;
    result.note =
        writeStatementRunPdf(s, {std::move(sheet->header), std::move(sheet->lines)}, layout, width);
    return result;
}

}  // namespace

void registerBalanceSheetRun(framework::RunRegistry& runs) {
    runs.add({"balance_sheet", "Balance Sheet",
              "Accounting > Balance Sheet (misc/gl500), Year-To-Date Statement, Inventory, "
              "Display Previous Year on Statement, period 12, OK",
              [](framework::RunStart& s) {
                  return writtenRun(s, kBalanceSheetLayout, StatementWidth::BalanceSheet,
                                    [&](const BalanceSheetRequest& r, framework::RunProgress& p) {
                                        return computeBalanceSheet(s.session, r, &p);
                                    });
              }});
    runs.add({"balance_periods", "Balance Sheet Over Several Periods",
              "Accounting > Balance Sheet (misc/gl500), Year-To-Date Statement, Inventory, "
              "Multiple Periods, period 12, OK",
              [](framework::RunStart& s) {
                  return writtenRun(s, kBalancePeriodsLayout, StatementWidth::Columns,
                                    [&](const BalanceSheetRequest& r, framework::RunProgress& p) {
                                        return computeBalancePeriods(s.session, r, &p);
                                    });
              }});
    runs.add({"balance_comparison", "Balance Sheet Comparison",
              "Accounting > Balance Sheet (misc/gl500), Year-To-Date Statement, Inventory, "
              "Comparison & Analysis, periods 1 to 12 of this year against the previous year, OK",
              [](framework::RunStart& s) {
                  return writtenRun(s, kBalanceComparisonLayout, StatementWidth::Columns,
                                    [&](const BalanceSheetRequest& r, framework::RunProgress& p) {
                                        BalanceComparisonRequest c;
                                        c.statement = r;
                                        c.first = {"CY", 1, 12};
                                        c.second = {"LY", 1, 12};
                                        return computeBalanceComparison(s.session, c, &p);
                                    });
              }});
}

}  // namespace torq::glreports::ui
