// The co-buyer and co-signer forms offscreen: the empty result of a visit
// that left nothing, the editing right and the inquiry modes, one field
// left, "Initialize", the copy buttons, the U.S. captions and mask, the
// postal-code fill, the companion rows; and the co-buyer's S.I.N. kept out
// of the error log, Browse and its exports.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "customers/ui/co_signer_frm.h"
#include "framework/error_handler.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/security_tables.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/db_error.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;
namespace mb = framework::mb;

// A rights string with the given positions on.
QString rights(std::initializer_list<int> on) {
    QString s(30, '0');
    // Positions count from 1, so rights({9}) sets index 8; they have to lie between 1 and 30.
    for (int n : on) s[n - 1] = '1';
    return s;
}

// Opens the two party forms on a deal and reads their result, one text with fixed columns, by
// position.
class PartyForm : public DealFormTest {
  protected:
    // Switches on the three positions that the editing test tells apart, so the other tests can
    // edit whatever the kind of record.
    PartyForm() { app.appGlobals.gcaccessoptions = rights({9, 10, 20}); }

    // A deal whose co-buyer and co-signer are on file.
    long long dealWithParties(const std::string& customerNo, db::FieldValues more = {}) {
        // The buyer's address, which the first copy button is expected to bring into the form.
        db::FieldValues values = {{"cu106", text("1 BUYER RD")},
                                  {"cu108", text("OTTAWA")},
                                  {"cu109", text("ON")},
                                  {"cu110", text("CAN")},
                                  {"cu111", text("K1A 0B1")}};
        values.insert(values.end(), more.begin(), more.end());
        const long long recno = deal(customerNo, values);
        // One cu003 row holds both persons: the cu3a fields and cu3c0 belong to the co-buyer, the
        // cu3b fields and cu3c2 to the co-signer.
        company.add("cu003", {{"cu300", text(kCompany)},
                              {"cu301", text(customerNo)},
                              {"cu3a0", text("CARL")},
                              {"cu3a2", text("BUYER")},
                              {"cu3a9", Value::date(Date::fromYmd(1970, 1, 2))},
                              {"cu3c0", text("123456789")},
                              {"cu3c1", text("LIC-1")},
                              {"cu3b0", text("SIGNE")},
                              {"cu3b2", text("SIGNER")},
                              {"cu3b5", text("HULL")},
                              {"cu3c2", text("987654321")}});
        // The 3 and the 4500.00 come back at columns 214 and 354 of the result.
        company.add("cu002", {{"cu200", text(kCompany)},
                              {"cu201", text(customerNo)},
                              {"cu2c4", number(3)},
                              {"cu2d2", money("4500.00")}});
        // The cu001 record number, which is what the forms take as their argument.
        return recno;
    }
    // A mode travels in a list after the record number; without one the bare number is passed,
    // which is what the default, invalid QVariant selects.
    co_signer_frm* openParty(const char* form, long long recno, QVariant mode = {}) {
        return open<co_signer_frm>(
            form, mode.isValid() ? QVariant(QVariantList{recno, mode}) : QVariant(recno));
    }
    static std::string result(const co_signer_frm& f) {
        return f.uRetVal().toString().toStdString();
    }
    static std::string at(const std::string& text, size_t from, size_t width) {
        // Columns count from 1: at(r, 26, 20) takes 20 characters from index 25. substr throws if
        // the start lies beyond the end, hence the length check before the columns are read.
        return text.substr(from - 1, width);
    }
};

TEST_F(PartyForm, AVisitThatLeavesNothingReturnsAnEmptyTextAndCreatesTheCompanionRows) {
    co_signer_frm* f = openParty("misc/cu600", deal("D-1"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Co-Buyer Information - JANE Q DOE", f->windowTitle().toStdString());
    // The test adds neither row itself; opening the form is what must leave one of each.
    EXPECT_EQ(1, rows("cu002"));
    EXPECT_EQ(1, rows("cu003"));
    f->close();
    // Read after close, so the form object has to outlive its closing.
    EXPECT_EQ("", result(*f));
}

TEST_F(PartyForm, OneFieldLeftGivesTheWholeTextWithTheLoadedValues) {
    co_signer_frm* f = openParty("misc/cu600", dealWithParties("D-1"));
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->txtFirst->isEnabled());
    // validate stands for leaving the field. This one call must build the whole text, including
    // the values of fields that nobody visited.
    ASSERT_TRUE(f->txtFirst->validate());
    const std::string r = result(*f);
    ASSERT_EQ(373u, r.size());
    EXPECT_EQ("CARL", utf8::trim(at(r, 1, 20)));
    EXPECT_EQ("BUYER", utf8::trim(at(r, 26, 20)));
    EXPECT_EQ("LIC-1", utf8::trim(at(r, 167, 20)));
    EXPECT_EQ("01/02/1970", at(r, 187, 10));
    // The column is 11 wide: nine digits and two blanks.
    EXPECT_EQ("123456789  ", at(r, 197, 11));
    EXPECT_EQ(" 3", at(r, 214, 2));
    // Amounts are right-aligned in ten columns: three blanks before the seven characters of
    // 4500.00.
    EXPECT_EQ("   4500.00", at(r, 354, 10));
    // The co-signer form shows the other person of the same deal.
    co_signer_frm* s = openParty("misc/cu601", 1);
    EXPECT_EQ("SIGNE", s->txtFirst->text().trimmed().toStdString());
    EXPECT_EQ("Co-Signer Information - JANE Q DOE", s->windowTitle().toStdString());
}

// Opens the form once for each row of the table. A vin starting with 1- goes by position 9, an
// unposted VIN record by 10 and a posted one by 20. An inquiry mode locks the form even with the
// three positions on, also when more text follows SALESINQUIRY, while SALESEDIT does not.
TEST_F(PartyForm, TheEditingRightFollowsTheRecordKindThePostingAndTheMode) {
    struct Case {
        const char* vin;
        bool posted;
        std::initializer_list<int> on;
        const char* mode;
        bool editable;
    } cases[] = {
        {"1-0000001", false, {9}, nullptr, true},
        {"1-0000001", false, {10, 20}, nullptr, false},
        {"VIN0000001", true, {10}, nullptr, false},
        {"VIN0000001", true, {20}, nullptr, true},
        {"VIN0000001", false, {10}, nullptr, true},
        {"VIN0000001", false, {9, 20}, nullptr, false},
        {"VIN0000001", false, {9, 10, 20}, "SALESINQUIRY", false},
        {"VIN0000001", false, {9, 10, 20}, "SALESINQUIRYx", false},
        {"VIN0000001", false, {9, 10, 20}, "SALESEDIT", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Has to be set before the form opens, since the test looks at the state the form has
        // right after opening.
        app.appGlobals.gcaccessoptions = rights(c.on);
        // A fresh number per case, D-1 to D-9, keeps the companion rows of one case away from the
        // next.
        const std::string customerNo = "D-" + std::to_string(++n);
        const long long recno =
            company.customer(customerNo, c.vin, {{"cu144", Value::logical(c.posted)}});
        // A null mode becomes an invalid QVariant, for which openParty passes the record number
        // alone.
        co_signer_frm* f =
            openParty("misc/cu600", recno, c.mode ? QVariant(QString(c.mode)) : QVariant());
        ASSERT_NE(nullptr, f);
        SCOPED_TRACE(std::string(c.vin) + (c.mode ? c.mode : ""));
        EXPECT_EQ(c.editable, f->editable);
        // A sample of text boxes, a credit field, a button and the province list; the casts give
        // the braced list one element type.
        for (QWidget* w : {static_cast<QWidget*>(f->txtFirst), static_cast<QWidget*>(f->txtSIN),
                           static_cast<QWidget*>(f->credit[9]), static_cast<QWidget*>(f->cmdClear),
                           static_cast<QWidget*>(f->txtProvince)})
            EXPECT_EQ(c.editable, w->isEnabled()) << w->objectName().toStdString();
        f->close();
        // Without the right nothing can be left or pressed: the text stays empty.
        if (!c.editable) {
            EXPECT_EQ("", result(*f));
        }
    }
}

// Checks the emptied text by columns, then that the stored row is unchanged.
TEST_F(PartyForm, InitializeEmptiesThePerson) {
    co_signer_frm* f = openParty("misc/cu600", dealWithParties("D-1"));
    ASSERT_NE(nullptr, f);
    f->cmdClear->click();
    f->close();
    const std::string r = result(*f);
    ASSERT_EQ(373u, r.size());
    // Columns 1 to 186 are everything in front of the birth date.
    EXPECT_EQ(std::string(186, ' '), r.substr(0, 186));
    // An empty date keeps its separators, so these ten columns are not blank.
    EXPECT_EQ("  /  /    ", at(r, 187, 10));
    // Columns 197 to 213: eleven for the S.I.N. and six for province and country.
    EXPECT_EQ(std::string(17, ' '), at(r, 197, 17));
    // Two counts of two columns and an amount of ten: 2 + 2 + 10 = 14.
    EXPECT_EQ(" 0 0      0.00", at(r, 214, 14));
    // Two counts and two amounts, 2 + 2 + 10 + 10 = 24, which end at column 373, the end of the
    // text.
    EXPECT_EQ(" 0 0      0.00      0.00", at(r, 350, 24));
    // Nothing is written by the form: the deal keeps its co-buyer.
    EXPECT_EQ("CARL", utf8::trim(stored("cu003", "D-1", "cu3a0").asString()));
}

TEST_F(PartyForm, TheCopyButtonsTakeNameAndAddressAndLeaveTheRest) {
    co_signer_frm* f = openParty("misc/cu600", dealWithParties("D-1"));
    ASSERT_NE(nullptr, f);
    // Copies the buyer; the text is rebuilt at once, so it can be read without leaving a field or
    // closing.
    f->cmdCOPY1->click();
    std::string r = result(*f);
    EXPECT_EQ("JANE", utf8::trim(at(r, 1, 20)));
    EXPECT_EQ("1 BUYER RD", utf8::trim(at(r, 46, 45)));
    EXPECT_EQ("K1A 0B1", utf8::trim(at(r, 156, 11)));
    // Province and country follow each other, three columns apiece, so ON is followed by one
    // blank.
    EXPECT_EQ("ON CAN", at(r, 208, 6));
    // The number and the birth date still belong to CARL, since a copy must not carry over or
    // clear them.
    EXPECT_EQ("123456789", utf8::trim(at(r, 197, 11)));
    EXPECT_EQ("01/02/1970", at(r, 187, 10));
    // On the co-buyer form the second button takes the co-signer, over the name and address that
    // the first one brought.
    f->cmdCOPY2->click();
    r = result(*f);
    EXPECT_EQ("SIGNE", utf8::trim(at(r, 1, 20)));
    EXPECT_EQ("HULL", utf8::trim(at(r, 136, 20)));
    EXPECT_EQ("123456789", utf8::trim(at(r, 197, 11)));
    co_signer_frm* s = openParty("misc/cu601", 1);
    // On the co-signer form the same button goes the other way. It finds CARL although the first
    // form now shows SIGNE, because that form has not written to the row.
    s->cmdCOPY2->click();
    EXPECT_EQ("CARL", utf8::trim(at(result(*s), 1, 20)));
    EXPECT_EQ("987654321", utf8::trim(at(result(*s), 197, 11)));
}

TEST_F(PartyForm, AUsCompanyGetsItsCaptionsAndTheSocialSecurityMask) {
    // Set before opening, so that the captions and the mask are built for this country.
    app.appGlobals.gccountry = "USA";
    co_signer_frm* f = openParty("misc/cu600", deal("D-1"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("State", f->lblProvince->text().toStdString());
    EXPECT_EQ("Zip Code", f->lblPostalCode->text().toStdString());
    EXPECT_EQ("S.S.N.", f->lblSIN->text().toStdString());
    EXPECT_EQ("999-99-9999", f->txtSIN->picture().mask().toStdString());
    // The separators are shown but not kept.
    f->txtSIN->setValue(Value::character("123456789"));
    // The mask adds two dashes to the nine digits, which fills the 11 columns; the result below
    // has blanks there in place of the dashes.
    EXPECT_EQ("123-45-6789", f->txtSIN->text().toStdString());
    ASSERT_TRUE(f->txtSIN->validate());
    EXPECT_EQ("123456789  ", at(result(*f), 197, 11));
}

TEST_F(PartyForm, APostalCodeTheDirectoryKnowsReplacesCityProvinceAndCountry) {
    company.add("cp001", {{"cp100", text("QUEBEC")},
                          {"cp101", text("QC")},
                          {"cp102", text("CAN")},
                          {"cp103", text("G1A 1A1")}});
    // Stored as QC before ON, so the check for ON in the first row proves that the list is sorted.
    company.add("cp002", {{"cp200", text("QC")}, {"cp201", text("QUEBEC")}});
    company.add("cp002", {{"cp200", text("ON")}, {"cp201", text("ONTARIO")}});
    co_signer_frm* f = openParty("misc/cu600", dealWithParties("D-1"));
    ASSERT_NE(nullptr, f);
    // The province list: cp002 in code order, then the blank row.
    ASSERT_EQ(3, f->txtProvince->rows().size());
    EXPECT_EQ("ON ", f->txtProvince->rows()[0][0].toStdString());
    // A typed city shows that the directory entry replaces even what the user has entered.
    f->txtCity->setValue(Value::character("TYPED CITY"));
    f->txtPostalCode->setFocus();
    f->txtPostalCode->setValue(Value::character("G1A 1A1"));
    ASSERT_TRUE(f->txtPostalCode->validate());
    EXPECT_EQ("QUEBEC", f->txtCity->text().trimmed().toStdString());
    EXPECT_EQ("QC", f->txtProvince->value().trimmed().toStdString());
    EXPECT_EQ("CAN", f->txtCountry->value().trimmed().toStdString());
    // The filled-in values must reach the result too, not just the controls.
    EXPECT_EQ("QC CAN", at(result(*f), 208, 6));
    // A code the directory does not know leaves them.
    f->txtPostalCode->setValue(Value::character("Z9Z 9Z9"));
    // An unknown code is still accepted; it is the fill that does not happen.
    ASSERT_TRUE(f->txtPostalCode->validate());
    EXPECT_EQ("QUEBEC", f->txtCity->text().trimmed().toStdString());
}

// A company with the ledger's currencies and an installation that keeps an
// error log; its deal D-1 has a co-buyer with a S.I.N.
class PartyCompany : public ::testing::Test {
  protected:
    PartyCompany() {
        const std::string root = dir.path().toStdString();
        auto catalogue = customerCatalogue();
        // The tables are declared before the installation is built from this catalogue.
        framework::declareSystemTables(*catalogue);
        framework::declareErrorLogTable(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Ledger});
        // The location is built on the installation, so this one comes first.
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "LOC1", true);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        // Position 10 is enough here, because the deal has a VIN number and is not posted.
        app.appGlobals.gcaccessoptions = rights({10});
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
        registerDealForms(forms);
        // A session of its own, which ends with the constructor; each test then opens its own on
        // the stored rows.
        db::Session seed(*location);
        seed.use("cu001").append(
            {{"cu100", text(kCompany)}, {"cu1d9", text("D-1")}, {"cu101", text("VIN0000001")}});
        seed.use("cu003").append({{"cu300", text(kCompany)},
                                  {"cu301", text("D-1")},
                                  {"cu3a0", text("CARL")},
                                  {"cu3a9", Value::date(Date::fromYmd(1970, 1, 2))},
                                  {"cu3c0", text(kSin)}});
    }

    static constexpr const char* kSin = "123456789";
    // Declared first and so destroyed last, after the installation and location that keep their
    // files in it.
    QTemporaryDir dir;
    // Optional because it needs the directory's path and the finished catalogue, which exist only
    // in the constructor's body.
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
};

TEST_F(PartyCompany, TheCountryListHoldsTheCompanysCurrenciesWithARate) {
    db::Session seed(*location);
    db::Cursor& cr001 = seed.use("cr001");
    const auto currency = [&](const char* company, const char* code, const char* rate) {
        cr001.append({{"cr100", text(company)},
                      {"cr101", text(code)},
                      {"cr102", Value::numeric(Decimal::parse(rate))},
                      {"cr103", text(std::string(code) + " DOLLAR")}});
    };
    // Four currencies test three rules at once: EUR drops out for its zero rate and AUS as another
    // company's, and CAN comes before USA although it was added later. The list ends with a blank
    // row of three spaces.
    currency(kCompany, "USA", "1.35");
    currency(kCompany, "CAN", "1");
    currency(kCompany, "EUR", "0");
    currency(kOtherCompany, "AUS", "0.9");
    // The record number of the one cu001 row that the constructor stored.
    QVariant argument = 1LL;
    std::unique_ptr<framework::ui::cbaseform> form(forms.create("misc/cu600", context, &argument));
    ASSERT_TRUE(form->start());
    auto* f = dynamic_cast<co_signer_frm*>(form.get());
    QStringList codes;
    for (const QStringList& row : f->txtCountry->rows()) codes << row[0];
    EXPECT_EQ((QStringList{"CAN", "USA", "   "}), codes);
    EXPECT_EQ("CAN DOLLAR", f->txtCountry->rows()[0][1].toStdString());
    // Released before the unique_ptr deletes the form.
    form->release();
}

TEST_F(PartyCompany, TheSinOfACoBuyerStaysOutOfTheErrorLog) {
    QVariant argument = 1LL;
    std::unique_ptr<framework::ui::cbaseform> form(forms.create("misc/cu600", context, &argument));
    ASSERT_TRUE(form->start());
    form->show();
    // Qt gives keyboard focus only within the active window, so the form has to be active before
    // setFocus below.
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    auto* f = dynamic_cast<co_signer_frm*>(form.get());
    f->txtSIN->setFocus();
    ASSERT_TRUE(f->txtSIN->validate());
    // Makes sure that the form really holds the number when the error is handled; otherwise
    // finding nothing in the log would prove nothing.
    ASSERT_NE(-1, f->uRetVal().toString().indexOf(kSin));

    framework::ErrorHandler handler({&messages, &*location, &app.appGlobals, &app});
    framework::ErrorInfo info;
    try {
        // Thrown and caught at once because std::current_exception gives an exception only inside
        // a handler.
        throw db::DbError(db::err::kStringTooLong, "cu3c0");
    } catch (...) {
        info = framework::describeError(std::current_exception());
    }
    // Hands over the form's open session, through which the co-buyer's record is within the
    // handler's reach.
    info.session = f->session();
    // The handler is expected to show one message, which is answered with OK.
    messages.expect("", mb::kAnswerOk);
    handler.handleerror(info, false);

    // A separate session reads what was actually stored in the log.
    db::Session reader(*location);
    db::Cursor& log = reader.use(framework::kErrorLogTable);
    ASSERT_EQ(1, log.recordCount());
    log.goTop();
    std::string everything;
    // Joins the text fields, with a line feed after each so that digits of two neighbours cannot
    // run together into a false match.
    for (const db::FieldDecl& field : log.structure().fields)
        if (log.value(field.name).isText()) everything += log.text(field.name) + "\n";
    // The number plain and in groups of three, and the birth date as shown and as year, month,
    // day.
    for (const char* secret : {"123456789", "123 456 789", "01/02/1970", "19700102"})
        EXPECT_EQ(std::string::npos, everything.find(secret)) << secret;
    form->release();
}

TEST_F(PartyCompany, BrowseAndItsExportsOfTheDealRecordNeverShowTheSinOrTheBirthDate) {
    db::Session session(*location);
    db::Cursor& cu003 = session.use("cu003");
    const std::vector<std::string> visible = shell::visibleFields(cu003);
    // Tries each field in three ways: in the visible list, by name in a field list and in a
    // filter, where the matching rows would give the value away.
    for (const char* secret : {"cu3a9", "cu3b9", "cu3c0", "cu3c2"}) {
        EXPECT_EQ(visible.end(), std::find(visible.begin(), visible.end(), secret)) << secret;
        EXPECT_FALSE(shell::checkFieldList(cu003, secret).error.empty()) << secret;
        EXPECT_FALSE(shell::checkFilter(cu003, std::string(secret) + " = \"1\"").empty()) << secret;
    }
    // An empty field list stands for the default selection, whose fields are then exported.
    const shell::FieldListCheck all = shell::checkFieldList(cu003, "");
    ASSERT_TRUE(all.error.empty());
    const std::filesystem::path csv = std::filesystem::path(dir.path().toStdString()) / "cu003.csv";
    {
        report::SessionData data(session, "cu003");
        report::writeCsv(data, csv.string(), all.fields);
    }
    std::ifstream in(csv);
    std::stringstream content;
    content << in.rdbuf();
    // Proves that the row was written, without which the two checks below would pass on an empty
    // file.
    EXPECT_NE(std::string::npos, content.str().find("CARL"));
    EXPECT_EQ(std::string::npos, content.str().find(kSin));
    // The year alone is looked for, so the birth date is found whatever the order of day and
    // month.
    EXPECT_EQ(std::string::npos, content.str().find("1970"));
}

}  // namespace
}  // namespace torq::customers::ui
