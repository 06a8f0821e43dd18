// The error handler's test installation, scripted boxes and recording handler.
#include "error_fixture.h"

#include <gtest/gtest.h>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/testing/test_database.h"

namespace torq::framework::testing {

namespace {

std::shared_ptr<db::Catalogue> testCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareSystemTables(*catalogue);
    declareErrorLogTable(*catalogue);
    catalogue->declare(db::DatabaseKind::Company,
                       db::TableDecl("gl003", {db::FieldDecl::character("gl300", 5),
                                               db::FieldDecl::character("gl301", 20),
                                               db::FieldDecl::numeric("gl302", 12, 2)}));
    return catalogue;
}

}  // namespace

db::Location ErrorFixture::reopen(const std::filesystem::path& root) {
    const db::Installation installation(root, testCatalogue(),
                                        torq::testing::databaseOptions(root, false));
    return installation.location(root / "COMPANY");
}

ErrorFixture::ErrorFixture() : dir_(std::make_unique<QTemporaryDir>()) {
    make(dir_->path().toStdString());
}

ErrorFixture::ErrorFixture(const std::filesystem::path& root) {
    make(root);
}

void ErrorFixture::make(const std::filesystem::path& root) {
    root_ = root;
    installation_.emplace(root_, testCatalogue(), torq::testing::databaseOptions(root_, true));
    location_.emplace(installation_->location(root_ / "COMPANY", true));
    db::Session session(*location_);
    db::Cursor& gl003 = session.use("gl003");
    int n = 0;
    for (const char* text : {"first", "second", "third"})
        gl003.append({{"gl300", Value::character("00001")},
                      {"gl301", Value::character(text)},
                      {"gl302", Value::integer(++n)}});
}

ErrorFixture::~ErrorFixture() = default;

std::unique_ptr<db::Session> ErrorFixture::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

std::vector<QMap<QString, QString>> ErrorFixture::logRows() const {
    std::vector<QMap<QString, QString>> rows;
    db::Session session(*location_);
    db::Cursor& log = session.use(kErrorLogTable);
    for (log.goTop(); !log.eof(); log.skip()) {
        QMap<QString, QString> row;
        for (const db::FieldDecl& field : log.structure().fields) {
            const Value v = log.value(field.name);
            QString text;
            if (v.isText())
                text = QString::fromStdString(log.text(field.name));
            else if (v.isNumber())
                text = QString::fromStdString(v.asDecimal().toString(0));
            else if (v.type() == Type::DateTime)
                text = QString::fromStdString(v.asDateTime().toSortable());
            row.insert(QString::fromStdString(field.name), text);
        }
        rows.push_back(row);
    }
    return rows;
}

QString ErrorFixture::amountOf(long long recno) const {
    db::Session session(*location_);
    db::Cursor& gl003 = session.use("gl003");
    gl003.go(recno);
    return QString::fromStdString(gl003.decimal("gl302").toString(2));
}

ScriptedBoxes::~ScriptedBoxes() {
    for (const Expected& e : script_)
        ADD_FAILURE() << "box never shown: " << e.textPart.toStdString();
}

ScriptedBoxes& ScriptedBoxes::expect(const QString& textPart, int answer,
                                     std::function<void()> before) {
    script_.push_back({textPart, answer, std::move(before)});
    return *this;
}

int ScriptedBoxes::messageBox(const QString& text, int type, const QString& title) {
    shown.push_back({text, type, title});
    if (script_.empty() || !text.contains(script_.front().textPart)) {
        ADD_FAILURE() << "unexpected box: " << text.toStdString();
        return mb::escapeAnswer(type);
    }
    Expected next = std::move(script_.front());
    script_.pop_front();
    if (next.before) next.before();
    return next.answer;
}

std::vector<db::Session*> RecordingHandler::dataSessions() const {
    std::vector<db::Session*> all = ErrorHandler::dataSessions();
    all.insert(all.end(), sessions.begin(), sessions.end());
    return all;
}

}  // namespace torq::framework::testing
