// The history screens' test company and writers.
#include "history_screens.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "customers/customer_tables.h"
#include "framework/app_ids.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "service/ui/ro_history_forms.h"
#include "service/ui/sa_setup.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui::testing {

// Builds a throwaway company database for each test and gives tests ways to fill it, count its
// rows and drive forms over it. The constructor creates the tables, the installation and the
// location, then points the form context at the fixture's own members. The writers and counters
// open their own session on that location, while recorder() reads through the session of the form
// under test. A form has to be closed before the location goes away, an order the destructor
// keeps.
Value text(const std::string& s) {
    return Value::character(s);
}
// Takes the amount as text, so "60.00" does not pass through a binary floating-point number on its
// way to Decimal.
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

std::shared_ptr<db::Catalogue> historyCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    framework::declareAuditAndIdTables(*catalogue);
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    parts::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    service::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Receivables});
    return catalogue;
}

HistoryScreensTest::HistoryScreensTest() {
    const std::shared_ptr<db::Catalogue> catalogue = historyCatalogue();
    const std::string root = dir.path().toStdString();
    // The location is built on the installation, so the two are created in this order and reset in
    // the reverse one. The context below keeps a plain pointer into the optional, valid only until
    // location is reset.
    installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
    location.emplace(*installation, "COMPANY", true);
    app.appGlobals.gcdealercode = kCompany;
    app.appGlobals.gcdealername = "TORQ MOTORS";
    app.appGlobals.gcaddress = "1 MAIN ST";
    app.appGlobals.gcdealertype = "NV";
    app.appGlobals.gccountry = "CAN";
    app.appGlobals.gcprovince = "ON";
    app.appGlobals.gcid = "CLERK";
    app.appGlobals.gcaccessoptions = QString(200, '0');
    app.appGlobals.gccompaccessoptions = QString(200, '0');
    registerRoHistoryForms(forms);
    registerSalesAnalysisForms(forms);
    context.app = &app;
    context.messages = &messages;
    context.location = &*location;
    context.forms = &forms;
    db::Session writer(*location);
    writer.use("de001").append({{"de100", text(kCompany)}});
    writer.use("de_setup").append({});
}

HistoryScreensTest::~HistoryScreensTest() {
    // The form goes first because its session works on the location that the next line destroys.
    closeForm();
    location.reset();
    installation.reset();
}

long long HistoryScreensTest::put(const std::string& table, const db::FieldValues& values) {
    db::Session writer(*location);
    db::Cursor& c = writer.use(table);
    c.append(values);
    return c.recno();
}

// The company argument goes into the header and every line, so a document of another company stays
// consistent. Replacing oe100 or oe101 through `more` changes the header alone; the lines still
// carry the arguments.
void HistoryScreensTest::document(const std::string& number, Date closed,
                                  const db::FieldValues& more, int labour, int parts,
                                  const std::string& company) {
    db::FieldValues v = {{"oe100", text(company)},
                         {"oe101", text(number)},
                         {"oe102", Value::date(closed)},
                         {"oe132", Value::date(closed)},
                         {"oe103", text("1FTFW1E50MFA00001")},
                         {"oe146", text("RO")},
                         {"oe147", text("H")},
                         {"oe154", text("C100")},
                         {"oe104", text("JOHN")},
                         {"oe106", text("SMITH")},
                         {"oe150", num("60.00")}};
    for (const auto& f : more) {
        // A field already in the defaults is overwritten in place, so no field is appended twice:
        // passing oe150 replaces the 60.00, while a field missing from the list is added at the
        // end.
        auto it = std::find_if(v.begin(), v.end(), [&](auto& e) { return e.first == f.first; });
        if (it != v.end())
            it->second = f.second;
        else
            v.push_back(f);
    }
    db::Session writer(*location);
    // Header and lines are written in one unit, committed only after the last line is in.
    db::Session::Transaction unit(writer);
    writer.use("oe001h").append(v);
    db::Cursor& labourLines = writer.use("oe002h");
    db::Cursor& partsLines = writer.use("oe003h");
    for (int i = 1; i <= labour; ++i)
        labourLines.append({{"oe200", text(company)},
                            {"oe201", text(number)},
                            {"oe202", whole(i)},
                            {"oe203", text("OIL")},
                            {"oe205", num("30.00")}});
    // The parts lines keep oe302 at 1 and count up in oe303, whereas labour lines count in oe202.
    // A count of zero writes no lines.
    for (int i = 1; i <= parts; ++i)
        partsLines.append({{"oe300", text(company)},
                           {"oe301", text(number)},
                           {"oe302", whole(1)},
                           {"oe303", whole(i)}});
    unit.commit();
}

void HistoryScreensTest::receivable(const std::string& number, const std::string& customer,
                                    const char* line, const char* amount,
                                    const std::string& table) {
    // The field prefix follows the table: "ar002" gives ar200 to ar206, and any other name gives
    // ar100 to ar106. The line must be exactly two spaces and a zero to be typed INV; a bare "0"
    // becomes PMT.
    const std::string p = table == "ar002" ? "ar2" : "ar1";
    put(table, {{p + "00", text(kCompany)},
                {p + "01", text(customer)},
                {p + "02", text(number)},
                {p + "03", text(line)},
                {p + "04", text(std::string(line) == "  0" ? "INV" : "PMT")},
                {p + "06", num(amount)}});
}

long long HistoryScreensTest::count(const std::string& table, const std::string& condition) {
    db::Session reader(*location);
    reader.setDeleted(true);
    db::Cursor& c = reader.use(table);
    return condition.empty() ? c.count() : c.count(db::Condition(condition));
}

long long HistoryScreensTest::allRows(const std::string& table) {
    db::Session reader(*location);
    return reader.use(table).recordCount();
}

void HistoryScreensTest::closeForm() {
    // Safe to call with no form or twice, since the QPointer is null once the form is destroyed
    // and deleting null does nothing. Pending deferred deletes are delivered first, so the direct
    // delete only reaches a form that is still alive.
    if (form && !form->isReleased()) form->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete form.data();
}

namespace {

// Notes its name and argument in the constructor, so the entry exists even before Init() runs.
// Without an argument the entry is the name followed by one space.
class Answer : public framework::ui::cbaseform {
  public:
    Answer(const framework::ui::FormContext& context, QVariant* argument, QString answer,
           QStringList& opened, const QString& name)
        : cbaseform(context), answer_(std::move(answer)) {
        setModalForm(true);
        opened << name + " " + (argument ? argument->toString() : QString());
    }
    bool Init() override {
        cbaseform::Init();
        setRetVal(answer_);
        // The zero timer fires when control is back in the event loop, so the release comes after
        // Init() has returned true.
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }

  private:
    QString answer_;
};

}  // namespace

void HistoryScreensTest::answerWith(const QString& name, const QString& answer) {
    forms.add(name, [this, name, answer](const framework::ui::FormContext& c, QVariant* a) {
        return new Answer(c, a, answer, opened, name);
    });
}

// The form is looked up when the previewer is called, not when it is made. start() sets `form`
// only after the form's own start() succeeds, so a preview has to come after that. The number is
// read only for the kPrintDetail alias and stays empty for others.
std::function<void(const std::string&, const std::string&)> HistoryScreensTest::recorder() {
    return [this](const std::string& layout, const std::string& alias) {
        db::Session& data = *form->session();
        Shown s{layout, ""};
        if (alias == kPrintDetail) s.number = data.cursor("header1x").text("number");
        shown.push_back(s);
    };
}

}  // namespace torq::service::ui::testing
