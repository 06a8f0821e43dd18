// The default-distribution dialog: two boxes and two buttons.
#include "payables/ui/gl700x.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/cheque_split.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;

GL700x::GL700x(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("GL700x");
    setWindowTitle("Default Distribution");
    QString description, control;
    // The cheque entry hands its two texts as a string list.
    if (argument && (argument->typeId() == QMetaType::QVariantList ||
                     argument->typeId() == QMetaType::QStringList)) {
        const QVariantList list = argument->toList();
        if (list.size() > 0) description = list[0].toString();
        if (list.size() > 1) control = list[1].toString();
    }
    txtDescription = new ctextbox(this);
    txtDescription->setObjectName("txtDescription");
    txtDescription->setMaxLength(int(kSplitDescriptionWidth));
    txtDescription->setText(description.trimmed());
    txtDescription->setMinimumWidth(420);
    txtControl = new ctextbox(this);
    txtControl->setObjectName("txtControl");
    txtControl->setMaxLength(int(kSplitControlWidth));
    txtControl->setText(control.trimmed());
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new clabel("Description", this), 0, 0);
    boxes->addWidget(txtDescription, 0, 1);
    boxes->addWidget(new clabel("Control No.", this), 1, 0);
    boxes->addWidget(txtControl, 1, 1);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    setRetVal(toQt(gl700xText({}, {})));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
}

void GL700x::cmdOKClick() {
    setRetVal(toQt(gl700xText(toStd(txtDescription->text()), toStd(txtControl->text()))));
    release();
}

void GL700x::cmdCancelClick() {
    setRetVal(toQt(gl700xText({}, {})));
    release();
}

void registerDefaultSplitDialog(FormRegistry& registry) {
    registry.add<GL700x>("GL700x");
    // As the cheque entry opens it for a supplier's default distribution:
    // a blank description and control number of their widths.
    registry.opening("GL700x", "misc/gl700: a supplier's default distribution",
                     QVariant(QStringList{QString(int(kSplitDescriptionWidth), ' '),
                                          QString(int(kSplitControlWidth), ' ')}));
}

}  // namespace torq::payables::ui
