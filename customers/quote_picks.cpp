// The quick quote's pick table and the texts its pickers hand back.
#include "customers/quote_picks.h"

#include "platform/db/catalogue.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {

void declareQuotePicks(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl table{
        "tb009",
        {F::character("tb900", 5, "Company"), F::character("tb901", 10, "Kind"),
         F::character("tb902", 30, "Description"), F::numeric("tb903", 9, 2, "Amount")},
        {{"TB009A", "tb900+tb901+tb902"}},
        kQuotePicksStep};
    table.caption = "Quick quote options and warranties";
    table.companyField = "tb900";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

namespace {

std::string pickText(const std::string& description, size_t width, const Decimal& amount) {
    return utf8::padRight(utf8::leftChars(description, width), width) + str(amount, 10, 2);
}

std::optional<QuotePick> readPick(const std::string& result, size_t descriptionWidth,
                                  size_t amountAt) {
    if (utf8::trim(result).empty()) return std::nullopt;
    QuotePick pick;
    pick.description = std::string(utf8::trimRight(utf8::leftChars(result, descriptionWidth)));
    pick.amount = val(utf8::midChars(result, amountAt, 10));
    return pick;
}

}  // namespace

std::string optionPickText(const std::string& description, const Decimal& amount) {
    return pickText(description, 12, amount);
}

std::string warrantyPickText(const std::string& description, const Decimal& amount) {
    return pickText(description, 30, amount);
}

std::optional<QuotePick> readOptionPick(const std::string& result) {
    return readPick(result, 12, 12);
}

std::optional<QuotePick> readWarrantyPick(const std::string& result) {
    return readPick(result, 0, 30);
}

}  // namespace torq::customers
