// The right-click and quick-find forms of the data-dictionary controls.
#include "framework/ui/mdx_forms.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/procedures.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

using dictionary::Var;

// --- frmQVXFieldRightClick ---------------------------------------------------------

frmQVXFieldRightClick::frmQVXFieldRightClick(const FormContext& context, QVariant* argument)
    : cbaseform(context),
      list_(new QListWidget(this)),
      lookup_(new ccommandbutton("\\<Look Up", this)) {
    setModalForm(true);
    lSavePosition = false;
    // A missing argument, or one that holds no widget, leaves control_ null, and mdx_ with it;
    // Init() then refuses to open the form.
    if (argument) control_ = qobject_cast<QWidget*>(argument->value<QObject*>());
    mdx_ = dynamic_cast<MdxControl*>(control_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new ccommandbutton("Cancel", this);
    buttons->addWidget(lookup_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemActivated, this, [this] { choose(list_->currentRow()); });
    connect(lookup_, &QPushButton::clicked, this, [this] { lookUp(); });
    connect(cancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frmQVXFieldRightClick::Init() {
    if (!cbaseform::Init() || !mdx_) return false;
    const dictionary::FieldRules rules = mdx_->rules();
    const Var stored = rules.raw("QXMINLIST", mdx_->iMDXId);
    // A field without a filled QXMINLIST, or one that yields no list, leaves values_ empty. The
    // form still opens, since the look-up button may be of use.
    if (stored.isFilledText())
        if (const auto values = rules.listValues(stored.qtext().trimmed())) values_ = *values;
    ValueSettings settings;
    if (db::Session* s = mdx_->session()) settings = s->valueSettings();
    // One row is added for each value and in the same order, because choose() uses the row number
    // as an index into values_. Sorting or filtering the list alone would put the wrong value into
    // the control.
    for (const Value& v : values_)
        list_->addItem(v.isText() ? QString::fromStdString(v.asString()).trimmed()
                                  : ConvertToChar(v, settings).trimmed());
    dictionary::FieldCheck check;
    check.id = mdx_->iMDXId;
    check.controlSource = control_->property("ControlSource").toString();
    setWindowTitle(rules.prompt(check));
    // The property is read by name because control_ is known here only as a QWidget. A control
    // without nLookupType reads as 0, which hides the button.
    lookup_->setVisible(control_->property("nLookupType").toInt() > 0);
    return true;
}

// A row outside the list, such as the -1 Qt reports when no row is current, leaves the form open.
// What goes into the control is the stored value, not the trimmed text on display, and the form
// closes even when the control refuses it.
bool frmQVXFieldRightClick::choose(int row) {
    if (row < 0 || row >= static_cast<int>(values_.size())) return false;
    const bool taken = mdx_->takeValue(values_[row]);
    release();
    return taken;
}

// Only a txtmdx has a picker to run. The form closes in every case; the result tells whether the
// picker reported a choice.
bool frmQVXFieldRightClick::lookUp() {
    auto* box = qobject_cast<txtmdx*>(control_);
    const bool picked = box && box->nLookupType > 0 && box->LUPicker();
    release();
    return picked;
}

// --- frmQVXQuickFind ---------------------------------------------------------------

frmQVXQuickFind::frmQVXQuickFind(const FormContext& context, QVariant* argument)
    : cbaseform(context), value_(new ctextbox(this)) {
    setModalForm(true);
    lSavePosition = false;
    // The arguments are read by position, and a short list leaves the later members at their
    // defaults. The owner is the one that can't be left out: Init() fails without it.
    const QVariantList args = argument ? argument->toList() : QVariantList();
    if (args.size() > 0) caption_ = args[0].toString();
    if (args.size() > 1) id_ = args[1].toLongLong();
    if (args.size() > 2) owner_ = qobject_cast<cbizobjform*>(args[2].value<QObject*>());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(value_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new ccommandbutton("OK", this);
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setProperty("lCancel", true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // With no value to read from the text box, OK does nothing and the form stays open.
        if (const auto v = value_->value()) find(*v);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frmQVXQuickFind::Init() {
    if (!cbaseform::Init() || !owner_ || !owner_->currentBizObj() || !owner_->session())
        return false;
    setWindowTitle(caption_.trimmed());
    dictionary::MetaMgr* meta = dictionary::metaManagerOf(owner_->app());
    const std::string alias = owner_->currentBizObj()->getalias().toStdString();
    // The table must be open before its cursor is asked for on the next line.
    if (!owner_->session()->isOpen(alias)) return false;
    db::Cursor& cursor = owner_->session()->cursor(alias);
    // Without a metadata manager or a positive id, tag_ and field_ both stay empty. The form still
    // opens, but find() then returns false.
    if (meta && id_ > 0) {
        tag_ = meta->MDXGetProp(Var("QXCQFINDTAG"), Var(id_)).qtext().trimmed();
        const QString name = meta->MDXGetProp(Var("KWCFIELD"), Var(id_)).qtext().trimmed();
        // A qualified name keeps only what follows its last dot, so "customer.name" becomes
        // "name", the form that tag names and cursor fields are compared with.
        field_ = name.contains('.') ? name.section('.', -1) : name;
    }
    // This is the fallback search. The test at the top ends the loop at once when the dictionary
    // gave a tag, and after the first match otherwise.
    for (const db::TagDecl& t : cursor.structure().tags) {
        if (!tag_.isEmpty()) break;
        const QString tagName = QString::fromStdString(t.name);
        const QString key = QString::fromStdString(t.key).trimmed();
        // The key has to be the bare field. A tag keyed on an expression such as upper(name)
        // matches only if the tag itself bears the field's name.
        if (!field_.isEmpty() && (tagName.compare(field_, Qt::CaseInsensitive) == 0 ||
                                  key.compare(field_, Qt::CaseInsensitive) == 0))
            tag_ = tagName;
    }
    const int f = field_.isEmpty() ? -1 : cursor.fieldIndex(field_.toLower().toStdString());
    if (f >= 0) {
        const db::FieldDecl& decl = cursor.structure().fields[f];
        // The text box takes the field's type, width and decimals so that the typed value suits
        // the key. A memo field is entered as plain character text.
        value_->setValueType(decl.type == Type::Memo ? Type::Character : decl.type, decl.width,
                             decl.decimals);
    }
    return true;
}

bool frmQVXQuickFind::find(const Value& value) {
    if (tag_.isEmpty() || !owner_ || !owner_->currentBizObj()) return false;
    db::Session& s = *owner_->session();
    db::Cursor& cursor = s.cursor(owner_->currentBizObj()->getalias().toStdString());
    // The near setting belongs to the whole session, so it is saved here and put back right after
    // the seek. The order set on the cursor is not put back.
    const bool near = s.settings().nearSeek;
    s.setNear(true);
    cursor.setOrder(tag_.toStdString());
    Value key = value;
    // Only text is trimmed, on both sides; numbers and dates go to the seek as they are.
    if (key.isText())
        key = Value::character(QString::fromStdString(key.asString()).trimmed().toStdString());
    cursor.seek(key);
    s.setNear(near);
    release();
    // True means that the seek was carried out, not that an equal key was found.
    return true;
}

void registerMdxForms(FormRegistry& registry) {
    registry.add<frmQVXFieldRightClick>(kFieldRightClickForm);
    registry.add<frmQVXQuickFind>(kQuickFindForm);
}

}  // namespace torq::framework::ui
