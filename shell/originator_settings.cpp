// Reading and saving the two originator blocks of py002.
#include "shell/originator_settings.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

constexpr const char* kAlias = "py002_settings";

struct Close {
    db::Session& session;
    ~Close() {
        if (session.isOpen(kAlias)) session.close(kAlias);
    }
};

std::string field(int base, int offset) {
    return "py" + std::to_string(base + offset);
}

BankOriginator readBlock(const db::Cursor& row, int base) {
    BankOriginator o;
    o.id = utf8::trimmed(row.value(field(base, 0)).asString());
    o.creationNumber = static_cast<int>(row.value(field(base, 1)).asDecimal().scaled(0));
    o.dataCentre = utf8::trimmed(row.value(field(base, 2)).asString());
    o.shortName = utf8::trimmed(row.value(field(base, 3)).asString());
    o.longName = utf8::trimmed(row.value(field(base, 4)).asString());
    o.returnTransit = utf8::trimmed(row.value(field(base, 5)).asString());
    o.returnAccount = utf8::trimmed(row.value(field(base, 6)).asString());
    return o;
}

db::FieldValues blockValues(const BankOriginator& o, int base) {
    return {{field(base, 0), Value::character(o.id)},
            {field(base, 1), Value::numeric(Decimal::fromInt(o.creationNumber))},
            {field(base, 2), Value::character(o.dataCentre)},
            {field(base, 3), Value::character(o.shortName)},
            {field(base, 4), Value::character(o.longName)},
            {field(base, 5), Value::character(o.returnTransit)},
            {field(base, 6), Value::character(o.returnAccount)}};
}

std::string blockRefusal(const BankOriginator& o, const char* block) {
    const struct {
        const std::string& text;
        size_t width;
        const char* name;
    } texts[] = {{o.id, 10, "originator id"},     {o.dataCentre, 5, "data centre"},
                 {o.shortName, 15, "short name"}, {o.longName, 30, "long name"},
                 {o.returnTransit, 5, "transit"}, {o.returnAccount, 12, "account"}};
    for (const auto& t : texts)
        if (utf8::charCount(t.text) > t.width)
            return std::string("The ") + block + " " + t.name + " holds at most " +
                   std::to_string(t.width) + " characters.";
    if (o.creationNumber < 0 || o.creationNumber > 9999)
        return std::string("The ") + block + " file creation number is 0 to 9999.";
    return {};
}

}  // namespace

bool validBusinessNumber(std::string_view py208) {
    const std::string_view n = utf8::trimRight(py208);
    if (n.size() != 15 || n.substr(9, 2) != "RP") return false;
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14})
        if (n[i] < '0' || n[i] > '9') return false;
    return true;
}

OriginatorSettings readOriginatorSettings(db::Session& session, std::string_view company) {
    OriginatorSettings s;
    db::Cursor& row = session.use("py002", kAlias);
    Close close{session};
    row.setOrder("PY002A");
    if (!row.seek(utf8::padRight(company, 5))) return s;
    s.payroll = readBlock(row, 201);
    s.payables = readBlock(row, 209);
    s.businessNumber = utf8::trimmed(row.text("py208"));
    return s;
}

std::string originatorRefusal(const OriginatorSettings& settings) {
    std::string why = blockRefusal(settings.payroll, "payroll");
    if (why.empty()) why = blockRefusal(settings.payables, "payables");
    if (why.empty() && !utf8::trim(settings.businessNumber).empty() &&
        !validBusinessNumber(settings.businessNumber))
        why =
            "The employer business number is nine digits, RP and four digits, as "
            "123456789RP0001.";
    return why;
}

bool saveOriginatorSettings(db::Session& session, std::string_view company,
                            const OriginatorSettings& settings, std::string* why) {
    const std::string refusal = originatorRefusal(settings);
    if (!refusal.empty()) {
        if (why) *why = refusal;
        return false;
    }
    db::Session::Transaction unit(session);
    db::Cursor& row = session.use("py002", kAlias);
    Close close{session};
    row.setOrder("PY002A");
    db::FieldValues values = blockValues(settings.payroll, 201);
    for (auto& v : blockValues(settings.payables, 209)) values.push_back(v);
    values.push_back({"py208", Value::character(utf8::trimmed(settings.businessNumber))});
    if (row.seek(utf8::padRight(company, 5))) {
        if (!row.lock()) {
            if (why) *why = "The bank settings are in use by another user.";
            return false;
        }
        row.replace(values);
    } else {
        values.insert(values.begin(), {"py200", Value::character(std::string(company))});
        row.append(values);
    }
    unit.commit();
    return true;
}

}  // namespace torq::shell
