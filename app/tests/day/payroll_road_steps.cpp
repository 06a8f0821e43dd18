// The day's pay run taken on to its end on a computer without a printer: a
// second employee employed in Quebec and paid every two weeks by deposit
// (an account not in the chart refused at her Save), her payroll file, the
// register of both files, the bank file originators with the employer's
// business number, the direct-deposit file in the company's export folder,
// the register's posting (refused until the accounts it needs are named),
// the cheque of the employee paid by cheque, the pay statements' PDF file,
// and the Quebec employee's year: her T4 calculated, its box 45 set with
// her QPIP shown, printed to a PDF file with her QPP and pensionable
// earnings once the employer's address is given, the T4 return with the
// employer's number and its transmitter, and her RL-1 in the preview.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "day_fixture.h"
#include "framework/ui/cctllib.h"
#include "payroll/payroll_bank_file.h"

namespace day_test {

namespace {

// The second employee.
const QString kQuebecEmployee = "000102";
// Her deductions on 2000.00 every two weeks in 2026, worked by hand: QPP
// 6.30 % of 2000.00 less the exemption of 26 pays (134.61) = 117.51957 ->
// 117.52, QPIP 0.43 % of 2000.00 = 8.60.
const QString kQuebecQpp = "117.52";
const QString kQuebecQpip = "8.60";

// The screen in front that holds the control labelled `label` (screens
// captioned with the company's name are told apart by their controls).
void seeWith(Walk& walk, const QString& label) {
    walk.step(
        "see the screen with " + label,
        [&walk, label] {
            QWidget* modal = QApplication::activeModalWidget();
            return day::control(modal ? modal : walk.window().activeForm(), label) != nullptr;
        },
        [] {}, [] { return "in front: " + day::frontCaption(); });
}

// Ticks every row of the list `view` with a click on the box of its first
// cell, as a user does.
void tickEveryRow(Walk& walk, QAbstractItemView* view) {
    if (!view || !view->model()) return walk.fail("no list to tick");
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex tick = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(tick);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          box.isValid() ? box.center() : option.rect.center());
        if (view->model()->data(tick, Qt::CheckStateRole).toInt() != Qt::Checked)
            return walk.fail("a click on row " + QString::number(row + 1) + " did not tick it");
    }
}

}  // namespace

// The G/L accounts of the employee on the master in front, all on the
// chart's 5300: the salary and the employer's contributions.
void DayTest::employeeAccounts(Walk& walk) {
    page(walk, "Accounts");
    for (const char* account :
         {"Salary", "Canada Pension Plan expense", "Quebec Pension Plan expense",
          "Employment insurance expense", "Parental insurance expense"})
        type(walk, account, "5300");
}

void DayTest::openFromPanel(Walk& walk, const QString& entry, const QString& caption) {
    openFromMainMenu(walk, "Payroll", "Payroll Entry Setup", "DAY ONE MOTORS");
    tickBox(walk, entry);
    press(walk, "OK");
    see(walk, caption);
    laidOut(walk, caption);
}

// MARIE TREMBLAY of Montreal: employed in Quebec, paying the QPP, EI and
// QPIP and no CPP, 2000.00 every two weeks into her bank account.
void DayTest::quebecEmployee(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "Employee Master File", "Employee Master File");
    type(walk, "Employee number", kQuebecEmployee);
    type(walk, "First name", "MARIE");
    type(walk, "Last name", "TREMBLAY");
    type(walk, "Address", "1 RUE PRINCIPALE");
    type(walk, "City", "MONTREAL");
    type(walk, "Province", "QC");
    type(walk, "Postal code", "H2X 1Y4");
    type(walk, "Social insurance number", "130 692 544");
    type(walk, "Bank account (institution-transit-account)", "003-12345-1234567");
    page(walk, "Status");
    type(walk, "Active (Y/N)", "Y");
    page(walk, "Pay");
    type(walk, "Pay code (H, W, B, S, M, O)", "B");
    type(walk, "Salary per period", "2000.00");
    page(walk, "Taxes");
    type(walk, "Province of employment", "QC");
    type(walk, "Federal Exempt $", "16452");
    type(walk, "Provincial Exempt $", "18571");
    type(walk, "Canada Pension Plan (Y/N)", "N");
    type(walk, "Quebec Pension Plan (Y/N)", "Y");
    type(walk, "Employment insurance (Y/N)", "Y");
    type(walk, "Quebec parental insurance (Y/N)", "Y");
    // An account that is not in the chart is refused at Save, at its box:
    // the posting would have refused the whole register.
    page(walk, "Accounts");
    type(walk, "Salary", "99999");
    auto before = std::make_shared<qsizetype>(0);
    walk.step("note the notices", [this, before] { *before = messages.notices.size(); });
    press(walk, "Save");
    walk.step(
        "the account not in the chart is refused",
        [this, before] { return messages.notices.size() > *before; },
        [this, &walk, before] {
            EXPECT_TRUE(messages.notices.mid(*before).join(" | ").contains(
                "The Salary account 99999 is not in the chart of accounts"))
                << messages.notices.mid(*before).join(" | ").toStdString();
            EXPECT_EQ(day::control(front(walk), "Salary"), QApplication::focusWidget());
        });
    employeeAccounts(walk);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the Quebec employee is saved",
        [&walk] { return walk.said.join(" | ").contains("Employee 000102 MARIE TREMBLAY saved"); },
        [] {}, [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
    closeFront(walk);
}

// Her payroll file: the bi-weekly employees' of the same deposit date.
void DayTest::quebecPayRun(Walk& walk) {
    openFromPanel(walk, "Create Payroll File", "Create Payroll File");
    type(walk, "Deposit Date", "03/13/2026");
    type(walk, "Pay Ending Date", "03/14/2026");
    tickBox(walk, "Bi-Weekly Employees");
    press(walk, "OK");
    see(walk, "Modify Payroll File");
    walk.step(
        "the file lists the line of MARIE TREMBLAY",
        [&walk] { return listWith(walk, kQuebecEmployee); },
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& lines = reader.use("py004");
            ASSERT_TRUE(lines.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("py402") == kQuebecEmployee.toStdString();
            }));
            EXPECT_EQ("B", lines.text("py443"));
            EXPECT_EQ("2000.00", lines.decimal("py405").toString(2));
            EXPECT_EQ("0.00", lines.decimal("py417").toString(2)) << "no CPP";
            EXPECT_EQ(kQuebecQpp.toStdString(), lines.decimal("py418").toString(2));
            EXPECT_EQ(kQuebecQpip.toStdString(), lines.decimal("py444").toString(2));
        },
        [] { return QString("the payroll file lists no line of MARIE TREMBLAY"); });
    press(walk, "Close");
    walk.step(
        "the Quebec payroll file is closed",
        [] { return !day::screenCaptioned("Modify Payroll File"); }, [] {});
}

// Both files under one register number.
void DayTest::payrollRegister(Walk& walk) {
    openFromPanel(walk, "Create Payroll Register", "Create Payroll Register");
    walk.step(
        "tick both files",
        [&walk] { return grid(walk, "Payroll files without a register") != nullptr; },
        [&walk] { tickEveryRow(walk, grid(walk, "Payroll files without a register")); });
    expectBox(walk, "ARE YOU SURE", mb::kAnswerYes);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Update");
    walk.step(
        "the register is created",
        [&walk] {
            return walk.said.join(" | ").contains(
                QRegularExpression("Payroll register \\d+ created for 2 file\\(s\\)"));
        },
        [] {}, [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
}

// The bank file's originator and the employer's business number, on the
// System menu's Bank File Originators.
void DayTest::bankOriginators(Walk& walk) {
    openFromMainMenu(walk, "System", "Bank File Originators", "Bank File Originator Settings");
    laidOut(walk, "Bank File Originator Settings");
    type(walk, "Originator ID", "1234567890");
    type(walk, "Destination Data Centre", "00123");
    type(walk, "Short Name", "DAY ONE MOTORS");
    type(walk, "Long Name", "DAY ONE MOTORS LTD");
    type(walk, "Return Transit No.", "12345");
    type(walk, "Return Account No.", "1234567");
    // A number of another program than the payroll's is refused at Save.
    type(walk, "Employer Business Number", "123456789RC0001");
    expectBox(walk, "nine digits, RP and four digits");
    press(walk, "Save");
    boxShown(walk, "nine digits, RP and four digits");
    type(walk, "Employer Business Number", "123456789RP0001");
    press(walk, "Save");
    walk.step(
        "the originator settings are saved",
        [] { return !day::screenCaptioned("Bank File Originator Settings"); },
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& bank = reader.use("py002");
            bank.goTop();
            ASSERT_FALSE(bank.eof());
            EXPECT_EQ("123456789RP0001", bank.text("py208"));
            EXPECT_EQ("1234567890", bank.text("py201"));
        });
}

// The direct-deposit file of the register, named without a folder: it
// goes to the company's export folder, and the screen says where.
void DayTest::depositFile(Walk& walk) {
    openFromPanel(walk, "Create Electronic Bank File", "Create Electronic Bank File");
    choose(walk, "Bank File Type", "ROYAL");
    type(walk, "Filename (TXT file)", "PAYROLL.TXT");
    walk.step("tick the register's files",
              [&walk] { tickEveryRow(walk, grid(walk, "Registered payroll files")); });
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    // The employee paid by cheque is listed among the file's exceptions.
    expectBox(walk, "ANNE ROY");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Update");
    boxShown(walk, "ANNE ROY");
    walk.step(
        "the deposit file is written in the export folder",
        [&walk] { return walk.said.join(" | ").contains("PAYROLL.TXT written: 1 deposit(s)"); },
        [this, &walk] {
            const db::Location& location = *running->goApp()->formContext().location;
            const std::filesystem::path file =
                torq::payroll::companyExportFolder(location.installation().root(),
                                                   location.folder()) /
                "PAYROLL.TXT";
            EXPECT_TRUE(walk.said.join(" | ").contains(QString::fromStdString(file.string())))
                << "the full path is said: " << walk.said.join(" | ").toStdString();
            QFile bank(QString::fromStdString(file.string()));
            ASSERT_TRUE(bank.open(QIODevice::ReadOnly)) << file;
            EXPECT_TRUE(bank.readAll().contains("1234567890")) << "the originator id";
        },
        [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
}

// The register posted: history, year-to-date totals and the G/L batches.
void DayTest::registerUpdate(Walk& walk) {
    // The first update names, in one box, every account the integration
    // still lacks for the run by its caption, and offers their screen.
    openFromPanel(walk, "Update Payroll Register", "Update Payroll Register");
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    const QString unnamed =
        "these accounts of the posting are not named:\nProvincial Tax\nFederal Pension Plan\n"
        "Provincial Pension Plan\nEmployment Insurance\nDefault, under Accrued Payroll "
        "Account\nParental Insurance Plan {Quebec}\nName them in the G/L Integration Accounts "
        "on the Payroll page of the main menu";
    expectBox(walk, unnamed, mb::kAnswerYes);
    press(walk, "Update");
    boxShown(walk, unnamed);
    see(walk, "G/L Integration Accounts");
    walk.step(
        "the screen waits on the first account named",
        [] {
            QWidget* box = QApplication::focusWidget();
            return box && box->objectName() == "cbopy605";
        },
        [] {},
        [] {
            QWidget* box = QApplication::focusWidget();
            return "the focus is on " + (box ? box->objectName() : QString("nothing"));
        });
    choose(walk, "Provincial Tax", "2310");
    choose(walk, "Default", "2100");  // the accrued payroll
    for (const char* deduction : {"Federal Pension Plan", "Provincial Pension Plan",
                                  "Employment Insurance", "Parental Insurance Plan {Quebec}"})
        choose(walk, deduction, "2310");
    press(walk, "Save");
    walk.step(
        "the accounts are saved", [] { return !day::screenCaptioned("G/L Integration Accounts"); },
        [] {});
    walk.step(
        "nothing is posted",
        [&walk] { return walk.window().text().contains("not updated: nothing was written"); },
        [] {});
    press(walk, "Exit");
    walk.step(
        "the update is closed", [] { return !day::screenCaptioned("Update Payroll Register"); },
        [] {});
    // The weekly employee's accounts, which the day left blank.
    openFromMainMenu(walk, "Payroll", "Employee Master File", "Employee Master File");
    press(walk, "Find...");
    see(walk, "Employee Look-Up");
    walk.step(
        "choose the employee 000101", [&walk] { return listWith(walk, "000101"); },
        [&walk] {
            QAbstractItemView* list = listWith(walk, "000101");
            day::doubleClickRowLater(list, day::rowWith(list, "000101"));
        },
        [] { return QString("the look-up does not list 000101"); });
    expectShown(walk, "Last name", "ROY");
    employeeAccounts(walk);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the accounts of 000101 are saved",
        [&walk] { return walk.said.join(" | ").contains("Employee 000101 ANNE ROY saved"); }, [] {},
        [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
    closeFront(walk);
    openFromPanel(walk, "Update Payroll Register", "Update Payroll Register");
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Update");
    walk.step(
        "the register is posted",
        [&walk] {
            return walk.said.join(" | ").contains(
                QRegularExpression("Payroll register \\d+ updated: 2 file\\(s\\), 2 line\\(s\\)"));
        },
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& history = reader.use("py005");
            EXPECT_EQ(2, history.count([](const db::Cursor& c) { return !c.isDeleted(); }));
        },
        [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
}

// The Quebec employee's year: her T4 calculated for 2026, printed to a PDF
// file with her QPP and pensionable earnings and no exemption, the T4
// return with the employer's number, and her RL-1.
// The cheque of the employee paid by cheque, on single-sheet laser forms:
// shown in the preview and written to a PDF file, then numbered.
void DayTest::payrollCheques(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "Payroll Checks Printing", "DAY ONE MOTORS");
    laidOut(walk, "DAY ONE MOTORS");
    walk.step(
        "pick the payroll file", [&walk] { return grid(walk, "Payroll No.") != nullptr; },
        [this, &walk] {
            // The weekly file, of the employee paid by cheque.
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& lines = reader.use("py004");
            if (!lines.locate([](const db::Cursor& c) {
                    return !c.isDeleted() && c.text("py402") == "000101";
                }))
                return walk.fail("no line of 000101");
            const QString number = QString::fromStdString(lines.text("py401"));
            QAbstractItemView* files = grid(walk, "Payroll No.");
            const int row = day::rowWith(files, number);
            if (row < 0) return walk.fail("the list has no payroll file " + number);
            const QRect cell = files->visualRect(files->model()->index(row, 1));
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, cell.center());
        });
    tickBox(walk, "Single Sheet LASER Forms");
    tickBox(walk, "Exclude Electronic Bank Deposits");
    type(walk, "Cheque No:", "5001");
    press(walk, "Print");
    previewPrinted(walk, "", {"ANNE", "ROY", "800.79"});
    tickBox(walk, "Update Checks");
    press(walk, "OK");
    walk.step(
        "the cheque is numbered",
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& lines = reader.use("py004");
            return lines.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("py402") == "000101" && c.text("py436") == "5001";
            });
        },
        [] {},
        [&walk] { return "in front: " + day::frontCaption() + "; " + walk.window().text(); });
}

// The pay statements of the register: the PDF file chosen with its box is
// written, and the statements the e-mail could not send are listed with
// their reasons (neither employee has an e-mail address).
void DayTest::payStatements(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "Payroll Information Sheets", "DAY ONE MOTORS");
    laidOut(walk, "DAY ONE MOTORS");
    walk.step(
        "choose the register",
        [&walk] { return grid(walk, "Payroll Register No. Lookup") != nullptr; },
        [&walk] {
            QAbstractItemView* registers = grid(walk, "Payroll Register No. Lookup");
            if (!registers->model() || registers->model()->rowCount() == 0)
                return walk.fail("no register is offered");
            const QRect cell = registers->visualRect(registers->model()->index(0, 1));
            QTest::mouseClick(registers->viewport(), Qt::LeftButton, {}, cell.center());
        });
    walk.step("the printer's file names from here", [this] { printer->last.clear(); });
    tickBox(walk, ".PDF File");
    const QString skipped = "2 statements not sent:";
    expectBox(walk, skipped);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Email");
    boxShown(walk, skipped);
    walk.step(
        "the statements are written to the file chosen",
        [this] { return !printer->last.isEmpty() && QFileInfo(printer->last).size() > 0; },
        [this, &walk] {
            const QString text = pdfText(printer->last);
            EXPECT_TRUE(text.contains("PAYROLL INFORMATION SHEET")) << text.toStdString();
            EXPECT_TRUE(text.contains("TREMBLAY")) << text.toStdString();
            const QString said = messages.shown.empty() ? QString() : messages.shown.back().text;
            EXPECT_TRUE(said.contains("E-MAIL ADDRESS missing")) << said.toStdString();
            EXPECT_TRUE(walk.said.join(" | ").contains("0 statements sent, 2 skipped"))
                << walk.said.join(" | ").toStdString();
        });
}

void DayTest::quebecSlips(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "Employee T4s", "DAY ONE MOTORS");
    tickBox(walk, "Calculate T4s for Calendar Year");
    press(walk, "OK");
    seeWith(walk, "Overwrite Previously Calculated T4s");
    type(walk, "Calendar year", "2026");
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    press(walk, "OK");
    walk.step(
        "the T4s of 2026 are calculated",
        [&walk] { return !day::control(front(walk), "Overwrite Previously Calculated T4s"); },
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& t4s = reader.use("py00a");
            ASSERT_TRUE(t4s.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("pya02") == kQuebecEmployee.toStdString();
            }));
            EXPECT_EQ(kQuebecQpp.toStdString(), t4s.decimal("pya19").toString(2));
            EXPECT_EQ(kQuebecQpip.toStdString(), t4s.decimal("pya38").toString(2));
        });

    // Each T4's box 45, the employer-offered dental benefits the return
    // requires; the Quebec employee's T4 shows her QPIP among the deductions.
    for (const QString& employee : {QString("000101"), kQuebecEmployee}) {
        openFromMainMenu(walk, "Payroll", "Employee T4s", "DAY ONE MOTORS");
        tickBox(walk, "Modify T4s for Calendar Year");
        press(walk, "OK");
        seeWith(walk, "Employee");
        type(walk, "Calendar year", "2026");
        choose(walk, "Employee", employee);
        press(walk, "OK");
        see(walk, "Modify T4s for Calendar Year - ");
        if (employee == kQuebecEmployee)
            expectShown(walk, "Quebec Parental Insurance (QPIP)", kQuebecQpip);
        type(walk, "Box 45 Employer-Offered Dental Benefits", "1");
        press(walk, "Save");
        walk.step(
            "the T4 of " + employee + " is saved",
            [] { return !day::screenCaptioned("Modify T4s for Calendar Year - "); },
            [this, employee] {
                db::Session reader(*running->goApp()->formContext().location);
                db::Cursor& t4s = reader.use("py00a");
                ASSERT_TRUE(t4s.locate([&](const db::Cursor& c) {
                    return !c.isDeleted() && c.text("pya02") == employee.toStdString();
                }));
                EXPECT_EQ("1", t4s.text("pya50"));
            });
    }

    // The federal slip to a PDF file: the printer is not offered, and the
    // slip names its employer, whose address the day has not given yet.
    openFromMainMenu(walk, "Payroll", "Employee T4s", "DAY ONE MOTORS");
    tickBox(walk, "Print Federal T4s");
    press(walk, "OK");
    seeWith(walk, "Enter Calendar Year for Printing Federal T4s");
    walk.step(
        "the printer is not offered",
        [&walk] { return front(walk)->findChild<QAbstractButton*>("cmdPrint") != nullptr; },
        [&walk] {
            auto* print = front(walk)->findChild<QAbstractButton*>("cmdPrint");
            EXPECT_FALSE(print->isEnabled());
            EXPECT_EQ(QString(report::kNoPrinterReason), print->toolTip());
            auto* note = front(walk)->findChild<QLabel*>("lblNoPrinter");
            ASSERT_NE(nullptr, note);
            EXPECT_TRUE(note->isVisible());
        });
    type(walk, "Enter Calendar Year for Printing Federal T4s", "2026");
    const QString noAddress =
        "The employer's address lacks its first address line, its city and "
        "its postal code: enter it on the \"Company\" page of Company "
        "Settings (System menu).";
    expectBox(walk, noAddress);
    press(walk, ".PDF File");
    boxShown(walk, noAddress);
    walk.step(
        "no slip is made",
        [&walk] { return walk.window().text().startsWith("No T4 slips for 2026"); }, [] {});
    closeFront(walk);
    openFromMainMenu(walk, "System", "Company Settings", "Company Settings");
    type(walk, "Address line 1", "100 KING STREET WEST");
    type(walk, "City", "TORONTO");
    type(walk, "Postal code or ZIP", "M5H 1A1");
    // The T4 return's transmitter: its number, contact and telephone, which
    // the return refuses to go without.
    page(walk, "Taxes");
    type(walk, "Dealer number", "123456789RC0001");
    page(walk, "Telephones");
    type(walk, "Sales telephone (999-999-9999)", "416-555-0100");
    page(walk, "Staff Names");
    type(walk, "Parts assistant (T4 contact)", "PAT CLERK");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the address is saved", [&walk] { return walk.said.contains("Company settings saved"); },
        [] {}, [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
    openFromMainMenu(walk, "Payroll", "Employee T4s", "DAY ONE MOTORS");
    tickBox(walk, "Print Federal T4s");
    press(walk, "OK");
    seeWith(walk, "Enter Calendar Year for Printing Federal T4s");
    type(walk, "Enter Calendar Year for Printing Federal T4s", "2026");
    walk.step("the printer's file names from here", [this] { printer->last.clear(); });
    expectBox(walk, "MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY");
    press(walk, ".PDF File");
    boxShown(walk, "MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY");
    walk.step(
        "the T4 is written to its PDF file",
        [this] { return !printer->last.isEmpty() && QFileInfo(printer->last).size() > 0; },
        [this] {
            const QString text = pdfText(printer->last);
            // Plain paper prints box 54 whole, its program letters with it.
            for (const QString& s : {QString("TREMBLAY"), kQuebecQpp, QString("2000.00"),
                                     QString("123456789RP0001")})
                EXPECT_TRUE(text.contains(s)) << "the T4 shows no " << s.toStdString() << ":\n"
                                              << text.toStdString();
        });
    // The return: the employer's number and no CPP/QPP exemption.
    // The save dialog answered as a user would, with a file of the day's folder.
    static decltype(framework::ui::ChooserDialogs::save) realSave;
    walk.step("the return's file", [this] {
        realSave = framework::ui::chooserDialogs().save;
        framework::ui::chooserDialogs().save = [this](QWidget*, const QString&, const QString&) {
            return QDir(dir.path()).filePath("T4RETURN.XML");
        };
    });
    expectBox(walk, "ARE YOU SURE YOU WISH TO CREATE THE .XML FILE?", mb::kAnswerYes);
    press(walk, ".XML");
    walk.step(
        "the T4 return is written",
        [this] { return QFileInfo(QDir(dir.path()).filePath("T4RETURN.XML")).size() > 0; },
        [this] {
            QFile xml(QDir(dir.path()).filePath("T4RETURN.XML"));
            ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(xml.readAll());
            EXPECT_TRUE(text.contains("<bn>123456789RP0001</bn>")) << text.toStdString();
            EXPECT_TRUE(text.contains("<bn15>123456789RC0001</bn15>"));
            EXPECT_TRUE(text.contains("<cntc_nm>PAT CLERK</cntc_nm>"));
            EXPECT_TRUE(text.contains("<cntc_phn_nbr>555-0100</cntc_phn_nbr>"));
            EXPECT_TRUE(text.contains("<cpp_qpp_xmpt_cd>0</cpp_qpp_xmpt_cd>"));
            EXPECT_TRUE(text.contains("<qpp_cntrb_amt>" + kQuebecQpp + "</qpp_cntrb_amt>"));
            EXPECT_TRUE(text.contains("<cpp_qpp_ern_amt>2000.00</cpp_qpp_ern_amt>"));
        });
    walk.step("the shared save dialog again",
              [] { framework::ui::chooserDialogs().save = realSave; });
    walk.step(
        "the Federal T4s are closed",
        [&walk] {
            return !day::control(front(walk), "Enter Calendar Year for Printing Federal T4s");
        },
        [] {}, [] { return "still in front: " + day::frontCaption(); });

    // The provincial slip: shown in the preview and written to a PDF file.
    openFromMainMenu(walk, "Payroll", "Employee T4s", "DAY ONE MOTORS");
    tickBox(walk, "Print Provincial T4s");
    press(walk, "OK");
    seeWith(walk, "Enter Calendar Year for Printing Provincial T4s");
    walk.step(
        "the screen says why the printer is not offered",
        [&walk] { return front(walk)->findChild<QLabel*>("lblNoPrinter") != nullptr; },
        [&walk] {
            EXPECT_TRUE(front(walk)->findChild<QLabel*>("lblNoPrinter")->isVisible());
            EXPECT_FALSE(front(walk)->findChild<QAbstractButton*>("cmdOK")->isEnabled());
        });
    type(walk, "Enter Calendar Year for Printing Provincial T4s", "2026");
    press(walk, "Display");
    previewPrinted(walk, "", {"TREMBLAY", kQuebecQpp, "2000.00"});
}

}  // namespace day_test
