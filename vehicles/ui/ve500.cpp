// The stock vehicle's cost lines.
#include "vehicles/ui/ve500.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/ui/calc_dt.h"

namespace torq::vehicles::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Starts at zero instead of empty, so a box nobody has typed in still reads as 0.00. The vehicle
// pack box is built here too, not just the two taxes.
ctextbox* taxBox(QWidget* parent, const char* name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, 10, 2);
    box->setInputMaskText("9999999.99");
    box->setValue(Value::numeric(Decimal()));
    return box;
}

// An argument that is absent and one that is not text give the same nullopt, so Init can read
// positions past the end of the list.
std::optional<std::string> textArgument(const QVariantList& list, int i) {
    if (i >= list.size() || list[i].typeId() != QMetaType::QString) return std::nullopt;
    return list[i].toString().toStdString();
}

}  // namespace

VE500::VE500(const FormContext& context, QVariant* argument)
    : CostLinesForm(context, CostTable::Stock) {
    setObjectName("frmVE500");
    setWindowTitle("Vehicle RO Costs");
    // A single argument is wrapped into a one-item list, so Init can read every argument by its
    // position.
    if (argument)
        arguments_ = argument->typeId() == QMetaType::QVariantList ? argument->toList()
                                                                   : QVariantList{*argument};
    lblTax1 = new clabel("$GST", grpEntry);
    txtTax1 = taxBox(grpEntry, "txtTax1");
    lblTax2 = new clabel("$PST", grpEntry);
    txtTax2 = taxBox(grpEntry, "txtTax2");
    cboGlCode = new ccombobox(grpEntry);
    cboGlCode->setObjectName("cboGlCode");
    cboGlCode->setColumnCount(2);
    entryLayout_->addWidget(lblTax1, 3, 2);
    entryLayout_->addWidget(txtTax1, 3, 3);
    entryLayout_->addWidget(lblTax2, 4, 2);
    entryLayout_->addWidget(txtTax2, 4, 3);
    entryLayout_->addWidget(new clabel("G/L Code", grpEntry), 4, 0);
    entryLayout_->addWidget(cboGlCode, 4, 1);
    lblPack = new clabel("Vehicle Pack, if any", this);
    txtPack = taxBox(this, "txtPack");
    entryLayout_->addWidget(lblPack, 5, 0);
    entryLayout_->addWidget(txtPack, 5, 1);
    txtPack->installEventFilter(this);
    txtRoDate->installEventFilter(this);
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    setRetVal(QVariant(false));
}

namespace {

// The company's active accounts but equity in account order: the first five
// characters of the account and thirty of its name. With `code`, the first
// of them whose shown account is `code` alone.
QList<QStringList> accountRows(db::Session& data, const std::string& company,
                               const QString* code = nullptr) {
    // The guard is taken before the two settings below are changed on the session, which is shared
    // with the rest of the form.
    db::Session::SettingsGuard guard(data);
    data.setDeleted(true);
    // The seek below may give just the company, or the company and the start of an account, so it
    // has to match a key that merely begins with that text.
    data.setExact(false);
    QList<QStringList> rows;
    db::Cursor& gl001 = data.use("gl001", "ve500_gl001");
    gl001.setOrder("GL001A");
    std::string key = company;
    // Keys compare at five characters: company "AB" becomes "AB   ", which keeps the loop below
    // from running on into the rows of "ABC".
    key.resize(5, ' ');
    // The accounts shown as `code` begin with it (blank ones sort first).
    const std::string from = code ? key + code->toStdString() : key;
    if (gl001.seek(from))
        for (; !gl001.eof() && gl001.padded("gl100") == key; gl001.skip()) {
            const QString account = toQt(gl001.text("gl101"));
            // Ends the search for one code once the ordered accounts can no longer match: at the
            // first account that does not begin with it or, for an empty code, at the first one
            // that is not blank.
            if (code && (code->isEmpty() ? !account.isEmpty() : !account.startsWith(*code))) break;
            // Skipped before the match is taken, so an inactive or equity account does not hide a
            // later one with the same first five characters.
            if (gl001.logical("gl1d8") || gl001.text("gl103") == "SHAREHOLDER'S EQUITY") continue;
            // Beginning with the code is not enough: for "12000", account "1200010" is shown as
            // "12000" and matches, but for "120" it is passed over. A code longer than five
            // characters finds nothing.
            if (code && account.left(5) != *code) continue;
            rows << QStringList{account.left(5), toQt(gl001.text("gl102")).left(30)};
            if (code) break;
        }
    data.close("ve500_gl001");
    return rows;
}

}  // namespace

// The order matters: the context comes first because permissions, company and country are read
// from it, and the slots, pack and customer must be set before localize and refresh use them.
bool VE500::Init() {
    if (!readContext()) return false;
    if (!cbaseform::Init()) return false;
    // The texts are cut into pieces of 15 and 17 characters. The first VIN is read below even when
    // no argument came, so splitSlots has to return at least one piece for a missing text.
    const auto ids = splitSlots(textArgument(arguments_, 0), 15);
    const auto vins = splitSlots(textArgument(arguments_, 1), 17);
    readOnly_ = arguments_.size() > 2 && arguments_[2].typeId() == QMetaType::Bool &&
                arguments_[2].toBool();
    Decimal pack;
    if (arguments_.size() > 3) {
        const int type = arguments_[3].typeId();
        // Other types, a number held as text included, leave the pack at zero. A number is rounded
        // to cents on its way to Decimal: 150.456 becomes "150.46".
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
            type == QMetaType::Float)
            pack = Decimal::parse(QString::number(arguments_[3].toDouble(), 'f', 2).toStdString());
    }
    customer_ = textArgument(arguments_, 4).value_or("");
    txtPack->setValue(Value::numeric(pack));
    setWindowTitle("Vehicle RO Costs - " + QString::fromStdString(vins[0]).trimmed());
    slots_ = resolveStockSlots(*session(), context_.prefix, ids, vins);

    // Two separate permissions: a user with 26 but not 6 sees the pack and cannot change it. A
    // hidden pack still counts, because pack() reads the box whether it is shown or not.
    txtPack->setEnabled(context_.userMay(6));
    lblPack->setVisible(context_.userMay(26));
    txtPack->setVisible(context_.userMay(26));

    // The account list: the company's active accounts but equity, then a
    // blank; read when the list is first wanted, the chosen account alone
    // until then.
    {
        // The readers run after Init has returned, so they hold their own copy of the company and
        // the session pointer, which must stay valid as long as the list can be read.
        db::Session* data = session();
        const std::string company = context_.company;
        ccombobox::RowReader reader;
        reader.all = [data, company] {
            QList<QStringList> rows = accountRows(*data, company);
            rows << QStringList{QString(), QString()};
            return rows;
        };
        reader.one = [data, company](const QString& code) -> std::optional<QStringList> {
            const QList<QStringList> rows = accountRows(*data, company, &code);
            if (!rows.isEmpty()) return rows.front();
            // The blank choice is valid even when no account row is blank; any other code without
            // a usable account gives nullopt.
            if (code.isEmpty()) return QStringList{QString(), QString()};
            return std::nullopt;
        };
        cboGlCode->setRowReader(std::move(reader));
    }
    localize();
    showListing(refresh());
    idle();
    return true;
}

void VE500::localize() {
    const bool usa = context_.country == "USA";
    lblTax1->setCaption(usa ? "Tax $" : "$GST");
    lblTax2->setVisible(!usa);
    txtTax2->setVisible(!usa);
    // The block needs both a customer and permission 1, while the costs are worked out for any
    // customer; without one, an empty UnitCosts is passed.
    const bool block = !customer_.empty() && context_.userMay(1);
    UnitCosts costs;
    if (!customer_.empty()) costs = stockUnitCosts(*session(), context_, slots_.vins[0], customer_);
    showUnits(costs, block);
}

Decimal VE500::pack() const {
    const auto v = txtPack->value();
    return v ? v->asDecimal() : Decimal();
}

CostListing VE500::refresh() {
    return refreshStockCosts(*session(), context_, slots_, pack(), customer_);
}

// Lists again only if the pack differs from its value on entry. The new value is then remembered,
// so leaving again without a change does no work.
void VE500::leavePack() {
    if (pack() == packOnEntry_) return;
    showListing(refresh());
    packOnEntry_ = pack();
}

void VE500::pickDate() {
    // An event filter sees the mouse press before the box does, even when the box is disabled, so
    // the state is tested here.
    if (!txtRoDate->isEnabled()) return;
    const Date chosen = shell::ui::calc_dt::pick(this->context(), "VEHICLE RO COSTS");
    if (!chosen.isEmpty()) txtRoDate->setValue(Value::date(chosen));
    txtRoDate->setFocus();
}

bool VE500::eventFilter(QObject* watched, QEvent* event) {
    // Both focus events still go on to the base filter; the right click on the date is consumed.
    if (watched == txtPack && event->type() == QEvent::FocusIn) packOnEntry_ = pack();
    if (watched == txtPack && event->type() == QEvent::FocusOut) leavePack();
    if (watched == txtRoDate && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        pickDate();
        return true;
    }
    return CostLinesForm::eventFilter(watched, event);
}

void VE500::enableExtra(bool on) {
    const bool payables = context_.integratesPayables();
    txtTax1->setEnabled(on && payables);
    txtTax2->setEnabled(on && payables);
    cboGlCode->setEnabled(on && payables);
}

void VE500::clearExtra() {
    txtTax1->setValue(Value::numeric(Decimal()));
    txtTax2->setValue(Value::numeric(Decimal()));
    cboGlCode->setValue(QString());
}

void VE500::loadExtra(const CostEntry& e) {
    txtTax1->setValue(Value::numeric(e.firstTax));
    txtTax2->setValue(Value::numeric(e.secondTax));
    // If the box does not accept the line's account it is set blank, and fillExtra then reads an
    // empty account.
    if (!cboGlCode->setValue(toQt(e.account))) cboGlCode->setValue(QString());
}

void VE500::fillExtra(CostEntry& e) const {
    const auto t1 = txtTax1->value();
    const auto t2 = txtTax2->value();
    e.firstTax = t1 ? t1->asDecimal() : Decimal();
    // isVisible is also false while a parent is hidden, so the country is tested as well. In the
    // USA, where localize hides the box, the second tax is stored as zero even if loadExtra put an
    // amount there.
    e.secondTax = txtTax2->isVisible() || context_.country != "USA"
                      ? (t2 ? t2->asDecimal() : Decimal())
                      : Decimal();
    e.account = cboGlCode->value().trimmed().toStdString();
}

// True means the line was written. A refusal, a No or a database error gives false, and the
// questions are asked for new lines only.
bool VE500::save(const CostEntry& e, bool isNew, long long recno) {
    try {
        if (isNew) {
            // Each flag records a question answered Yes. The check runs again with both flags
            // until it returns Ok: a Yes to AskNoAccount sets account, and the next pass can still
            // ask about a zero total.
            bool account = false, zero = false;
            for (;;) {
                const AcceptCheck check = nextAcceptCheck(context_, e, account, zero);
                if (check == AcceptCheck::Ok) break;
                if (check == AcceptCheck::Incomplete) return false;
                // Any result other than Ok, Incomplete and AskNoAccount is handled as the
                // zero-total question, so a new AcceptCheck value needs its own branch here.
                const bool noAccount = check == AcceptCheck::AskNoAccount;
                const QString detail =
                    noAccount ? "( G/L APPLICATION = <NOT-DEFINED> )" : "( PAYABLE TOTAL = $0.00 )";
                // No is the default button. Anything but Yes writes nothing and puts the focus on
                // the field in question.
                if (messages().messageBox("DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   " + detail,
                                          mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                          "Update Warning") != mb::kAnswerYes) {
                    (noAccount ? static_cast<QWidget*>(cboGlCode) : txtRoCost)->setFocus();
                    return false;
                }
                (noAccount ? account : zero) = true;
            }
            addStockLine(*session(), context_, slots_, pack(), customer_, e);
            return true;
        }
        const ChangedLine changed =
            changeStockLine(*session(), context_, slots_, pack(), customer_, recno, e);
        // A refusal comes back as a value with its own message, apart from the database errors
        // caught below.
        if (changed.refused) {
            messages().messageBox(toQt(changed.refused->message), mb::kOk + mb::kStop, "Warning");
            return false;
        }
        return true;
    } catch (const db::DbError& error) {
        messages().messageBox(QString::fromUtf8(error.what()), mb::kOk + mb::kStop, "Warning");
        return false;
    }
}

// Asks nothing and catches nothing: the question is in deleteQuestion, and a DbError passes to the
// caller.
void VE500::removeLine(long long recno) {
    deleteStockLine(*session(), context_, slots_, pack(), customer_, recno);
}

bool VE500::deleteQuestion() {
    const QString text =
        context_.integratesPayables()
            ? "VEHICLE RO COST RECORDS ARE INTEGRATED WITH ACCOUNTS PAYABLE\n(ACCOUNTS PAYABLE "
              "and/or GENERAL LEDGER REQUIRES TO BE UPDATED ACCORDINGLY)\n\nARE YOU SURE YOU WANT "
              "TO DELETE?"
            : "ARE YOU SURE YOU WANT TO DELETE?";
    return messages().messageBox(text, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

void registerVe500Form(FormRegistry& forms) {
    forms.add<VE500>("misc/ve500");
    // As the vehicle master opens it on its vehicle: the stock number, the
    // VIN, read-only or not, the pack and no note.
    forms.opening(
        "misc/ve500",
        {"ve_auto: a vehicle", [](const FormContext& c) {
             const auto row = firstRow(c, "ve001", "VE001A", {"ve100", "ve107", "ve144"});
             if (!row) return std::optional<QVariant>();
             // The positions must match those Init reads. The pack is turned into a double because
             // Init would take a text there as zero, and the empty last text means no customer.
             return std::optional<QVariant>(QVariantList{row->texts[0], row->texts[1], false,
                                                         row->texts[2].toDouble(), QString()});
         }});
}

}  // namespace torq::vehicles::ui
