// The predefined searches and their fixed conditions.
#include "marketing/marketing_searches.h"

namespace torq::marketing {

namespace {

const char* const kSales = "Sales Customers";
const char* const kParts = "Parts Customers";
const char* const kService = "Service Customers";

framework::SearchField fixed(const char* field, const char* type, int size, const char* prompt) {
    framework::SearchField f;
    f.prompt = QString::fromLatin1(prompt);
    f.field = QString::fromLatin1(field);
    f.type = QString::fromLatin1(type);
    f.size = size;
    f.table = QString::fromLatin1(kSearchTable);
    return f;
}

}  // namespace

const QList<PresetSearch>& presetSearches() {
    static const QList<PresetSearch> list = {
        {"S01", "Sales Customers by Birth Date", "Birth Date", "cu161"},
        {"S02", "Sales Customers by ASOF Date", "ASOF Date", "cu175"},
        {"S03", "Sales Customers by Sex", "Sex", "cu119"},
        {"S04", "Sales Customers by Language", "Language", "cu118"},
        {"S05", "Sales Customers by Postal Code", "Postal Code", "cu111"},
        {"P01", "Parts Customers by Part Number", "Part Number", ""},
        {"P02", "Parts Customers by Invoice Date", "Invoice Date", ""},
        {"P03", "Parts Customers by Sex", "Sex", "cu119"},
        {"P04", "Parts Customers by Language", "Language", "cu118"},
        {"V01", "Service Customers by Vehicle Year", "Vehicle Year", "cu145"},
        {"V02", "Service Customers by Vehicle Make", "Vehicle Make", "cu146"},
        {"V03", "Service Customers by Vehicle Model", "Vehicle Model", "cu147"},
        {"V04", "Service Customers by Vehicle Make & Model Type", "Make and Model Type", "cu150"},
        {"V05", "Service Customers by Vehicle Mileage", "Vehicle Mileage", ""},
        {"V06", "Service Customers by Birth Date", "Birth Date", "cu161"},
        {"V07", "Service Customers by R.O. Date", "R.O. Date", ""},
        {"V08", "Service Customers by Sex", "Sex", "cu119"},
        {"V09", "Service Customers by Language", "Language", "cu118"},
        {"V10", "Service Customers by Postal Code", "Postal Code", "cu111"},
    };
    return list;
}

std::optional<PresetSearch> presetFor(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    for (const PresetSearch& p : presetSearches())
        if (code == QLatin1String(p.code)) return p;
    return PresetSearch{"", "Default Query", "", ""};
}

std::optional<framework::BuiltCondition> departmentCondition(const QString& code) {
    const QChar letter = code.isEmpty() ? QChar() : code[0];
    if (letter == QLatin1Char('S'))
        return framework::BuiltCondition{
            QStringLiteral("LIKE(\"S-*\", CU001.CU1D9) AND LIKE(\"S-*\", CU001.CU101)"),
            QString::fromLatin1(kSales), QStringLiteral("Yes")};
    if (letter == QLatin1Char('P'))
        return framework::BuiltCondition{QStringLiteral("LIKE(\"P-*\", CU001.CU1D9)"),
                                         QString::fromLatin1(kParts), QStringLiteral("Yes")};
    if (letter == QLatin1Char('V'))
        return framework::BuiltCondition{
            QStringLiteral("NOT LIKE(\"S-*\", CU001.CU101) AND NOT LIKE(\"P-*\", CU001.CU1D9) AND "
                           "NOT LIKE(\"[*\", CU001.CU1D9) AND NOT LIKE(\"D-*\", CU001.CU101)"),
            QString::fromLatin1(kService), QStringLiteral("Yes")};
    return std::nullopt;
}

QStringList predefinedOperators(const QString& type) {
    if (type == QLatin1String("D") || type == QLatin1String("T"))
        return {"Is Between", "Is Equal To", "Is After", "Is Before",
                "Is Blank",   "Month Is",    "Year Is",  "Day Is"};
    if (type == QLatin1String("N"))
        return {"Is Between", "Is Equal To", "Is Greater Than", "Is Less Than"};
    return framework::ConditionBuilder::operatorsFor(type);
}

std::optional<framework::BuiltCondition> dateRangeCondition(
    const framework::ConditionBuilder& builder, const QString& field, const QString& prefix,
    const Date& from, const Date& to) {
    const auto literal = [&](const Date& d) {
        return builder.fixValue(Value::date(d), QStringLiteral("D"), false);
    };
    const auto text = [&](const Date& d) { return builder.convertToChar(Value::date(d)); };
    const QString na = QStringLiteral("N/A");
    if (!from.isEmpty() && !to.isEmpty())
        return framework::BuiltCondition{
            QStringLiteral("BETWEEN(%1, %2, %3)").arg(field, literal(from), literal(to)),
            prefix + QStringLiteral(" Is Between ") + text(from) + QStringLiteral(" to ") + text(to),
            na};
    if (!from.isEmpty())
        return framework::BuiltCondition{field + QStringLiteral(" >= ") + literal(from),
                                         prefix + QStringLiteral(" Is After and Equal to ") +
                                             text(from),
                                         na};
    if (!to.isEmpty())
        return framework::BuiltCondition{field + QStringLiteral(" <= ") + literal(to),
                                         prefix + QStringLiteral(" Is Before and Equal to ") +
                                             text(to),
                                         na};
    return std::nullopt;
}

QList<framework::SearchField> fixedSearchFields() {
    return {fixed("cu101", "C", 17, "Record key"), fixed("cu1d9", "C", 17, "Customer number"),
            fixed("cu175", "D", 8, "ASOF Date"), fixed("cu1i7", "D", 8, "Last Update")};
}

QList<framework::SearchField> withFixedFields(QList<framework::SearchField> offered) {
    for (const framework::SearchField& f : fixedSearchFields()) {
        bool there = false;
        for (const framework::SearchField& o : offered)
            there = there || (o.table.trimmed().compare(f.table, Qt::CaseInsensitive) == 0 &&
                              o.field.trimmed().compare(f.field, Qt::CaseInsensitive) == 0);
        if (!there) offered << f;
    }
    return offered;
}

}  // namespace torq::marketing
