// The parts journal print dialogs.
#include "parts/ui/journal_print_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/ui/control_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

const char* titleOf(JournalKind kind) {
    switch (kind) {
        case JournalKind::Returns:
            return "Parts Return Entry";
        case JournalKind::Adjustments:
            return "Inventory Adjustment Entry";
        case JournalKind::ReceiptsAndWithdrawals:
            break;
    }
    return "Parts Receipts & Withdrawals";
}

long long numberOf(const QString& text) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* b = new ctextbox(parent);
    b->setObjectName(name);
    b->setMaxLength(10);
    return b;
}

}  // namespace

JournalPrintForm::JournalPrintForm(const FormContext& context, JournalKind kind,
                                   const QString& batch)
    : cbaseform(context), kind_(kind), batch_(numberOf(batch)) {
    setModalForm(true);
    setObjectName(kind == JournalKind::Adjustments ? "part59b"
                  : kind == JournalKind::Returns   ? "part58b"
                                                   : "part52b");
    lAutoCenter = true;
    lSavePosition = false;
    auto* layout = new QVBoxLayout(this);
    addControlPanelHeading(layout, this, {titleOf(kind)});
    layout->addWidget(new clabel("Options:", this));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    chkCurrent = new ccheckbox("Print Current Batch", this);
    chkCurrent->setObjectName("chkCurrent");
    chkPrevious = new ccheckbox("Print Any Previous Batch", this);
    chkPrevious->setObjectName("chkPrevious");
    chkAll = new ccheckbox("Print All Batches", this);
    chkAll->setObjectName("chkAll");
    txtBatch = new ctextbox(this);
    txtBatch->setObjectName("txtBatch");
    txtBatch->setMaxLength(7);
    txtBatch->setValidator(
        new QRegularExpressionValidator(QRegularExpression("\\d{0,7}"), txtBatch));
    txtFrom = dateBox(this, "txtFrom");
    txtTo = dateBox(this, "txtTo");
    grid->addWidget(chkCurrent, 0, 0);
    grid->addWidget(chkPrevious, 1, 0);
    grid->addWidget(new clabel("Batch:", this), 1, 1);
    grid->addWidget(txtBatch, 1, 2);
    grid->addWidget(chkAll, 2, 0);
    grid->addWidget(new clabel("From", this), 2, 1);
    grid->addWidget(txtFrom, 2, 2);
    grid->addWidget(new clabel("To", this), 3, 1);
    grid->addWidget(txtTo, 3, 2);

    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setAutoDefault(false);
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    for (ccheckbox* b : {chkCurrent, chkPrevious, chkAll})
        connect(b, &QCheckBox::clicked, this, [this, b] { choiceClicked(b); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool JournalPrintForm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    session()->setDeleted(true);
    session()->setCentury(true);
    chkCurrent->setChecked(true);
    choiceClicked(chkCurrent);
    return true;
}

void JournalPrintForm::choiceClicked(ccheckbox* box) {
    for (ccheckbox* b : {chkCurrent, chkPrevious, chkAll})
        if (b != box) b->setChecked(false);
    const bool previous = box == chkPrevious && box->isChecked();
    const bool all = box == chkAll && box->isChecked();
    if (!previous) txtBatch->clear();
    if (!all) {
        txtFrom->clear();
        txtTo->clear();
    }
    txtBatch->setEnabled(previous);
    txtFrom->setEnabled(all);
    txtTo->setEnabled(all);
}

Date JournalPrintForm::dateOf(const ctextbox* box) {
    return readDateEntry(box->text(), session()->settings().dateFormat).date.value_or(Date());
}

void JournalPrintForm::ok() {
    if (chkCurrent->isChecked()) printJournal({JournalChoice::CurrentBatch, batch_});
    if (chkPrevious->isChecked() && !txtBatch->text().trimmed().isEmpty())
        printJournal({JournalChoice::PreviousBatch, numberOf(txtBatch->text())});
    if (chkAll->isChecked())
        printJournal({JournalChoice::AllBatches, 0, dateOf(txtFrom), dateOf(txtTo)});
    release();
}

void JournalPrintForm::printJournal(const JournalSelection& selection) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const std::string company = toStd(g.gcdealercode);
    JournalHeading heading{toStd(g.gcdealername), toStd(g.gcaddress)};
    if (kind_ == JournalKind::Returns) {
        // The returns journal names the company as its settings do, with
        // city and province for the address.
        db::Cursor& settings = data.use("de001", "part58b_de001");
        settings.goTop();
        if (!settings.eof()) heading.companyName = utf8::trimRight(settings.text("de101"));
        data.close("part58b_de001");
        heading.address = returnsAddress(data);
    }
    struct Close {
        db::Session& s;
        ~Close() {
            for (const char* alias : {"header1", "BATCH_RPT"})
                if (s.isOpen(alias)) s.close(alias);
        }
    } close{data};
    if (part73(data, company, kind_, selection, heading) == 0) return;
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(&data.location())).load(journalLayout(kind_));
    report::SessionData rows(data, "BATCH_RPT");
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, rows, request);
}

void registerJournalPrintForms(FormRegistry& forms) {
    const struct {
        const char* name;
        JournalKind kind;
    } dialogs[] = {{"misc/part52b", JournalKind::ReceiptsAndWithdrawals},
                   {"misc/part58b", JournalKind::Returns},
                   {"misc/part59b", JournalKind::Adjustments}};
    for (const auto& d : dialogs)
        forms.add(d.name, [kind = d.kind](const FormContext& c, QVariant* argument) {
            return new JournalPrintForm(c, kind, argument ? argument->toString() : QString());
        });
}

}  // namespace torq::parts::ui
