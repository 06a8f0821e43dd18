// The form-bound controls: buttons, filter check box, order chooser,
// thermometer and in-form toolbar.
#include "framework/ui/vfrmctrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <cmath>
#include <map>

#include "framework/application.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/menu_system.h"
#include "framework/ui/qvxapplication.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::framework::ui {

namespace {

// The search starts at the parent, so an object never finds itself. Null input, or a chain without
// a T, gives null.
template <class T>
T* ancestor(const QObject* object) {
    for (QObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        if (auto* hit = qobject_cast<T*>(o)) return hit;
    return nullptr;
}

// The active form as a control on a toolbar or on a form sees it.
cbaseform* activeFormFor(const QWidget* control) {
    // A surrounding toolbar decides first, so a button there follows whichever form the toolbar
    // reports. A control outside a toolbar, including one in a cntqvxtoolbar that sits on a form,
    // works on the form that holds it. A released form counts as no form.
    if (const ctoolbar* bar = ancestor<ctoolbar>(control)) return bar->activeForm();
    cbaseform* own = ancestor<cbaseform>(control);
    return own && !own->isReleased() ? own : nullptr;
}

// Null for a null form and for a form that isn't a cbizobjform, so callers need a single test for
// both.
cbizobjform* bizForm(cbaseform* form) {
    return qobject_cast<cbizobjform*>(form);
}

// Looks in the same order as activeFormFor, toolbar before form, but ends at the default service,
// so there is a service to return even for a control with neither above it.
MessageService& messagesFor(const QWidget* control) {
    if (const ctoolbar* bar = ancestor<ctoolbar>(control)) return bar->messages();
    if (cbaseform* own = ancestor<cbaseform>(control)) return own->messages();
    return defaultMessageService();
}

}  // namespace

// --- buttons ---------------------------------------------------------------------

cformopbutton::cformopbutton(FormOp op, QWidget* parent) : ctoolbarbutton(parent), op_(op) {}

// The state is worked out only when refresh runs; a form that starts or stops providing the
// operation shows on the button at the next refresh.
void cformopbutton::refresh() {
    setenabled(formProvides(activeForm(), op_));
}

cmdsearch::cmdsearch(QWidget* parent) : cformopbutton(FormOp::Search, parent) {
    setPicture(QStringLiteral("search"));
    setToolTip(QStringLiteral("Search"));
}

cmdfilter::cmdfilter(QWidget* parent) : cformopbutton(FormOp::Filter, parent) {
    setPicture(QStringLiteral("filter"));
    setToolTip(QStringLiteral("Filter"));
}

cmdlist::cmdlist(QWidget* parent) : cformopbutton(FormOp::List, parent) {
    setPicture(QStringLiteral("wzlocate"));
}

cmdsetorder::cmdsetorder(QWidget* parent) : cformopbutton(FormOp::Order, parent) {
    setPicture(QStringLiteral("atoz"));
}

cmdprintformreport::cmdprintformreport(QWidget* parent)
    : cformopbutton(FormOp::PrintReport, parent) {
    setPicture(QStringLiteral("wzprint"));
}

// Replaces the inherited refresh, which would only disable the button: here it also disappears.
// Both settings come from one answer, so it can't be visible but disabled after a refresh.
void cmdprintformreport::refresh() {
    const bool printing = formProvides(activeForm(), FormOp::PrintReport);
    setshown(printing);
    setenabled(printing);
}

cmddelete::cmddelete(QWidget* parent) : cformopbutton(FormOp::Delete, parent) {
    setCaption(QStringLiteral("Delete"));
}

cmddochild::cmddochild(QWidget* parent) : ccommandbutton(QStringLiteral("Child Form..."), parent) {
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void cmddochild::applysecurity(capplication* app) {
    if (app) app->setsecurity(this);
}

// Works on the form the button sits on, not the active one, because the child form is opened on
// that form's key. Without a cbizobjform above it, the click does nothing and returns an invalid
// QVariant.
QVariant cmddochild::Click() {
    cbizobjform* form = ancestor<cbizobjform>(this);
    if (!form) return QVariant();
    return form->callchildform(cchildform, cparentkeyexpr, ctargetcursor, ctargetexpr,
                               lautorefresh);
}

// --- text twins --------------------------------------------------------------------

namespace {
// Has to run after the base constructor, since that is where a button such as cmdsearch gets its
// picture; the icon is cleared here and the caption takes its place.
void asText(ctoolbarbutton* button, const QString& caption) {
    button->setIcon(QIcon());
    button->setCaption(caption);
}
}  // namespace

cmdsearchtext::cmdsearchtext(QWidget* parent) : cmdsearch(parent) {
    asText(this, QStringLiteral("Sear\\<ch"));
}
cmdfiltertext::cmdfiltertext(QWidget* parent) : cmdfilter(parent) {
    asText(this, QStringLiteral("Fil\\<ter"));
}
cmdnewtext::cmdnewtext(QWidget* parent) : cnewbutton(parent) {
    asText(this, QStringLiteral("\\<New"));
}
cmdsavetext::cmdsavetext(QWidget* parent) : csavebutton(parent) {
    asText(this, QStringLiteral("\\<Save"));
}
cmdundotext::cmdundotext(QWidget* parent) : ccancelbutton(parent) {
    asText(this, QStringLiteral("\\<Undo"));
}
cmdclosetext::cmdclosetext(QWidget* parent) : cclosebutton(parent) {
    asText(this, QStringLiteral("Close"));
}

cnavbuttonstext::cnavbuttonstext(QWidget* parent, bool vertical) : cnavbuttons(parent) {
    asText(cmdFirst, QStringLiteral("\\<First"));
    asText(cmdPrior, QStringLiteral("\\<Prior"));
    asText(cmdNext, QStringLiteral("Ne\\<xt"));
    asText(cmdLast, QStringLiteral("\\<Last"));
    if (vertical) {
        // A widget holds one layout at a time, and Qt won't install a second while the first
        // exists, so the inherited one is deleted first. Deleting a layout leaves its widgets
        // alive as children, and the four buttons are then added to the column from top to bottom.
        delete layout();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (QWidget* button : {cmdFirst, cmdPrior, cmdNext, cmdLast}) column->addWidget(button);
    }
}

// --- check boxes -------------------------------------------------------------------

ctoolbarcheckbox::ctoolbarcheckbox(QWidget* parent) : ccheckbox(QString(), parent) {}

cbaseform* ctoolbarcheckbox::activeForm() const {
    return activeFormFor(this);
}

// The box itself is set first, so it changes even when no menu entry can be found. `cmenubar` is a
// comma-separated path below the pad: with "a,b", "a" is looked up in the pad's popup and "b" in
// the popup of "a", and only "b" is enabled or disabled. A missing step ends the walk with the
// menu untouched.
void ctoolbarcheckbox::setenabled(bool on) {
    setEnabled(on);
    if (cmenupad.isEmpty() || cmenubar.isEmpty()) return;
    const ctoolbar* bar = ancestor<ctoolbar>(this);
    const cmenu* menu = bar && bar->app() ? bar->app()->oMenu() : nullptr;
    const cpad* pad = menu ? menu->pad(cmenupad) : nullptr;
    if (!pad) return;
    cpopup* popup = pad->oPopup;
    cbar* linked = nullptr;
    for (const QString& name : cmenubar.split(QLatin1Char(','))) {
        linked = popup ? popup->bar(name.trimmed()) : nullptr;
        if (!linked) return;
        popup = linked->oPopup;
    }
    // `linked` is set here: splitting a non-empty string gives at least one name, and a name that
    // isn't found has already returned.
    linked->setEnabled(on);
}

bool ctoolbarcheckbox::ok2send() const {
    const cbaseform* form = activeForm();
    if (!form) return false;
    const bool onForm = ancestor<cbaseform>(this) != nullptr;
    if (form->cToolbar.isEmpty() && !onForm) return false;
    return !(form->formWindow()->windowState() & Qt::WindowMinimized);
}

chksetfilter::chksetfilter(QWidget* parent) : ctoolbarcheckbox(parent) {
    setToolTip(QStringLiteral("Filter"));
    setChecked(false);
}

// Both filters are compared in upper case, so a filter that differs from the forced one only in
// case leaves the box unticked. An empty filter also unticks it. With no business object in front,
// the tick stays as it was. setChecked doesn't pass through nextCheckState, so this can't run the
// filter again.
void chksetfilter::refresh() {
    cbizobjform* form = bizForm(activeForm());
    if (!form || !form->currentBizObj()) return;
    const QString filter = form->getfilter().toUpper();
    setChecked(!filter.isEmpty() && filter != form->cForceFilter.toUpper());
}

// The filter operation runs first, because refresh then reads its result from the form. The parent
// is refreshed last so that its other controls follow the new filter; it is called by name, as its
// type is known here only as QWidget.
void chksetfilter::Click() {
    cbaseform* form = activeForm();
    if (!form) return;
    if (formProvides(form, FormOp::Filter)) formOperations(form)->perform(FormOp::Filter);
    refresh();
    if (QWidget* owner = parentWidget();
        owner && owner->metaObject()->indexOfMethod("refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "refresh");
}

// Nothing is shown when the form has no filter or no operations to ask for one.
void chksetfilter::RightClick() {
    cbaseform* form = activeForm();
    if (!form) return;
    const QString filter = formOperations(form) ? formOperations(form)->getfilter() : QString();
    if (!filter.isEmpty()) messagesFor(this).notice(filter, 0);
}

// The right click is accepted here so that it goes no further, neither to the check box nor to the
// parent widget. Other buttons keep the normal handling.
void chksetfilter::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        RightClick();
        event->accept();
        return;
    }
    ctoolbarcheckbox::mousePressEvent(event);
}

// The tick follows the form's filter, not the click.
void chksetfilter::nextCheckState() {
    // Qt would toggle the box at this point, for a key press as well as a mouse click. Click sets
    // the tick through refresh instead; with no active form it returns early and the tick doesn't
    // move.
    Click();
}

chksetfiltertext::chksetfiltertext(QWidget* parent) : chksetfilter(parent) {
    setText(QStringLiteral("Filter"));
}

// --- display order -----------------------------------------------------------------

lblordersearch::lblordersearch(QWidget* parent)
    : clabel(QStringLiteral(" Display Order: "), parent) {}

cbosetorder::cbosetorder(QWidget* parent) : ccombobox(parent) {
    setToolTip(QStringLiteral("Display Order"));
    setEditable(false);
    // Looked up at each call and not stored, so it follows the form that is active at that moment.
    // A missing form, application or dictionary gives null, and gettags then offers only the
    // "none" entry.
    metadataSession = [this]() -> db::Session* {
        cbaseform* form = activeForm();
        capplication* app = form ? form->app() : nullptr;
        auto* meta = app ? qobject_cast<dictionary::MetaMgr*>(app->oMetaMgr) : nullptr;
        return meta ? &meta->session() : nullptr;
    };
    clearchoices();
    // Both the user's choice and setvalue arrive here and set the order. Changes made while
    // `settingValue_` is true only alter what is shown.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (!settingValue_) choose(row);
    });
}

cbaseform* cbosetorder::activeForm() const {
    return activeFormFor(this);
}

// Rows are added in the order of `atags`, since choose uses the row number as an index into it.
// The flag is needed because a combo box selects its first item by itself when it is filled, which
// would otherwise reorder the form. The selection ends at -1, which tells gettags to pick a
// default.
void cbosetorder::fill() {
    settingValue_ = true;
    clear();
    for (const Tag& tag : atags) addItem(tag.description);
    setCurrentIndex(-1);
    settingValue_ = false;
}

void cbosetorder::clearchoices() {
    atags = {Tag{getstring(QStringLiteral("NONE_LOC")), QString(), false}};
    fill();
}

void cbosetorder::gettags(db::Session* session) {
    cbizobjform* form = bizForm(activeForm());
    if (!form) return;
    ::torq::framework::cbizobj* object = form->currentBizObj();
    if (object && session) {
        const QString key = form->objectName() + QLatin1Char('.') + object->objectName();
        if (key == cbizobj) return;
        cbizobj = key;
        const QString alias = object->getalias();
        if (!alias.isEmpty() && session->isOpen(toStd(alias))) {
            const db::Cursor& c = session->cursor(toStd(alias));
            if (c.kind() != cursor_kind::kTable) {
                clearchoices();
            } else if (alias.compare(calias, Qt::CaseInsensitive) != 0) {
                calias = alias;
                QList<Tag> tags;
                if (db::Session* meta = metadataSession ? metadataSession() : nullptr) {
                    db::Session& m = *meta;
                    try {
                        // Private aliases: the dictionary's cursors keep their places.
                        db::Cursor& core = m.use(dictionary::kCoreMetaTable, "qvxordercore");
                        db::Cursor& qx = m.use(dictionary::kFrameworkMetaTable, "qvxorderqx");
                        // The descriptions are read once into a map by `iid`, so each row of the
                        // other table needs a lookup and not a scan of its own. If an `iid` occurs
                        // twice, the later row replaces the earlier.
                        std::map<long long, std::pair<QString, bool>> described;
                        qx.scan([&](db::Cursor& row) {
                            described[row.integer("iid")] = {toQt(row.text("cdescript")),
                                                             row.logical("ldisplay")};
                        });
                        const QString wanted = alias.toUpper();
                        core.scan([&](db::Cursor& row) {
                            if (row.text("crectype") != "I") return;
                            if (toQt(row.text("ccursor")).toUpper() != wanted) return;
                            auto hit = described.find(row.integer("iid"));
                            // A tag is offered only if it has a description row, the description
                            // isn't blank and `ldisplay` is set.
                            if (hit == described.end() || hit->second.first.trimmed().isEmpty() ||
                                !hit->second.second)
                                return;
                            // The table stores ascending and Tag stores descending, hence the
                            // negation: `lascending` false becomes `descending` true.
                            tags << Tag{hit->second.first, toQt(row.text("ctagname")),
                                        !row.logical("lascending")};
                        });
                    } catch (const std::exception&) {
                        // A failure part way through discards the tags already gathered, so the
                        // user sees either the full list or just "none".
                        tags.clear();
                    }
                    // Closing comes after the catch so that it happens whether or not the reading
                    // failed. Each alias is tested because an error may have come before it was
                    // opened.
                    if (m.isOpen("qvxordercore")) m.close("qvxordercore");
                    if (m.isOpen("qvxorderqx")) m.close("qvxorderqx");
                }
                atags = {Tag{getstring(QStringLiteral("NONE_LOC")), QString(), false}};
                atags << tags;
                fill();
            }
        }
    } else {
        clearchoices();
    }
    // True after fill has left the box without a selection. setvalue then selects the default
    // without the guard, so the selection runs choose and reaches the form as an order.
    if (currentIndex() < 0) {
        const QString value = getdefault();
        setvalue(value.isEmpty() && !atags.isEmpty() ? atags.first().description : value);
    }
}

// Trimmed and in upper case, to match the way getdefault prepares tag names. Empty when there is
// no business-object form, no alias yet, no open cursor for it, or no order set.
QString cbosetorder::currentOrder() const {
    cbizobjform* form = bizForm(activeForm());
    if (!form || calias.isEmpty()) return QString();
    db::Session* s = form->session();
    if (!s || !s->isOpen(toStd(calias))) return QString();
    return toQt(s->cursor(toStd(calias)).order()).trimmed().toUpper();
}

// The entry for the order in force wins over the text now shown. The search needs more than one
// entry, since the first is always "none". With no match the shown text is returned, or the first
// description if no row is selected.
QString cbosetorder::getdefault() const {
    QString value = currentIndex() < 0 ? atags.value(0).description : currentText();
    cbizobjform* form = bizForm(activeForm());
    if (form && form->currentBizObj() && atags.size() > 1) {
        const QString order = currentOrder();
        for (const Tag& tag : atags)
            if (!order.isEmpty() && tag.tagName.trimmed().toUpper() == order)
                return tag.description;
    }
    return value;
}

// A description that isn't in the list, or that is already selected, changes nothing and so sets
// no order.
void cbosetorder::setvalue(const QString& tcValue) {
    const int row = findText(tcValue);
    if (row < 0 || row == currentIndex()) return;
    setCurrentIndex(row);  // the change chooses the order
}

// Acts only inside a cntsetorder, which passes the order on to the form. Row -1, meaning no
// selection, is ignored. The "none" row passes an empty tag name.
void cbosetorder::choose(int row) {
    if (row < 0 || row >= atags.size()) return;
    if (auto* container = qobject_cast<cntsetorder*>(parentWidget()))
        container->setorder(atags[row].tagName, atags[row].descending);
}

void cbosetorder::Requery() {
    if (cbaseform* form = activeForm()) gettags(form->session());
}

// Reads the order of the session's selected alias, which need not be `calias`. The guard makes
// this display only: without it, showing the order would set it again. No order selects the first
// row, and an order that isn't in the list leaves the selection alone.
void cbosetorder::Refresh() {
    cbizobjform* form = bizForm(activeForm());
    db::Session* s = form ? form->session() : nullptr;
    const QString order =
        s && s->hasSelected() ? toQt(s->selected().order()).trimmed().toUpper() : QString();
    settingValue_ = true;
    if (order.isEmpty()) {
        setCurrentIndex(atags.isEmpty() ? -1 : 0);
    } else {
        for (int i = 0; i < atags.size(); ++i) {
            if (atags[i].tagName.trimmed().toUpper() == order) {
                setCurrentIndex(i);
                break;
            }
        }
    }
    settingValue_ = false;
}

cntsetorder::cntsetorder(QWidget* parent) : ccontainer(parent) {
    Lblordersearch1 = new lblordersearch(this);
    Lblordersearch1->setObjectName(QStringLiteral("Lblordersearch1"));
    // The box must stay a direct child of this container, as cbosetorder::choose finds the
    // container through parentWidget.
    cboSetOrder = new cbosetorder(this);
    cboSetOrder->setObjectName(QStringLiteral("cboSetOrder"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Lblordersearch1);
    row->addWidget(cboSetOrder);
}

// The form is reordered before the parent is refreshed, so that the controls there read the new
// order. The parent is skipped if it has no refresh() known to Qt.
void cntsetorder::setorder(const QString& tcTag, bool tlDescending) {
    if (cbizobjform* form = bizForm(activeFormFor(this))) form->order(tcTag, tlDescending);
    if (QWidget* owner = parentWidget();
        owner && owner->metaObject()->indexOfMethod("refresh()") >= 0)
        QMetaObject::invokeMethod(owner, "refresh");
}

void cntsetorder::refresh() {
    cbizobjform* form = bizForm(activeFormFor(this));
    if (form && form->currentBizObj() && form->currentBizObj()->objectName() != cbizobjname) {
        // The name is stored before Requery because Requery can select a default, which calls
        // setorder, refreshes the parent and comes back into this method. By then the names match,
        // so the list isn't requested a second time.
        cbizobjname = form->currentBizObj()->objectName();
        cboSetOrder->Requery();
    }
    cboSetOrder->Refresh();
}

// --- thermometer -------------------------------------------------------------------

cntqvxtherm::cntqvxtherm(QWidget* parent, const QVariant& tcCaption, const QVariant& tnPercent,
                         bool tlAutoSize)
    : ccontainer(parent) {
    setLineWidth(2);
    resize(220, 60);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(10, 4, 200, 18);
    shpBackground = new cshape(this);
    shpBackground->setObjectName(QStringLiteral("shpBackground"));
    shpBackground->setGeometry(10, 26, 200, 20);
    lblPercent = new QLabel(QStringLiteral("100%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    lblPercent->setAlignment(Qt::AlignCenter);
    lblPercent->setGeometry(shpBackground->geometry());
    if (tcCaption.typeId() == QMetaType::QString) lblMessage->setText(tcCaption.toString());
    // The background keeps the same margin on both sides: a parent 400 wide gives a container of
    // 395 and a background of 395 - 2 * 10 = 375. The label is then laid over it again.
    if (tlAutoSize && parent) {
        resize(parent->width() - 5, height());
        shpBackground->resize(width() - 2 * shpBackground->x(), shpBackground->height());
        lblPercent->setGeometry(shpBackground->geometry());
    }
    shpTherm = new cshape(this);
    shpTherm->setObjectName(QStringLiteral("shpTherm"));
    shpTherm->setGeometry(shpBackground->x() + 1, shpBackground->y() + 1, 0,
                          shpBackground->height() - 2);
    shpTherm->setFrameShape(QFrame::NoFrame);
    shpTherm->setAutoFillBackground(true);
    QPalette blue = shpTherm->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    shpTherm->setPalette(blue);
    // The bar was created after the label and would cover it, so the label is brought to the
    // front.
    lblPercent->raise();
    bool number = false;
    // A missing or non-numeric start counts as 0. `ndecimals` is still 0 at this point; a value
    // set later shows from the next update.
    const double start = tnPercent.toDouble(&number);
    update(number && tnPercent.isValid() ? start : 0.0);
}

// This name hides QWidget::update(), so a plain repaint request on this class has to name the base
// class.
void cntqvxtherm::update(double tnPercent) {
    const int total = shpBackground->width();
    if (tnPercent > 0) {
        // The 2 pixels taken off match the bar's 1 pixel inset at each end: on a background of
        // 200, 0.5 gives 98 and 1.0 gives 198. A tiny fraction such as 0.005 would give -1 and is
        // held at 0.
        const int width = std::max(0, int(std::floor(tnPercent * total)) - 2);
        shpTherm->resize(width, shpTherm->height());
        const double scale = std::pow(10.0, ndecimals);
        // Rounded to `ndecimals` places after conversion to a percentage: with 1 decimal, 0.3333
        // becomes 333.3, then 333, then 33.3. The text is padded on the left to 3 + `ndecimals`
        // characters, so 0.5 with no decimals shows as " 50%".
        const double shown = std::round(tnPercent * 100 * scale) / scale;
        lblPercent->setText(
            QStringLiteral("%1%").arg(QString::number(shown, 'f', ndecimals), 3 + ndecimals));
    } else {
        // Zero, negative values and NaN all come here, since none is greater than 0. With
        // `ndecimals` 2 the text is "00.00%".
        shpTherm->resize(0, shpTherm->height());
        lblPercent->setText(
            QStringLiteral("00") +
            (ndecimals > 0 ? QStringLiteral(".") + QString(ndecimals, '0') : QString()) +
            QStringLiteral("%"));
    }
}

// --- in-form toolbar ---------------------------------------------------------------

cntqvxtoolbar::cntqvxtoolbar(QWidget* parent) : ccontainer(parent) {
    // The container registers itself as soon as it is built, so of several on one form the last
    // built is the toolbar until a page changes. The parent must already lead up to the form, or
    // nothing is registered.
    setformtoolbar();
    if (auto* frame = ancestor<QTabWidget>(this)) {
        // Climbs from the container to the widget that the tab widget knows as a page, because the
        // container may be nested deeper inside it. `page_` stays null if none is found, and page
        // changes are then ignored.
        for (QObject* o = this->parent(); o; o = o->parent()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && frame->indexOf(w) >= 0) {
                page_ = w;
                break;
            }
        }
        connect(frame, &QTabWidget::currentChanged, this, [this, frame](int) {
            cbaseform* form = ancestor<cbaseform>(this);
            if (!form || !page_) return;
            // On leaving the page, the form's toolbar is cleared only if it is still this
            // container. The container on the new page may have handled the same signal first, and
            // its registration must survive.
            if (frame->currentWidget() == page_)
                setformtoolbar();
            else if (form->oToolbar == this)
                form->oToolbar = nullptr;
        });
    }
}

void cntqvxtoolbar::setformtoolbar() {
    if (cbaseform* form = ancestor<cbaseform>(this)) form->oToolbar = this;
}

bool cntqvxtoolbar::eventFilter(QObject* watched, QEvent* event) {
    return ccontainer::eventFilter(watched, event);
}

// The row layout is made with the first member. Adding to it also makes the member a direct child,
// which is what refresh and setenabled search for.
void cntqvxtoolbar::addmember(QWidget* member, const QString& name) {
    member->setObjectName(name);
    if (!layout()) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
    }
    layout()->addWidget(member);
}

// Only direct children are called; a nested container such as cntsetorder refreshes its own
// contents. The method must be a slot or Q_INVOKABLE and take no arguments, otherwise Qt doesn't
// list it and the member is passed over.
void cntqvxtoolbar::refresh() {
    for (QWidget* member : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (member->metaObject()->indexOfMethod("refresh()") >= 0)
            QMetaObject::invokeMethod(member, "refresh");
    }
}

// The members are switched one by one and the container itself stays enabled. This is Qt's
// setEnabled, not a member's own setenabled, so a menu entry linked to a check box isn't changed.
void cntqvxtoolbar::setenabled(bool on) {
    for (QWidget* member : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        member->setEnabled(on);
}

}  // namespace torq::framework::ui
