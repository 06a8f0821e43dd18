// The time-clock chooser and the editor's import steps around it.
#include "payroll/ui/py721a.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "payroll/piece_work.h"
#include "payroll/tax_year_table.h"
#include "payroll/time_clock_import.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/py721.h"
#include "payroll/ui/py722.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::coptiongroup;
using framework::ui::ctextbox;
namespace mb = framework::mb;

// Both spellings are listed because file name patterns can be case-sensitive, depending on the
// platform.
const char* const kTimeClockFilter = "Text files (*.txt *.TXT)";

// Asked once the chosen path is known to be a regular file and before anything is read from it.
QString timeClockQuestion(const QString& path) {
    return "ARE YOU SURE YOU WANT TO PROCEED WITH IMPORT?\nFILE: " + path;
}

// An argument that is not a text leaves `number_` untouched. The blank return value is set at
// once, so a form closed before OK has already answered "nothing chosen".
py721a::py721a(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py721a");
    setModalForm(true);
    lUseFormNumbers = false;
    lAutoCenter = true;
    setWindowTitle(QStringLiteral("Import Time Clock"));
    if (argument && argument->typeId() == QMetaType::QString)
        number_ = toStd(argument->toString().trimmed());
    setRetVal(QString());
}

// Builds the controls, fills in the proposed values and only then connects the signals and starts
// the edit watch; in another order the defaults would count as typing. Returns false before
// creating any control when the base form, the session or the application is not there.
bool py721a::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = toStd(app()->globals().gcdealercode);

    optChoice = new coptiongroup(this);
    optChoice->setObjectName("optChoice");
    optChoice->setAccessibleName("Import");
    // The order of the captions is a contract: `ok()` turns button n into the kind with the
    // character code '0' + n, so the second button yields '2'. Moving or inserting a caption means
    // changing TimeClockKind with it.
    for (const char* caption :
         {"Hours from the time-and-attendance export file", "Hours from the time-clock punches",
          "Assign the pending piece-work and time entries"})
        optChoice->addButton(caption);
    txtFirst = dateBox(this, "txtFirst");
    txtLast = dateBox(this, "txtLast");
    txtEmployee = new ctextbox(this);
    txtEmployee->setObjectName("txtEmployee");
    txtEmployee->setValueType(Type::Character, kEmployeeWidth);
    framework::ui::fitToMask(txtEmployee);
    cmdOk = new ccommandbutton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // An auto-default button in a Qt dialog can be pressed by Enter from another field; with this
    // off, Enter in a date box does not close the form.
    for (ccommandbutton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(optChoice);
    auto* fields = new QGridLayout;
    int row = 0;
    for (auto [caption, box] : {std::pair{"Punches From", txtFirst}, std::pair{"To", txtLast},
                                std::pair{"Employee No. (blank: all)", txtEmployee}}) {
        auto* label = new clabel(caption, this);
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row++, 1);
    }
    // The empty third column takes the spare width, so the boxes keep their fitted size.
    fields->setColumnStretch(2, 1);
    outer->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    setTabOrder(optChoice, txtFirst);
    setTabOrder(txtFirst, txtLast);
    setTabOrder(txtLast, txtEmployee);
    setTabOrder(txtEmployee, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    // A number without a payroll file is not an error here: the range is then proposed from an
    // empty pay ending date.
    const std::optional<PayrollFileHeading> heading =
        payrollFileHeading(*session(), company_, number_);
    const PunchRange range = proposedPunchRange(heading ? heading->dates.payEnding : Date());
    txtFirst->setValue(Value::date(range.first));
    txtLast->setValue(Value::date(range.last));
    txtEmployee->setValue(Value::character(""));
    // Set before the signals are connected, so `choiceChanged()` does not run for it; the explicit
    // call further down sets the boxes' first state.
    optChoice->setValue(1);
    // Buttons count from 1. Switching toggles two of them, the one left and the one entered, so
    // the handler can run twice and has to work from the current value alone.
    for (int b = 1; b <= optChoice->buttonCount(); ++b)
        connect(optChoice->button(b), &QAbstractButton::toggled, this, [this] { choiceChanged(); });
    notAnEdit(optChoice);
    connect(cmdOk, &QPushButton::clicked, this, &py721a::ok);
    // Cancel asks the same question as any other close; a refusal keeps the form open with its
    // values.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    choiceChanged();
    optChoice->setfocus();
    watchEdits();
    return true;
}

// The dates and the employee matter to the punches alone, so the other two choices grey them out
// without clearing them. The kind is a digit character: '2' - '0' gives button 2.
void py721a::choiceChanged() {
    const bool punches = optChoice->value() == int(TimeClockKind::punches) - '0';
    for (ctextbox* box : {txtFirst, txtLast, txtEmployee}) box->setEnabled(punches);
}

bool py721a::QueryUnload() {
    // `ok()` releases the form with its answer already set. Leaving here keeps that answer from
    // being blanked below and asks no question about dropped edits.
    if (isReleased()) return true;
    if (!mayDropEdits()) return false;
    stopWatchingEdits();
    setRetVal(QString());
    return true;
}

// Checks the choice, encodes it as a text and closes. Each refusal shows its message, puts the
// focus on the box at fault and leaves the form open with its return value still blank.
void py721a::ok() {
    TimeClockChoice choice;
    const int picked = optChoice->value();
    // With no button chosen the cast below would make a kind that does not exist, so nothing
    // happens.
    if (picked < 1 || picked > 3) return;
    choice.kind = TimeClockKind('0' + picked);
    if (choice.kind == TimeClockKind::punches) {
        const auto refuse = [this](const QString& message, ctextbox* box) {
            messages().messageBox(message, mb::kOk + mb::kExclamation, "Warning");
            box->setFocus();
        };
        choice.first = framework::ui::boxDate(txtFirst);
        choice.last = framework::ui::boxDate(txtLast);
        choice.employee = utf8::trimmed(toStd(txtEmployee->text()));
        // Both dates are known to be filled before they are compared. Equal dates pass, which
        // gives a range of one day.
        if (choice.first.isEmpty()) return refuse("Please enter the first date.", txtFirst);
        if (choice.last.isEmpty()) return refuse("Please enter the last date.", txtLast);
        if (choice.last < choice.first)
            return refuse("The last date cannot be before the first date.", txtLast);
        // A blank employee means all of them and skips the lookup; a number typed must exist in
        // this company.
        if (!choice.employee.empty() && !employeeRecno(*session(), company_, choice.employee))
            return refuse("There is no employee " + toQt(choice.employee) + ".", txtEmployee);
    }
    // The watch ends before the release, so closing with an accepted choice does not ask about the
    // values just typed.
    stopWatchingEdits();
    setRetVal(toQt(timeClockChoiceText(choice)));
    release();
}

// Runs the whole import for the editor: drops the open line, opens the chooser, loads the
// deduction figures, runs the chosen import and refreshes the editor. Does nothing without a file
// or on a locked one. Each early return before an import call leaves the payroll file unwritten.
void importTimeClock(py721& editor, const std::string& company, const std::string& number) {
    if (!editor.hasFile() || editor.fileLocked()) return;
    const bool editing =
        editor.state() == py721::State::adding || editor.state() == py721::State::modifying;
    if (editing && !editor.mayDropEdits(QString::fromLatin1(kDropLineQuestion))) return;
    LineCalculation calculation;
    // Read before `reset()`, which ends the adding or modifying state and empties the entry box;
    // outside those states the factors are not asked for.
    calculation.showFactors = editing && editor.chkUpdateDetail->isChecked();
    // The entry box is emptied and locked before the chooser opens.
    editor.reset();

    QVariant answer;
    editor.stepAside([&] {
        QVariant argument = toQt(number);
        answer = framework::ui::DoForm(editor.context(), "misc/py721a", argument);
    });
    // An answer that is not a text is parsed as a blank one. Without a choice the function ends
    // here, but the line dropped above does not come back.
    const std::optional<TimeClockChoice> choice = parseTimeClockChoice(
        answer.typeId() == QMetaType::QString ? toStd(answer.toString()) : std::string());
    if (!choice) return;

    framework::MessageService& messages = editor.messages();
    const auto warn = [&](const QString& text) {
        messages.messageBox(text, mb::kOk + mb::kExclamation, "Warning");
    };
    // Declared outside the try block because `calculation` keeps a pointer to it, which must stay
    // valid through the import calls below. A failure to load is shown and ends the run before any
    // import starts.
    std::optional<TaxYearTable> figures;
    try {
        figures.emplace(TaxYearTable::forSession(*editor.session()));
    } catch (const std::exception& e) {
        warn(QString::fromUtf8(e.what()));
        return;
    }
    calculation.figures = &*figures;
    calculation.companyOptions = toStd(editor.app()->globals().gccompaccessoptions);
    if (choice->kind == TimeClockKind::pieceWork) {
        // The pending entries are calculated afresh without the factors display.
        calculation.showFactors = false;
        const PendingAssignment assigned =
            assignPendingEntries(*editor.session(), company, number, calculation);
        // Refreshed on a refusal too, so the editor shows the file as it now stands behind the
        // warning.
        editor.get_payroll_file_details();
        if (assigned.refused) {
            warn(toQt(*assigned.refused));
            return;
        }
        editor.reset();
        // One entry reads "1 pending entry", while 0 or 3 read "0 pending entries" and "3 pending
        // entries".
        editor.noteSaved(QString("Piece work: %1 pending entr%2 assigned to payroll file %3.")
                             .arg(assigned.assigned)
                             .arg(assigned.assigned == 1 ? "y" : "ies")
                             .arg(toQt(number)));
        return;
    }

    TimeClockResult result;
    QString what;
    if (choice->kind == TimeClockKind::file) {
        const QString path = framework::ui::chooserDialogs().file(
            &editor, "Time-and-attendance export file", kTimeClockFilter, "Open");
        if (path.isEmpty()) return;
        const std::filesystem::path file = toStd(path);
        // The overload with an error code does not throw: a path that cannot be examined comes
        // back as false and gets the warning.
        std::error_code missing;
        if (!std::filesystem::is_regular_file(file, missing)) {
            warn("THE FILE " + path + " CANNOT BE READ: it does not exist.");
            return;
        }
        // The second button, No, is the default, so a stray Enter does not start the import.
        if (messages.messageBox(timeClockQuestion(path),
                                mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                "Warning") != mb::kAnswerYes)
            return;
        result = importTimeClockFile(*editor.session(), company, number, file, calculation);
        what = "from " + path;
    } else {
        const framework::AppGlobals& g = editor.app()->globals();
        result = importTimeClockPunches(*editor.session(), company, number, *choice, toStd(g.gcid),
                                        Date::today(), calculation);
        // The dates are written in the session's own display format; the employee is named only
        // when one was chosen.
        const ValueSettings& shown = editor.session()->valueSettings();
        what = "from the punches of " + toQt(dtoc(choice->first, shown)) + " to " +
               toQt(dtoc(choice->last, shown)) +
               (choice->employee.empty() ? QString() : " of employee " + toQt(choice->employee));
    }
    if (result.refused) {
        warn(toQt(*result.refused));
        editor.get_payroll_file_details();
        return;
    }
    // The import has already run by now; these forms only show its factors, one after the other,
    // and an empty list opens none.
    for (const Detail2Factors& factors : result.factors) {
        QVariant argument = factorsArgument(factors);
        framework::ui::DoForm(editor.context(), "misc/py722", argument);
    }
    editor.get_payroll_file_details();
    editor.reset();
    // All values go into one `arg()` call, which replaces the markers in a single pass. With
    // chained calls, a path such as "week%2.txt" inside `what` would have its own "%2" filled in.
    editor.noteSaved(
        QString("Time clock %1: %2 hours of %3 records on %4 lines of payroll file %5 (%6 new).")
            .arg(what, toQt(result.hours.toString(2)), QString::number(result.records),
                 QString::number(result.lines), toQt(number), QString::number(result.added)));
}

void registerPy721aForm(framework::ui::FormRegistry& forms) {
    // The name must match the one `importTimeClock` passes to `DoForm`.
    forms.add<py721a>("misc/py721a");
    // As the editor's Time Clock opens it, on the editor's payroll file.
    forms.opening("misc/py721a",
                  {"misc/py721: Time Clock", [](const framework::ui::FormContext& c) {
                       return framework::ui::firstRowText(c, "py003", "PY003A", "py301");
                   }});
    // The editor opens the chooser and the factors through importTimeClock.
    forms.opens("misc/py721", {"misc/py721a", "misc/py722"});
}

}  // namespace torq::payroll::ui
