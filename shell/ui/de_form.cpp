// The company settings screen.
#include "shell/ui/de_form.h"

#include <QFormLayout>
#include <QHash>
#include <QSet>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "shell/de_tables.h"
#include "shell/fiscal_calendar.h"
#include "shell/mail_settings.h"
#include "shell/ui/company_forms.h"
#include "shell/ui/kovi_form.h"
#include "shell/ui/mainmenu.h"

namespace torq::shell::ui {

using namespace framework::ui;

namespace {

// Lets an administrator edit the company record de001 and the mail settings on one modal screen.
// Init() has the pages built from the table declarations, fills the controls and keeps the values
// it read. Those values are what changed(), QueryUnload() and save() compare the controls with, so
// fields_ and loaded_ must stay in step, index by index. Mail settings run beside this on their
// own path, from mailLoaded_ through mailChange(), and meet the de001 fields again in save(),
// which checks everything first and then writes both in one transaction.
constexpr const char* kWarning = "Warning";
// Init() and save() each open de001 under this alias and close it again, so no cursor on the
// record stays open while the user edits.
constexpr const char* kAlias = "de_form_de001";
const QString kStoredPassword(8, QChar(0x2022));  // what a stored password shows: dots

// The codes the system knows for the country and the dealer type.
const QStringList kCountries = {"CAN", "USA"};
const QStringList kDealerTypes = {"NV", "UV", "CY", "RV", "MA"};

QList<QStringList> oneColumn(const QStringList& values) {
    QList<QStringList> rows;
    for (const QString& v : values) rows << QStringList{v};
    return rows;
}

QString trimmedText(const Value& v) {
    return v.isText() ? QString::fromStdString(v.asString()).trimmed() : QString();
}

}  // namespace

// Takes a code when the directory places it in the country, or when cp002 has it and the directory
// places it nowhere. For "CAN", with directory rows ON/CAN and NY/USA and a province table of ON,
// NY and YT, the result is ON and YT: NY is known to be elsewhere, YT is not placed at all.
QStringList provinceCodes(const db::Session& session, const QString& country) {
    // The deleted and exact settings are made on a session of its own, so the caller's session
    // keeps its settings.
    db::Session own(session.location());
    own.setDeleted(true);
    own.setExact(true);
    const auto trimmed = [](const Value& v) { return QString::fromStdString(v.asString()).trimmed(); };
    // One pass over the directory, which is large: for each province code,
    // whether it places it in the country and whether in another.
    struct Placed {
        bool here = false;
        bool elsewhere = false;
    };
    QHash<QString, Placed> placed;
    db::Query directory(own);
    directory.from("cp001").select("cp101").select("cp102").distinct();
    directory.each([&](const std::vector<Value>& row) {
        const QString code = trimmed(row[0]);
        if (code.isEmpty()) return;
        Placed& p = placed[code];
        (trimmed(row[1]) == country.trimmed() ? p.here : p.elsewhere) = true;
    });
    // A code the directory places both here and elsewhere is taken in this step, so the elsewhere
    // flag matters only for codes not placed here.
    QSet<QString> codes;
    for (auto it = placed.cbegin(); it != placed.cend(); ++it)
        if (it->here) codes.insert(it.key());
    // The province table holds provinces and states without their country:
    // a code the directory places in another country is that country's.
    db::Query table(own);
    table.from("cp002").select("cp200");
    table.each([&](const std::vector<Value>& row) {
        const QString code = trimmed(row[0]);
        if (code.isEmpty() || codes.contains(code)) return;
        const auto found = placed.constFind(code);
        if (found == placed.cend() || !found->elsewhere) codes.insert(code);
    });
    QStringList sorted(codes.begin(), codes.end());
    sorted.sort();
    return sorted;
}

de_form::de_form(const FormContext& context, QVariant* argument)
    : cbaseform(context), pages_(new cpageframe(this)) {
    if (argument && argument->canConvert<QString>()) openOn_ = argument->toString().toLower();
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setWindowTitle("Company Settings");
    pages_->setObjectName("pgSettings");
    auto* ok = new ccommandbutton("Save", this);
    ok->setObjectName("cmdSave");
    auto* no = new ccommandbutton("Cancel", this);
    no->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(no);
    // The pages are more than a row of tabs holds at the width of a small
    // screen: they are listed down the side instead, every title whole.
    auto* sections = new QListWidget(this);
    sections->setObjectName("lstSections");
    sections->setAccessibleName("Pages");
    // Out of the Tab order, which goes from box to box as before; Ctrl+Tab
    // still turns the pages.
    framework::ui::keepOutOfTabOrder(sections, Qt::ClickFocus);
    pages_->tabBar()->hide();
    // The list and the page frame drive each other. This does not loop, because each signal is
    // sent only when the current row or page really changes.
    connect(sections, &QListWidget::currentRowChanged, pages_, &QTabWidget::setCurrentIndex);
    connect(pages_, &QTabWidget::currentChanged, sections,
            [sections](int page) { sections->setCurrentRow(page); });
    auto* body = new QHBoxLayout;
    body->addWidget(sections);
    body->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(no, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    // The answer is false until save() sets it to true, so leaving by Cancel reports that nothing
    // was saved.
    setRetVal(false);
    resize(900, 560);
}

// The rights and the session are checked before a control is made. build() must come before the
// reading loop, which walks the fields_ that build() fills.
bool de_form::Init() {
    if (!cbaseform::Init()) return false;
    if (!administratorSignedIn(context())) {
        messages().messageBox(
            "YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY CHANGE THE COMPANY SETTINGS",
            framework::mb::kExclamation, kWarning);
        return false;
    }
    if (!session()) return false;
    build();
    db::Cursor& de001 = session()->use("de001", kAlias);
    de001.goTop();
    for (const Field& f : fields_) {
        const Value v = de001.value(f.name);
        // Pushed once per field in the order of fields_, so loaded_[i] is the value read for
        // fields_[i]; adding to one list without the other would compare and save the wrong
        // fields.
        loaded_.push_back(v);
        if (auto* box = qobject_cast<ccheckbox*>(f.control))
            box->setChecked(v.asBool());
        else if (auto* list = qobject_cast<ccombobox*>(f.control))
            list->setValue(trimmedText(v));
        else
            static_cast<ctextbox*>(f.control)->setValue(v);
    }
    session()->close(kAlias);
    mailLoaded_ = readMailSettings(*session());
    auto set = [this](const char* field, const Value& v) {
        static_cast<ctextbox*>(control(field))->setValue(v);
    };
    set("mailhost", Value::character(mailLoaded_.host.toStdString()));
    set("mailport", Value::numeric(Decimal::fromInt(mailLoaded_.port)));
    set("smtpuser", Value::character(mailLoaded_.smtpUser.toStdString()));
    set("mailfrom", Value::character(mailLoaded_.senderAddress.toStdString()));
    set("mailca", Value::character(mailLoaded_.caFile.toStdString()));
    set("mailpause", Value::character(mailLoaded_.pause.toStdString()));
    smtpPassword_.stored = mailLoaded_.hasSmtpPassword;
    senderPassword_.stored = mailLoaded_.hasSenderPassword;
    // The dots are placeholder text, not content: the box's text stays empty, and mailChange()
    // therefore reports no new password until the user types one.
    for (PasswordBox* p : {&smtpPassword_, &senderPassword_})
        p->box->setPlaceholderText(p->stored ? kStoredPassword : QString());
    // The province list has no rows yet, so nothing is chosen in it and fillProvinces() takes the
    // stored de105 from loaded_. The country's signal is connected afterwards, which keeps the
    // loading above from refilling the list halfway.
    fillProvinces();
    if (auto* country = qobject_cast<ccombobox*>(control("de106")))
        connect(country, &QComboBox::currentIndexChanged, this, [this] { fillProvinces(); });
    if (QWidget* box = openOn_.isEmpty() ? nullptr : control(openOn_)) {
        // The box sits inside a scroll area within its page, so the page is found by ancestry and
        // not by comparing parents.
        for (int p = 0; p < pages_->count(); ++p)
            if (pages_->widget(p)->isAncestorOf(box)) pages_->setCurrentIndex(p);
        box->setFocus();
    }
    return true;
}

// Refills the province list for the country now shown without altering the choice. If ON is chosen
// and the country becomes USA, ON is put in front of the states and stays selected, so changing
// the country alone does not mark the province as changed.
void de_form::fillProvinces() {
    auto* province = qobject_cast<ccombobox*>(control("de105"));
    auto* country = qobject_cast<ccombobox*>(control("de106"));
    if (!province || !country) return;
    // The blank row has index 0, so a province the user blanked counts as chosen and stays blank;
    // the stored code is used only while no row is selected.
    const QString chosen =
        province->currentIndex() >= 0 ? province->value() : trimmedText(loadedValue("de105"));
    QStringList codes = provinceCodes(*session(), country->value());
    // A province the directory does not list stays on offer while it is chosen.
    if (!chosen.isEmpty() && !codes.contains(chosen)) codes.prepend(chosen);
    codes.prepend(QString());
    province->setRows(oneColumn(codes));
    province->setValue(chosen);
}

// Gives an empty text for a field that has no control or has not been read yet, so fillProvinces()
// can call it without checking.
Value de_form::loadedValue(const std::string& field) const {
    for (size_t i = 0; i < fields_.size() && i < loaded_.size(); ++i)
        if (fields_[i].name == field) return loaded_[i];
    return Value::character("");
}

// A control whose text does not form a valid value counts as changed, so closing the form asks
// before that input is lost.
bool de_form::changed() const {
    if (mailChanged()) return true;
    for (size_t i = 0; i < fields_.size() && i < loaded_.size(); ++i) {
        const auto value = shown(fields_[i]);
        if (!value || !valuesEqual(*value, loaded_[i], true)) return true;
    }
    return false;
}

bool de_form::QueryUnload() {
    // After save() has released the form, loaded_ still holds the old values and changed() would
    // report true; the first test avoids asking to discard what was just saved.
    if (isReleased() || !changed()) return true;
    return messages().messageBox(
               framework::getstring("DISCARDCHANGES_LOC"),
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               kWarning) == framework::mb::kAnswerYes;
}

// Makes one page per section and picks each control from the declared type of its field. The order
// in which fields are pushed here is the order in which Init() reads them and save() checks them,
// so the first invalid one in that order is the one reported.
void de_form::build() {
    db::TableDecl table;
    session()->location().companyDatabase()->findTable("de001", table);
    for (const SettingsSection& section : de001Sections()) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* form = new QFormLayout(inner);
        for (const std::string& name : section.fields) {
            const int at = table.fieldIndex(name);
            // A section may name a field that the company's table does not have; it gets no
            // control and takes no part in reading or saving.
            if (at < 0) continue;
            const db::FieldDecl& decl = table.fields[at];
            QWidget* control = nullptr;
            if (decl.type == Type::Logical) {
                control = new ccheckbox(QString(), inner);
            } else if (name == "de106" || name == "de1g3" || name == "de105") {
                // Codes the system acts on are chosen from their lists.
                auto* list = new ccombobox(inner);
                if (name == "de106") list->setRows(oneColumn(kCountries));
                if (name == "de1g3") list->setRows(oneColumn(kDealerTypes));
                control = list;
            } else {
                auto* box = new ctextbox(inner);
                // A memo field is edited as character text, but it gets no input mask below, since
                // the mask is made from the width of a character field: width 3 gives "XXX".
                box->setValueType(decl.type == Type::Memo ? Type::Character : decl.type, decl.width,
                                  decl.decimals);
                if (decl.type == Type::Character)
                    box->setInputMaskText(QString(decl.width, 'X'));
                box->setRefuseOverlong(true);
                if (decl.width > 60) box->setMinimumWidth(240);
                control = box;
            }
            const QString field = QString::fromStdString(name);
            control->setObjectName(field);
            // The caption is shown as written: an "&" in it is no access key.
            auto* label = new clabel(QString::fromStdString(decl.caption), inner);
            label->setObjectName("lbl" + field);
            form->addRow(label, control);
            fields_.push_back({name, decl.type, QString::fromStdString(decl.caption), control});
            // control() lowers the name it is asked for, so an entry is found only if the declared
            // field name is in lower case.
            controls_.insert(field, control);
        }
        scroll->setWidget(inner);
        QWidget* page = pages_->addPage(section.title);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(scroll);
    }
    buildMailPage();
    auto* sections = findChild<QListWidget*>("lstSections");
    // Tab text uses "&" to mark an access key, while a list row would show the character itself,
    // so it is taken out.
    for (int i = 0; i < pages_->count(); ++i) sections->addItem(pages_->tabText(i).remove('&'));
    sections->setCurrentRow(pages_->currentIndex());
    sections->setFixedWidth(sections->sizeHintForColumn(0) + 2 * sections->frameWidth() + 8);
}

// The mail boxes are entered in controls_ but not in fields_, so the loops over the de001 fields
// pass them by; mailChange() and mailChanged() look after them instead.
void de_form::buildMailPage() {
    db::TableDecl table;
    session()->location().companyDatabase()->findTable("de_mail", table);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* form = new QFormLayout(inner);
    for (const db::FieldDecl& decl : table.fields) {
        const QString field = QString::fromStdString(decl.name);
        auto* box = new ctextbox(inner);
        box->setObjectName(field);
        QWidget* row = box;
        if (decl.secret) {
            // A password never comes back into the screen: the box holds
            // only what is typed, without a mask or a value type.
            box->setEchoMode(QLineEdit::Password);
            box->setMaxLength(kMailPasswordBytes);
            auto* clear = new ccommandbutton("Clear", inner);
            clear->setObjectName("cmdClear" + field);
            clear->setAccessibleName("Clear " + QString::fromStdString(decl.caption));
            // p refers to a member of the form, not to a local object, so the button's handler can
            // go on using it after this pass of the loop. A secret field with any name but
            // smtppass is taken as the sender's password.
            PasswordBox& p = decl.name == "smtppass" ? smtpPassword_ : senderPassword_;
            p.box = box;
            connect(clear, &QPushButton::clicked, this, [this, &p] {
                p.box->clear();
                p.box->setPlaceholderText(QString());
                p.cleared = p.stored;
                p.stored = false;
            });
            row = new QWidget(inner);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(box);
            line->addWidget(clear);
        } else {
            box->setValueType(decl.type, decl.width, decl.decimals);
            if (decl.type == Type::Character)
                box->setInputMaskText(QString(decl.width, decl.name == "mailpause" ? '9' : 'X'));
            box->setRefuseOverlong(true);
            box->setMinimumWidth(240);
            controls_.insert(field, box);
        }
        auto* label = new clabel(QString::fromStdString(decl.caption), inner);
        label->setObjectName("lbl" + field);
        form->addRow(label, row);
    }
    controls_.insert("smtppass", smtpPassword_.box);
    controls_.insert("mailpass", senderPassword_.box);
    scroll->setWidget(inner);
    QWidget* page = pages_->addPage("Mail");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);
}

// Collects the whole Mail page, or gives nothing as soon as one box holds no valid value. Texts
// are trimmed, so blanks at either end do not count as a change.
std::optional<MailSettingsChange> de_form::mailChange() const {
    MailSettingsChange c;
    auto text = [this](const char* field) -> std::optional<QString> {
        const auto v = static_cast<ctextbox*>(control(field))->value();
        if (!v) return std::nullopt;
        return QString::fromStdString(v->asString()).trimmed();
    };
    const auto host = text("mailhost"), user = text("smtpuser"), from = text("mailfrom"),
               ca = text("mailca"), pause = text("mailpause");
    const auto port = static_cast<ctextbox*>(control("mailport"))->value();
    if (!host || !user || !from || !ca || !pause || !port) return std::nullopt;
    c.host = *host;
    c.smtpUser = *user;
    c.senderAddress = *from;
    c.caFile = *ca;
    c.pause = *pause;
    c.port = int(port->asDecimal().scaled(0));
    // Each password has three outcomes: no value leaves the stored one alone, typed text replaces
    // it, and an empty string asks for its removal. Typed text is tested first, so pressing Clear
    // and then typing "abc" sends "abc". Passwords are not trimmed.
    for (auto [box, out] : {std::pair{&smtpPassword_, &c.smtpPassword},
                            std::pair{&senderPassword_, &c.senderPassword}}) {
        if (!box->box->text().isEmpty())
            *out = box->box->text();
        else if (box->cleared)
            *out = QString();
    }
    return c;
}

// Input that cannot be read counts as a change, as in changed(). So does a typed password, even
// one equal to the stored one, because the screen never holds the stored text to compare it with.
bool de_form::mailChanged() const {
    const auto c = mailChange();
    if (!c) return true;
    return c->host != mailLoaded_.host || c->port != mailLoaded_.port ||
           c->smtpUser != mailLoaded_.smtpUser || c->senderAddress != mailLoaded_.senderAddress ||
           c->caFile != mailLoaded_.caFile || c->pause != mailLoaded_.pause || c->smtpPassword ||
           c->senderPassword;
}

// Gives the control's content as a value comparable with loaded_. Only a text box can give none,
// which changed() takes as a change and save() refuses.
std::optional<Value> de_form::shown(const Field& field) const {
    if (auto* box = qobject_cast<ccheckbox*>(field.control))
        return Value::logical(box->isChecked());
    if (auto* list = qobject_cast<ccombobox*>(field.control)) {
        // Nothing chosen (a stored code the list does not offer): unchanged.
        if (list->currentIndex() < 0) return loadedValue(field.name);
        return Value::character(list->value().toStdString());
    }
    return static_cast<ctextbox*>(field.control)->value();
}

// Returns false in every case, so save() can leave with the message, the page and the focus set in
// one statement. The page is turned first because a box on a hidden page would not show the focus.
bool de_form::refuse(const QString& message, QWidget* focus) {
    messages().messageBox(message, framework::mb::kExclamation, kWarning);
    for (int p = 0; p < pages_->count(); ++p)
        if (pages_->widget(p)->isAncestorOf(focus)) pages_->setCurrentIndex(p);
    focus->setFocus();
    return false;
}

// Works in two stages: every check on the screen's values runs before the transaction starts, and
// nothing is written if one fails. The loop also gathers the fields that differ from loaded_, and
// only those are written.
bool de_form::save() {
    db::FieldValues changed;
    int yearEndMonth = 0;
    int fiscalYear = 0;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        const auto value = shown(f);
        if (!value)
            return refuse("THE VALUE OF " + f.caption.toUpper() + " IS NOT VALID", f.control);
        if (f.name == "de100" && value->isEmpty())
            return refuse("THE COMPANY CODE MAY NOT BE EMPTY", f.control);
        if (isTaxRate(f.name) && value->asDecimal().sign() < 0)
            return refuse(f.caption.toUpper() + " MAY NOT BE BELOW 0", f.control);
        // The month and the year are noted even when unchanged, because they are checked together
        // below: a new month must also fit a year that was left alone. A month left at 0 is
        // refused.
        if (f.name == "de1g6") yearEndMonth = int(value->asDecimal().scaled(0));
        if (f.name == "de1g7") fiscalYear = int(value->asDecimal().scaled(0));
        if (!valuesEqual(*value, loaded_[i], true)) changed.push_back({f.name, *value});
    }
    if (yearEndMonth < 1 || yearEndMonth > 12)
        return refuse("THE FISCAL YEAR-END MONTH MUST BE FROM 1 TO 12", control("de1g6"));
    try {
        (void)FiscalCalendar(yearEndMonth, fiscalYear);
    } catch (const std::invalid_argument&) {
        return refuse("THE CURRENT FISCAL YEAR IS NOT VALID", control("de1g7"));
    }
    const std::optional<MailSettingsChange> mail = mailChange();
    if (!mail) return refuse("THE VALUE OF SMTP PORT IS NOT VALID", control("mailport"));
    if (mail->port < 0 || mail->port > 65535)
        return refuse("THE SMTP PORT MUST BE FROM 0 TO 65535", control("mailport"));
    if (!mailPauseSeconds(mail->pause))
        return refuse("THE PAUSE BETWEEN MESSAGES MUST BE FROM 0 TO 600 SECONDS",
                      control("mailpause"));
    const bool mailToSave = mailChanged();
    if (!changed.empty() || mailToSave) {
        const QString inUse = "THE COMPANY SETTINGS ARE IN USE BY ANOTHER USER. PLEASE TRY AGAIN.";
        db::Session& data = *session();
        // Covers both tables: a refusal of the mail settings further down returns before commit(),
        // so the de001 changes made by then are not committed on their own.
        db::Session::Transaction unit(data);
        if (!changed.empty()) {
            db::Cursor& de001 = data.use("de001", kAlias);
            de001.goTop();
            // End of file right after goTop() means there is no settings record yet, so one is
            // added from the changed fields. An existing row must be locked before it is replaced.
            if (de001.eof()) {
                de001.append(changed);
            } else {
                if (!de001.lock()) {
                    data.close(kAlias);
                    return refuse(inUse, fields_.front().control);
                }
                de001.replace(changed);
            }
            data.close(kAlias);
        }
        if (mailToSave) {
            try {
                if (!saveMailSettings(data, *mail)) return refuse(inUse, control("mailhost"));
            } catch (const std::runtime_error& e) {
                return refuse(QString::fromStdString(e.what()).toUpper(), control("mailhost"));
            } catch (const std::invalid_argument& e) {
                return refuse(QString::fromStdString(e.what()).toUpper(), control("mailhost"));
            }
        }
        unit.commit();
        // The globals are read again after the commit and before the menus are refreshed, so that
        // showCompany() runs when the new company values are in place.
        if (framework::capplication* app = this->app()) {
            readCompanyGlobals(data, app->globals());
            // The open main menus head their pages with the company's name.
            for (cbaseform* form : mainMenuForms(context()))
                if (auto* menu = qobject_cast<kovi_form*>(form)) menu->showCompany();
        }
        note("Company settings saved");
    } else {
        note("Company settings unchanged: nothing to save");
    }
    // Also reached when nothing differed, so pressing Save on an untouched screen closes it with
    // the answer true.
    setRetVal(true);
    release();
    return true;
}

}  // namespace torq::shell::ui
