// The fixed-job entry controls: masks, file and folder checks, the state
// list and the date keys.
#include "framework/ui/special_textboxes.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "framework/application.h"
#include "framework/environment.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"

namespace torq::framework::ui {

namespace {

// The search starts at the control itself, so a form passed in is its own answer, and the nearest
// form wins when forms are nested. A control placed in no form gives null, which both callers test
// for.
cbaseform* formOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* form = qobject_cast<cbaseform*>(w)) return form;
    return nullptr;
}

// A box standing outside a form, in a bare window for instance, still gets its warnings shown,
// through the default service.
MessageService& messagesOf(QWidget* control) {
    cbaseform* form = formOf(control);
    return form ? form->messages() : defaultMessageService();
}

// The warning box: a beep, the text, the application's name as title.
void warn(QWidget* control, const QString& text) {
    ErrorMsg(messagesOf(control), text);
}

}  // namespace

czipcodetextbox::czipcodetextbox(QWidget* parent) : ctextbox(parent) {
    setFormat("KR");
    setInputMaskText("99999-9999");
}

cphonetextbox::cphonetextbox(QWidget* parent) : ctextbox(parent) {
    setFormat("KR");
    setInputMaskText("(999) 999-9999");
}

// --- file and folder boxes ----------------------------------------------------

cfilenametextbox::cfilenametextbox(QWidget* parent) : ctextbox(parent) {
    setFormat("");
    // The cast holds because this constructor installs the check on its own object. cgetfilename
    // later replaces `valid` with a check that calls checkValue() itself, so the file test is kept
    // there.
    valid = [](ctextbox& box) { return static_cast<cfilenametextbox&>(box).checkValue(); };
}

// The trimmed name is stored before it is tested, so a refused name stays in the box trimmed as
// well. An empty name without lallowblank skips the search and goes straight to the warning.
bool cfilenametextbox::checkValue() {
    const QString name = text().trimmed();
    setValue(Value::character(name.toStdString()));
    if (lallowblank && name.isEmpty()) return true;
    if (!name.isEmpty()) {
        // A relative name is resolved against the current folder here, which is why that folder
        // comes before the search path. A folder of the same name does not pass.
        if (QFileInfo(name).isFile()) return true;
        // A copy, so that adding the application's folders leaves the box's own list as it was.
        // The box's folders are tried first.
        QStringList folders = searchPath;
        if (const cbaseform* form = formOf(this); form && form->context().app)
            folders += form->context().app->globalSettings().searchPath;
        // With folder "/data", "a.txt" is tried as "/data/a.txt". An absolute name would come back
        // from filePath() unchanged and only repeat the test above.
        if (QFileInfo(name).isRelative())
            for (const QString& folder : folders)
                if (QFileInfo(QDir(folder).filePath(name)).isFile()) return true;
    }
    warn(this, getstring("FILENOTEXIST_LOC") + name);
    return false;
}

cdirectorytextbox::cdirectorytextbox(QWidget* parent) : ctextbox(parent) {
    setFormat("K");
    valid = [](ctextbox& box) { return static_cast<cdirectorytextbox&>(box).checkValue(); };
}

// The completed folder name is stored first, so the check, the warning and the box agree on one
// string. lAllowNew matters only once isdir() has failed.
bool cdirectorytextbox::checkValue() {
    const QString folder = cfiletools::addbs(text().trimmed()).trimmed();
    setValue(Value::character(folder.toStdString()));
    if (cfiletools::isdir(folder) || lAllowNew) return true;
    warn(this, getstring("DIRNOTFOUND_LOC") + ": " + folder);
    return false;
}

// --- states -------------------------------------------------------------------

cstatecombobox::cstatecombobox(QWidget* parent, bool allowBlank)
    : ccombobox(parent), lallowblank(allowBlank) {
    setColumnCount(2);
    // The bound column is the code, so the combo box's value is "NY" and not "New York".
    boundColumn = 1;
    fill();
}

// Builds the whole list anew on each call, reading lallowblank at that moment; changing the flag
// alone does not touch the rows.
void cstatecombobox::fill() {
    // Ordered by code, not by name: Alaska (AK) stands before Alabama (AL).
    static const char* const states[][2] = {
        {"AK", "Alaska"},         {"AL", "Alabama"},
        {"AR", "Arkansas"},       {"AZ", "Arizona"},
        {"CA", "California"},     {"CO", "Colorado"},
        {"CT", "Connecticut"},    {"DC", "District of Columbia"},
        {"DE", "Delaware"},       {"FL", "Florida"},
        {"GA", "Georgia"},        {"HI", "Hawaii"},
        {"IA", "Iowa"},           {"ID", "Idaho"},
        {"IL", "Illinois"},       {"IN", "Indiana"},
        {"KS", "Kansas"},         {"KY", "Kentucky"},
        {"LA", "Louisiana"},      {"MA", "Massachusetts"},
        {"MD", "Maryland"},       {"ME", "Maine"},
        {"MI", "Michigan"},       {"MN", "Minnesota"},
        {"MO", "Missouri"},       {"MS", "Mississippi"},
        {"MT", "Montana"},        {"NC", "North Carolina"},
        {"ND", "North Dakota"},   {"NE", "Nebraska"},
        {"NH", "New Hampshire"},  {"NJ", "New Jersey"},
        {"NM", "New Mexico"},     {"NV", "Nevada"},
        {"NY", "New York"},       {"OH", "Ohio"},
        {"OK", "Oklahoma"},       {"OR", "Oregon"},
        {"PA", "Pennsylvania"},   {"RI", "Rhode Island"},
        {"SC", "South Carolina"}, {"SD", "South Dakota"},
        {"TN", "Tennessee"},      {"TX", "Texas"},
        {"UT", "Utah"},           {"VA", "Virginia"},
        {"VT", "Vermont"},        {"WA", "Washington"},
        {"WI", "Wisconsin"},      {"WV", "West Virginia"},
        {"WY", "Wyoming"},
    };
    QList<QStringList> rows;
    // The blank code is two spaces, as wide as a real code, and not an empty string; a comparison
    // with "" has to trim it first.
    if (lallowblank) rows.append(QStringList{QStringLiteral("  "), QStringLiteral("   ")});
    for (const auto& state : states) rows.append(QStringList{state[0], state[1]});
    setRows(rows);
}

// --- dates --------------------------------------------------------------------

cdatetextbox::cdatetextbox(QWidget* parent)
    : ctextbox(parent), today([] { return Date::today(); }) {
    setFormat("KD");
    setValueType(Type::Date);
}

// The field is checked before anything is bound, so a refusal leaves the box's present control
// source alone.
bool cdatetextbox::bindTo(db::Cursor* cursor, const QString& source) {
    const int dot = source.indexOf('.');
    // The part after the first dot is the field: "orders.due" gives "due", and a source without a
    // dot is taken whole. The full source is still what setControlSource() receives.
    const std::string field = (dot < 0 ? source : source.mid(dot + 1)).trimmed().toStdString();
    // A missing cursor or an empty field name becomes -1 here, and the next test stops at that
    // before it touches the cursor.
    const int index = cursor && !field.empty() ? cursor->structure().fieldIndex(field) : -1;
    if (index < 0 || cursor->structure().fields[size_t(index)].type != Type::Date) {
        messagesOf(this).messageBox(getstring("NON_DATE_SOURCE_LOC"), mb::kOk,
                                    getstring("APPNAME_LOC").trimmed());
        return false;
    }
    setControlSource(cursor, source);
    return true;
}

// Works on its arguments alone; the parameter `today` hides the member of that name. Adding a day
// may throw ValueError at the end of the calendar, which keyPressEvent catches.
std::optional<Date> cdatetextbox::shortcut(QChar key, Date date, Date today) {
    const QChar k = key.toUpper();
    if (k == 'T') return today;
    const Date from = date.isEmpty() ? today : date;
    switch (k.unicode()) {
        case '+':
        case '=':
            return from.addDays(1);
        case '-':
        case '_':
            return from.addDays(-1);
        case 'M':
            return Date::fromYmd(from.year(), from.month(), 1);
        case 'H':
            // Counting from the first of the month keeps addMonths() clear of days the next month
            // lacks: 15 Feb 2024 becomes 1 Feb, then 1 March, and a day back is 29 Feb.
            return Date::fromYmd(from.year(), from.month(), 1).addMonths(1).addDays(-1);
        case 'Y':
            return Date::fromYmd(from.year(), 1, 1);
        case 'R':
            return Date::fromYmd(from.year(), 12, 31);
        default:
            return std::nullopt;
    }
}

void cdatetextbox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Shift is let through, since "+" and "_" need it on many keyboards; Ctrl and Alt combinations
    // go to the base class, as does each key in a read-only box.
    if (typed.size() == 1 && !isReadOnly() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const auto shown = value();
        // A box with no value, or one that is not a date, counts as an empty date, so the
        // shortcuts start from today.
        const Date current = shown && shown->type() == Type::Date ? shown->asDate() : Date();
        try {
            // today() is asked at each key, so a program left running past midnight moves on to
            // the new day.
            if (const auto next = shortcut(typed[0], current, today())) {
                setValue(Value::date(*next));
                selectAll();
                // The key has done its work and must not reach the base class, which would handle
                // it as typed text.
                return;
            }
        } catch (const ValueError&) {
            return;  // a step beyond the calendar's years changes nothing
        }
    }
    ctextbox::keyPressEvent(event);
}

// --- pickers ------------------------------------------------------------------

namespace {

// Expects the picker's first layout item to be a spacer, and puts the box there with the stretch
// it leaves. takeAt() hands the item over, hence the delete. Call it once per picker: a second
// call would take out the box's own item.
void putBoxFirst(ccmdgetval* picker, QWidget* box) {
    if (auto* layout = qobject_cast<QHBoxLayout*>(picker->layout())) {
        if (QLayoutItem* stretch = layout->takeAt(0)) delete stretch;
        layout->insertWidget(0, box, 1);
    }
}

}  // namespace

cgetfilename::cgetfilename(QWidget* parent)
    : ccmdgetfile(parent), box_(new cfilenametextbox(this)) {
    putBoxFirst(this, box_);
    // Replaces the check the box's constructor installed. cvalue is taken after checkValue() has
    // trimmed the name, and a refused name leaves the old cvalue in place.
    box_->valid = [this](ctextbox&) {
        if (!box_->checkValue()) return false;
        cvalue = box_->text();
        return true;
    };
}

// The way back from the check above: cvalue, perhaps changed by the chooser, is written into the
// box before the base class refreshes.
void cgetfilename::refreshValue() {
    box_->setValue(Value::character(cvalue.toStdString()));
    ccmdgetfile::refreshValue();
}

cgetdirectory::cgetdirectory(QWidget* parent)
    : ccmdgetdir(parent), box_(new cdirectorytextbox(this)) {
    putBoxFirst(this, box_);
    // As in cgetfilename, but cvalue receives the folder as checkValue() completed it, and with
    // lAllowNew on the box that may be a folder that does not exist yet.
    box_->valid = [this](ctextbox&) {
        if (!box_->checkValue()) return false;
        cvalue = box_->text();
        return true;
    };
}

void cgetdirectory::refreshValue() {
    box_->setValue(Value::character(cvalue.toStdString()));
    ccmdgetdir::refreshValue();
}

}  // namespace torq::framework::ui
