// The parts import of a supplier's invoice lines.
#include "payables/ui/oe_frm5x.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_error.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kPartsImport = "PARTS_IMPORT";

QTableWidgetItem* cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

OE_FRM5x::OE_FRM5x(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("OE_FRM5x");
    lAutoCenter = true;
    setWindowTitle("Parts Import");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setRetVal(QString());
    if (argument) {
        const QVariantList list = argument->toList();
        mode_ = (list.isEmpty() ? argument->toString() : list.first().toString()).trimmed();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("IMPORT PARTS FROM THE SUPPLIER'S INVOICE", this));
    auto* file = new QHBoxLayout;
    file->addWidget(new clabel("File", this));
    txtFile = new ctextbox(this);
    txtFile->setObjectName("txtFile");
    txtFile->setReadOnly(true);
    file->addWidget(txtFile, 1);
    cmdFile = new ccommandbutton("...", this);
    cmdFile->setObjectName("cmdFile");
    cmdFile->setAutoDefault(false);
    file->addWidget(cmdFile);
    layout->addLayout(file);
    grdLines = new QTableWidget(0, 6, this);
    grdLines->setObjectName("grdLines");
    grdLines->setHorizontalHeaderLabels(
        {"Line", "Invoice #", "Part Number", "Quantity", "Unit Cost", "Extension"});
    grdLines->verticalHeader()->setVisible(false);
    grdLines->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(grdLines, 1);
    auto* foot = new QGridLayout;
    foot->addWidget(new clabel("Invoice #", this), 0, 0);
    lblInvoice = new clabel(QString(), this);
    lblInvoice->setObjectName("lblInvoice");
    foot->addWidget(lblInvoice, 0, 1);
    foot->addWidget(new clabel("Subtotal", this), 1, 0);
    lblSubtotal = new clabel("0.00", this);
    lblSubtotal->setObjectName("lblSubtotal");
    foot->addWidget(lblSubtotal, 1, 1);
    layout->addLayout(foot);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdFile, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        setRetVal(QString());
        release();
    });
    showImport(std::nullopt);
    resize(640, 360);
}

bool OE_FRM5x::Init() {
    if (!cbaseform::Init()) return false;
    // Asked for an import, the file dialog opens as the form shows.
    if (mode_ == kPartsImport) QTimer::singleShot(0, this, [this] { chooseFile(); });
    cmdFile->setFocus();
    return true;
}

void OE_FRM5x::chooseFile() {
    const QString path =
        chooserDialogs().file(this, "Select the supplier's invoice file",
                              "Comma-separated files (*.csv *.txt);;All files (*)", "Import");
    if (!path.isEmpty()) loadFile(path);
}

bool OE_FRM5x::loadFile(const QString& path) {
    txtFile->setText(path);
    try {
        showImport(read_parts_import(toStd(path)));
        return true;
    } catch (const PayableError& e) {
        showImport(std::nullopt);
        messages().messageBox(toQt(e.what()), mb::kOk | mb::kExclamation, "Parts Import");
        return false;
    }
}

void OE_FRM5x::showImport(const std::optional<PartsImport>& parts) {
    imported_ = parts;
    const std::vector<ImportedPart> none;
    const std::vector<ImportedPart>& lines = parts ? parts->lines : none;
    grdLines->setRowCount(int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ImportedPart& l = lines[i];
        const int row = int(i);
        grdLines->setItem(row, 0, cell(QString::number(l.line), true));
        grdLines->setItem(row, 1, cell(toQt(l.invoice), false));
        grdLines->setItem(row, 2, cell(toQt(l.part), false));
        grdLines->setItem(row, 3, cell(toQt(l.quantity.toString()), true));
        grdLines->setItem(row, 4, cell(toQt(l.unitCost.toString()), true));
        grdLines->setItem(row, 5, cell(toQt(l.extension.toString(2)), true));
    }
    lblInvoice->setCaption(parts ? toQt(parts->invoice) : QString());
    lblSubtotal->setCaption(toQt((parts ? parts->subtotal : Decimal()).toString(2)));
    cmdOK->setEnabled(parts.has_value());
}

bool OE_FRM5x::cmdOK_click() {
    if (!imported_) return false;
    std::string result;
    try {
        result = parts_import_result(*imported_);
    } catch (const PayableError& e) {
        messages().messageBox(toQt(e.what()), mb::kOk | mb::kExclamation, "Parts Import");
        return false;
    }
    setRetVal(toQt(result));
    release();
    return true;
}

void registerPartsImportForm(FormRegistry& forms) {
    forms.add<OE_FRM5x>("OE_FRM5x");
    // As invoice entry's parts import opens it.
    forms.opening("OE_FRM5x", "misc/pa3_frm: PARTS_IMPORT",
                  QVariant(QVariantList{QString("PARTS_IMPORT"), QString(""), 0, 0.0, 0.0, 0.0}));
}

}  // namespace torq::payables::ui
