// The message editor: one text box over the row's message, "OK" and
// "Cancel".
#include "vehicles/ui/ms200.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "vehicles/company_texts.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

// The editor keeps line breaks as carriage returns alone, as the sheets
// read them.
QString shown(const std::string& stored) {
    QString text = toQt(stored);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

std::string stored(const QString& shown) {
    QString text = shown;
    text.replace('\n', '\r');
    return toStd(text);
}

}  // namespace

MS200::MS200(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmMS200");
    lAutoCenter = true;
    lSavePosition = false;
    if (argument && argument->typeId() == QMetaType::QString) code_ = argument->toString().left(2);
    setWindowTitle("Message");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Message", this));
    edtMessage = new QPlainTextEdit(this);
    edtMessage->setObjectName("edtMessage");
    layout->addWidget(edtMessage);
    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool MS200::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data || code_.trimmed().isEmpty()) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    setWindowTitle("Message " + code_);
    edtMessage->setPlainText(shown(companyText(*data, company_, toStd(code_)).message));
    edtMessage->setFocus();
    return true;
}

void MS200::ok() {
    setCompanyMessage(*session(), company_, toStd(code_), stored(edtMessage->toPlainText()));
    release();
}

void MS200::cancel() {
    release();
}

}  // namespace torq::vehicles::ui
