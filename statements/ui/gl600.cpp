// The manufacturer statements launcher: its controls, the start from the
// company's maker and current period, and the buttons that clear the grid
// and start the maker's program or open the statistics and integration.
#include "statements/ui/gl600.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_setup.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"
#include "shell/ui/report_window.h"
#include "statements/statement_grid.h"
#include "statements/ui/statement_programs.h"
#include "statements/ui/statistics_form.h"

namespace torq::statements::ui {

using namespace framework::ui;

namespace {

constexpr const char* kScreen = "misc/gl600";
constexpr const char* kIntegrationForm = "misc/gl610";
constexpr const char* kTitle = "Manufacturer Statements";

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The statement as the user knows it: by the company's maker.
QString statementName(const std::string& maker) {
    if (maker.empty() || maker == "OTHER") return "the manufacturer statement";
    return QString("the %1 statement").arg(QString::fromStdString(maker));
}

}  // namespace

StatementPrograms& StatementPrograms::global() {
    static StatementPrograms programs;
    return programs;
}

void StatementPrograms::add(const std::string& name, StatementProgram program) {
    remove(name);
    programs_.emplace_back(name, std::move(program));
}

void StatementPrograms::remove(const std::string& name) {
    programs_.erase(std::remove_if(programs_.begin(), programs_.end(),
                                   [&](const auto& p) { return sameName(p.first, name); }),
                    programs_.end());
}

const StatementProgram* StatementPrograms::find(const std::string& name) const {
    for (const auto& [known, program] : programs_)
        if (sameName(known, name)) return &program;
    return nullptr;
}

QString statisticsFormOf(const std::string& maker) {
    if (maker == "KIA") return kKiaStatisticsForm;
    if (maker == "MAZDA") return kMazdaStatisticsForm;
    if (maker == "SUZUKI") return kSuzukiStatisticsForm;
    if (maker == "DAEWOO") return {};
    return kGenericStatisticsForm;
}

gl_frm600::gl_frm600(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl_frm600", kTitle);
    auto* heading = ledger::ui::setupHeading(kTitle, this);
    const ledger::ui::ControlPanel control = ledger::ui::makeControlPanel(this);
    QGroupBox* panel = control.panel;
    ctextbox* hint = control.hint;

    // The design captions stand until the start gives the boxes their texts.
    auto* pages = new QGroupBox("Financial Statement Pages", panel);
    auto* pageList = new QVBoxLayout(pages);
    ccheckbox** boxes[] = {&opt_pg1, &opt_pg2, &opt_pg3, &opt_pg4, &opt_pg5};
    for (int p = 0; p < 5; ++p) {
        *boxes[p] = new ccheckbox(QString("Page%1").arg(p + 1), pages);
        (*boxes[p])->setObjectName(QString("opt_pg%1").arg(p + 1));
        pageList->addWidget(*boxes[p]);
    }

    spn_period = named(new cspinner(panel), "spn_period");
    spn_period->setAccessibleName("Select Period:");
    spn_period->setDecimals(0);
    spn_period->setRange(1, 12);
    spn_period->setValue(1);
    auto* periodLabel = new clabel("Select Period:", panel);
    periodLabel->setBuddy(spn_period);

    Optiongroup1 = named(new coptiongroup(panel), "Optiongroup1");
    Optiongroup1->setTitle("Select Year:");
    opt_tyr = Optiongroup1->addButton("This Year");
    opt_tyr->setObjectName("opt_tyr");
    opt_lyr = Optiongroup1->addButton("Last Year");
    opt_lyr->setObjectName("opt_lyr");
    Optiongroup1->setValue(1);

    chkBlankForms = named(new ccheckbox("{BLANK} Financial Statements", panel), "chkBlankForms");
    chkUpdate = named(new ccheckbox("Update Manufacturer Statements", panel), "chkUpdate");
    chkIntegration =
        named(new ccheckbox("G/L ACCOUNT INTEGRATION w/MANUFACTURER STATEMENTS", panel),
              "chkIntegration");
    chkIntegration->setToolTip("Integration");
    connect(chkUpdate, &QCheckBox::clicked, this, [this] { clickUpdate(); });
    connect(chkIntegration, &QCheckBox::clicked, this, [this] { clickIntegration(); });

    txtEmail1 = named(new ctextbox(panel), "txtEmail1");
    txtEmail1->setMaxLength(40);
    txtEmail1->setAccessibleName("E-Mail Address");
    cmd_EMail = named(new ccommandbutton("E-Mail", panel), "cmd_EMail");
    cmd_EMail->setAutoDefault(false);
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { clickEmail(); });
    const ledger::ui::SetupButtons setupButtons =
        ledger::ui::makeSetupButtons(*this, [this] { clickOK(); });
    cmd_OK = setupButtons.cmd_OK;
    cmd_Exit = setupButtons.cmd_Exit;

    auto* grid = new QGridLayout(panel);
    int row = 0;
    grid->addWidget(hint, row++, 0, 1, 2);
    auto* choices = new QVBoxLayout;
    choices->addWidget(periodLabel);
    choices->addWidget(spn_period);
    choices->addWidget(Optiongroup1);
    choices->addStretch();
    grid->addWidget(pages, row, 0);
    grid->addLayout(choices, row++, 1);
    grid->addWidget(chkBlankForms, row++, 0, 1, 2);
    grid->addWidget(chkUpdate, row++, 0, 1, 2);
    grid->addWidget(chkIntegration, row++, 0, 1, 2);
    auto* mail = new QHBoxLayout;
    ledger::ui::addMailRow(mail, panel, txtEmail1, cmd_EMail);
    grid->addLayout(mail, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(panel);
    main->addLayout(buttons);

    QWidget* order[] = {opt_pg1,        opt_pg2,   opt_pg3,   opt_pg4,       opt_pg5,
                        spn_period,     opt_tyr,   opt_lyr,   chkBlankForms, chkUpdate,
                        chkIntegration, txtEmail1, cmd_EMail, cmd_OK,        cmd_Exit};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

bool gl_frm600::Init() {
    int period = 1;
    if (!ledger::ui::startSetupScreen(*this, period)) return false;
    smanufacturer = shell::companyMaker(*session());
    // A box's text takes "&" as the mark of a key: the captions show as typed.
    opt_pg1->setText("Balance Sheet");
    opt_pg2->setText("Income && Expense Statement");
    opt_pg3->setText("Departmental Income && Expenses");
    opt_pg4->setText("Sales && Gross Profit Analysis");
    const bool fifth = hasFifthPage(smanufacturer);
    opt_pg5->setText(fifth ? "Management Operating Information" : "-");
    for (ccheckbox* box : {opt_pg1, opt_pg2, opt_pg3, opt_pg4}) box->setChecked(true);
    opt_pg5->setEnabled(fifth);
    opt_pg5->setChecked(fifth);
    spn_period->setValue(period);
    return true;
}

int gl_frm600::year() const {
    return opt_lyr->isChecked() ? 1 : 0;
}

StatementCall gl_frm600::call() const {
    return statementCall(smanufacturer,
                         {opt_pg1->isChecked(), opt_pg2->isChecked(), opt_pg3->isChecked(),
                          opt_pg4->isChecked(), opt_pg5->isChecked()},
                         std::clamp(int(spn_period->value()), 1, 12), year(),
                         chkBlankForms->isChecked(), llemail, toStd(txtEmail1->text()));
}

void gl_frm600::clickOK() {
    const StatementCall statement = call();
    db::Session& data = *session();
    StatementGrid grid(data);
    if (!grid.take()) {
        messages().messageBox(kGridInUseMessage, framework::mb::kOk + framework::mb::kExclamation,
                              "Warning");
        note(
            "Manufacturer Statements: another user's statement is being produced; nothing was "
            "done.");
        llemail = false;
        return;
    }
    grid.clear(toStd(app()->globals().gcdealercode));
    const StatementProgram* program = StatementPrograms::global().find(statement.program);
    if (!program) {
        grid.release();
        messages().messageBox("The form you requested is not available.",
                              framework::mb::kOk + framework::mb::kExclamation, "Warning");
        note(QString("Manufacturer Statements: the statement grid was cleared; %1 is not "
                     "available.")
                 .arg(statementName(smanufacturer)));
        llemail = false;
        return;
    }
    stepAside([&] { (*program)(*this, grid, statement); });
    grid.release();
    release();
}

void gl_frm600::clickEmail() {
    shell::ui::runEmailButton(messages(), toStd(txtEmail1->text()), [this] {
        llemail = true;
        clickOK();
    });
}

void gl_frm600::clickUpdate() {
    const int chosenYear = year();
    smanufacturer = shell::companyMaker(*session());
    const QString form = statisticsFormOf(smanufacturer);
    if (!form.isEmpty()) {
        QVariant arguments = QVariantList{int(spn_period->value()), chosenYear};
        stepAside([&] { DoForm(context(), form, arguments); });
    }
    chkUpdate->setChecked(false);
}

void gl_frm600::clickIntegration() {
    stepAside([&] { DoForm(context(), kIntegrationForm); });
    chkIntegration->setChecked(false);
}

void registerGl600Form(FormRegistry& forms) {
    forms.add<gl_frm600>(kScreen);
    registerStatementPrograms(StatementPrograms::global());
    // The statistics form is worked out from the company's maker.
    forms.opens(kScreen, {kKiaStatisticsForm, kMazdaStatisticsForm, kSuzukiStatisticsForm,
                          kGenericStatisticsForm});
}

void addGl600Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Accounting", .caption = kTitle, .formClass = kScreen});
}

}  // namespace torq::statements::ui
