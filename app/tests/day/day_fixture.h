// The day test's fixture and the helpers its steps are walked with.
#pragma once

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
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/printers.h"

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/main_window.h"
#include "framework/ui/window_placement.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "support/startup_fixture.h"
#include "walk.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;
using torq::app::testing::Walk;
namespace day = torq::app::testing;

namespace day_test {

inline const QString kPassword = "Tr0ub4dor&3";
inline const QString kVin = "2HGFC2F59LH512345";
inline const QString kStockVin = "2T1BURHE5KC123456";
// The question a form asks before it drops what the user typed.
inline const QString kDropEdits = "Discard your changes and close?";

struct Account {
    QString code, description, type;
};
inline const Account kAccounts[] = {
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
inline const Account kPayableAccounts[] = {
    {"1010", "BANK ACCOUNT", "CURRENT ASSETS"},
    {"1310", "GST RECOVERABLE", "CURRENT ASSETS"},
    {"2100", "ACCOUNTS PAYABLE", "CURRENT LIABILITIES"},
    {"5300", "SHOP SUPPLIES", "EXPENSE"},
};
inline const QString kSupplier = "SHOP SUPPLY CO";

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

inline QString pdfText(const QString& pdf) {
    return QString::fromStdString(torq::testing::pdfText(pdf.toStdString()));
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
        // The day is walked on a computer without a printer.
        report::setPrinterCheck([] { return false; });
        report::setMessageHook(
            [this](report::MessageIcon, const std::string&, const std::string& text) {
                reportMessages << QString::fromStdString(text);
            });
    }
    void TearDown() override {
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        report::setPrinterCheck(nullptr);
    }

    // The preview captioned `caption` in front: written to a PDF file by
    // its PDF button (the day's computer has no printer), read back, its
    // text holding each of `shown`; then closed.
    void previewPrinted(Walk& walk, const QString& caption, const QStringList& shown) {
        walk.step(
            "the preview " + caption,
            [caption] {
                auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
                return p && p->windowTitle().startsWith(caption);
            },
            [this] {
                // Titled by the report's title, never by its layout's code.
                const QString title = QApplication::activeModalWidget()->windowTitle();
                EXPECT_FALSE(title.contains(QRegularExpression("^[A-Za-z]+[0-9][0-9A-Za-z]*$")))
                    << "the preview is titled " << title.toStdString();
                printer->last.clear();
                day::clickLater(day::button(QApplication::activeModalWidget(), "PDF..."));
            },
            [caption] {
                return "no preview " + caption + " came; in front: " + day::frontCaption();
            });
        walk.step(
            "the preview is written to PDF",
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

    // Save on the G/L integration file in front, which closes it.
    static void saveIntegration(Walk& walk) {
        press(walk, "Save");
        walk.step(
            "the integration is saved",
            [] { return !day::screenCaptioned("G/L Integration File"); }, [] {});
    }

    // The preview that comes in front, closed unprinted.
    static void previewClosed(Walk& walk) {
        walk.step(
            "the preview, closed",
            [] { return qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()); },
            [] { day::clickLater(day::button(QApplication::activeModalWidget(), "Close")); });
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
            // A walk that stopped early leaves its questions unasked.
            messages.dropExpected();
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
            if (!day::chooseMenu(walk.window(), {"Window", "Open Main Menu"}))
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

    // Accounts added one by one on the chart of accounts in front.
    template <size_t N>
    void addAccounts(Walk& walk, const Account (&list)[N]) {
        for (const Account& a : list) {
            walk.step(
                "back at the chart", [&walk] { return day::button(front(walk), "Add"); }, [] {});
            press(walk, "Add");
            // Tab after the new code moves on to its name; Accept writes it.
            type(walk, "G/L Code", a.code);
            type(walk, "G/L Description", a.description);
            choose(walk, "Type", a.type);
            press(walk, "Accept");
        }
    }

    // A menu step: `path` chosen from the menu bar.
    static void menu(Walk& walk, const QStringList& path) {
        walk.step("choose " + path.join(" > "), [&walk, path] {
            if (!day::chooseMenu(walk.window(), path))
                walk.fail("the menu entry " + path.join(" > ") + " is not there or is greyed");
        });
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
                QWidget* focus = day::enterBox(box);
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            });
    }

    // A step that types `text` into the box labelled `label` of the screen
    // in front (pasted when `pasted`) and expects the box to refuse it as it
    // comes: a notice holding `reason`, and the box not holding the text.
    void refusedAt(Walk& walk, const QString& label, const QString& text, const QString& reason,
                   bool pasted = false) {
        walk.step((pasted ? "paste " : "type ") + text + " into " + label + ", refused",
                  [&walk, label] { return day::control(front(walk), label) != nullptr; },
                  [this, &walk, label, text, reason, pasted] {
                      auto* box = day::control<QLineEdit>(front(walk), label);
                      if (!box) return walk.fail("the control " + label + " is no text box");
                      const qsizetype before = messages.notices.size();
                      QWidget* focus = day::enterBox(box);
                      if (pasted) {
                          QGuiApplication::clipboard()->setText(text);
                          QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
                      } else {
                          QTest::keyClicks(focus, text);
                      }
                      const QStringList said = messages.notices.mid(before);
                      EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                              [&](const QString& n) { return n.contains(reason); }))
                          << label.toStdString() << " took \"" << text.toStdString()
                          << "\" without \"" << reason.toStdString()
                          << "\"; said: " << said.join(" | ").toStdString();
                      EXPECT_NE(text, box->text().trimmed()) << label.toStdString();
                  });
    }
    // A step that types `text` into the box labelled `label` and leaves it,
    // by Tab or, with `clicked`, by a click into the box labelled so: the
    // box refuses it with a notice holding `reason`, and keeps the focus.
    void refusedOnLeaving(Walk& walk, const QString& label, const QString& text,
                          const QString& reason, const QString& clicked = QString()) {
        auto before = std::make_shared<qsizetype>(0);
        walk.step("note the notices", [this, before] { *before = messages.notices.size(); });
        type(walk, label, text, clicked.isEmpty());
        if (!clicked.isEmpty())
            walk.step(
                "click into " + clicked,
                [&walk, clicked] { return day::control(front(walk), clicked) != nullptr; },
                [&walk, clicked] {
                    QWidget* box = day::control(front(walk), clicked);
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                });
        walk.step(
            text + " in " + label + " is refused as it is left",
            [this, &walk, label, before] {
                return messages.notices.size() > *before &&
                       QApplication::focusWidget() == day::control(front(walk), label);
            },
            [this, before, reason, label] {
                EXPECT_TRUE(messages.notices.mid(*before).join(" | ").contains(reason))
                    << label.toStdString() << ": "
                    << messages.notices.mid(*before).join(" | ").toStdString();
            },
            [this, label, before] {
                return label + " let the text go; the notices: " +
                       messages.notices.mid(*before).join(" | ");
            });
    }

    // The posting's OK pressed on the journal in front, refused before it
    // asks or prints anything: its box names each of `accounts` (as the
    // integration file shows them: caption and page) and the screen that
    // names them, none of `notAsked`, and asks whether to open that screen
    // (`answer`).
    void postingRefusedFor(Walk& walk, const QStringList& accounts,
                           const QStringList& notAsked = {}, int answer = mb::kAnswerNo) {
        const QString refusal = "these accounts of the posting are not named";
        expectBox(walk, refusal, answer);
        press(walk, "OK");
        boxShown(walk, refusal);
        walk.step("nothing is printed", [this, accounts, notAsked] {
            EXPECT_FALSE(qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()) &&
                         !day::screenCaptioned("G/L Integration File"));
            const QString said = messages.shown.empty() ? QString() : messages.shown.back().text;
            if (qEnvironmentVariableIsSet("TORQ_DAY_DUMP"))
                std::fprintf(stderr, "%s\n", qPrintable(said));
            for (const QString& named : accounts + QStringList{"G/L Integration File"})
                EXPECT_TRUE(said.contains(named))
                    << named.toStdString() << " is not named in: " << said.toStdString();
            for (const QString& unneeded : notAsked)
                EXPECT_FALSE(said.contains(unneeded))
                    << unneeded.toStdString() << " is asked for in: " << said.toStdString();
            EXPECT_FALSE(said.contains(QRegularExpression("\\bgl5[0-9a-z]{2}\\b")))
                << said.toStdString();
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
        for (QAbstractItemView* v :
             f ? f->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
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

    // The page `page` of the screen in front.
    static void page(Walk& walk, const QString& page) {
        walk.step("the page " + page, [&walk, page] {
            if (!day::choosePage(front(walk), page)) walk.fail("the screen has no page " + page);
        });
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
                QTest::keyClicks(day::enterBox(cell), text);
                if (leave) QTest::keyClick(cell, Qt::Key_Tab);
                QCoreApplication::processEvents();
                const QString said = messages.notices.mid(before).join(" | ");
                EXPECT_TRUE(said.contains(reason))
                    << header.toStdString() << " took " << text.toStdString()
                    << "; said: " << said.toStdString();
                EXPECT_EQ(cell, QApplication::focusWidget()) << header.toStdString();
                EXPECT_NE(text, day::rowTexts(g, row).value(column));
                // The refused text stays in the cell, unselected: erased by keys.
                QTest::keyClicks(day::enterBox(cell), good);
                QTest::keyClick(cell, Qt::Key_Tab);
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

    // A click on the grid `view` below its rows, which gives it the focus.
    static void clickBelowRows(QAbstractItemView* view) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(10, view->viewport()->height() - 5));
    }

    // A product line of `part`: Insert in the products grid of the page
    // Product {Details}, the part chosen in the parts look-up.
    static void addProduct(Walk& walk, const QString& part) {
        page(walk, "Product {Details}");
        walk.step(
            "Insert in the products grid", [&walk] { return grid(walk, "Products") != nullptr; },
            [&walk] {
                QAbstractItemView* products = grid(walk, "Products");
                clickBelowRows(products);
                day::keyLaterTo(products, Qt::Key_Insert);
            });
        see(walk, "Parts Look-Up");
        press(walk, "DISPLAY ALL");
        choosePart(walk, part);
        walk.step(
            "the products grid shows " + part,
            [&walk, part] { return day::rowWith(grid(walk, "Products"), part) >= 0; }, [] {},
            [part] { return "the products grid has no line " + part; });
    }

    // Insert in the labour grid: the operation-code picker opens.
    static void insertLabour(Walk& walk) {
        walk.step(
            "Insert in the labour grid",
            [&walk] {
                return !QApplication::activeModalWidget() && grid(walk, "Labour") != nullptr;
            },
            [&walk] {
                QAbstractItemView* labour = grid(walk, "Labour");
                clickBelowRows(labour);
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

    // Today as a user types it.
    static QString todayTyped() { return QDate::currentDate().toString("MM/dd/yyyy"); }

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

    static void see(Walk& walk, const QString& caption) {
        walk.step(
            "see " + caption, [caption] { return day::screenCaptioned(caption) != nullptr; },
            [caption] {
                if (qEnvironmentVariableIsSet("TORQ_DAY_DUMP"))
                    std::fprintf(stderr, "%s: %s\n", qPrintable(day::frontCaption()),
                                 qPrintable(day::describeControls(day::screenCaptioned(caption))));
            });
    }

    // The screen captioned `caption` in front, opened where a user can work
    // on it: its window within the available screen and its form area, its
    // controls whole, at their readable size and in reach (the layout
    // check's faults, named with the step that opened it).
    static void laidOut(Walk& walk, const QString& caption) {
        walk.step(
            caption + " is laid out to work on",
            [caption] { return day::screenCaptioned(caption) != nullptr; },
            [&walk, caption] {
                QWidget* screen = day::screenCaptioned(caption);
                auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
                const QStringList faults = framework::testing::layoutFaults(
                    screen, sub ? static_cast<QWidget*>(sub) : screen,
                    QGuiApplication::primaryScreen()->availableGeometry(),
                    walk.window().areaOnScreen());
                EXPECT_TRUE(faults.isEmpty())
                    << caption.toStdString() << ", opened after \""
                    << walk.walked.value(walk.walked.size() - 2).toStdString()
                    << "\": " << faults.join("\n  ").toStdString();
            });
    }

    // The day's steps, in the order of day_steps.cpp.
    void mainWindowAtFirstStart(Walk& walk);
    void companySettings(Walk& walk);
    void accounts(Walk& walk);
    static void nameAccount(Walk& walk, std::string_view field, const QString& account);
    void serviceSettings(Walk& walk);
    void operationCode(Walk& walk);
    void part(Walk& walk);
    void vehicleInStock(Walk& walk);
    void partReceipt(Walk& walk);
    void serviceCustomers(Walk& walk);
    void repairOrderCancelled(Walk& walk);
    void repairOrderCustomer(Walk& walk);
    void closeAtTheCashier(Walk& walk);
    void bankDeposit(Walk& walk);
    void postingRefused(Walk& walk);
    void ledgerListings(Walk& walk);
    void customerInquiry(Walk& walk);
    void appointment(Walk& walk);
    void sameOrderTwice(Walk& walk);
    void receipt(Walk& walk);
    void counterPartsInvoice(Walk& walk);
    void repairOrderLines(Walk& walk);
    void refusedLineValues(Walk& walk);
    void reopenRepairOrder(Walk& walk);
    void payableAccounts(Walk& walk);
    void payableIntegration(Walk& walk);
    void supplier(Walk& walk);
    void payableInvoice(Walk& walk);
    void payment(Walk& walk);
    void checksPending(Walk& walk);
    void payableJournals(Walk& walk);
    void payableRows(Walk& walk);
    void trialBalance(Walk& walk);
    void controlSheet(Walk& walk);
    // payroll_steps.cpp
    void employeeMaster(Walk& walk);
    void payrollAccounts(Walk& walk);
    void weeklyPay(Walk& walk);
    void payRun(Walk& walk);
    // payroll_road_steps.cpp
    static void openFromPanel(Walk& walk, const QString& entry, const QString& caption);
    static void employeeAccounts(Walk& walk);
    void quebecEmployee(Walk& walk);
    void quebecPayRun(Walk& walk);
    void payrollRegister(Walk& walk);
    void bankOriginators(Walk& walk);
    void depositFile(Walk& walk);
    void registerUpdate(Walk& walk);
    void payrollCheques(Walk& walk);
    void payStatements(Walk& walk);
    void quebecSlips(Walk& walk);
    // The employee 000101's city, social insurance number and province of
    // employment as stored; empty when it is not on file.
    QMap<QString, QString> employee();
};

}  // namespace day_test
