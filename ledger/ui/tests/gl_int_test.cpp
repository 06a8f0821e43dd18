// The integration record screen driven headless: the supervisor's only, its
// pickers filled from the company's record, and a save of what changed after
// the question for a period closed.
#include "ledger/ui/gl_int.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <set>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/window_placement.h"
#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_accounts.h"
#include "ledger/period_checks.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::ui::ccheckbox;
using framework::ui::ccombobox;

class GlIntTest : public JournalCompany {
  protected:
    GlIntTest() {
        ui::registerGlIntForm(registry);
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "SUPERVISOR";
        context.app = &app;
        context.messages = &messages;
        context.location = &location();
        context.forms = &registry;
    }
    ~GlIntTest() override {
        if (form_ && !form_->isReleased()) form_->release();
    }

    ui::gl_int* open() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset(static_cast<ui::gl_int*>(registry.create("misc/gl_int", context, nullptr)));
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    template <class W>
    W* child(const char* name) const {
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }

    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<ui::gl_int> form_;
};

// Every account row says which account it is: a caption of its own, never
// a field's name, on the page the integration's table gives it, with the
// chosen account shown whole and each page's rows scrolling down only.
TEST_F(GlIntTest, EveryAccountRowHasACaptionOfItsOwnOnItsPageAndShowsItsAccountWhole) {
    ASSERT_NE(nullptr, open());
    form_->show();
    QApplication::processEvents();
    auto* pages = form_->findChild<QTabWidget*>("pgfPages");
    ASSERT_NE(nullptr, pages);
    std::set<QString> captions;
    std::map<QString, std::pair<QString, QString>> rows;  // picker -> caption, page
    int pickers = 0;
    const QRegularExpression fieldName("\\bgl[0-9][0-9a-z]{2}\\b");
    for (int p = 0; p < pages->count(); ++p) {
        auto* scroll = qobject_cast<QScrollArea*>(pages->widget(p));
        ASSERT_NE(nullptr, scroll) << pages->tabText(p).toStdString();
        EXPECT_EQ(Qt::ScrollBarAlwaysOff, scroll->horizontalScrollBarPolicy());
        auto* grid = qobject_cast<QGridLayout*>(scroll->widget()->layout());
        ASSERT_NE(nullptr, grid);
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* left = grid->itemAtPosition(row, 0);
            QLayoutItem* right = grid->itemAtPosition(row, 1);
            auto* picker = right ? qobject_cast<ccombobox*>(right->widget()) : nullptr;
            if (!picker) continue;
            ++pickers;
            auto* label = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
            ASSERT_NE(nullptr, label) << picker->objectName().toStdString();
            const QString text = label->text();
            EXPECT_FALSE(text.contains(fieldName)) << text.toStdString();
            EXPECT_TRUE(captions.insert(text).second) << "twice: " << text.toStdString();
            rows[picker->objectName()] = {text, pages->tabText(p)};
        }
    }
    EXPECT_EQ(159, pickers);
    for (const IntegrationAccount& a : integrationAccounts())
        EXPECT_EQ((std::pair<QString, QString>{QString::fromStdString(a.caption),
                                               QString::fromStdString(a.page)}),
                  rows[QString::fromStdString("cbo" + a.field)])
            << a.field;
    EXPECT_EQ((std::pair<QString, QString>{"Bank 1 (Canadian funds)", "Banks"}), rows["cbogl503"]);
    EXPECT_EQ((std::pair<QString, QString>{"Labour sales", "Repair Orders"}), rows["cbogl536"]);
    EXPECT_EQ((std::pair<QString, QString>{"Default account 12", "Other"}), rows["cbogl512"]);
    EXPECT_EQ("Periods", pages->tabText(pages->count() - 1));
    pages->setCurrentIndex(1);
    QApplication::processEvents();
    ccombobox* bank = child<ccombobox>("cbogl503");
    const QString shown = bank->currentText();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_GE(bank->width(), bank->fontMetrics().horizontalAdvance(shown) + 20)
        << shown.toStdString();
}

// Opened for an account a posting asked for, it shows that account's page
// with the focus in its box.
TEST_F(GlIntTest, OpenedForAnAccountItShowsItsPageWithTheFocusInItsBox) {
    QVariant labourSales = QString("gl536");
    form_.reset(static_cast<ui::gl_int*>(registry.create("misc/gl_int", context, &labourSales)));
    ASSERT_TRUE(form_->start());
    form_->show();
    QApplication::processEvents();
    auto* pages = form_->findChild<QTabWidget*>("pgfPages");
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ("Repair Orders", pages->tabText(pages->currentIndex()));
    EXPECT_EQ(child<ccombobox>("cbogl536"), QApplication::focusWidget());
}

// Opened in a main window's form area, it takes at most the area's height,
// each page scrolling what is left over, with Save and Cancel side by side
// below the pages.
TEST_F(GlIntTest, ItFitsTheFormAreaWithItsButtonsBelowThePages) {
    struct AreaHost : framework::testing::StatusBarHost {
        QRect areaOnScreen() const override { return {0, 40, 780, 520}; }
    } host;
    context.host = &host;
    ASSERT_NE(nullptr, open());
    form_->show();
    QApplication::processEvents();
    const int frame = framework::ui::frameAllowance(*form_).height();
    EXPECT_GE(520, form_->height() + frame);
    auto* pages = form_->findChild<QTabWidget*>("pgfPages");
    ASSERT_NE(nullptr, pages);
    // The longest page scrolls within the window.
    for (int p = 0; p < pages->count(); ++p)
        if (pages->tabText(p) == "Other") pages->setCurrentIndex(p);
    QApplication::processEvents();
    auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget());
    ASSERT_NE(nullptr, scroll);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    auto* save = child<QPushButton>("cmdSave");
    auto* cancel = child<QPushButton>("cmdCancel");
    EXPECT_EQ(save->y(), cancel->y());
    EXPECT_LT(save->x(), cancel->x());
    EXPECT_GE(save->y(), pages->geometry().bottom());
    EXPECT_LE(cancel->geometry().bottom(), form_->height());
    form_->release();
    context.host = nullptr;
}

// On a 1920x1080 screen the window opens as wide as its tabs ask, so that
// every tab shows without the tab bar's scroll arrows; it still fits the
// form area of a 1024x768 screen, its tabs scrolling there.
TEST_F(GlIntTest, OnALargeScreenEveryTabShowsWithoutScrolling) {
    ASSERT_NE(nullptr, open());
    const QSize room = QSize(1920, 1001) - framework::ui::frameAllowance(*form_);
    EXPECT_EQ("", framework::testing::formAreaShortfall(*form_).toStdString());
    EXPECT_FALSE(form_->fitInto(room));
    const QSize opened = form_->size().boundedTo(room);  // as the window is placed there
    QWidget display;
    display.setGeometry(0, 0, 1920, 1080);
    form_->setParent(&display, Qt::Widget);
    form_->setGeometry(QRect(QPoint(0, 0), opened));
    display.show();
    QApplication::processEvents();
    auto* pages = form_->findChild<QTabWidget*>("pgfPages");
    ASSERT_NE(nullptr, pages);
    QTabBar* tabs = pages->tabBar();
    for (int p = 0; p < pages->count(); ++p)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(p)))
            << pages->tabText(p).toStdString() << " of " << opened.width();
    form_->setParent(nullptr);
}

TEST_F(GlIntTest, OnlyTheSupervisorMayOpenIt) {
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY THE SUPERVISOR", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
}

// The pickers read the chart when first wanted: until then each holds its
// stored account alone; opened, the same rows in the same order as the
// whole chart: the company's live accounts in code order, then a blank row.
TEST_F(GlIntTest, APickerOpenedListsTheCompanysLiveAccountsInOrderAsTheWholeChart) {
    {
        db::Cursor& gl001 = session().use("gl001", "more");
        gl001.append({{"gl100", Value::character("XYZ")},
                      {"gl101", Value::character("1500")},
                      {"gl102", Value::character("ANOTHER COMPANY'S")}});
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("0500")},
                      {"gl102", Value::character("FIRST IN ORDER")}});
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character("1600")},
                      {"gl102", Value::character("DELETED")}});
        gl001.markDeleted();
        session().close("more");
    }
    QList<QStringList> whole;
    {
        db::Cursor& chart = session().use("gl001", "whole");
        chart.setOrder("GL001A");
        for (chart.goTop(); !chart.eof(); chart.skip())
            if (chart.text("gl100") == kCompany && !chart.isDeleted())
                whole << QStringList{
                    QString::fromStdString(chart.text("gl101") + "  " + chart.text("gl102")),
                    QString::fromStdString(chart.text("gl101"))};
        session().close("whole");
    }
    whole << QStringList{QString(), QString()};
    ASSERT_GT(whole.size(), 3);
    EXPECT_EQ(QString("0500"), whole.front()[1]);

    ASSERT_NE(nullptr, open());
    ccombobox* bank = child<ccombobox>("cbogl503");
    EXPECT_EQ(1, bank->rows().size());
    EXPECT_EQ(QString(kBank), bank->value());
    bank->showPopup();
    bank->hidePopup();
    EXPECT_EQ(whole, bank->rows());
    EXPECT_EQ(QString(kBank), bank->value());
    // Another picker lists the same rows, its own choice kept.
    ccombobox* retained = child<ccombobox>("cbogl502");
    retained->showPopup();
    retained->hidePopup();
    EXPECT_EQ(whole, retained->rows());
    EXPECT_EQ(QString(kRetained), retained->value());
}

// With no live account of the company in the chart the pickers could
// offer nothing: the screen says where accounts are made, above its pages.
TEST_F(GlIntTest, WithNoAccountInTheChartItSaysToAddThemInTheChartOfAccounts) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(nullptr, form_->findChild<QLabel*>("lblEmptyChart"));
    form_->release();
    {
        db::Cursor& chart = session().use("gl001", "emptied");
        for (chart.goTop(); !chart.eof(); chart.skip())
            if (chart.text("gl100") == kCompany) chart.markDeleted();
        session().close("emptied");
    }
    ASSERT_NE(nullptr, open());
    auto* said = child<QLabel>("lblEmptyChart");
    ASSERT_NE(nullptr, said);
    EXPECT_EQ(QString::fromUtf8(kEmptyChartMessage), said->text());
    // The other fields of the record stay open.
    EXPECT_TRUE(child<QWidget>("pgfPages")->isEnabled());
}

TEST_F(GlIntTest, SaveWritesWhatChangedAfterAskingBeforeAPeriodIsClosed) {
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("G/L Integration File", form_->windowTitle());
    EXPECT_EQ(QString(kBank), child<ccombobox>("cbogl503")->value());
    EXPECT_EQ(QString(kRetained), child<ccombobox>("cbogl502")->value());
    EXPECT_TRUE(child<ccombobox>("cbogl504")->setValue(kPayables));
    child<ccheckbox>("chkGl803")->setChecked(true);
    messages.expect("ARE YOU SURE YOU WANT TO CLOSE IT?", mb::kAnswerNo);
    form_->save();
    EXPECT_FALSE(form_->isReleased());
    EXPECT_EQ(std::string(8, ' '), row("gl005", 1).at("gl504").asString());

    messages.expect("ARE YOU SURE YOU WANT TO CLOSE IT?", mb::kAnswerYes);
    form_->save();
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("G/L integration accounts saved: 1 account changed, 1 period closed", bar.status);
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_EQ("Warning", messages.shown.back().title);
    EXPECT_EQ(std::string(kPayables) + "    ", row("gl005", 1).at("gl504").asString());
    EXPECT_EQ(std::string(kBank) + "    ", row("gl005", 1).at("gl503").asString());
    EXPECT_TRUE(isPeriodClosed(session(), FiscalYear::Current, 3));

    // A closed period is shown closed and cannot be ticked open.
    ASSERT_NE(nullptr, open());
    EXPECT_TRUE(child<ccheckbox>("chkGl803")->isChecked());
    EXPECT_FALSE(child<ccheckbox>("chkGl803")->isEnabled());

    // Saved with nothing changed, it says so.
    form_->save();
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ("G/L integration accounts unchanged: nothing to save", bar.status);
    context.host = nullptr;
}

}  // namespace
}  // namespace torq::ledger::testing
