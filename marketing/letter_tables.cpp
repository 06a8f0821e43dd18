// The declarations of the letters' tables and the export captions.
#include "marketing/letter_tables.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "marketing/followup_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/opened_table.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

struct ExportColumn {
    const char* name;
    int width;
    const char* caption;
};

// TRANS00's columns in the order of the export.
const std::vector<ExportColumn>& exportColumns() {
    static const std::vector<ExportColumn> columns = {
        {"TRAN001", 5, "Company"},        {"TRAN002", kCustomerNumberWidth, "Customer number"},
        {"TRAN003", 60, "Name"},          {"TRAN005x", 45, "Company name"},
        {"TRAN006", 45, "Address line 1"}, {"TRAN007", 45, "Address line 2"},
        {"TRAN008", 20, "City"},          {"TRAN009", 3, "Province"},
        {"TRAN010", 11, "Postal code"},   {"TRAN011", 3, "Country"},
        {"TRAN012", kVinWidth, "VIN"},    {"TRAN013", 50, "Vehicle"},
        {"TRAN014", 3, "Letter code"},    {"TRAN015", 10, "Due date"},
        {"TRAN018", 2, "Language"},       {"TRAN020", 40, "E-mail"},
        {"TRAN029x", 30, "User"},
    };
    return columns;
}

db::TableDecl templates(const char* name, const char* caption, const char* prefix,
                        bool described) {
    const std::string p = prefix;
    std::vector<F> fields = {F::character(p + "0", 5, "Company"),
                             F::character(p + "1", 3, "Letter code")};
    if (described) fields.push_back(F::character(p + "2", 30, "Description"));
    else fields.push_back(F::character(p + "2", 5, "Make and model type"));
    fields.push_back(F::character(p + "3", 2, "Language"));
    fields.push_back(F::memo(p + "4", "Letter"));
    fields.push_back(F::character(p + "5", 30, "Font name"));
    fields.push_back(F::character(p + "6", 2, "Font size"));
    const std::string key = described ? p + "0+" + p + "1+" + p + "3"
                                      : p + "0+" + p + "1+" + p + "2+" + p + "3";
    db::TableDecl t{name, std::move(fields), {{std::string(name) == "le001" ? "LE001A" : "LE002A",
                                               key, "", true}},
                    kLetterTablesStep};
    t.caption = caption;
    t.companyField = p + "0";
    return t;
}

}  // namespace

void declareLetterTables(db::Catalogue& catalogue) {
    catalogue.declare(db::DatabaseKind::Company,
                      templates("le001", "Service letters", "le10", false));
    catalogue.declare(db::DatabaseKind::Company,
                      templates("le002", "Sales letters", "le20", true));

    std::vector<F> exportFields;
    for (const ExportColumn& c : exportColumns())
        exportFields.push_back(F::character(
            c.name, std::max<int>(c.width, int(std::string_view(c.caption).size())), c.caption));
    db::TableDecl exports{"TRANS00", std::move(exportFields), {}, kLetterTablesStep};
    exports.caption = "Letter export";
    catalogue.declare(db::DatabaseKind::Company, exports);

    db::TableDecl mails{"EM001",
                        {F::character("em100", 5, "Company"),
                         F::character("em101", kCustomerNumberWidth, "Customer number"),
                         F::character("em102", 60, "Name"), F::character("em103", 40, "E-mail"),
                         F::character("em104", kVinWidth, "VIN"),
                         F::character("em105", 3, "Letter code"), F::memo("em106", "Letter"),
                         F::character("em107", 30, "User")},
                        {},
                        kLetterTablesStep};
    mails.caption = "Letter e-mail rows";
    mails.companyField = "em100";
    catalogue.declare(db::DatabaseKind::Company, mails);

    db::TableDecl queue{"emq001",
                        {F::character("emq100", 5, "Company"), F::character("email", 40, "E-mail"),
                         F::memo("letter", "Letter"), F::character("emq101", 30, "User")},
                        {},
                        kLetterTablesStep};
    queue.caption = "E-mail letter queue";
    queue.companyField = "emq100";
    catalogue.declare(db::DatabaseKind::Company, queue);
}

void ensureExportCaptions(db::Session& session) {
    shell::OpenedTable exports(session, "TRANS00", "letter_export_captions");
    if (exports->recordCount() > 0) return;
    db::FieldValues captions;
    for (const ExportColumn& c : exportColumns())
        captions.push_back({c.name, Value::character(c.caption)});
    exports->append(captions);
}

std::string salesLetterDescription(db::Session& session, const std::string& company,
                                   const std::string& code) {
    db::ScopedTable le002(session, "le002", "le002_description", "LE002A");
    const std::string letter = utf8::trimmed(code);
    if (!le002->seek(utf8::padRight(utf8::trim(company), 5) + utf8::padRight(letter, 3))) return {};
    return utf8::trimmed(le002->text("le201")) == letter ? utf8::trimmed(le002->text("le202"))
                                                         : std::string();
}

}  // namespace torq::marketing
