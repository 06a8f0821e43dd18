// The two vehicle cost screens offscreen: the stock screen's caption, rights
// and read-only opening, a new line through the payables questions, the
// delete rights, the country's tax boxes; the worksheet's figures, its
// light red total, its result text and both prints read back from PDF.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/shared_forms.h"
#include "vehicles/tests/support/ro_cost_company.h"
#include "vehicles/ui/ve500.h"
#include "vehicles/ui/ve600.h"

namespace torq::vehicles::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using namespace vehicles::testing;
using framework::ui::FormContext;

// The vehicle's key, zero-filled to fifteen characters. Cost lines carry the same text in ve200
// and deals in cu1k3, so a changed value here changes which rows belong to the vehicle.
constexpr const char* kId = "000000000000001";
constexpr const char* kVin = "1ABCDEFGH12345678";

// Converts the PDF with the external pdftotext program into a .txt file beside it and returns that
// text. A failed conversion gives an empty string, so the phrase checks of the caller fail rather
// than the helper.
std::string pdfText(const fs::path& pdf) {
    const fs::path txt = pdf.string() + ".txt";
    // The -layout switch keeps words in their printed positions, and the quotes let a path contain
    // spaces.
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    std::FILE* f = std::fopen(txt.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    std::fclose(f);
    return out;
}

class CostScreens : public ::testing::Test {
  protected:
    CostScreens() : company(roCostCatalogue()) {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcid = "CLERK";
        // Both rights strings start with everything on. A test switches off single positions,
        // which are counted from 1, so position 61 is index 60.
        app.appGlobals.gcaccessoptions = QString::fromStdString(allOn());
        app.appGlobals.gccompaccessoptions = QString::fromStdString(allOn());
        registerVe500Form(registry);
        registerVe600Form(registry);
        shell::ui::registerSharedForms(registry);
        // The context holds plain addresses of the fixture's members and owns none of them.
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The total starts at a stale 99.00 on purpose. A screen opened on a vehicle without cost
        // lines must overwrite it with zero, which an initial zero could not show.
        company.vehicle(kId, kVin, "STK1", {{"ve126", money("99.00")}});
        company.add(
            "su001",
            {{"su100", text(kCompany)}, {"su101", text("SUP1")}, {"su102", text("PARTS HOUSE")}});
    }

    // The arguments are, in order, vehicle key, VIN, read-only flag, an amount and the deal's
    // number, with an empty QVariant for no deal. A second call destroys the earlier screen once
    // the new one is built, so a reference from the first call must not be used afterwards.
    VE500& openStock(QVariantList arguments) {
        QVariant value(arguments);
        stock = std::make_unique<VE500>(context, &value);
        EXPECT_TRUE(stock->start());
        stock->show();
        return *stock;
    }
    // Works like openStock for the worksheet, which takes only the vehicle key, the VIN and a
    // flag.
    VE600& openSold(QVariantList arguments) {
        QVariant value(arguments);
        sold = std::make_unique<VE600>(context, &value);
        EXPECT_TRUE(sold->start());
        sold->show();
        return *sold;
    }

    // Reads the stored row rather than a box on the screen, so it proves that the total was
    // written.
    Decimal vehicleTotal() {
        return field(rowByKey(company.session(), "ve001", "VE001A", kId), "ve126").asDecimal();
    }

    VehicleCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    // The forms are declared last and therefore destroyed first, while the context, registry,
    // messages and company they use still exist.
    std::unique_ptr<VE500> stock;
    std::unique_ptr<VE600> sold;
};

TEST_F(CostScreens, ReadOnlyOpeningStillWritesTheTotalsButOffersNoChanges) {
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-1")}});
    // The amount 125.5 must arrive as 125.50 in cu1h5 of deal S-1. The lookup key for that row is
    // the company code filled with blanks to five characters, followed by the deal number.
    VE500& f = openStock({QString(kId), QString(kVin), true, 125.5, QString("S-1")});
    EXPECT_EQ(QString("Vehicle RO Costs - ") + kVin, f.windowTitle());
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_EQ(Decimal(), vehicleTotal());
    EXPECT_EQ(
        Decimal::parse("125.50"),
        field(rowByKey(company.session(), "cu001", "CU001E", "VEH  S-1"), "cu1h5").asDecimal());
    // Calls the method directly, past the disabled button, to show that read-only also holds
    // inside add().
    f.add();
    EXPECT_EQ(CostLinesForm::State::Idle, f.state());
    // The deal's block is shown with the unit's cost.
    EXPECT_FALSE(f.grpVehicleCost->isHidden());
    EXPECT_EQ("VEHICLE", f.lblUnits[0]->text().toStdString());
}

// The supplier and account lists are read when first wanted; a row chosen
// before then is the row the whole list holds, and the whole list is the
// company's rows in code order (accounts: active ones but equity, shown by
// their first five characters), the blank row in its place.
TEST_F(CostScreens, TheSupplierAndAccountListsChosenBeforeTheyAreReadHoldTheWholeListsRows) {
    // SUP10 begins with SUP1, so a lookup that stops at a matching prefix would be caught. AB is
    // added last but must be listed before both.
    for (const char* code : {"SUP10", "AB"})
        company.add("su001", {{"su100", text(kCompany)},
                              {"su101", text(code)},
                              {"su102", text(std::string("NAME ") + code)}});
    // Another company's supplier, which must be neither listed nor accepted.
    company.add("su001", {{"su100", text("OTHER")}, {"su101", text("SUP2")}});
    // Each row tests one rule: 2000 is equity and left out, 100012 is cut to 10001, and 1000A is
    // inactive. They are not in code order, so the list has to sort them.
    const struct {
        const char* account;
        const char* name;
        const char* kind;
        bool inactive;
    } accounts[] = {
        {"2000", "EQUITY", "SHAREHOLDER'S EQUITY", false},
        {"1000", "BANK", "ASSET", false},
        {"100012", "LONG NUMBER", "ASSET", false},
        {"1000A", "CLOSED", "ASSET", true},
        {"3000", "SALES", "REVENUE", false},
    };
    for (const auto& a : accounts)
        company.add("gl001", {{"gl100", text(kCompany)},
                              {"gl101", text(a.account)},
                              {"gl102", text(a.name)},
                              {"gl103", text(a.kind)},
                              {"gl1d8", Value::logical(a.inactive)}});
    company.add("gl001", {{"gl100", text("OTHER")}, {"gl101", text("1500")}});
    VE500& f = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    using Rows = QList<QStringList>;
    // The blank row comes first among the suppliers but last among the accounts. The absent codes
    // cover prefixes, another company's rows and, for accounts, the equity and inactive ones.
    const struct {
        framework::ui::ccombobox* box;
        Rows whole;
        QStringList absent;
    } lists[] = {
        {f.cboSupplier,
         {{"", ""}, {"AB", "NAME AB"}, {"SUP1", "PARTS HOUSE"}, {"SUP10", "NAME SUP10"}},
         {"SUP", "SUP2", "ZZ"}},
        {f.cboGlCode,
         {{"1000", "BANK"}, {"10001", "LONG NUMBER"}, {"3000", "SALES"}, {"", ""}},
         {"2000", "1000A", "100", "1500"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.box->objectName().toStdString());
        // These lookups must come before showPopup() below. Once the list has been read, they
        // would no longer test a choice made against an unread one.
        for (const QString& code : l.absent)
            EXPECT_FALSE(l.box->setValue(code)) << code.toStdString();
        for (const QStringList& row : l.whole) {
            ASSERT_TRUE(l.box->setValue(row[0])) << row[0].toStdString();
            // Compares the whole row at the current index, so the name column is checked along
            // with the code.
            EXPECT_EQ(row, l.box->rows().value(l.box->currentIndex()));
        }
        // Opening the popup makes the box read its full list, and the rows chosen earlier must not
        // be left in it twice or out of order.
        l.box->showPopup();
        l.box->hidePopup();
        EXPECT_EQ(l.whole, l.box->rows());
    }
}

TEST_F(CostScreens, ANewLineAsksTheTwoPayablesQuestionsAndThenWritesLineAndDocument) {
    VE500& f = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    // No deal number was passed, so the deal's block stays hidden.
    EXPECT_TRUE(f.grpVehicleCost->isHidden());
    f.add();
    ASSERT_EQ(CostLinesForm::State::NewLine, f.state());
    EXPECT_TRUE(f.cboGlCode->isEnabled());
    f.txtRoNumber->setValue(Value::character("R77"));
    f.cboSupplier->setValue("SUP1");
    f.txtRoCost->setValue(Value::numeric(Decimal::parse("100.00")));
    f.txtTax1->setValue(Value::numeric(Decimal::parse("5.00")));
    f.txtTax2->setValue(Value::numeric(Decimal::parse("7.00")));
    // No account: the question; No keeps the entry open and writes nothing.
    messages.expect("( G/L APPLICATION = <NOT-DEFINED> )", mb::kAnswerNo);
    f.accept();
    EXPECT_EQ(CostLinesForm::State::NewLine, f.state());
    EXPECT_EQ(0, countRows(company.session(), "ve002"));
    messages.expect("( G/L APPLICATION = <NOT-DEFINED> )", mb::kAnswerYes);
    // Nothing is typed again after the No, so this also shows that the boxes kept their values.
    f.accept();
    EXPECT_EQ(CostLinesForm::State::Idle, f.state());
    ASSERT_EQ(1u, f.listing().rows.size());
    EXPECT_EQ(Decimal::parse("100.00"), vehicleTotal());
    const auto reg = rowByKey(company.session(), "pa003", "PA003A", "VEH  SUP1 1000000");
    // The cost of 100.00 already contains the second tax: 100.00 - 7.00 = 93.00 goes to pa304, and
    // 93.00 + 5.00 + 7.00 = 105.00 to pa309. The vehicle's own total stays at 100.00.
    EXPECT_EQ(Decimal::parse("93.00"), field(reg, "pa304").asDecimal());
    EXPECT_EQ(Decimal::parse("105.00"), field(reg, "pa309").asDecimal());
    EXPECT_TRUE(f.cmdDelete->isEnabled());
    EXPECT_TRUE(messages.allAnswered());

    // A negative cost without position 61 stays in the box.
    QString options = app.appGlobals.gcaccessoptions;
    options[60] = '0';
    app.appGlobals.gcaccessoptions = options;
    VE500& g = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    g.add();
    g.txtRoCost->setValue(Value::numeric(Decimal::parse("-50.00")));
    g.accept();
    EXPECT_EQ(CostLinesForm::State::NewLine, g.state());
    // The one row is the line accepted earlier in this test; the refused negative cost added none.
    EXPECT_EQ(1, countRows(company.session(), "ve002"));
}

TEST_F(CostScreens, DeletingALineMadeElsewhereNeedsTheAdministrator) {
    // The line is put straight into the table, so it has no payables document made by the screen.
    company.add("ve002", {{"ve200", text(kId)}, {"ve205", money("40.00")}});
    VE500& f = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerYes);
    // CLERK may answer Yes to the first question and is still turned away by this message, with
    // the line kept.
    messages.expect("[ USER-ID: {SUPERVISOR} HAS DELETE OPTION ]", mb::kAnswerOk);
    f.deleteSelected();
    EXPECT_EQ(1u, f.listing().rows.size());
    app.appGlobals.gcid = "SUPERVISOR";
    VE500& g = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    // SUPERVISOR gets a different pair of questions, and both need a Yes before the line goes.
    messages.expect("INTEGRATED WITH ACCOUNTS PAYABLE", mb::kAnswerYes);
    messages.expect("ARE YOU SURE YOU WISH TO PROCEED WITH 'DELETE' FUNCTION?", mb::kAnswerYes);
    g.deleteSelected();
    EXPECT_TRUE(g.listing().rows.empty());
    // Deleting must also recompute the stored total, here from one line of 40.00 to none.
    EXPECT_EQ(Decimal(), vehicleTotal());
    EXPECT_FALSE(g.cmdDelete->isEnabled());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CostScreens, ThePackIsWrittenWhenItsBoxIsLeftChangedAndFollowsItsRights) {
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-1")}});
    VE500& f = openStock({QString(kId), QString(kVin), false, 10.0, QString("S-1")});
    EXPECT_TRUE(f.txtPack->isEnabled());
    // The order matters: the box must have the focus before its value changes, and must lose it
    // afterwards, because leaving the box is what triggers the write. The events are processed so
    // that each focus change takes effect.
    f.txtPack->setFocus();
    QApplication::processEvents();
    f.txtPack->setValue(Value::numeric(Decimal::parse("250.00")));
    f.cmdAdd->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Decimal::parse("250.00"),
              field(rowByKey(company.session(), "ve001", "VE001A", kId), "ve144").asDecimal());
    // With a deal open, the pack goes to the deal's row as well as the vehicle's, in place of the
    // 10.00 passed at opening.
    EXPECT_EQ(
        Decimal::parse("250.00"),
        field(rowByKey(company.session(), "cu001", "CU001E", "VEH  S-1"), "cu1h5").asDecimal());

    // Without position 6 the pack cannot be changed; without 26 it is hidden;
    // without 1 the deal's block is.
    QString options = QString::fromStdString(allBut({6, 26, 1}));
    app.appGlobals.gcaccessoptions = options;
    VE500& g = openStock({QString(kId), QString(kVin), false, 10.0, QString("S-1")});
    EXPECT_FALSE(g.txtPack->isEnabled());
    EXPECT_TRUE(g.txtPack->isHidden());
    // Deal S-1 is passed here, so the block is hidden by the right and not for want of a deal.
    EXPECT_TRUE(g.grpVehicleCost->isHidden());
}

TEST_F(CostScreens, ARightClickOnTheDateBoxOpensThePicker) {
    VE500& f = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    f.add();
    QString title;
    // The handler is set up before the click because the title and date are checked as soon as the
    // click returns. The title is copied out while the picker still exists.
    framework::testing::whenShown<shell::ui::calc_dt>([&](shell::ui::calc_dt& picker) {
        title = picker.windowTitle();
        picker.calendar()->setSelectedDate(QDate(2026, 7, 1));
        // The button is found by its object name; after a rename findChild would return null.
        picker.findChild<QPushButton*>("cmdOK")->click();
    });
    QTest::mouseClick(f.txtRoDate, Qt::RightButton);
    EXPECT_EQ("VEHICLE RO COSTS", title.toStdString());
    EXPECT_EQ(Date::fromYmd(2026, 7, 1), f.txtRoDate->value()->asDate());
    // Cancelled, the date stays.
    framework::testing::whenShown<shell::ui::calc_dt>(
        [&](shell::ui::calc_dt& picker) { picker.cancel(); });
    QTest::mouseClick(f.txtRoDate, Qt::RightButton);
    EXPECT_EQ(Date::fromYmd(2026, 7, 1), f.txtRoDate->value()->asDate());
}

TEST_F(CostScreens, TheUsaHasOneTaxBox) {
    // Replaces the fixture's CAN, under which both tax boxes are used, before the screen is built.
    app.appGlobals.gccountry = "USA";
    VE500& f = openStock({QString(kId), QString(kVin), false, 0.0, QVariant()});
    EXPECT_EQ("Tax $", f.lblTax1->text().toStdString());
    EXPECT_TRUE(f.txtTax2->isHidden());
}

class WorksheetScreen : public CostScreens {
  protected:
    // Adds deal S-5, tied to the vehicle through cu1k3. The fixed rate and dates make the carrying
    // cost predictable: 20000.00 at 6 percent for the 30 days from 1 November to 1 December is
    // 20000 x 0.06 x 30 / 365 = 98.63.
    void deal(const char* cost) {
        company.add("cu001", {{"cu100", text(kCompany)},
                              {"cu101", text(kVin)},
                              {"cu1d9", text("S-5")},
                              {"cu1k3", text(kId)},
                              {"cu102", text("JANE")},
                              {"cu104", text("DOE")},
                              {"cu1a4", money(cost)},
                              {"cu1m9", money("6.00")},
                              {"cu190", money("25000.00")},
                              {"cu1n0", Value::date(Date::fromYmd(2026, 11, 1))},
                              {"cu160", Value::date(Date::fromYmd(2026, 12, 1))}});
    }

    // Prints the worksheet to a PDF and returns the layout's name, a line break and the text read
    // back. With the name in front, a caller can check which layout was chosen by looking for it
    // at position 0.
    std::string printed(VE600& f, const fs::path& pdf) {
        // Must come first, since the name it returns decides both the layout to load and the
        // cursor that feeds the report.
        const std::string layoutName = f.preparePrint();
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        {
            report::SessionData rows(*f.session(),
                                     layoutName == "ve800" ? "Costing_Worksheet" : "header1");
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layoutName), rows, request));
        }
        return layoutName + "\n" + pdfText(pdf);
    }
};

TEST_F(WorksheetScreen, FiguresRedTotalResultAndBothPrints) {
    // An empty hook swallows report messages during the test. It is shared by the whole process,
    // so it is reset at the end.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    deal("20000.00");
    QString options = app.appGlobals.gccompaccessoptions;
    options[7] = '0';  // no carrying cost in the total
    app.appGlobals.gccompaccessoptions = options;
    VE600& f = openSold({QString(kId), QString(kVin), false});
    EXPECT_EQ(QString("Vehicle RO Costs - ") + kVin, f.windowTitle());
    EXPECT_EQ("98.63", f.txtCarrying->text().trimmed().toStdString());
    // The carrying cost is shown in its own box yet kept out of this sum, which would otherwise be
    // 20098.63. The thousands comma is removed before comparing.
    EXPECT_EQ("20000.00", f.txtTotalCost->text().trimmed().remove(',').toStdString());
    // The stock vehicle cost (0.00) differs from the deal's cost: light red.
    EXPECT_TRUE(f.txtUnitTotal->styleSheet().contains("255, 128, 128"));

    // Without any cost line the summary layout ve810 is chosen; the line added below switches the
    // print to ve800, which lists the details.
    std::string text = printed(f, company.root() / "ve810.pdf");
    EXPECT_EQ(0u, text.find("ve810"));
    for (const char* phrase :
         {"COST & GROSS PROFIT ANALYSIS SUMMARY", "MAPLE MOTORS", "JANE", kVin})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;

    f.add();
    f.txtRoNumber->setValue(Value::character("R9"));
    f.txtDescription->setValue(Value::character("DETAIL AFTER SALE"));
    f.txtRoCost->setValue(Value::numeric(Decimal::parse("80.00")));
    f.accept();
    EXPECT_EQ("80.00", f.txtRoCostSum->text().trimmed().toStdString());
    text = printed(f, company.root() / "ve800.pdf");
    EXPECT_EQ(0u, text.find("ve800"));
    for (const char* phrase : {"DETAIL AFTER SALE", "R9", "80.00", "JANE"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;

    f.txtCost->setValue(Value::numeric(Decimal::parse("19000.00")));
    f.exitForm();
    const std::string result = f.uRetVal().toString().toStdString();
    // The result is a fixed-width string, so its length is checked before a part is cut out. The
    // cost fills the first nine characters, right-aligned, hence the leading blank.
    ASSERT_EQ(84u, result.size());
    EXPECT_EQ(" 19000.00", result.substr(0, 9));
    report::setMessageHook(nullptr);
}

TEST_F(WorksheetScreen, AMatchingInventoryCostIsNotMarked) {
    {
        // Sets the stock cost to the deal's 20000.00 before the screen opens. The table is used
        // under its own alias and closed again, and goTop() is enough because the fixture adds a
        // single vehicle.
        db::Cursor& ve001 = company.session().use("ve001", "cost_it");
        ve001.goTop();
        ve001.replace("ve115", Decimal::parse("20000.00"));
        company.session().close("cost_it");
    }
    deal("20000.00");
    VE600& f = openSold({QString(kId), QString(kVin), false});
    // An equal cost must leave no style at all, not merely a different colour.
    EXPECT_TRUE(f.txtUnitTotal->styleSheet().isEmpty())
        << f.txtUnitTotal->styleSheet().toStdString();
}

}  // namespace
}  // namespace torq::vehicles::ui
