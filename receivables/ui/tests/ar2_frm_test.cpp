// The transaction print-out offscreen: the start with its two texts, the
// option boxes, the range kept in order, the current print with its ageing
// and a group, the history print, the transaction print to the preview and
// to a spreadsheet file read back.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar2_frm.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
using framework::ui::FormContext;

constexpr const char* kCompany = "ABC";

class ScriptedNames : public report::OutputPrompts {
  public:
    explicit ScriptedNames(std::deque<std::string> names) : names_(std::move(names)) {}
    std::string askFileName(const std::string& extension) override {
        kinds.push_back(extension);
        if (names_.empty()) return {};
        std::string next = names_.front();
        names_.pop_front();
        return next;
    }
    bool askPrinter(QPrinter&) override { return false; }
    std::vector<std::string> kinds;

  private:
    std::deque<std::string> names_;
};

class PrintoutScreen : public screen_testing::ScreenCompanyTest {
  protected:
    PrintoutScreen()
        : ScreenCompanyTest("torq-ar2", {shell::declareSettingsTables, customers::declareTables,
                                         receivables::declareTables}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        report::setMessageHook(
            [this](report::MessageIcon, const std::string& title, const std::string& text) {
                reported.push_back(title + ": " + text);
            });
    }
    void TearDown() override {
        form.reset();
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        ScreenCompanyTest::TearDown();
    }

    void customer(const char* number, db::FieldValues more = {}) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(kCompany)},
                                  {"cu1d9", Value::character(number)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        session_->close("fixture");
    }

    void item(bool history, const char* account, const char* document, int line, const char* type,
              Date date, const char* amount) {
        db::Cursor& c = session_->use(history ? "ar002" : "ar001", "fixture");
        const auto f = [&](int n) { return lineField(n, history); };
        c.append({{f(0), Value::character(kCompany)},
                  {f(1), Value::character(account)},
                  {f(2), Value::character(document)},
                  {f(3), Value::character(lineNumberText(line))},
                  {f(4), Value::character(type)},
                  {f(5), Value::date(date)},
                  {f(6), Value::numeric(Decimal::parse(amount))},
                  {f(7), Value::character("CAN")}});
        session_->close("fixture");
    }

    frm_AR2* open(QVariant argument, bool withArgument = true) {
        form = std::make_unique<frm_AR2>(context, withArgument ? &argument : nullptr);
        form->setFormClass("misc/ar2_frm");
        if (!form->start()) return nullptr;
        form->show();
        return form.get();
    }
    frm_AR2& open(const char* number, const char* group = "") {
        frm_AR2* f = open(QStringList{QString(number).leftJustified(17), QString(group)});
        EXPECT_NE(nullptr, f);
        return *f;
    }

    // Clicks OK; true when a preview opened, `look` running while it is open.
    bool okPreviews(const std::function<void()>& look = {}) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                if (look) look();
                p->close();
            }
        });
        form->Command1->click();
        QApplication::processEvents();
        EXPECT_TRUE(form->isReleased());
        return shown;
    }

    std::string column(const char* alias, const char* field) {
        db::Cursor& c = form->session()->cursor(alias);
        std::string out;
        for (c.goTop(); !c.eof(); c.skip()) {
            const Value v = c.value(field);
            const std::string shown =
                v.isNumber() ? v.asDecimal().toString(2)
                             : QString::fromStdString(c.text(field)).trimmed().toStdString();
            out += (out.empty() ? "" : "|") + shown;
        }
        return out;
    }

    static void setDate(framework::ui::ctextbox* box, Date d) { box->setValue(Value::date(d)); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::unique_ptr<frm_AR2> form;
    std::vector<std::string> reported;
    const Date today = Date::today();
};

TEST_F(PrintoutScreen, WithoutTheTwoTextsTheScreenClosesAtOnce) {
    EXPECT_EQ(nullptr, open(QVariant(), false));
    EXPECT_EQ(nullptr, open(QVariant(42)));
    frm_AR2& f = open("C1", "FLEET");
    EXPECT_EQ("C1", f.lcfilter.substr(0, 2));
    EXPECT_EQ("FLEET", f.lcfilterx);
    EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
}

TEST_F(PrintoutScreen, TheBoxesFollowEachOtherAndTheRangeStaysInOrder) {
    frm_AR2& f = open("C1");
    EXPECT_TRUE(f.Check1->isChecked());
    EXPECT_FALSE(f.txtStart->isEnabled());
    EXPECT_FALSE(f.chkCustomer->isEnabled());
    f.Check3->click();
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_TRUE(f.txtStart->isEnabled());
    f.txtStart->setText("06/01/2024");
    f.Check1->click();
    EXPECT_FALSE(f.Check3->isChecked());
    EXPECT_FALSE(f.txtStart->isEnabled());
    EXPECT_EQ("", f.txtStart->text().toStdString());
    // "Date" and "Invoice No." are one choice that cannot be cleared.
    f.chkDate->click();
    EXPECT_TRUE(f.chkDate->isChecked());
    f.chkInvoiceNo->click();
    EXPECT_TRUE(f.chkInvoiceNo->isChecked());
    EXPECT_FALSE(f.chkDate->isChecked());

    const Date june1 = Date::fromYmd(2024, 6, 1), june9 = Date::fromYmd(2024, 6, 9);
    setDate(f.txtEndTRANS, june1);
    f.leaveTransactionDate(f.txtEndTRANS);
    for (auto* b : {f.Check1, f.Check2, f.Check3}) EXPECT_FALSE(b->isEnabled());
    setDate(f.txtStartTRANS, june9);
    f.leaveTransactionDate(f.txtStartTRANS);  // later than the end: blanked
    EXPECT_EQ(std::optional<Value>(Value::date(Date())), f.txtStartTRANS->value());
    setDate(f.txtStartTRANS, june1);
    setDate(f.txtEndTRANS, Date::fromYmd(2024, 5, 31));
    f.leaveTransactionDate(f.txtEndTRANS);  // earlier than the start: blanked
    EXPECT_EQ(std::optional<Value>(Value::date(Date())), f.txtEndTRANS->value());
    setDate(f.txtStartTRANS, Date());
    f.leaveTransactionDate(f.txtStartTRANS);
    for (auto* b : {f.Check1, f.Check2, f.Check3}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(PrintoutScreen, CurrentPrintAgesByTheInvoiceAndListsTheGroupAsMultiple) {
    customer("A1", {{"cu1a0", Value::character("FLEET")},
                    {"cu102", Value::character("JANE")},
                    {"cu104", Value::character("DOE")},
                    {"cu106", Value::character("1 ELM ROAD")}});
    customer("A2", {{"cu1a0", Value::character("FLEET")}, {"cu104", Value::character("ROE")}});
    item(false, "A1", "0000001", 0, "INV", today.addDays(-45), "250.00");
    item(false, "A1", "0000001", 1, "REC", today.addDays(-1), "-50.00");
    item(false, "A2", "0000002", 0, "INV", today.addDays(-2), "10.00");
    open("A1", "FLEET");
    std::string code, name, invoices, days30, current;
    EXPECT_TRUE(okPreviews([&] {
        code = column("header1", "rpt204");
        name = column("header1", "rpt200");
        invoices = column("CURRENT_RPT", "invoice");
        days30 = column("ageing", "over30days");
        current = column("ageing", "current");
    }));
    EXPECT_EQ("*MULTIPLE*", code);
    EXPECT_EQ("JANE DOE", name);
    EXPECT_EQ("0000001||0000002", invoices);
    EXPECT_EQ("200.00", days30);
    EXPECT_EQ("10.00", current);
}

TEST_F(PrintoutScreen, HistoryPrintKeepsFirstLinesAndCreditNotesWithinTheTypedRange) {
    customer("C1");
    item(true, "C1", "0000001", 0, "INV", Date::fromYmd(2024, 5, 1), "100.00");
    item(true, "C1", "0000001", 1, "REC", Date::fromYmd(2024, 5, 2), "-60.00");
    item(true, "C1", "0000001", 2, "C/N", Date::fromYmd(2024, 5, 3), "-40.00");
    const struct {
        const char *start, *end;
        bool complete;
        const char *period, *types;
    } cases[] = {
        {"", "", false, "", "INV|C/N"},
        {"", "", true, "", "INV|REC|C/N"},
        {"05/03/2024", "05/31/2024", false, "From 05/03/2024 To 05/31/2024", "C/N"},
        {"", "5/1/2024", false, "Up To 5/1/2024", "INV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "|" + c.end);
        frm_AR2& f = open("C1");
        f.Check3->click();
        f.txtStart->setText(c.start);
        f.txtEnd->setText(c.end);
        if (c.complete) f.Check2->click();
        std::string period = "-", types;
        EXPECT_TRUE(okPreviews([&] {
            period = column("header1", "rpt103");
            types = column("HISTORY_RPT", "transtype");
            EXPECT_EQ(0, form->session()->cursor("ageing").recordCount());
        }));
        EXPECT_EQ(c.period, period);
        EXPECT_EQ(c.types, types);
    }
    // Both prints cleared: nothing.
    frm_AR2& f = open("C1");
    f.Check1->click();
    EXPECT_FALSE(okPreviews());
}

TEST_F(PrintoutScreen, TransactionPrintNeedsTheEndingDateOrBoth) {
    customer("C1", {{"cu105", Value::character("DOE HOLDINGS")}});
    item(false, "C1", "0000002", 0, "INV", Date::fromYmd(2024, 5, 9), "50.00");
    item(true, "C1", "0000001", 0, "INV", Date::fromYmd(2024, 5, 10), "30.00");
    item(true, "C1", "0000001", 1, "REC", Date::fromYmd(2024, 6, 10), "-30.00");
    const struct {
        const char* name;
        Date start, end;
        bool invoiceOrder;
        const char* rows;  // "" : nothing printed
    } cases[] = {
        {"ending only", Date(), Date::fromYmd(2024, 5, 31), false, "0000002|0000001"},
        {"by invoice", Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 6, 30), true,
         "0000001|0000001|0000002"},
        {"starting only", Date::fromYmd(2024, 5, 1), Date(), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frm_AR2& f = open("C1", "FLEET");
        setDate(f.txtStartTRANS, c.start);
        setDate(f.txtEndTRANS, c.end);
        if (c.invoiceOrder) f.chkInvoiceNo->click();
        std::string rows, title, names;
        EXPECT_EQ(*c.rows != 0, okPreviews([&] {
            rows = column("INVOICE_RPT", "invoice");
            title = column("header1", "rpt100");
            names = column("INVOICE_RPT", "custname");
        }));
        EXPECT_EQ(c.rows, rows);
        if (*c.rows) {
            EXPECT_EQ("ACCOUNTS RECEIVABLE BY TRANSACTION", title);
            EXPECT_EQ("DOE HOLDINGS", names.substr(0, 12));
        }
    }
}

TEST_F(PrintoutScreen, TheSpreadsheetIsWrittenForTheTransactionPrintOnly) {
    customer("C1", {{"cu101", Value::character("2HGCM82633A004352")}});
    item(false, "C1", "0000002", 0, "INV", Date::fromYmd(2024, 5, 9), "50.00");
    item(true, "C1", "0000001", 0, "INV", Date::fromYmd(2024, 5, 10), "30.00");
    item(false, "C1", "0000002", 1, "REC", Date::fromYmd(2024, 5, 11), "-5.00");
    const std::string file = (root_ / "ar.xlsx").string();

    // A cancelled dialog clears the box again.
    report::setOutputPrompts(std::make_shared<ScriptedNames>(std::deque<std::string>{}));
    frm_AR2& cancelled = open("C1");
    cancelled.chkExcel->click();
    EXPECT_FALSE(cancelled.chkExcel->isChecked());

    // Ticked without transaction dates: the current print is previewed.
    report::setOutputPrompts(std::make_shared<ScriptedNames>(std::deque<std::string>{file}));
    open("C1").chkExcel->click();
    EXPECT_TRUE(okPreviews());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(reported.empty());

    // A path with a blank asks again; OK writes the file, then says so.
    auto prompts = std::make_shared<ScriptedNames>(
        std::deque<std::string>{(root_ / "my ar.xlsx").string(), file});
    report::setOutputPrompts(prompts);
    frm_AR2& f = open("C1");
    f.chkExcel->click();
    EXPECT_EQ((std::vector<std::string>{"XLS", "XLS"}), prompts->kinds);
    EXPECT_EQ(file, f.lcprintername);
    setDate(f.txtEndTRANS, Date::fromYmd(2024, 5, 31));
    EXPECT_FALSE(okPreviews());
    ASSERT_TRUE(fs::exists(file));
    const auto cells = report::testing::xlsxCells(file);
    ASSERT_EQ(4u, cells.size());
    EXPECT_EQ(
        (std::vector<std::string>{"vin", "invoice", "seqno", "transtype", "transdate", "transmemo",
                                  "amount", "currencycd", "remarks", "custname"}),
        std::vector<std::string>(cells[0].begin(), cells[0].begin() + 10));
    EXPECT_EQ("0000002", cells[1][1]);  // a text cell, zeros kept
    EXPECT_EQ("0000001", cells[2][1]);
    EXPECT_EQ("0000002", cells[3][1]);
    EXPECT_EQ("1", cells[3][2]);
    EXPECT_EQ("5.00CR", cells[3][6]);
    EXPECT_EQ("2HGCM82633A004352", cells[1][0]);
    ASSERT_EQ(1u, reported.size());
    EXPECT_NE(std::string::npos, reported[0].find(file));
}

}  // namespace
}  // namespace torq::receivables::ui
