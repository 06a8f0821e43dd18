// The sales follow-up letters form.
#include "marketing/ui/le_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "marketing/letter_rows.h"
#include "marketing/torq10.h"
#include "marketing/ui/journal_panel.h"
#include "marketing/ui/letters.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {

namespace {

// Collects the choices for a run of sales follow-up letters, has le200 make the letters, then
// settles what is recorded about them. The constructor takes section, letterType and vin from the
// caller; Init fills the lists, and an empty or filled vin decides whether the dates, type and
// order can be edited. run() keeps a fixed order: check the input, make the letters, ask about
// journal and labels, then queue and record the work table or drop it. Its early returns leave the
// form open for another try, while a finished run closes it.
std::string chosen(const framework::ui::ccombobox* box) {
    return utf8::trimmed(toStd(box->value()));
}

}  // namespace

// Reads the caller's arguments by position and then builds the controls. Nothing here uses the
// session; the lists and default dates wait for Init, which relies on section and vin already
// being set.
frmle_setup::frmle_setup(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    if (argument && argument->isValid()) {
        // A single value is wrapped into a list of one, so both ways of calling go through the
        // same tests: a lone string sets section and leaves letterType and vin at their defaults.
        const QVariantList values = argument->typeId() == QMetaType::QVariantList
                                        ? argument->toList()
                                        : QVariantList{*argument};
        // An argument that is absent or not a string keeps the member's default, but an empty
        // string is still a string and replaces it. section and vin are trimmed; letterType is
        // kept as given, since its default "1 " itself ends in a blank.
        if (values.size() > 0 && values[0].typeId() == QMetaType::QString)
            section = utf8::trimmed(toStd(values[0].toString()));
        if (values.size() > 1 && values[1].typeId() == QMetaType::QString)
            letterType = toStd(values[1].toString());
        if (values.size() > 2 && values[2].typeId() == QMetaType::QString)
            vin = utf8::trimmed(toStd(values[2].toString()));
    }

    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Follow-Up Letters"));
    lblTitle->setObjectName("lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblTitle->setFont(bold);
    root->addWidget(lblTitle);

    auto* options = new QGroupBox(QStringLiteral("Report Options"));
    auto* grid = new QGridLayout(options);
    cmbLetterCode = new framework::ui::ccombobox;
    cmbLetterCode->setObjectName("cmbLetterCode");
    // Date boxes: a text that is no date is refused at the box, with why.
    const auto dateBox = [](const char* name) {
        // The box is a ctextbox although txtFrom and txtTo are declared as QLineEdit pointers.
        // That is why Init, dateOf and run cast back before they use its typed value, format or
        // validation.
        auto* box = new framework::ui::ctextbox;
        box->setValueType(Type::Date);
        box->setCentury(true);
        box->setObjectName(name);
        return box;
    };
    txtFrom = dateBox("txtFrom");
    txtTo = dateBox("txtTo");
    cmbCustomerType = new framework::ui::ccombobox;
    cmbCustomerType->setObjectName("cmbCustomerType");
    cmbSalesperson = new framework::ui::ccombobox;
    cmbSalesperson->setObjectName("cmbSalesperson");
    lblSalesperson = new QLabel(QStringLiteral("Salesperson, if required"));
    for (framework::ui::ccombobox* box : {cmbLetterCode, cmbCustomerType, cmbSalesperson})
        box->setMinimumContentsLength(30);
    // row moves on only with the last widget of a line, so From and To share one: letter code on
    // 0, dates on 1, customer type on 2, salesperson on 3, the sort box on 4.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Letter Code")), row, 0);
    grid->addWidget(cmbLetterCode, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From")), row, 0);
    grid->addWidget(txtFrom, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("To")), row, 2);
    grid->addWidget(txtTo, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Customer Type")), row, 0);
    grid->addWidget(cmbCustomerType, row++, 1, 1, 3);
    grid->addWidget(lblSalesperson, row, 0);
    grid->addWidget(cmbSalesperson, row++, 1, 1, 3);
    auto* sort = new QGroupBox(QStringLiteral("Sort By"));
    auto* sortRow = new QHBoxLayout(sort);
    optVin = new QRadioButton(QStringLiteral("V.I.N."));
    optLastName = new QRadioButton(QStringLiteral("Last Name"));
    optPostalCode = new QRadioButton(QStringLiteral("Postal Code"));
    // VIN is the starting order, so order() gives 1 until the user picks another button or Init
    // clears all three for a single vehicle.
    optVin->setChecked(true);
    for (QRadioButton* b : {optVin, optLastName, optPostalCode}) sortRow->addWidget(b);
    grid->addWidget(sort, row++, 0, 1, 4);
    root->addWidget(options);

    auto* panel = new QGroupBox(QStringLiteral("Control Panel"));
    auto* panelRows = new QVBoxLayout(panel);
    auto* note = new QLabel(
        QStringLiteral("Check off the appropriate boxes for the items you wish to execute"));
    note->setWordWrap(true);
    panelRows->addWidget(note);
    auto* boxes = new QHBoxLayout;
    chkJournal = new QCheckBox(QStringLiteral("Journal"));
    chkJournal->setChecked(true);
    chkLabels = new QCheckBox(QStringLiteral("Labels"));
    boxes->addWidget(chkJournal);
    boxes->addWidget(chkLabels);
    boxes->addStretch();
    panelRows->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    cmdPreview = new QPushButton(QStringLiteral("Preview"));
    cmdPrint = new QPushButton(QStringLiteral("Print"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    for (QPushButton* b : {cmdPreview, cmdPrint, cmdExit}) buttons->addWidget(b);
    panelRows->addLayout(buttons);
    root->addWidget(panel);

    // Both buttons go through the same run; the flag changes only the output word passed to the
    // generator.
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Fills the lists before any value is set in them, then prepares the form for a date range or for
// one vehicle. Fails early without an application or session, as the code below uses both
// unchecked.
bool frmle_setup::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    const std::string company = utf8::trimmed(toStd(g.gcdealercode));
    db::Session& data = *session();
    // The first letter is chosen; no customer type and no salesperson.
    cmbLetterCode->setValue(toQt(setCompanyCodeList(
        *cmbLetterCode, data, company, {"le002", "LE002A", "le200", "le201", "le202"}, true)));
    setCompanyCodeList(*cmbCustomerType, data, company,
                       {"ct001", "CT001A", "ct100", "ct101", "ct102"}, true);
    setCompanyCodeList(*cmbSalesperson, data, company,
                       {"sp002", "SP002A", "sp200", "sp201", "sp202"}, true);
    // The two optional lists are blanked after filling, so a run starts with no filter on type or
    // salesperson unless the user picks one.
    cmbCustomerType->setValue(QString());
    cmbSalesperson->setValue(QString());
    // Only the SALES section shows the salesperson; run() tests the same word before it passes a
    // salesperson on.
    const bool sales = section == "SALES";
    lblSalesperson->setVisible(sales);
    cmbSalesperson->setVisible(sales);
    const DateFormat format = data.settings().dateFormat;
    if (vin.empty()) {
        const std::pair<QLineEdit*, Date> defaults[] = {{txtFrom, shell::fmt_date(2)},
                                                        {txtTo, shell::fmt_date(3)}};
        for (const auto& [line, date] : defaults) {
            if (auto* box = qobject_cast<framework::ui::ctextbox*>(line)) {
                box->setDateFormat(format);
                box->setValue(Value::date(date));
            }
        }
    } else {
        // One vehicle: the dates, the type and the order play no part.
        txtFrom->clear();
        txtTo->clear();
        cmbCustomerType->setValue(QString());
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // switched off before the buttons are cleared. With none checked, order() falls through to
        // 3.
        for (QRadioButton* b : {optVin, optLastName, optPostalCode}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setEnabled(false);
        }
        // The list type is spelled out because the pointers are of different classes and have only
        // the QWidget base in common. Disabling the date boxes also matters to run(), which does
        // not validate disabled ones.
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtFrom, txtTo, cmbCustomerType, cmbSalesperson})
            w->setEnabled(false);
    }
    return true;
}

// Tests the buttons in turn; 3 is the result for postal code and also when no button is checked,
// as in a run for one VIN.
int frmle_setup::order() const {
    if (optVin->isChecked()) return 1;
    if (optLastName->isChecked()) return 2;
    return 3;
}

// Gives an empty Date() when the line is not a ctextbox, holds no value or holds one of another
// type, so the caller needs no test of its own. The cleared boxes of a one-vehicle run rely on
// this.
Date frmle_setup::dateOf(const QLineEdit* line) {
    const auto* box = qobject_cast<const framework::ui::ctextbox*>(line);
    const std::optional<Value> value = box ? box->value() : std::nullopt;
    return value && value->type() == Type::Date ? value->asDate() : Date();
}

void frmle_setup::run(bool preview) {
    if (!session() || !app()) return;
    const framework::AppGlobals& g = app()->globals();
    const std::string company = utf8::trimmed(toStd(g.gcdealercode));
    const std::string user = utf8::trimmed(toStd(g.gcid));
    const std::string code = chosen(cmbLetterCode);
    // No letter chosen: the user is told and chooses again.
    if (code.empty()) {
        messages().messageBox(QStringLiteral("Choose a letter code first."),
                              framework::mb::kExclamation, windowTitle());
        cmbLetterCode->setFocus();
        return;
    }
    // The template code is read from le201 of the chosen letter and kept for the recording step,
    // which gets it instead of the letter code. The inner block ends the table object's life
    // before the generator starts.
    std::string templateCode;
    {
        db::ScopedTable le002(*session(), "le002", "le_setup_template", "LE002A");
        // The key is the company filled to five characters, then the letter code: company "AB" and
        // code "L1" seek "AB", three blanks, "L1". Without the filling the code would begin at the
        // wrong position in the key.
        if (le002->seek(utf8::padRight(company, 5) + code)) templateCode = le002->text("le201");
    }
    if (templateCode.empty()) return;
    // A date that is no date is refused as leaving its box would.
    for (QLineEdit* line : {txtFrom, txtTo}) {
        // From is checked before To, and the first box that fails takes the focus and ends the
        // run, so no letter is made with a refused date.
        auto* box = qobject_cast<framework::ui::ctextbox*>(line);
        if (box && box->isEnabled() && !box->validate()) {
            box->setFocus();
            return;
        }
    }

    // For one VIN the arguments come out as empty dates, order 3, a blank customer type and the
    // VIN in customer; otherwise they follow the controls and customer stays blank.
    std::string workTable;
    LetterArguments a;
    a.letterType = 2;
    a.order = order();
    a.code = code;
    a.from = dateOf(txtFrom);
    a.to = dateOf(txtTo);
    a.customerType = chosen(cmbCustomerType);
    a.customer = vin;
    a.output = preview ? "PREVIEW" : "PRINT";
    a.salesperson = section == "SALES" ? chosen(cmbSalesperson) : std::string();
    // made starts at 0 and is filled by le200 through the pointer. A section other than SALES
    // never calls it, so such a run ends below with the message that no letter matched.
    long long made = 0;
    if (section == "SALES") workTable = le200(*this, a, &made);
    // Cancelled, or no letter made: nothing to record; the form stays open
    // for other choices.
    if (made < 0) return;
    if (made == 0) {
        // A work table can have been named even though no letter was made; it is dropped here
        // because this path never reaches the steps that queue or drop it later.
        if (!workTable.empty()) dropWorkTable(*session());
        messages().messageBox(QStringLiteral("No letter matched: nothing was printed."),
                              framework::mb::kOk, windowTitle());
        return;
    }

    // An unchecked box leaves its answer false without asking. The two questions use the same
    // form, told apart by the value passed: 0 for the journal, 1 for the labels. They come after
    // the letters, so a run that made none asks nothing.
    bool journal = false, labels = false;
    if (chkJournal->isChecked()) {
        QVariant kind(0);
        journal = framework::ui::DoForm(context(), "misc/upd_frm", kind).toBool();
    }
    if (chkLabels->isChecked()) {
        QVariant kind(1);
        labels = framework::ui::DoForm(context(), "misc/upd_frm", kind).toBool();
    }
    // One yes is enough: with the journal declined and the labels accepted, the run is still
    // queued and recorded, and both answers travel in the record.
    if ((journal || labels) && section == "SALES") {
        if (!workTable.empty()) {
            // The rows are queued before the queue file is written, since the writer is given only
            // the company and not the work table.
            queueWorkTable(*session(), company, user);
            writeLetterQueueFile(*session(), company);
        }
        SalesLetterRecording r;
        r.company = company;
        r.user = user;
        r.journal = journal;
        r.labels = labels;
        r.code = templateCode;
        r.vin = vin;
        // The dates and the salesperson are taken from the generator's arguments rather than read
        // again from the controls, so the record describes the run that was made.
        r.from = a.from;
        r.to = a.to;
        r.salesperson = a.salesperson;
        const long long recorded = torq10(*session(), r);
        note(QStringLiteral("Sales letters recorded: %1.")
                 .arg(framework::RunProgress::count(recorded)));
    } else if (!workTable.empty()) {
        dropWorkTable(*session());
    }
    // Closes the form whether the run was recorded or declined.
    release();
}

// The name must match the one used by the menu entry below, or that entry finds no form.
void registerLeSetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frmle_setup>("misc/le_setup");
}

// The entry carries no section or VIN of its own, only the form's name.
void addLeSetupScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Sales Follow-Up Letters", 0, "misc/le_setup"});
}

}  // namespace torq::marketing::ui
