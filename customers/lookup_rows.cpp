// The row texts, key walks and detail panel shared by the customer
// look-ups.
#include "customers/lookup_rows.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using utf8::trimmed;

}  // namespace

bool isSpecialAccount(std::string_view number) {
    const std::string t = trimmed(number);
    return t == "[C.I.A.]" || t == "[C.O.D.]" || t == "[INTERNAL]" || t == "[OTHER]";
}

std::string cutAt(std::string text, size_t width) {
    if (utf8::charCount(text) > width) text = std::string(utf8::leftChars(text, width));
    return text;
}

std::string customerName(const db::Cursor& c) {
    return customerName(c.padded("cu102"), c.padded("cu103"), c.padded("cu104"), c.padded("cu105"));
}

std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company) {
    std::string name;
    for (const std::string_view part : {first, initial, last}) {
        const std::string p = trimmed(part);
        if (p.empty()) continue;
        if (!name.empty()) name += " ";
        name += p;
    }
    const std::string firm = trimmed(company);
    if (name.empty()) return firm;
    if (!firm.empty()) name += " [" + firm + "]";
    return name;
}

std::string vehicleText(const db::Cursor& c) {
    std::string vehicle;
    const long long year = c.integer("cu145");
    if (year != 0) vehicle = std::to_string(year) + " ";
    return vehicle + trimmed(c.padded("cu146")) + " " + trimmed(c.padded("cu147"));
}

std::string fieldStretch(const db::Cursor& c, const char* field, size_t from, size_t length) {
    return std::string(utf8::midChars(c.padded(field), from, length));
}

KeyWalk keyWalk(SearchKey key) {
    const auto field = [](const char* name) {
        return [name](const db::Cursor& c) { return c.text(name); };
    };
    switch (key) {
        case SearchKey::Last:
            return {"CU001B", field("cu104")};
        case SearchKey::First:
            return {"CU001G", field("cu102")};
        case SearchKey::Vin:
            return {"CU001A", field("cu101")};
        case SearchKey::Licence:
            return {"CU001H", field("cu152")};
        case SearchKey::Company:
            return {"CU001L", field("cu105")};
        case SearchKey::StockNo:
            return {"CU001N", field("cu1a7")};
        case SearchKey::Phone:
            return {"CU001F", field("cu112")};
        case SearchKey::Vin8:
            return {"CU001O", [](const db::Cursor& c) { return fieldStretch(c, "cu101", 9, 8); }};
        case SearchKey::Vin6:
            return {"CU001P", [](const db::Cursor& c) { return fieldStretch(c, "cu101", 11, 6); }};
        case SearchKey::Make:
            return {"CU001Y", field("cu146")};
        case SearchKey::Model:
            return {"CU001Z", field("cu147")};
    }
    return {"CU001B", field("cu104")};
}

std::array<std::string, 21> detailValues(const db::Cursor& c) {
    const auto t = [&](const char* field) { return trimmed(c.padded(field)); };
    // A telephone stored as its empty mask ("   -   -    ") shows nothing.
    const auto telephone = [&](const char* field) {
        const std::string number = c.text(field);
        return number.find_first_not_of(" -") == std::string::npos ? std::string() : number;
    };
    const long long model = c.integer("cu145");
    const std::string year = model == 0 ? std::string() : std::to_string(model);
    const std::string name = trimmed(t("cu102") + " " + t("cu103")) + " " + t("cu104");
    const Decimal payment = c.decimal("cu194");
    const Decimal rate = c.decimal("cu193");
    const long long months = c.integer("cu195");
    const long long distance = c.integer("cu196");
    const std::string terms = (months == 0 ? "" : std::to_string(months) + " Mths") + " " +
                              (distance == 0 ? "" : std::to_string(distance) + " Kms");
    return {c.text("cu105"), name,
            c.text("cu106"), c.text("cu107"),
            c.text("cu108"), c.text("cu109"),
            c.text("cu111"), telephone("cu112"),
            telephone("cu113"), telephone("cu114"),
            c.text("cu117"), c.text("cu118"),
            c.text("cu1a7"), year + " " + t("cu146") + " " + t("cu147") + " " + t("cu148"),
            c.text("cu191"), payment.isZero() ? "" : "$" + payment.toString(2),
            terms,           rate.isZero() ? "" : rate.toString(2) + "%",
            c.text("cu169"), c.text("cu171"),
            c.text("cu172")};
}

}  // namespace torq::customers
