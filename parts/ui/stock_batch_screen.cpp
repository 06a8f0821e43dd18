// The batch header, part look-up, line booking and log of the parts batch
// screens.
#include "parts/ui/stock_batch_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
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

StockBatchScreen::StockBatchScreen(const FormContext& context, const char* title, const char* name,
                                   const char* aliasPrefix)
    : cbaseform(context), aliasPrefix_(aliasPrefix) {
    setModalForm(true);
    setWindowTitle(title);
    setObjectName(name);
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
    return {master, m};
}

std::pair<QGroupBox*, QGridLayout*> StockBatchScreen::makeDetailBox(QVBoxLayout* layout,
                                                                    QGroupBox* master,
                                                                    QGridLayout* m) {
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

void StockBatchScreen::readPart(const db::Cursor& part, std::string& number,
                                std::string& description, std::string& unit, Layers& layers) {
    number = part.text("pt101");
    description = part.text("pt102");
    unit = part.text("pt103");
    layers = readLayers(part);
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

void StockBatchScreen::addLogRow(const QString (&cells)[6]) {
    const int r = lstLog->rowCount();
    lstLog->insertRow(r);
    for (int c = 0; c < 6; ++c) lstLog->setItem(r, c, new QTableWidgetItem(cells[c]));
}

bool StockBatchScreen::startBatchScreen() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    session()->setDeleted(true);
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
    : screen_(screen), settings_(*screen.session()), alias_(screen.aliasPrefix_ + "_part") {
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

void StockBatchScreen::pickPart() {
    QVariant argument(QString("PARTS_FIND"));
    QVariant chosen;
    stepAside([&] { chosen = DoForm(context(), "misc/partsrch", argument); });
    const QString result = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    if (result.isEmpty() || result == "EXIT") return;
    bool ok = false;
    const long long recno = result.mid(1, 10).trimmed().toLongLong(&ok);
    if (!ok || recno < 1) return;
    db::Session& data = *session();
    const std::string alias = aliasPrefix_ + "_pick";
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
