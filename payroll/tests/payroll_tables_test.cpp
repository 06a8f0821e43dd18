// The payroll tables: every field written and read back after a restart,
// their keys, the secret fields, and one G/L accounts record per company.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/error_handler.h"
#include "framework/error_handler_errors.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/full_values.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// The round trip below fills and reads back these nine tables. The structure test further down
// keeps its own list, which also takes in py00t, so a new table has to be entered in both places
// to be covered by both.
const std::vector<std::string> kTables = {"py001", "py003", "py004", "py005", "py006",
                                          "py008", "py009", "py00b", "py00c"};

using torq::testing::fullValue;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PayrollTablesTest : public PayrollTest {};

TEST_F(PayrollTablesTest, EveryFieldOfThePayrollTablesComesBackAfterARestart) {
    // The expected values stay in memory, outside the database, so the comparison after the reopen
    // does not depend on anything the first session still held.
    std::map<std::string, db::FieldValues> written;
    for (const std::string& name : kTables) {
        const db::TableDecl* decl = catalogue_->find(db::DatabaseKind::Company, name);
        ASSERT_NE(nullptr, decl) << name;
        db::FieldValues values;
        // Counts the fields from 0 afresh in each table and goes to fullValue with the
        // declaration, so the value written can depend on the place of the field as well as on its
        // type.
        int position = 0;
        for (const db::FieldDecl& f : decl->fields)
            values.emplace_back(f.name, fullValue(f, position++));
        session_->use(name, "write").append(values);
        // The alias "write" is used again for the next table, so it is given up before the loop
        // goes round.
        session_->close("write");
        written[name] = values;
    }
    reopen();
    for (const auto& [name, values] : written) {
        SCOPED_TRACE(name);
        db::Cursor& c = session_->use(name, "read");
        // One record exactly: goTop then stands on the row written above, and the comparison by
        // field name cannot pick up some other row.
        ASSERT_EQ(1, c.recordCount());
        c.goTop();
        for (const auto& [field, value] : values) EXPECT_EQ(value, c.value(field)) << field;
        session_->close("read");
    }
}

TEST_F(PayrollTablesTest, TheTablesHaveTheirFieldsKeysAndSecrets) {
    // Tags and secrets are compared as whole vectors, so their order here is the order of
    // declaration in the catalogue. For py004 that means PY004A, PY004U, PY004D; the same three
    // tags in another order would fail.
    const struct {
        const char* table;
        size_t fields;
        std::vector<std::pair<std::string, std::string>> tags;
        std::vector<std::string> secrets;
    } cases[] = {
        {"py001", 160, {{"PY001A", "py100+py101"}}, {"py112", "py118"}},
        {"py003", 11, {{"PY003A", "py300+py301"}}, {}},
        {"py004",
         63,
         {{"PY004A", "py400+py401+py402"}, {"PY004U", "py400+py401+py402"}, {"PY004D", "py400+py401"}},
         {}},
        {"py005", 87, {{"PY005B", "py500+py502+py501"}}, {"py508"}},
        {"py006", 25, {{"PY006A", "py600"}}, {}},
        {"py008", 14, {{"PY008A", "py800+py801+py803+DTOS(py804)"}}, {}},
        {"py009", 16, {{"PY009A", "py900+py901"}}, {}},
        {"py00b", 7, {{"PY00BA", "pyb00+pyb01"}}, {}},
        {"py00c", 6, {{"PY00CA", "pyc00+pyc01"}}, {}},
        {"py00t", 7, {{"PY00TA", "pyt00+pyt01"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const db::TableDecl* decl = catalogue_->find(db::DatabaseKind::Company, c.table);
        // Ends the whole test when a table is not declared, since the checks below dereference
        // decl; the tables after it are then not looked at.
        ASSERT_NE(nullptr, decl);
        EXPECT_EQ(c.fields, decl->fields.size());
        // The company code leads the record and is five wide. Keys built by hand elsewhere rely on
        // that width, padding a three-letter company with two blanks.
        EXPECT_EQ(decl->fields.front().name, decl->companyField);
        EXPECT_EQ(5, decl->fields.front().width);
        std::vector<std::pair<std::string, std::string>> tags;
        for (const db::TagDecl& t : decl->tags) tags.emplace_back(t.name, t.key);
        EXPECT_EQ(c.tags, tags);
        std::vector<std::string> secrets;
        for (const db::FieldDecl& f : decl->fields) {
            if (f.secret) secrets.push_back(f.name);
            // Account fields share one width, whichever table they stand in, so the check goes by
            // the field's flag and needs no list of names.
            if (f.accountCode) {
                EXPECT_EQ(kAccountWidth, f.width) << f.name;
            }
        }
        EXPECT_EQ(c.secrets, secrets);
    }
    // A lower bound and not an equality: the company catalogue may move on to later steps without
    // this test changing.
    EXPECT_LE(kPayrollTablesStep, catalogue_->version(db::DatabaseKind::Company));
}

TEST_F(PayrollTablesTest, ASecondGlAccountsRecordOfOneCompanyIsRefused) {
    append("py006", {{"py600", Value::character(kCompany)}});
    // The duplicate comes from a second session, so the refusal has to rest on what is stored and
    // not on what the first session remembers.
    auto other = newSession();
    db::Cursor& second = other->use("py006");
    EXPECT_THROW(second.append({{"py600", Value::character(kCompany)}}), db::DbError);
    // The same cursor takes another company's record straight after the refusal. Two rows at the
    // end, one for each company, show that the refused append left nothing behind.
    second.append({{"py600", Value::character(kOtherCompany)}});
    EXPECT_EQ(2u, rows("py006").size());
}

// Answers every box as closed and keeps its text.
class KeepBoxes : public framework::MessageService {
  public:
    // Collects the text and answers at once, so the handler can run in a test without anyone at
    // the screen; the texts are searched afterwards.
    int messageBox(const QString& text, int, const QString&) override {
        texts << text;
        return framework::mb::kAnswerCancel;
    }
    void notice(const QString& text, int) override { texts << text; }
    void beep() override {}
    QStringList texts;
};

TEST_F(PayrollTablesTest, ASocialInsuranceNumberOrBankAccountReachesNeitherTheErrorLogNorAMessage) {
    // The part searched for is shorter than the secret. With "046-454-286" it is "454-286", so a
    // text that hides just the first group of digits still fails.
    const struct {
        const char* table;
        const char* company;
        const char* field;
        const char* secret;
        const char* part;  // what must not show anywhere
    } cases[] = {
        {"py001", "py100", "py112", "046-454-286", "454-286"},
        {"py001", "py100", "py118", "003-12345-987654321098", "987654321098"},
        {"py005", "py500", "py508", "004-54321-123456789012", "123456789012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        db::Cursor& rows = session_->use(c.table);
        rows.append(
            {{c.company, Value::character(kCompany)}, {c.field, Value::character(c.secret)}});
        KeepBoxes boxes;
        framework::ErrorHandler::Setup setup;
        setup.messages = &boxes;
        setup.location = &*location_;
        framework::ErrorHandler handler(setup);
        // The row holding the secret is current when a write to it fails:
        // the new text is wider than the field and carries the secret too.
        framework::ErrorInfo info;
        try {
            // For py112 the text is 11 + 3 + 11 = 25 characters, with the number in it twice, so
            // an error that quotes the rejected value would quote the secret.
            rows.replace(c.field, Value::character(std::string(c.secret) + " / " + c.secret));
            ADD_FAILURE() << "a text wider than the field was taken";
        } catch (const std::exception&) {
            // std::current_exception gives the exception being handled, so the description has to
            // be made inside the catch block.
            info = framework::describeError(std::current_exception());
        }
        // Session and cursor are handed over with the cursor still on the row that holds the
        // secret, which puts that row within the handler's reach.
        info.session = session_.get();
        info.cursor = &rows;
        handler.handleerror(info, false);
        // The failed write left the field at its earlier text.
        EXPECT_EQ(c.secret, rows.text(c.field));
        // The log is read through a session of its own, over the whole table and not just the last
        // row, so rows logged by the earlier cases are searched again.
        db::Session reader(*location_);
        db::Cursor& log = reader.use(framework::kErrorLogTable);
        for (log.goTop(); !log.eof(); log.skip())
            for (const db::FieldDecl& f : log.structure().fields) {
                const Value v = log.value(f.name);
                // The search covers text values; values of other types are passed over.
                if (v.isText()) {
                    EXPECT_EQ(std::string::npos, v.asString().find(c.part))
                        << f.name << ": " << v.asString();
                }
            }
        for (const QString& text : boxes.texts)
            EXPECT_FALSE(text.contains(c.part)) << text.toStdString();
        session_->close(c.table);
    }
}

}  // namespace
}  // namespace torq::payroll
