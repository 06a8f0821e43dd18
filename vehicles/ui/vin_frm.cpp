// The VIN dialog: its texts, the box and the three ways it closes.
#include "vehicles/ui/vin_frm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

// Asks for a VIN and returns what was typed, leaving every check to the caller. The file names
// below are only shown as labels; no code here touches those files. The constructor keeps the VIN
// passed in, Init puts it in the box and empties the result, and ok or cancel sets the result
// before closing the form.
const char* const kFiles[] = {"Customer Master File",
                              "Appointment Master File",
                              "Commission Master File",
                              "History Master File",
                              "Journal Master File",
                              "Label Master File",
                              "Marketing Master File",
                              "R.O. & Invoice Master File",
                              "R.O. & Invoice Master File {History}",
                              "History Invoice Master File {By Year}",
                              "Reminder Master File"};

}  // namespace

VIN_FRM::VIN_FRM(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("VIN");
    setObjectName("frm_VIN");
    lAutoCenter = true;
    lSavePosition = false;
    // An argument of another type is ignored without a message, and the box then starts empty.
    if (argument && argument->typeId() == QMetaType::QString) start_ = argument->toString();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Please enter a Unique V.I.N.", this));
    txtVIN = new ctextbox(this);
    txtVIN->setObjectName("txtVIN");
    // The limit also holds for text set by Init: a longer VIN is cut to its first 17 characters.
    txtVIN->setMaxLength(17);
    layout->addWidget(txtVIN);
    layout->addWidget(new clabel("The Following Files will be Updated:", this));
    for (const char* file : kFiles) layout->addWidget(new clabel(file, this));
    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // Neither button takes Enter from the text box by default, so a stray Enter while typing does
    // not close the dialog.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool VIN_FRM::Init() {
    if (!cbaseform::Init()) return false;
    txtVIN->setText(start_);
    // Closing the window by other means sets no result, so this empty text is what the caller then
    // gets.
    llreturnvalue.clear();
    setRetVal(llreturnvalue);
    return true;
}

void VIN_FRM::ok() {
    // OK on an empty box gives the same empty text as closing the window; a caller cannot tell the
    // two apart.
    llreturnvalue = txtVIN->text();
    setRetVal(llreturnvalue);
    release();
}

void VIN_FRM::cancel() {
    // The blanks differ from the empty text only while untrimmed; after a trim both look the same.
    llreturnvalue = QString(17, ' ');
    setRetVal(llreturnvalue);
    release();
}

void registerVinFrmForm(FormRegistry& forms) {
    forms.add<VIN_FRM>("misc/vin_frm");
    // As the vehicle master opens it, on its vehicle's VIN.
    forms.opening("misc/vin_frm", {"ve_auto: a VIN", [](const FormContext& c) {
                                       return firstRowText(c, "ve001", "VE001F", "ve107", true);
                                   }});
}

}  // namespace torq::vehicles::ui
