// The general transaction entry screen: the data entry box, the batch list
// `tmp_listing` with its recall copy, the totals, the receivable and payable
// choices, and the buttons that print, post and leave. What a line or a
// batch may be, and how it is saved, is decided by the journal entry rules.
#include "ledger/ui/gl110.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "ledger/journal_entry.h"
#include "ledger/period_checks.h"
#include "ledger/ui/gl110_print.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::ceditbox;
using framework::ui::cgrid;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

constexpr const char* kTitle = "GENERAL TRANSACTION ENTRY";
constexpr const char* kSupervisor = "SUPERVISOR";
constexpr const char* kNoAccount = "********";
constexpr const char* kNoAmount = "*************";
constexpr const char* kLookupMode = "GL-JOURNAL-ENTRY";
constexpr int kAmountWidth = 13;
constexpr int kControlRightA = 45;
constexpr int kControlRightB = 46;

struct TransactionType {
    const char* code;
    const char* name;
};
constexpr TransactionType kTypes[] = {{"ADJ", "ADJUSTMENT"},        {"CHK", "CHECK"},
                                      {"C/D", "CASH DISBURSEMENT"}, {"C/N", "CREDIT NOTE"},
                                      {"D/N", "DEBIT NOTE"},        {"INV", "INVOICE"},
                                      {"J/E", "JOURNAL ENTRY"},     {"NSF", "NON-SUFFICIENT FUNDS"},
                                      {"O/A", "ON ACCOUNT"},        {"PDC", "POST DATED CHECK"},
                                      {"REC", "RECEIPT"},           {"SRV", "SERVICE CHARGE"},
                                      {"***", "YEAR-END PROCEDURE"}};

constexpr CostKind kKinds[] = {CostKind::Default, CostKind::VehicleCost, CostKind::Rebate,
                               CostKind::Depreciation, CostKind::RoCost};

using utf8::trimmed;

// The caption's name of a year code.
const char* yearCaption(FiscalYear year) {
    switch (year) {
        case FiscalYear::Previous:
            return "Previous Year";
        case FiscalYear::Future:
            return "Future Year";
        case FiscalYear::SecondBack:
            return "2xPrevious Year";
        case FiscalYear::ThirdBack:
            return "3xPrevious Year";
        default:
            return "Current Year";
    }
}

// A year code parameter: one of the five posting codes, else "CY".
FiscalYear yearOf(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return FiscalYear::Current;
    const auto year = fiscalYearFromCode(toStd(value.toString().trimmed().toUpper()));
    return year && isPostingYear(*year) ? *year : FiscalYear::Current;
}

// The period parameter: a number from 1 to 12, else 1.
int periodOf(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    const bool isNumber = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double ||
                          value.typeId() == QMetaType::LongLong;
    const int period = static_cast<int>(number);
    return isNumber && ok && period == number && period >= 1 && period <= 12 ? period : 1;
}

db::TableDecl listingStructure(const char* name) {
    using F = db::FieldDecl;
    return {name,
            {F::date("t100", "Date"), F::character("t101", 3, "Type"),
             F::character("t102", 100, "Description"), F::character("t103", 8, "Acct #"),
             F::character("t104x", kAmountWidth, "Debit"), F::character("t105", 8, "Acct #"),
             F::character("t106x", kAmountWidth, "Credit"), F::character("t107", 1, "Chk"),
             F::character("t107x", 1), F::character("t108", 1, "Dep"), F::character("t108x", 1),
             F::numeric("tid", 5, 0), F::numeric("t104", 13, 2), F::numeric("t106", 13, 2),
             F::character("t109", 8, "Check No."), F::character("t110", 17, "Control No."),
             F::character("t110x", 15, "AS")}};
}

std::string amountText(const Decimal& amount) {
    return utf8::padLeft(amount.toString(2), kAmountWidth);
}

const char* mark(bool on) {
    return on ? "X" : "";
}

db::FieldValues listingValues(const BatchRow& row) {
    const bool debit = row.hasDebit();
    const bool credit = row.hasCredit();
    return {{"t100", Value::date(row.date)},
            {"t101", Value::character(row.type)},
            {"t102", Value::character(row.description)},
            {"t103", Value::character(debit ? row.debitAccount : kNoAccount)},
            {"t104x", Value::character(debit ? amountText(row.debitAmount) : kNoAmount)},
            {"t105", Value::character(credit ? row.creditAccount : kNoAccount)},
            {"t106x", Value::character(credit ? amountText(row.creditAmount) : kNoAmount)},
            {"t107", Value::character(mark(row.cheque))},
            {"t107x", Value::character(mark(row.carriedCheque))},
            {"t108", Value::character(mark(row.deposit))},
            {"t108x", Value::character(mark(row.carriedDeposit))},
            {"tid", Value::numeric(Decimal::fromInt(row.lineId))},
            {"t104", Value::numeric(debit ? row.debitAmount : Decimal())},
            {"t106", Value::numeric(credit ? row.creditAmount : Decimal())},
            {"t109", Value::character(row.chequeNumber)},
            {"t110", Value::character(row.controlNumber)},
            {"t110x", Value::character(std::string(costKindText(row.kind)))}};
}

BatchRow rowOf(const db::Cursor& listing) {
    BatchRow row;
    row.date = listing.date("t100");
    row.type = listing.text("t101");
    row.description = listing.text("t102");
    const std::string debit = listing.text("t103");
    if (debit != kNoAccount) {
        row.debitAccount = debit;
        row.debitAmount = listing.decimal("t104");
    }
    const std::string credit = listing.text("t105");
    if (credit != kNoAccount) {
        row.creditAccount = credit;
        row.creditAmount = listing.decimal("t106");
    }
    row.cheque = listing.text("t107") == "X";
    row.carriedCheque = listing.text("t107x") == "X";
    row.deposit = listing.text("t108") == "X";
    row.carriedDeposit = listing.text("t108x") == "X";
    row.lineId = static_cast<int>(listing.integer("tid"));
    row.chequeNumber = listing.text("t109");
    row.controlNumber = listing.text("t110");
    row.kind = costKindFromText(listing.text("t110x"));
    return row;
}

}  // namespace

struct gl_frm2::State {
    QVariant* argument = nullptr;

    // Parameters and what follows from them.
    FiscalYear year = FiscalYear::Current;
    int period = 1;
    std::string givenBatch;  // a batch to modify
    FiscalYear postedYear = FiscalYear::Current;
    int entryMonth = 0;
    int entryYear = 0;
    Date yearStart;         // the first day of the fiscal year the entry posts to
    Date earlierDateTaken;  // an earlier year's date the user chose to keep

    // The signed-in user's and the company's globals, as they stand.
    const framework::AppGlobals* live = nullptr;
    JournalAccounts accounts;
    std::optional<LoadedBatch> original;
    std::string batchNumber;  // given, or drawn by Print or Update
    int lastLineId = 0;
    std::optional<int> editingId;

    // Recall values of the last accepted line.
    Date recallDate = Date::today();
    std::string recallType;
    std::string recallDescription;
    std::string recallControl;

    std::string customer;
    std::string supplier;
    // The company's chart is long: its accounts are sought one code at a
    // time, and the active ones read whole only when an account list opens.
    using Accounts = std::vector<std::pair<std::string, std::string>>;  // code, name
    db::Session* db = nullptr;
    std::string company;
    // The active accounts in record order, once read.
    std::shared_ptr<std::optional<Accounts>> activeChart =
        std::make_shared<std::optional<Accounts>>();
    bool loading = false;
    bool posting = false;
    bool pickedInList = false;  // an account box's open list is choosing

    db::Cursor* listing = nullptr;
    db::Cursor* recallListing = nullptr;

    // Data entry box.
    QGroupBox* entryBox = nullptr;
    ctextbox* date = nullptr;
    ccombobox* type = nullptr;
    ctextbox* description = nullptr;
    ccombobox* debit = nullptr;
    ctextbox* debitAmount = nullptr;
    ccombobox* credit = nullptr;
    ctextbox* creditAmount = nullptr;
    ccheckbox* cheque = nullptr;
    ctextbox* chequeNumber = nullptr;
    ccheckbox* deposit = nullptr;
    ctextbox* control = nullptr;
    ccombobox* kind = nullptr;
    clabel* accountName = nullptr;
    ccheckbox* carriedCheque = nullptr;
    ccheckbox* carriedDeposit = nullptr;
    ccommandbutton* accept = nullptr;
    ccommandbutton* entryCancel = nullptr;
    // A batch opened to be modified, or one whose lines were accepted or
    // deleted here: leaving it is asked about.
    bool touched = false;

    // Transaction listing.
    cgrid* grid = nullptr;
    ctextbox* debitTotal = nullptr;
    ctextbox* creditTotal = nullptr;
    ctextbox* balance = nullptr;
    ccommandbutton* newButton = nullptr;
    ccommandbutton* modify = nullptr;
    ccommandbutton* remove = nullptr;
    ccommandbutton* recall = nullptr;
    ccommandbutton* print = nullptr;
    ccommandbutton* update = nullptr;
    ccommandbutton* cancel = nullptr;

    // Sub-ledgers and batch.
    ccommandbutton* customerButton = nullptr;
    ctextbox* customerName = nullptr;
    ctextbox* customerNumber = nullptr;
    ceditbox* customerInfo = nullptr;
    ccommandbutton* supplierButton = nullptr;
    ctextbox* supplierName = nullptr;
    ctextbox* batch = nullptr;

    const framework::AppGlobals& globals() const {
        static const framework::AppGlobals none;
        return live ? *live : none;
    }
    bool supervisor() const { return trimmed(toStd(globals().gcid)) == kSupervisor; }
    bool newBatch() const { return !original.has_value(); }

    PostingContext postingContext() const {
        PostingContext c;
        c.company = toStd(globals().gcdealercode);
        c.userId = toStd(globals().gcid);
        c.dealerType = toStd(globals().gcdealertype);
        c.retainedEarnings = accounts.retainedEarnings;
        c.vehicleInventory = toStd(globals().gcvehicleinventory);
        c.drawer = shell::Drawer::JournalEntry;
        return c;
    }

    VehicleCostContext vehicleContext() const {
        VehicleCostContext c;
        c.company = toStd(globals().gcdealercode);
        c.country = toStd(globals().gccountry);
        c.dealerType = toStd(globals().gcdealertype);
        c.vehicleInventory = toStd(globals().gcvehicleinventory);
        c.companyOptions = toStd(globals().gccompaccessoptions);
        c.inventoryAccounts = accounts.vehicle;
        return c;
    }

    // Reads through an alias of its own and gives the selection back.
    class KeptSelection {
      public:
        explicit KeptSelection(db::Session& db)
            : db_(db), alias_(db.hasSelected() ? db.selected().alias() : std::string()) {}
        ~KeptSelection() {
            if (!alias_.empty() && db_.isOpen(alias_)) db_.select(alias_);
        }

      private:
        db::Session& db_;
        std::string alias_;
    };

    // The company's accounts of `code`, name and inactive mark, in record
    // order, by the chart's index.
    static std::vector<std::pair<std::string, bool>> accountsOf(db::Session& db,
                                                                const std::string& company,
                                                                const std::string& code) {
        std::vector<std::pair<std::string, bool>> found;
        const KeptSelection kept(db);
        db::Session::SettingsGuard guard(db);
        db.setExact(true);
        db.setDeleted(true);
        db::Cursor& chart = db.use("gl001", "gl110_account");
        chart.setOrder("GL001A");
        const std::string key = utf8::padRightWhole(company, 5) + utf8::padRightWhole(code, 8);
        if (chart.seek(key))
            for (; !chart.eof() && chart.padded("gl100") + chart.padded("gl101") == key;
                 chart.skip())
                if (chart.text("gl101") == code)
                    found.emplace_back(chart.text("gl102"), chart.logical("gl1d8"));
        db.close("gl110_account");
        return found;
    }

    // The name of the first active account of the code, else of its first
    // inactive one.
    std::string nameOf(const std::string& code) const {
        if (!db) return {};
        const auto found = accountsOf(*db, company, code);
        for (const bool inactive : {false, true})
            for (const auto& [name, marked] : found)
                if (marked == inactive) return name;
        return {};
    }

    // The company's active accounts in record order, read once.
    static const Accounts& activeAccounts(db::Session& db, const std::string& company,
                                          std::optional<Accounts>& held) {
        if (held) return *held;
        held.emplace();
        const KeptSelection kept(db);
        db::Session::SettingsGuard guard(db);
        db.setExact(true);
        db::Cursor& chart = db::Query(db)
                                .from("gl001")
                                .where("gl100", db::CompareOp::Equal, Value::character(company))
                                .select("gl101")
                                .select("gl102")
                                .select("gl1d8")
                                .selectRecordNumber("rn")
                                .orderBy("rn")
                                .into("gl110_chart");
        for (chart.goTop(); !chart.eof(); chart.skip())
            if (!chart.logical("gl1d8"))
                held->emplace_back(chart.text("gl101"), chart.text("gl102"));
        db.close("gl110_chart");
        return *held;
    }

    // Fills both account lists with the active accounts and, while a listed
    // line is modified, its own inactive accounts: a list without a line's
    // account would drop that side of the line. The lists are made when
    // first wanted, the chosen account alone until then.
    void offerAccounts(const std::vector<std::string>& own = {}) {
        if (!db) return;
        Accounts extra;  // the line's own inactive accounts
        for (const std::string& code : own)
            for (const auto& [name, inactive] : accountsOf(*db, company, code))
                if (inactive) extra.emplace_back(code, name);
        const auto rowOf = [](const std::pair<std::string, std::string>& account) {
            return QStringList{toQt(utf8::padRight(account.first, 8) + "  " + account.second),
                               toQt(account.first)};
        };
        ccombobox::RowReader reader;
        reader.all = [data = db, company = company, held = activeChart, extra, rowOf] {
            Accounts entries = activeAccounts(*data, company, *held);
            for (const auto& account : extra)
                if (std::find(entries.begin(), entries.end(), account) == entries.end())
                    entries.push_back(account);
            std::sort(entries.begin(), entries.end());
            QList<QStringList> rows;
            for (const auto& account : entries) rows << rowOf(account);
            rows << QStringList{QString(), QString()};
            return rows;
        };
        reader.one = [data = db, company = company, extra,
                      rowOf](const QString& code) -> std::optional<QStringList> {
            // The code's entry that sorts first in the list, else the blank
            // row at the end for no code.
            const std::string wanted = code.toStdString();
            std::optional<std::pair<std::string, std::string>> first;
            const auto offer = [&](const std::string& name) {
                if (!first || name < first->second) first.emplace(wanted, name);
            };
            for (const auto& [name, inactive] : accountsOf(*data, company, wanted))
                if (!inactive) offer(name);
            for (const auto& account : extra)
                if (account.first == wanted) offer(account.second);
            if (first) return rowOf(*first);
            if (code.isEmpty()) return QStringList{QString(), QString()};
            return std::nullopt;
        };
        debit->setRowReader(reader);
        credit->setRowReader(reader);
    }
};

namespace {

ctextbox* textBox(QWidget* parent, const char* name, Type type, int width = 0, int decimals = 0) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(type, width, decimals);
    return box;
}

ccommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

gl_frm2::gl_frm2(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), d_(std::make_unique<State>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    State& d = *d_;
    d.argument = argument;
    const QVariantList parameters =
        argument ? (argument->typeId() == QMetaType::QVariantList ? argument->toList()
                                                                  : QVariantList{*argument})
                 : QVariantList{};
    d.year = parameters.size() > 0 ? yearOf(parameters[0]) : FiscalYear::Current;
    d.period = parameters.size() > 1 ? periodOf(parameters[1]) : 1;
    if (parameters.size() > 2) d.givenBatch = trimmed(toStd(parameters[2].toString()));
    d.postedYear = parameters.size() > 3 ? yearOf(parameters[3]) : d.year;
    setWindowTitle(QString("General Transaction Entry - %1 on Period %2")
                       .arg(yearCaption(d.year))
                       .arg(d.period));

    // --- the data entry box ----------------------------------------------
    d.entryBox = new QGroupBox(" Data Entry Box ", this);
    d.entryBox->setObjectName("grpEntry");
    auto* entry = new QGridLayout(d.entryBox);
    d.date = textBox(d.entryBox, "txtDate", Type::Date);
    d.date->setCentury(true);
    d.date->setContextMenuPolicy(Qt::CustomContextMenu);
    d.type = new ccombobox(d.entryBox);
    d.type->setObjectName("cboType");
    QList<QStringList> types;
    for (const TransactionType& t : kTypes)
        types << QStringList{QString("%1  %2").arg(t.code, t.name), t.code};
    d.type->boundColumn = 2;
    d.type->setRows(types);
    d.description = textBox(d.entryBox, "txtDescription", Type::Character, 100);
    d.debit = new ccombobox(d.entryBox);
    d.debit->setObjectName("cboDebit");
    d.debit->boundColumn = 2;
    d.debit->setMaxVisibleItems(12);
    d.debitAmount = textBox(d.entryBox, "txtDebitAmount", Type::Numeric, kAmountWidth, 2);
    d.credit = new ccombobox(d.entryBox);
    d.credit->setObjectName("cboCredit");
    d.credit->boundColumn = 2;
    d.credit->setMaxVisibleItems(12);
    d.creditAmount = textBox(d.entryBox, "txtCreditAmount", Type::Numeric, kAmountWidth, 2);
    d.cheque = new ccheckbox("Check No.", d.entryBox);
    d.cheque->setObjectName("chkCheck");
    d.chequeNumber = textBox(d.entryBox, "txtCheckNo", Type::Character, 8);
    d.chequeNumber->setToolTip("Check Number");
    d.deposit = new ccheckbox("Deposit", d.entryBox);
    d.deposit->setObjectName("chkDeposit");
    d.control = textBox(d.entryBox, "txtControlNo", Type::Character, 17);
    d.kind = new ccombobox(d.entryBox);
    d.kind->setObjectName("cboAs");
    QList<QStringList> kinds;
    for (CostKind k : kKinds) kinds << QStringList{toQt(std::string(costKindText(k)))};
    d.kind->setRows(kinds);
    d.accountName = new clabel(QString(), d.entryBox);
    d.accountName->setObjectName("lblAccountName");
    d.carriedCheque = new ccheckbox(QString(), d.entryBox);
    d.carriedCheque->setObjectName("chkCarriedCheck");
    d.carriedCheque->hide();
    d.carriedDeposit = new ccheckbox(QString(), d.entryBox);
    d.carriedDeposit->setObjectName("chkCarriedDeposit");
    d.carriedDeposit->hide();
    d.accept = button(d.entryBox, "cmdAccept", "Accept");
    d.entryCancel = button(d.entryBox, "cmdEntryCancel", "Cancel");

    // Eleven rows set close, so that the entry box and a listing of eight
    // lines keep to the form area of a screen 768 high.
    entry->setVerticalSpacing(2);
    entry->addWidget(new clabel("Date", d.entryBox), 0, 0);
    entry->addWidget(d.date, 0, 1);
    entry->addWidget(new clabel("Type", d.entryBox), 0, 2);
    entry->addWidget(d.type, 0, 3);
    entry->addWidget(new clabel("Description", d.entryBox), 1, 0);
    entry->addWidget(d.description, 1, 1, 1, 5);
    entry->addWidget(new clabel("DEBIT", d.entryBox), 2, 1);
    entry->addWidget(new clabel("CREDIT", d.entryBox), 2, 3);
    entry->addWidget(new clabel("Acct #", d.entryBox), 3, 0);
    entry->addWidget(d.debit, 3, 1);
    entry->addWidget(new clabel("Acct #", d.entryBox), 3, 2);
    entry->addWidget(d.credit, 3, 3);
    entry->addWidget(new clabel("Amount", d.entryBox), 4, 0);
    entry->addWidget(d.debitAmount, 4, 1);
    entry->addWidget(new clabel("Amount", d.entryBox), 4, 2);
    entry->addWidget(d.creditAmount, 4, 3);
    entry->addWidget(d.accountName, 5, 1, 1, 3);
    entry->addWidget(d.deposit, 6, 1);
    entry->addWidget(d.cheque, 6, 2);
    entry->addWidget(d.chequeNumber, 6, 3);
    entry->addWidget(new clabel("Control No.", d.entryBox), 7, 0);
    entry->addWidget(d.control, 7, 1);
    entry->addWidget(new clabel("AS", d.entryBox), 7, 2);
    entry->addWidget(d.kind, 7, 3);
    entry->addWidget(new clabel("[V.I.N. or Stock No.]", d.entryBox), 8, 1);
    entry->addWidget(new clabel("ONLY applicable for Accounts", d.entryBox), 8, 3);
    entry->addWidget(new clabel("associated with Vehicle Inventory", d.entryBox), 9, 3);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch();
    entryButtons->addWidget(d.accept);
    entryButtons->addWidget(d.entryCancel);
    entry->addLayout(entryButtons, 10, 0, 1, 6);

    // --- the transaction listing -----------------------------------------
    auto* listingBox = new QGroupBox(" Transaction Listing ", this);
    listingBox->setObjectName("grpListing");
    auto* listingLayout = new QGridLayout(listingBox);
    d.grid = new cgrid(listingBox);
    d.grid->setObjectName("grdListing");
    d.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    d.grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d.debitTotal = textBox(listingBox, "txtDebitTotal", Type::Numeric, 14, 2);
    d.creditTotal = textBox(listingBox, "txtCreditTotal", Type::Numeric, 14, 2);
    d.balance = textBox(listingBox, "txtBalance", Type::Character, 16);
    for (ctextbox* box : {d.debitTotal, d.creditTotal, d.balance}) box->setReadOnly(true);
    d.debitTotal->setAccessibleName("Debit total");
    d.creditTotal->setAccessibleName("Credit total");
    d.balance->setAlignment(Qt::AlignRight);
    d.newButton = button(listingBox, "cmdNew", "New");
    d.modify = button(listingBox, "cmdModify", "Modify");
    d.remove = button(listingBox, "cmdDelete", "Delete");
    d.recall = button(listingBox, "cmdReCall", "ReCall");
    d.print = button(listingBox, "cmdPrint", "Print");
    d.update = button(listingBox, "cmdUpdate", "Update");
    d.cancel = button(listingBox, "cmdCancel", "Cancel");
    listingLayout->addWidget(d.grid, 0, 0, 1, 6);
    listingLayout->addWidget(d.debitTotal, 1, 1);
    listingLayout->addWidget(d.creditTotal, 1, 2);
    listingLayout->addWidget(new clabel("BALANCE", listingBox), 1, 3);
    listingLayout->addWidget(d.balance, 1, 4);
    auto* listingButtons = new QHBoxLayout;
    for (ccommandbutton* b :
         {d.newButton, d.modify, d.remove, d.recall, d.print, d.update, d.cancel})
        listingButtons->addWidget(b);
    listingLayout->addLayout(listingButtons, 2, 0, 1, 6);

    // --- receivable, payable, batch ---------------------------------------
    auto* receivableBox = new QGroupBox("ACCOUNTS RECEIVABLE", this);
    auto* receivable = new QGridLayout(receivableBox);
    d.customerButton = button(receivableBox, "cmdCustomer", "...");
    // The two pickers share their caption; each is known by its panel.
    d.customerButton->setAccessibleName("ACCOUNTS RECEIVABLE ...");
    d.customerName = textBox(receivableBox, "txtCustomerName", Type::Character, 60);
    d.customerNumber = textBox(receivableBox, "txtCustomerNumber", Type::Character, 17);
    d.customerInfo = new ceditbox(receivableBox);
    d.customerInfo->setObjectName("edtCustomerInfo");
    d.customerInfo->setReadOnly(true);
    d.customerInfo->setVisibleRows(5);
    // The boxes beside each picker show what it picked.
    d.customerName->setAccessibleName("Customer name");
    d.customerNumber->setAccessibleName("Customer number");
    d.customerInfo->setAccessibleName("Customer details");
    receivable->addWidget(d.customerButton, 0, 0);
    receivable->addWidget(d.customerName, 0, 1);
    receivable->addWidget(d.customerNumber, 0, 2);
    receivable->addWidget(d.customerInfo, 1, 0, 1, 3);
    auto* payableBox = new QGroupBox("ACCOUNTS PAYABLE", this);
    auto* payable = new QHBoxLayout(payableBox);
    d.supplierButton = button(payableBox, "cmdSupplier", "...");
    d.supplierButton->setAccessibleName("ACCOUNTS PAYABLE ...");
    d.supplierName = textBox(payableBox, "txtSupplierName", Type::Character, 45);
    d.supplierName->setAccessibleName("Supplier name");
    payable->addWidget(d.supplierButton);
    payable->addWidget(d.supplierName);
    d.batch = textBox(this, "txtBatch", Type::Character, 6);
    for (ctextbox* box : {d.customerName, d.customerNumber, d.supplierName, d.batch})
        box->setReadOnly(true);
    auto* batchRow = new QHBoxLayout;
    batchRow->addWidget(new clabel("BATCH NO.", this));
    batchRow->addWidget(d.batch);
    batchRow->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(receivableBox);
    side->addWidget(payableBox);
    side->addLayout(batchRow);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(d.entryBox, 3);
    top->addLayout(side, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listingBox, 1);

    // --- behaviour ----------------------------------------------------------
    connect(d.newButton, &QPushButton::clicked, this, &gl_frm2::newLine);
    connect(d.accept, &QPushButton::clicked, this, &gl_frm2::acceptLine);
    connect(d.entryCancel, &QPushButton::clicked, this, &gl_frm2::cancelLine);
    connect(d.modify, &QPushButton::clicked, this, &gl_frm2::modifyLine);
    connect(d.remove, &QPushButton::clicked, this, &gl_frm2::deleteLines);
    connect(d.recall, &QPushButton::clicked, this, &gl_frm2::recallBatch);
    connect(d.print, &QPushButton::clicked, this, &gl_frm2::printBatch);
    connect(d.update, &QPushButton::clicked, this, &gl_frm2::updateBatch);
    connect(d.cancel, &QPushButton::clicked, this, &gl_frm2::cancelBatch);
    connect(d.customerButton, &QPushButton::clicked, this, &gl_frm2::chooseCustomer);
    connect(d.supplierButton, &QPushButton::clicked, this, &gl_frm2::chooseSupplier);

    connect(d.date, &QWidget::customContextMenuRequested, this, [this] {
        const Date chosen = shell::ui::calc_dt::pick(this->context(), kTitle);
        if (!chosen.isEmpty()) d_->date->setValue(Value::date(chosen));
    });
    connect(d.debit, &QComboBox::currentIndexChanged, this, [this] {
        State& d = *d_;
        if (d.loading) return;
        const std::string code = toStd(d.debit->value());
        if (code.empty()) {
            d.debitAmount->setValue(Value::numeric(Decimal()));
            d.debitAmount->setEnabled(false);
            d.deposit->setChecked(false);
            return;
        }
        d.accountName->setCaption(toQt(d.nameOf(code)));
        d.debitAmount->setEnabled(true);
        d.deposit->setChecked(d.accounts.isBank(code));
    });
    connect(d.credit, &QComboBox::currentIndexChanged, this, [this] {
        State& d = *d_;
        if (d.loading) return;
        const std::string code = toStd(d.credit->value());
        if (code.empty()) {
            d.creditAmount->setValue(Value::numeric(Decimal()));
            d.creditAmount->setEnabled(false);
            d.cheque->setChecked(false);
            return;
        }
        d.accountName->setCaption(toQt(d.nameOf(code)));
        d.creditAmount->setEnabled(true);
        d.cheque->setChecked(d.accounts.isBank(code));
    });
    // An account chosen in the open list moves the focus on: to its amount
    // (the cheque number for a bank account on the credit side), or past a
    // side left blank. Stepping through the closed box with the keyboard
    // keeps the focus in the box, so that the next key reaches the next
    // account; Tab then goes on.
    connect(d.debit, &QComboBox::activated, this, [this] {
        State& d = *d_;
        if (!std::exchange(d.pickedInList, false)) return;
        (d.debitAmount->isEnabled() ? static_cast<QWidget*>(d.debitAmount) : d.credit)->setFocus();
    });
    connect(d.credit, &QComboBox::activated, this, [this] {
        State& d = *d_;
        if (!std::exchange(d.pickedInList, false)) return;
        if (!d.creditAmount->isEnabled())
            d.cheque->setFocus();
        else
            (d.cheque->isChecked() ? static_cast<QWidget*>(d.chequeNumber) : d.creditAmount)
                ->setFocus();
    });
    for (ccombobox* account : {d.debit, d.credit}) {
        account->installEventFilter(this);
        account->view()->installEventFilter(this);
        account->view()->viewport()->installEventFilter(this);
    }
    connect(d.cheque, &QCheckBox::toggled, this, [this](bool on) {
        State& d = *d_;
        if (!on) d.chequeNumber->setValue(Value::character(""));
        d.chequeNumber->setEnabled(on);
    });

    d.date->valid = [this](ctextbox& box) {
        const std::optional<Value> value = box.value();
        return value && dateAccepted(value->asDate());
    };
    d.control->valid = [this](ctextbox& box) {
        const std::optional<Value> value = box.value();
        if (!value || trimmed(value->asString()).empty()) return true;
        const VehicleMatch match = findVehicle(*session(), d_->vehicleContext(), value->asString());
        if (match.where == VehicleMatch::Where::None)
            messages().messageBox(
                "The CONTROL NO. is NON-EXISTANT as [ V.I.N. or STOCK NO. ] in Vehicle Inventory "
                "Master File\nPlease VERIFY your entry prior to proceeding.",
                mb::kOk + mb::kStop, "Warning");
        return true;
    };
    for (QWidget* recallable : {static_cast<QWidget*>(d.type), static_cast<QWidget*>(d.description),
                                static_cast<QWidget*>(d.control)})
        recallable->installEventFilter(this);
    d.accept->installEventFilter(this);
}

gl_frm2::~gl_frm2() = default;

bool gl_frm2::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* sessionPtr = session();
    if (!sessionPtr) return false;
    db::Session& db = *sessionPtr;
    db.setCentury(true);
    db.setDeleted(true);
    if (app()) d.live = &app()->globals();
    const std::string company = toStd(d.globals().gcdealercode);

    const auto calendar = shell::FiscalCalendar::ofCompany(db);
    if (!calendar) return false;
    const auto month = calendar->monthOf(fiscalYearCode(d.year), d.period);
    if (!month) return false;
    d.entryMonth = month->month;
    d.entryYear = month->year;
    if (const auto first = calendar->monthOf(fiscalYearCode(d.year), 1))
        d.yearStart = Date::fromYmd(first->year, first->month, 1);
    if (isPeriodClosed(db, d.year, d.period)) {
        showMessage(periodClosedMessage(d.period));
        return false;
    }
    d.accounts = get_bankcodes(db, company);
    if (!d.accounts.found) {
        // Another company's record in a shared folder is not this company's.
        showMessage(integrationOffMessage());
        return false;
    }
    d.db = &db;
    d.company = company;
    d.offerAccounts();

    d.listing = &db.createCursor("tmp_listing", listingStructure("tmp_listing"));
    d.recallListing = &db.createCursor("recall_listing", listingStructure("recall_listing"));
    d.grid->setreadonly(true);
    // Columns wide enough for what they hold (the description for its
    // first thirty characters); the amounts, kept as text, stand right.
    QList<framework::ui::cgridcolumn> columns;
    for (const auto& [field, header, width] : {std::tuple{"t100", "Date", 10},
                                               {"t101", "Type", 3},
                                               {"t102", "Description", 30},
                                               {"t103", "Acct #", 8},
                                               {"t104x", "Debit", kAmountWidth},
                                               {"t105", "Acct #", 8},
                                               {"t106x", "Credit", kAmountWidth},
                                               {"t107", "Chk", 1},
                                               {"t108", "Dep", 1},
                                               {"t110", "Control No.", 17},
                                               {"t110x", "AS", 15}}) {
        framework::ui::cgridcolumn column;
        column.field = field;
        column.header = header;
        column.width = width;
        if (column.field == "t104x" || column.field == "t106x") column.alignment = Qt::AlignRight;
        columns << column;
    }
    d.grid->lcentury = true;
    d.grid->setRecordSource(d.listing, columns);
    // The listing shows eight lines before it scrolls.
    d.grid->setMinimumHeight(d.grid->horizontalHeader()->sizeHint().height() +
                             8 * d.grid->verticalHeader()->defaultSectionSize() +
                             d.grid->horizontalScrollBar()->sizeHint().height() +
                             2 * d.grid->frameWidth());

    for (QWidget* w :
         std::initializer_list<QWidget*>{d.accept, d.entryCancel, d.modify, d.remove, d.recall,
                                         d.print, d.update, d.customerButton, d.supplierButton})
        w->setEnabled(false);
    clearBox();
    d.entryBox->setEnabled(false);

    if (d.givenBatch.empty()) {
        d.batch->setValue(Value::character(expectedBatchNumber(db, company)));
    } else {
        d.batchNumber = d.givenBatch;
        d.batch->setValue(Value::character(d.batchNumber));
        LoadedBatch loaded = loadbatchdata(db, company, d.postedYear, d.batchNumber, d.lastLineId);
        db.use(journalTable(d.postedYear), "gl110_batch");
        if (!reserveBatch(db, loaded, "gl110_batch")) {
            showMessage(batchBeingModifiedMessage(d.batchNumber));
            return false;
        }
        for (const BatchRow& row : loaded.rows) {
            d.listing->append(listingValues(row));
            d.recallListing->append(listingValues(row));
        }
        d.original = std::move(loaded);
        d.touched = true;
        d.grid->requery();
        selectLastRow();
        for (QWidget* w : {d.remove, d.modify, d.print, d.update, d.recall}) w->setEnabled(true);
        recall_totals();
    }
    watchEdits();
    return true;
}

bool gl_frm2::QueryUnload() {
    // A new batch with nothing typed and no line closes without a question.
    if (isReleased() || (!d_->touched && !hasEdits() && listedRecnos().empty())) return true;
    return askYesNo(
        " [G/L BATCH] \nARE YOU SURE YOU WANT TO CANCEL and EXIT?\n*WARNING*  ALL BATCH ENTRIES "
        "WILL BE LOST!",
        mb::kQuestion);
}

bool gl_frm2::eventFilter(QObject* watched, QEvent* event) {
    State& d = *d_;
    const auto inAccountList = [&] {
        for (const ccombobox* account : {d.debit, d.credit})
            if (watched == account->view() || watched == account->view()->viewport()) return true;
        return false;
    };
    if (event->type() == QEvent::MouseButtonRelease && inAccountList()) d.pickedInList = true;
    // "Accept" cannot take a cheque line without its number: reaching the
    // button then goes on to the cheque number.
    if (event->type() == QEvent::FocusIn && watched == d.accept && d.cheque->isChecked() &&
        d.chequeNumber->text().trimmed().isEmpty())
        d.chequeNumber->setFocus();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == d.debit || watched == d.credit) d.pickedInList = false;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && inAccountList())
            d.pickedInList = true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == d.type && d.type->value().isEmpty())
                d.type->setValue(toQt(d.recallType));
            if (watched == d.description && d.description->text().trimmed().isEmpty())
                d.description->setValue(Value::character(d.recallDescription));
            if (watched == d.control && d.control->text().trimmed().isEmpty())
                d.control->setValue(Value::character(d.recallControl));
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// --- the data entry box -----------------------------------------------------

void gl_frm2::clearBox() {
    State& d = *d_;
    d.loading = true;
    d.date->setValue(Value::date(d.recallDate));
    d.type->setCurrentIndex(-1);
    d.description->setValue(Value::character(""));
    d.debit->setValue(QString());
    d.credit->setValue(QString());
    d.debitAmount->setValue(Value::numeric(Decimal()));
    d.creditAmount->setValue(Value::numeric(Decimal()));
    d.debitAmount->setEnabled(false);
    d.creditAmount->setEnabled(false);
    d.cheque->setChecked(false);
    d.chequeNumber->setValue(Value::character(""));
    d.chequeNumber->setEnabled(false);
    d.deposit->setChecked(false);
    d.carriedCheque->setChecked(false);
    d.carriedDeposit->setChecked(false);
    d.control->setValue(Value::character(""));
    d.kind->setCurrentIndex(-1);
    d.accountName->setCaption(QString());
    d.loading = false;
}

void gl_frm2::closeBox() {
    State& d = *d_;
    clearBox();
    d.entryBox->setEnabled(false);
    d.accept->setEnabled(false);
    d.entryCancel->setEnabled(false);
    d.newButton->setEnabled(true);
    if (d.editingId) d.offerAccounts();
    d.editingId.reset();
}

void gl_frm2::newLine() {
    State& d = *d_;
    clearBox();
    d.entryBox->setEnabled(true);
    d.accept->setEnabled(true);
    d.entryCancel->setEnabled(true);
    d.newButton->setEnabled(false);
    d.date->setFocus();
}

BatchRow gl_frm2::boxRow() const {
    const State& d = *d_;
    BatchRow row;
    const std::optional<Value> date = d.date->value();
    row.date = date ? date->asDate() : Date();
    row.type = toStd(d.type->value());
    row.description = toStd(d.description->text());
    const auto amount = [](const ctextbox* box) {
        const std::optional<Value> v = box->value();
        return v ? v->asDecimal() : Decimal();
    };
    row.debitAccount = toStd(d.debit->value());
    if (row.hasDebit()) row.debitAmount = amount(d.debitAmount);
    row.creditAccount = toStd(d.credit->value());
    if (row.hasCredit()) row.creditAmount = amount(d.creditAmount);
    row.cheque = d.cheque->isChecked();
    row.carriedCheque = d.carriedCheque->isChecked();
    row.deposit = d.deposit->isChecked();
    row.carriedDeposit = d.carriedDeposit->isChecked();
    row.chequeNumber = trimmed(toStd(d.chequeNumber->text()));
    row.controlNumber = trimmed(toStd(d.control->text()));
    row.kind = costKindFromText(toStd(d.kind->currentText()));
    return row;
}

bool gl_frm2::dateAccepted(Date date) {
    const State& d = *d_;
    const DateVerdict verdict = checkEntryDate(date, d.entryMonth, d.entryYear, d.supervisor());
    if (verdict == DateVerdict::OutsideEntryMonth)
        showMessage(entryMonthMessage(d.entryMonth, d.entryYear));
    if (verdict != DateVerdict::Accepted) return false;
    // A date of an earlier fiscal year is asked about once.
    if (beforeEntryYear(date, d.yearStart) && !(date == d.earlierDateTaken)) {
        if (!askYesNo(toQt(earlierYearQuestion(date, d.yearStart)), mb::kQuestion)) return false;
        d_->earlierDateTaken = date;
    }
    return true;
}

void gl_frm2::acceptLine() {
    State& d = *d_;
    if (!d.entryBox->isEnabled()) return;
    BatchRow row = boxRow();
    if (!dateAccepted(row.date)) {
        d.date->setFocus();
        return;
    }
    EntryRights rights;
    rights.newBatch = d.newBatch();
    rights.userId = toStd(d.globals().gcid);
    rights.controlRight =
        d.globals().userMay(kControlRightA) || d.globals().userMay(kControlRightB);
    const LineCheck check = checkEntryLine(row, d.accounts, rights);
    if (check.receivableControl) d.customerButton->setEnabled(true);
    if (check.payableControl) d.supplierButton->setEnabled(true);
    switch (check.verdict) {
        case LineCheck::Verdict::Incomplete:
            if (row.cheque) d.chequeNumber->setFocus();
            return;
        case LineCheck::Verdict::Refused:
            if (check.lookupsDisabled) {
                d.customerButton->setEnabled(false);
                d.supplierButton->setEnabled(false);
            }
            showMessage(check.message);
            return;
        case LineCheck::Verdict::Confirm:
            if (!askYesNo(toQt(check.message.text), check.message.icon)) return;
            break;
        case LineCheck::Verdict::Accepted:
            break;
    }

    if (d.editingId) {
        row.lineId = *d.editingId;
        const int id = row.lineId;
        if (d.listing->locate([id](const db::Cursor& c) { return c.integer("tid") == id; }))
            d.listing->replace(listingValues(row));
    } else {
        // The recall values and the line id change only once the line is
        // listed: a line the list refuses leaves them as they were.
        row.lineId = d.lastLineId + 1;
        d.listing->append(listingValues(row));
        d.lastLineId = row.lineId;
        d.recallDate = row.date;
        d.recallType = row.type;
        d.recallDescription = row.description;
        d.recallControl = row.controlNumber;
    }
    d.grid->requery();
    selectLastRow();
    recall_totals();
    closeBox();
    for (QWidget* w : {d.remove, d.modify, d.recall}) w->setEnabled(true);
}

void gl_frm2::cancelLine() {
    State& d = *d_;
    const bool editing = d.editingId.has_value();
    closeBox();
    if (editing) {
        for (QWidget* w : {d.modify, d.remove, d.print, d.update, d.recall}) w->setEnabled(true);
        recall_totals();
    }
}

// --- working on the list ----------------------------------------------------

std::vector<long long> gl_frm2::listedRecnos() const {
    std::vector<long long> recnos;
    d_->listing->scan([&](db::Cursor& row) { recnos.push_back(row.recno()); });
    return recnos;
}

std::vector<BatchRow> gl_frm2::listedRows() const {
    std::vector<BatchRow> rows;
    d_->listing->scan([&](db::Cursor& row) { rows.push_back(rowOf(row)); });
    return rows;
}

std::vector<long long> gl_frm2::selectedRecnos() const {
    const std::vector<long long> recnos = listedRecnos();
    std::set<int> rows;
    if (d_->grid->selectionModel())
        for (const QModelIndex& index : d_->grid->selectionModel()->selectedRows())
            rows.insert(index.row());
    std::vector<long long> selected;
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(recnos.size())) selected.push_back(recnos[r]);
    return selected;
}

void gl_frm2::selectLastRow() {
    const int rows = d_->grid->model() ? d_->grid->model()->rowCount() : 0;
    if (rows > 0) d_->grid->selectRow(rows - 1);
}

void gl_frm2::modifyLine() {
    State& d = *d_;
    const std::vector<long long> selected = selectedRecnos();
    if (selected.empty()) return;
    d.listing->go(selected.back());
    const BatchRow row = rowOf(*d.listing);
    clearBox();
    d.offerAccounts({trimmed(row.debitAccount), trimmed(row.creditAccount)});
    d.loading = true;
    d.date->setValue(Value::date(row.date));
    d.type->setValue(toQt(row.type));
    d.description->setValue(Value::character(row.description));
    d.debit->setValue(toQt(row.debitAccount));
    d.credit->setValue(toQt(row.creditAccount));
    d.debitAmount->setEnabled(row.hasDebit());
    d.debitAmount->setValue(Value::numeric(row.debitAmount));
    d.creditAmount->setEnabled(row.hasCredit());
    d.creditAmount->setValue(Value::numeric(row.creditAmount));
    d.cheque->setChecked(row.cheque);
    d.chequeNumber->setEnabled(row.cheque);
    d.chequeNumber->setValue(Value::character(row.chequeNumber));
    d.deposit->setChecked(row.deposit);
    d.carriedCheque->setChecked(row.carriedCheque);
    d.carriedDeposit->setChecked(row.carriedDeposit);
    d.control->setValue(Value::character(row.controlNumber));
    if (row.kind == CostKind::None)
        d.kind->setCurrentIndex(-1);
    else
        d.kind->setValue(toQt(std::string(costKindText(row.kind))));
    d.accountName->setCaption(
        toQt(d.nameOf(row.hasDebit() ? row.debitAccount : row.creditAccount)));
    d.loading = false;
    d.editingId = row.lineId;
    for (QWidget* w : {d.modify, d.remove, d.print, d.update, d.recall, d.newButton})
        w->setEnabled(false);
    d.entryBox->setEnabled(true);
    d.accept->setEnabled(true);
    d.entryCancel->setEnabled(true);
}

void gl_frm2::deleteLines() {
    State& d = *d_;
    const std::vector<long long> selected = selectedRecnos();
    if (selected.empty()) return;
    if (!askYesNo(" [G/L BATCH] \nARE YOU SURE YOU WANT TO DELETE and RE-START?\n*WARNING*  ALL "
                  "BATCH ENTRIES WILL BE LOST!",
                  mb::kQuestion))
        return;
    for (long long recno : selected) {
        d.listing->go(recno);
        d.listing->markDeleted();
    }
    d.touched = true;
    d.grid->requery();
    recall_totals();
}

void gl_frm2::recallBatch() {
    State& d = *d_;
    if (!askYesNo("DO YOU WISH TO *RECALL* ALL CHANGES MADE TO THIS BATCH AND REVERT BACK TO THE "
                  "ORIGINAL JOURNAL ENTRIES ?",
                  mb::kQuestion))
        return;
    for (long long recno : listedRecnos()) {
        d.listing->go(recno);
        d.listing->markDeleted();
    }
    d.recallListing->scan([&](db::Cursor& row) { d.listing->appendFrom(row); });
    d.grid->requery();
    selectLastRow();
    recall_totals();
}

void gl_frm2::recall_totals() {
    State& d = *d_;
    const BatchTotals totals = ledger::recall_totals(listedRows());
    d.debitTotal->setValue(Value::numeric(totals.debits));
    d.creditTotal->setValue(Value::numeric(totals.credits));
    d.balance->setValue(Value::character("$" + totals.difference().toString(2)));
    QPalette palette = d.balance->palette();
    palette.setColor(QPalette::Text, totals.debitsShort() ? Qt::red : Qt::black);
    d.balance->setPalette(palette);
    d.print->setEnabled(totals.balanced());
    d.update->setEnabled(totals.balanced() || d.supervisor());
}

// --- printing and posting ---------------------------------------------------

void gl_frm2::printBatch() {
    State& d = *d_;
    const std::vector<BatchRow> rows = listedRows();
    const BatchTotals totals = ledger::recall_totals(rows);
    if (!d.supervisor() && !totals.balanced()) {
        showMessage(batchNotInBalanceMessage());
        return;
    }
    db::Session& db = *session();
    if (d.batchNumber.empty()) {
        d.batchNumber =
            get_batch_number(db, toStd(d.globals().gcdealercode), shell::Drawer::JournalEntry);
        d.batch->setValue(Value::character(d.batchNumber));
    }
    BatchListHeader header;
    header.companyName = toStd(d.globals().gcdealername);
    header.companyAddress = toStd(d.globals().gcaddress);
    header.batchNumber = d.batchNumber;
    header.period = d.period;
    header.debits = totals.debits;
    header.credits = totals.credits;
    printBatchList(context(), db, header, "tmp_listing");
}

void gl_frm2::updateBatch() {
    State& d = *d_;
    if (d.posting) return;
    d.posting = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{d.posting};

    db::Session& db = *session();
    JournalEntry entry;
    entry.year = d.year;
    entry.period = d.period;
    entry.batchNumber = d.batchNumber;
    entry.rows = listedRows();
    entry.original = d.original ? &*d.original : nullptr;
    entry.customer = d.customer;
    entry.supplier = d.supplier;
    const PostingContext posting = d.postingContext();

    const std::vector<LedgerMessage> refusals = precheckJournalEntry(db, posting, entry);
    for (const LedgerMessage& message : refusals) showMessage(message);
    if (!refusals.empty()) return;

    const VehicleCostContext vehicles = d.vehicleContext();
    std::vector<VehicleOffer> accepted;
    for (VehicleOffer& offer : vehicleOffers(db, vehicles, entry))
        if (askYesNo(toQt(payablesNoteQuestion(offer.note)), mb::kExclamation))
            accepted.push_back(std::move(offer));

    const JournalEntryResult result =
        postJournalEntry(db, posting, vehicles, d.accounts, entry, accepted);
    if (!result.posted) {
        for (const LedgerMessage& message : result.messages) showMessage(message);
        return;
    }
    for (long long recno : listedRecnos()) {
        d.listing->go(recno);
        d.listing->markDeleted();
    }
    d.batchNumber.clear();
    // The closing note: it stays on the bar while the screen this one was
    // opened from comes forward again and closes.
    keepNote(toQt(postedEntryText(result)));
    release();
}

void gl_frm2::cancelBatch() {
    if (QueryUnload()) release();
}

// --- customer and supplier ------------------------------------------------------

void gl_frm2::chooseCustomer() {
    State& d = *d_;
    QVariant mode = kLookupMode;
    const QVariant chosen = framework::ui::DoForm(context(), "cu_srch", mode);
    const QString number = chosen.typeId() == QMetaType::QString ? chosen.toString() : "EXIT";
    d.customer.clear();
    d.customerName->setValue(Value::character(""));
    d.customerNumber->setValue(Value::character(""));
    d.customerInfo->setPlainText(QString());
    if (number.trimmed().isEmpty() || number == "EXIT") return;
    d.customer = toStd(number);
    const CustomerPanel panel =
        customerPanel(*session(), toStd(d.globals().gcdealercode), d.customer);
    if (!panel.found) return;
    d.customerName->setValue(Value::character(panel.name));
    d.customerNumber->setValue(Value::character(panel.number));
    QStringList lines;
    for (const std::string& line : panel.lines) lines << toQt(line);
    d.customerInfo->setPlainText(lines.join('\n'));
}

void gl_frm2::chooseSupplier() {
    State& d = *d_;
    QVariant mode = kLookupMode;
    const QVariant chosen = framework::ui::DoForm(context(), "su_srch", mode);
    const QString code = chosen.typeId() == QMetaType::QString ? chosen.toString() : "EXIT";
    d.supplier.clear();
    d.supplierName->setValue(Value::character(""));
    if (code.trimmed().isEmpty() || code == "EXIT") return;
    d.supplier = toStd(code);
    d.supplierName->setValue(Value::character(
        ledger::supplierName(*session(), toStd(d.globals().gcdealercode), d.supplier)));
}

// --- messages -----------------------------------------------------------------

void gl_frm2::showMessage(const LedgerMessage& message) {
    if (message.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(message.text), message.icon,
                                          toQt(message.title));
        return;
    }
    messages().messageBox(toQt(message.text), mb::kOk + message.icon, toQt(message.title));
}

bool gl_frm2::askYesNo(const QString& question, int icon) {
    return messages().messageBox(question, mb::kYesNo + icon + mb::kDefaultSecond, "Warning") ==
           mb::kAnswerYes;
}

void registerGl110Form(framework::ui::FormRegistry& registry) {
    registry.add<gl_frm2>("misc/gl110");
}

}  // namespace torq::ledger::ui
