// Form Selection over the marked catalogue forms of one type.
#include "customers/ui/ps110.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <vector>

#include "customers/deal_form_fill.h"
#include "customers/form_selection.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/value/qt_text.h"
#include "shell/mail_settings.h"
#include "shell/ui/send_mail.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

constexpr int kTallList = 460;
constexpr int kShortList = 160;
constexpr const char* kNoRow = "Please select a PRE-PRINTED FORM before proceeding";
constexpr const char* kNoEmail =
    "  WARNING:\nE-Mail option for this PRE-PRINTED FORM is NOT available.";

QString textAt(const QVariantList& values, int n) {
    return n < values.size() && values[n].typeId() == QMetaType::QString ? values[n].toString()
                                                                         : QString();
}

// The type of form the chooser lists: its first value, "Purchase Agreement"
// when none is given.
QString listedType(const QVariantList& values) {
    return values.isEmpty() || values[0].typeId() != QMetaType::QString ? QString(kDefaultFormType)
                                                                        : values[0].toString();
}

// The chooser's own open of the catalogue: its marked forms of one type,
// read a window at a time as the list scrolls, by form name.
constexpr const char* kFormsAlias = "ps110_forms";

}  // namespace

frm_ps110::frm_ps110(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Form Selection");
    setRetVal(QString());
    if (argument && argument->typeId() == QMetaType::QVariantList) values_ = argument->toList();
    if (values_.size() > 1 && values_[1].canConvert<int>()) nameOption_ = values_[1].toInt();
    dealerNameOverride_ = toStd(textAt(values_, 2));
}

bool frm_ps110::Init() {
    if (!cbaseform::Init() || !session()) return false;
    const QString type = listedType(values_);

    auto* layout = new QVBoxLayout(this);
    lstForms = new cgrid(this);
    lstForms->setObjectName("lstForms");
    lstForms->setAccessibleName("Forms");
    lstForms->setFixedHeight(kTallList);
    layout->addWidget(lstForms);

    db::Session& data = *session();
    data.setDeleted(true);
    db::Cursor& forms = data.use("ps001", kFormsAlias);
    forms.setOrder(kFormNameOrder);
    const std::string wanted = toStd(type);
    forms.setFilter(
        db::Condition([wanted](const db::Cursor& row) { return formListed(row, wanted); }));
    forms.goTop();
    const bool none = forms.eof();
    cgridcolumn name;
    name.field = "ps101";
    name.header = "Form Name";
    name.readOnly = true;
    name.width = 60;
    lstForms->setRowSource(std::make_shared<CursorRowSource>(forms), {name});
    lstForms->setreadonly(true);
    lstForms->horizontalHeader()->setStretchLastSection(true);
    connect(lstForms, &QAbstractItemView::doubleClicked, this, [this] { printForm(); });
    // An empty list says where its forms come from.
    lblNone = new QLabel(QString::fromLatin1(kNoFormsOffered), this);
    lblNone->setObjectName("lblNoForms");
    lblNone->setWordWrap(true);
    lblNone->setVisible(none);
    layout->addWidget(lblNone);
    if (none) setStatusHint(QString::fromLatin1(kNoFormsOffered));

    mailFields = new QWidget(this);
    mailFields->setObjectName("mailFields");
    auto* fields = new QFormLayout(mailFields);
    const auto box = [&](const char* object, const char* label, int n, bool editable) {
        auto* t = new ctextbox(mailFields);
        t->setObjectName(object);
        t->setText(textAt(values_, n));
        t->setReadOnly(!editable);
        t->setEnabled(editable);
        fields->addRow(label, t);
        return t;
    };
    txtReference = box("txtReference", "Reference No.", 3, false);
    txtName = box("txtName", "Name", 4, false);
    txtCompany = box("txtCompany", "Company", 5, false);
    txtTo = box("txtTo", "To", 6, true);
    txtCc = box("txtCc", "Cc", 7, true);
    txtBcc = box("txtBcc", "Bcc", 8, true);
    txtSubject = box("txtSubject", "Subject", 9, true);
    edtMessage = new ceditbox(mailFields);
    edtMessage->setObjectName("edtMessage");
    edtMessage->setPlainText(textAt(values_, 10));
    fields->addRow("Message", edtMessage);
    cmdEmail = new ccommandbutton("E-Mail", mailFields);
    cmdEmail->setObjectName("cmdEmail");
    fields->addRow(QString(), cmdEmail);
    mailFields->hide();
    layout->addWidget(mailFields);

    auto* buttons = new QHBoxLayout;
    cmdPrint = new ccommandbutton("Print Form", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdEmailForm = new ccommandbutton("E-Mail Form", this);
    cmdEmailForm->setObjectName("cmdEmailForm");
    cmdExit = new ccommandbutton("EXIT", this);
    cmdExit->setObjectName("cmdExit");
    for (QWidget* b : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdEmailForm),
                       static_cast<QWidget*>(cmdExit)})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printForm(); });
    connect(cmdEmailForm, &QPushButton::clicked, this, [this] { emailForm(); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { sendForm(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitForm(); });
    resize(760, 600);
    watchEdits();
    return true;
}

bool frm_ps110::QueryUnload() {
    return mayDropEdits();
}

std::string frm_ps110::chosen(bool email) {
    const ListRow* row = lstForms->currentListRow();
    db::Cursor& forms = session()->cursor(kFormsAlias);
    if (row) forms.go(row->id);
    if (!row || forms.eof() || forms.recno() != row->id) {
        messages().messageBox(kNoRow, framework::mb::kOk, "Warning");
        return {};
    }
    const FormChoice c = formChoiceOf(forms);
    const framework::AppGlobals& g = app()->globals();
    const FormOffsets offsets = userFormOffsets(*session(), toStd(g.gcdealercode), toStd(g.gcid),
                                                forms.text("ps101"), c.offsets);
    return selectionText(c, offsets, email ? FormOutput::Email : FormOutput::Print);
}

bool frm_ps110::checkMarker(const std::string& flags) {
    if (canBeMailed(flags)) return true;
    messages().messageBox(kNoEmail, framework::mb::kStop, windowTitle());
    // The status bar says where this form's kind can be mailed, when the
    // catalogue holds one that can.
    db::Cursor& forms = session()->cursor(kFormsAlias);
    const std::string type = forms.eof() ? std::string() : forms.text("ps103");
    if (const std::optional<MailableForm> other =
            mailableFormOfType(*session(), type, toStd(listedType(values_))))
        note(QString::fromStdString(mailableFormHint(*other)));
    return false;
}

void frm_ps110::printForm() {
    const std::string selection = chosen(false);
    if (selection.empty()) return;
    setRetVal(QString::fromStdString(selection));
    release();
}

void frm_ps110::emailForm() {
    const std::string selection = chosen(true);
    if (selection.empty()) return;
    if (!checkMarker(selection.substr(30, 120))) return;
    lstForms->setFixedHeight(kShortList);
    mailFields->show();
}

void frm_ps110::sendForm() {
    const std::string selection = chosen(true);
    if (selection.empty() || !checkMarker(selection.substr(30, 120))) return;
    // An empty field takes the focus with no message box; the status bar
    // says what it wants.
    const std::pair<ctextbox*, const char*> wanted[] = {
        {txtTo, "Type the address to send the form to."},
        {txtSubject, "Type the mail's subject."}};
    for (const auto& [field, why] : wanted) {
        if (field->text().trimmed().isEmpty()) {
            field->setFocus();
            note(QString::fromLatin1(why));
            return;
        }
    }
    if (edtMessage->toPlainText().trimmed().isEmpty()) {
        edtMessage->setFocus();
        note(QStringLiteral("Type the message to send with the form."));
        return;
    }
    const QString formName =
        QString::fromStdString(session()->cursor(kFormsAlias).text("ps101")).trimmed();
    if (messages().messageBox(
            "ARE YOU SURE YOU WANT TO [SEND] E-MAIL?\n  FORM: " + formName,
            framework::mb::kYesNo | framework::mb::kExclamation | framework::mb::kDefaultSecond,
            "Warning") != framework::mb::kAnswerYes)
        return;
    const std::optional<FormSelection> parsed = parseSelection(selection);
    if (!parsed) return;

    const framework::AppGlobals& g = app()->globals();
    FormMail mail;
    mail.reference = toStd(txtReference->text());
    mail.company = toStd(txtCompany->text());
    mail.to = toStd(txtTo->text().trimmed());
    mail.cc = toStd(txtCc->text().trimmed());
    mail.bcc = toStd(txtBcc->text().trimmed());
    mail.subject = toStd(txtSubject->text());
    mail.message = toStd(edtMessage->toPlainText());
    FormMailRun run;
    run.fill.dealerCode = toStd(g.gcdealercode);
    run.fill.nameOption = nameOption_;
    run.fill.dealerNameOverride = dealerNameOverride_;
    run.user = toStd(g.gcid);
    run.tempFiles = std::filesystem::path(toStd(g.gcusertempfiles));
    const std::filesystem::path graphics = graphicsFolder.isEmpty()
                                               ? framework::programFolder("graphics")
                                               : std::filesystem::path(toStd(graphicsFolder));
    run.sender = {toStd(g.gcid), toStd(g.gcemailaddress), graphics / "SIGNATURE.JPG"};
    auto mailer = std::make_shared<mail::Sender>(shell::mailConnection(g));
    run.send = [mailer](const mail::Message& m) { return toStd(shell::ui::sendMail(*mailer, m)); };
    FormMailOutcome outcome;
    {
        // The screen's own copies of the deal tables, apart from the caller's.
        db::Session own(session()->location());
        const report::LayoutStore layouts(framework::layoutFolders(&own.location()));
        try {
            outcome = mailDealForm(own, layouts, *parsed, mail, run);
        } catch (const std::exception& e) {
            outcome.error = e.what();
        }
    }
    if (!outcome.error.empty()) {
        messages().messageBox(QString::fromStdString(outcome.error), framework::mb::kExclamation,
                              windowTitle());
        // The screen stays open with what was typed: closing it would drop
        // the mail without a word, and the clerk may put it right and send
        // again, or print the form instead.
        note(formName + " was not e-mailed.");
        return;
    }
    if (outcome.sent) note(formName + " e-mailed to " + QString::fromStdString(mail.to) + ".");
    setRetVal(QString());
    release();
}

void frm_ps110::exitForm() {
    if (!QueryUnload()) return;
    setRetVal(QString());
    release();
}

void registerFormSelection(FormRegistry& forms) {
    forms.add<frm_ps110>("misc/ps110");
    // As the deal's print run opens it on its deal: the form type, the name
    // option, no dealer name of its own, the customer's number, name, address
    // and e-mail, and the mail's subject.
    forms.opening("misc/ps110", {"cu_auto: Purchase Agreement", [](const FormContext& c) {
                      const auto deal = firstRow(c, "cu001", "CU001E",
                                                 {"cu1d9", "cu102", "cu103", "cu104", "cu105", "cu117"});
                      if (!deal) return std::optional<QVariant>();
                      const auto s = [](const QString& t) { return t.toStdString(); };
                      const QStringList& t = deal->texts;
                      const std::string dealer =
                          c.app ? c.app->globals().gcdealername.toStdString() : std::string();
                      return std::optional<QVariant>(QVariantList{
                          QString("Purchase Agreement"), 1, QString(), t[0],
                          QString::fromStdString(personFullName(s(t[1]), s(t[2]), s(t[3]))), t[4],
                          t[5], QString(), QString(),
                          QString::fromStdString(dealFormSubject(dealer, s(t[0]))), QString()});
                  }});
}

}  // namespace torq::customers::ui
