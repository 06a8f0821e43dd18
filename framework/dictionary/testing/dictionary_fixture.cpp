// The data dictionary's test installation, managers and message service.
#include "framework/dictionary/testing/dictionary_fixture.h"

#include <gtest/gtest.h>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/manager_factory.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"

namespace torq::dictionary::testing {

using db::FieldDecl;

// The box is recorded before an answer is picked, so boxes also count once the script has run out.
// One answer is used up per box: with answers {Cancel}, the first box gets Cancel and the second
// gets OK.
int RecordingMessages::messageBox(const QString& text, int type, const QString& title) {
    boxes.push_back({text, type, title});
    if (answers.empty()) return framework::mb::kAnswerOk;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

QStringList RecordingMessages::messages() const {
    QStringList out;
    // Keeps the text before the first carriage return, or the whole text when there is none: "Not
    // found\rProgram: x" becomes "Not found".
    for (const Box& b : boxes) out << b.text.section('\r', 0, 0);
    return out;
}

TestManagers& TestManagers::state() {
    // One object for the whole process, so its contents outlive a fixture. Tests stay apart only
    // because the fixture's constructor calls reset().
    static TestManagers s;
    return s;
}

void TestManagers::reset() {
    log.clear();
    critical.clear();
    refuseAddRow = false;
}

namespace {

// Renders a value for the log lines that tests compare as text. A kind not handled here, such as a
// date, comes out as "?", so two different dates cannot be told apart in the log.
QString show(const Var& v) {
    if (v.isText()) return v.qtext();
    if (v.isNumber()) return QString::number(v.integer());
    if (v.isLogical()) return v.isTrue() ? ".T." : ".F.";
    return v.isNull() ? ".NULL." : "?";
}

// A manager whose rows name their object (cobjname, cobjtype) and whose
// hooks log their calls.
class TestManager : public basemgr {
  public:
    TestManager(const QString& cls, const QString& product, const QString& prefix) : basemgr(cls) {
        cproductname = product;
        cprefix = prefix;
    }

    // The call is logged before the refusal is looked at, so a refused AddRow shows in the log but
    // leaves no row. An accepted one fills only the id, name and type; the remaining fields start
    // blank. The container in dbc is neither logged nor stored.
    bool AddRow(const Var& id, const Var& dbc, const Var& object, const Var& type) override {
        TestManagers& s = TestManagers::state();
        s.log << Name() + " AddRow " + show(id) + " " + show(object) + " " + show(type);
        if (s.refuseAddRow) return false;
        table()->append({{"iid", Value::integer(id.integer())},
                         {"cobjname", Value::character(object.text())},
                         {"cobjtype", Value::character(type.text())}});
        return true;
    }
    // A change is either an array of properties or one named property; the array form is logged as
    // the bare word "array", without its contents.
    void MDXNotify(const Var& from, const Var& mdx, const Change& what, const Var& value,
                   const Var& id) override {
        TestManagers::state().log << Name() + " MDXNotify " + show(from) + " " + show(mdx) + " " +
                                         (what.array() ? QString("array") : show(what.name())) +
                                         " " + show(value) + " " + show(id);
    }
    bool Validate(const Var& options) override {
        // A call without options is logged as "-", which keeps it distinct from one that passes an
        // empty or null value.
        TestManagers::state().log << Name() + " Validate " +
                                         (options.passed() ? show(options) : QString("-"));
        return true;
    }
    void MDXRemoveOrphan() override { TestManagers::state().log << Name() + " MDXRemoveOrphan"; }
    // Logs and then runs the base version, so packing really happens; MDXRemoveOrphan above only
    // logs and removes nothing.
    void MDXPackMeta() override {
        TestManagers::state().log << Name() + " MDXPackMeta";
        basemgr::MDXPackMeta();
    }
    // Ids listed in critical answer false. After reset() the set is empty, so each id answers true
    // until a test adds some.
    bool MDXCheckCritical(const Var& id, const Var&, const Var& object, const Var&) override {
        TestManagers& s = TestManagers::state();
        s.log << Name() + " MDXCheckCritical " + show(id) + " " + show(object);
        return !s.critical.count(id.integer());
    }
    // Returns the id of the first extension row with this name and type whose id is missing from
    // the catalogue, or 0 when there is none. A row (3, "t1.f1", "Field") gives 3 as long as no
    // catalogue row has mdxid 3.
    long long MDXIsDetached(const Var&, const Var& object, const Var& type) override {
        TestManagers::state().log << Name() + " MDXIsDetached " + show(object) + " " + show(type);
        // A row of this object whose id no catalogue row carries.
        db::Cursor& catalogue = parent()->session().use(kCatalogueTable, "test_detached_probe");
        // The seek below passes an id, so the cursor has to be ordered by mdxid first. The
        // separate alias keeps this order and the seeks away from other cursors on the catalogue.
        catalogue.setOrder("MDXID");
        db::Cursor& t = *table();
        const std::string name = object.text(), kind = type.text();
        long long found = 0;
        // The scan runs to the end of the table; the test on found keeps the first hit and spares
        // later rows the seek.
        t.scan([&](db::Cursor& row) {
            if (found == 0 && row.text("cobjname") == name && row.text("cobjtype") == kind &&
                !catalogue.seek(Value::integer(row.integer("iid"))))
                found = row.integer("iid");
        });
        // The alias is given back before returning, because the next call opens the catalogue
        // under the same name again.
        parent()->session().close("test_detached_probe");
        return found;
    }
};

// Both tables carry iid, cobjname and cobjtype, which AddRow writes and MDXIsDetached reads, so
// these names must match those in TestManager. mdxta adds one field for each kind of value the
// typed reads are tested with; the widths matter too, as tests write values one place too wide.
void addExtensionTables(db::Catalogue& c, bool extraField) {
    db::TableDecl ta(
        "mdxta",
        {FieldDecl::integer("iid"), FieldDecl::character("cobjname", 128),
         FieldDecl::character("cobjtype", 10), FieldDecl::character("cprompt", 30),
         FieldDecl::numeric("nsize", 5), FieldDecl::memo("mnote"), FieldDecl::logical("lflag"),
         FieldDecl::date("ddate"), FieldDecl::dateTime("tstamp")},
        {{"iID", "iid"}}, 3);
    if (extraField) ta.fields.push_back(FieldDecl::character("cextra", 5).addedIn(4));
    c.declare(db::DatabaseKind::Installation, ta);
    c.declare(db::DatabaseKind::Installation,
              db::TableDecl("mdxtb",
                            {FieldDecl::integer("iid"), FieldDecl::character("cobjname", 128),
                             FieldDecl::character("cobjtype", 10),
                             FieldDecl::character("cdesc", 40), FieldDecl::memo("mexpr")},
                            {{"iID", "iid"}}, 3));
}

}  // namespace

// Runs for each fixture and each reopened location, so the same names are registered many times in
// one test process. Each factory call builds a new manager; the state they share lives in
// TestManagers.
void registerTestManagers() {
    registerManagerClass("testmgra",
                         [] { return std::make_unique<TestManager>("testmgra", "Alpha", "TA"); });
    registerManagerClass("testmgrb",
                         [] { return std::make_unique<TestManager>("testmgrb", "Beta", "TB"); });
    registerManagerClass("testmgrc",
                         [] { return std::make_unique<TestManager>("testmgrc", "Gamma", "TG"); });
    registerManagerClass("testmgrd",
                         [] { return std::make_unique<TestManager>("testmgrd", "Delta", "TA"); });
}

// The extension tables are declared even without the registry, so an installation can hold them
// while MdxReg and MdxDbc are absent.
std::shared_ptr<db::Catalogue> dictionaryCatalogue(bool registry, bool extraField) {
    auto c = std::make_shared<db::Catalogue>();
    if (registry) declareDictionaryTables(*c);
    addExtensionTables(*c, extraField);
    db::TableDecl t1("t1",
                     {FieldDecl::character("f1", 10, "First"), FieldDecl::numeric("f2", 8, 2)},
                     {{"T1A", "f1"}});
    if (extraField) t1.fields.push_back(FieldDecl::character("f3", 4).addedIn(4));
    c->declare(db::DatabaseKind::Company, t1);
    c->declare(db::DatabaseKind::Company,
               db::TableDecl("t2", {FieldDecl::character("g1", 5), FieldDecl::date("g2")},
                             {{"T2A", "g1"}}));
    c->declare(db::DatabaseKind::System, db::TableDecl("s1", {FieldDecl::character("h1", 5)}));
    // The two relations differ only in the case of the parent table, "t1" and "T1". The catalogue
    // must still list both, as "relation 1" and "relation 2", each with parent t1.
    c->declareRelation(db::DatabaseKind::Company, {"t2", "T2A", "t1", "T1A"});
    c->declareRelation(db::DatabaseKind::Company, {"t2", "T2A", "T1", "T1A"});
    db::ViewDecl view;
    view.name = "v1";
    view.parameters = {{"p1", Type::Character}};
    // Reads p[0] without checking the size, so it depends on the one parameter declared above.
    // Since f1 is selected as vf1, the view's own fields are vf1 and f2.
    view.build = [](db::Session& s, const std::vector<Value>& p) {
        db::Query q(s);
        q.from("t1").where("f1", db::CompareOp::Equal, p[0]).select("f1", "vf1").select("f2");
        return q;
    };
    view.baseTable = "t1";
    // Names the view's field, not the field f1 of the base table it comes from.
    view.keyFields = {"vf1"};
    c->declareView(view);
    return c;
}

DictionaryFixture::DictionaryFixture() : DictionaryFixture(Options{}) {}

// The order of steps matters: the root path comes before the installation, which gives the
// location, which syncCatalogue() and the registry rows need.
DictionaryFixture::DictionaryFixture(const Options& options) {
    registerTestManagers();
    TestManagers::state().reset();
    root_ = dir_.path().toStdString();
    installation_.emplace(root_, dictionaryCatalogue(options.registry),
                          torq::testing::databaseOptions(root_, true));
    location_.emplace(installation_->location(root_ / "COMPANY", true));
    // Without the registry there is no table to fill, so the products and systemRecord options
    // have no effect in that case.
    if (!options.registry) return;
    syncCatalogue(*location_);
    if (options.products) {
        // The two rows differ in form on purpose of coverage: Alpha names a member and a plain
        // table, Beta leaves the member empty and gives its table in upper case with an extension.
        addProduct("Alpha", "testmgra", "oAlpha", "mdxta", "mdxta");
        addProduct("Beta", "testmgrb", "", "MDXTB.DBF", "mdxtb");
    }
    // Comes after syncCatalogue(), which makes the system record; removed earlier, there would be
    // nothing to remove.
    if (!options.systemRecord) removeSystemRecord();
}

DictionaryFixture::~DictionaryFixture() = default;

// Each call opens a separate session, so a row lock held through it stands against the meta
// manager's own session.
std::unique_ptr<db::Session> DictionaryFixture::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

// The manager reports to this fixture's messages object by pointer, so it must not be used after
// the fixture is gone.
std::unique_ptr<MetaMgr> DictionaryFixture::meta(bool debug) {
    return MetaMgr::create(*location_, &messages, Var(debug));
}

void DictionaryFixture::addProduct(const QString& product, const QString& className,
                                   const QString& member, const QString& table,
                                   const QString& alias, const QString& dbc) {
    db::Session s(*location_);
    s.use(kRegistryTable)
        .append({{"cprodname", Value::character(product.toStdString())},
                 {"cclassname", Value::character(className.toStdString())},
                 {"cobjname", Value::character(member.toStdString())},
                 {"mlibpath", Value::memo("libs\\")},
                 {"clibname", Value::character("mdxmgrs.vcx")},
                 {"cmdxname", Value::character(table.toStdString())},
                 {"cmdxalias", Value::character(alias.toStdString())},
                 {"cdbcname", Value::character(dbc.toStdString())}});
}

// The row is only marked deleted. Later scans pass over it, so lastId() then returns -1.
void DictionaryFixture::removeSystemRecord() {
    db::Session s(*location_);
    db::Cursor& reg = s.use(kRegistryTable);
    reg.scan([](db::Cursor& row) {
        if (utf8::equalsNoCase(row.text("cprodname"), kSystemRecord)) row.markDeleted();
    });
}

// The start value -1 means that no system record was found; 0 is a real answer, the one a new
// fixture gives.
long long DictionaryFixture::lastId() const {
    db::Session s(*location_);
    db::Cursor& reg = s.use(kRegistryTable);
    long long id = -1;
    reg.scan([&](db::Cursor& row) {
        if (row.text("cprodname") == kSystemRecord) id = row.integer("ilastid");
    });
    return id;
}

// Changes an existing record only; when the system record has been removed, nothing is written and
// nothing is reported.
void DictionaryFixture::setLastId(long long id) {
    db::Session s(*location_);
    db::Cursor& reg = s.use(kRegistryTable);
    reg.scan([&](db::Cursor& row) {
        if (row.text("cprodname") == kSystemRecord) row.replace("ilastid", Value::integer(id));
    });
}

// A result of 0 means the row exists but has no id yet, unlike -1 for no row. The owner is not
// part of the match: f2 is a field of both t1 and v1, and the row scanned last decides.
long long DictionaryFixture::catalogueId(const QString& container, const QString& type,
                                         const QString& name) const {
    db::Session s(*location_);
    db::Cursor& dbc = s.use(kCatalogueTable);
    long long id = -1;
    dbc.scan([&](db::Cursor& row) {
        if (row.text("cdbc") == container.toStdString() &&
            row.text("objecttype") == type.toStdString() &&
            row.text("objectname") == name.toStdString())
            id = row.integer("mdxid");
    });
    return id;
}

// A missing row and a blank field both give an empty text; extensionRows() can tell whether rows
// exist at all.
QString DictionaryFixture::extensionText(const char* table, long long id, const char* field) const {
    db::Session s(*location_);
    db::Cursor& t = s.use(table);
    QString out;
    t.scan([&](db::Cursor& row) {
        if (row.integer("iid") == id) out = QString::fromStdString(row.text(field)).trimmed();
    });
    return out;
}

long long DictionaryFixture::extensionRows(const char* table) const {
    db::Session s(*location_);
    return s.use(table).count();
}

// Declares the registry but does not bring the catalogue in line; a caller that needs the rows for
// an added field runs syncCatalogue() on the result.
db::Location reopenLocation(const std::filesystem::path& root, bool extraField) {
    registerTestManagers();
    const db::Installation installation(root, dictionaryCatalogue(true, extraField),
                                        torq::testing::databaseOptions(root, false));
    return installation.location(root / "COMPANY");
}

}  // namespace torq::dictionary::testing
