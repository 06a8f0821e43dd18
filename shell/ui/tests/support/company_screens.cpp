// The temporary installation of the company screen tests.
#include "company_screens.h"

#include <QDir>
#include <sstream>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cctllib.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "shell/ui/company_forms.h"

namespace torq::shell::ui::testing {

CompanyScreensTest::CompanyScreensTest() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    db::DatabaseOptions options = torq::testing::databaseOptions(dir.path().toStdString(), true);
    installation_.emplace(dir.path().toStdString(), catalogue, options);
    connection_ = connect(*installation_, nullptr);
    session_ = std::make_unique<db::Session>(*connection_.location);
    app.appGlobals.gcid = "SUPERVISOR";
    registerCompanyForms(registry);
    window.show();
    context.app = &app;
    context.messages = &messages;
    context.host = &window;
    context.location = connection_.location.get();
    context.forms = &registry;
    framework::ui::chooserDialogs().directory = [this](QWidget*, const QString&, const QString&) {
        ++pickerAsked;
        return pickedFolder;
    };
}

CompanyScreensTest::~CompanyScreensTest() {
    framework::ui::chooserDialogs().directory = nullptr;
    for (framework::ui::cbaseform* form : window.openForms()) form->release();
    session_.reset();
    connection_.location.reset();
}

QString CompanyScreensTest::root() const {
    return locationText(dir.path());
}

QString CompanyScreensTest::folder(const QString& name) const {
    QDir(dir.path()).mkpath(name);
    return locationText(dir.filePath(name));
}

QString CompanyScreensTest::company(const QString& name, const QString& code,
                                    const QString& title) const {
    const QString location = folder(name);
    db::Location there(*installation_, locationFolder(*installation_, location) / "TEMPLATE", true);
    db::Session writer(there);
    NewCompany c;
    c.code = code;
    c.name = title;
    ensureCompanySettings(writer, c);
    return location;
}

void CompanyScreensTest::setFirstRow(const char* table, const db::FieldValues& values) const {
    db::Session writer(*connection_.location);
    db::Cursor& c = writer.use(table);
    c.goTop();
    if (c.eof()) c.appendBlank();
    c.replace(values);
}

QString CompanyScreensTest::field(const char* table, const char* name) const {
    db::Session reader(*connection_.location);
    db::Cursor& c = reader.use(table);
    c.goTop();
    const Value v = c.value(name);
    if (v.isText()) return QString::fromStdString(v.asString()).trimmed();
    std::ostringstream out;
    out << v;
    return QString::fromStdString(out.str());
}

}  // namespace torq::shell::ui::testing
