// The small company of the maintenance-form tests.
#include "framework/ui/tests/support/maint_fixture.h"

#include "framework/data_environment.h"
#include "framework/object_registry.h"
#include "platform/db/catalogue.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::framework::testing {

namespace {

std::string trimmedText(std::string text) {
    // Removes trailing spaces and keeps leading ones: in "H1   " the last other character is at 1,
    // so the text is cut from 2. For an empty or all-blank text the search gives npos, and adding
    // 1 wraps to 0, which erases everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Makes a rule set with a single field rule that fails for BAD and passes other values. Trailing
// blanks are cut before the comparison, so a value padded to its field's width is still caught;
// "bad" in small letters passes.
std::shared_ptr<db::TableRules> refusing(const char* field, const char* message) {
    auto rules = std::make_shared<db::TableRules>();
    rules->fieldRules.push_back(
        {field, [](const Value& v) { return trimmedText(v.asString()) != "BAD"; }, message});
    return rules;
}

void declare(db::Catalogue& c) {
    using F = db::FieldDecl;
    db::TableDecl heads{
        "mf001",
        {F::character("mf100", 5), F::character("mf101", 10), F::character("cid", 8)},
        {{"MF001A", "mf100", {}, true}}};
    // Set before the declaration is handed to the catalogue on the next line.
    heads.rules = refusing("mf101", "Name BAD is refused.");
    c.declare(db::DatabaseKind::Company, heads);
    db::TableDecl lines{
        "mf002",
        {F::character("mf100", 5), F::character("mf200", 3), F::character("mf201", 10)},
        {{"MF002K", "mf100"}}};
    lines.rules = refusing("mf201", "Text BAD is refused.");
    c.declare(db::DatabaseKind::Company, lines);
    db::ViewDecl view;
    view.name = "lv_mf";
    view.parameters = {{"pname", Type::Character}};
    view.baseTable = "mf001";
    view.keyFields = {"mf100"};
    view.updatable = {{"mf101", "mf101"}};
    // Builds the query from the session and the view's one parameter, which is matched against
    // mf101. at() throws when no parameter is given, instead of reading past the end.
    view.build = [](db::Session& session, const std::vector<Value>& p) {
        db::Query q(session);
        q.from("mf001").select("mf100").select("mf101").select("cid");
        q.where("mf101", db::CompareOp::Equal, p.at(0)).orderBy("mf100");
        return q;
    };
    c.declareView(view);
}

// Writes heads H1 to H6, named alpha 1 to 3 and beta 1 to 3. H1 gets two lines, H2 one, and the
// others none, so tests have a head with several lines, one with a single line and some with none.
void seed(const db::Location& location) {
    db::Session s(location);
    db::Cursor& heads = s.use("mf001");
    const char* names[] = {"alpha 1", "alpha 2", "alpha 3", "beta 1", "beta 2", "beta 3"};
    for (int i = 0; i < 6; ++i)
        heads.append({{"mf100", Value::character("H" + std::to_string(i + 1))},
                      {"mf101", Value::character(names[i])}});
    db::Cursor& lines = s.use("mf002");
    const char* rows[][3] = {{"H1", "001", "one"}, {"H1", "002", "two"}, {"H2", "003", "three"}};
    for (const auto& r : rows)
        lines.append({{"mf100", Value::character(r[0])},
                      {"mf200", Value::character(r[1])},
                      {"mf201", Value::character(r[2])}});
}

}  // namespace

int RequeryCounting::requery() {
    // Counted before the base class runs, so a requery that fails is counted too. The counter is
    // shared by all objects of the class.
    ++requeries;
    return cdatabehavior::requery();
}

void registerMaintClasses() {
    ObjectRegistry& r = objectRegistry();
    addCursorClass(r, {"mf001", CursorBase::Table, "mf001", 3, "MF001A", {}});
    addCursorClass(r, {"mf002", CursorBase::Table, "mf002", 3, "MF002K", {}});
    // The same lines table is registered under three cursor classes, with buffering 3, 4 and 5, so
    // that a test picks the mode by choosing an environment.
    addCursorClass(r, {"mf002p", CursorBase::Table, "mf002", 4, "MF002K", {}});
    addCursorClass(r, {"mf002t", CursorBase::BufferedTable, "mf002", 5, "MF002K", {}});
    addCursorClass(r, {"v_mf", CursorBase::DynamicView, "v_mf", 5, {}, {}});
    addRelationClass(r, {"MfHeadLines", "mf001", "mf002", "MF002K", "mf100", false});
    // A relation names its child by cursor class, so the second lines cursor needs a relation of
    // its own on the same key.
    addRelationClass(r, {"MfHeadLines4", "mf001", "mf002p", "MF002K", "mf100", false});
    addEnvironmentClass(r, {"MfHeadEnv", "AUTO", {"mf001", "mf002"}, {"MfHeadLines"}});
    addEnvironmentClass(r, {"MfHead4Env", "AUTO", {"mf001", "mf002p"}, {"MfHeadLines4"}});
    addEnvironmentClass(r, {"MfHeadOnlyEnv", "AUTO", {"mf001"}, {}});
    addEnvironmentClass(r, {"MfLineEnv", "AUTO", {"mf002"}, {}});
    addEnvironmentClass(r, {"MfLine4Env", "AUTO", {"mf002p"}, {}});
    addEnvironmentClass(r, {"MfLineTEnv", "AUTO", {"mf002t"}, {}});
    addEnvironmentClass(r, {"MfViewEnv", "AUTO", {"v_mf"}, {}});
    r.add("RequeryCounting", [](QObject* parent) { return new RequeryCounting(parent); });
    // Starts the shared count afresh, so requeries from an earlier test are not carried over.
    RequeryCounting::requeries = 0;
}

MaintCompany::MaintCompany() : dir_(std::make_unique<QTemporaryDir>()) {
    const std::filesystem::path root = dir_->path().toStdString();
    auto catalogue = std::make_shared<db::Catalogue>();
    declare(*catalogue);
    installation_.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
    location_.emplace(installation_->location(root / "COMPANY", true));
    seed(*location_);
}

MaintCompany::~MaintCompany() {
    // The location goes before the installation that made it. The temporary folder is a member and
    // is removed after this body, when both have let go of their files.
    location_.reset();
    installation_.reset();
}

std::string MaintCompany::storedName(const std::string& key) const {
    db::Session other(*location_);
    db::Cursor& c = other.use("mf001");
    if (!c.locate(db::Condition(
            [&](const db::Cursor& row) { return trimmedText(row.text("mf100")) == key; })))
        return "<none>";
    return trimmedText(c.text("mf101"));
}

long long MaintCompany::storedLines(const std::string& key) const {
    db::Session other(*location_);
    db::Cursor& c = other.use("mf002");
    long long n = 0;
    // Walks the whole table and compares trimmed keys, so no index or relation affects the count:
    // 2 for H1 after seeding, 0 for a key without lines.
    for (c.goTop(); !c.eof(); c.skip(1))
        if (trimmedText(c.text("mf100")) == key) ++n;
    return n;
}

}  // namespace torq::framework::testing
