// The deal-form catalogue's fields, the users' offsets and the shipped rows.
#include "customers/deal_form_catalogue.h"

#include <set>

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

// Keeps the catalogue of printable deal forms ps001 and the print offsets that users set for
// themselves in ps001x. The page code ps106 steers most of it: a blank code keeps a form out of
// the offset lists, and "*" alone opens its catalogue offsets to editing. A user's offsets are
// looked up by company, user and form name, and fall back to the catalogue's. Shipped forms are
// matched by program, so adding them again leaves existing rows alone.
std::string upperTrimmed(std::string_view text) {
    std::string s = utf8::trimmed(text);
    utf8::toUpper(s);
    return s;
}

}  // namespace

std::vector<db::FieldDecl> dealFormCatalogueFields() {
    return {F::character("ps101", kFormNameWidth, "Form Name"),
            F::character("ps104", kFormProgramWidth, "Form program"),
            F::character("ps106", 1, "Page code"),
            F::character("ps108", 120, "Flags"),
            F::character("ps111", 15, "Dealer number 1"),
            F::character("ps112", 15, "Dealer number 2")};
}

void declareUserFormOffsets(db::Catalogue& catalogue) {
    db::TableDecl offsets{
        "ps001x",
        {F::character("ps100", 5, "Company"), F::character("ps1a0", kFormUserWidth, "User"),
         F::character("ps101", kFormNameWidth, "Form Name"),
         F::numeric("ps109", 2, 0, "Top of Form").notNegative(),
         F::numeric("ps110", 2, 0, "Left Margin").notNegative()},
        {{"PS001A", "ps100+ps1a0+ps101"}},
        kDealFormsStep};
    offsets.caption = "Users' form offsets";
    offsets.companyField = "ps100";
    catalogue.declare(db::DatabaseKind::Company, offsets);
}

// Only the first character counts, upper-cased after trimming: " d1" gives 'D'. A blank field
// gives ' ', which callers test as "no page code".
char pageCode(const std::string& ps106) {
    const std::string code = upperTrimmed(ps106);
    return code.empty() ? ' ' : code[0];
}

// Stricter than having a page code: the shipped form with code "D" is listed by offsetFormNames,
// yet its catalogue offsets stay closed here.
bool offsetsEditable(const std::string& ps106) {
    return pageCode(ps106) == '*';
}

FormOffsets userFormOffsets(db::Session& session, const std::string& company,
                            const std::string& user, const std::string& formName,
                            FormOffsets catalogue) {
    const std::string alias = "ps001x_offsets";
    db::Cursor& rows = session.use("ps001x", alias);
    rows.setOrder("PS001A");
    // Each part is padded to its field's width because PS001A joins the fields at full width; an
    // unpadded short company would shift the user and form name and the seek would miss.
    const std::string key = utf8::padRight(utf8::trimRight(company), 5) +
                            utf8::padRight(utf8::trimRight(user), kFormUserWidth) +
                            utf8::padRight(utf8::trimRight(formName), kFormNameWidth);
    FormOffsets offsets = catalogue;
    if (rows.seek(key)) {
        const FormOffsets own{int(rows.integer("ps109")), int(rows.integer("ps110"))};
        // A row of 0 and 0 counts as no setting. Otherwise both values are taken together: own 0/4
        // over a catalogue 3/2 gives 0/4, not 3/4.
        if (own.top != 0 || own.left != 0) offsets = own;
    }
    session.close(alias);
    return offsets;
}

std::vector<std::string> offsetFormNames(db::Session& session) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    const std::string alias = "ps001x_forms";
    db::Cursor& ps001 = session.use("ps001", alias);
    ps001.setOrder("PS001A");
    ps001.scan([&](db::Cursor& row) {
        std::string name = utf8::trimmed(row.text("ps101"));
        // The insert comes last on purpose: a row without a page code must not claim its name, or
        // a later row of the same name with a code would be dropped. Names come out in form-type
        // order, each once.
        if (pageCode(row.text("ps106")) == ' ' || name.empty() || !seen.insert(name).second) return;
        names.push_back(std::move(name));
    });
    session.close(alias);
    return names;
}

bool isOffsetFormName(db::Session& session, const std::string& name) {
    const std::string wanted = utf8::trimmed(name);
    if (wanted.empty()) return false;
    const db::Session::SettingsGuard keep(session);
    // Without exact comparison, "Purchase Agreement" could also match "Purchase Agreement by
    // E-Mail" by its beginning.
    session.setExact(true);
    db::Query q(session);
    q.from("ps001").where("ps101", db::CompareOp::Equal, Value::character(wanted)).select("ps106");
    bool found = false;
    q.each([&](const std::vector<Value>& row) {
        // Several rows may share a name; one with a page code is enough, which agrees with
        // offsetFormNames.
        found = found || pageCode(row[0].asString()) != ' ';
    });
    return found;
}

const std::vector<ShippedForm>& shippedForms() {
    // addShippedForms identifies an entry by its program, so a new entry needs a program of its
    // own.
    static const std::vector<ShippedForm> forms = {
        {"Purchase Agreement", "Purchase Agreement", "PS1000", "", ""},
        {"Vehicle Identification Strip", "Other", "PS6010.PRG", "*", ""},
        {"Transfer Form - Deal Vehicle", "Other", "PS6011.PRG", "*", ""},
        {"Transfer Form - Trade-In 1", "Other", "PS6012.PRG", "*", ""},
        {"Transfer Form - Trade-In 2", "Other", "PS6013.PRG", "*", ""},
        {"Purchase Agreement by E-Mail", "Purchase Agreement", "PS6020.PRG", "D",
         "PLUS, E-MAIL OPTION"},
    };
    return forms;
}

int addShippedForms(db::Session& session) {
    const std::string alias = "ps001_shipped";
    const db::Session::SettingsGuard keep(session);
    // Deleted rows must be seen by the scan below, so that a shipped form the company has deleted
    // is not added again.
    session.setDeleted(false);
    db::Session::Transaction unit(session);
    db::Cursor& ps001 = session.use("ps001", alias);
    std::set<std::string> named;
    ps001.scan([&](db::Cursor& row) { named.insert(upperTrimmed(row.text("ps104"))); });
    int added = 0;
    for (const ShippedForm& form : shippedForms()) {
        // The name plays no part, so a form renamed in the catalogue still counts as present.
        if (named.count(upperTrimmed(form.program))) continue;
        ps001.append({{"ps101", Value::character(form.name)},
                      {"ps102", Value::logical(false)},
                      {"ps103", Value::character(form.type)},
                      {"ps104", Value::character(form.program)},
                      {"ps106", Value::character(form.page)},
                      {"ps108", Value::character(form.flags)}});
        ++added;
    }
    session.close(alias);
    unit.commit();
    return added;
}

shell::SharedRowWrite writeCatalogueCell(db::Cursor& ps001, long long recno,
                                         const std::string& field, const Value& value) {
    const std::string name = upperTrimmed(field);
    const bool mark = name == "PS102";
    // Any other column is refused before the row is touched.
    if (!mark && name != "PS109" && name != "PS110") return shell::SharedRowWrite::Changed;
    return shell::writeSharedRow(
        ps001, recno,
        [&] {
            // The page code is read when writeSharedRow calls this, not beforehand. The selection
            // mark ps102 may change on any form, the offsets only where the code is "*".
            return mark || offsetsEditable(ps001.text("ps106")) ? shell::SharedRowWrite::Written
                                                                : shell::SharedRowWrite::Changed;
        },
        [&] { ps001.replace(field, value); });
}

}  // namespace torq::customers
