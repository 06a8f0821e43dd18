// The batch header and its steps, the part look-up and check, the line's
// buttons and states, its booking and the log of the parts batch screens.
#include "parts/ui/stock_batch_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;

StockBatchScreen::StockBatchScreen(const FormContext& context, const BatchScreenKind& kind)
    : cbaseform(context), kind_(kind) {
    setModalForm(true);
    setWindowTitle(kind.title);
    setObjectName(kind.name);
    lAutoCenter = true;
    lSavePosition = false;
}

std::pair<QGroupBox*, QGridLayout*> StockBatchScreen::makeMasterBox(
    const QList<QStringList>& types) {
    auto* master = new QGroupBox(" Data Entry Box - Master ", this);
    auto* m = new QGridLayout(master);
    txtBatch = box(master, "txtBatch", 6, true);
    txtDate = box(master, "txtDate", 10);
    cmbType = new ccombobox(master);
    cmbType->setObjectName("cmbType");
    cmbType->setRows(types);
    txtReference = box(master, "txtReference", 7);
    txtDescription = box(master, "txtDescription", 45);
    m->addWidget(new clabel("Batch", master), 0, 0);
    m->addWidget(txtBatch, 0, 1);
    m->addWidget(new clabel("Date", master), 1, 0);
    m->addWidget(txtDate, 1, 1);
    m->addWidget(new clabel("Type", master), 2, 0);
    m->addWidget(cmbType, 2, 1);
    m->addWidget(new clabel("Reference", master), 3, 0);
    m->addWidget(txtReference, 3, 1);
    m->addWidget(new clabel("Description", master), 4, 0);
    m->addWidget(txtDescription, 4, 1, 1, 3);
    cmdNewBatch = button(master, "Create NEW Batch", "cmdNewBatch");
    m->addWidget(cmdNewBatch, 0, 2);
    addBatchStarter(cmdNewBatch);
    return {master, m};
}

std::pair<QGroupBox*, QGridLayout*> StockBatchScreen::makeDetailBox(QVBoxLayout* layout,
                                                                    QGroupBox* master,
                                                                    QGridLayout* m) {
    cmdAccept = button(master, "Accept BATCH and ENTER PARTS", "cmdAccept");
    cmdCancelBatch = button(master, "CANCEL", "cmdCancelBatch");
    m->addWidget(cmdAccept, 1, 2);
    m->addWidget(cmdCancelBatch, 1, 3);
    layout->addWidget(master);
    auto* detail = new QGroupBox(" Data Entry Box - Detail ", this);
    auto* d = new QGridLayout(detail);
    txtPartNumber = box(detail, "txtPartNumber", kPartNumberWidth);
    txtPartDescription = box(detail, "txtPartDescription", 0, true);
    d->addWidget(new clabel("Part Number", detail), 0, 0);
    d->addWidget(txtPartNumber, 0, 1);
    d->addWidget(new clabel("Description", detail), 1, 0);
    d->addWidget(txtPartDescription, 1, 1, 1, 3);
    return {detail, d};
}

void StockBatchScreen::addCaptioned(QGridLayout* d, int row,
                                    std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    for (const auto& [caption, widget] : rows) {
        d->addWidget(new clabel(caption, d->parentWidget()), row, 0);
        d->addWidget(widget, row++, 1);
    }
}

void StockBatchScreen::endDetailBox(QVBoxLayout* layout, QGroupBox* detail, QGridLayout* d, int row,
                                    int column) {
    cmdPartSearch = button(detail, "PART NUMBER SEARCH", "cmdPartSearch");
    d->addWidget(cmdPartSearch, row, column);
    layout->addWidget(detail);
}

void StockBatchScreen::addLineButtons(QVBoxLayout* layout, const char* saveName,
                                      const char* undoName, const QString& printCaption,
                                      const QStringList& logHeadings) {
    auto* buttons = new QHBoxLayout;
    cmdAddEntry = button(this, "Add Entry", "cmdAddEntry");
    cmdSaveLine = button(this, "SAVE PART NUMBER and QUANTITY", saveName);
    cmdUndoLine = button(this, "CANCEL", undoName);
    cmdPrint = button(this, printCaption, "cmdPrint");
    cmdExit = button(this, "Exit", "cmdExit");
    for (ccommandbutton* b : {cmdAddEntry, cmdSaveLine, cmdUndoLine, cmdPrint, cmdExit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    addLog(layout, logHeadings);
    wireSteps();
}

void StockBatchScreen::wireSteps() {
    connect(cmdNewBatch, &QPushButton::clicked, this, [this] { newBatch(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { acceptBatch(); });
    connect(cmdCancelBatch, &QPushButton::clicked, this, [this] { cancelBatch(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(cmdSaveLine, &QPushButton::clicked, this, [this] { saveLine(); });
    connect(cmdUndoLine, &QPushButton::clicked, this, [this] { undoLine(); });
    connect(cmdPartSearch, &QPushButton::clicked, this, [this] { partSearch(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
    connect(txtPartNumber, &QLineEdit::editingFinished, this, [this] { partNumberLeft(); });
    connect(txtQuantity, &QLineEdit::editingFinished, this, [this] { quantityLeft(); });
    txtQuantity->installEventFilter(this);
}

void StockBatchScreen::addBatchStarter(ccommandbutton* button) {
    batchStarters_.push_back(button);
}

void StockBatchScreen::setBatchStartersEnabled(bool on) {
    for (ccommandbutton* b : batchStarters_) b->setEnabled(on);
}

std::vector<QWidget*> StockBatchScreen::headerControls() const {
    if (kind_.typeFixed) return {txtDate, txtReference, txtDescription};
    return {txtDate, cmbType, txtReference, txtDescription};
}

QString StockBatchScreen::batchType() const {
    return cmbType->currentText().trimmed();
}

void StockBatchScreen::newBatch() {
    resetBatchHeader();
    for (QWidget* w : headerControls()) w->setEnabled(true);
    cmdAccept->setEnabled(true);
    cmdCancelBatch->setEnabled(true);
    setBatchStartersEnabled(false);
    cmdAddEntry->setEnabled(false);
    clearLine();
    setLineEnabled(false);
    lstLog->setRowCount(0);
    txtDate->setFocus();
}

void StockBatchScreen::cancelBatch() {
    batch_ = 0;
    for (ctextbox* b : {txtBatch, txtDate, txtReference, txtDescription}) b->clear();
    if (!kind_.typeFixed) cmbType->setCurrentIndex(-1);
    for (QWidget* w : headerControls()) w->setEnabled(false);
    for (QWidget* w : {cmdAccept, cmdCancelBatch, cmdAddEntry}) w->setEnabled(false);
    setBatchStartersEnabled(true);
}

bool StockBatchScreen::acceptBatch() {
    if (!headerComplete(!batchType().isEmpty())) return false;
    takeBatchNumber();
    enterBatch();
    batchAccepted();
    cmdAddEntry->setFocus();
    return true;
}

void StockBatchScreen::enterBatch() {
    cmdAccept->setEnabled(false);
    cmdCancelBatch->setEnabled(false);
    setBatchStartersEnabled(true);
    cmbType->setEnabled(false);
    cmdAddEntry->setEnabled(true);
}

void StockBatchScreen::setLineEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartNumber, txtQuantity, cmdPartSearch,
                                                      cmdSaveLine, cmdUndoLine})
        w->setEnabled(on);
    txtCost->setEnabled(on && mayEditCost());
}

void StockBatchScreen::clearLine() {
    for (ctextbox* b : {txtPartNumber, txtPartDescription, txtUnit}) b->clear();
    txtQuantity->setText("0");
    txtCost->setText("0.000");
    seen_.reset();
    badpart = false;
    // An empty line holds nothing to lose.
    stopWatchingEdits();
}

void StockBatchScreen::undoLine() {
    clearLine();
    setLineEnabled(false);
    cmdAddEntry->setEnabled(batch_ != 0);
}

void StockBatchScreen::partNumberLeft() {
    if (!txtPartNumber->isEnabled()) return;
    validatePart(txtPartNumber->text());
}

void StockBatchScreen::quantityLeft() {
    if (!txtQuantity->isEnabled()) return;
    const long long q = quantity();
    txtQuantity->setText(QString::number(q));
    if (seen_) priceQuantity(q);
}

bool StockBatchScreen::validatePart(const QString& number) {
    PartRead read(*this, number);
    if (!read.found()) {
        seen_.reset();
        return false;
    }
    const db::Cursor& part = *read;
    PartSeen s;
    s.number = part.text("pt101");
    s.description = part.text("pt102");
    s.unit = part.text("pt103");
    s.layers = readLayers(part);
    txtPartDescription->setText(toQt(s.description));
    txtUnit->setText(toQt(s.unit));
    seen_ = s;
    badpart = false;
    partEntered(part);
    return true;
}

void StockBatchScreen::print() {
    QVariant argument(batch_ ? QString::number(batch_) : QString());
    stepAside([&] { DoForm(context(), kind_.journalForm, argument); });
}

bool StockBatchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == txtQuantity) quantityEntered();
    return cbaseform::eventFilter(watched, event);
}

void StockBatchScreen::addEntry() {
    clearLine();
    setLineEnabled(true);
    cmdAddEntry->setEnabled(false);
    // What the user types from here on is the line, until it is saved or
    // cancelled.
    watchEdits();
    txtPartNumber->setFocus();
}

bool StockBatchScreen::QueryUnload() {
    return isReleased() || mayDropEdits();
}

long long StockBatchScreen::quantity() const {
    bool ok = false;
    const long long q = txtQuantity->text().trimmed().toLongLong(&ok);
    return ok ? q : 0;
}

Decimal StockBatchScreen::typedDecimal(const QString& text, const Decimal& fallback) {
    try {
        const std::string t(utf8::trim(toStd(text)));
        return t.empty() ? fallback : Decimal::parse(t);
    } catch (const std::exception&) {
        return fallback;
    }
}

Decimal StockBatchScreen::lineCost() const {
    return typedDecimal(txtCost->text(), Decimal::fromScaled(0, 3)).rounded(3);
}

Date StockBatchScreen::batchDate() {
    return readDateEntry(txtDate->text(), session()->settings().dateFormat).date.value_or(Date());
}

std::string StockBatchScreen::headerText(const ctextbox* box) {
    return toStd(box->text());
}

std::string StockBatchScreen::userId() const {
    return toStd(app()->globals().gcid);
}

QString StockBatchScreen::tenWide(const QString& text) {
    return text.rightJustified(10);
}

void StockBatchScreen::addLog(QVBoxLayout* layout, const QStringList& headings) {
    auto* logBox = new QGroupBox(" Transaction Log ", this);
    auto* l = new QVBoxLayout(logBox);
    lstLog = new QTableWidget(0, 6, logBox);
    lstLog->setObjectName("lstLog");
    lstLog->setHorizontalHeaderLabels(headings);
    lstLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstLog->verticalHeader()->hide();
    keepOutOfTabOrder(lstLog);
    l->addWidget(lstLog);
    layout->addWidget(logBox);
}

bool StockBatchScreen::logBooked(const QString& third, const QString& fourth, const Decimal& cost) {
    const QString cells[6] = {toQt(seen_->number), toQt(seen_->description),       third, fourth,
                              toQt(seen_->unit),   tenWide(toQt(cost.toString(3)))};
    const int r = lstLog->rowCount();
    lstLog->insertRow(r);
    for (int c = 0; c < 6; ++c) lstLog->setItem(r, c, new QTableWidgetItem(cells[c]));
    undoLine();
    cmdAddEntry->setFocus();
    return true;
}

bool StockBatchScreen::startBatchScreen() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    session()->setDeleted(true);
    // Idle: only the buttons that start a batch, print, Exit and what the
    // screen keeps open besides.
    if (kind_.typeFixed) cmbType->setCurrentIndex(0);
    cmbType->setEnabled(false);
    for (QWidget* w : headerControls()) w->setEnabled(false);
    for (QWidget* w : {cmdAccept, cmdCancelBatch, cmdAddEntry}) w->setEnabled(false);
    setLineEnabled(false);
    lstLog->setRowCount(0);
    return true;
}

void StockBatchScreen::resetBatchHeader() {
    batch_ = 0;
    txtBatch->clear();
    txtDate->setText(dateEntryText(Date::today(), session()->settings().dateFormat, true));
    cmbType->setCurrentIndex(0);
    txtReference->clear();
    txtDescription->clear();
}

bool StockBatchScreen::headerComplete(bool typeGiven) {
    if (!typeGiven) {
        messages().messageBox("Transaction Type must be filled out before proceeding",
                              framework::mb::kExclamation, "Warning");
        cmbType->setFocus();
        return false;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        messages().messageBox("Description must be filled out before proceeding",
                              framework::mb::kExclamation, "Warning");
        txtDescription->setFocus();
        return false;
    }
    // A date typed that is no date (02/30/2025) is refused with its reason,
    // not booked as a blank date.
    if (const QString typed = txtDate->text().trimmed(); !typed.isEmpty()) {
        const framework::ui::DateEntry date =
            framework::ui::readDateEntry(typed, session()->settings().dateFormat);
        if (!date.date) {
            messages().messageBox(date.reason, framework::mb::kExclamation, "Warning");
            txtDate->setFocus();
            return false;
        }
    }
    return true;
}

void StockBatchScreen::takeBatchNumber() {
    batch_ = get_partbatch_number(*session(), company_);
    bookedLines_ = 0;
    txtBatch->setText(QString::number(batch_).rightJustified(6));
}

QString postedBatchText(long long batch, int lines) {
    return QString("Batch %1 posted: %2 %3.")
        .arg(batch)
        .arg(lines)
        .arg(lines == 1 ? "line" : "lines");
}

StockBatchScreen::PartRead::PartRead(StockBatchScreen& screen, const QString& number)
    : screen_(screen),
      settings_(*screen.session()),
      alias_(std::string(screen.kind_.aliasPrefix) + "_part") {
    db::Session& data = *screen.session();
    data.setExact(true);
    data.setDeleted(true);
    part_ = &data.use("pt001", alias_);
    part_->setOrder("PT001A");
    found_ = part_->seek(utf8::padRight(screen.company_, kCompanyWidth) +
                         utf8::padRight(utf8::trimRight(toStd(number)), kPartNumberWidth));
    if (!found_) {
        data.close(alias_);
        screen.txtPartDescription->clear();
        screen.txtUnit->clear();
        screen.badpart = true;
    }
}

StockBatchScreen::PartRead::~PartRead() {
    if (screen_.session()->isOpen(alias_)) screen_.session()->close(alias_);
}

bool StockBatchScreen::bookLine(const std::function<void()>& book) {
    try {
        book();
    } catch (const StockError& e) {
        if (e.refusal() == StockRefusal::UnknownPart) {
            badpart = true;
            txtPartNumber->setFocus();
        } else {
            txtQuantity->setFocus();
        }
        return false;
    }
    // The status bar keeps what the last batch with a line posted, also
    // once the screen has closed.
    note(postedBatchText(batch_, ++bookedLines_));
    return true;
}

void StockBatchScreen::partSearch() {
    QVariant argument(QString("PARTS_FIND"));
    QVariant chosen;
    stepAside([&] { chosen = DoForm(context(), "misc/partsrch", argument); });
    const QString result = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    if (result.isEmpty() || result == "EXIT") return;
    bool ok = false;
    const long long recno = result.mid(1, 10).trimmed().toLongLong(&ok);
    if (!ok || recno < 1) return;
    db::Session& data = *session();
    const std::string alias = std::string(kind_.aliasPrefix) + "_pick";
    db::Cursor& part = data.use("pt001", alias);
    QString number;
    if (recno <= part.recordCount()) {
        part.go(recno);
        number = toQt(part.text("pt101"));
    }
    data.close(alias);
    txtPartNumber->setText(number);
    validatePart(number);
    txtQuantity->setFocus();
}

}  // namespace torq::parts::ui
