// The temporary installation of the company tests.
#include "company_fixture.h"

#include <QDir>
#include <sstream>

#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "shell/company_setup.h"
#include "shell/shell_tables.h"

namespace torq::shell::testing {

std::shared_ptr<db::Catalogue> companyCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    shell::declareTables(*catalogue);
    return catalogue;
}

CompanyTest::CompanyTest() {
    db::DatabaseOptions options = torq::testing::databaseOptions(dir.path().toStdString(), true);
    installation_.emplace(dir.path().toStdString(), companyCatalogue(), options);
    location_.emplace(*installation_, installation_->root(), true);
    session_ = std::make_unique<db::Session>(*location_);
}

CompanyTest::~CompanyTest() {
    session_.reset();
    location_.reset();
    installation_.reset();
}

void CompanyTest::add(const char* table, const db::FieldValues& values) const {
    db::Session writer(*location_);
    writer.use(table).append(values);
}

QString CompanyTest::root() const {
    return locationText(dir.path());
}

QString CompanyTest::folder(const QString& name) const {
    QDir(dir.path()).mkpath(name);
    return locationText(dir.filePath(name));
}

QString CompanyTest::company(const QString& name, const QString& code, const QString& title) const {
    const QString location = folder(name);
    db::Location there(*installation_, locationFolder(*installation_, location) / "TEMPLATE", true);
    db::Session writer(there);
    NewCompany c;
    c.code = code;
    c.name = title;
    ensureCompanySettings(writer, c);
    return location;
}

QString CompanyTest::field(const char* table, const char* name) {
    db::Session reader(*location_);
    db::Cursor& c = reader.use(table);
    c.goTop();
    const Value v = c.value(name);
    if (v.isText()) return QString::fromStdString(v.asString()).trimmed();
    std::ostringstream out;
    out << v;
    return QString::fromStdString(out.str());
}

}  // namespace torq::shell::testing
