// The chart listing's cursors.
#include "ledger/chart_listing.h"

#include <string>

#include "ledger/table_access.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::ledger {

long long buildChartListing(db::Session& session, std::string_view company,
                            std::string_view department, std::string_view companyName) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    for (const char* alias : {"header1", "detail1"})
        if (session.isOpen(alias)) session.close(alias);

    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt_description", 60),
                                             F::character("rpt_header", 60),
                                             F::character("sql_tallytxt", 60),
                                             F::character("rpt101", 45)}));
    header.append({{"rpt_description", Value::character("G/L ACCOUNT MASTER LISTING")},
                   {"rpt101", Value::character(detail::leftText(companyName, 45))}});

    db::Query accounts(session);
    accounts.from("gl001")
        .where("gl100", db::CompareOp::Equal, Value::character(std::string(company)))
        .where("gl1d8", db::CompareOp::Equal, Value::logical(false));
    const std::string wanted = detail::trimmedRight(department);
    if (!wanted.empty()) accounts.where("gl158", db::CompareOp::Equal, Value::character(wanted));
    db::Cursor& detail = accounts.select("gl101")
                             .select("gl102")
                             .select("gl103")
                             .select("gl157")
                             .orderBy("gl101")
                             .into("detail1");
    const long long listed = detail.count();
    header.replace("sql_tallytxt", std::to_string(listed) + " Records Selected");
    detail.goTop();
    return listed;
}

}  // namespace torq::ledger
