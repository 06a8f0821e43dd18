// The framework manager's configuration of controls from the metadata of
// their field: captions, masks, formats, read-only state, look-ups.
#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include "framework/dictionary/control_properties.h"
#include "framework/dictionary/lookup_search.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/dictionary/tavkmgr.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"

namespace torq::dictionary {

using detail::trimmedText;

namespace {

bool has(const QObject* o, const char* name) {
    return hasControlProperty(o, name);
}

// An invalid QVariant counts as false, so callers can ask for an optional flag such as lSensitive
// without first testing that the control has it.
bool isTrue(const QObject* o, const char* name) {
    const QVariant v = controlProperty(o, name);
    return v.isValid() && v.toBool();
}

// Turns a metadata value into something fill can write. No value gives an empty string, a logical
// stays a bool, and both number types go through integer(). Text is trimmed; a value that is
// neither, such as a date, ends up as an empty string.
QVariant toVariant(const Var& v) {
    if (!v.hasValue()) return QString();
    const Value& value = v.value();
    switch (value.type()) {
        case Type::Logical:
            return value.asBool();
        case Type::Numeric:
        case Type::Integer:
            return QVariant::fromValue(v.integer());
        default:
            return QString::fromStdString(value.isText() ? value.asString() : std::string())
                .trimmed();
    }
}

// BaseClass decides where the object has one, so a QLabel whose BaseClass says something else is
// not a label here. The Qt class is asked only when BaseClass is absent.
bool isLabel(const QObject* o) {
    const QVariant base = controlProperty(o, "BaseClass");
    if (base.isValid()) return base.toString().trimmed().compare("label", Qt::CaseInsensitive) == 0;
    return o->inherits("QLabel");
}

bool isGrid(const QObject* o) {
    if (!o) return false;
    const QVariant base = controlProperty(o, "BaseClass");
    return base.isValid() && base.toString().trimmed().compare("grid", Qt::CaseInsensitive) == 0;
}

// Null is accepted because configure passes o->parent(), which is null for a control without a
// parent.
bool isGridColumn(const QObject* o) {
    if (!o) return false;
    const QVariant base = controlProperty(o, "BaseClass");
    return base.isValid() && base.toString().trimmed().compare("column", Qt::CaseInsensitive) == 0;
}

// Writes one property: always when overwriting, else only into an empty
// one (`formatRule`: "K" counts as empty too).
void fill(QObject* o, const char* name, const QVariant& value, bool overwrite,
          bool formatRule = false) {
    if (!has(o, name)) return;
    if (!overwrite) {
        const QVariant current = controlProperty(o, name);
        // displayFormat answers "K" for a field without a format of its own, so with formatRule a
        // lone "K" is treated as the default and may be replaced.
        const bool empty = isEmptyProperty(current) ||
                           (formatRule && current.toString().trimmed() == QLatin1String("K"));
        if (!empty) return;
    }
    setControlProperty(o, name, value);
}

// Only the leading letter goes: "RV_ORDERS" becomes "V_ORDERS". The result no longer matches
// either prefix, so a second pass over the same text changes nothing.
QString dropViewPrefix(const QString& text) {
    const QString upper = text.left(3).toUpper();
    return upper == QLatin1String("RV_") || upper == QLatin1String("LV_") ? text.mid(1) : text;
}

}  // namespace

// Builds a mask from the field's type and size. Types without a rule here, and "B" without
// decimals, get the passed mask back unchanged. qMax and qBound keep the repeat counts from going
// below zero when the metadata holds odd sizes.
QString qxmgr::defaultInputMask(const QString& type, int size, int decimals, int currencyDecimals,
                                const QString& mask) {
    const QString t = type.trimmed().toUpper();
    if (t == "C") return QString(qMax(size, 0), QLatin1Char('X'));
    if (t == "Y")
        return QStringLiteral("9,999,999,999,999,999.") +
               QString(qBound(0, currencyDecimals, 4), QLatin1Char('9'));
    if (t == "B")
        return decimals > 0 ? QString(20, QLatin1Char('9')) + '.' + QString(decimals, '9') : mask;
    if (t == "F" || t == "N") {
        // The size includes the decimal point, hence the extra 1: size 8 with 2 decimals gives 8 -
        // 2 - 1 = 5 nines, the point and 2 nines, "99999.99".
        if (decimals > 0)
            return QString(qMax(size - decimals - 1, 0), QLatin1Char('9')) + '.' +
                   QString(decimals, QLatin1Char('9'));
        return QString(qMax(size, 0), QLatin1Char('9'));
    }
    return mask;
}

// A blank format becomes "K". With currencyRule, type "Y" also gets a "$" unless the format
// already holds a Y in either case, so a blank format on such a field gives "K$".
QString qxmgr::displayFormat(const QString& format, const QString& type, bool currencyRule) {
    QString result = format.trimmed().isEmpty() ? QStringLiteral("K") : format;
    if (currencyRule && type.trimmed().toUpper() == "Y" &&
        !result.contains('Y', Qt::CaseInsensitive))
        result += '$';
    return result;
}

// Splits at the first "!": "sales!customer" gives database "sales" and passes "customer" to
// SetCursorName. Without a "!" the database stays empty, which SetLUProperties takes as nothing to
// write.
qxmgr::LookupTable qxmgr::splitLookupTable(const QString& table) {
    LookupTable result;
    QString name = table.trimmed();
    if (const int bang = name.indexOf('!'); bang >= 0) {
        result.database = name.left(bang).trimmed();
        name = name.mid(bang + 1).trimmed();
    }
    name = SetCursorName(name);
    // A cursor name with a blank in it is wrapped as ("name"), so that it stays one name.
    if (name.contains(' ')) name = QStringLiteral("(\"") + name + QStringLiteral("\")");
    result.cursor = name;
    return result;
}

// A control without lActive counts as active and has its properties overwritten. One that is
// inactive but sensitive only gets its empty properties filled, and one that is neither is left
// untouched.
void qxmgr::SetObjectProperties(QObject* toObject, const Var& tcDbc) {
    if (!toObject) return;
    const bool active = !has(toObject, "lActive") || isTrue(toObject, "lActive");
    const bool sensitive = isTrue(toObject, "lSensitive");
    if (!active && !sensitive) return;
    configure(toObject, tcDbc, active, sensitive, false);
}

// Ignores lActive and lSensitive: the control is configured as active, so existing values are
// overwritten, and no container is passed on.
void qxmgr::WriteObjectProperties(QObject* toObject) {
    if (!toObject) return;
    configure(toObject, Var(), true, false, true);
}

void qxmgr::configure(QObject* o, const Var& dbc, bool active, bool sensitive, bool writeMode) {
    MetaMgr* meta = parent();
    long long id = GetObjectMDXID(o, dbc);
    // An id is accepted as it stands only if its row names a container. Otherwise the field is
    // searched by ControlSource, or by cControlSource when ControlSource is not a string. An empty
    // string in ControlSource still counts as a string, so cControlSource is then not tried. If
    // neither is a string, the id stays as it was.
    if (id <= 0 || trimmedText(meta->MDXGetProp(Var("KWCDBCNAME"), Var(id))).isEmpty()) {
        const QVariant source = controlProperty(o, "ControlSource");
        const QVariant label = controlProperty(o, "cControlSource");
        if (source.isValid() && source.metaType().id() == QMetaType::QString)
            id = core() ? core()->FindID(Var("FIELD"), Var(source.toString().trimmed())) : 0;
        else if (label.isValid() && label.metaType().id() == QMetaType::QString)
            id = core() ? core()->FindID(Var("FIELD"), Var(label.toString().trimmed())) : 0;
    }
    // An unresolved id is stored as 0, never as a negative number, so no earlier id is left on the
    // control.
    if (has(o, "iMDXId")) setControlProperty(o, "iMDXId", QVariant::fromValue(qMax(id, 0LL)));
    if (id > 0) {
        auto prop = [&](const char* name) { return meta->MDXGetProp(Var(name), Var(id)); };
        const QString type = trimmedText(prop("KWCTYPE"));
        const int size = static_cast<int>(prop("KWNSIZE").integer());
        const int decimals = static_cast<int>(prop("KWNDECIMALS").integer());
        const QString ownMask = trimmedText(prop("KWMINFORMAT"));
        // The field's own mask wins. The control's present InputMask is passed along only as the
        // answer for types that have no default mask.
        const QString mask = ownMask.isEmpty()
                                 ? defaultInputMask(type, size, decimals, ndecimals,
                                                    controlProperty(o, "InputMask").toString())
                                 : ownMask;
        const QString format = displayFormat(trimmedText(prop("QXCFORMAT")), type, !writeMode);
        // When the control is merely sensitive this is false, and the values it already holds
        // survive.
        const bool overwrite = active;
        fill(o, "cSecurity", toVariant(prop("QXCSECURITY")), overwrite);
        fill(o, "Caption", toVariant(prop("KWCSCXPROMPT")), overwrite);
        fill(o, "ToolTipText", toVariant(prop("KWMTOOLTIP")), overwrite);
        fill(o, "InputMask", mask, overwrite);
        fill(o, "Format", format, overwrite, true);
        fill(o, "StatusBarText", toVariant(prop("KWMMESSAGE")), overwrite);
        fill(o, "cSearchTag", toVariant(prop("QXCQFINDTAG")), overwrite);
        if (writeMode) fill(o, "lQuickFind", prop("QXLQUICKFIND").isTrue(), true);
        // Unlike the texts above, the read-only state is set whether or not overwrite holds.
        // Enabled stands in for controls without ReadOnly; labels are left out, so a read-only
        // field does not disable its label.
        const bool readOnly = prop("QXLREADONLY").isTrue();
        if (has(o, "ReadOnly"))
            setControlProperty(o, "ReadOnly", readOnly);
        else if (has(o, "Enabled") && !isLabel(o))
            setControlProperty(o, "Enabled", !readOnly);
        // Runs after the caption and the format are written, so that a control which sizes itself
        // sees the new text. The method is looked up first because not every object has a Size().
        if (isTrue(o, "lDynamicSize") && o->metaObject()->indexOfMethod("Size()") >= 0)
            QMetaObject::invokeMethod(o, "Size");
        if (HasLookup(Var(id), o, Var(active), Var(sensitive && !active)))
            SetLUProperties(id, o, active, sensitive);
        if (!writeMode) fill(o, "lQuickFind", prop("QXLQUICKFIND").isTrue(), true);
        fill(o, "lAllowEmpty", prop("QXLEMPTY").isTrue(), true);
    }
    // Stands outside the id test, so it also disables a control that has no metadata row but was
    // already read-only. Grids and controls inside a grid column keep their Enabled state, and
    // write mode skips the step.
    if (!writeMode && has(o, "ReadOnly") && has(o, "Enabled") && isTrue(o, "ReadOnly") &&
        !isGrid(o) && !isGridColumn(o->parent()))
        setControlProperty(o, "Enabled", false);
}

void qxmgr::SetLUProperties(long long tnMdxId, QObject* o, bool tlActive, bool tlSensitive) {
    if (!o || (!tlActive && !tlSensitive)) return;
    MetaMgr* meta = parent();
    auto prop = [&](const char* name) { return meta->MDXGetProp(Var(name), Var(tnMdxId)); };
    const bool overwrite = tlActive;
    fill(o, "nLookupType", toVariant(prop("QXNLUTYPE")), overwrite);
    // Cursor and database come from the same table text, so the database is considered only when
    // the cursor is written. A table without a "!" part leaves cLookupDBC alone.
    if (has(o, "cLookupCursor") &&
        (overwrite || isEmptyProperty(controlProperty(o, "cLookupCursor")))) {
        const LookupTable table = splitLookupTable(trimmedText(prop("QXCLUTABLE")));
        setControlProperty(o, "cLookupCursor", table.cursor);
        if (!table.database.isEmpty()) fill(o, "cLookupDBC", table.database, overwrite);
    }
    fill(o, "cLookupTagExpr", toVariant(prop("QXCLUTAG")), overwrite);
    const QString fields = trimmedText(prop("QXMLUFIELDS"));
    fill(o, "cLookupFields", fields.isEmpty() ? QStringLiteral("*") : fields, overwrite);
    fill(o, "cLookupUpdate", toVariant(prop("QXMLUUPDTEXP")), overwrite);
    // Works on what the property holds after fill, so a prefix is also shortened in a value the
    // control had before.
    if (has(o, "cLookupUpdate"))
        setControlProperty(o, "cLookupUpdate",
                           dropViewPrefix(controlProperty(o, "cLookupUpdate").toString()));
    fill(o, "cLookupPost", toVariant(prop("QXMLUUPDTPRG")), overwrite);
    fill(o, "cLookupFilter", toVariant(prop("QXMLUFILTER")), overwrite);
    fill(o, "lLUUseSelect", prop("QXLUSESELECT").isTrue(), overwrite);
}

// Answers true whenever there is nothing to check: no field name, no metadata row, or a look-up
// type below 1. Otherwise the answer is that of qvxlookupitem.
bool qxmgr::DataLookup(const Var& tcDBFField) {
    if (!tcDBFField.isFilledText()) return true;
    MetaMgr* meta = parent();
    const QString field = tcDBFField.qtext().trimmed();
    const long long id = meta->DBGetDBCKey(Var(), Var("Field"), Var(field), Var(true));
    if (id <= 0) return true;
    auto prop = [&](const char* name) { return meta->MDXGetProp(Var(name), Var(id)); };
    const long long kind = prop("QXNLUTYPE").integer();
    if (kind < 1) return true;
    const LookupTable table = splitLookupTable(trimmedText(prop("QXCLUTABLE")));
    // The session reported by the hook is preferred, since the field is evaluated against that
    // session's current rows; the manager's own session is the fallback.
    db::Session* active = meta->hooks.activeSession ? meta->hooks.activeSession() : nullptr;
    db::Session& session = active ? *active : meta->session();
    Value value = Value::character("");
    try {
        // The field name is parsed as an expression. If parsing or evaluation throws, the look-up
        // still runs, with an empty character value.
        value = expr::Expression::parse(field.toStdString(), session.valueSettings())
                    .bind(session.rowSource())
                    .evaluate();
    } catch (const std::exception&) {
        value = Value::character("");
    }
    return qvxlookupitem(session, value, kind, table.database, table.cursor,
                         trimmedText(prop("QXCLUTAG")), trimmedText(prop("QXMLUFILTER")));
}

}  // namespace torq::dictionary
