// The general transaction entry's batch list: its header row and the
// preview of the layout gl100.
#include "ledger/ui/gl110_print.h"

#include "framework/program_folders.h"
#include "framework/ui/form_context.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

// The header row is written first, the listing then becomes the selected work area, and the layout
// is loaded last, so a LayoutError leaves header1 filled and the listing selected.
void printBatchList(const framework::ui::FormContext& context, db::Session& session,
                    const BatchListHeader& header, std::string_view listingAlias) {
    using F = db::FieldDecl;
    // The cursor is not closed after the preview, so a second print in the same session finds it
    // open here. Closing it first keeps header1 at a single row.
    if (session.isOpen("header1")) session.close("header1");
    db::Cursor& row = session.createCursor(
        "header1",
        {"header1",
         {F::character("rpt100", 60), F::character("rpt101", 45), F::character("rpt102", 120),
          F::character("batch100", 6), F::numeric("period100", 2, 0), F::numeric("amt100", 13, 2),
          F::numeric("amt101", 13, 2)}});
    // Name and address are cut to the widths declared above: a company name of 50 characters
    // prints its first 45.
    row.append(
        {{"rpt100", Value::character("General Transaction List")},
         {"rpt101", Value::character(std::string(utf8::leftChars(header.companyName, 45)))},
         {"rpt102", Value::character(std::string(utf8::leftChars(header.companyAddress, 120)))},
         {"batch100", Value::character(header.batchNumber)},
         {"period100", Value::numeric(Decimal::fromInt(header.period))},
         {"amt100", Value::numeric(header.debits)},
         {"amt101", Value::numeric(header.credits)}});
    // The same alias is selected here and handed to SessionData below.
    session.select(listingAlias);
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(context.location)).load("gl100");
    report::SessionData data(session, listingAlias);
    report::runReport(layout, data, {});
}

}  // namespace torq::ledger::ui
