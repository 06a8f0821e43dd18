// The purchase-order list, the header of a taken order and the reading of
// a parts import's result.
#include "payables/purchase_order_choice.h"

#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kCodeWidth = 5;
constexpr size_t kLabelWidth = 15;

// A number in text form, or none.
std::optional<Decimal> numberIn(std::string_view text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    try {
        return Decimal::parse(t);
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

Decimal cents(const Decimal& d) {
    return d.rounded(2);
}

}  // namespace

std::vector<ListedOrder> purchase_order_list(db::Session& session, std::string_view company,
                                             std::string_view supplier, bool option174) {
    std::vector<ListedOrder> list;
    const std::string c = trimmed(company);
    const std::string s = trimmed(supplier);
    if (c.empty() || s.empty()) return list;
    ScopedTable orders(session, "po001");
    orders->setOrder("PO001D", true);
    for (bool found = orders->seek(padded(c, kCodeWidth) + padded(s, kCodeWidth));
         found && !orders->eof(); orders->skip()) {
        if (trimmed(orders->text("po100")) != c || trimmed(orders->text("po103")) != s) break;
        if (orders->logical("po160")) continue;
        const std::string reference = trimmed(orders->text("po156"));
        const std::string label =
            option174 && !reference.empty() ? reference : trimmed(orders->text("po101"));
        list.push_back({std::string(utf8::leftChars(label, kLabelWidth)), orders->recno()});
    }
    return list;
}

Decimal priced_amount(std::string_view result) {
    if (result.size() < 2) return Decimal::fromScaled(0, 2);
    return numberIn(result.substr(1, 12)).value_or(Decimal::fromScaled(0, 2));
}

std::optional<OrderHeader> purchase_order_header(db::Session& session, std::string_view company,
                                                 long long recno, std::string_view result,
                                                 bool usCompany) {
    ScopedTable orders(session, "po001");
    if (recno < 1 || recno > orders->recordCount()) return std::nullopt;
    orders->go(recno);
    if (orders->isDeleted() || trimmed(orders->text("po100")) != trimmed(company))
        return std::nullopt;
    const Decimal zero = Decimal::fromScaled(0, 2);
    OrderHeader h;
    h.reference = trimmed(orders->text("po156"));
    h.amount = cents(orders->decimal("po145") + priced_amount(result));
    h.discount = cents(orders->decimal("po143"));
    if (h.amount.isZero()) {
        h.discount = zero;
        h.discountPercent = zero;
    } else {
        h.discountPercent = cents(h.discount / h.amount * Decimal::fromInt(100));
    }
    h.freight = cents(orders->decimal("po144"));
    h.rate = cents(orders->decimal(usCompany ? "po131" : "po129"));
    h.pstRate = usCompany ? zero : cents(orders->decimal("po130"));
    h.itcRate = zero;
    h.discountOverride = !h.discount.isZero();
    return h;
}

std::optional<ImportedHeader> imported_header(std::string_view result) {
    const std::optional<Decimal> subtotal =
        numberIn(result.substr(0, std::min<size_t>(10, result.size())));
    if (!subtotal || subtotal->isZero()) return std::nullopt;
    return ImportedHeader{cents(*subtotal),
                          result.size() > 10 ? trimmed(result.substr(10)) : std::string()};
}

}  // namespace torq::payables
