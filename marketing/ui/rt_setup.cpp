// The monthly retention screen.
#include "marketing/ui/rt_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/journal_page.h"
#include "marketing/retention_page.h"
#include "marketing/retention_reports.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace {

// Builds the retention dialog, turns its boxes into one RetentionChoices and runs the report from
// it. OK goes through ok() to choices(), which refuses a wrong year or date, and then to the
// retention run under a progress dialog. The run leaves its listings as cursors in the form's
// session, and these and the journals built afterwards are previewed one by one from there. The
// cursors are therefore shared state: ok() closes them when the run is cancelled, when an output
// throws and at the normal end. The registry name at the bottom ties the form to its menu entry.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The year box keeps any year typed into it, so that a year the run does not
// take is refused where it was typed instead of being put back silently when
// the box loses the focus; its arrows spin within the years the run takes.
class YearBox : public QSpinBox {
  public:
    // The spin box itself accepts a typed 1850 with this range, so the years of the run have to be
    // tested separately, in yearInRange().
    YearBox() { setRange(0, 9999); }

    // The clamp also brings a typed year back into range: from 1850 one step up gives 1851, which
    // becomes 1998, and ten steps up from 2070 end at 2075.
    void stepBy(int steps) override {
        setValue(std::clamp(value() + steps, kRetentionFirstYear, kRetentionLastYear));
        selectAll();
    }

  protected:
    // A year outside the range can only be stepped towards it: at 1850 only the up arrow is
    // enabled, at 2100 only the down arrow.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() > kRetentionFirstYear) enabled |= StepDownEnabled;
        if (value() < kRetentionLastYear) enabled |= StepUpEnabled;
        return enabled;
    }
};

}  // namespace

// Sets up everything that needs no data. The make and model types and the window title wait for
// Init(), where the application and the session have been checked.
frmRpt::frmRpt(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", "Monthly {Customer} Retention Report",
                 "Change the appropriate boxes for the items you wish to execute");

    root->addWidget(new QLabel(QStringLiteral("Select AsOf Month & Year:")));
    auto* when = new QHBoxLayout;
    cmbMth = new QComboBox;
    cmbMth->setObjectName("cmbMth");
    // The list position is the month less one, and both the default below and choices() convert by
    // it, so kMonths has to start with January and stay in calendar order.
    for (const char* m : kMonths) cmbMth->addItem(QString::fromLatin1(m));
    spnYear = new YearBox;
    spnYear->setObjectName("spnYear");
    spnYear->setAccessibleName("Year");
    // Fires on Enter and on leaving the box. It only gives the notice; choices() tests the year
    // again at OK and then moves the focus.
    connect(spnYear, &QSpinBox::editingFinished, this, [this] { yearInRange(); });
    cmbNoMonths = new QComboBox;
    cmbNoMonths->setObjectName("cmbNoMonths");
    // The blank entry takes position 0, so that the position equals the number of months: "03"
    // stands at 3, and choices() reads the index without converting it.
    cmbNoMonths->addItem(QStringLiteral("  "));
    for (int n = 1; n <= 12; ++n) cmbNoMonths->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    const std::pair<const char*, QWidget*> dates[] = {
        {"Month", cmbMth}, {"Year", spnYear}, {"No.Months", cmbNoMonths}};
    for (const auto& [caption, box] : dates) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setBuddy(box);
        when->addWidget(label);
        when->addWidget(box);
    }
    when->addStretch();
    root->addLayout(when);

    auto* options = new QGroupBox(QStringLiteral("Printing Options:"));
    auto* grid = new QGridLayout(options);
    Check1 = new QCheckBox(QStringLiteral("Sales Customers"));
    Check1->setObjectName("Check1");
    Check2 = new QCheckBox(QStringLiteral("Service Customers"));
    Check2->setObjectName("Check2");
    Check3 = new QCheckBox(QStringLiteral("ALL Customers"));
    Check3->setObjectName("Check3");
    int row = 0;
    for (QCheckBox* box : {Check1, Check2, Check3}) {
        grid->addWidget(box, row++, 0, 1, 2);
        // Uses clicked, which setChecked() does not emit, so the changes tick() makes to the boxes
        // do not call it again.
        connect(box, &QCheckBox::clicked, this, [this, box] { tick(box); });
    }
    grid->addWidget(new QLabel(QStringLiteral("Sales Department")), row, 0);
    cmbMakeModelType = new framework::ui::ccombobox;
    cmbMakeModelType->setObjectName("cmbMakeModelType");
    cmbMakeModelType->setMinimumContentsLength(30);
    grid->addWidget(cmbMakeModelType, row++, 1);
    auto* serviceLabel = new QLabel(QStringLiteral("Last Date of Service"));
    grid->addWidget(serviceLabel, row, 0);
    txtDate1 = new framework::ui::ctextbox;
    txtDate1->setObjectName("txtDate1");
    txtDate1->setValueType(Type::Date);
    txtDate1->setCentury(true);
    serviceLabel->setBuddy(txtDate1);
    grid->addWidget(txtDate1, row++, 1, Qt::AlignLeft);
    chkEXCLUDERO = new QCheckBox(QStringLiteral("EXCLUDE {CP} REPAIR ORDERS OF $0.00"));
    chkEXCLUDERO->setObjectName("chkEXCLUDERO");
    grid->addWidget(chkEXCLUDERO, row++, 0, 1, 2);
    chkWEBPAGE = new QCheckBox(QStringLiteral("EXPORT WEB PAGE {HTML FORMAT}"));
    chkWEBPAGE->setObjectName("chkWEBPAGE");
    grid->addWidget(chkWEBPAGE, row++, 0, 1, 2);
    root->addWidget(options);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("OK"));
    cmdPrint->setObjectName("cmdPrint");
    cmdPrint->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("Exit"));
    Command1->setObjectName("Command1");
    for (QPushButton* b : {cmdPrint, Command1}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { ok(); });
    connect(Command1, &QPushButton::clicked, this, [this] { release(); });

    const Date today = Date::today();
    cmbMth->setCurrentIndex(today.month() - 1);
    // The clamp keeps the starting year one that the run takes, even when the clock's year lies
    // outside the range.
    spnYear->setValue(std::clamp(today.year(), kRetentionFirstYear, kRetentionLastYear));
    // Exactly one group box is ticked from the start; tick() keeps it so from here on.
    Check3->setChecked(true);
}

bool frmRpt::Init() {
    // The lines below dereference both the application and the session, so the form refuses to
    // start without either.
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    fillMakeModelTypes(*cmbMakeModelType, *session(), g.gcdealercode.trimmed().toStdString());
    txtDate1->clear();
    return true;
}

// Makes the three check boxes act as one choice. Clicking the box that is already ticked clears it
// first, and this sets it again, so the group is never left empty by a click.
void frmRpt::tick(QCheckBox* box) {
    for (QCheckBox* b : {Check1, Check2, Check3}) b->setChecked(b == box);
}

bool frmRpt::yearInRange() {
    const int year = spnYear->value();
    // Both tests are needed: an emptied box has no acceptable input although value() can still
    // give the earlier year, while 1850 is acceptable to the box but outside the run's years.
    if (spnYear->hasAcceptableInput() && year >= kRetentionFirstYear &&
        year <= kRetentionLastYear)
        return true;
    const QString typed = spnYear->text().trimmed();
    const QString range = QStringLiteral("The year must lie from %1 to %2.")
                              .arg(kRetentionFirstYear)
                              .arg(kRetentionLastYear);
    // A typed 1850 gives: "1850" is not a year of the report. The year must lie from 1998 to 2075.
    // An empty box gets the second sentence alone.
    const QString refusal =
        typed.isEmpty() ? range
                        : QStringLiteral("\"%1\" is not a year of the report. %2").arg(typed, range);
    messages().fieldNotice(spnYear, refusal, 5000);
    note(refusal);
    return false;
}

// Stops at the first box that fails, the year before the date, so that one refusal is shown and
// the focus lands on the box it concerns.
std::optional<RetentionChoices> frmRpt::choices() {
    if (!yearInRange()) {
        spnYear->setFocus();
        spnYear->selectAll();
        return std::nullopt;
    }
    if (!txtDate1->validate()) {
        txtDate1->setFocus();
        return std::nullopt;
    }
    RetentionChoices c;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        c.company = g.gcdealercode.trimmed().toStdString();
        c.companyName = g.gcdealername.toStdString();
        c.options = g.gccompaccessoptions.toStdString();
    }
    c.month = cmbMth->currentIndex() + 1;
    c.year = spnYear->value();
    // The position is the count itself; 0 is the blank entry.
    c.months = cmbNoMonths->currentIndex();
    c.group = Check1->isChecked()   ? RetentionGroup::Sales
              : Check2->isChecked() ? RetentionGroup::Service
                                    : RetentionGroup::All;
    c.makeModel = utf8::trimmed(cmbMakeModelType->value().toStdString());
    const std::optional<Value> last = txtDate1->value();
    // lastService stays unset unless the box gives a value of type Date.
    if (last && last->type() == Type::Date) c.lastService = last->asDate();
    c.excludeZero = chkEXCLUDERO->isChecked();
    return c;
}

void frmRpt::ok() {
    if (!app() || !session()) return;
    // The choices are taken once, before the run, so the run, the page and the journals all work
    // from the same values.
    const std::optional<RetentionChoices> chosen = choices();
    if (!chosen) return;
    const RetentionChoices& c = *chosen;
    db::Session& data = *session();
    const bool webPage = chkWEBPAGE->isChecked();
    const bool usa = app()->globals().gccountry.trimmed() == "USA";
    std::filesystem::path page;
    const framework::RunResult result = framework::ui::runWithProgress(
        *this, "Monthly Retention Report", [&](framework::RunProgress& progress) {
            RetentionRun run = runRetention(data, c, progress);
            // The page is written inside the progress run and only after an uncancelled retention;
            // its path is kept for the closing note.
            if (!run.result.cancelled && webPage)
                page = writeRetentionPage(data, c, internetFolder(data), Date::today());
            return run.result;
        });
    // Cancelling skips every output and returns before release(), so the user's choices are still
    // in the boxes for another try.
    if (result.cancelled) {
        closeRetentionCursors(data);
        return;
    }
    int previews = 0;
    auto preview = [&](const std::string& layout, const std::string& alias) {
        // Counted before the note, so the first report shown is number 1; the numbering runs on
        // through the listings and both kinds of journal.
        ++previews;
        // The status bar names the report in view: the line a preview leaves
        // when it is closed names the one before.
        note(QStringLiteral("Showing %1, report %2 of the run: close it to go on.")
                 .arg(QString::fromStdString(
                     utf8::trimmed(shell::ui::reportLayout(&data.location(), layout).name)))
                 .arg(previews));
        stepAside([&] { shell::ui::previewOrPrint(data, layout, true, alias); });
    };
    try {
        // The web page takes the place of these listings only; the journals below are previewed
        // either way. A listing without rows is passed over.
        if (!webPage)
            for (const RetentionListing& l : retentionListings())
                if (data.cursor(l.alias).count() > 0) preview(l.layout, l.alias);
        // Every table's journal is previewed under the same alias, so each one has to be shown
        // before the next is built.
        for (int t = 0; t < kFilterTables; ++t)
            if (buildFilterJournal(data, c.company, t, c.month, c.year, usa) > 0)
                preview("RT112", kFilterJournal);
        if (data.isOpen(kFilterJournal)) data.close(kFilterJournal);
        // The change-of-address journal belongs to a run over all customers; a sales or service
        // run does not build it.
        if (c.group == RetentionGroup::All) {
            if (buildChangeOfAddressJournal(data, c.company, c.month, c.year) > 0)
                preview("RT116", kChangeOfAddressJournal);
            data.close(kChangeOfAddressJournal);
        }
    } catch (...) {
        // Which journals are open depends on where the failure came, hence the test before each
        // close. The error then goes on to the caller with the session's cursors released.
        for (const char* alias : {kFilterJournal, kChangeOfAddressJournal})
            if (data.isOpen(alias)) data.close(alias);
        closeRetentionCursors(data);
        throw;
    }
    closeRetentionCursors(data);
    const QString period = QStringLiteral("%1 %2")
                               .arg(QString::fromStdString(fullMonthName(c.month)))
                               .arg(c.year);
    if (webPage)
        note(QStringLiteral("Retention page of %1 written: %2; reports previewed: %3.")
                 .arg(period, QString::fromStdString(page.string()))
                 .arg(previews));
    else
        note(QStringLiteral("Retention report of %1: reports previewed: %2.")
                 .arg(period)
                 .arg(previews));
    // Comes last because the notes above are made through this form.
    release();
}

// The name must match the one in addRtSetupScreen(), since the menu entry refers to the form by
// that text alone.
void registerRtSetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frmRpt>("misc/rt_setup");
}

void addRtSetupScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Monthly Retention Report", 0, "misc/rt_setup"});
}

}  // namespace torq::marketing::ui
