// The meta manager's showing and printing, status texts and conversions.
#include <QRegularExpression>
#include <algorithm>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/metamgr_impl.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/value/convert.h"

namespace torq::dictionary {

using detail::SelectGuard;

namespace {

// Gives the sender name that message() receives as its second argument, for example
// "MetaMgr.ShowProps", so that a message can be traced to the method that raised it.
QString methodName(const char* method) {
    return QString("MetaMgr.") + method;
}

// The cursor GetPrintOrShowInfo fills with one row per property. The value is a memo because
// ConvertToChar may return text of any length; cdatatype has room for one letter, "U" when
// GetDataType gives no text.
db::TableDecl showCursorDecl() {
    using db::FieldDecl;
    return db::TableDecl(
        "mdxshow", {FieldDecl::character("cproperty", 30), FieldDecl::character("clongname", 128),
                    FieldDecl::memo("mvalue"), FieldDecl::character("cdatatype", 1)});
}

// Trimmed copies of four columns, so that callers can filter, sort and look up properties without
// keeping the property cursor in position.
struct PropertyRow {
    QString property, object, longName, product;
};

// The undeleted rows of the property list in insertion order.
std::vector<PropertyRow> propertyRows(db::Session& session, const QString& alias) {
    std::vector<PropertyRow> out;
    db::Cursor& props = session.cursor(alias.toStdString());
    // Position and order are remembered because the scan below changes both. 0 stands for a cursor
    // that was at its end; no record is gone back to then.
    const long long recno = props.eof() ? 0 : props.recno();
    const std::string order = props.order();
    props.clearOrder();
    for (props.goTop(); !props.eof(); props.skip())
        out.push_back({detail::fieldText(props, "cproperty").trimmed(),
                       detail::fieldText(props, "cobject").trimmed(),
                       detail::fieldText(props, "clongname").trimmed(),
                       detail::fieldText(props, "cprodname").trimmed()});
    // The order is restored before the record, so that going to the record is the last step and
    // decides where the cursor stands.
    if (!order.empty()) props.setOrder(order);
    if (recno > 0) props.go(recno);
    return out;
}

// A number as a status text shows it: no leading blanks, no trailing zero
// decimals.
QString numberText(const Var& v) {
    if (v.isNumber()) return QString::fromStdString(v.value().asDecimal().normalized().toString());
    if (v.isText()) return v.qtext().trimmed();
    return QString();
}

}  // namespace

// Also used by basemgr::GetPrintOrShowInfo: a new show-and-print cursor.
namespace detail {
// The alias is made unique, so a second show cursor can be opened while an earlier one is still in
// use. Whoever receives the name has to close the cursor.
QString newShowCursor(MetaMgr& meta) {
    const QString name = meta.uniqueAlias("mdxshow");
    meta.session().createCursor(name.toStdString(), showCursorDecl());
    return name;
}
}  // namespace detail

// Show and Print branch on the three kinds of result: text is the alias of a newly filled cursor
// the caller must close, true means the named manager was found and should do the work itself, and
// false means a message has already been given.
Var MetaMgr::GetPrintOrShowInfo(const Var& id, const Var& manager) {
    const QString method = methodName("GetPrintOrShowInfo");
    if (!IsGoodID(id)) {
        message("Not a valid Row Id!", method);
        return Var(false);
    }
    // A logical of either value counts as no manager named, so passing .F. leads to the whole
    // property list just as leaving the argument out does.
    if (!manager.passed() || manager.isLogical()) {
        SelectGuard keep(session());
        if (!CreatePropCursor()) {
            message("Unable to access properties cursor!", method);
            return Var(false);
        }
        // The list is copied before the loop, so the MDXGetProp and GetDataType calls made for
        // each property cannot upset a running scan.
        const std::vector<PropertyRow> rows = propertyRows(session(), cpropcursorname);
        QString name;
        try {
            name = detail::newShowCursor(*this);
            QStringList seen;
            for (const PropertyRow& r : rows) {
                // A property listed more than once, even in different case, gets one row, with the
                // long name of its first entry.
                if (seen.contains(r.property, Qt::CaseInsensitive)) continue;
                seen << r.property;
                const QString value = ConvertToChar(MDXGetProp(Var(r.property), id, Var(true)));
                const Var type = GetDataType(Var(r.property));
                session()
                    .cursor(name.toStdString())
                    .append({{"cproperty", Value::character(r.property.toStdString())},
                             {"clongname", Value::character(r.longName.toStdString())},
                             {"mvalue", Value::memo(value.toStdString())},
                             {"cdatatype", Value::character(type.isText() ? type.text() : "U")}});
            }
            session().cursor(name.toStdString()).goTop();
        } catch (const db::DbError& e) {
            message(QString::fromUtf8(e.what()), method);
            return Var(false);
        }
        return Var(name);
    }
    if (managerNamed(manager)) return Var(true);
    message("Not a valid Database Extension Manager.", method);
    return Var(false);
}

bool MetaMgr::Show(const Var& id, const Var& manager, const Var& caption) {
    const Var info = GetPrintOrShowInfo(id, manager);
    if (info.isText()) {
        SelectGuard keep(session());
        // ShowForm is not told the alias, so the cursor has to be the selected one while it runs.
        // The guard above restores the caller's selection on leaving.
        session().select(info.text());
        ShowForm(id, caption);
        try {
            // A failing close is swallowed: ShowForm has already returned, so the result is still
            // true.
            session().close(info.text());
        } catch (const db::DbError&) {
        }
        return true;
    }
    if (info.isTrue()) {
        // The lookup is repeated without a null check because GetPrintOrShowInfo answers true only
        // after managerNamed found this same manager.
        basemgr* m = managerNamed(manager);
        return caption.passed() ? m->Show(id, caption) : m->Show(id);
    }
    return false;
}

// Works from the same result as Show, with the filled cursor selected for PrintForm. On the cursor
// path true is returned even when no printForm hook is set, since PrintForm reports nothing back.
bool MetaMgr::Print(const Var& id, const Var& manager) {
    const Var info = GetPrintOrShowInfo(id, manager);
    if (info.isText()) {
        SelectGuard keep(session());
        session().select(info.text());
        PrintForm();
        try {
            session().close(info.text());
        } catch (const db::DbError&) {
        }
        return true;
    }
    if (info.isTrue()) return managerNamed(manager)->Print(id);
    return false;
}

void MetaMgr::ShowForm(const Var& id, const Var& caption) {
    if (!hooks.showForm) return;
    // An unset title tells the hook that no caption was given, which is different from an empty
    // one. A caption that is not text is converted, so a logical true becomes ".T.".
    std::optional<QString> title;
    if (caption.passed()) title = caption.isText() ? caption.qtext() : ConvertToChar(caption);
    hooks.showForm(*this, id.integer(), title);
}

void MetaMgr::PrintForm() {
    if (hooks.printForm) hooks.printForm(*this);
}

void MetaMgr::ShowProps(const Var& showObject, const Var& extension) {
    SelectGuard keep(session());
    if (!CreatePropCursor()) {
        message("Unable to access properties cursor!", methodName("ShowProps"));
        return;
    }
    std::vector<PropertyRow> rows = propertyRows(session(), cpropcursorname);
    if (extension.passed()) {
        const QString wanted = extension.qtext().trimmed();
        // The filter compares with the object column, ignoring case, and not with the product name
        // that the "Extension" column shows when there is one.
        std::erase_if(rows, [&](const PropertyRow& r) {
            return r.object.compare(wanted, Qt::CaseInsensitive) != 0;
        });
    }
    if (rows.empty()) return;
    const bool withObject = showObject.isTrue();
    // Sorting ignores case, and the stable sort keeps properties of one extension in the order of
    // the property list. Without the extension column the sort key is the short property name,
    // even where the long name is displayed.
    std::stable_sort(rows.begin(), rows.end(), [&](const PropertyRow& a, const PropertyRow& b) {
        return withObject ? a.object.toUpper() < b.object.toUpper()
                          : a.property.toUpper() < b.property.toUpper();
    });
    QList<QStringList> shown;
    for (const PropertyRow& r : rows) {
        const QString property = r.longName.isEmpty() ? r.property : r.longName;
        if (withObject)
            shown << QStringList{property, r.product.isEmpty() ? r.object : r.product};
        else
            shown << QStringList{property};
    }
    const QStringList columns =
        withObject ? QStringList{"Property", "Extension"} : QStringList{"Property"};
    if (hooks.browse) hooks.browse("Database Extension Properties", columns, shown);
}

// With "Record", 3 and 10 the text is "Record 3 Of 10...". A missing or non-text message gives
// "Please Wait..." and number and total are ignored. The dots are added only when the text neither
// contains "..." nor ends in a full stop, so "Done." stays as it is.
QString MetaMgr::statusText(const Var& message, const Var& number, const Var& total) {
    QString text;
    if (!message.passed() || !message.isText()) {
        text = "Please Wait...";
    } else {
        text = message.qtext().trimmed();
        if (number.passed()) text += " " + numberText(number);
        if (total.passed()) text += " Of " + numberText(total);
    }
    if (!text.contains("...") && !text.endsWith('.')) text += "...";
    return text;
}

void MetaMgr::ShowStatus(const Var& message, const Var& number, const Var& total) {
    const QString text = statusText(message, number, total);
    if (hooks.waitWindow) hooks.waitWindow(text);
}

QString MetaMgr::ConvertToChar(const Var& value) const {
    // A Var without a value becomes empty text, so callers need not test for null first.
    if (!value.hasValue()) return QString();
    const Value& v = value.value();
    const ValueSettings& settings = session().valueSettings();
    switch (v.type()) {
        case Type::Character:
        case Type::Memo:
            return QString::fromStdString(v.asString());
        case Type::Numeric:
        case Type::Integer:
            // Width 10 and no decimals are requested, so this is a whole-number display form.
            return QString::fromStdString(str(v.asDecimal(), 10, 0));
        case Type::Logical:
            return v.asBool() ? ".T." : ".F.";
        case Type::Date:
            return QString::fromStdString(dtoc(v.asDate(), settings));
        case Type::DateTime:
            return QString::fromStdString(ttoc(v.asDateTime(), settings));
    }
    return QString();
}

// Reads text by a type letter, in either case and with blanks around it. Dates depend on the same
// kind of settings that ConvertToChar writes them with, so both directions need matching settings.
// An unknown letter gives an empty character value.
Var convertToDataType(const QString& text, const QString& dataType, const ValueSettings& settings) {
    const QString type = dataType.trimmed().toUpper();
    if (type == "C") return Var(Value::character(text.toStdString()));
    if (type == "M") return Var(Value::memo(text.toStdString()));
    if (type == "N" || type == "B" || type == "Y")
        return Var(Value::numeric(val(text.toStdString())));
    // Only the exact text ".T." is true, which is what ConvertToChar writes; ".t." or " .T." gives
    // false.
    if (type == "L") return Var(text == ".T.");
    if (type == "D") return Var(ctod(text.toStdString(), settings));
    if (type == "T") {
        // The date as DTOC writes it, then "hh:mm:ss" and "AM" or "PM".
        static const QRegularExpression form(
            R"(^\s*(\S+)\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?\s*$)");
        const auto m = form.match(text);
        if (!m.hasMatch()) return Var(DateTime());
        const Date day = ctod(m.captured(1).toStdString(), settings);
        int hours = m.captured(2).toInt();
        const int minutes = m.captured(3).toInt(), seconds = m.captured(4).toInt();
        const QString half = m.captured(5).toUpper();
        // Twelve-hour times are turned into hours from 0 to 23: 12 AM becomes 0, 12 PM stays 12
        // and 1 PM becomes 13. "1:05:09 PM" thus ends as 13 * 3600 + 5 * 60 + 9 = 47109 seconds
        // into the day.
        if (half == "PM" && hours < 12) hours += 12;
        if (half == "AM" && hours == 12) hours = 0;
        // The pattern checks only the number of digits, so ranges are tested here. An unreadable
        // date or a time such as 24:00 gives an empty DateTime, the same result as text that does
        // not match at all.
        if (day.isEmpty() || hours > 23 || minutes > 59 || seconds > 59) return Var(DateTime());
        return Var(DateTime(day, hours * 3600 + minutes * 60 + seconds));
    }
    return Var(Value::character(""));
}

}  // namespace torq::dictionary
