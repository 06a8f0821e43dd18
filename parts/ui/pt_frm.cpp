// The parts master form.
#include "parts/ui/pt_frm.h"

#include <QFormLayout>
#include <QLabel>
#include <QTimer>

#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "parts/part_master.h"
#include "platform/db/cursor.h"

namespace torq::parts::ui {

using framework::ui::FormContext;

PT_FRM::PT_FRM(const FormContext& context, QVariant* argument)
    : MasterForm(context, QStringLiteral("Parts Master File")) {
    addPartsMasterClasses();
    cSecurity = QStringLiteral("Parts Master File");
    if (argument && argument->typeId() == QMetaType::QString) {
        const QString text = argument->toString();
        if (!text.isEmpty()) how_ = text.at(0);
        recno_ = text.mid(1).trimmed().toLongLong();
    }
    QWidget* part = addPage(QStringLiteral("Part"));
    addText(part, "pt101", "Part number");
    addText(part, "pt102", "Description");
    addText(part, "pt103", "U/M");
    addText(part, "pt104", "Make");
    addText(part, "pt105", "Class");
    addText(part, "pt106", "Status");
    addText(part, "pt125", "Bin 1");
    addText(part, "pt126", "Bin 2");
    addText(part, "pt127", "Bin 3");
    QWidget* prices = addPage(QStringLiteral("Prices"));
    addText(prices, "pt107", "List price");
    addText(prices, "pt108", "Wholesale price");
    addText(prices, "pt109", "Warranty price");
    addText(prices, "pt110", "Component price");
    addText(prices, "pt147", "Mark-up percent");
    QWidget* stock = addPage(QStringLiteral("Stock"));
    const std::pair<const char*, const char*> quantities[] = {
        {"pt121", "On hand Main"},   {"pt122", "On order Main"}, {"pt123", "Allocated Main"},
        {"pt124", "Available Main"}, {"pt163", "On hand ALT-1"}, {"pt167", "On hand ALT-2"},
        {"pt171", "On hand ALT-3"}};
    for (const auto& [field, caption] : quantities) {
        addText(stock, field, caption);
        setAlwaysReadOnly(field);
    }
    addStockHint(stock);
    // The levels the re-order report reads, kept by the clerk.
    const std::pair<const char*, const char*> levels[] = {{"pt128", "Low stock level"},
                                                          {"pt129", "High stock level"},
                                                          {"pt130", "Order point"},
                                                          {"pt131", "Floor"}};
    for (const auto& [field, caption] : levels) addText(stock, field, caption);
    QWidget* layers = addPage(QStringLiteral("Cost Layers"));
    for (int layer = 1; layer <= 5; ++layer) {
        const QString q = QStringLiteral("pt%1").arg(109 + 2 * layer);
        const QString cost = QStringLiteral("pt%1").arg(110 + 2 * layer);
        addText(layers, q, QStringLiteral("Layer %1 quantity").arg(layer));
        addText(layers, cost, QStringLiteral("Layer %1 cost").arg(layer));
        setAlwaysReadOnly(q);
        setAlwaysReadOnly(cost);
    }
    addStockHint(layers);
    setRequired("pt101", QStringLiteral("Part number"));
    setRecordName(QStringLiteral("part"), QStringLiteral("pt101"));
    bound_ = bindTable(kPartsMasterEnvironment, "pt001", {{"cDefaultTag", "PT001A"}}, "partbizobj");
}

void PT_FRM::addStockHint(QWidget* page) {
    // The stock and its cost move only with the journals that keep the
    // layers, the warehouses and the history in step: the page says where.
    auto* hint = new QLabel(QString::fromUtf8(kStockHint), page);
    hint->setObjectName(QStringLiteral("lblStockHint"));
    hint->setWordWrap(true);
    layoutOf(page)->addRow(hint);
}

bool PT_FRM::Init() {
    if (!bound_ || !MasterForm::Init()) return false;
    const bool adding = how_ == 'A';
    bool opened = false;
    if (adding) {
        opened = openNew();
    } else if (how_ == 'N' || how_ == 'H') {
        opened = openRecord(recno_);
        // A saved part keeps its number; a new one started here takes one.
        if (opened) setKeyFixedOnceSaved(true);
        setReadOnlyMode(how_ == 'H');
    }
    if (!opened) {
        messages().messageBox(QStringLiteral("The part was not found."),
                              framework::mb::kExclamation, windowTitle());
        QTimer::singleShot(0, this, [this] { release(); });
    }
    return true;
}

void registerPtFrmForm(framework::ui::FormRegistry& forms) {
    forms.add<PT_FRM>("misc/pt_frm");
    // As the parts look-up opens a part: by its record number, to change
    // ("N", from the master file) or to look at ("H").
    for (const char* how : {"N", "H"})
        forms.opening("misc/pt_frm",
                      {QString("misc/partsrch: %1 and a part").arg(how),
                       [how](const framework::ui::FormContext& c) {
                           const auto row =
                               framework::ui::firstRow(c, "pt001", "PT001A", {"pt101"});
                           return row ? std::optional<QVariant>(how + QString::number(row->recno))
                                      : std::nullopt;
                       }});
}

}  // namespace torq::parts::ui
