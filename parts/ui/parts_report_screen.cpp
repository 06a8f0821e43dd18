// The parts report screen's frame.
#include "parts/ui/parts_report_screen.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "parts/lookup.h"
#include "parts/ui/control_panel.h"
#include "parts/ui/inventory_value_screens.h"
#include "parts/ui/on_hand_exception_screens.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

ccheckbox* namedBox(QWidget* parent, const char* caption, const char* name) {
    auto* b = new ccheckbox(caption, parent);
    b->setObjectName(name);
    return b;
}

QString withThousands(long long n) {
    QString digits = QString::number(n < 0 ? -n : n);
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

const std::vector<PartsReportScreenSpec>& partsReportScreens() {
    static const char* const kTick =
        "Check off the appropriate boxes for the items you wish to clear and/or update";
    static const std::vector<PartsReportScreenSpec> screens = {
        {"misc/part21", "Negative Inventory on Hand", kTick, true, false, false},
        {"misc/part68", "Unpriced Inventory on Hand", kTick, true, true, false},
        {"misc/part69", "No Bin Inventory on Hand", kTick, true, true, true},
        {"misc/part64", "Aged Inventory Value", kTick, true, true, true},
        {"misc/part65", "Extended Inventory Value", kTick, true, true, true},
        {"misc/part63", "Bin Labels", kTick, true, true, false},
        {"misc/part66", "Inventory Ranking", kTick, true, false, false},
        {"misc/part61", "Purchase Analysis", kTick, true, false, false},
        {"misc/part54", "Re-Order Report", kTick, true, false, false},
        {"misc/part60", "Parts Analysis", kTick, true, false, false},
        {"misc/part62", "Trend Analysis", kTick, true, false, false},
        {"misc/part57", "Purchase Order Register", kTick, false, false, false, false},
        {"misc/part81", "Exception Report",
         "Enter the appropriate date range to generate the report", false, false, false, false},
    };
    return screens;
}

const PartsReportScreenSpec& partsReportScreen(std::string_view formClass) {
    for (const PartsReportScreenSpec& screen : partsReportScreens())
        if (utf8::equalsNoCase(screen.formClass, formClass)) return screen;
    throw std::out_of_range("no parts report screen " + std::string(formClass));
}

PartsReportScreen::PartsReportScreen(const FormContext& context, const char* formClass)
    : cbaseform(context), spec_(partsReportScreen(formClass)) {
    setModalForm(true);
    setObjectName(QString(formClass).section('/', -1));
    lAutoCenter = true;
    lSavePosition = false;
    setWindowTitle("Print Status");
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));

    layout_ = new QVBoxLayout(this);
    Text1 = addControlPanelHeading(layout_, this, {});
    Text1->setObjectName("Text1");
    Text1->setText(spec_.instruction);
    Text1->setCursorPosition(0);
    // The instruction is read whole.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(Text1->text()) + 16);
    Label2 = new clabel(spec_.heading, this);
    Label2->setObjectName("Label2");
    layout_->addWidget(Label2);

    auto* shared = new QGridLayout;
    layout_->addLayout(shared);
    int row = 0;
    if (spec_.makeFilter) {
        shared->addWidget(new clabel("Vehicle Make", this), row, 0);
        chkAll_Make = namedBox(this, "", "chkAll_Make");
        chkAll_Make->setAccessibleName("Vehicle Make");
        cmbMake = new ccombobox(this);
        cmbMake->setObjectName("cmbMake");
        cmbMake->setAccessibleName("Vehicle Make list");
        shared->addWidget(chkAll_Make, row, 1);
        shared->addWidget(cmbMake, row, 2, 1, 2);
        connect(chkAll_Make, &QCheckBox::clicked, this, [this] { makeBoxClicked(); });
        ++row;
    }
    if (spec_.itemsFilter) {
        shared->addWidget(new clabel("Filter Option {Quantity OnHand}", this), row++, 0, 1, 4);
        chk_Item1 = namedBox(this, "Items with Inventory", "chk_Item1");
        chk_Item2 = namedBox(this, "Items with NO Inventory", "chk_Item2");
        shared->addWidget(chk_Item1, row, 0, 1, 2);
        shared->addWidget(chk_Item2, row++, 2, 1, 2);
    }
    if (spec_.costBasis) {
        shared->addWidget(new clabel("Inventory Cost Based On:", this), row++, 0, 1, 4);
        chk_Cost1 = namedBox(this, "Average Cost", "chk_Cost1");
        chk_Cost2 = namedBox(this, "Last Received Cost", "chk_Cost2");
        chk_Cost3 = namedBox(this, "FIFO Cost", "chk_Cost3");
        shared->addWidget(chk_Cost1, row, 0, 1, 2);
        shared->addWidget(chk_Cost2, row, 2);
        shared->addWidget(chk_Cost3, row++, 3);
        ledger::ui::makeOneOf(this, {chk_Cost1, chk_Cost2, chk_Cost3});
    }
    own_ = new QGridLayout;
    layout_->addLayout(own_);
}

void PartsReportScreen::addHeading(const QString& text) {
    own_->addWidget(new clabel(text, this), nextRow(), 0, 1, 4);
}

void PartsReportScreen::addInactiveBoxes() {
    chkIncludeInActive = namedBox(this, "Include ONLY In-Active", "chkIncludeInActive");
    chkExcludeInActive = namedBox(this, "Exclude In-Active", "chkExcludeInActive");
    const int row = nextRow();
    own_->addWidget(chkIncludeInActive, row, 0, 1, 2);
    own_->addWidget(chkExcludeInActive, row, 2, 1, 2);
}

void PartsReportScreen::addBinBox() {
    chkBIN = namedBox(this, "Primary Sort by BIN Location", "chkBIN");
    own_->addWidget(chkBIN, nextRow(), 0, 1, 4);
}

int PartsReportScreen::nextRow() const {
    return own_->count() == 0 ? 0 : own_->rowCount();
}

void PartsReportScreen::finishLayout() {
    progress_ = new clabel(QString(), this);
    progress_->setObjectName("lblProgress");
    layout_->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    Command1 = button(this, "OK", "Command1");
    cmdExit = button(this, "Cancel", "cmdExit");
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    layout_->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool PartsReportScreen::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    session()->setCentury(true);
    session()->setDeleted(true);
    if (cmbMake) {
        QList<QStringList> makes;
        for (const std::string& m :
             makeList(*session(), toStd(g.gcdealercode), toStd(g.gcdealertype)))
            makes << QStringList{toQt(m)};
        cmbMake->setRows(makes);
        cmbMake->setCurrentIndex(0);
        cmbMake->setEnabled(false);
        chkAll_Make->setChecked(false);
    }
    if (chk_Item1) {
        chk_Item1->setChecked(true);
        chk_Item2->setChecked(false);
    }
    if (chk_Cost1) {
        chk_Cost1->setChecked(true);
        chk_Cost2->setChecked(false);
        chk_Cost3->setChecked(false);
    }
    for (ccheckbox* b : {chkIncludeInActive, chkExcludeInActive, chkBIN})
        if (b) b->setChecked(false);
    return true;
}

void PartsReportScreen::makeBoxClicked() {
    const bool on = chkAll_Make->isChecked();
    if (!on) cmbMake->setCurrentIndex(0);
    cmbMake->setEnabled(on);
}

PartsReportRequest PartsReportScreen::request() const {
    const framework::AppGlobals& g = app()->globals();
    PartsReportRequest r;
    r.company = toStd(g.gcdealercode);
    r.heading = {toStd(g.gcdealername), toStd(g.gcaddress)};
    r.make = " ";
    if (cmbMake && chkAll_Make->isChecked() && !cmbMake->currentText().trimmed().isEmpty())
        r.make = toStd(cmbMake->currentText());
    if (chk_Item1) r.items = {chk_Item1->isChecked(), chk_Item2->isChecked()};
    if (chk_Cost2 && chk_Cost2->isChecked()) r.costBasis = CostBasis::LastReceived;
    if (chk_Cost3 && chk_Cost3->isChecked()) r.costBasis = CostBasis::Fifo;
    if (chkIncludeInActive)
        r.inactive = {chkIncludeInActive->isChecked(), chkExcludeInActive->isChecked()};
    r.binSort = chkBIN && chkBIN->isChecked();
    r.today = Date::today();
    return r;
}

void PartsReportScreen::ok() {
    db::Session& data = *session();
    data.setCentury(true);
    data.setDeleted(true);
    if (spec_.exactComparison) data.setExact(true);
    if (chk_Item1 && !chk_Item1->isChecked() && !chk_Item2->isChecked()) return;
    if (!guard()) return;
    if (runReport()) release();
}

bool PartsReportScreen::runReport() {
    db::Session& data = *session();
    struct Close {
        db::Session& s;
        std::string detail;
        ~Close() {
            for (const std::string& alias : {std::string("header1"), detail})
                if (!alias.empty() && s.isOpen(alias)) s.close(alias);
        }
    } close{data, {}};
    Command1->setEnabled(false);
    waitmode(true);
    const QString heading = spec_.heading;
    ReportRun run = runProcedure([this, &heading](long long done, long long total) {
        progress_->setText(heading + ": " + withThousands(done) + " of " + withThousands(total));
        progress_->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !cancelRequested_;
    });
    waitmode(false);
    Command1->setEnabled(true);
    progress_->clear();
    close.detail = run.detail;
    if (run.stopped) {
        note(heading + ": cancelled; nothing was printed.");
        return false;
    }
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&data.location())).load(run.layout);
    report::SessionData rows(data, run.detail);
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, rows, request);
    return true;
}

namespace {

// The screens built so far, in the order of the main menu.
template <class Screen>
FormFactory makes() {
    return [](const FormContext& c, QVariant*) { return new Screen(c); };
}

struct BuiltScreen {
    const char* formClass;
    FormFactory factory;
};

std::vector<BuiltScreen> builtScreens() {
    return {{"misc/part65", makes<ExtendedValueScreen>()},
            {"misc/part64", makes<AgedValueScreen>()},
            {"misc/part21", makes<NegativeOnHandScreen>()},
            {"misc/part68", makes<UnpricedScreen>()},
            {"misc/part69", makes<NoBinScreen>()}};
}

}  // namespace

void registerPartsReportForms(FormRegistry& forms) {
    for (const BuiltScreen& s : builtScreens()) forms.add(s.formClass, s.factory);
}

void addPartsReportScreens(shell::ScreenRegistry& screens) {
    for (const BuiltScreen& s : builtScreens())
        screens.add({"Parts", partsReportScreen(s.formClass).heading, 0, s.formClass});
}

}  // namespace torq::parts::ui
