// A dealership's day walked through the real program from its main window,
// as a user walks it: every screen is opened from the menus, found by its
// caption, and used through the controls its labels name, by key and mouse
// events only. At the end the rows the day must leave are read back.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/main_window.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "support/startup_fixture.h"
#include "walk.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;
using torq::app::testing::Walk;
namespace day = torq::app::testing;

namespace {

const QString kPassword = "Tr0ub4dor&3";
const QString kVin = "2HGFC2F59LH512345";
const QString kStockVin = "2T1BURHE5KC123456";
// The question a form asks before it drops what the user typed.
const QString kDropEdits = "Discard your changes and close?";

struct Account {
    QString code, description, type;
};
const Account kAccounts[] = {
    {"1100", "CASH ON HAND", "CURRENT ASSETS"},
    {"1200", "SERVICE RECEIVABLES", "CURRENT ASSETS"},
    {"1300", "PARTS INVENTORY", "CURRENT ASSETS"},
    {"1990", "SERVICE CLEARING", "CURRENT ASSETS"},
    {"2310", "GST PAYABLE", "CURRENT LIABILITIES"},
    {"2320", "PST PAYABLE", "CURRENT LIABILITIES"},
    {"3900", "RETAINED EARNINGS", "SHAREHOLDER'S EQUITY"},
    {"4100", "LABOUR SALES", "INCOME"},
    {"4200", "PARTS SALES", "INCOME"},
    {"5200", "PARTS COST OF SALES", "EXPENSE"},
};

// The payables' accounts: the bank a supplier is paid from, the GST paid
// on purchases, the payables control and the expense a supplier's invoice
// is distributed to.
const Account kPayableAccounts[] = {
    {"1010", "BANK ACCOUNT", "CURRENT ASSETS"},
    {"1310", "GST RECOVERABLE", "CURRENT ASSETS"},
    {"2100", "ACCOUNTS PAYABLE", "CURRENT LIABILITIES"},
    {"5300", "SHOP SUPPLIES", "EXPENSE"},
};
const QString kSupplier = "SHOP SUPPLY CO";

// The print dialog's answer of a user who prints to a PDF file: each print
// goes to the next file of the run's folder.
class PrintToPdf : public report::OutputPrompts {
  public:
    explicit PrintToPdf(QString folder) : folder_(std::move(folder)) {}
    std::string askFileName(const std::string& extension) override {
        last = QDir(folder_).filePath(
            QString("listing%1.%2").arg(++count_).arg(QString::fromStdString(extension).toLower()));
        return last.toStdString();
    }
    bool askPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(askFileName("PDF")));
        return true;
    }
    QString last;

  private:
    QString folder_;
    int count_ = 0;
};

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DayTest : public app::testing::StartupFixture {
  protected:
    DayTest() : StartupFixture(840000) {}

    void SetUp() override {
        StartupFixture::SetUp();
        // TORQ_DAY_KEEP keeps the day's installation for trying it by hand
        // (TORQ_HOME=the folder printed).
        if (qEnvironmentVariableIsSet("TORQ_DAY_KEEP")) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "the day's installation: %s\n", qPrintable(dir.path()));
        }
        printer = std::make_shared<PrintToPdf>(dir.path());
        report::setOutputPrompts(printer);
        report::setMessageHook(
            [this](report::MessageIcon, const std::string&, const std::string& text) {
                reportMessages << QString::fromStdString(text);
            });
    }
    void TearDown() override {
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
    }

    // The preview captioned `caption` in front: printed to a PDF file, read
    // back, its text holding each of `shown`; then closed.
    void previewPrinted(Walk& walk, const QString& caption, const QStringList& shown) {
        walk.step(
            "the preview " + caption,
            [caption] {
                auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
                return p && p->windowTitle().startsWith(caption);
            },
            [this] {
                printer->last.clear();
                day::clickLater(day::button(QApplication::activeModalWidget(), "Print"));
            },
            [caption] {
                return "no preview " + caption + " came; in front: " + day::frontCaption();
            });
        walk.step(
            "the preview is printed to PDF",
            [this] { return !printer->last.isEmpty() && QFileInfo(printer->last).size() > 0; },
            [this, shown, caption] {
                const QString text = pdfText(printer->last);
                if (qEnvironmentVariableIsSet("TORQ_DAY_DUMP"))
                    std::fprintf(stderr, "%s\n", qPrintable(text));
                for (const QString& s : shown)
                    EXPECT_TRUE(text.contains(s))
                        << caption.toStdString() << " shows no \"" << s.toStdString() << "\":\n"
                        << text.toStdString();
                day::clickLater(day::button(QApplication::activeModalWidget(), "Close"));
            });
        walk.step(
            "the preview is closed",
            [] { return !qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()); },
            [] {});
    }

    std::shared_ptr<PrintToPdf> printer;
    QStringList reportMessages;

    // Closes whatever the walk left open, then the program.
    void finish(ui::MainWindow& window) {
        auto* closer = new QTimer;
        closer->setInterval(20);
        QObject::connect(closer, &QTimer::timeout, [this, closer, &window] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* form = qobject_cast<ui::cbaseform*>(modal))
                    form->release();
                else if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                return;
            }
            closer->stop();
            closer->deleteLater();
            for (ui::cbaseform* form : window.openForms())
                if (!form->isReleased()) form->release();
            messages.expect("Exit Torq?", mb::kAnswerYes);
            window.close();
        });
        closer->start();
    }

    // The steps that open `path` from the menu bar and wait for `caption`.
    static void open(Walk& walk, const QStringList& path, const QString& caption) {
        const QString name = "open " + path.join(" > ");
        walk.step(name, [&walk, path] {
            if (!day::chooseMenu(walk.window(), path))
                walk.fail("the menu entry " + path.join(" > ") + " is not there or is greyed");
        });
        walk.step(
            "see " + caption, [caption] { return day::screenCaptioned(caption) != nullptr; },
            [] {});
    }

    // The steps that open the main menu's entry `entry` of page `page` and
    // wait for `caption`; the main menu is brought in front through the
    // Window menu.
    static void openFromMainMenu(Walk& walk, const QString& page, const QString& entry,
                                 const QString& caption) {
        walk.step("open the main menu", [&walk] {
            if (!day::chooseMenu(walk.window(), {"Window", "Main Menu"}))
                walk.fail("the Window menu has no Main Menu");
        });
        walk.step(
            "open " + page + " > " + entry,
            [] { return day::screenCaptioned("Main Menu") != nullptr; },
            [&walk, page, entry] {
                QWidget* menu = day::screenCaptioned("Main Menu");
                if (!day::choosePage(menu, page))
                    return walk.fail("the main menu has no page " + page);
                QAbstractButton* b = day::button(menu, entry);
                if (!b) return walk.fail("the main menu's page " + page + " has no " + entry);
                day::clickLater(b);
            });
        see(walk, caption);
    }

    // The screen in front: the modal one, else the main window's active form.
    static QWidget* front(Walk& walk) {
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        return walk.window().activeForm();
    }

    // A step that types `text` into the control labelled `label` of the
    // screen in front.
    static void type(Walk& walk, const QString& label, const QString& text, bool leave = true) {
        walk.step(
            "type " + text + " into " + label,
            [&walk, label] { return day::control(front(walk), label) != nullptr; },
            [&walk, label, text, leave] {
                day::typeInto(day::control(front(walk), label), text, leave);
            });
    }
    // A step that presses the button captioned `caption` of the screen in front.
    static void press(Walk& walk, const QString& caption) {
        walk.step(
            "press " + caption,
            [&walk, caption] { return day::button(front(walk), caption) != nullptr; },
            [&walk, caption] { day::clickLater(day::button(front(walk), caption)); });
    }
    // A step that chooses `text` in the list labelled `label`.
    static void choose(Walk& walk, const QString& label, const QString& text, int index = 0) {
        walk.step(
            "choose " + text + " in " + label,
            [&walk, label, index] { return day::control(front(walk), label, index) != nullptr; },
            [&walk, label, text, index] {
                if (!day::chooseIn(day::control(front(walk), label, index), text))
                    walk.fail("the list " + label + " offers no " + text);
            });
    }
    // A step that waits until the box labelled `label` of the screen in
    // front shows `expected`.
    static void expectShown(Walk& walk, const QString& label, const QString& expected) {
        auto shown = [&walk, label]() -> QString {
            QWidget* box = day::shownBox(front(walk), label);
            if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text().trimmed();
            if (auto* list = qobject_cast<QComboBox*>(box)) return list->currentText().trimmed();
            return "(no such box)";
        };
        walk.step(
            label + " shows " + expected, [shown, expected] { return shown() == expected; }, [] {},
            [shown, label, expected] {
                return label + " shows \"" + shown() + "\", not \"" + expected + "\"";
            });
    }
    // A step that prints the screen in front: its caption, its controls by
    // their names, its pages and the status bar (an aid while a step is
    // being written; the day itself does not use it).
    static void peek(Walk& walk) {
        walk.step("peek", [&walk] {
            QTest::qWait(200);
            QWidget* f = front(walk);
            for (QTabWidget* t : f ? f->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
                QStringList n;
                for (int i = 0; i < t->count(); ++i) n << t->tabText(i);
                std::fprintf(stderr, "tabs: %s (visible %d)\n", qPrintable(n.join("|")),
                             t->isVisible());
            }
            QWidget* fw = QApplication::focusWidget();
            std::fprintf(stderr, "focus: %s %s active %s\n",
                         fw ? fw->metaObject()->className() : "-",
                         fw ? qPrintable(framework::ui::controlCaption(fw)) : "",
                         QApplication::activeWindow()
                             ? QApplication::activeWindow()->metaObject()->className()
                             : "-");
            std::fprintf(stderr, "PEEK %s: %s\nstatus: %s\n", qPrintable(day::frontCaption()),
                         f ? qPrintable(day::describeControls(f)) : "",
                         qPrintable(walk.window().text()));
        });
    }

    // The company's settings: its name, which the main menu then heads.
    void companySettings(Walk& walk) {
        openFromMainMenu(walk, "System", "Company Settings", "Company Settings");
        // Cancel with an edit asks first; No keeps it.
        type(walk, "Company name", "DROPPED", false);
        expectBox(walk, kDropEdits, mb::kAnswerNo);
        press(walk, "Cancel");
        boxShown(walk, kDropEdits);
        expectShown(walk, "Company name", "DROPPED");
        type(walk, "Company name", "DAY ONE MOTORS");
        press(walk, "Save");
        openFromMainMenu(walk, "System", "Company Settings", "Company Settings");
        walk.step("the name is kept", [&walk] {
            auto* name = day::control<QLineEdit>(front(walk), "Company name");
            EXPECT_EQ("DAY ONE MOTORS", name ? name->text().trimmed() : QString());
        });
        press(walk, "Cancel");
    }

    // Accounts added one by one on the chart of accounts in front.
    template <size_t N>
    void addAccounts(Walk& walk, const Account (&list)[N]) {
        for (const Account& a : list) {
            walk.step(
                "back at the chart", [&walk] { return day::button(front(walk), "Add"); }, [] {});
            press(walk, "Add");
            type(walk, "G/L Code", a.code);
            press(walk, "Accept");
            type(walk, "G/L Description", a.description);
            choose(walk, "Type", a.type);
            press(walk, "Accept");
        }
    }

    // The accounts of the chart the day posts to, added one by one; the
    // first is then found again through the chart's search.
    void accounts(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Chart of Accounts", "G/L Account");
        addAccounts(walk, kAccounts);
        // An account begun and cancelled: asked first, as it was typed.
        press(walk, "Add");
        type(walk, "G/L Code", "9999", false);
        expectBox(walk, kDropEdits, mb::kAnswerYes);
        press(walk, "Cancel");
        boxShown(walk, kDropEdits);
        // Called up again by its code, the account shows what was typed.
        walk.step(
            "back at the chart", [&walk] { return day::button(front(walk), "Modify"); }, [] {});
        press(walk, "Modify");
        walk.step(
            "the search lists the account",
            [] { return day::screenCaptioned("G/L Account Search") != nullptr; },
            [&walk] {
                auto* list =
                    day::control<QAbstractItemView>(front(walk), "G/L Code, G/L Description, Type");
                const int row = day::rowWith(list, "CASH ON HAND");
                if (row < 0) return walk.fail("the search does not list the new account");
                EXPECT_EQ("1100", day::rowTexts(list, row).value(0));
                day::doubleClickRowLater(list, row);
            });
        walk.step(
            "the account is called up", [] { return !day::screenCaptioned("G/L Account Search"); },
            [] {});
        expectShown(walk, "G/L Description", "CASH ON HAND");
        press(walk, "Cancel");
        closeFront(walk);
    }

    // The ledger's integration: the accounts the repair-order journal posts
    // to, chosen in their lists.
    void integration(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "G/L Integration File", "G/L Integration File");
        choose(walk, "Retained earnings", "3900");
        expectBox(walk, kDropEdits, mb::kAnswerNo);
        walk.step("Esc with an account chosen", [] { day::keyLater(Qt::Key_Escape); });
        boxShown(walk, kDropEdits);
        choose(walk, "gl506", "2310");  // the sales taxes
        choose(walk, "gl507", "2320");
        choose(walk, "Receivable control", "1200", 2);  // the repair orders'
        choose(walk, "gl516", "1300");                  // parts inventory
        choose(walk, "gl535", "4200");                  // parts sales
        choose(walk, "gl536", "4100");                  // labour sales
        choose(walk, "gl589", "5200");                  // parts cost of sales
        // The journal needs every account of its distribution named; those
        // the day does not reach go to a clearing account.
        for (const char* field : {"gl517", "gl518", "gl519", "gl548", "gl5b8", "gl5b9", "gl5c0",
                                  "gl5c1", "gl5c2", "gl5c3", "gl5c4", "gl5c5", "gl5c6"})
            choose(walk, field, "1990");
        for (int n = 576; n <= 593; ++n)
            if (n != 589) choose(walk, QString("gl%1").arg(n), "1990");
        for (int receivable : {3, 5, 7})  // gl529, gl550, gl5b0
            choose(walk, "Receivable control", "1990", receivable);
        press(walk, "Save");
        walk.step(
            "the integration is saved",
            [] { return !day::screenCaptioned("G/L Integration File"); }, [] {});
    }

    // A menu step: `path` chosen from the menu bar.
    static void menu(Walk& walk, const QStringList& path) {
        walk.step("choose " + path.join(" > "), [&walk, path] {
            if (!day::chooseMenu(walk.window(), path))
                walk.fail("the menu entry " + path.join(" > ") + " is not there or is greyed");
        });
    }

    // A labour operation code: File > New, typed, saved by Ctrl+W.
    void operationCode(Walk& walk) {
        openFromMainMenu(walk, "Service", "Labour Operation Codes", "Labour Operation Codes");
        menu(walk, {"File", "New"});
        type(walk, "Operation code", "OIL");
        type(walk, "Description", "OIL AND FILTER CHANGE");
        type(walk, "Working hours", "0.5");
        walk.step("save with Ctrl+W", [] { day::keyLater(Qt::Key_W, Qt::ControlModifier); });
        closeFront(walk);
    }

    // A part of the parts master, added from the parts look-up.
    void part(Walk& walk) {
        openFromMainMenu(walk, "Parts", "Parts Master File", "Parts Look-Up");
        press(walk, "Add");
        see(walk, "Parts Master File");
        type(walk, "Part number", "OF-100");
        type(walk, "Description", "OIL FILTER");
        walk.step("save with Ctrl+W", [] { day::keyLater(Qt::Key_W, Qt::ControlModifier); });
        closeFront(walk);
        openFromMainMenu(walk, "Parts", "Parts Master File", "Parts Look-Up");
        press(walk, "DISPLAY ALL");
        walk.step(
            "the look-up lists the part",
            [&walk] {
                return day::rowWith(day::control<QAbstractItemView>(
                                        front(walk), "Make, Part Number, Description"),
                                    "OF-100") >= 0;
            },
            [] {}, [] { return QString("the parts look-up does not list OF-100"); });
        closeFront(walk);
    }

    // A step that pastes `text` into the control labelled `label` of the
    // screen in front, over what it held.
    static void paste(Walk& walk, const QString& label, const QString& text) {
        walk.step(
            "paste into " + label,
            [&walk, label] { return day::control(front(walk), label) != nullptr; },
            [&walk, label, text] {
                auto* box = day::control<QLineEdit>(front(walk), label);
                if (!box) return walk.fail("the control " + label + " is no text box");
                QTest::mouseClick(box, Qt::LeftButton);
                box->selectAll();
                QGuiApplication::clipboard()->setText(text);
                day::keyNow(box, Qt::Key_V, Qt::ControlModifier);
            });
    }

    // A vehicle put in stock from the main menu's Vehicles page. On the
    // way: an edit dropped by Esc only after the question, a text longer
    // than its box refused, a date that is no date refused, and control
    // characters pasted into a box kept out of the stored text.
    void vehicleInStock(Walk& walk) {
        const QString caption = "Vehicle Inventory Master File";
        openFromMainMenu(walk, "Vehicles", "New Vehicle in Inventory", caption);
        walk.step("the V.I.N. has the focus", [&walk] {
            EXPECT_EQ(day::control(front(walk), "V.I.N."), QApplication::focusWidget());
        });
        type(walk, "Make", "DROPPED", false);
        const QString discard = "DISCARD THE CHANGES MADE TO THIS VEHICLE?";
        expectBox(walk, discard, mb::kAnswerNo);
        walk.step("Esc on the edit", [] { day::keyLater(Qt::Key_Escape); });
        boxShown(walk, discard);
        expectShown(walk, "Make", "DROPPED");
        expectBox(walk, discard, mb::kAnswerYes);
        walk.step("Esc again", [] { day::keyLater(Qt::Key_Escape); });
        boxShown(walk, discard);
        walk.step(
            "the master is closed", [caption] { return !day::screenCaptioned(caption); }, [] {});

        openFromMainMenu(walk, "Vehicles", "New Vehicle in Inventory", caption);
        // Save with the stock number blank is refused by name.
        type(walk, "V.I.N.", kStockVin);
        expectBox(walk, "Stock number is required.");
        press(walk, "Save");
        boxShown(walk, "Stock number is required.");
        type(walk, "Stock number", "ST-1");
        type(walk, "Year", "2025");
        type(walk, "Make", "TOYOTA");
        // Twenty-one characters into the twenty of Make: refused, not cut.
        paste(walk, "Make", QString(21, 'M'));
        expectShown(walk, "Make", "TOYOTA");
        paste(walk, "Model", "COROLLA\tLE\x07");
        walk.step("the page Status", [&walk] {
            if (!day::choosePage(front(walk), "Status")) walk.fail("the master has no page Status");
        });
        type(walk, "In-stock date", "02/30/2025", false);
        walk.step("the date is not taken", [&walk] {
            auto* box = day::control<framework::ui::ctextbox>(front(walk), "In-stock date");
            EXPECT_TRUE(box && !box->writebuffer());
        });
        type(walk, "In-stock date", "12/30/2025", false);
        press(walk, "Save");
        walk.step(
            "the master says it saved",
            [&walk] { return walk.window().text() == "Vehicle ST-1 saved"; }, [] {},
            [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
        closeFront(walk);
    }

    // A step that types `text` into the box labelled `label` of the screen
    // in front (pasted when `pasted`) and expects the box to refuse it as it
    // comes: a notice holding `reason`, and the box not holding the text.
    void refusedAt(Walk& walk, const QString& label, const QString& text, const QString& reason,
                   bool pasted = false) {
        walk.step(
            (pasted ? "paste " : "type ") + text + " into " + label + ", refused",
            [&walk, label] { return day::control(front(walk), label) != nullptr; },
            [this, &walk, label, text, reason, pasted] {
                auto* box = day::control<QLineEdit>(front(walk), label);
                if (!box) return walk.fail("the control " + label + " is no text box");
                const qsizetype before = messages.notices.size();
                QTest::mouseClick(box, Qt::LeftButton);
                box->selectAll();
                if (pasted) {
                    QGuiApplication::clipboard()->setText(text);
                    day::keyNow(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(box, text);
                }
                const QStringList said = messages.notices.mid(before);
                EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                        [&](const QString& n) { return n.contains(reason); }))
                    << label.toStdString() << " took \"" << text.toStdString()
                    << "\" without \"" << reason.toStdString() << "\"; said: "
                    << said.join(" | ").toStdString();
                EXPECT_NE(text, box->text().trimmed()) << label.toStdString();
            });
    }
    // A step that types `text` into the box labelled `label` and leaves it:
    // the box refuses it with a notice holding `reason`, and keeps the focus.
    void refusedOnLeaving(Walk& walk, const QString& label, const QString& text,
                          const QString& reason) {
        auto before = std::make_shared<qsizetype>(0);
        walk.step("note the notices", [this, before] { *before = messages.notices.size(); });
        type(walk, label, text);
        walk.step(
            text + " in " + label + " is refused as it is left",
            [this, &walk, label, before] {
                return messages.notices.size() > *before &&
                       QApplication::focusWidget() == day::control(front(walk), label);
            },
            [this, before, reason, label] {
                EXPECT_TRUE(messages.notices.mid(*before).join(" | ").contains(reason))
                    << label.toStdString() << ": " << messages.notices.mid(*before).join(" | ").toStdString();
            },
            [this, label, before] {
                return label + " let the text go; the notices: " +
                       messages.notices.mid(*before).join(" | ");
            });
    }

    // The next message box must say `text`; it is answered with `answer`.
    void expectBox(Walk& walk, const QString& text, int answer = mb::kAnswerOk) {
        walk.step("a box will say " + text,
                  [this, text, answer] { messages.expect(text, answer); });
    }
    void boxShown(Walk& walk, const QString& text) {
        walk.step(
            "the box said " + text, [this] { return messages.allAnswered(); }, [] {},
            [text] { return "no box said \"" + text + "\""; });
    }

    // Ten of the part received into stock at 4.50 in a batch of receipts;
    // an unknown part number is refused first, as Quantity is entered.
    void partReceipt(Walk& walk) {
        openFromMainMenu(walk, "Parts", "Parts Receipts & Withdrawals", "Parts Receipts");
        press(walk, "Create NEW Batch");
        choose(walk, "Type", "REC");
        refusedAt(walk, "Reference", "REC-1-TOO-LONG", "longer than the 7 characters", true);
        type(walk, "Reference", "REC-1");
        type(walk, "Description", "FIRST STOCK");
        press(walk, "Accept BATCH and ENTER PARTS");
        press(walk, "Add Entry");
        expectBox(walk, "Part number NO-SUCH is not on file");
        type(walk, "Part Number", "NO-SUCH");  // Tab enters Quantity, which refuses it
        boxShown(walk, "Part number NO-SUCH is not on file");
        // The part taken from the part number search; what is typed in
        // Quantity after the search goes into Quantity.
        press(walk, "PART NUMBER SEARCH");
        see(walk, "Parts Look-Up");
        press(walk, "DISPLAY ALL");
        choosePart(walk, "OF-100");
        walk.step(
            "back on the receipts",
            [] { return day::screenCaptioned("Parts Receipts") != nullptr; }, [] {});
        expectShown(walk, "Part Number", "OF-100");
        refusedAt(walk, "Quantity", "1X", "is not a number");
        refusedAt(walk, "Quantity", "123456789012", "at most 10 digits");
        type(walk, "Quantity", "10");
        expectShown(walk, "Part Number", "OF-100");
        refusedAt(walk, "Cost", "-4.50", "not below zero");
        refusedAt(walk, "Cost", "4.5X", "is not a number");
        type(walk, "Cost", "4.50");
        press(walk, "SAVE PART NUMBER and QUANTITY");
        walk.step(
            "the log shows the receipt",
            [&walk] {
                auto* log = day::control<QAbstractItemView>(front(walk), "Transaction Log");
                const int row = day::rowWith(log, "OF-100");
                return row >= 0 && day::rowTexts(log, row).contains("10");
            },
            [] {}, [] { return QString("the transaction log has no receipt of 10 OF-100"); });
        press(walk, "Exit");
        walk.step(
            "the screen is closed", [] { return !day::screenCaptioned("Parts Receipts"); }, [] {});
    }

    // A new repair order from the Service menu, its customer and the
    // customer's vehicle added through the customer master ("?" in Customer).
    void repairOrderCustomer(Walk& walk) {
        openFromMainMenu(walk, "Service", "Counter Sales Entry", "Repair Order");
        type(walk, "Customer", "?");
        see(walk, "Service Customer and Vehicle Master File");
        type(walk, "First name", "ANNA");
        refusedAt(walk, "Last name", QString(200, 'F'), "longer than the", true);
        type(walk, "Last name", "FIELD");
        paste(walk, "Address", "12 MAIN\tSTREET\x07");
        walk.step("the address keeps no control characters", [&walk] {
            auto* box = day::control<framework::ui::ctextbox>(front(walk), "Address");
            const auto value = box ? box->value() : std::nullopt;
            EXPECT_EQ("12 MAINSTREET", value ? value->asString() : std::string());
        });
        type(walk, "Address", "12 MAIN STREET");
        type(walk, "City", "TORONTO");
        type(walk, "Province", "ON");
        type(walk, "Postal code", "M5V 2T6");
        type(walk, "Home telephone", "4165550101");
        walk.step("the vehicle page", [&walk] {
            if (!day::choosePage(front(walk), "Vehicle"))
                walk.fail("the master has no page Vehicle");
        });
        type(walk, "V.I.N.", kVin);
        type(walk, "Year", "2020");
        type(walk, "Make", "HONDA");
        type(walk, "Model", "CIVIC");
        type(walk, "Odometer", "45000");
        press(walk, "Save");
        walk.step(
            "the master says it saved",
            [&walk] { return walk.window().text().startsWith("Customer "); }, [] {});
        closeFront(walk);
        walk.step(
            "back on the repair order",
            [] { return day::screenCaptioned("Repair Order") != nullptr; }, [] {});
        expectShown(walk, "Last Name", "FIELD");
        expectShown(walk, "V.I.N.", kVin);
    }

    // The repair order closed at the cashier's screen, paid in cash; amounts
    // that are no amounts are refused on the way.
    void closeAtTheCashier(Walk& walk) {
        openFromMainMenu(walk, "Service", "Cash Reciept Entry", "Cash Reciept Entry");
        type(walk, "R.O. NUMBER", "0000001", false);
        walk.step("Return looks the order up", [] { day::keyLater(Qt::Key_Return); });
        press(walk, "Cash");
        expectShown(walk, "Amount", "115.00");
        const QString refused = "THE AMOUNT MUST BE FROM 0.00 TO 99,999,999.99 WITH TWO DECIMALS";
        for (const QString& bad :
             {QString("12A.00"), QString("-5.00"), QString("12345678901234"), QString("1.005")}) {
            expectBox(walk, refused);
            type(walk, "Amount", bad);
            boxShown(walk, refused);
        }
        type(walk, "Amount", "115.00");
        // The order's ready and closed dates are not set: the cashier is
        // asked to make sure, and goes on.
        expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
        expectBox(walk, "DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
        press(walk, "SAVE {UPDATE REPAIR ORDER / INVOICE}");
        boxShown(walk, "DO YOU WANT TO PRINT THE INVOICE?");
        walk.step(
            "the cashier's screen is closed",
            [] { return !day::screenCaptioned("Cash Reciept Entry"); }, [] {});
    }

    // The repair-order journal: the invoice register with its update sheet,
    // previewed, printed to PDF and read back, then the journal updated.
    void invoiceRegister(Walk& walk) {
        openFromMainMenu(walk, "Service", "Invoice Register", "DAY ONE MOTORS");
        press(walk, "Summary");
        previewPrinted(walk, "OE300",
                       {"INVOICE REGISTER", "DAY ONE MOTORS", "0000001", "ANNA FIELD", "115.00"});
        press(walk, "Update Journal");
        press(walk, "OK");
        // The update sheet: the distribution on the integration's accounts.
        previewPrinted(walk, "",
                       {"DAY ONE MOTORS", "4100", "4200", "5200", "1300", "1200", "115.00", "90.00",
                        "25.00", "9.00"});
        walk.step(
            "the register is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {});
    }

    // The ledger's listings of the day's postings: the journal's batch
    // reprinted, previewed and printed to PDF; then the entries not in
    // balance, of which the day leaves none: the screen closes with no
    // preview and no box.
    void ledgerListings(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "General Transaction Entry", "DAY ONE MOTORS");
        press(walk, "Batch Reprint and/or Update/Delete Option");
        type(walk, "Batch number", "010000");
        press(walk, "OK");
        previewPrinted(walk, "",
                       {"General Transaction List", "DAY ONE MOTORS", "010000",
                        "ANNA FIELD - 0000001", "4100", "4200", "5200", "1300", "1200", "124.00",
                        "115.00 ", "90.00 ", "25.00 ", "9.00 "});
        press(walk, "Exit");
        walk.step(
            "the listing screen is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {});
        openFromMainMenu(walk, "Accounting", "General Transaction Entry", "DAY ONE MOTORS");
        press(walk, "List of Journal Entry(s) NOT in Balance");
        press(walk, "OK");
        walk.step(
            "nothing is out of balance", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {
                EXPECT_FALSE(
                    qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()));
            });
    }

    // The customer inquiry, from the customer look-up: the repair order's
    // invoice and its cash payment.
    void customerInquiry(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Customer Inquiry", "Customer Look-Up");
        press(walk, "DISPLAY ALL");
        walk.step(
            "choose the customer",
            [&walk] {
                return day::rowWith(
                           day::control<QAbstractItemView>(front(walk), "vin, first, address"),
                           "ANNA FIELD") >= 0;
            },
            [&walk] {
                auto* list = day::control<QAbstractItemView>(front(walk), "vin, first, address");
                day::doubleClickRowLater(list, day::rowWith(list, "ANNA FIELD"));
            },
            [] { return QString("the look-up does not list ANNA FIELD"); });
        see(walk, "Customer Inquiry");
        press(walk, "Both");
        walk.step(
            "the inquiry shows the invoice and its payment",
            [&walk] {
                for (QAbstractItemView* v : front(walk)->findChildren<QAbstractItemView*>()) {
                    if (!v->isVisible()) continue;
                    const QStringList row = day::rowTexts(v, day::rowWith(v, "0000001"));
                    if (row.contains("INV") && row.contains("115.00") && row.contains("#CASH"))
                        return true;
                }
                return false;
            },
            [] {}, [] { return QString("no row of invoice 0000001 for 115.00 in cash"); });
        closeFront(walk);
    }

    // Clicks the appointment book's slot box of `time`, the time its tool
    // tip shows ("9:00 AM").
    static void clickSlot(Walk& walk, const QString& time) {
        walk.step("click the slot " + time, [&walk, time] {
            for (QLineEdit* box : front(walk)->findChildren<QLineEdit*>()) {
                if (!box->isVisible() || box->toolTip() != time) continue;
                QPointer<QLineEdit> b = box;
                QTimer::singleShot(0, [b] {
                    if (b) QTest::mouseClick(b, Qt::LeftButton);
                });
                return;
            }
            walk.fail("the appointment book has no slot " + time);
        });
    }

    // The visible list of the screen in front that has a row showing `text`.
    static QAbstractItemView* listWith(Walk& walk, const QString& text) {
        QWidget* f = front(walk);
        for (QAbstractItemView* v : f ? f->findChildren<QAbstractItemView*>()
                                      : QList<QAbstractItemView*>())
            if (v->isVisible() && day::rowWith(v, text) >= 0) return v;
        return nullptr;
    }

    // Chooses the customer `name` in the customer look-up in front.
    static void chooseCustomer(Walk& walk, const QString& name) {
        press(walk, "DISPLAY ALL");
        walk.step(
            "choose the customer " + name, [&walk, name] { return listWith(walk, name); },
            [&walk, name] {
                QAbstractItemView* list = listWith(walk, name);
                day::doubleClickRowLater(list, day::rowWith(list, name));
            },
            [name] { return "the look-up does not list " + name; });
    }

    // An appointment booked for the day's customer at 9:00 with the labour
    // operation, then made into a repair order by its "Order". Save, Op Code
    // and Order wait for a time: a free slot is clicked first, and Order
    // for an appointment on file, so the slot is clicked again after the save.
    void appointment(Walk& walk) {
        const QString caption = "Service Appointments";
        openFromMainMenu(walk, "Service", caption, caption);
        walk.step("nothing to save before a slot is chosen", [&walk] {
            EXPECT_EQ(nullptr, day::button(front(walk), "Save"));
            EXPECT_EQ(nullptr, day::button(front(walk), "Order"));
        });
        clickSlot(walk, "9:00 AM");
        walk.step(
            "a free slot opens a new appointment", [&walk] { return day::button(front(walk), "Save"); },
            [&walk] { EXPECT_EQ(nullptr, day::button(front(walk), "Order")); });
        press(walk, "Search");
        see(walk, "Customer Look-Up");
        chooseCustomer(walk, "ANNA FIELD");
        see(walk, caption);
        expectShown(walk, "Last Name", "FIELD");
        // The operation codes are entered on the appointment, which is saved
        // first for its number.
        press(walk, "Op Code Entry");
        see(walk, "Op Code Entry");
        press(walk, "Add");
        walk.step("choose OIL on the line", [&walk] {
            auto* lines = day::control<QTableWidget>(front(walk), "Op Code, Description, Pay Type");
            auto* code = lines ? qobject_cast<QComboBox*>(lines->cellWidget(0, 0)) : nullptr;
            if (!code || !day::chooseIn(code, "OIL")) walk.fail("the line offers no OIL");
        });
        press(walk, "OK");
        see(walk, caption);
        press(walk, "Save");
        // The appointment on file, clicked again, offers its Order.
        clickSlot(walk, "9:00 AM");
        expectBox(walk, "RO# 0000002");
        walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
        press(walk, "Order");
        // Its internal copy is previewed, then the number is told.
        walk.step(
            "the internal copy",
            [] { return qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()); },
            [] { day::clickLater(day::button(QApplication::activeModalWidget(), "Close")); });
        boxShown(walk, "RO# 0000002");
        walk.step("the status bar said the number", [&walk] {
            EXPECT_TRUE(walk.said.contains("Repair order 0000002 made"))
                << walk.said.join(" | ").toStdString();
        });
        walk.step(
            "back at the appointments", [caption] { return day::screenCaptioned(caption); }, [] {});
        closeFront(walk);
    }

    // The appointment's repair order edited here while another copy of the
    // program saves the same order: the save here asks, and No keeps the
    // other copy's save whole and writes nothing of this edit; Esc then asks
    // before the edit is dropped.
    void sameOrderTwice(Walk& walk) {
        openFromMainMenu(walk, "Service", "R.O. Look-Up", "R.O. Inquiry Look-Up");
        press(walk, "DISPLAY ALL");
        walk.step(
            "the look-up lists the appointment's order",
            [&walk] { return listWith(walk, "0000002"); },
            [&walk] {
                QAbstractItemView* list = listWith(walk, "0000002");
                day::doubleClickRowLater(list, day::rowWith(list, "0000002"));
            },
            [] { return QString("the look-up does not list repair order 0000002"); });
        walk.step(
            "the order is open", [] { return day::screenCaptioned("Repair Order"); }, [] {});
        expectShown(walk, "RO Number", "0000002");
        page(walk, "Main");
        type(walk, "Customer PO Number", "MINE-1", false);
        walk.step("another copy saves the order", [this] {
            db::Session other(*running->goApp()->formContext().location);
            db::Cursor& orders = other.use("oe001");
            ASSERT_TRUE(
                orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000002"; }));
            db::Session::Transaction unit(other);
            orders.replace("oe134", Value::character("THEIRS-1"));
            unit.commit();
        });
        expectBox(walk, "ANOTHER USER HAS SAVED THIS DOCUMENT SINCE YOU OPENED IT", mb::kAnswerNo);
        press(walk, "Save");
        boxShown(walk, "ANOTHER USER HAS SAVED THIS DOCUMENT SINCE YOU OPENED IT");
        expectShown(walk, "Customer PO Number", "MINE-1");
        expectBox(walk, "DISCARD THE CHANGES MADE TO THIS DOCUMENT?", mb::kAnswerYes);
        walk.step("Esc on the edit", [] { day::keyLater(Qt::Key_Escape); });
        boxShown(walk, "DISCARD THE CHANGES MADE TO THIS DOCUMENT?");
        walk.step(
            "the order is closed", [] { return !day::screenCaptioned("Repair Order"); }, [] {});
    }

    // A second invoice of the customer, entered in the receivables, then a
    // receipt taken on it and the receipt journal.
    void receipt(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Invoice Entry", "Invoice Entry");
        press(walk, "Add");
        see(walk, "Customer Look-Up");
        chooseCustomer(walk, "ANNA FIELD");
        see(walk, "Invoice Entry");
        refusedAt(walk, "Reference", "INV-2-FAR-TOO-LONG", "longer than the 15 characters", true);
        type(walk, "Reference", "INV-2");
        refusedAt(walk, "Amount", "20A", "is not a number");
        refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
        type(walk, "Amount", "200.00");
        refusedOnLeaving(walk, "Invoice Date", "02/30/2025", "is not a date");
        type(walk, "Invoice Date", "12/30/2025");
        choose(walk, "1.", "4100");
        type(walk, "Amount of line 1", "200.00");
        choose(walk, "Receivable Account", "1200");
        press(walk, "Save");
        walk.step(
            "the invoice is saved", [&walk] { return day::button(front(walk), "Add"); }, [] {});
        press(walk, "Exit");
        walk.step(
            "the invoice entry is closed", [] { return !day::screenCaptioned("Invoice Entry"); },
            [] {});
        openFromMainMenu(walk, "Accounting", "Receipt Entry", "Receipt Entry");
        walk.step(
            "choose the customer", [&walk] { return listWith(walk, "ANNA FIELD"); },
            [&walk] {
                QAbstractItemView* list = listWith(walk, "ANNA FIELD");
                day::doubleClickRowLater(list, day::rowWith(list, "ANNA FIELD"));
            },
            [] { return QString("no open receivable of ANNA FIELD"); });
        refusedAt(walk, "Amount", "20X", "is not a number");
        refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
        type(walk, "Amount", "200.00");
        walk.step("tick the invoice", [&walk] {
            auto* items = day::control<QAbstractItemView>(front(walk), "Invoice No., Type, Date");
            const int row = day::rowWith(items, "INV-2");
            if (row < 0) return walk.fail("the open items have no INV-2");
            const QRect cell = items->visualRect(items->model()->index(row, 0));
            QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
        });
        // A new company's invoice has no currency, while the receipt is
        // taken in the company's: the cashier is asked and goes on.
        refusedAt(walk, "Check Number", "4567-FAR-TOO-LONG-A-NUMBER", "longer than the", true);
        type(walk, "Check Number", "4567");
        choose(walk, "Receivable Account", "1200");
        expectBox(walk, "CURRENCY CODE OF CHECK DOES NOT CORRESPOND", mb::kAnswerYes);
        press(walk, "Save");
        boxShown(walk, "CURRENCY CODE OF CHECK DOES NOT CORRESPOND");
        walk.step(
            "the receipt is saved", [&walk] { return day::button(front(walk), "Exit"); }, [] {});
        press(walk, "Exit");
        walk.step(
            "the receipt entry is closed", [] { return !day::screenCaptioned("Receipt Entry"); },
            [] {});
        // The receipt journal of the day: previewed, printed to PDF and
        // read back.
        openFromMainMenu(walk, "Accounting", "Receipt Journal", "DAY ONE MOTORS");
        press(walk, "Preview");
        previewPrinted(walk, "",
                       {"RECEIPT JOURNAL", "DAY ONE MOTORS", "ANNA FIELD", "4567", "200.00",
                        "Journal Total"});
        // Then the journal is updated.
        walk.step(
            "tick Update Journal",
            [&walk] { return day::control(front(walk), "Update Journal"); },
            [&walk] {
                QTest::mouseClick(day::control(front(walk), "Update Journal"), Qt::LeftButton);
            });
        press(walk, "OK");
        // The update sheet: the deposit against the receivable control.
        previewPrinted(walk, "G/L Update Sheet",
                       {"DAY ONE MOTORS", "Receipt Journal", "ANNA FIELD - 4567", "1200", "200.00"});
        walk.step(
            "the receipt journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {});
    }

    // The page `page` of the screen in front.
    static void page(Walk& walk, const QString& page) {
        walk.step("the page " + page, [&walk, page] {
            if (!day::choosePage(front(walk), page)) walk.fail("the screen has no page " + page);
        });
    }

    // The repair order's lines: a labour line by Insert in the labour grid
    // through the operation-code picker, a part of it by a double-click
    // below the parts grid's rows through the parts look-up.
    void repairOrderLines(Walk& walk) {
        page(walk, "Op Code {Details}");
        // An operation code not on file is refused by name.
        insertLabour(walk);
        type(walk, "Operation code", "NOPE", false);
        expectBox(walk, "THE OPERATION CODE NOPE IS NOT ON FILE");
        press(walk, "OK");
        boxShown(walk, "THE OPERATION CODE NOPE IS NOT ON FILE");
        insertLabour(walk);
        type(walk, "Operation code", "OIL", false);
        press(walk, "OK");
        walk.step(
            "the labour grid shows the line",
            [&walk] { return day::rowWith(grid(walk, "Labour"), "OIL") >= 0; }, [] {},
            [] { return QString("the labour grid has no line OIL"); });
        // The vehicle's mileage, which closing the order needs.
        page(walk, "Vehicle Info");
        type(walk, "Mileage In", "45120");
        type(walk, "Mileage Out", "45124");
        page(walk, "Op Code {Details}");
        // The part, by a double-click below the parts grid's rows.
        walk.step(
            "double-click below the parts",
            [&walk] { return grid(walk, "Parts of the labour line"); },
            [&walk] {
                QAbstractItemView* parts = grid(walk, "Parts of the labour line");
                QPointer<QWidget> area = parts->viewport();
                QTimer::singleShot(0, [area] {
                    if (area)
                        QTest::mouseDClick(area, Qt::LeftButton, {},
                                           QPoint(10, area->height() - 5));
                });
            });
        see(walk, "Parts Look-Up");
        press(walk, "DISPLAY ALL");
        choosePart(walk, "OF-100");
        walk.step(
            "the parts grid shows the part",
            [&walk] { return day::rowWith(grid(walk, "Parts of the labour line"), "OF-100") >= 0; },
            [] {}, [] { return QString("the parts grid has no line OF-100"); });
        // The lines changed in their grids: the labour's rate, the part's
        // quantity and price.
        editCell(walk, "Labour", "OIL", "Rate", "90.00");
        editCell(walk, "Parts of the labour line", "OF-100", "Qty", "2");
        editCell(walk, "Parts of the labour line", "OF-100", "Price", "12.50");
        refusedLineValues(walk);
        walk.step("the changes show", [&walk] {
            auto* labour = grid(walk, "Labour");
            auto* parts = grid(walk, "Parts of the labour line");
            const QStringList l = day::rowTexts(labour, day::rowWith(labour, "OIL"));
            const QStringList p = day::rowTexts(parts, day::rowWith(parts, "OF-100"));
            EXPECT_EQ("90.00", l.value(day::columnHeaded(labour, "Amount")));
            EXPECT_EQ("2.00", p.value(day::columnHeaded(parts, "Qty")));
            EXPECT_EQ("12.50", p.value(day::columnHeaded(parts, "Price")));
        });
        // A product line added by Insert and removed by its Delete.
        page(walk, "Product {Details}");
        walk.step(
            "Insert in the products grid", [&walk] { return grid(walk, "Products") != nullptr; },
            [&walk] {
                QWidget* products = grid(walk, "Products");
                products->setFocus();
                day::keyLaterTo(products, Qt::Key_Insert);
            });
        see(walk, "Parts Look-Up");
        press(walk, "DISPLAY ALL");
        choosePart(walk, "OF-100");
        walk.step(
            "the products grid shows the part",
            [&walk] { return day::rowWith(grid(walk, "Products"), "OF-100") >= 0; }, [] {},
            [] { return QString("the products grid has no line OF-100"); });
        press(walk, "Delete");
        walk.step(
            "the product line is gone",
            [&walk] { return day::rowWith(grid(walk, "Products"), "OF-100") < 0; }, [] {},
            [] { return QString("the products grid still has the line"); });
        press(walk, "Save");
        walk.step(
            "the save says its number",
            [&walk] { return walk.window().text().startsWith("Saved as number"); }, [] {},
            [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
        page(walk, "Invoice {Totals}");
        // One hour at 90.00 and two filters at 12.50, no tax on a new company.
        expectShown(walk, "RO Number", "0000001");
        expectShown(walk, "Enter Labour", "90.00");
        expectShown(walk, "Enter Parts", "25.00");
        expectShown(walk, "Customer pay total", "115.00");
        closeFront(walk);
    }

    // Values a line cannot hold, typed into the lines grids: a negative
    // quantity or price is refused as the cell is left, letters and fourteen
    // digits as they are typed; each with its reason in a notice, the cell
    // keeping the focus until the right value is typed over it.
    void refusedLineValues(Walk& walk) {
        const QString parts = "Parts of the labour line";
        refusedInCell(walk, parts, "OF-100", "Qty", "-2", true, "credit memo or a parts return",
                      "2");
        refusedInCell(walk, parts, "OF-100", "Price", "-12.50", true, "a discount on the line",
                      "12.50");
        refusedInCell(walk, parts, "OF-100", "Price", "12.5X", false, "is not a number", "12.50");
        refusedInCell(walk, "Labour", "OIL", "Rate", "12345678901234", false, "digits", "90.00");
    }
    // Types `text` into the cell under `header` of the row of grid `label`
    // showing `key` (and leaves it by Tab when `leave`): a notice holding
    // `reason` comes and the cell keeps the focus; then `good` typed over it
    // and Tab.
    void refusedInCell(Walk& walk, const QString& label, const QString& key, const QString& header,
                       const QString& text, bool leave, const QString& reason,
                       const QString& good) {
        walk.step(
            "type " + text + " into " + header + " of " + key + ", refused",
            [&walk, label, key] { return day::rowWith(grid(walk, label), key) >= 0; },
            [this, &walk, label, key, header, text, leave, reason, good] {
                QAbstractItemView* g = grid(walk, label);
                const int row = day::rowWith(g, key), column = day::columnHeaded(g, header);
                if (column < 0) return walk.fail("the grid " + label + " has no column " + header);
                const QModelIndex at = g->model()->index(row, column);
                const qsizetype before = messages.notices.size();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
                QTest::keyClick(g, Qt::Key_F2);
                QWidget* cell = QApplication::focusWidget();
                if (!cell || cell == g || !g->isAncestorOf(cell))
                    return walk.fail("the cell " + header + " of " + key + " takes no edit");
                QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(cell, text);
                if (leave) QTest::keyClick(cell, Qt::Key_Tab);
                QCoreApplication::processEvents();
                const QString said = messages.notices.mid(before).join(" | ");
                EXPECT_TRUE(said.contains(reason))
                    << header.toStdString() << " took " << text.toStdString()
                    << "; said: " << said.toStdString();
                EXPECT_EQ(cell, QApplication::focusWidget()) << header.toStdString();
                EXPECT_NE(text, day::rowTexts(g, row).value(column));
                QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(cell, good);
                QTest::keyClick(cell, Qt::Key_Tab);
            });
    }

    // The saved repair order found again through the look-up and reopened
    // with its lines.
    void reopenRepairOrder(Walk& walk) {
        openFromMainMenu(walk, "Service", "R.O. Look-Up", "R.O. Inquiry Look-Up");
        press(walk, "DISPLAY ALL");
        walk.step(
            "the look-up lists the order",
            [&walk] {
                return day::rowWith(
                           day::control<QAbstractItemView>(front(walk), "RO Number, Date, VIN"),
                           "0000001") >= 0;
            },
            [&walk] {
                auto* list = day::control<QAbstractItemView>(front(walk), "RO Number, Date, VIN");
                day::doubleClickRowLater(list, day::rowWith(list, "0000001"));
            },
            [] { return QString("the look-up does not list repair order 0000001"); });
        walk.step(
            "the order is reopened", [] { return day::screenCaptioned("Repair Order"); }, [] {});
        expectShown(walk, "RO Number", "0000001");
        expectShown(walk, "Last Name", "FIELD");
        page(walk, "Op Code {Details}");
        walk.step("its lines are there", [&walk] {
            auto* labour = grid(walk, "Labour");
            auto* parts = grid(walk, "Parts of the labour line");
            EXPECT_GE(day::rowWith(labour, "OIL"), 0);
            const QStringList p = day::rowTexts(parts, day::rowWith(parts, "OF-100"));
            EXPECT_EQ("2.00", p.value(day::columnHeaded(parts, "Qty")));
        });
        // A customer PO typed, then the window closed from the File menu as
        // with its X: the edit is saved, and the status bar says so.
        page(walk, "Main");
        type(walk, "Customer PO Number", "PO-7777", false);
        walk.step("close from the File menu", [&walk] {
            walk.said.clear();
            if (!day::chooseMenu(walk.window(), {"File", "Close"}))
                walk.fail("the menu entry File > Close is not there or is greyed");
        });
        walk.step(
            "the close saved the order", [] { return !day::screenCaptioned("Repair Order"); },
            [&walk] {
                EXPECT_TRUE(walk.said.contains("Saved as number 0000001"))
                    << walk.said.join(" | ").toStdString();
            });
    }

    // Edits the cell under `header` of the row of `grid` showing `key`.
    static void editCell(Walk& walk, const QString& label, const QString& key,
                         const QString& header, const QString& text) {
        walk.step(
            "type " + text + " into " + header + " of " + key,
            [&walk, label, key] { return day::rowWith(grid(walk, label), key) >= 0; },
            [&walk, label, key, header, text] {
                QAbstractItemView* g = grid(walk, label);
                if (!day::editCell(g, day::rowWith(g, key), header, text))
                    walk.fail("the cell " + header + " of " + key + " takes no edit");
            });
    }

    // Double-clicks the look-up's row of `part`.
    static void choosePart(Walk& walk, const QString& part) {
        walk.step(
            "choose " + part + " in the look-up",
            [&walk, part] {
                for (int i = 0; i < 2; ++i)
                    if (day::rowWith(day::control<QAbstractItemView>(
                                         front(walk), "Make, Part Number, Description", i),
                                     part) >= 0)
                        return true;
                return false;
            },
            [&walk, part] {
                for (int i = 0; i < 2; ++i) {
                    auto* list = day::control<QAbstractItemView>(
                        front(walk), "Make, Part Number, Description", i);
                    const int row = day::rowWith(list, part);
                    if (row < 0) continue;
                    day::doubleClickRowLater(list, row, 1);
                    return;
                }
            },
            [part] { return "the look-up does not list " + part; });
    }

    static QAbstractItemView* grid(Walk& walk, const QString& label) {
        return day::control<QAbstractItemView>(front(walk), label);
    }

    // Insert in the labour grid: the operation-code picker opens.
    static void insertLabour(Walk& walk) {
        walk.step(
            "Insert in the labour grid",
            [&walk] {
                return !QApplication::activeModalWidget() && grid(walk, "Labour") != nullptr;
            },
            [&walk] {
                QWidget* labour = grid(walk, "Labour");
                labour->setFocus();
                day::keyLaterTo(labour, Qt::Key_Insert);
            });
        walk.step(
            "the picker opens",
            [] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); }, [] {});
    }

    // Closes the screen in front with Esc.
    static void closeFront(Walk& walk) {
        walk.step("close the screen with Esc", [&walk] {
            QWidget* f = front(walk);
            if (!f) return walk.fail("no screen is in front");
            day::keyLater(Qt::Key_Escape);
        });
        walk.step(
            "the screen is closed",
            [&walk] {
                return !QApplication::activeModalWidget() || day::frontCaption() == "Main Menu";
            },
            [] {});
    }

    // --- The payables: a supplier, an invoice of it entered and paid, and
    // the invoice journal and the payment journal posted.

    // Today as a user types it.
    static QString todayTyped() { return QDate::currentDate().toString("MM/dd/yyyy"); }

    // The payables' accounts added to the chart, and the integration's
    // payables accounts chosen.
    void payableAccounts(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Chart of Accounts", "G/L Account");
        addAccounts(walk, kPayableAccounts);
        walk.step(
            "back at the chart", [&walk] { return day::button(front(walk), "Add"); }, [] {});
        closeFront(walk);
        openFromMainMenu(walk, "Accounting", "G/L Integration File", "G/L Integration File");
        choose(walk, "Payables control", "2100");
        choose(walk, "Bank (Canadian funds)", "1010");
        choose(walk, "gl520", "5300");                         // purchases no line carries
        choose(walk, "gl510", "1310");                         // GST paid
        for (const char* field : {"gl511", "gl521", "gl522"})  // PST, discount, freight
            choose(walk, field, "1990");
        choose(walk, "Vehicle inventory: new", "1990");
        press(walk, "Save");
        walk.step(
            "the integration is saved",
            [] { return !day::screenCaptioned("G/L Integration File"); }, [] {});
    }

    // A supplier added in the supplier master, charging GST at 5%.
    void supplier(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Supplier Master File", "Supplier Master File");
        type(walk, "Supplier code", "SHOP1");
        type(walk, "Supplier name", kSupplier);
        type(walk, "Address line 1", "40 KING STREET");
        type(walk, "City", "TORONTO");
        type(walk, "Province/State", "ON");
        type(walk, "Currency", "CAN");
        page(walk, "Terms and Taxes");
        type(walk, "Terms", "30");
        type(walk, "GST rate %", "5");
        press(walk, "Save");
        walk.step(
            "the master says it saved",
            [&walk] { return walk.window().text().contains("saved", Qt::CaseInsensitive); }, [] {},
            [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
        closeFront(walk);
    }

    // The supplier's invoice of 100.00 and its GST, distributed to the
    // shop supplies. On the way: Cancel with an edit asks first, and a long
    // paste, letters, 14 digits and 02/30/2025 are refused with their reasons.
    void payableInvoice(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Payable Invoice Entry", "Invoice Entry");
        press(walk, "Add");
        see(walk, "Supplier Look-Up");
        chooseCustomer(walk, kSupplier);
        see(walk, "Invoice Entry - " + kSupplier);
        type(walk, "Invoice #", "DROPPED", false);
        expectBox(walk, kDropEdits, mb::kAnswerNo);
        press(walk, "Cancel");
        boxShown(walk, kDropEdits);
        expectShown(walk, "Invoice #", "DROPPED");
        refusedAt(walk, "Invoice #", "SUP-1001-FAR-TOO-LONG", "longer than the 15 characters",
                  true);
        type(walk, "Invoice #", "SUP-1001");
        refusedAt(walk, "Amount", "10A", "is not a number");
        refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
        type(walk, "Amount", "100.00");
        expectShown(walk, "GST Amount", "5.00");
        expectShown(walk, "Total", "105.00");
        refusedOnLeaving(walk, "Invoice Date", "02/30/2025", "is not a date");
        type(walk, "Invoice Date", todayTyped());
        choose(walk, "1.", "5300");
        type(walk, "Amount of line 1", "100.00");
        walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
        press(walk, "Save");
        walk.step(
            "the invoice is saved", [&walk] { return day::button(front(walk), "Add"); },
            [&walk] {
                EXPECT_TRUE(walk.said.join(" | ").contains("saved", Qt::CaseInsensitive))
                    << walk.said.join(" | ").toStdString();
            },
            [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
        press(walk, "Exit");
        walk.step(
            "the invoice entry is closed", [] { return !day::screenCaptioned("Invoice Entry"); },
            [] {});
    }

    // The invoice paid in full by cheque 101 from the bank. On the way:
    // Cancel with a memo typed asks first, and 02/30/2025, letters,
    // 14 digits and a long paste are refused with their reasons.
    void payment(Walk& walk) {
        openFromMainMenu(walk, "Accounting", "Payment Entry", "Payment Entry");
        walk.step(
            "choose the supplier", [&walk] { return listWith(walk, kSupplier); },
            [&walk] {
                QAbstractItemView* list = listWith(walk, kSupplier);
                day::doubleClickRowLater(list, day::rowWith(list, kSupplier));
            },
            [] { return "the pick list has no " + kSupplier; });
        walk.step(
            "tick the invoice", [&walk] { return listWith(walk, "SUP-1001"); },
            [&walk] {
                QAbstractItemView* items = listWith(walk, "SUP-1001");
                const int row = day::rowWith(items, "SUP-1001");
                const QRect cell = items->visualRect(items->model()->index(row, 0));
                QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
            },
            [] { return QString("the open items have no SUP-1001"); });
        expectShown(walk, "Amount", "105.00");
        type(walk, "Memo", "DROPPED", false);
        expectBox(walk, kDropEdits, mb::kAnswerNo);
        press(walk, "Cancel");
        boxShown(walk, kDropEdits);
        expectShown(walk, "Memo", "DROPPED");
        expectShown(walk, "Amount", "105.00");
        type(walk, "Memo", "");
        refusedOnLeaving(walk, "Date", "02/30/2025", "is not a date");
        type(walk, "Date", todayTyped());
        refusedAt(walk, "Discount", "1X", "is not a number");
        refusedAt(walk, "Discount", "12345678901234", "digits before the decimal point");
        type(walk, "Discount", "0.00");
        refusedAt(walk, "Check Number", "101-FAR-TOO-LONG", "longer than the 10 characters", true);
        type(walk, "Check Number", "101");
        expectBox(walk, "YOU ARE CHANGING THE DEFAULT BANK ACCOUNT", mb::kAnswerYes);
        choose(walk, "Bank", "1010");
        boxShown(walk, "YOU ARE CHANGING THE DEFAULT BANK ACCOUNT");
        walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
        // A new company lists no currencies: the cheque's is asked about, as
        // at the receipt, and the clerk goes on.
        expectBox(walk, "CURRENCY CODE OF CHECK DOES NOT CORRESPOND", mb::kAnswerYes);
        press(walk, "Save");
        boxShown(walk, "CURRENCY CODE OF CHECK DOES NOT CORRESPOND");
        walk.step(
            "the payment is saved", [&walk] { return day::button(front(walk), "Add"); },
            [&walk] {
                EXPECT_TRUE(walk.said.join(" | ").contains("101"))
                    << walk.said.join(" | ").toStdString();
            },
            [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
        press(walk, "Exit");
        walk.step(
            "the payment entry is closed", [] { return !day::screenCaptioned("Payment Entry"); },
            [] {});
    }

    // Ticks the box labelled `label` with a click on its box, at its left.
    static void tickBox(Walk& walk, const QString& label) {
        walk.step(
            "tick " + label, [&walk, label] { return day::control(front(walk), label); },
            [&walk, label] {
                QWidget* box = day::control(front(walk), label);
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                auto* check = qobject_cast<QAbstractButton*>(box);
                if (!check || !check->isChecked()) walk.fail("the box " + label + " is not ticked");
            });
    }

    // The invoice journal and the payment journal: each previewed, printed
    // to PDF and read back, then updated with its update sheet.
    void payableJournals(Walk& walk) {
        static const QString kDatesQuestion = "DATES SELECTED CONFLICT WITH FISCAL PERIOD";
        openFromMainMenu(walk, "Accounting", "Payable Invoice Journal", "DAY ONE MOTORS");
        press(walk, "Preview");
        previewPrinted(walk, "", {"DAY ONE MOTORS", kSupplier, "SUP-1001", "105.00"});
        tickBox(walk, "Update Journal");
        // No dates were chosen: the supervisor is asked whether the run
        // may post into the period shown, and goes on.
        expectBox(walk, kDatesQuestion, mb::kAnswerYes);
        press(walk, "OK");
        boxShown(walk, kDatesQuestion);
        previewPrinted(walk, "G/L Update Sheet",
                       {"DAY ONE MOTORS", "5300", "1310", "2100", "100.00", "5.00", "105.00"});
        walk.step(
            "the invoice journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {});
        openFromMainMenu(walk, "Accounting", "Payment Journal", "DAY ONE MOTORS");
        press(walk, "Preview");
        previewPrinted(walk, "", {"PAYMENT JOURNAL", "DAY ONE MOTORS", kSupplier, "101", "105.00"});
        tickBox(walk, "Update Journal");
        expectBox(walk, kDatesQuestion, mb::kAnswerYes);
        press(walk, "OK");
        boxShown(walk, kDatesQuestion);
        previewPrinted(walk, "G/L Update Sheet",
                       {"DAY ONE MOTORS", kSupplier + " - 101", "1010", "2100", "105.00"});
        walk.step(
            "the payment journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
            [] {});
    }

    // What the payables leave: the invoice settled by the cheque and moved
    // to the history, its register row and the payment posted, and two
    // batches on the payables' accounts, each netting to zero.
    void payableRows(Walk& walk) {
        walk.step("the payables' rows", [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& open = reader.use("pa001");
            EXPECT_FALSE(open.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("pa101") == "SHOP1";
            })) << "the supplier still owes an open item";
            db::Cursor& settled = reader.use("pa002");
            std::map<std::string, std::string> lines;
            for (settled.goTop(); !settled.eof(); settled.skip())
                if (!settled.isDeleted() && settled.text("pa201") == "SHOP1")
                    lines[settled.text("pa204")] = settled.decimal("pa206").toString(2);
            EXPECT_EQ((std::map<std::string, std::string>{{"INV", "105.00"}, {"PAY", "-105.00"}}),
                      lines);
            db::Cursor& register_ = reader.use("pa003");
            ASSERT_TRUE(register_.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("pa301") == "SHOP1";
            })) << "the invoice is not in the register";
            EXPECT_EQ("*", register_.text("pa322")) << "the invoice journal left it unposted";
            EXPECT_EQ("105.00", register_.decimal("pa309").toString(2));
            db::Cursor& payments = reader.use("pa004");
            EXPECT_FALSE(payments.locate([](const db::Cursor& c) {
                return !c.isDeleted() && c.text("pa401") == "SHOP1";
            })) << "the payment journal left the payment waiting";
            // The ledger's lines on the payables' accounts, batch by batch.
            std::map<std::string, std::map<std::string, std::string>> batches;
            std::map<std::string, Decimal> nets;
            db::Cursor& gl = reader.use("gl003");
            for (gl.goTop(); !gl.eof(); gl.skip()) {
                if (gl.isDeleted()) continue;
                const std::string account = gl.text("gl301");
                if (account != "1010" && account != "1310" && account != "2100" &&
                    account != "5300")
                    continue;
                const std::string batch = gl.text("gl308");
                batches[batch][account] = gl.decimal("gl307").toString(2);
                nets[batch] = nets[batch] + gl.decimal("gl307");
            }
            std::vector<std::map<std::string, std::string>> posted;
            for (const auto& [batch, accounts] : batches) posted.push_back(accounts);
            EXPECT_EQ((std::vector<std::map<std::string, std::string>>{
                          {{"5300", "100.00"}, {"1310", "5.00"}, {"2100", "-105.00"}},
                          {{"1010", "-105.00"}, {"2100", "105.00"}}}),
                      posted);
            for (const auto& [batch, net] : nets)
                EXPECT_TRUE(net.isZero()) << batch << " " << net.toString(2);
        });
    }

    static void see(Walk& walk, const QString& caption) {
        walk.step(
            "see " + caption, [caption] { return day::screenCaptioned(caption) != nullptr; },
            [caption] {
                if (qEnvironmentVariableIsSet("TORQ_DAY_DUMP"))
                    std::fprintf(stderr, "%s: %s\n", qPrintable(day::frontCaption()),
                                 qPrintable(day::describeControls(day::screenCaptioned(caption))));
            });
    }
};

}  // namespace

TEST_F(DayTest, ADealershipsDayWalkedThroughTheScreens) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    std::unique_ptr<Walk> walk;
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        // The day runs on the screen its run was given.
        if (const QString size = qEnvironmentVariable("TORQ_DAY_SCREEN"); !size.isEmpty()) {
            const QSize screen = QGuiApplication::primaryScreen()->size();
            EXPECT_EQ(size, QString("%1x%2").arg(screen.width()).arg(screen.height()));
        }
        walk = std::make_unique<Walk>(window);
        companySettings(*walk);
        accounts(*walk);
        integration(*walk);
        operationCode(*walk);
        vehicleInStock(*walk);
        part(*walk);
        partReceipt(*walk);
        repairOrderCustomer(*walk);
        repairOrderLines(*walk);
        reopenRepairOrder(*walk);
        closeAtTheCashier(*walk);
        invoiceRegister(*walk);
        ledgerListings(*walk);
        customerInquiry(*walk);
        appointment(*walk);
        sameOrderTwice(*walk);
        receipt(*walk);
        // The payables' part of the day.
        payableAccounts(*walk);
        supplier(*walk);
        payableInvoice(*walk);
        payment(*walk);
        payableJournals(*walk);
        payableRows(*walk);
        // What the day leaves in the tables, read back as the last step.
        walk->step("the day's rows", [&] {
            db::Session reader(*startup.goApp()->formContext().location);
            db::Cursor& codes = reader.use("op001");
            EXPECT_TRUE(codes.locate([](const db::Cursor& c) { return c.text("op101") == "OIL"; }))
                << "the labour operation code was saved";
            EXPECT_EQ("OIL AND FILTER CHANGE", codes.text("op102"));
            // The vehicle in stock, its model without the pasted controls.
            db::Cursor& stock = reader.use(
                startup.goApp()->globals().gcvehicleinventory.toStdString() + "ve001");
            ASSERT_TRUE(stock.locate([](const db::Cursor& c) { return c.text("ve111") == "ST-1"; }))
                << "the vehicle was put in stock";
            EXPECT_EQ(kStockVin.toStdString(), stock.text("ve107"));
            EXPECT_EQ("TOYOTA", stock.text("ve102"));
            EXPECT_EQ("COROLLALE", stock.text("ve103"));
            EXPECT_EQ("20251230", stock.date("ve1i0").toDtos());
            EXPECT_EQ(1, stock.count([](const db::Cursor& c) { return !c.isDeleted(); }))
                << "the discarded vehicle was not added";
            db::Cursor& parts = reader.use("pt001");
            ASSERT_TRUE(parts.locate([](const db::Cursor& c) {
                return c.text("pt101") == "OF-100";
            })) << "the part was saved";
            EXPECT_EQ("OIL FILTER", parts.text("pt102"));
            // The receipt's layer, ten at 4.500, less the two sold on the
            // repair order; the other layers empty.
            EXPECT_EQ("8", parts.decimal("pt111").toString(0));
            EXPECT_EQ("4.500", parts.decimal("pt112").toString(3));
            for (int k = 1; k < 5; ++k)
                EXPECT_TRUE(parts.decimal("pt" + std::to_string(111 + 2 * k)).isZero()) << k;
            // The repair order: closed into the history tables, paid 115.00
            // in cash, its PO kept.
            db::Cursor& orders = reader.use("oe001h");
            ASSERT_TRUE(
                orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000001"; }));
            EXPECT_EQ("H", orders.text("oe147"));
            EXPECT_EQ("115.00", orders.decimal("oe175").toString(2));
            EXPECT_EQ("PO-7777", orders.text("oe134"));
            EXPECT_EQ("FIELD", orders.text("oe106"));
            EXPECT_EQ(kVin.toStdString(), orders.text("oe103"));
            // The appointment's repair order, open, for the customer's vehicle.
            db::Cursor& open = reader.use("oe001");
            ASSERT_TRUE(
                open.locate([](const db::Cursor& c) { return c.text("oe101") == "0000002"; }))
                << "the appointment's Order made no repair order";
            EXPECT_EQ(kVin.toStdString(), open.text("oe103"));
            EXPECT_EQ("FIELD", open.text("oe106"));
            EXPECT_EQ("THEIRS-1", open.text("oe134")) << "the other copy's save is kept whole";
            // The receipt on the second invoice: applied to it in full, the
            // invoice and its receipt moved to the history, nothing owed, and
            // no deposit left waiting for the receipt journal.
            db::Cursor& applied = reader.use("ar005");
            ASSERT_TRUE(applied.locate([](const db::Cursor& c) {
                return c.text("ar506") == "4567";
            })) << "the receipt was not applied";
            EXPECT_EQ("200.00", applied.decimal("ar504").toString(2));
            EXPECT_EQ("1200", applied.text("ar510"));
            db::Cursor& history = reader.use("ar002");
            ASSERT_TRUE(history.locate([](const db::Cursor& c) {
                return c.text("ar209") == "INV-2";
            })) << "the second invoice is not in the history";
            const std::string invoice = history.text("ar202");
            std::map<std::string, std::string> settled;
            for (history.goTop(); !history.eof(); history.skip())
                if (!history.isDeleted() && history.text("ar202") == invoice)
                    settled[history.text("ar204")] = history.decimal("ar206").toString(2);
            EXPECT_EQ((std::map<std::string, std::string>{{"INV", "200.00"}, {"REC", "-200.00"}}),
                      settled);
            Decimal owed;
            db::Cursor& items = reader.use("ar001");
            for (items.goTop(); !items.eof(); items.skip())
                if (!items.isDeleted()) owed = owed + items.decimal("ar106");
            EXPECT_TRUE(owed.isZero()) << owed.toString(2);
            db::Cursor& deposits = reader.use("ar004");
            EXPECT_FALSE(deposits.locate([](const db::Cursor& c) {
                return c.text("ar405") == "4567" && c.text("ar407").empty();
            })) << "the receipt journal left the deposit unposted";
            // The journal's batch: the order marked posted in it, its lines
            // on the accounts of the integration, netting to zero.
            EXPECT_EQ("*", orders.text("oe185"));
            const std::string batch = orders.text("oe1e5");
            EXPECT_FALSE(batch.empty());
            std::map<std::string, std::string> posted;
            Decimal net;
            db::Cursor& lines = reader.use("gl003");
            for (lines.goTop(); !lines.eof(); lines.skip()) {
                if (lines.isDeleted() || lines.text("gl308") != batch) continue;
                posted[lines.text("gl301")] = lines.decimal("gl307").toString(2);
                net = net + lines.decimal("gl307");
                EXPECT_EQ("0000001", lines.text("gl311"));
            }
            EXPECT_EQ((std::map<std::string, std::string>{{"1200", "115.00"},
                                                          {"4100", "-90.00"},
                                                          {"4200", "-25.00"},
                                                          {"5200", "9.00"},
                                                          {"1300", "-9.00"}}),
                      posted);
            EXPECT_TRUE(net.isZero()) << net.toString(2);
        });
        walk->start([&] { finish(window); });
    });
    EXPECT_EQ(0, startup.run());
    ASSERT_TRUE(walk);
    EXPECT_FALSE(walk->failed()) << "walked: " << walk->walked.join(" | ").toStdString();
}
