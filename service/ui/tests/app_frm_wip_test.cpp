// The appointment book's work in progress, day summary, to-do memo and
// prints driven offscreen, with the request forms, the vehicle forms and
// the budget screen replaced where a test needs an answer; the request
// forms, the budget screen and the service report screen on their own; and
// the prints' and reports' PDFs read back through pdftotext.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "service/app_prints.h"
#include "service/ro_summary.h"
#include "service/schedule_list.h"
#include "service/service_tables.h"
#include "service/sv_report.h"
#include "service/ui/app_frm.h"
#include "service/ui/app_frm1.h"
#include "service/ui/cu_frm22.h"
#include "service/ui/cu_frm23.h"
#include "service/ui/sv_setup.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::cbaseform;
using framework::ui::FormContext;

constexpr const char* kCompany = "SVC";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

using torq::testing::pdfText;

class WipScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-wip-ui-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        parts::declareTables(*catalogue);
        declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        shell::NewCompany company;
        company.code = kCompany;
        shell::ensureCompanySettings(*session_, company);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "TORQ MOTORS";
        app.appGlobals.gcdealertype = "NV";
        registerAppointmentForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        form.reset();
        session_.reset();
        location_.reset();
        installation_.reset();
        report::setMessageHook(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    long long add(const std::string& table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "fixture_add");
        c.append(values);
        const long long row = c.recno();
        session_->close("fixture_add");
        return row;
    }
    Value field(const std::string& table, long long row, const char* name) {
        db::Cursor& c = session_->use(table, "fixture_get");
        c.go(row);
        const Value v = c.value(name);
        session_->close("fixture_get");
        return v;
    }
    // `name` opens a stand-in that records its arguments and runs `act` with them.
    void stub(const QString& name, std::function<void(const QStringList&)> act = {}) {
        registry.add(name, framework::testing::answering(
                               [this, name, act](QVariant* a) -> std::optional<QVariant> {
                                   const QStringList args = a ? a->toStringList() : QStringList();
                                   opened << name + " " + args.join("|");
                                   if (act) act(args);
                                   return std::nullopt;
                               }));
    }
    // CU_FRM22 / CU_FRM23 replaced by a user who takes (or cancels) the request.
    void requestAnswer(const QString& name, bool take) {
        stub(name, [this, name, take](const QStringList& args) {
            if (!take) return;
            WipContext ctx;
            ctx.company = kCompany;
            ctx.stockPrefix = app.appGlobals.gcvehicleinventory.toStdString();
            const PendingKind kind = name == "CU_FRM23" ? PendingKind::Stock
                                     : args.value(2) == "INTER-COMPANY"
                                         ? PendingKind::SaleOtherCompany
                                         : PendingKind::Sale;
            setPendingMarkByKey(*session_, ctx, kind, args.value(0).toStdString(), "*");
        });
    }
    APP_FRM& open() {
        form = std::make_unique<APP_FRM>(context, nullptr);
        form->setFormClass("APP_FRM");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    void showWorkInProgress() {
        form->pgfSide->setCurrentIndex(form->pgfSide->getpagenumber("Work in Progress") - 1);
    }
    static void select(QTableWidget* list, int row) {
        list->clearSelection();
        if (row >= 0) list->selectRow(row);
    }
    static QStringList lines(const QTableWidget* list) {
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) out << list->item(r, 0)->text();
        return out;
    }
    std::string printPdf(const char* layout, const char* cursor) {
        return printPdf(*session_, layout, cursor);
    }
    std::string printPdf(db::Session& data, const char* layout, const char* cursor) {
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string(layout) + ".pdf")).string();
        data.select(cursor);
        {
            report::SessionData rows(data, cursor);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        return pdfText(request.fileName);
    }
    void deliveryRequest() {
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text("C-1")},
                      {"cu101", text("V-PENDING")},
                      {"cu1i5", text("1FTPENDINGVIN")},
                      {"cu102", text("ANN")},
                      {"cu104", text("LEE")},
                      {"cu112", text("555-1234")},
                      {"cu145", whole(2021)},
                      {"cu1a7", text("STK-1")}});
        add("cu004", {{"cu400", text(kCompany)},
                      {"cu401", text("C-1")},
                      {"cu414", text("+")},
                      {"cu404", Value::logical(true)},
                      {"cu408", Value::logical(true)},
                      {"cu403", text("HAND OVER SATURDAY")}});
    }

    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    std::unique_ptr<APP_FRM> form;
};

TEST_F(WipScreenTest, TakingAPendingSaleFillsThePanelAndDropsItFromTheList) {
    deliveryRequest();
    requestAnswer("CU_FRM22", true);
    open();
    ASSERT_EQ(4, form->lstResultsPending->rowCount());
    select(form->lstResultsPending, 1);
    form->takePendingSale();
    EXPECT_EQ("CU_FRM22 C-1|X| ", opened.value(0));
    EXPECT_TRUE(form->newcust);
    EXPECT_FALSE(form->newcustic);
    EXPECT_EQ("1FTPENDINGVIN", form->txtVIN->text());  // "-" second in cu101
    EXPECT_EQ("ANN", form->txtFName->text());
    EXPECT_EQ("LEE", form->txtLName->text());
    EXPECT_EQ(2021, form->spnYear->value());
    EXPECT_EQ("SAFETY, PAINT/BODY\rHAND OVER SATURDAY",
              form->edtDesc->toPlainText().replace('\n', '\r'));
    EXPECT_EQ("C-1", form->ccustno);
    EXPECT_EQ("STK-1", form->lblStockNo->text());
    EXPECT_FALSE(form->modify_flg);
    EXPECT_EQ(0, form->lstResultsPending->rowCount());
}

TEST_F(WipScreenTest, ACancelledRequestLeavesThePanelAndTheListAsTheyWere) {
    deliveryRequest();
    const long long vehicle =
        add("ve001", {{"ve100", text("V9")}, {"ve111", text("S9")}, {"ve1g7", text("+")}});
    requestAnswer("CU_FRM22", false);
    requestAnswer("CU_FRM23", false);
    open();
    form->txtLName->setText("TYPED");
    form->edtDesc->setPlainText("KEEP ME");
    select(form->lstResultsPending, 0);
    form->takePendingSale();
    select(form->lstResultsPendingSTOCK, 0);
    form->takePendingStock();
    EXPECT_EQ("TYPED", form->txtLName->text());
    EXPECT_EQ("KEEP ME", form->edtDesc->toPlainText());
    EXPECT_FALSE(form->newcust);
    EXPECT_EQ(4, form->lstResultsPending->rowCount());
    EXPECT_EQ(3, form->lstResultsPendingSTOCK->rowCount());
    EXPECT_EQ("+", field("ve001", vehicle, "ve1g7").asString());
    EXPECT_EQ(2, opened.size());
}

TEST_F(WipScreenTest, TakingAStockVehicleFillsTheInternalAccount) {
    add("ve001", {{"ve100", text("V9")},
                  {"ve111", text("S9")},
                  {"ve1g7", text("+")},
                  {"ve101", whole(2019)},
                  {"ve1g3", Value::logical(true)},
                  {"ve1g4", text("WAX")},
                  {"ve1f7", text("LOT PREP")}});
    requestAnswer("CU_FRM23", true);
    open();
    form->txtCompany->setText("UNTOUCHED");
    select(form->lstResultsPendingSTOCK, 0);
    form->takePendingStock();
    EXPECT_EQ("CU_FRM23 V9|X| ", opened.value(0));
    EXPECT_EQ("[INTERNAL]", form->txtVIN->text());
    EXPECT_EQ("S9", form->txtStockNo->text());
    EXPECT_EQ("Internal", form->txtFName->text());
    EXPECT_EQ("Account", form->txtLName->text());
    EXPECT_EQ("UNTOUCHED", form->txtCompany->text());
    EXPECT_EQ(2019, form->spnYear->value());
    EXPECT_EQ("WAX\rLOT PREP", form->edtDesc->toPlainText().replace('\n', '\r'));
    EXPECT_EQ("V9", form->ccustno);
    EXPECT_TRUE(form->cmdToggleView1->isEnabled());
    EXPECT_EQ(0, form->lstResultsPendingSTOCK->rowCount());
}

TEST_F(WipScreenTest, SeparatorsAndEmptyListsDoNothing) {
    deliveryRequest();
    stub("CU_FRM22");
    stub("VE_AUTO");
    open();
    select(form->lstResultsPending, 3);  // the separator
    form->takePendingSale();
    form->removePending(false);
    select(form->lstResultsPendingSTOCK, -1);  // empty list
    form->takePendingStock();
    form->removePending(true);
    form->approvePending();
    form->openStockVehicle(form->lstNewVehiclesSTOCK);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WipScreenTest, RemovalAndApprovalAskTheirQuestionsAndWriteOnlyOnYes) {
    deliveryRequest();
    const long long line = add("oe002", {{"oe200", text(kCompany)},
                                         {"oe201", text("0000012")},
                                         {"oe203", text("BRAKES")},
                                         {"oe211", text("T1")},
                                         {"oe228", Value::logical(true)}});
    open();
    messages.expect("ARE YOU SURE YOU WANT TO DELETE\nTHE \"PENDING VEHICLE SALES R.O.\"?",
                    mb::kAnswerNo);
    select(form->lstResultsPending, 0);
    form->removePending(false);
    EXPECT_EQ(4, form->lstResultsPending->rowCount());
    messages.expect("DELETE", mb::kAnswerYes);
    select(form->lstResultsPending, 0);
    form->removePending(false);
    EXPECT_EQ(0, form->lstResultsPending->rowCount());
    EXPECT_EQ(" ", field("cu004", 1, "cu414").asString());
    ASSERT_EQ(2u, messages.shown.size());
    EXPECT_EQ(kWarningTitle, messages.shown[0].title);
    EXPECT_EQ(mb::kYesNo | mb::kExclamation | mb::kDefaultSecond, messages.shown[0].type);

    EXPECT_EQ((QStringList{"RO# 0000012 BRAKES [T1]"}), lines(form->lstResultsApproval));
    messages.expect(
        "ARE YOU SURE YOU WANT TO APPROVE THE \"PENDING OP CODE\"?\n  RO# 0000012 BRAKES [T1]",
        mb::kAnswerYes);
    select(form->lstResultsApproval, 0);
    form->approvePending();
    EXPECT_FALSE(field("oe002", line, "oe228").asBool());
    EXPECT_EQ(0, form->lstResultsApproval->rowCount());
}

TEST_F(WipScreenTest, AStockVehicleOpensTheMasterFormOfTheDealerType) {
    const long long row =
        add("ve001",
            {{"ve100", text("V1")}, {"ve111", text("S1")}, {"ve1i0", Value::date(Date::today())}});
    for (const char* name : {"VE_AUTO", "VE_RV", "VE_BOAT"}) stub(name);
    const struct {
        const char* type;
        const char* opens;
    } cases[] = {{"NV", "VE_AUTO"}, {"RV", "VE_RV"}, {"MA", "VE_BOAT"}, {"ZZ", nullptr}};
    open();
    showWorkInProgress();
    ASSERT_EQ(1, form->lstNewVehiclesSTOCK->rowCount());
    for (const auto& c : cases) {
        opened.clear();
        app.appGlobals.gcdealertype = c.type;
        select(form->lstNewVehiclesSTOCK, 0);
        form->openStockVehicle(form->lstNewVehiclesSTOCK);
        if (c.opens)
            EXPECT_EQ(QString(c.opens) + " C" + QString::number(row).rightJustified(10),
                      opened.value(0));
        else
            EXPECT_TRUE(opened.isEmpty()) << c.type;
    }
}

TEST_F(WipScreenTest, TheStockListsAreReadOnceWhenTheirPageFirstShows) {
    // One vehicle of each list, then one added while the book is open.
    const auto vehicle = [this](const char* stock, Date inStock) {
        add("ve001", {{"ve100", text(stock)},
                      {"ve111", text(stock)},
                      {"ve101", whole(2024)},
                      {"ve102", text("TORINO")},
                      {"ve1i0", Value::date(inStock)}});
    };
    vehicle("S1", Date::today());
    vehicle("S2", Date::today().addDays(-400));
    open();
    EXPECT_EQ(0, form->lstNewVehiclesSTOCK->rowCount());
    EXPECT_EQ(0, form->lstOtherVehiclesSTOCK->rowCount());
    showWorkInProgress();
    ASSERT_EQ(1, form->lstNewVehiclesSTOCK->rowCount());
    ASSERT_EQ(1, form->lstOtherVehiclesSTOCK->rowCount());
    EXPECT_EQ("S1", form->lstNewVehiclesSTOCK->item(0, 0)->text().trimmed());
    EXPECT_EQ("2024 TORINO", form->lstNewVehiclesSTOCK->item(0, 1)->text().trimmed());
    EXPECT_EQ("S2", form->lstOtherVehiclesSTOCK->item(0, 0)->text().trimmed());
    // The lists stay the snapshot they were as the page shows again.
    vehicle("S3", Date::today());
    form->pgfSide->setCurrentIndex(0);
    showWorkInProgress();
    EXPECT_EQ(1, form->lstNewVehiclesSTOCK->rowCount());
    EXPECT_EQ(1, form->stockLists().recent.size());
}

TEST_F(WipScreenTest, TechniciansBudgetsAndTheDaySummary) {
    add("sp004", {{"sp400", text(kCompany)}, {"sp401", text("T1")}, {"sp402", text("AL")}});
    add("sp004", {{"sp400", text(kCompany)},
                  {"sp401", text("T2")},
                  {"sp402", text("BO")},
                  {"sp407", Value::logical(true)}});
    add("oe001", {{"oe100", text(kCompany)},
                  {"oe101", text("0000001")},
                  {"oe146", text("RO")},
                  {"oe102", Value::date(Date::today())},
                  {"oe150", num("50.00")}});
    stub("APP_FRM1", [this](const QStringList&) {
        saveDailyBudgets(*session_, {Decimal(), Decimal::parse("200.00"), Decimal()});
    });
    open();
    // The list is read when it opens; the blank row is chosen before and after.
    framework::ui::ccombobox& technicians = *form->cmbTECHNICIAN;
    EXPECT_EQ(1, technicians.count());
    EXPECT_EQ("", technicians.value().trimmed());
    technicians.showPopup();
    technicians.hidePopup();
    ASSERT_EQ(2, technicians.count());
    EXPECT_EQ("T1", technicians.rows()[0].value(1).trimmed());
    EXPECT_EQ("", technicians.rows()[1].value(1).trimmed());
    EXPECT_EQ(1, technicians.currentIndex());
    for (QLabel* label : {form->txtINpercentage, form->txtCPpercentage, form->txtWRpercentage})
        EXPECT_EQ("100%", label->text());

    form->budgetClicked();  // no right: nothing opens
    EXPECT_TRUE(opened.isEmpty());
    app.appGlobals.gcaccessoptions = QString(39, '0') + "1";
    form->budgetClicked();
    EXPECT_EQ(1, opened.size());
    EXPECT_EQ("25%", form->txtCPpercentage->text());
    EXPECT_EQ("100%", form->txtINpercentage->text());
}

TEST_F(WipScreenTest, TheMemoIsStoredOnLeavingAndTheArrowsPageMonths) {
    open();
    const QString key = form->txtToDoList->text();
    form->edtToDoList->setPlainText("ORDER FILTERS");
    form->nextTodoMonth();
    EXPECT_EQ(QString::fromStdString(todoNextKey(key.toStdString())), form->txtToDoList->text());
    EXPECT_EQ("", form->edtToDoList->toPlainText());
    form->previousTodoMonth();
    EXPECT_EQ(key, form->txtToDoList->text());
    EXPECT_EQ("ORDER FILTERS", form->edtToDoList->toPlainText());

    std::vector<std::string> previewed;
    form->previewPrint = [&](const std::string& layout) { previewed.push_back(layout); };
    form->printTodoYear();
    EXPECT_EQ((std::vector<std::string>{"APP110"}), previewed);
    form->txtPrintDate->clear();
    form->printDay();
    form->printOpenAppointments();
    form->printOpenRepairOrders();
    EXPECT_EQ(1u, previewed.size());
    EXPECT_FALSE(session_->isOpen(kDetailCursor));
}

TEST_F(WipScreenTest, PrintPdfsShowTheirRows) {
    const Date today = Date::today();
    const auto appointment = [&](int bay, const char* time, const char* name, bool closed,
                                 const char* customer) {
        add("ap002", {{"ap200", text(kCompany)},
                      {"ap201", Value::date(today)},
                      {"ap202", whole(bay)},
                      {"ap203", text(time)},
                      {"ap207", text(name)},
                      {"ap204", text(customer)},
                      {"ap221", text(customer)},
                      {"ap222", Value::logical(closed)},
                      {"ap219", whole(30)}});
    };
    appointment(3, "08:00", "CLOSEDTHREE", true, "[INTERNAL]");
    appointment(3, "09:00", "OPENTHREE", false, "C-2");
    appointment(4, "10:00", "CLOSEDFOUR", true, "C-3");
    std::vector<Bay> bays(kBays);
    for (int i = 0; i < kBays; ++i) {
        bays[size_t(i)].number = i + 1;
        bays[size_t(i)].inUse = true;
    }
    ScheduleListContext list;
    list.company = kCompany;
    std::vector<long long> rows;
    for (const ScheduleLine& l : get_schedule_list(*session_, list, bays, today, "CLOSED"))
        if (!l.time.empty()) rows.push_back(l.row);
    AppPrintContext ctx{kCompany, "TORQ MOTORS", "1 MAIN ST", ""};
    ASSERT_EQ(1, printDaySchedule(*session_, ctx, rows, 3, "TODAY"));
    std::string pdf = printPdf(kScheduleLayout, kDetailCursor);
    EXPECT_NE(std::string::npos, pdf.find("APPOINTMENT SCHEDULE by DATE & TIME")) << pdf;
    EXPECT_NE(std::string::npos, pdf.find("CLOSEDTHREE")) << pdf;
    EXPECT_EQ(std::string::npos, pdf.find("OPENTHREE")) << pdf;
    EXPECT_EQ(std::string::npos, pdf.find("CLOSEDFOUR")) << pdf;
    closeAppPrint(*session_);

    add("oe001",
        {{"oe100", text(kCompany)}, {"oe101", text("0000009")}, {"oe106", text("ROCUSTOMER")}});
    for (int n = 1; n <= 3; ++n)
        add("oe002", {{"oe200", text(kCompany)},
                      {"oe201", text("0000009")},
                      {"oe202", whole(n)},
                      {"oe204", text("LINEDESC" + std::to_string(n))}});
    ASSERT_EQ(3, printOpenRepairOrders(*session_, ctx, "     "));
    pdf = printPdf(kScheduleLayout, kDetailCursor);
    for (const char* phrase : {"Technician:", "LINEDESC1", "LINEDESC2", "LINEDESC3", "ROCUSTOMER"})
        EXPECT_NE(std::string::npos, pdf.find(phrase)) << phrase << "\n" << pdf;
    closeAppPrint(*session_);

    storeTodoMemo(*session_, kCompany, "MAR2025", "CALL THE PAINT SHOP");
    ASSERT_EQ(1, printTodoYear(*session_, ctx, "MAR2025"));
    pdf = printPdf(kMemoLayout, kDetailCursor);
    EXPECT_NE(std::string::npos, pdf.find("CALL THE PAINT SHOP")) << pdf;
    EXPECT_NE(std::string::npos, pdf.find("For: 2025")) << pdf;
    closeAppPrint(*session_);
}

TEST_F(WipScreenTest, RequestFormsTakeOrLeaveTheMark) {
    deliveryRequest();
    const long long vehicle =
        add("ve001", {{"ve100", text("V9")}, {"ve111", text("S9")}, {"ve1g7", text("+")}});
    QVariant sale(QStringList{"C-1", "X", " "});
    CU_FRM22 cancelled(context, &sale);
    ASSERT_TRUE(cancelled.start());
    EXPECT_EQ("STK-1 : ANN LEE", cancelled.lblCustomer->text());
    EXPECT_EQ("SAFETY, PAINT/BODY", cancelled.lblItems->text());
    cancelled.cancel();
    EXPECT_EQ("+", field("cu004", 1, "cu414").asString());
    CU_FRM22 taken(context, &sale);
    ASSERT_TRUE(taken.start());
    taken.take();
    EXPECT_EQ("*", field("cu004", 1, "cu414").asString());

    QVariant stock(QStringList{"V9", "X", " "});
    CU_FRM23 stockForm(context, &stock);
    ASSERT_TRUE(stockForm.start());
    stockForm.take();
    EXPECT_EQ("*", field("ve001", vehicle, "ve1g7").asString());
    QVariant nobody(QStringList{"NOBODY", "X", " "});
    CU_FRM22 missing(context, &nobody);
    EXPECT_FALSE(missing.start());
}

TEST_F(WipScreenTest, BudgetScreenStoresTheThreeAmounts) {
    APP_FRM1 budgets(context, nullptr);
    ASSERT_TRUE(budgets.start());
    budgets.txtInternal->setText("100.00");
    budgets.txtCustomerPay->setText("-1");
    messages.expect("INVALID BUDGET AMOUNT", mb::kAnswerOk);
    EXPECT_FALSE(budgets.accept_());
    EXPECT_TRUE(readDailyBudgets(*session_).internal.isZero());
    budgets.txtCustomerPay->setText("250.5");
    budgets.txtWarranty->setText("75");
    EXPECT_TRUE(budgets.accept_());
    const DailyBudgets read = readDailyBudgets(*session_);
    EXPECT_EQ(Decimal::parse("100.00"), read.internal);
    EXPECT_EQ(Decimal::parse("250.50"), read.customerPay);
    EXPECT_EQ(Decimal::parse("75.00"), read.warranty);
}

TEST_F(WipScreenTest, ServiceReportScreenOptionsDatesAndOutput) {
    add("sp004", {{"sp400", text(kCompany)}, {"sp401", text("T1")}, {"sp402", text("ALICE")}});
    const Date closed = Date::fromYmd(Date::today().year(), 1, 15);
    add("oe001h", {{"oe100", text(kCompany)},
                   {"oe101", text("0000001")},
                   {"oe147", text("H")},
                   {"oe146", text("RO")},
                   {"oe102", Value::date(closed)},
                   {"oe132", Value::date(closed)},
                   {"oe106", text("OURCUSTOMER")}});
    add("oe002h", {{"oe200", text(kCompany)},
                   {"oe201", text("0000001")},
                   {"oe202", whole(1)},
                   {"oe211", text("T1")},
                   {"oe206", num("2.00")},
                   {"oe205", num("80.00")}});
    // A second company's order of the same range is never reported.
    add("oe001h", {{"oe100", text("OTHER")},
                   {"oe101", text("0000002")},
                   {"oe147", text("H")},
                   {"oe132", Value::date(closed)},
                   {"oe106", text("THEIRCUSTOMER")}});
    add("oe002h", {{"oe200", text("OTHER")},
                   {"oe201", text("0000002")},
                   {"oe202", whole(1)},
                   {"oe211", text("T1")},
                   {"oe206", num("5.00")}});

    QVariant code(QString("1"));
    SV_SETUP screen(context, &code);
    std::vector<std::string> shown;
    screen.output = [&](const std::string& layout, const std::string& cursor, bool preview) {
        EXPECT_TRUE(preview);
        shown.push_back(layout);
        shown.push_back(printPdf(*screen.session(), layout.c_str(), cursor.c_str()));
    };
    ASSERT_TRUE(screen.start());
    EXPECT_EQ("Service Visit Listing by Technician", screen.windowTitle());
    EXPECT_TRUE(screen.chkOption02->isChecked());
    EXPECT_TRUE(screen.cmbTech->isEnabled());
    EXPECT_FALSE(screen.chkTechLaborRate->isChecked());
    EXPECT_FALSE(screen.chkUpdate->isChecked());
    screen.setOption(1);
    EXPECT_FALSE(screen.cmbTech->isEnabled());
    EXPECT_FALSE(screen.chkTechLaborRate->isEnabled());
    EXPECT_FALSE(screen.chkOption02->isChecked());
    screen.setOption(3);
    EXPECT_TRUE(screen.chkTechLaborRate->isEnabled());
    screen.setOption(2);

    // checkfield blanks the box that crosses the other.
    const int year = Date::today().year();
    screen.txtDate2->setText(QString("01/31/%1").arg(year));
    screen.txtDate1->setText(QString("02/01/%1").arg(year));
    screen.checkfield(screen.txtDate1);
    EXPECT_EQ("", screen.txtDate1->text());
    // December to January, and a missing date, do nothing.
    screen.txtDate1->setText(QString("12/01/%1").arg(year - 1));
    screen.preview();
    screen.txtDate1->clear();
    screen.print();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(screen.isReleased());

    screen.txtDate1->setText(QString("01/01/%1").arg(year));
    screen.preview();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("SV110", shown[0]);
    EXPECT_NE(std::string::npos, shown[1].find("OURCUSTOMER")) << shown[1];
    EXPECT_NE(std::string::npos, shown[1].find("ALICE")) << shown[1];
    EXPECT_EQ(std::string::npos, shown[1].find("THEIRCUSTOMER")) << shown[1];
    EXPECT_TRUE(screen.isReleased());
}

}  // namespace
}  // namespace torq::service::ui
