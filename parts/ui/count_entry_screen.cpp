// The count entry screen.
#include "parts/ui/count_entry_screen.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "parts/physical_inventory.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

CountEntryScreen::CountEntryScreen(const FormContext& context) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Inventory Entry");
    setObjectName("part72");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGroupBox(" Data Entry Box ", this);
    auto* g = new QGridLayout(entry);
    txtRecord = box(entry, "txtRecord", 8);
    digitsOnly(txtRecord, 8);
    txtPartNumber = box(entry, "txtPartNumber", kPartNumberWidth, true);
    txtDescription = box(entry, "txtDescription", 45, true);
    txtUnit = box(entry, "txtUnit", 3, true);
    txtQuantity = box(entry, "txtQuantity", 10);
    digitsOnly(txtQuantity, 10);
    g->addWidget(new clabel("Record No.", entry), 0, 0);
    g->addWidget(txtRecord, 0, 1);
    g->addWidget(new clabel("Part Number", entry), 1, 0);
    g->addWidget(txtPartNumber, 1, 1, 1, 3);
    g->addWidget(new clabel("Description", entry), 2, 0);
    g->addWidget(txtDescription, 2, 1, 1, 3);
    g->addWidget(new clabel("U/M", entry), 3, 0);
    g->addWidget(txtUnit, 3, 1);
    g->addWidget(new clabel("Quantity", entry), 4, 0);
    g->addWidget(txtQuantity, 4, 1);
    g->addWidget(new clabel("Bin Locations:", entry), 5, 0);
    const char* const binNames[] = {"txtBin1", "txtBin2", "txtBin3"};
    for (int b = 0; b < 3; ++b) {
        txtBin[b] = box(entry, binNames[b], 8);
        txtBin[b]->setAccessibleName(QString("Bin location %1").arg(b + 1));
        g->addWidget(txtBin[b], 5, 1 + b);
    }
    layout->addWidget(entry);

    auto* controls = new QHBoxLayout;
    cmdAccept = button(this, "Accept", "cmdAccept");
    cmdCancel = button(this, "Cancel", "cmdCancel");
    cmdAdd = button(this, "ADD", "cmdAdd");
    cmdParts = button(this, "Parts", "cmdParts");
    cmdHistory = button(this, "History", "cmdHistory");
    cmdExit = button(this, "Exit", "cmdExit");
    for (ccommandbutton* b : {cmdAccept, cmdCancel, cmdAdd, cmdParts, cmdHistory, cmdExit})
        controls->addWidget(b);
    auto* warehouse = new QGroupBox(" WHAREHOUSE ", this);
    auto* w = new QVBoxLayout(warehouse);
    cmbWarehouse = new ccombobox(warehouse);
    cmbWarehouse->setObjectName("cmbWarehouse");
    cmbWarehouse->setAccessibleName("Warehouse");
    cmbWarehouse->setRows({{"Main"}, {"ALT-1"}, {"ALT-2"}, {"ALT-3"}});
    w->addWidget(cmbWarehouse);
    controls->addWidget(warehouse);
    layout->addLayout(controls);

    auto* logBox = new QGroupBox(" Transaction Log ", this);
    auto* l = new QVBoxLayout(logBox);
    lstLog = new QTableWidget(0, 4, logBox);
    lstLog->setObjectName("lstLog");
    lstLog->setHorizontalHeaderLabels({"Record No.", "Part Number", "Description", "Quantity"});
    lstLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstLog->verticalHeader()->hide();
    lstLog->horizontalHeader()->setStretchLastSection(true);
    keepOutOfTabOrder(lstLog);
    l->addWidget(lstLog);
    layout->addWidget(logBox);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { add(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { acceptCount(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdParts, &QPushButton::clicked, this, [this] { parts(); });
    connect(cmdHistory, &QPushButton::clicked, this, [this] { history(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    connect(txtRecord, &QLineEdit::returnPressed, this, [this] { recordLeft(); });
    txtRecord->installEventFilter(this);
    txtQuantity->installEventFilter(this);
}

bool CountEntryScreen::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    session()->setDeleted(true);
    cmbWarehouse->setCurrentIndex(0);
    clearBoxes();
    setEntering(false);
    return true;
}

bool CountEntryScreen::eventFilter(QObject* watched, QEvent* event) {
    // Leaving "Record No." chooses its part; "Quantity" is entered only
    // with a part chosen.
    if (watched == txtRecord && event->type() == QEvent::FocusOut && entering_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) recordLeft();
    }
    if (watched == txtQuantity && event->type() == QEvent::FocusIn && entering_ && !chosen_)
        txtRecord->setFocus();
    return cbaseform::eventFilter(watched, event);
}

void CountEntryScreen::setEntering(bool on) {
    entering_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{txtRecord, txtQuantity, txtBin[0], txtBin[1],
                                                      txtBin[2], cmdAccept, cmdCancel})
        w->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdParts, cmdHistory})
        w->setEnabled(!on);
}

void CountEntryScreen::clearBoxes() {
    for (ctextbox* b : {txtRecord, txtPartNumber, txtDescription, txtUnit, txtQuantity, txtBin[0],
                        txtBin[1], txtBin[2]})
        b->clear();
    chosen_.reset();
}

void CountEntryScreen::showPart(const CountPart& part) {
    txtRecord->setText(QString::number(part.tag));
    txtPartNumber->setText(toQt(part.number));
    txtDescription->setText(toQt(part.description));
    txtUnit->setText(toQt(part.unit));
    for (int b = 0; b < 3; ++b) txtBin[b]->setText(toQt(part.bins[size_t(b)]));
}

void CountEntryScreen::add() {
    clearBoxes();
    setEntering(true);
    txtRecord->setFocus();
}

void CountEntryScreen::cancel() {
    clearBoxes();
    setEntering(false);
    cmdAdd->setFocus();
}

void CountEntryScreen::recordLeft() {
    const long long tag = txtRecord->text().trimmed().toLongLong();
    if (tag <= 0) {
        cancel();
        return;
    }
    if (chosen_ && chosen_->tag == tag) return;
    chosen_ = partOfCount(*session(), company_, tag);
    if (!chosen_) {
        for (ctextbox* b : {txtPartNumber, txtDescription, txtUnit}) b->clear();
        return;
    }
    showPart(*chosen_);
}

bool CountEntryScreen::acceptCount() {
    if (txtRecord->text().trimmed().isEmpty() || !chosen_) {
        txtRecord->setFocus();
        return false;
    }
    // Read again: the part may have been updated since it was chosen.
    const std::optional<CountPart> now = partOfCount(*session(), company_, chosen_->tag);
    if (!now || now->recno != chosen_->recno) {
        txtRecord->setFocus();
        return false;
    }
    if (txtQuantity->text().trimmed().isEmpty()) {
        txtQuantity->setFocus();
        return false;
    }
    CountEntry entry;
    entry.company = company_;
    entry.recno = chosen_->recno;
    entry.warehouse = std::clamp(cmbWarehouse->currentIndex(), 0, kWarehouses - 1);
    entry.quantity = txtQuantity->text().trimmed().toLongLong();
    for (int b = 0; b < 3; ++b) entry.bins[size_t(b)] = toStd(txtBin[b]->text());
    entry.seen = ringOf(*session(), entry.recno, entry.warehouse);
    for (;;) {
        // The question is asked outside the unit of work; when another user
        // counted meanwhile it is asked again with the figures now stored.
        entry.addToPrevious = false;
        if (entry.seen.latest()) {
            const int answer = messages().messageBox(
                toQt(duplicateQuestion(entry.seen.previous(), entry.quantity)),
                framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
                "Warning");
            entry.addToPrevious = answer == framework::mb::kAnswerYes;
        }
        CountResult result;
        try {
            result = recordCount(*session(), entry);
        } catch (const PhysicalError& e) {
            messages().messageBox(toQt(e.what()), framework::mb::kExclamation, "Warning");
            return false;
        }
        if (result.outcome == CountOutcome::RingChanged) {
            entry.seen = result.ring;
            continue;
        }
        if (result.outcome == CountOutcome::NotInCount) {
            txtRecord->setFocus();
            return false;
        }
        break;
    }
    log_.push_back(
        {chosen_->tag, toQt(chosen_->number), toQt(chosen_->description), txtQuantity->text()});
    showLog();
    const std::optional<CountPart> next = partAfter(*session(), company_, chosen_->tag);
    if (!next) {
        clearBoxes();
        setEntering(false);
        cmdAdd->setFocus();
        return true;
    }
    chosen_ = next;
    showPart(*next);
    txtQuantity->clear();
    txtRecord->setFocus();
    return true;
}

void CountEntryScreen::showLog() {
    std::stable_sort(log_.begin(), log_.end(),
                     [](const LogRow& a, const LogRow& b) { return a.tag < b.tag; });
    lstLog->setRowCount(int(log_.size()));
    for (int r = 0; r < int(log_.size()); ++r) {
        const LogRow& row = log_[size_t(r)];
        const QString cells[] = {QString::number(row.tag), row.number, row.description,
                                 row.quantity};
        for (int c = 0; c < 4; ++c) lstLog->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

template <class Bring>
void CountEntryScreen::bringIn(const char* picker, Bring bring) {
    clearBoxes();
    QVariant argument(QString("PARTSx"));
    QVariant picked;
    stepAside([&] { picked = DoForm(context(), picker, argument); });
    const QString result = picked.typeId() == QMetaType::QString ? picked.toString() : QString();
    if (result.isEmpty() || result == "EXIT") return;
    const long long recno = result.mid(1, 10).trimmed().toLongLong();
    long long tag = 0;
    try {
        tag = bring(recno);
    } catch (const PhysicalError& e) {
        messages().messageBox(toQt(e.what()), framework::mb::kExclamation, "Warning");
        return;
    }
    if (tag <= 0) return;
    setEntering(true);
    txtRecord->setText(QString::number(tag));
    recordLeft();
    txtRecord->setFocus();
}

void CountEntryScreen::parts() {
    bringIn("misc/partsrch",
            [this](long long recno) { return bringIntoCount(*session(), company_, recno); });
}

void CountEntryScreen::history() {
    bringIn("misc/pt_hist",
            [this](long long recno) { return bringHistoryIntoCount(*session(), company_, recno); });
}

void registerCountEntryForm(FormRegistry& forms) {
    forms.add("misc/part72",
              [](const FormContext& c, QVariant*) { return new CountEntryScreen(c); });
}

}  // namespace torq::parts::ui
