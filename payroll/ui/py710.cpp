// Create Payroll File: gathers the request, checks the dates and the
// internal number as each box is left, and hands the file to the editor.
#include "payroll/ui/py710.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/line_entry.h"
#include "payroll/payroll_file_create.h"
#include "payroll/tax_year_table.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_file_rows.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kDuplicateQuestion =
    "YOU HAVE ENTERED A DUPLICATE \"PAYROLL INTERNAL NUMBER\". ARE YOU SURE YOU WANT TO "
    "PROCEED WITH THE CREATION OF PAYROLL FILE?";

// The order carries meaning: the option group numbers its buttons from 1 in this order, and
// cmdOkClick turns that number less one into a PayGroup. A caption moved or inserted here would
// make another group run.
const char* const kGroups[] = {
    "Hourly Employees",  "Weekly Employees", "Bi-Weekly Employees", "Semi-Montly Employees",
    "Monthly Employees", "All Employees",    "Special Employees",   "COPY Previous Payroll"};
// This and the next constant are 1-based places in kGroups, as the option group reports them, not
// PayGroup values.
constexpr int kAllEmployees = 6;
constexpr int kCopyPrevious = 8;

std::string textOf(const ctextbox* box) {
    return box->text().toStdString();
}

// A box that does not take what is typed into it says so on the status
// bar, rather than leaving the keys to go nowhere: `why` gives the words
// for a printable key (empty: the box takes it after all).
class KeysNotTaken : public QObject {
  public:
    // The box becomes the parent and so deletes the filter with itself; that is why callers may
    // drop the pointer that `new` returns.
    KeysNotTaken(QWidget* box, std::function<QString()> why,
                 std::function<void(const QString&)> say)
        : QObject(box), why_(std::move(why)), say_(std::move(say)) {
        box->installEventFilter(this);
    }
    // Watches key presses only. Tab, Backspace and the like carry no printable text, and Ctrl or
    // Alt combinations such as Ctrl+C are passed over, so moving about and copying bring up no
    // message. The reason is asked for at each key, so it follows the state of the form at that
    // moment.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            if (!typed.isEmpty() && typed[0].isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                if (const QString why = why_(); !why.isEmpty()) say_(why);
        }
        // False lets the event go on to the box: the filter speaks but does not swallow keys.
        return false;
    }

  private:
    std::function<QString()> why_;
    std::function<void(const QString&)> say_;
};

const QString kNumberGivenByOk =
    QStringLiteral("The payroll number is not typed: OK gives the file the company's next number.");
const QString kSourceOnlyForCopy = QStringLiteral(
    "The list under \"Payroll No.\" picks the file that \"COPY Previous Payroll\" copies: "
    "choose that group to pick one. The new file's number is given by OK.");
const QString kNoFileToCopy =
    QStringLiteral("There is no payroll file to copy: the list under \"Payroll No.\" is empty.");

}  // namespace

// Builds and links the controls only. Dates, rights, checks and the list of files need the session
// and come in Init.
py710frm::py710frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py710frm");
    setWindowTitle("Create Payroll File");

    txtNumber = new ctextbox(this);
    txtNumber->setObjectName("txtNumber");
    txtNumber->setReadOnly(true);
    // Tab passes it by; a click takes the focus, so that keys typed after
    // it go to no other box.
    txtNumber->setFocusPolicy(Qt::ClickFocus);
    txtNumber->setToolTip(kNumberGivenByOk);
    new KeysNotTaken(
        txtNumber, [] { return kNumberGivenByOk; }, [this](const QString& why) { note(why); });
    // Six blanks stand in for the number until cmdOkClick puts in the one the new file was given.
    txtNumber->setText(QString(6, ' '));
    txtCreation = dateBox(this, "txtCreation");
    txtDeposit = dateBox(this, "txtDeposit");
    txtPayEnding = dateBox(this, "txtPayEnding");
    txtInternal = new ctextbox(this);
    txtInternal->setObjectName("txtInternal");
    txtInternal->setValueType(Type::Character, 10);
    txtDepartment = new ctextbox(this);
    txtDepartment->setObjectName("txtDepartment");
    txtDepartment->setValueType(Type::Character, 6);
    optGroup = new coptiongroup(this);
    optGroup->setObjectName("optGroup");
    for (const char* caption : kGroups) optGroup->addButton(caption);
    chkPrivate =
        new ccheckbox("Private Payroll (User-Id = PAYROLL MANAGER) to have ONLY access", this);
    chkPrivate->setObjectName("chkPrivate");
    grdSource = new cgrid(this);
    grdSource->setObjectName("grdSource");
    grdSource->setAccessibleName("Payroll No. to copy");
    grdSource->lmovable = false;
    grdSource->setMinimumHeight(140);
    grdSource->setToolTip(kSourceOnlyForCopy);
    // Keys typed into the list seek a file to copy; for any other group, or
    // with no file listed, they would pick nothing.
    new KeysNotTaken(
        grdSource,
        [this] {
            // The group is tested first, so an empty list is only mentioned when a copy is wanted.
            // The model is tested for null before its rows are counted, and an empty answer means
            // that the list takes the key.
            if (optGroup->value() != kCopyPrevious) return kSourceOnlyForCopy;
            if (!grdSource->model() || grdSource->model()->rowCount() == 0) return kNoFileToCopy;
            return QString();
        },
        [this](const QString& why) { note(why); });
    cmdOk = new ccommandbutton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // In a dialog, Enter typed in another box can press an auto-default button; turning this off
    // keeps Enter from creating a file or cancelling by accident.
    for (ccommandbutton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    int row = 0;
    // The row is raised only after the box is placed, so a caption and its box share one: "Payroll
    // No." gets row 0 and "Department Code" row 5.
    const auto add = [&](const char* caption, QWidget* w) {
        auto* label = new clabel(caption, this);
        label->setBuddy(w);
        fields->addWidget(label, row, 0);
        fields->addWidget(w, row++, 1);
    };
    add("Payroll No.", txtNumber);
    add("File Creation Date", txtCreation);
    add("Deposit Date", txtDeposit);
    add("Pay Ending Date", txtPayEnding);
    add("Payroll Internal No.", txtInternal);
    add("Department Code", txtDepartment);
    auto* l = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(optGroup);
    l->addLayout(top);
    l->addWidget(chkPrivate);
    l->addWidget(new clabel("Payroll No.", this));
    l->addWidget(grdSource);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons);
    // The order differs from the layout: the pay group comes before the department code. The
    // number box is left out, as it takes the focus by click only.
    setTabOrder(txtCreation, txtDeposit);
    setTabOrder(txtDeposit, txtPayEnding);
    setTabOrder(txtPayEnding, txtInternal);
    setTabOrder(txtInternal, optGroup);
    setTabOrder(optGroup, txtDepartment);
    setTabOrder(txtDepartment, chkPrivate);
    setTabOrder(chkPrivate, grdSource);
    setTabOrder(grdSource, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    // Cancel may be stopped by QueryUnload while there are edits to lose; OK releases the form
    // without asking.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
}

// Rights, application, session and base class are tested first, then the defaults are filled in,
// then the checks and the list are attached. Later code uses the session and globals untested on
// the strength of this.
bool py710frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Create Payroll File"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    const Date today = Date::today();
    const FileDates d = creationDefaults(today);
    txtCreation->setValue(Value::date(d.creation));
    txtDeposit->setValue(Value::date(d.deposit));
    txtPayEnding->setValue(Value::date(d.payEnding));
    txtInternal->setText("   ");
    optGroup->setValue(kAllEmployees);
    const std::string accessOptions = g.gcaccessoptions.toStdString();
    chkPrivate->setEnabled(isPayrollManager(accessOptions));
    const std::string user = g.gcid.toStdString();
    // The user is copied into each check, because the check outlives this method. Today's date is
    // read afresh each time, so a form left open past midnight is judged by the new day.
    for (ctextbox* box : {txtCreation, txtDeposit, txtPayEnding})
        box->valid = [user](ctextbox& b) {
            return fileDateAllowed(framework::ui::boxDate(&b), Date::today(), user);
        };
    // Blank is accepted, and it is also the starting value. Only trailing blanks are cut, so
    // leading ones are part of the number compared: " 12  " is looked up as " 12". The year
    // searched is that of the deposit date, so a number that passed can become a duplicate when
    // that date changes.
    txtInternal->valid = [this](ctextbox& b) {
        const std::string text(utf8::trimRight(textOf(&b)));
        if (utf8::trimmed(text).empty()) return true;
        if (!duplicateInternalNumber(*session(), company_, text,
                                     framework::ui::boxDate(txtDeposit).year()))
            return true;
        // "No" is the default button, so a hasty Enter refuses the number; only "Yes" lets the
        // duplicate stand.
        return messages().messageBox(kDuplicateQuestion,
                                     mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                     "Warning") == mb::kAnswerYes;
    };
    // The list is built with the user's own payroll manager right, the same test that enables the
    // private box above.
    files_ = std::make_shared<PayrollFileRows>(
        *session(), PayrollFileList{company_, isPayrollManager(accessOptions), FileSelection::All});
    grdSource->lcentury = true;
    grdSource->setRowSource(files_, payrollFileColumns());
    // Comes last so that the defaults filled in above do not count as the user's edits.
    watchEdits();
    return true;
}

// Asks about unsaved edits. Once cmdOkClick has created the file it stops the watching, as there
// is nothing left to lose.
bool py710frm::QueryUnload() {
    return mayDropEdits();
}

// Checks the boxes, gathers the request, loads the tax figures, creates the file, reports the
// outcome and opens the editor on it. Each early return comes when no file has been handed back,
// and leaves the form open with its entries so that the user can correct them and press OK again.
void py710frm::cmdOkClick() {
    // Runs the checks again, since a box may never have been left, or the deposit date may have
    // changed after the number was checked. It stops at the first box refused and puts the focus
    // there. A duplicate number is therefore asked about here again, even if it was accepted
    // earlier.
    for (ctextbox* box : {txtCreation, txtDeposit, txtPayEnding, txtInternal})
        if (!box->validate()) {
            box->setFocus();
            return;
        }
    PayrollFileRequest request;
    request.company = company_;
    request.today = Date::today();
    request.dates = {framework::ui::boxDate(txtCreation), framework::ui::boxDate(txtDeposit),
                     framework::ui::boxDate(txtPayEnding)};
    // Trimmed just as in the box's check, so the number sent is the one that was looked up.
    request.internalNumber = std::string(utf8::trimRight(textOf(txtInternal)));
    request.isPrivate = chkPrivate->isChecked();
    const int group = optGroup->value();
    // Option 1 becomes PayGroup 0 and option 8 becomes 7. A value outside 1 to 8, such as when no
    // button is chosen, falls back to all employees instead of making an invalid enum value.
    request.group = group >= 1 && group <= 8 ? PayGroup(group - 1) : PayGroup::all;
    request.department = textOf(txtDepartment);
    // The selected row counts only for a copy; for another group a row left selected in the list
    // is ignored. With no current row the source stays as the request had it.
    if (request.group == PayGroup::copy)
        if (const ListRow* source = grdSource->currentListRow())
            request.source = PayrollFileRows::numberOf(*source);

    // Held in an optional so that it can be made inside the try and still live after it. The
    // calculation keeps a pointer to it, so it has to outlast the createPayrollFile call.
    std::optional<TaxYearTable> figures;
    try {
        figures.emplace(TaxYearTable::forSession(*session()));
    } catch (const std::exception& e) {
        // Without tax figures no line can be worked out, so the message is shown and the method
        // ends before a file is made.
        messages().messageBox(QString::fromStdString(e.what()), mb::kExclamation, "Warning");
        return;
    }
    LineCalculation calculation;
    calculation.figures = &*figures;
    calculation.companyOptions = app()->globals().gccompaccessoptions.toStdString();
    const PayrollFileCreated created = createPayrollFile(*session(), request, calculation);
    if (created.refused) {
        messages().messageBox(QString::fromStdString(*created.refused), mb::kExclamation,
                              "Warning");
        // Puts the focus on the first empty date, in the order creation, deposit, pay ending. A
        // refusal for another reason finds none empty and leaves the focus alone.
        for (auto [date, box] : {std::pair{request.dates.creation, txtCreation},
                                 std::pair{request.dates.deposit, txtDeposit},
                                 std::pair{request.dates.payEnding, txtPayEnding}})
            if (date.isEmpty()) {
                box->setFocus();
                break;
            }
        return;
    }
    // The file exists from here on, so the entries are no longer unsaved work.
    stopWatchingEdits();
    txtNumber->setText(QString::fromStdString(created.number));
    QString done = QString("Payroll file %1 created with %2 line(s).")
                       .arg(QString::fromStdString(created.number))
                       .arg(created.lines);
    // A group that reads the employees and found none to pay: the status
    // bar says so in a line a 1024 px screen shows whole, the box says
    // where an employee is made one to pay.
    const bool readsEmployees = request.group != PayGroup::special && request.group != PayGroup::copy;
    // Special and copy runs do not read the employees, so an empty file needs no explanation
    // there. When employees were left out, the block below gives the reasons instead; the two
    // blocks cannot both run.
    if (created.lines == 0 && created.leftOut.empty() && readsEmployees) {
        done = QString("Payroll file %1 created with 0 line(s): no employee of the chosen group "
                       "is active.")
                   .arg(QString::fromStdString(created.number));
        messages().messageBox(
            QString("PAYROLL FILE %1 WAS CREATED WITHOUT A LINE: NO EMPLOYEE OF THE CHOSEN GROUP "
                    "IS ACTIVE.\nAn employee gets a line when, on the Status page of the "
                    "Employee Master File, \"Active\" is Y and \"No line in new payroll files\" "
                    "is N. The empty file opens now: add the employees in it, or remove it with \"Delete "
                    "Payroll File\".")
                .arg(QString::fromStdString(created.number)),
            mb::kOk + mb::kInformation, "Create Payroll File");
    }
    if (!created.leftOut.empty()) {
        // Each refusal gets its own line in the box, while the status line only adds the count:
        // with 10 lines made and 2 refused it ends "created with 10 line(s). 2 employee(s) left
        // out."
        QStringList why;
        for (const std::string& refusal : created.leftOut) why << QString::fromStdString(refusal);
        done += QString(" %1 employee(s) left out.").arg(created.leftOut.size());
        messages().messageBox(QString("PAYROLL FILE %1 WAS CREATED WITHOUT A LINE FOR %2 "
                                      "EMPLOYEE(S):\n%3")
                                  .arg(QString::fromStdString(created.number))
                                  .arg(created.leftOut.size())
                                  .arg(why.join("\n")),
                              mb::kExclamation, "Warning");
    }
    note(done);
    hide();
    // The new number goes to the editor as its argument. The editor opens for an empty file too,
    // so lines can be added there straight away.
    QVariant number = QString::fromStdString(created.number);
    DoForm(context(), "misc/py721", number);
    show();
    // Releases directly, without QueryUnload, and only after the editor has come back.
    release();
}

// This is the name at index 0 of kScreens in py700.cpp, through which the control panel opens this
// form.
void registerPy710Form(FormRegistry& registry) {
    registry.add<py710frm>("misc/py710");
}

}  // namespace torq::payroll::ui
