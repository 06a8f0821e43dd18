// The received parts of a purchase order and their pricing result.
#include "payables/part_receipts.h"

#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::ScopedTable;
using detail::trimmed;

constexpr const char* kWork = "PT007xPRICE";
constexpr size_t kAmountWidth = 12;
constexpr size_t kRecnoWidth = 10;

// The order's number as pt708 holds it; none when po101 is not a number.
std::optional<Decimal> orderNumber(db::Session& session, std::string_view company,
                                   long long recno) {
    ScopedTable orders(session, "po001");
    if (recno < 1 || recno > orders->recordCount()) return std::nullopt;
    orders->go(recno);
    if (orders->isDeleted() || trimmed(orders->text("po100")) != trimmed(company))
        return std::nullopt;
    const std::string number = trimmed(orders->text("po101"));
    if (number.empty()) return std::nullopt;
    for (char ch : number)
        if (ch < '0' || ch > '9') return std::nullopt;
    return Decimal::parse(number);
}

}  // namespace

std::vector<ReceivedPart> unmatched_receipts(db::Session& session, std::string_view company,
                                             long long orderRecno) {
    std::vector<ReceivedPart> rows;
    const std::optional<Decimal> number = orderNumber(session, company, orderRecno);
    if (!number) return rows;
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    q.from("pt007", "p")
        .where("p.pt700", db::CompareOp::Equal, Value::character(trimmed(company)))
        .where("p.pt708", db::CompareOp::Equal, Value::numeric(*number))
        .where("p.pt703", db::CompareOp::Equal, Value::character("REC"))
        .where("p.pt716", db::CompareOp::Equal, Value::character(""))
        .where("p.pt705", db::CompareOp::Greater, Value::numeric(Decimal()))
        .select("p.pt701", "pt701")
        .select("p.pt702", "pt702")
        .select("p.pt705", "pt705")
        .select("p.pt710", "pt710")
        .selectRecordNumber("recno")
        .orderBy("recno");
    db::Cursor& found = q.into(kWork);
    for (found.goTop(); !found.eof(); found.skip()) {
        ReceivedPart r;
        r.recno = found.decimal("recno").scaled(0);
        r.part = found.text("pt701");
        r.date = found.date("pt702");
        r.quantity = found.decimal("pt705");
        r.unitCost = found.decimal("pt710");
        r.extension = (r.unitCost * r.quantity).rounded(2);
        rows.push_back(std::move(r));
    }
    session.close(kWork);
    return rows;
}

Decimal ticked_total(const std::vector<ReceivedPart>& rows, const std::vector<bool>& ticked) {
    Decimal total = Decimal::fromScaled(0, 2);
    for (size_t i = 0; i < rows.size(); ++i)
        if (i < ticked.size() && ticked[i]) total += rows[i].extension;
    return total.rounded(2);
}

std::string pricing_result(const std::vector<ReceivedPart>& rows, const std::vector<bool>& ticked) {
    bool all = true;
    for (size_t i = 0; i < rows.size(); ++i) all = all && i < ticked.size() && ticked[i];
    const std::string amount = ticked_total(rows, ticked).toString(2);
    if (amount.size() > kAmountWidth)
        throw PayableError(Refusal::TooWide,
                           "The amount priced, " + amount + ", is too large for an invoice");
    std::string result = std::string(all ? "*" : " ") + detail::rightAligned(amount, kAmountWidth);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= ticked.size() || !ticked[i]) continue;
        const std::string recno = std::to_string(rows[i].recno);
        if (recno.size() > kRecnoWidth)
            throw PayableError(Refusal::TooWide, "Record number " + recno + " is too large");
        result += std::string(kRecnoWidth - recno.size(), '0') + recno;
    }
    return result;
}

}  // namespace torq::payables
