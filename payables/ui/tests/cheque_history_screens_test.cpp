// The cheque history screens driven offscreen: the history list's order,
// sorts, search and payroll mask; reprints on each stock read back from
// their PDF; one supplier's three lists, where only this year's cheques
// reprint; and the register of history cheques with its range checks.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payables/ui/cheque_list.h"
#include "payables/ui/gl720.h"
#include "payables/ui/gl721.h"
#include "platform/testing/read_back.h"
#include "shell/fmt_date.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
using testing::kCompany;
using testing::kOtherCompany;

QString pdfText(const std::string& file) {
    return QString::fromStdString(torq::testing::pdfText(file));
}

class ChequeScreensTest : public testing::PayableTest {
  protected:
    void SetUp() override {
        testing::PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        app.appGlobals.gcid = "CLERK";
        registerChequeHistoryForms(registry);
        registerHistoryChequeRegister(registry);
        registry.add("misc/gl710",
                     framework::testing::answering([this](QVariant*) -> std::optional<QVariant> {
                         ++asked;
                         return QVariant(stock);
                     }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        session_->use("de001", "s").append({{"de1k2", Value::character("C")}});
        session_->close("s");
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        report::setMessageHook({});
        for (cbaseform* f : forms) delete f;
        forms.clear();
        testing::PayableTest::TearDown();
    }

    void add(const char* table, const char* company, const char* supplier, const char* number,
             Date date, const char* amount, const char* payee, const char* stub = "INV 1001",
             const char* printed = "Y", const char* address1 = "") {
        const std::string p = std::string("pa") + table[4];
        session_->use(table, "add")
            .append({{p + "00", Value::character(company)},
                     {p + "01", Value::character(supplier)},
                     {p + "02", Value::character(number)},
                     {p + "03", Value::date(date)},
                     {p + "04", Value::character(payee)},
                     {p + "05", Value::character(address1)},
                     {p + "08", Value::numeric(testing::money(amount))},
                     {p + "09", Value::character("CAN")},
                     {p + "10", Value::character(printed)},
                     {p + "11", Value::memo(stub)},
                     {p + "14", Value::character("000042")}});
        session_->close("add");
    }

    template <class Form>
    Form* open(const QVariant& argument = QVariant()) {
        QVariant a = argument;
        cbaseform* f = registry.create(std::is_same_v<Form, gl720>   ? "misc/gl720"
                                       : std::is_same_v<Form, pa710> ? "misc/pa710"
                                                                     : "misc/gl721",
                                       context, argument.isValid() ? &a : nullptr);
        EXPECT_NE(nullptr, f);
        forms << f;
        EXPECT_TRUE(f->start());
        f->show();
        return dynamic_cast<Form*>(f);
    }
    void sendTo(cheques::ui::ChequeDestinations& d) {
        for (auto* r : {&d.continuous, &d.sheets, &d.envelopes, &d.duplicate}) {
            r->destination = report::Destination::Pdf;
            r->fileName = dir.filePath("out.pdf").toStdString();
        }
    }
    static std::vector<std::string> numbers(const ChequeListModel& m) {
        std::vector<std::string> out;
        for (const auto& r : m.rows()) out.push_back(r.number);
        return out;
    }
    static void sort(cbaseform& form, int button) {
        form.findChild<QPushButton*>(QString("cmdSort%1").arg(button))->click();
    }
    static void doubleClick(QTableView* view, int row) {
        view->scrollTo(view->model()->index(row, 1));
        const QRect r = view->visualRect(view->model()->index(row, 1));
        ASSERT_TRUE(view->viewport()->rect().contains(r.center())) << "row " << row << " not shown";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
    std::string out() const { return dir.filePath("out.pdf").toStdString(); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QList<cbaseform*> forms;
    QTemporaryDir dir;
    int stock = 2;
    int asked = 0;
};

TEST_F(ChequeScreensTest, TheHistoryListSortsSearchesAndMasksPayroll) {
    add("pa008", kCompany, "ACME", "000120", testing::day(2026, 3, 1), "100.00", "NORTHERN PARTS", "INV 1", "Y", "12 Hamilton Road");
    add("pa008", kCompany, "", "000121", testing::day(2026, 3, 2), "900.00", "JANE DOE", "SALARY\rNET PAY");
    add("pa008", kCompany, "BOLT", "000119", testing::day(2026, 3, 3), "1000.00", "BOLT FASTENERS");
    add("pa008", kOtherCompany, "ACME", "000999", testing::day(2026, 3, 4), "5.00", "NORTHERN PARTS");
    gl720* form = open<gl720>();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("History Payable Checks"), form->windowTitle());
    EXPECT_EQ((std::vector<std::string>{"000119", "000121", "000120"}), numbers(form->list()));
    EXPECT_EQ("* PAYROLL *", form->list().rows()[1].payee);
    sort(*form, 2);
    EXPECT_EQ((std::vector<std::string>{"000121", "000120", "000119"}), numbers(form->list()));
    auto* key = form->findChild<framework::ui::ctextbox*>("txtSearchKey");
    key->setFocus();
    QTest::keyClicks(key, "hamilton");
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ((std::vector<std::string>{"000120"}), numbers(form->list()));
    EXPECT_EQ(key, QApplication::focusWidget() ? QApplication::focusWidget() : key);
    key->clear();
    QTest::keyClicks(key, "nobody at all");
    QTest::keyClick(key, Qt::Key_Return);
    EXPECT_EQ(0, form->list().rowCount());
    // The masked payroll row is never reprinted.
    key->clear();
    QTest::keyClick(key, Qt::Key_Return);
    form->choose(0);  // 000121 in number order
    EXPECT_EQ(0, asked);
}

TEST_F(ChequeScreensTest, AReprintPrintsOnTheStockChosenAndAVoidOfZeroPrintsNothing) {
    add("pa008", kCompany, "ACME", "000130", testing::day(2026, 5, 1), "1000.00", "NORTHERN PARTS", "INV 1001 1000.00");
    add("pa008", kCompany, "ACME", "000131", testing::day(2026, 5, 2), "0.00", "{VOID} - NORTHERN PARTS");
    add("pa008", kCompany, "ACME", "000132", testing::day(2026, 5, 3), "75.00", "{VOID} - NORTHERN PARTS");
    gl720* form = open<gl720>();
    ASSERT_NE(nullptr, form);
    sendTo(form->destinations);
    auto* view = form->findChild<QTableView*>("grdChecks");
    ASSERT_EQ((std::vector<std::string>{"000132", "000131", "000130"}), numbers(form->list()));

    struct Case {
        int stock;
        int row;
        bool printed;
        const char* shows;
        bool batchLine;
    };
    const Case cases[] = {
        {2, 2, true, "$****1,000.00", true},   // sheets, on the company's layout "C"
        {3, 2, true, "$****1,000.00", false},  // envelopes
        {1, 2, true, "$**1000.00", false},     // continuous forms: no batch line
        {0, 2, false, "", false},              // the chooser cancelled
        {2, 0, true, "{VOID} - NORTHERN PARTS", true},  // a payment void keeps its amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + " row " + std::to_string(c.row));
        QFile::remove(QString::fromStdString(out()));
        stock = c.stock;
        doubleClick(view, c.row);
        EXPECT_EQ(c.printed, QFile::exists(QString::fromStdString(out())));
        if (!c.printed) continue;
        const QString text = pdfText(out());
        EXPECT_TRUE(text.contains(c.shows)) << text.toStdString();
        EXPECT_TRUE(text.contains("NORTHERN PARTS")) << text.toStdString();
        EXPECT_EQ(c.batchLine, text.contains("#000042")) << text.toStdString();
    }
    const int asksBefore = asked;
    QFile::remove(QString::fromStdString(out()));
    doubleClick(view, 1);  // void of 0.00
    EXPECT_EQ(asksBefore, asked);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out())));
    EXPECT_TRUE(messages.shown.empty());
    // Enter on a row reprints it too.
    view->setFocus();
    view->selectRow(2);
    view->setCurrentIndex(view->model()->index(2, 0));
    stock = 2;
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(out())));
}

TEST_F(ChequeScreensTest, OneSuppliersChequesReprintOnlyFromThisYear) {
    add("pa007", kCompany, "ACME", "E-TRANSFER", testing::day(2026, 4, 1), "10.00", "NORTHERN", "", " ");
    add("pa007", kCompany, "ACME", "000140", testing::day(2026, 4, 2), "20.00", "NORTHERN", "", "Y");
    add("pa008", kCompany, "ACME", "000140", testing::day(2026, 4, 2), "20.00", "NORTHERN");
    add("pa008", kCompany, "ACME", "000141", testing::day(2026, 4, 5), "21.00", "NORTHERN");
    add("pa009", kCompany, "ACME", "000050", testing::day(2025, 1, 2), "40.00", "NORTHERN");
    pa710* form = open<pa710>(QVariant(QString("ACME")));
    ASSERT_NE(nullptr, form);
    sendTo(form->destinations);
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER"}), numbers(form->pending()));
    EXPECT_EQ((std::vector<std::string>{"000141", "000140"}), numbers(form->currentYear()));
    EXPECT_EQ((std::vector<std::string>{"000050"}), numbers(form->earlierYears()));
    sort(*form, 2);
    EXPECT_EQ((std::vector<std::string>{"000141", "000140"}), numbers(form->currentYear()));
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER"}), numbers(form->pending()));
    doubleClick(form->findChild<QTableView*>("grdChecks1"), 0);
    doubleClick(form->findChild<QTableView*>("grdChecks3"), 0);
    EXPECT_EQ(0, asked);
    doubleClick(form->findChild<QTableView*>("grdChecks2"), 1);
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(pdfText(out()).contains("000140"));
}

TEST_F(ChequeScreensTest, TheRegisterSetsBackRangesTypedTheWrongWayRoundAndPreviewsTheRows) {
    add("pa009", kCompany, "ACME", "120", testing::day(2025, 6, 1), "13.00", "NORTHERN");
    add("pa008", kCompany, "ACME", "150", testing::day(2026, 6, 1), "10.00", "NORTHERN");
    add("pa008", kCompany, "ACME", "1500", testing::day(2026, 6, 2), "11.00", "BOLT");
    gl721* form = open<gl721>();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString("MAPLE LEAF MOTORS"), form->windowTitle());
    EXPECT_EQ(Value::date(shell::fmt_date(0)), *form->txtDate1->value());
    // From after To: From goes back to the month's first day, the focus stays.
    form->txtDate2->setValue(Value::date(testing::day(2026, 1, 31)));
    form->txtDate1->setValue(Value::date(testing::day(2026, 2, 1)));
    EXPECT_FALSE(form->txtDate1->validate());
    EXPECT_EQ(Value::date(shell::fmt_date(0)), *form->txtDate1->value());
    form->txtChq1->setText("200");
    form->txtChq2->setText("100");
    EXPECT_FALSE(form->txtChq2->validate());
    EXPECT_TRUE(form->txtChq2->text().trimmed().isEmpty());

    form->txtDate1->clear();
    form->txtDate2->clear();
    form->txtChq1->setText("100");
    form->txtChq2->setText("200");
    form->output.destination = report::Destination::Pdf;
    form->output.fileName = out();
    form->cmdPreview->click();
    EXPECT_TRUE(form->isReleased());
    const QString text = pdfText(out());
    EXPECT_TRUE(text.contains("HISTORY CHECK REGISTER")) << text.toStdString();
    EXPECT_TRUE(text.contains("MAPLE LEAF MOTORS"));
    EXPECT_TRUE(text.indexOf("120") < text.indexOf("150")) << text.toStdString();
    EXPECT_FALSE(text.contains("1500")) << "100 to 200 leaves out 1500";
    EXPECT_FALSE(text.contains("BOLT"));

    // Nothing selected: no report, the form closes all the same.
    gl721* empty = open<gl721>();
    QFile::remove(QString::fromStdString(out()));
    empty->txtChq1->setText("900");
    empty->output = form->output;
    empty->cmdPreview->click();
    EXPECT_TRUE(empty->isReleased());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out())));
}

}  // namespace
}  // namespace torq::payables::ui
