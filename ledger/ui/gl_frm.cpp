// The account master form: its controls and value lists, the three states,
// showing an account, saving, deleting, stepping, budgets and the listing.
#include "ledger/ui/gl_frm.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "ledger/account_code_rewrite.h"
#include "ledger/account_rules.h"
#include "ledger/budgets.h"
#include "ledger/chart_listing.h"
#include "ledger/integration_record.h"
#include "ledger/status_words.h"
#include "ledger/verify_totals.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"

namespace torq::ledger::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kAmountMask = "9999999999.99";
constexpr const char* kHeldValue = "heldValue";

QList<QStringList> oneColumn(const std::vector<std::string>& items) {
    QList<QStringList> rows;
    for (const std::string& item : items) rows << QStringList{toQt(item)};
    return rows;
}

QList<QStringList> twoColumns(const std::vector<ListRow>& items) {
    QList<QStringList> rows;
    for (const ListRow& row : items) rows << QStringList{toQt(row.code), toQt(row.name)};
    return rows;
}

// Shows `value` in a drop-down list. A value the list does not hold (a
// currency whose rate went to zero, a removed department) is shown blank
// and kept, so that saving the account does not lose it.
void showIn(ccombobox* box, const QString& value) {
    box->setProperty(kHeldValue, QVariant());
    if (box->setValue(value)) return;
    box->setCurrentIndex(-1);
    if (!value.isEmpty()) box->setProperty(kHeldValue, value);
}

ctextbox* amountBox(QWidget* parent, const QString& name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setInputMaskText(kAmountMask);
    box->setValueType(Type::Numeric, 13, 2);
    return box;
}

void setAmount(ctextbox* box, const Decimal& value) {
    box->setValue(Value::numeric(value));
}

// The amount a box holds; zero for an empty box, none for a text that is
// no amount.
std::optional<Decimal> amountIn(const ctextbox* box) {
    if (box->text().trimmed().isEmpty()) return Decimal();
    const auto v = box->value();
    if (!v) return std::nullopt;
    return v->asDecimal();
}

// Empties an amount or percentage box: blank, not 0.00.
void blank(ctextbox* box) {
    box->setValue(Value::character(""));
    box->setText(QString());
}

QString trimmedText(const db::Cursor& row, const char* field) {
    return toQt(row.text(field)).trimmed();
}

}  // namespace

GL_FRM::GL_FRM(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("G/L Account Master Table");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // A dialog shown without a remembered position is centred on the screen.
    lAutoCenter = true;
    buildControls();
}

GL_FRM::~GL_FRM() = default;

QString GL_FRM::valueOf(const ccombobox* box) {
    if (box->currentIndex() >= 0) return box->value();
    return box->property(kHeldValue).toString();
}

// --- building the form ---------------------------------------------------------

void GL_FRM::buildControls() {
    auto* top = new QGridLayout;
    int row = 0;
    const auto place = [&](const QString& caption, QWidget* control, int column) {
        auto* label = new clabel(caption, this);
        label->setBuddy(control);
        top->addWidget(label, row, column * 2);
        top->addWidget(control, row, column * 2 + 1);
    };
    const auto combo = [&](const char* name) {
        auto* box = new ccombobox(this);
        box->setObjectName(name);
        connect(box, &QComboBox::activated, box,
                [box] { box->setProperty(kHeldValue, QVariant()); });
        return box;
    };

    txtCode = new ctextbox(this);
    txtCode->setObjectName("txtCode");
    txtCode->setValueType(Type::Character, 8);
    txtCode->setInputMaskText("XXXXXXXX");
    txtGl001Gl102 = new ctextbox(this);
    txtGl001Gl102->setObjectName("txtGl001Gl102");
    txtGl001Gl102->setValueType(Type::Character, 50);
    txtGl001Gl102->setInputMaskText(QString(50, 'X'));
    cmbGl001Gl103 = combo("cmbGl001Gl103");
    cmbGl001Gl157 = combo("cmbGl001Gl157");
    cmbGl001Gl156 = combo("cmbGl001Gl156");
    cmbGl001Gl158 = combo("cmbGl001Gl158");
    cmbGl001Gl160 = combo("cmbGl001Gl160");
    cmbGl001Gl1d7 = combo("cmbGl001Gl1d7");
    chkGl001Gl1d8 = new ccheckbox("In-Active (Y/N)?", this);
    chkGl001Gl1d8->setObjectName("chkGl001Gl1d8");
    spnGl001Gl1d9 = new cspinner(this);
    spnGl001Gl1d9->setObjectName("spnGl001Gl1d9");
    spnGl001Gl1e0 = new cspinner(this);
    spnGl001Gl1e0->setObjectName("spnGl001Gl1e0");
    for (cspinner* lock : {spnGl001Gl1d9, spnGl001Gl1e0}) {
        lock->setRange(0, 12);
        lock->setMaximumWidth(64);
    }
    cmbGl001Gl1e1 = combo("cmbGl001Gl1e1");
    txtBalance = amountBox(this, "txtBalance");
    txtBalance->setReadOnly(true);
    txtBalance->setFocusPolicy(Qt::NoFocus);

    place("G/L Code", txtCode, 0);
    place("Current Balance", txtBalance, 1);
    ++row;
    place("G/L Description", txtGl001Gl102, 0);
    place("Currency", cmbGl001Gl156, 1);
    ++row;
    place("Type", cmbGl001Gl103, 0);
    place("Division and/or\nDepartment Code", cmbGl001Gl158, 1);
    ++row;
    place("Profit & Loss Code", cmbGl001Gl157, 0);
    place("Schedule, if applicable", cmbGl001Gl160, 1);
    ++row;
    place("Cost of Sale", cmbGl001Gl1d7, 0);
    place("Classification for\nReporting Purposes", cmbGl001Gl1e1, 1);
    ++row;
    top->addWidget(chkGl001Gl1d8, row, 1);
    ++row;
    // The long captions take two or three lines, so that both columns fit
    // the width of a small screen beside the buttons.
    const QString lockCaption = "Account \"LOCK\" from\nPeriod.01 to Period.";
    place("CURRENT YEAR\n" + lockCaption, spnGl001Gl1d9, 0);
    place("PREVIOUS YEAR\n" + lockCaption, spnGl001Gl1e0, 1);

    Pageframe1 = new cpageframe(this);
    Pageframe1->setObjectName("Pageframe1");
    buildPage(1, "Current Year");
    buildPage(2, "Previous Year (x1)");
    buildPage(3, "Previous Year (x2)");
    buildPage(4, "Previous Year (x3)");
    buildPage(5, "Previous Year (x4)");

    const auto button = [&](const char* name, const char* caption) {
        auto* b = new ccommandbutton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdNew = button("cmdNew", "Add");
    cmdModify = button("cmdModify", "Modify");
    cmdDelete = button("cmdDelete", "Delete");
    cmdAccept = button("cmdAccept", "Accept");
    cmdCancel = button("cmdCancel", "Cancel");
    cmdPrevious = button("cmdPrevious", "Previous");
    cmdNext = button("cmdNext", "Next");
    cmdPrint = button("cmdPrint", "Print");
    cmdRenameCode = button("cmdRenameCode", "");
    cmdRenameCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdMergeCode = button("cmdMergeCode", "");
    cmdMergeCode->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    cmbPrint = combo("cmbPrint");
    // The lists of codes show each code's name beside it.
    for (ccombobox* box : {cmbGl001Gl156, cmbGl001Gl158, cmbGl001Gl1d7, cmbPrint})
        box->setColumnCount(2);

    auto* buttons = new QVBoxLayout;
    for (ccommandbutton* b :
         {cmdNew, cmdModify, cmdDelete, cmdAccept, cmdCancel, cmdPrevious, cmdNext, cmdPrint})
        buttons->addWidget(b);
    buttons->addWidget(cmbPrint);
    buttons->addSpacing(12);
    for (auto [picture, word] : {std::pair{cmdRenameCode, "RENAME"}, {cmdMergeCode, "MERGE"}}) {
        // The picture says nothing by itself: the words beside it name it to
        // a reader of the screen and under the pointer.
        const QString name = QStringLiteral("G/L Code ") + word;
        picture->setAccessibleName(name);
        picture->setToolTip(name);
        auto* line = new QHBoxLayout;
        line->addWidget(picture);
        auto* words = new QVBoxLayout;
        words->addWidget(new clabel("G/L Code", this));
        words->addWidget(new clabel(word, this));
        line->addLayout(words);
        buttons->addLayout(line);
    }
    buttons->addStretch();

    // The buttons stand in a column at the right of the whole screen, where
    // they stay in view when the rest has to scroll.
    auto* fields = new QVBoxLayout;
    fields->addLayout(top);
    fields->addWidget(Pageframe1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, &GL_FRM::cmdNew_click);
    connect(cmdModify, &QPushButton::clicked, this, &GL_FRM::cmdModify_click);
    connect(cmdDelete, &QPushButton::clicked, this, &GL_FRM::cmdDelete_click);
    connect(cmdAccept, &QPushButton::clicked, this, &GL_FRM::cmdAccept_click);
    // The dialog stands before the main window, whose File > Save is Ctrl+W
    // or Ctrl+S: here they are Accept, the screen's save.
    auto* save = new QShortcut(this);
    save->setKeys(framework::ui::saveKeys());
    connect(save, &QShortcut::activated, this, [this] {
        if (cmdAccept->isVisible() && cmdAccept->isEnabled()) cmdAccept->click();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) cmdCancel_click();
    });
    connect(cmdPrevious, &QPushButton::clicked, this, &GL_FRM::cmdPrevious_click);
    connect(cmdNext, &QPushButton::clicked, this, &GL_FRM::cmdNext_click);
    connect(cmdPrint, &QPushButton::clicked, this, &GL_FRM::cmdPrint_click);
    connect(cmdRenameCode, &QPushButton::clicked, this, &GL_FRM::cmdRenameCode_click);
    connect(cmdMergeCode, &QPushButton::clicked, this, &GL_FRM::cmdMergeCode_click);
    connect(cmbGl001Gl103, &QComboBox::activated, this, &GL_FRM::typeRule);
    connect(cmbGl001Gl157, &QComboBox::activated, this, &GL_FRM::profitLossRule);
    cmbGl001Gl103->installEventFilter(this);
    cmbGl001Gl157->installEventFilter(this);
    txtCode->installEventFilter(this);
}

void GL_FRM::buildPage(int number, const QString& caption) {
    YearPage& p = pages[size_t(number - 1)];
    p.page = Pageframe1->addPage(caption);
    p.page->setObjectName("Page" + QString::number(number));
    auto* grid = new QGridLayout(p.page);
    grid->addWidget(new clabel("Starting Balance", p.page), 0, 0);
    p.startingBalance = amountBox(p.page, "txtStartingBalance");
    grid->addWidget(p.startingBalance, 0, 1);
    p.chkVerify = new ccheckbox(QString(), p.page);
    notAnEdit(p.chkVerify);  // runs the check; changes nothing shown
    p.chkVerify->setObjectName("chkVerify");
    // Without a caption of its own: its tool tip says what a click does.
    p.chkVerify->setToolTip("Verify the period totals");
    p.chkVerify->setAccessibleName("Verify the period totals");
    grid->addWidget(p.chkVerify, 0, 9, Qt::AlignRight);
    connect(p.chkVerify, &QCheckBox::clicked, this, [this, box = p.chkVerify, number] {
        box->setChecked(false);
        verify(number);
    });
    for (int block = 0; block < 2; ++block) {
        const int column = block * 5;
        grid->addWidget(new clabel("Period", p.page), 1, column);
        grid->addWidget(new clabel("$ Current Year", p.page), 1, column + 1);
        grid->addWidget(new clabel("Budget (This Year)", p.page), 1, column + 2);
        for (int i = 0; i < 6; ++i) {
            const int period = block * 6 + i + 1;
            const QString two = QString::number(period).rightJustified(2, '0');
            const size_t at = size_t(period - 1);
            const int line = 2 + i;
            grid->addWidget(new clabel(two, p.page), line, column);
            p.periods[at] = amountBox(p.page, "txtPeriod" + two);
            p.budgets[at] = amountBox(p.page, "txtBudget" + two);
            p.budgets[at]->valid = [this](ctextbox&) {
                recalcbudgets();
                return true;
            };
            auto* percent = new ctextbox(p.page);
            percent->setObjectName("txt" + QString::number(100 + period));
            percent->setAccessibleName("Period " + two + " %");
            // A display box of no field: a percentage wider than it is
            // shown whole rather than cut to the width.
            percent->setValueType(Type::Character);
            percent->setAlignment(Qt::AlignRight);
            percent->setReadOnly(true);
            percent->setFocusPolicy(Qt::NoFocus);
            percent->setMaximumWidth(72);
            p.percents[at] = percent;
            grid->addWidget(p.periods[at], line, column + 1);
            grid->addWidget(p.budgets[at], line, column + 2);
            grid->addWidget(percent, line, column + 3);
            grid->addWidget(new clabel("%", p.page), line, column + 4);
        }
    }
    for (ctextbox* fixed : p.periods) {
        fixed->setReadOnly(true);
        fixed->setFocusPolicy(Qt::NoFocus);
    }
    p.startingBalance->setReadOnly(true);
    p.startingBalance->setFocusPolicy(Qt::NoFocus);
}

bool GL_FRM::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    country_ = toStd(application->globals().gccountry.trimmed());
    data->setExact(true);
    data->setDeleted(true);
    data->setCentury(true);

    cmbGl001Gl103->setRows(oneColumn(accountTypes()));
    cmbGl001Gl156->setRows(twoColumns(currencyList(*data, company_)));
    const std::vector<ListRow> departments = departmentList(*data, company_);
    cmbGl001Gl158->setRows(twoColumns(departments));
    cmbGl001Gl160->setRows(oneColumn(scheduleKinds()));
    cmbGl001Gl1e1->setRows(oneColumn(taxClasses()));
    std::vector<ListRow> printChoices = departments;
    printChoices.push_back({});
    cmbPrint->setRows(twoColumns(printChoices));
    cmbPrint->setVisible(!departments.empty());

    lnperiod = currentPeriod(*data, company_);
    accounts_ = &data->use("gl001", "gl001");
    accounts_->setOrder("GL001A");
    nrecno = 0;
    returnToBrowse();
    return true;
}

bool GL_FRM::QueryUnload() {
    if (state_ == State::Browse) return true;
    // Closing while an account is added or edited is its Cancel, once the
    // user agrees to lose what was typed; with nothing typed it asks nothing.
    if (!mayDropEdits()) return false;
    cmdCancel_click();
    return true;
}

// --- states -----------------------------------------------------------------------

void GL_FRM::setState(State state) {
    state_ = state;
    const bool browse = state == State::Browse;
    // What the user types from here on is an edit of the account shown.
    if (browse)
        stopWatchingEdits();
    else
        watchEdits();
    const bool edit = state == State::Edit;
    txtCode->setEnabled(state == State::Add);
    // A new account is filled in whole before its Accept writes it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtGl001Gl102, cmbGl001Gl103, cmbGl001Gl156, cmbGl001Gl157, cmbGl001Gl158,
             cmbGl001Gl160, cmbGl001Gl1d7, chkGl001Gl1d8, spnGl001Gl1d9, spnGl001Gl1e0,
             cmbGl001Gl1e1})
        w->setEnabled(!browse);
    for (QWidget* w : {cmdRenameCode, cmdMergeCode, cmdDelete, cmdPrevious, cmdNext})
        w->setEnabled(edit);
    txtBalance->setEnabled(false);
    for (YearPage& p : pages) {
        p.startingBalance->setEnabled(false);
        for (size_t i = 0; i < 12; ++i) {
            p.periods[i]->setEnabled(false);
            p.percents[i]->setEnabled(false);
        }
    }
    enableBudgets();
    for (QWidget* w : {cmdNew, cmdModify, cmdPrint}) w->setEnabled(browse);
    for (QWidget* w : {cmdAccept, cmdCancel}) w->setEnabled(!browse);
}

void GL_FRM::enableBudgets() {
    const bool budgets = state_ == State::Edit && budgetSign(toStd(valueOf(cmbGl001Gl103))) != 0;
    for (YearPage& p : pages)
        for (ctextbox* box : p.budgets) box->setEnabled(budgets);
}

void GL_FRM::clearControls() {
    blank(txtCode);
    txtGl001Gl102->setValue(Value::character(""));
    cmbGl001Gl157->setRows({});
    cmbGl001Gl1d7->setRows({});
    for (ccombobox* box : {cmbGl001Gl103, cmbGl001Gl157, cmbGl001Gl156, cmbGl001Gl158,
                           cmbGl001Gl160, cmbGl001Gl1d7, cmbGl001Gl1e1})
        showIn(box, QString());
    chkGl001Gl1d8->setChecked(false);
    spnGl001Gl1d9->setValue(0);
    spnGl001Gl1e0->setValue(0);
    blank(txtBalance);
    for (YearPage& p : pages) {
        blank(p.startingBalance);
        for (size_t i = 0; i < 12; ++i) {
            blank(p.periods[i]);
            blank(p.budgets[i]);
            blank(p.percents[i]);
        }
    }
}

void GL_FRM::returnToBrowse() {
    clearControls();
    setState(State::Browse);
    lentry = false;
    cmdModify->setFocus();
}

// --- showing an account -------------------------------------------------------------

void GL_FRM::fillProfitLossList(const QString& type, const QString& value) {
    cmbGl001Gl157->setRows(oneColumn(profitLossCodes(toStd(type))));
    showIn(cmbGl001Gl157, value);
}

void GL_FRM::fillCostOfSaleList(const QString& profitLoss, const QString& value) {
    cmbGl001Gl1d7->setRows(twoColumns(costOfSaleList(*session(), company_, toStd(profitLoss))));
    showIn(cmbGl001Gl1d7, value);
}

void GL_FRM::load_data() {
    db::Cursor& row = *accounts_;
    if (nrecno < 1 || nrecno > row.recordCount()) {
        cmdCancel_click();
        return;
    }
    row.go(nrecno);
    row.refresh();
    if (row.isDeleted()) {
        cmdCancel_click();
        return;
    }
    const QString type = trimmedText(row, "gl103");
    const QString profitLoss = trimmedText(row, "gl157");
    txtCode->setValue(Value::character(row.padded("gl101")));
    txtGl001Gl102->setValue(Value::character(row.text("gl102")));
    cmbGl001Gl103->setRows(oneColumn(accountTypes()));
    showIn(cmbGl001Gl103, type);
    showIn(cmbGl001Gl156, trimmedText(row, "gl156"));
    fillProfitLossList(type, profitLoss);
    showIn(cmbGl001Gl158, trimmedText(row, "gl158"));
    showIn(cmbGl001Gl160, trimmedText(row, "gl160"));
    fillCostOfSaleList(profitLoss, trimmedText(row, "gl1d7"));
    chkGl001Gl1d8->setChecked(row.logical("gl1d8"));
    spnGl001Gl1d9->setValue(double(row.integer("gl1d9")));
    spnGl001Gl1e0->setValue(double(row.integer("gl1e0")));
    showIn(cmbGl001Gl1e1, trimmedText(row, "gl1e1"));
    setAmount(txtBalance, currentBalance(row, lnperiod));
    for (size_t y = 0; y < kAccountYears.size(); ++y) {
        const FiscalYear year = kAccountYears[y];
        YearPage& p = pages[y];
        setAmount(p.startingBalance, row.decimal(broughtForwardField(year)));
        for (int period = 1; period <= 12; ++period) {
            setAmount(p.periods[size_t(period - 1)], row.decimal(periodTotalField(year, period)));
            setAmount(p.budgets[size_t(period - 1)], row.decimal(budgetField(year, period)));
            blank(p.percents[size_t(period - 1)]);
        }
    }
    oldtypevalue = type;
    oldprofitlosscodevalue = profitLoss;
    setState(State::Edit);
    recalcbudgets();
    lentry = false;
}

void GL_FRM::recalcbudgets() {
    const int sign = budgetSign(toStd(valueOf(cmbGl001Gl103)));
    if (sign == 0) return;
    for (YearPage& p : pages) {
        for (size_t i = 0; i < 12; ++i) {
            const auto total = amountIn(p.periods[i]);
            const auto budget = amountIn(p.budgets[i]);
            blank(p.percents[i]);
            if (!total || !budget) continue;
            const std::string shown = percentageText(budgetPercentage(*total, *budget, sign));
            p.percents[i]->setValue(Value::character(shown));
        }
    }
}

// --- saving ---------------------------------------------------------------------------

void GL_FRM::warn(const char* text) {
    messages().messageBox(QString::fromUtf8(text), mb::kOk + mb::kStop, "Warning");
}

bool GL_FRM::saverecord() {
    const auto typed = txtCode->value();
    const std::string code = typed ? typed->asString() : std::string();
    if (code.find_first_not_of(' ') == std::string::npos) {
        warn(kCodeMissingMessage);
        txtCode->setFocus();
        return false;
    }
    AccountEntry entry;
    entry.name = toStd(txtGl001Gl102->text());
    entry.type = toStd(valueOf(cmbGl001Gl103));
    entry.currency = toStd(valueOf(cmbGl001Gl156));
    entry.profitLoss = toStd(valueOf(cmbGl001Gl157));
    entry.department = toStd(valueOf(cmbGl001Gl158));
    entry.schedule = toStd(valueOf(cmbGl001Gl160));
    entry.costOfSale = toStd(valueOf(cmbGl001Gl1d7));
    entry.inactive = chkGl001Gl1d8->isChecked();
    entry.currentLock = int(spnGl001Gl1d9->value());
    entry.earlierLock = int(spnGl001Gl1e0->value());
    entry.taxClass = toStd(valueOf(cmbGl001Gl1e1));
    for (size_t y = 0; y < pages.size(); ++y) {
        for (size_t i = 0; i < 12; ++i) {
            ctextbox* box = pages[y].budgets[i];
            const auto budget = amountIn(box);
            if (!budget) {
                // A budget that is no amount is not saved as zero.
                messages().beep();
                Pageframe1->setCurrentIndex(int(y));
                box->setFocus();
                return false;
            }
            entry.budgets[y][i] = *budget;
        }
    }
    if (lentry) {
        // The row is made only now, from the code, and at once given what
        // was filled in beside it: a Cancel before this leaves nothing.
        const long long recno = addAccount(*session(), company_, code, country_);
        if (recno == 0) {
            warn(kDuplicateCodeMessage);
            txtCode->setFocus();
            return false;
        }
        nrecno = recno;
        if (entry.currency.find_first_not_of(' ') == std::string::npos)
            entry.currency = country_;
    }
    if (saveAccount(*session(), nrecno, company_, code, entry) == SaveOutcome::Gone) {
        warn(kAccountGoneMessage);
        return false;
    }
    return true;
}

// --- buttons ---------------------------------------------------------------------------

void GL_FRM::cmdNew_click() {
    clearControls();
    cmbGl001Gl103->setRows(oneColumn(accountTypes()));
    showIn(cmbGl001Gl156, toQt(country_));
    oldtypevalue.clear();
    oldprofitlosscodevalue.clear();
    setState(State::Add);
    lentry = true;
    txtCode->setFocus();
}

bool GL_FRM::acceptShown() {
    const auto typed = txtCode->value();
    if (!saverecord()) return false;
    // The form clears after a save: the status bar says which account it kept.
    SavedDocument saved;
    saved.what = "Account";
    saved.number = typed ? typed->asString() : std::string();
    note(QString::fromStdString(savedDocumentText(saved)));
    txtCode->setEnabled(false);
    returnToBrowse();
    return true;
}

void GL_FRM::cmdAccept_click() {
    acceptShown();
}

void GL_FRM::cmdCancel_click() {
    returnToBrowse();
}

void GL_FRM::step(int direction) {
    if (!acceptShown()) return;
    lentry = false;
    if (nrecno == 0) return;
    // Without a further account of the company the saved one is shown again.
    const long long next = neighbourAccount(*session(), company_, nrecno, direction);
    if (next != 0) nrecno = next;
    load_data();
}

void GL_FRM::cmdModify_click() {
    lentry = false;
    const long long chosen = DoForm(context(), "GL_SRCH").toLongLong();
    if (chosen <= 0) return;
    nrecno = chosen;
    load_data();
}

void GL_FRM::cmdDelete_click() {
    const int answer = messages().messageBox(
        kDeleteQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
    if (answer != mb::kAnswerYes) return;
    const auto typed = txtCode->value();
    if (!typed || QString::fromStdString(typed->asString()).trimmed().isEmpty()) {
        warn(kCodeMissingMessage);
        txtCode->setFocus();
        return;
    }
    if (deleteAccount(*session(), nrecno) == DeleteOutcome::HasHistory) {
        warn(kHistoryMessage);
        return;
    }
    returnToBrowse();
}

void GL_FRM::cmdPrint_click() {
    db::Session& data = *session();
    // The listing's cursors go when the preview closes, or with an error.
    struct Listing {
        db::Session& data;
        ~Listing() {
            for (const char* alias : {"header1", "detail1"})
                if (data.isOpen(alias)) data.close(alias);
        }
    } listing{data};
    const std::string companyName =
        app() ? app()->globals().gcdealername.trimmed().toStdString() : std::string();
    if (buildChartListing(data, company_, toStd(valueOf(cmbPrint)), companyName) == 0) return;
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout layout = layouts.load("GL01_rpt");
    report::SessionData rows(data, "detail1");
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, rows, request);
}

void GL_FRM::showMessage(const LedgerMessage& message) {
    const QString title = message.title.empty() ? framework::applicationName()
                                                : QString::fromStdString(message.title);
    messages().messageBox(QString::fromStdString(message.text), mb::kOk + message.icon, title);
}

std::string GL_FRM::shownCode() const {
    const auto typed = txtCode->value();
    return typed ? typed->asString() : std::string();
}

void GL_FRM::cmdRenameCode_click() {
    if (!saverecord()) return;
    if (QString::fromStdString(shownCode()).trimmed().isEmpty()) return;
    const QString typed = DoForm(context(), "misc/gl_frm1").toString();
    if (typed.trimmed().isEmpty()) return;
    const AccountChange change = renameAccount(*session(), company_, nrecno, toStd(typed));
    switch (change.outcome) {
        case AccountChangeOutcome::Done:
            txtCode->setValue(Value::character(change.newCode));
            break;
        case AccountChangeOutcome::Gone:
            warn(kAccountGoneMessage);
            break;
        case AccountChangeOutcome::Nothing:
            break;
        default:
            showMessage(change.message);
            break;
    }
}

void GL_FRM::cmdMergeCode_click() {
    if (!saverecord()) return;
    if (QString::fromStdString(shownCode()).trimmed().isEmpty()) return;
    const long long target = DoForm(context(), "GL_SRCH").toLongLong();
    if (target <= 0) return;
    const AccountChange check =
        checkMerge(*session(), company_, nrecno, target, toStd(valueOf(cmbGl001Gl103)));
    if (check.outcome == AccountChangeOutcome::TypeDiffers) showMessage(check.message);
    if (check.outcome == AccountChangeOutcome::Gone) warn(kAccountGoneMessage);
    if (check.outcome != AccountChangeOutcome::Done) return;
    accounts_->go(target);
    const std::string targetCode = accounts_->padded("gl101");
    const int answer =
        messages().messageBox(QString::fromStdString(mergeQuestion(targetCode)),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
    if (answer != mb::kAnswerYes) {
        accounts_->go(nrecno);
        return;
    }
    const AccountChange change = mergeAccount(*session(), company_, nrecno, target);
    switch (change.outcome) {
        case AccountChangeOutcome::Done:
            release();
            break;
        case AccountChangeOutcome::Gone:
            warn(kAccountGoneMessage);
            break;
        case AccountChangeOutcome::Nothing:
            break;
        default:
            showMessage(change.message);
            break;
    }
}

void GL_FRM::verify(int page) {
    // In the add state the account is not stored yet: the box only clears.
    if (state_ == State::Add || lentry) return;
    framework::capplication* application = app();
    if (!application) return;
    const std::string user = toStd(application->globals().gcid);
    const FiscalYear year = kAccountYears[size_t(page - 1)];
    db::Session& data = *session();
    const auto record = readIntegrationRecord(data, company_);
    const std::string retained = record ? record->retainedEarnings : std::string();
    const std::string code = shownCode();
    if (!QString::fromStdString(code).trimmed().isEmpty()) {
        const YearPage& p = pages[size_t(page - 1)];
        std::array<Decimal, 12> shown{};
        for (size_t i = 0; i < 12; ++i) shown[i] = amountIn(p.periods[i]).value_or(Decimal());
        const std::string text = singleAccountFindings(data, company_, user, year, code, shown,
                                                       toStd(valueOf(cmbGl001Gl103)), retained);
        if (!text.empty()) showMessage({text, mb::kStop, ""});
        return;
    }
    const VerifyRun run = verifyAllAccounts(data, company_, user, year, retained);
    for (const AccountFindings& findings : run.accounts) {
        const int answer =
            messages().messageBox(QString::fromStdString(updateQuestion(findings)),
                                  mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
        if (answer == mb::kAnswerYes)
            fixAccount(data, company_, user, year, findings.code, retained);
    }
    if (!run.undefinedLines.empty()) showMessage(undefinedAccountsMessage(run.undefinedLines));
}

// --- the type and profit & loss boxes ----------------------------------------------

void GL_FRM::typeGotFocus() {
    oldtypevalue = valueOf(cmbGl001Gl103).trimmed();
}

void GL_FRM::typeRule() {
    if (state_ == State::Browse || inTypeRule_) return;
    inTypeRule_ = true;
    const QString chosen = valueOf(cmbGl001Gl103).trimmed();
    std::array<Decimal, 5> broughtForward{};
    for (size_t y = 0; y < pages.size(); ++y)
        broughtForward[y] = amountIn(pages[y].startingBalance).value_or(Decimal());
    if (typeRefused(toStd(chosen), broughtForward)) {
        warn(kTypeRefusedMessage);
        showIn(cmbGl001Gl103, oldtypevalue);
        // Also when the box is being left: the focus comes back once it has gone.
        QTimer::singleShot(0, cmbGl001Gl103, [box = cmbGl001Gl103] { box->setFocus(); });
        inTypeRule_ = false;
        return;
    }
    const bool changed = chosen != oldtypevalue;
    const QString profitLoss = changed ? QString() : valueOf(cmbGl001Gl157);
    const QString costOfSale = changed ? QString() : valueOf(cmbGl001Gl1d7);
    fillProfitLossList(chosen, profitLoss);
    fillCostOfSaleList(profitLoss, costOfSale);
    // The budgets are entered for the type on the screen, saved or not.
    enableBudgets();
    recalcbudgets();
    inTypeRule_ = false;
}

void GL_FRM::profitLossGotFocus() {
    oldprofitlosscodevalue = valueOf(cmbGl001Gl157).trimmed();
}

void GL_FRM::profitLossRule() {
    if (state_ == State::Browse) return;
    const QString chosen = valueOf(cmbGl001Gl157).trimmed();
    const QString costOfSale =
        chosen != oldprofitlosscodevalue ? QString() : valueOf(cmbGl001Gl1d7);
    fillCostOfSaleList(chosen, costOfSale);
}

bool GL_FRM::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCode && state_ == State::Add && event->type() == QEvent::KeyPress) {
        // Return after a new code goes on to its name, as Tab does: only
        // Accept writes the account.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtGl001Gl102->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    const bool type = watched == cmbGl001Gl103;
    if (type || watched == cmbGl001Gl157) {
        if (event->type() == QEvent::FocusIn) {
            type ? typeGotFocus() : profitLossGotFocus();
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box for another control runs its rule; a message box
            // or the box's own drop-down taking the focus does not.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                type ? typeRule() : profitLossRule();
            }
        }
    }
    return cbaseform::eventFilter(watched, event);
}

}  // namespace torq::ledger::ui
