// The small company of the business-object form tests.
#include "framework/ui/tests/support/rows_form.h"

#include <QVBoxLayout>

#include "framework/data_environment.h"
#include "framework/object_registry.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::framework::testing {

// Declares and seeds a small company, registers cursor, environment and behaviour classes by name,
// and builds a form over them. The tables must be declared before seedRows can fill them, and
// registerRowClasses must run before a RowsBizForm is made, since its container asks for its
// environment and behaviour by name. CountingBehaviour keeps its count and its scripted answer in
// statics, so a test reaches them without holding the object. The trimming here serves the name
// rule; a text of blanks becomes empty, because npos + 1 is 0.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void declareRowTables(db::Catalogue& c) {
    using F = db::FieldDecl;
    {
        db::TableDecl t{"bf001",
                        {F::character("bf100", 5), F::character("bf101", 10)},
                        {{"BF001A", "bf100", {}, true}}};
        auto rules = std::make_shared<db::TableRules>();
        // The value is trimmed first, so "BAD" filled up with blanks to the field's 10 characters
        // is refused too. The comparison is case-sensitive: "bad" passes.
        rules->fieldRules.push_back({"bf101",
                                     [](const Value& v) { return trimmed(v.asString()) != "BAD"; },
                                     "Name BAD is refused."});
        t.rules = rules;
        c.declare(db::DatabaseKind::Company, t);
    }
    c.declare(
        db::DatabaseKind::Company,
        {"bf002", {F::character("bf100", 5), F::character("bf200", 3)}, {{"BF002K", "bf100"}}});
    db::ViewDecl view;
    view.name = "lv_bf";
    view.baseTable = "bf001";
    view.keyFields = {"bf100"};
    // Only the name can be written back through the view; bf100 serves as the key that identifies
    // the row.
    view.updatable = {{"bf101", "bf101"}};
    view.build = [](db::Session& session, const std::vector<Value>&) {
        db::Query q(session);
        q.from("bf001").select("bf100").select("bf101").orderBy("bf100");
        return q;
    };
    c.declareView(view);
}

void seedRows(const db::Location& location) {
    db::Session seed(location);
    db::Cursor& heads = seed.use("bf001");
    for (const char* key : {"P1", "P2", "P3"})
        heads.append({{"bf100", Value::character(key)},
                      {"bf101", Value::character(std::string("name ") + key)}});
    // P3 is left without a line, so tests have heads of both kinds.
    db::Cursor& lines = seed.use("bf002");
    lines.append({{"bf100", Value::character("P1")}, {"bf200", Value::character("001")}});
    lines.append({{"bf100", Value::character("P2")}, {"bf200", Value::character("002")}});
}

void registerRowClasses() {
    ObjectRegistry& r = objectRegistry();
    // bf001 and bf001t open the same table with the same order and differ in buffering: 3 buffers
    // a row, 5 the whole table.
    addCursorClass(r, {"bf001", CursorBase::Table, "bf001", 3, "BF001A", {}});
    addCursorClass(r, {"bf001t", CursorBase::BufferedTable, "bf001", 5, "BF001A", {}});
    addCursorClass(r, {"v_bf", CursorBase::StaticView, "v_bf", 5, {}, {}});
    addCursorClass(r, {"bf002", CursorBase::Table, "bf002", 3, "BF002K", {}});
    addEnvironmentClass(r, {"BfRowEnv", "AUTO", {"bf001"}, {}});
    addEnvironmentClass(r, {"BfTableEnv", "AUTO", {"bf001t"}, {}});
    addEnvironmentClass(r, {"BfViewEnv", "AUTO", {"v_bf"}, {}});
    addEnvironmentClass(r, {"BfLineEnv", "AUTO", {"bf002"}, {}});
    r.add("CountingBehaviour", [](QObject* parent) { return new CountingBehaviour(parent); });
    // The statics outlive a test, so registering the classes also puts them back to their starting
    // values.
    CountingBehaviour::nexts = 0;
    CountingBehaviour::saveAnswer = 0;
}

int CountingBehaviour::next() {
    ++nexts;
    return cdatabehavior::next();
}

int CountingBehaviour::save(bool allRows, bool force) {
    // A non-zero answer is returned without calling the base class, so this save writes nothing.
    if (saveAnswer) return saveAnswer;
    return cdatabehavior::save(allRows, force);
}

RowsBizForm::RowsBizForm(const ui::FormContext& c, const QString& environment, const QString& alias,
                         const QStringList& fields, const QString& toolbar)
    : ui::cbizobjform(c) {
    cToolbar = toolbar;
    lSavePosition = false;
    setWindowTitle("Rows");
    auto* layout = new QVBoxLayout(this);
    container = new ui::vbizobj(this);
    container->setObjectName("cntRows");
    layout->addWidget(container);
    auto* inner = new QVBoxLayout(container);
    for (const QString& field : fields) {
        auto* box = new ui::ctextbox(container);
        box->setObjectName("txt" + field);
        inner->addWidget(box);
        boxes << box;
    }
    // The boxes exist before the container starts but are bound only afterwards, as binding needs
    // the alias's cursor in the session. If the start fails, the form is still constructed, with
    // its boxes unbound.
    if (!container->start("vbizobj",
                          {{"cdataenvironment", environment}, {"cBehavior", "CountingBehaviour"}}))
        return;
    db::Cursor& cursor = session()->cursor(alias.toStdString());
    // boxes and fields share their index; alias "bf001" and field "bf101" give the control source
    // "bf001.bf101".
    for (int i = 0; i < fields.size(); ++i)
        boxes[i]->setControlSource(&cursor, alias + "." + fields[i]);
}

}  // namespace torq::framework::testing
