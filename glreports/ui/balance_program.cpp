// The balance sheet's program.
#include "glreports/ui/balance_program.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "glreports/balance_sheet.h"
#include "glreports/ui/statement_program.h"
#include "platform/value/qt_text.h"

namespace torq::glreports::ui {

namespace {

StatementDelivery deliveryOf(const BalanceSheetRequest& request) {
    StatementDelivery delivery;
    delivery.layout = kBalanceSheetLayout;
    delivery.kind = "BS";
    delivery.title = kBalanceSheetTitle;
    delivery.pdf = request.pdf;
    delivery.spreadsheet = request.spreadsheet;
    delivery.file = request.file;
    delivery.email = request.email;
    return delivery;
}

}  // namespace

bool runBalanceSheet(framework::ui::cbaseform& form, const QVariantList& arguments,
                     const std::filesystem::path& graphics) {
    BalanceSheetRequest request = balanceSheetRequestOf(arguments);
    if (framework::capplication* application = form.app()) {
        request.dealerName = toStd(application->globals().gcdealername);
        request.address = toStd(application->globals().gcaddress);
    }
    db::Session& data = *form.session();
    return runStatement(
        form, balanceSheetRefusal(request),
        [&](framework::RunProgress& p) {
            BalanceSheet sheet = computeBalanceSheet(data, request, &p);
            return ComposedStatement{std::move(sheet.header), std::move(sheet.lines)};
        },
        deliveryOf(request), graphics);
}

void registerBalanceSheetRun(framework::RunRegistry& runs) {
    runs.add({"balance_sheet", "Balance Sheet",
              "Accounting > Balance Sheet (misc/gl500), Year-To-Date Statement, Inventory, "
              "Display Previous Year on Statement, period 12, OK",
              [](framework::RunStart& s) {
                  BalanceSheetRequest r;
                  r.period = 12;
                  r.inventory = "YES";
                  r.foreignExchange = "NO";
                  r.previousYear = 1;
                  r.yearToDate = 1;
                  r.dealerName = toStd(s.globals.gcdealername);
                  r.address = toStd(s.globals.gcaddress);
                  return writeStatementRun(
                      s,
                      [&](framework::RunProgress& p) {
                          BalanceSheet sheet = computeBalanceSheet(s.session, r, &p);
                          return ComposedStatement{std::move(sheet.header),
                                                   std::move(sheet.lines)};
                      },
                      deliveryOf(r));
              }});
}

}  // namespace torq::glreports::ui
