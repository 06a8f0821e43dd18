// The parts report screen's frame.
#include "parts/ui/parts_report_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/ui/report_panel.h"
#include "ledger/ui/unavailable_analysis.h"
#include "parts/lookup.h"
#include "parts/on_hand_exceptions.h"
#include "parts/part54.h"
#include "parts/part60.h"
#include "parts/part62.h"
#include "parts/part63.h"
#include "parts/part64.h"
#include "parts/part65.h"
#include "parts/part66.h"
#include "parts/purchase_order_reports.h"
#include "parts/ui/bin_label_screen.h"
#include "parts/ui/control_panel.h"
#include "parts/ui/history_report_screens.h"
#include "parts/ui/inventory_value_screens.h"
#include "parts/ui/make_list.h"
#include "parts/ui/on_hand_exception_screens.h"
#include "parts/ui/purchase_order_screens.h"
#include "parts/ui/reorder_screen.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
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
    auto* buttons = new QHBoxLayout;
    Command1 = button(this, "OK", "Command1");
    cmdExit = button(this, "Cancel", "cmdExit");
    // Enter runs the report from any box; on Cancel it cancels.
    Command1->setDefault(true);
    cmdExit->setAutoDefault(true);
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
        setMakeList(*cmbMake, *session(), toStd(g.gcdealercode), toStd(g.gcdealertype));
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
    if (!on) cmbMake->setValue(QStringLiteral(" "));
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
    if (runReport() && closesAfterRun()) release();
}

bool PartsReportScreen::runReport() {
    db::Session& data = *session();
    ReportRun run;
    struct Close {
        db::Session& s;
        const ReportRun& run;
        ~Close() {
            for (const std::string& alias : {std::string("header1"), run.detail})
                if (!alias.empty() && s.isOpen(alias)) s.close(alias);
        }
    } close{data, run};
    runWithProgress(*this, "Parts Report", [&](framework::RunProgress& progress) {
        run = runProcedure(progress);
        framework::RunResult result;
        if (run.stopped) {
            result.cancelled = true;
            result.note =
                !run.note.empty()
                    ? toQt(run.note)
                    : "Cancelled: " + framework::RunProgress::count(progress.completed()) + " of " +
                          framework::RunProgress::count(progress.total()) +
                          " parts read; nothing was printed.";
        }
        return result;
    });
    if (run.stopped) return false;
    report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&data.location())).load(run.layout);
    if (!run.title.empty()) layout.name = run.title;
    report::SessionData rows(data, run.detail);
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    const report::OutputResult printed = report::runReport(layout, rows, request);
    // A run that wrote says so last, with what it printed.
    if (!run.note.empty())
        note(toQt(run.note) +
             (printed == report::OutputResult::Empty ? "; nothing to list." : "."));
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
            {"misc/part69", makes<NoBinScreen>()},
            {"misc/part60", makes<PartsAnalysisScreen>()},
            {"misc/part66", makes<InventoryRankingScreen>()},
            {"misc/part61", makes<PurchaseAnalysisScreen>()},
            {"misc/part54", makes<ReorderScreen>()},
            {"misc/part62", makes<TrendAnalysisScreen>()},
            {"misc/part63", makes<BinLabelScreen>()},
            {"misc/part57", makes<PurchaseOrderRegisterScreen>()},
            {"misc/part81", makes<ExceptionReportScreen>()}};
}

}  // namespace

void registerPartsReportForms(FormRegistry& forms) {
    for (const BuiltScreen& s : builtScreens()) forms.add(s.formClass, s.factory);
    // The parts G/L analysis the register's "Analysis" opens is not built.
    forms.add<ledger::ui::UnavailableAnalysis>("misc/GL206pt");
}

void addPartsReportScreens(shell::ScreenRegistry& screens) {
    for (const BuiltScreen& s : builtScreens())
        screens.add({"Parts", partsReportScreen(s.formClass).heading, 0, s.formClass});
}

namespace {

// The shared controls at their widest: every make and every item.
PartsReportRequest widestRequest(const framework::AppGlobals& g) {
    PartsReportRequest r;
    r.company = toStd(g.gcdealercode);
    r.heading = {toStd(g.gcdealername), toStd(g.gcaddress)};
    r.make = " ";
    r.items = {true, true};
    r.today = Date::today();
    return r;
}

// A run's listing written to `<folder>/<layout>.pdf`.
framework::RunResult printed(framework::RunStart& s, const ReportRun& run) {
    framework::RunResult result;
    if (run.stopped) {
        result.cancelled = true;
        result.note = run.note.empty() ? "Cancelled: nothing was printed." : toQt(run.note);
        return result;
    }
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&s.session.location())).load(run.layout);
    const std::filesystem::path file = s.folder / (run.layout + ".pdf");
    {
        report::SessionData rows(s.session, run.detail);
        report::renderPdf(layout, rows, file.string());
    }
    for (const std::string& alias : {std::string("header1"), run.detail})
        if (s.session.isOpen(alias)) s.session.close(alias);
    result.note = toQt(run.layout) + ": " + framework::RunProgress::count(run.rows) +
                  " rows written to " + toQt(file.string()) + ".";
    return result;
}

}  // namespace

void registerPartsReportRuns(framework::RunRegistry& runs) {
    const auto add = [&](const char* name, const char* from,
                         std::function<ReportRun(framework::RunStart&)> procedure) {
        runs.add({name, "Parts Report", from,
                  [procedure](framework::RunStart& s) { return printed(s, procedure(s)); }});
    };
    add("parts_extended_value", "Parts > Extended Inventory Value (misc/part65), OK",
        [](framework::RunStart& s) {
            ExtendedRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            return part65(s.session, r, &s.progress);
        });
    add("parts_extended_summary",
        "Parts > Extended Inventory Value (misc/part65), SUMMARY OF PARTS BY VEHICLE MAKE, OK",
        [](framework::RunStart& s) {
            ExtendedRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            r.format = ExtendedFormat::SummaryByMake;
            return part65a(s.session, r, &s.progress);
        });
    add("parts_aged_value", "Parts > Aged Inventory Value (misc/part64), OK",
        [](framework::RunStart& s) {
            return part64(s.session, widestRequest(s.globals), &s.progress);
        });
    add("parts_negative_on_hand", "Parts > Negative Inventory on Hand (misc/part21), OK",
        [](framework::RunStart& s) {
            NegativeOnHandRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            r.status = " ";
            return part21(s.session, r, &s.progress);
        });
    add("parts_unpriced", "Parts > Unpriced Inventory on Hand (misc/part68), OK",
        [](framework::RunStart& s) {
            UnpricedRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            r.prices = {true, true, true, true, true};
            return part68(s.session, r, &s.progress);
        });
    add("parts_no_bin", "Parts > No Bin Inventory on Hand (misc/part69), OK",
        [](framework::RunStart& s) {
            return part69(s.session, widestRequest(s.globals), &s.progress);
        });
    add("parts_analysis", "Parts > Parts Analysis (misc/part60), OK", [](framework::RunStart& s) {
        AnalysisRequest r;
        static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
        return part60(s.session, r, &s.progress);
    });
    add("parts_inventory_ranking", "Parts > Inventory Ranking (misc/part66), OK",
        [](framework::RunStart& s) {
            RankingRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            return part66(s.session, r, &s.progress);
        });
    add("parts_purchase_analysis", "Parts > Purchase Analysis (misc/part61), OK",
        [](framework::RunStart& s) {
            PurchaseRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            return purchaseAnalysis(s.session, r, &s.progress);
        });
    add("parts_reorder", "Parts > Re-Order Report (misc/part54), OK", [](framework::RunStart& s) {
        ReorderRequest r;
        static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
        return part54(s.session, r, &s.progress);
    });
    add("parts_trend_analysis", "Parts > Trend Analysis (misc/part62), blank status, OK",
        [](framework::RunStart& s) {
            TrendRequest r;
            static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
            r.status = " ";
            return part62(s.session, r, &s.progress);
        });
    add("parts_bin_labels", "Parts > Bin Labels (misc/part63), OK", [](framework::RunStart& s) {
        BinLabelRequest r;
        static_cast<PartsReportRequest&>(r) = widestRequest(s.globals);
        return part63(s.session, r, &s.progress);
    });
    add("parts_po_register", "Parts > Purchase Order Register (misc/part57), every type, OK",
        [](framework::RunStart& s) {
            const PartsReportRequest shared = widestRequest(s.globals);
            RegisterRequest r;
            r.company = shared.company;
            r.heading = shared.heading;
            for (const OrderType& t : orderTypes()) r.types.push_back(t.code);
            return part57(s.session, r, &s.progress);
        });
    add("parts_exception_report",
        "Parts > Exception Report (misc/part81), Missing Product Cost, OK",
        [](framework::RunStart& s) {
            const PartsReportRequest shared = widestRequest(s.globals);
            ExceptionRequest r;
            r.company = shared.company;
            r.heading = shared.heading;
            r.kind = OrderException::CurrentCost;
            return part81(s.session, r, &s.progress);
        });
}

}  // namespace torq::parts::ui
