// The employment conditions screen: its pages built from the table of
// questions, the employee choice, the edit watch, Close and Print.
#include "payroll/ui/py400.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <vector>

#include "cheques/ui/cheque_output.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/report/report_data.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

// Decides which control the constructor puts beside a question and which map holds it: YesNo and
// Language go into `choices`, Text, Amount and RateAndAmount into `boxes`. None and Period add
// nothing to either map, so savedata() never reads them. A new kind needs its own case in the
// constructor's switch, and loaddata(), savedata() and initdata() must be able to handle the
// control it makes.
enum class Answer { None, YesNo, Text, Amount, RateAndAmount, Period, Language };

// One row of a page: its number and letter labels, its caption lines and
// the answer beside the last line; `dollar` adds a stand-alone "$".
struct Question {
    // Counted from 1, while the grids and page widgets are indexed from 0, so it must lie between
    // 1 and the number of captions in kPageCaptions.
    int page;
    // An empty string means no label. Null is not allowed, because the constructor reads the first
    // character to decide; the same holds for `letter`.
    const char* number;
    const char* letter;
    // Needs at least one entry: the last one is read without a check and shares its grid row with
    // the answer.
    std::vector<const char*> lines;
    Answer answer;
    // The key of the answer in `choices` or `boxes`, and the tail of the control's object name, so
    // "py174" gives "cbopy174". It must be unique in the table: a second row with the same key
    // would replace the first control in the map, and the first would no longer be loaded, cleared
    // or saved.
    const char* field;
    // Read for Amount rows only; some Amount captions carry the dollar sign in their own text
    // instead.
    bool dollar = false;
    // Must be set, together with `secondField`, on each RateAndAmount row, since the constructor
    // uses both there without a test; other kinds ignore them.
    const char* second = nullptr;         // the amount's caption of the rate row
    const char* secondField = nullptr;    // the amount of the rate row
};

// The order of the rows is the order on screen, because each row goes to the next free grid row of
// its page. The Language row must keep the key "py153": loaddata(), savedata() and print_report()
// look for the language under exactly that name, and print_report() would throw without it.
const std::vector<Question>& questions() {
    static const std::vector<Question> all = {
        {1, "1.", "", {"DID THIS EMPLOYEE'S CONTRACT REQUIRE THE EMPLOYEE TO PAY HIS OR HER OWN EXPENSES WHILE CARRYING OUT THE DUTIES OF EMPLOYMENT? "}, Answer::YesNo, "py174"},
        {1, "2.", "a)", {"DID YOU NORMALLY REQUIRE THIS EMPLOYEE TO WORK AWAY FROM YOUR PLACE OF BUSINESS, OR IN DIFFERENT PLACES?"}, Answer::YesNo, "py175"},
        {1, "", "b)", {"IF YES, WHAT WAS THE EMPLOYEE'S AREA OF TRAVEL? "}, Answer::Text, "py176"},
        {1, "3.", "", {"INDICATE THE PERIOD(s) OF EMPLOYMENT DURING THE YEAR."}, Answer::Period, ""},
        {2, "4.", "a)", {"DID THIS EMPLOYEE RECEIVE A MOTOR VEHICLE ALLOWANCE?"}, Answer::YesNo, "py177"},
        {2, "", "b)", {"IF YES, INDICATE:"}, Answer::None, ""},
        {2, "", "", {"> THE AMOUNT OF THE ALLOWANCE THAT WAS INCLUDED ON THE EMPLOYEE'S T4 SLIP"}, Answer::Amount, "py194", true},
        {2, "", "", {"> THE AMOUNT RECEIVED AS A FIXED ALLOWANCE, SUCH AS A FLAT MONTHLY", "ALLOWANCE"}, Answer::Amount, "py196", true},
        {2, "", "", {"> THE PER KM RATE USED"}, Answer::RateAndAmount, "py193", false, "($/KM), AND THE AMOUNT RECEIVED $", "py195"},
        {2, "", "c)", {"DID THIS EMPLOYEE HAVE THE USE OF A COMPANY VEHICLE?"}, Answer::YesNo, "py1e5"},
        {2, "5.", "a)", {"DID THIS EMPLOYEE RECEIVE A REPAYMENT OF THE EXPENSES HE OR SHE PAID TO", "EARN EMPLOYMENT INCOME? "}, Answer::YesNo, "py180"},
        {2, "", "b)", {"IF YES, INDICATE THE AMOUNT AND TYPE OF EXPENSES THAT WERE:", "> RECEIVED UPON PROOF OF PAYMENT $"}, Answer::Amount, "py197"},
        {2, "", "", {"> CHARGED TO THE EMPLOYER, SUCH AS CREDIT CARD CHARGES $"}, Answer::Amount, "py198"},
        {2, "", "", {"> INCLUDED ON THE EMPLOYEE'S T4 SLIP $"}, Answer::Amount, "py199"},
        {3, "6.", "a)", {"DID YOU REQUIRE THIS EMPLOYEE TO PAY OTHER EXPENSES FOR WHICH THE EMPLOYEE", "DID NOT RECEIVE ANY ALLOWANCE OR REPAYMENT? "}, Answer::YesNo, "py183"},
        {3, "", "b)", {"IF YES, INDICATE THE TYPE(s) OF EXPENSES "}, Answer::Text, "py184"},
        {3, "7.", "a)", {"DID YOU PAY THIS EMPLOYEE WHOLLY OR PARTLY BY COMMISSIONS OR SIMILAR", "AMOUNTS ACCORDING TO THE VOLUME OF SALES MADE OR CONTRACTS NEGOTIATED? "}, Answer::YesNo, "py185"},
        {3, "", "b)", {"IF YES, INDICATE THE AMOUNT PAID, $"}, Answer::Amount, "py1a0"},
        {3, "", "", {"AND THE TYPE OF GOODS SOLD"}, Answer::Text, "py186"},
        {3, "", "c)", {"IS THERE A BUSINESS DEVELOPMENT ACCOUNT OR OTHER SIMILAR COMMISSION INCOME", "ACCOUNT AVAILABLE FROM WHICH THE EMPLOYEE'S EMPLOYMENT EXPENSES ARE PAID OR", "REIMBURSED?"}, Answer::YesNo, "py1e6"},
        {3, "", "d)", {"IF YES, IS THE COMMISSION INCOME FROM THIS ACCOUNT INCLUDED IN BOX 14 OF THE", "T4 SLIP? "}, Answer::YesNo, "py1e7"},
        {4, "8.", "a)", {"DID YOU REQUIRE THIS EMPLOYEE TO BE AWAY FOR AT LEAST 12 CONSECUTIVE HOURS", "FROM MUNICIPALITY AND METROPOLITAN AREA (IF THERE IS ONE) OF YOUR BUSINESS", "WHERE THE EMPLOYEE NORMALLY REPORTED FOR WORK? "}, Answer::YesNo, "py187"},
        {4, "", "b)", {"IF YES, HOW FREQUENTLY? "}, Answer::Text, "py1e8"},
        {4, "9.", "a)", {"DID YOU REQUIRE THIS EMPLOYEE UNDER A CONTRACT OF EMPLOYMENT TO:", "-  RENT AN OFFICE AWAY FROM YOUR PLACE OF BUSINESS, OR USE A PORTION OF HIS", "OR HER HOME?"}, Answer::YesNo, "py188"},
        {4, "", "", {"-  PAY FOR A SUBSTITUTE OR ASSISTANT? "}, Answer::YesNo, "py189"},
        {4, "", "", {"-  PAY FOR SUPPLIES THAT THE EMPLOYEE USED DIRECTLY IN HIS OR HER WORK?"}, Answer::YesNo, "py190"},
        {4, "", "b)", {"DID YOU OR WILL YOU REPAY THIS EMPLOYEE FOR ANY OF THE EXPENSES IN 9a)?"}, Answer::YesNo, "py191"},
        {4, "", "c)", {"IF YES TO 9b), INDICATE THE AMOUNT YOU DID OR WILL REPAY $"}, Answer::Amount, "py192"},
        {5, "10.", "a)", {"DID THIS EMPLOYEE WORK FOR YOU AS AN APPRENTICE MECHANIC?"}, Answer::YesNo, "py1a2"},
        {5, "", "b)", {"IF YES, WAS THIS EMPLOYEE REGISTERED IN A PROGRAM ESTABLISHED UNDER THE", "LAWS OF A PROVINCE OR TERRITORY THAT LEADS TO A DESIGNATION UNDER THOSE LAWS", "OF A MECHANIC LICENSED TO REPAIR SELF-PROPELLED MOTORIZED VEHICLES?"}, Answer::YesNo, "py1a3"},
        {5, "11.", "a)", {"DID YOU REQUIRE THIS APPRENTICE MECHANIC, AS A CONDITION OF EMPLOYMENT, TO", "PURCHASE AND PROVIDE TOOLS THAT WERE USED DIRECTLY IN HIS OR HER WORK?"}, Answer::YesNo, "py1a4"},
        {5, "", "b)", {"IF YES, DO ALL OF THE TOOLS ITEMIZED ON THE LIST PROVIDED TO YOU BY THE EMPLOYEE", "SATISFY THE CONDITION DESCRIBED IN 11a)?"}, Answer::YesNo, "py1a5"},
        {5, "12.", "a)", {"DID THIS EMPLOYEE WORK AS A FORESTRY WORKER?"}, Answer::YesNo, "py1e9"},
        {5, "", "b)", {"DID THIS EMPLOYEE, AS A CONDITION OF EMPLOYMENT, HAVE TO PROVIDE A POWER SAW", "(INCLUDING A CHAIN SAW OR TREE TRIMMER)?"}, Answer::YesNo, "py1f0"},
        {5, "", "", {"PREFERRED LANGUAGE"}, Answer::Language, "py153"},
    };
    return all;
}

// One tab is made for each caption, and Question::page selects among them. A question on a sixth
// page needs a sixth caption here first, or the lookup would run past the end of the page list.
const char* kPageCaptions[] = {"Questions 1-3", "Questions 4-5", "Questions 6-7", "Questions 8-9",
                               "Questions 10-12"};

// The identification fields of the first page, with their captions.
const std::vector<std::pair<const char*, const char*>>& identificationFields() {
    // The position in this list fixes the place on the form, two fields to a row. Each key must
    // also stand in the map inside identification(), which throws for a key it does not know.
    static const std::vector<std::pair<const char*, const char*>> f = {
        {"py119", "Department"},  {"py120", "Punch No."},    {"py102", "First Name"},
        {"py103", "Middle Initial"}, {"py104", "Last Name"}, {"py105", "Address"},
        {"py106", ""},            {"py107", "City"},         {"py108", "Province"},
        {"py109", "Postal Code"}, {"py154", "Country"}};
    return f;
}

// Makes a numeric box with two decimals that starts at 0.00. The numeric type matters later:
// initdata() and savedata() ask the box for its type to choose between amount and text. The caller
// still has to enter the box in `boxes`.
ctextbox* amountBox(QWidget* parent, const char* field, int width) {
    auto* box = new ctextbox(parent);
    box->setObjectName(QString("txt") + field);
    box->setValueType(Type::Numeric, width, 2);
    box->setValue(Value::numeric(Decimal::fromScaled(0, 2)));
    return box;
}

// Turns a field name into the matching member of the employee through a table of member pointers,
// so loaddata() can fill the identification boxes in one loop.
std::string identification(const ConditionsEmployee& e, const std::string& field) {
    static const std::map<std::string, std::string ConditionsEmployee::*> fields = {
        {"py119", &ConditionsEmployee::py119}, {"py120", &ConditionsEmployee::py120},
        {"py102", &ConditionsEmployee::py102}, {"py103", &ConditionsEmployee::py103},
        {"py104", &ConditionsEmployee::py104}, {"py105", &ConditionsEmployee::py105},
        {"py106", &ConditionsEmployee::py106}, {"py107", &ConditionsEmployee::py107},
        {"py108", &ConditionsEmployee::py108}, {"py109", &ConditionsEmployee::py109},
        {"py154", &ConditionsEmployee::py154}};
    // at() throws std::out_of_range for a name missing from the table, so a field added to
    // identificationFields() must be added above as well.
    return e.*(fields.at(field));
}

}  // namespace

employment::py300frm::py300frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py300frm", "General Employment Conditions");
    printer.destination = report::Destination::DefaultPrinter;

    pages = new cpageframe(this);
    pages->setObjectName("pgfQuestions");
    // Both lists run parallel to kPageCaptions: entry 0 belongs to page 1.
    std::vector<QGridLayout*> grids;
    std::vector<QWidget*> pageWidgets;
    for (const char* caption : kPageCaptions) {
        QWidget* page = pages->addPage(caption);
        auto* outer = new QVBoxLayout(page);
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        outer->addLayout(grid);
        // The stretch takes up the spare height below the grid, so the questions stay together at
        // the top of a short page.
        outer->addStretch();
        grids.push_back(grid);
        pageWidgets.push_back(page);
    }

    // The first page: the employee choice and the identification fields.
    QWidget* first = pageWidgets[0];
    auto* top = new QGridLayout;
    auto* employeeLabel = new clabel("Employee No.", first);
    cboEmpNo = new ccombobox(first);
    cboEmpNo->setObjectName("cboEmpNo");
    cboEmpNo->setAccessibleName("Employee No.");
    // The employee can be picked from the list but not typed in.
    cboEmpNo->setEditable(false);
    cboEmpNo->setColumnCount(2);
    cboEmpNo->setMinimumContentsLength(8);
    employeeLabel->setBuddy(cboEmpNo);
    notAnEdit(cboEmpNo);
    chkInactive = new ccheckbox("Include Inactive Employees", first);
    chkInactive->setObjectName("chkInactive");
    notAnEdit(chkInactive);
    top->addWidget(employeeLabel, 0, 0);
    top->addWidget(cboEmpNo, 0, 1);
    top->addWidget(chkInactive, 0, 2, 1, 2);
    int place = 0;
    for (const auto& [field, caption] : identificationFields()) {
        auto* box = new ctextbox(first);
        box->setObjectName(QString("txt") + field);
        // "py106" has an empty caption, so a screen reader gets a spoken name of its own here.
        box->setAccessibleName(*caption ? caption : "Address line 2");
        // These boxes only show the employee's record; savedata() does not read them, and without
        // a focus policy the Tab key passes them by.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        identification_[field] = box;
        // Two caption and box pairs share a row, below the employee choice in row 0. Place 0 gives
        // row 1, column 0; place 1 gives row 1, column 2; place 10, the country, gives row 6,
        // column 0. The box sits one column to the right of its caption.
        const int row = 1 + place / 2, column = (place % 2) * 2;
        top->addWidget(new clabel(caption, first), row, column);
        top->addWidget(box, row, column + 1);
        ++place;
    }
    // Index 0 puts the employee block above the question grid already in the layout. The cast
    // relies on the page's layout being the QVBoxLayout made in the loop above.
    static_cast<QVBoxLayout*>(first->layout())->insertLayout(0, top);

    // The next free grid row of each page. Every page counts on its own, so rows of different
    // pages could be mixed in the table without leaving gaps.
    std::vector<int> rows(grids.size(), 0);
    for (const Question& qn : questions()) {
        QWidget* page = pageWidgets[qn.page - 1];
        QGridLayout* grid = grids[qn.page - 1];
        // A reference, so the steps below move the page's own counter on for the next question.
        int& row = rows[qn.page - 1];
        // The number and letter stand beside the first caption line, before `row` moves down to
        // the line that gets the answer.
        if (*qn.number) grid->addWidget(new clabel(qn.number, page), row, 0, Qt::AlignTop);
        if (*qn.letter) grid->addWidget(new clabel(qn.letter, page), row, 1, Qt::AlignTop);
        // Places all lines but the last. Question 6 a) has two lines: the first goes to row 0, the
        // second to row 1 together with its Y/N list, and the next question starts at row 2.
        for (size_t i = 0; i + 1 < qn.lines.size(); ++i) {
            auto* line = new clabel(qn.lines[i], page);
            // Only captions of more than 60 characters may wrap; shorter ones stay on one line.
            line->setWordWrap(std::string(qn.lines[i]).size() > 60);
            // Spans columns 2 and 3, as no answer stands beside these lines; the last line takes
            // column 2 only and leaves column 3 to the answer.
            grid->addWidget(line, row++, 2, 1, 2);
        }
        auto* caption = new clabel(qn.lines.back(), page);
        caption->setWordWrap(std::string(qn.lines.back()).size() > 60);
        grid->addWidget(caption, row, 2);
        switch (qn.answer) {
            case Answer::None:
                break;
            case Answer::YesNo:
            case Answer::Language: {
                auto* box = new ccombobox(page);
                box->setObjectName(QString("cbo") + qn.field);
                box->setAccessibleName(qn.lines.back());
                box->setEditable(false);
                if (qn.answer == Answer::YesNo)
                    box->setRows({{"Y"}, {"N"}});
                else
                    box->setRows({{"ENGLISH"}, {"FRENCH"}});
                // Nothing is selected at first, so an unanswered question does not look like a "Y"
                // or "ENGLISH".
                box->setCurrentIndex(-1);
                caption->setBuddy(box);
                choices[qn.field] = box;
                grid->addWidget(box, row, 3);
                break;
            }
            // Typed as character, which is how savedata() tells this box from an amount and files
            // its content under `texts`.
            case Answer::Text: {
                auto* box = new ctextbox(page);
                box->setObjectName(QString("txt") + qn.field);
                box->setAccessibleName(qn.lines.back());
                box->setValueType(Type::Character, 40);
                box->setMinimumWidth(200);
                caption->setBuddy(box);
                boxes[qn.field] = box;
                grid->addWidget(box, row, 3);
                break;
            }
            case Answer::Amount: {
                ctextbox* box = amountBox(page, qn.field, 10);
                box->setAccessibleName(qn.lines.back());
                caption->setBuddy(box);
                boxes[qn.field] = box;
                auto* cell = new QHBoxLayout;
                cell->addStretch();
                if (qn.dollar) cell->addWidget(new clabel("$", page));
                cell->addWidget(box);
                grid->addLayout(cell, row, 3);
                break;
            }
            // The one kind that fills two grid rows and adds two entries to `boxes`: the rate on
            // the caption's row, then the amount with its own caption on the next.
            case Answer::RateAndAmount: {
                ctextbox* rate = amountBox(page, qn.field, 6);
                rate->setAccessibleName("Rate per kilometre");
                caption->setBuddy(rate);
                boxes[qn.field] = rate;
                grid->addWidget(rate, row, 3, Qt::AlignRight);
                ++row;
                auto* second = new clabel(qn.second, page);
                grid->addWidget(second, row, 2);
                ctextbox* amount = amountBox(page, qn.secondField, 10);
                amount->setAccessibleName("Amount received at the rate");
                second->setBuddy(amount);
                boxes[qn.secondField] = amount;
                grid->addWidget(amount, row, 3, Qt::AlignRight);
                break;
            }
            // The two date boxes are in neither answer map. They are disabled here, enablefields()
            // does not reach them, loaddata() fills them from the employee's record, and
            // initdata() has to clear them by name.
            case Answer::Period: {
                auto* dates = new QHBoxLayout;
                txtFrom = new ctextbox(page);
                txtFrom->setObjectName("txtFrom");
                txtFrom->setAccessibleName("From");
                txtTo = new ctextbox(page);
                txtTo->setObjectName("txtTo");
                txtTo->setAccessibleName("To");
                dates->addWidget(new clabel("FROM ", page));
                dates->addWidget(txtFrom);
                dates->addWidget(new clabel("TO", page));
                dates->addWidget(txtTo);
                for (ctextbox* b : {txtFrom, txtTo}) b->setEnabled(false);
                // Moves the dates to the row below the question; the step after the switch then
                // moves past them.
                ++row;
                grid->addLayout(dates, row, 2);
                break;
            }
        }
        ++row;
    }
    // The caption column takes the spare width, which keeps the answers in line at the right edge
    // of each page.
    for (QGridLayout* grid : grids) grid->setColumnStretch(2, 1);

    cmdPrint = new ccommandbutton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdClose = new ccommandbutton("Close", this);
    cmdClose->setObjectName("cmdClose");
    // In a Qt dialog the Enter key can press an auto-default button; with this off, Enter in an
    // answer box does not print or close the form.
    for (ccommandbutton* b : {cmdPrint, cmdClose}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    l->addLayout(buttons);

    // activated() comes only from a choice by the user, so the setValue() calls inside
    // chooseEmployee() do not start it again.
    connect(cboEmpNo, &QComboBox::activated, this, [this] { chooseEmployee(cboEmpNo->value()); });
    // clicked() is not sent by setChecked(), so refreshList() can put the tick back without
    // calling itself.
    connect(chkInactive, &QCheckBox::clicked, this, [this] { refreshList(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdCloseClick(); });
}

// The right to open the screen is tested before anything else, and the application and session
// before the base class starts. Each failure returns false before the employee list is read.
bool employment::py300frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("General Employment Conditions"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    // Must be set before refreshList(), which hands the company to the row readers. The load,
    // store and print calls use the same trimmed value.
    company_ = utf8::trimmed(application->globals().gcdealercode.toStdString());
    refreshList();
    return true;
}

// Asks about changed answers when the form is asked to close. Close and Print stop the edit watch
// before release(), since by then the answers have been dealt with.
bool employment::py300frm::QueryUnload() { return mayDropEdits(); }

// Switches the answer controls only. The employee list and the inactive box stay usable, so
// another employee can still be chosen while no record is loaded.
void employment::py300frm::enablefields(bool on) {
    for (auto& [field, box] : choices) box->setEnabled(on);
    for (auto& [field, box] : boxes) box->setEnabled(on);
}

// Empties the controls but leaves `loaded_`, `shownNumber_` and `lnorecfound_` alone;
// refreshList() resets those itself. The edit watch should be off when this runs, as it changes
// every answer.
void employment::py300frm::initdata() {
    cboEmpNo->setValue(QString());
    for (auto& [field, box] : identification_) box->clear();
    for (auto& [field, box] : choices) box->setCurrentIndex(-1);
    for (auto& [field, box] : boxes) {
        // Amount boxes go back to 0.00, the value they were built with, and not to an empty text.
        if (box->valueType() == Type::Numeric)
            box->setValue(Value::numeric(Decimal::fromScaled(0, 2)));
        else
            box->clear();
    }
    txtFrom->clear();
    txtTo->clear();
}

void employment::py300frm::refreshList() {
    if (!mayDropEdits()) {
        // The click has already changed the tick. When the user keeps the edits it is turned back,
        // so that the box still matches the list on screen.
        chkInactive->setChecked(!chkInactive->isChecked());
        return;
    }
    // Has to come before initdata(), or clearing the controls would count as edits by the user.
    stopWatchingEdits();
    initdata();
    // Fetches the session each time the reader asks, instead of tying the list to one session
    // object. It holds `this`, so the rows must not be read after the form is gone.
    const auto data = [this]() -> db::Session& { return *session(); };
    cboEmpNo->setRowReader(chkInactive->isChecked() ? employeeRows(data, company_)
                                                    : activeEmployeeRows(data, company_));
    cboEmpNo->setValue(QString());
    shownNumber_.clear();
    loaded_.reset();
    // From here employeeLoaded() is false: Close stores nothing and Print only moves the focus to
    // the employee list.
    lnorecfound_ = true;
    enablefields(false);
    cboEmpNo->setFocus();
}

// Fills the screen from one employee record. chooseEmployee() calls it with the edit watch off and
// turns the watch on afterwards, so the loaded values become the state that edits are measured
// against.
void employment::py300frm::loaddata(const ConditionsEmployee& e) {
    for (auto& [field, box] : identification_) box->setText(toQt(identification(e, field)));
    for (auto& [field, box] : choices) {
        // The language has a member of its own in the answers; the other lists are stored as texts
        // under their field names. at() throws if the record lacks one of them.
        const std::string stored =
            field == "py153" ? e.answers.language : e.answers.texts.at(field);
        // A stored value that matches no row, such as a blank, leaves the list without a
        // selection.
        if (!box->setValue(toQt(utf8::trimmed(stored)))) box->setCurrentIndex(-1);
    }
    for (auto& [field, box] : boxes) {
        // The record decides here: a field found among the amounts is shown as a number, any other
        // must exist among the texts or at() throws. savedata() decides by the type of the box, so
        // the two have to agree for each field.
        const auto amount = e.answers.amounts.find(field);
        if (amount != e.answers.amounts.end())
            box->setValue(Value::numeric(amount->second));
        else
            box->setText(toQt(e.answers.texts.at(field)));
    }
    // A copy of the session's settings, so asking for four-digit years changes the dates on this
    // screen only.
    ValueSettings dates = session()->valueSettings();
    dates.century = true;
    const ConditionsPeriod period = conditionsPeriodText(e.py114, e.py115, Date::today(),
                                                         dtoc(e.py114, dates), dtoc(e.py115, dates));
    txtFrom->setText(toQt(period.start));
    txtTo->setText(toQt(period.end));
}

// The reverse of loaddata(): gathers the answers by the same field names and changes nothing on
// the form. The identification fields and the period are left out, as they are not answers.
ConditionsAnswers employment::py300frm::savedata() const {
    ConditionsAnswers a;
    for (const auto& [field, box] : choices) {
        if (field == "py153")
            a.language = box->value().toStdString();
        else
            a.texts[field] = box->value().toStdString();
    }
    for (const auto& [field, box] : boxes) {
        if (box->valueType() == Type::Numeric) {
            const std::optional<Value> v = box->value();
            // A numeric box without a value is saved as a default Decimal, so each amount field
            // has an entry.
            a.amounts[field] = v ? v->asDecimal() : Decimal();
        } else {
            a.texts[field] = box->text().toStdString();
        }
    }
    return a;
}

bool employment::py300frm::chooseEmployee(const QString& number) {
    // Choosing the loaded employee again keeps the answers on screen and asks nothing. Blanks
    // around the number are ignored, so "12 " counts as "12". The second test lets a choice
    // through while no record is loaded.
    if (number.trimmed() == shownNumber_.trimmed() && employeeLoaded()) return true;
    if (!mayDropEdits()) {
        // The list already shows the new choice; it goes back to the employee whose answers are
        // still on screen.
        cboEmpNo->setValue(shownNumber_);
        return false;
    }
    // The values filled in below come from the record and must not be taken for edits.
    stopWatchingEdits();
    cboEmpNo->setValue(number);
    shownNumber_ = number;
    // The old record is given up before the new one is read, so if the read throws, the form does
    // not go on treating the previous employee as loaded.
    lnorecfound_ = true;
    loaded_.reset();
    const std::string wanted = utf8::trimmed(number.toStdString());
    if (!wanted.empty()) loaded_ = readConditionsEmployee(*session(), company_, wanted);
    // The blank entry or a number not on file. The choice itself was accepted, hence true, but the
    // answers are locked and the edit watch stays off.
    if (!loaded_) {
        enablefields(false);
        return true;
    }
    loaddata(*loaded_);
    lnorecfound_ = false;
    enablefields(true);
    // Last, after the controls have been filled and enabled, so that only what the user changes
    // from now on counts as an edit.
    watchEdits();
    return true;
}

void employment::py300frm::cmdCloseClick() {
    if (employeeLoaded() && loaded_) {
        // Taken from the loaded record and not from the list, so the answers go to the employee
        // they were loaded for.
        const std::string number = loaded_->py101;
        if (storeConditionsAnswers(*session(), company_, number, savedata()))
            note(toQt("Employment conditions of employee " + number + " stored."));
    }
    stopWatchingEdits();
    release();
}

void employment::py300frm::cmdPrintClick() {
    if (!employeeLoaded() || !loaded_) {
        cboEmpNo->setFocus();
        return;
    }
    // print_report() reads the answers from the database, so changes on screen would not be
    // printed. The user is asked first, and the form stays open when they are kept.
    if (!mayDropEdits()) return;
    print_report();
    stopWatchingEdits();
    release();
}

// Needs a loaded employee, since it uses `loaded_` without a test; cmdPrintClick() makes sure of
// that.
void employment::py300frm::print_report() {
    // The stored answers, re-read; only the language comes from the screen.
    const std::optional<ConditionsEmployee> stored =
        readConditionsEmployee(*session(), company_, loaded_->py101);
    // The record may have gone since it was loaded; then nothing is printed.
    if (!stored) return;
    const ConditionsCompany company = readConditionsCompany(*session());
    ValueSettings dates = session()->valueSettings();
    dates.century = true;
    const Date today = Date::today();
    const std::vector<std::string> lines =
        conditionsPrintLines(*stored, company, choices.at("py153")->value().toStdString(), today,
                             dtoc(today, dates));
    report::MemoryTable table;
    table.alias = "lines";
    // Each row holds one line of text and the number 1 in "cheque", the same for the whole
    // declaration.
    table.columns = {{"text", Type::Character, 160, 0}, {"cheque", Type::Numeric, 8, 0}};
    // Each line follows a line break: the first printed line is blank.
    table.rows.push_back({Value::character(""), Value::numeric(Decimal::fromInt(1))});
    for (const std::string& line : lines)
        table.rows.push_back({Value::character(line), Value::numeric(Decimal::fromInt(1))});
    // `{table}` copies the table, so all rows have to be in place before this line.
    report::MemoryData data({table}, "lines");
    // The layout is sized by the row count with the leading blank row included: 50 lines of text
    // give 51.
    report::Layout layout = cheques::ui::continuousLayout(static_cast<int>(table.rows.size()));
    layout.name = "General Employment Conditions";
    const report::OutputResult result = report::runReport(layout, data, printer);
    // The wording follows the outcome of the run, so the status bar tells what became of the
    // output.
    note(toQt("Employment conditions of employee " + loaded_->py101 + " " +
              outputWord(printer, result) + "."));
}

void registerPy400Form(FormRegistry& registry) {
    // The menu entry below opens the form by this same key; the two strings must be changed
    // together.
    registry.add<employment::py300frm>("misc/py400");
}

void addPy400Screen(shell::ScreenRegistry& screens) {
    screens.add({"Payroll", "General Employment Conditions", 0, "misc/py400",
                 shell::MenuFamily::Both, QString(), QString()});
}

}  // namespace torq::payroll::ui
