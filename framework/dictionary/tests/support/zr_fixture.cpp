// The report-writer dictionary's test installation.
#include "zr_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/zr_tables.h"
#include "metadata_fixture.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"

namespace torq::dictionary::testing {

using db::FieldDecl;

namespace {

// Extends the metadata catalogue with a customer table and a second request table, then runs a
// batch editor over the resulting installation. The editor and the helper methods share session_,
// so the request rows a test appends are the ones the editor's batch finds. A batch starts with
// requests(), which makes an empty cursor, then request() for each row; addItem() does both and
// runs it.
std::shared_ptr<db::Catalogue> zrCatalogue() {
    auto c = metadataCatalogue();
    // The tags cover an expression, a key joined from two fields, a numeric key, and two names
    // where one begins the other (CODE, CODEX).
    c->declare(db::DatabaseKind::Company,
               db::TableDecl(
                   "cust",
                   {FieldDecl::character("custno", 8, "Customer"), FieldDecl::character("city", 20),
                    FieldDecl::character("cname", 20), FieldDecl::character("codex", 6),
                    FieldDecl::character("code", 4), FieldDecl::numeric("balance", 10, 2)},
                   {{"CUSTNO", "UPPER(custno)"},
                    {"CITYNAME", "city+cname"},
                    {"CODEX", "codex"},
                    {"CODE", "code"},
                    {"BALANCE", "balance"}}));
    c->declare(db::DatabaseKind::Installation, requestTableDecl("rpt_rqst2"));
    return c;
}

}  // namespace

ZrFixture::ZrFixture() {
    root_ = dir_.path().toStdString();
    installation_.emplace(root_, zrCatalogue(), torq::testing::databaseOptions(root_, true));
    location_.emplace(installation_->location(root_ / "COMPANY", true));
    syncCatalogue(*location_);
    EXPECT_EQ(2, addMetadataProducts(*location_));
    EXPECT_EQ(2, addReportWriterProducts(*location_));
    {
        // The block ends this session before the editor's long-lived one opens.
        db::Session s(*location_);
        db::Cursor& prefer = s.use(kPreferTable);
        prefer.append({{"pf_name", Value::character("Second")},
                       {"pf_ditemfl", Value::memo("C:\\ZEPHRIN\\RPT_DITEM.DBF")},
                       {"pf_rqstfl", Value::memo("C:\\ZEPHRIN\\RPT_RQST2.DBF")}});
    }
    session_ = std::make_unique<db::Session>(*location_);
    editor_ = std::make_unique<ZrddEdit>(*session_, messages, root_);
    // Each call counts, even with no key left: with one key queued, two calls return that key,
    // then 0, and keyWaits is 2.
    editor_->inkey = [this](int) {
        ++keyWaits;
        if (keys.empty()) return 0;
        const int k = keys.front();
        keys.pop_front();
        return k;
    };
}

ZrFixture::~ZrFixture() {
    // The editor was built on *session_, so it goes first; location_ follows only after this body.
    editor_.reset();
    session_.reset();
}

std::unique_ptr<MetaMgr> ZrFixture::meta(bool debug) {
    return MetaMgr::create(*location_, &messages, Var(debug));
}

db::Cursor& ZrFixture::requests() {
    // Closing the old cursor drops the rows of an earlier batch.
    if (session_->isOpen("ZRDDEDIT")) session_->close("ZRDDEDIT");
    return session_->createCursor("ZRDDEDIT", requestCursorDecl());
}

void ZrFixture::request(const db::FieldValues& values) {
    // Needs requests() to have been called, since the cursor is found by its alias.
    session_->cursor("ZRDDEDIT").append(values);
}

void ZrFixture::openTables() {
    // Data items are not tried when the preferences fail to open.
    ASSERT_TRUE(editor_->fnOpenPref());
    ASSERT_TRUE(editor_->fnOpenDataItems());
}

bool ZrFixture::addItem(const QString& table, const QString& field, long long id) {
    // The table stays open in the session, so later calls for it skip this.
    if (!session_->isOpen(table.toStdString())) session_->use(table.toStdString());
    requests();
    request({{"crectype", Value::character("D")},
             {"caction", Value::character("A")},
             {"csrcalias", Value::memo(table.toStdString())},
             {"csrcfldnam", Value::memo(field.toStdString())},
             {"nmdxid", Value::numeric(Decimal::fromInt(id))}});
    return editor_->ZRDDEDIT();
}

QStringList ZrFixture::logLines() const {
    QFile file(QString::fromStdString(editor_->logFile().string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // "a\r\nb\r\n" splits into "a", "b" and an empty string; only that last one is removed, so
    // blank lines within the log are kept.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace torq::dictionary::testing
