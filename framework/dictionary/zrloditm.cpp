// The data-item loader: a complete Rpt_Ditem row from one field of an open
// table or cursor (widths, pictures, headings, a free work-field name, the
// index tag that serves its filter, the generated look-up call, a sample),
// with its key qualifier, sample maker and the quote-aware splitter.
#include <algorithm>
#include <map>

#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/dictionary/zrddedit.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/storage.h"
#include "platform/expr/expr.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;

namespace {

// The order of the characters fixes the order in which suffixes are tried: digits first, then
// letters. suffix() indexes this string from 1, so changing its length means changing the 36 and
// 37 there as well.
constexpr const char* kSuffixAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
// These replace the stored width and decimals of the kinds 'I', 'B' and 'Y' in ZRLODITM, which
// then adds 2 for the report width: an integer item prints in 6 + 2 = 8 columns.
constexpr int kIntegerWidth = 6;
constexpr int kDoubleWidth = 12, kDoubleDecimals = 4;
constexpr int kCurrencyWidth = 12, kCurrencyDecimals = 2;
// The search for a non-empty sample value gives up after this many rows, so a large table with a
// blank column is not read to its end.
constexpr int kSampleRows = 100;

// First letter of each word upper case, the rest lower case.
QString proper(const QString& text) {
    // A blank is the one thing that starts a new word, so CUST_NAME becomes Cust_name and "ORDER
    // DATE" becomes "Order Date".
    QString out = text.toLower();
    bool start = true;
    for (QChar& ch : out) {
        if (start) ch = ch.toUpper();
        start = ch == ' ';
    }
    return out;
}

// Numeric and Integer share 'N', so an integer result matches a numeric item when tags are
// compared; fieldsOf handles Integer itself to keep the two apart. A type that is not listed gives
// 'U'.
QChar letterOf(Type t) {
    switch (t) {
        case Type::Character:
            return 'C';
        case Type::Memo:
            return 'M';
        case Type::Numeric:
        case Type::Integer:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::DateTime:
            return 'T';
        case Type::Logical:
            return 'L';
    }
    return 'U';
}

bool isAsciiLetter(QChar ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The key with every field name qualified by `alias`, names in proper case.
QString qualify(const QString& key, const QString& alias, QStringList names) {
    // Prefixes already in the key are removed first, in both the dot and the arrow form, so that a
    // qualified name does not get its alias twice.
    QString out = key.toUpper();
    const QString a = alias.trimmed().toUpper();
    out.remove(a + ".");
    out.remove(a + "->");
    // Longer names go first and are put in as mixed case, while the search is for upper case. With
    // alias CUST, UPPER(LASTNAME)+NAME first becomes UPPER(Cust.Lastname)+NAME and then
    // UPPER(Cust.Lastname)+Cust.Name. In the other order NAME would be replaced inside LASTNAME.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& x, const QString& y) { return x.size() > y.size(); });
    for (const QString& n : names)
        out.replace(n.toUpper(), proper(a) + "." + proper(n), Qt::CaseSensitive);
    return out;
}

}  // namespace

// Takes the field names from the caller, where ZRADDALI reads them from a cursor; both give the
// same result for the same names.
QString zrQualifyKey(const QString& key, const QString& alias, const QStringList& fieldNames) {
    return qualify(key, alias, fieldNames);
}

std::vector<ZrddEdit::FieldInfo> ZrddEdit::fieldsOf(const db::Cursor& cursor) {
    std::vector<FieldInfo> out;
    for (const db::FieldDecl& f : cursor.structure().fields) {
        FieldInfo i;
        i.name = QString::fromStdString(f.name).toUpper();
        i.width = f.width;
        i.decimals = f.decimals;
        // Integer keeps its own letter because ZRLODITM gives 'I' a fixed width and no decimals,
        // while 'N' keeps the declared ones.
        switch (f.type) {
            case Type::Integer:
                i.type = 'I';
                break;
            default:
                i.type = letterOf(f.type);
        }
        out.push_back(i);
    }
    return out;
}

// Zero gives no suffix, so the first name tried is the plain one. Up to 36 the suffix is one
// character: 1 gives "0", 11 gives "A". Above that it is built from quotient and remainder by 37:
// 80 is 2 and 6, which gives "15".
QString ZrddEdit::suffix(int n) {
    if (n <= 0) return QString();
    const QString alphabet(kSuffixAlphabet);
    if (n <= 36) return alphabet.mid(n - 1, 1);
    const int high = n / 37, low = n % 37;
    return (high > 0 ? alphabet.mid(high - 1, 1) : QString()) +
           (low > 0 ? alphabet.mid(low - 1, 1) : QString());
}

// True when the name is free. Names are looked for among the rows still waiting to be written and
// then in the table, by a set during a batch and by an index seek otherwise. The item cursor's
// order is left as it was found.
bool ZrddEdit::fnUniqueFld(const QString& name) {
    SelectGuard keep(session_);
    db::Cursor& it = items();
    const std::string order = it.order();
    const bool descending = it.isDescending();
    // Zero marks a cursor at its end, which has no record to go back to; the go() calls below are
    // then left out.
    const long long at = it.eof() ? 0 : it.recno();
    // Stored names are compared at full width, so the candidate is padded in the same way as
    // row.padded() and the entries of pendingWork_. Without the padding a short name would look
    // free in the sets.
    const std::string key = utf8::padRight(name.toStdString(), kWorkNameWidth);
    // Waiting rows are not in the table yet, so neither the scan nor the seek could find their
    // names.
    if (pendingWork_.count(key)) return false;
    if (collecting_) {
        // A batch reads the names once; the ones it adds join them.
        if (!workNames_) {
            workNames_.emplace();
            it.scan([&](db::Cursor& row) { workNames_->insert(row.padded("rdi_fldnam")); });
            if (at > 0) it.go(at);
        }
        return !workNames_->count(key);
    }
    it.setOrder("RDI_FLDNAM");
    const bool taken = it.seek(key);
    // The seek changed both order and record. Putting both back lets a caller that is walking the
    // items go on from where it stood.
    if (order.empty())
        it.clearOrder();
    else
        it.setOrder(order, descending);
    if (at > 0) it.go(at);
    return !taken;
}

// The prefix is the cursor's own alias, and the names to qualify are those of its structure; words
// in the key that match none of them stay as they are, in upper case.
QString ZrddEdit::ZRADDALI(const QString& key, const db::Cursor& alias) {
    QStringList names;
    for (const db::FieldDecl& f : alias.structure().fields)
        names << QString::fromStdString(f.name).toUpper();
    return qualify(key, QString::fromStdString(alias.alias()), names);
}

// Blanks and case in the letter do not matter. An unknown letter gives an empty string, not an
// error.
QString ZrddEdit::ExpandType(const QString& letter) {
    static const std::map<QString, QString> words = {
        {"C", "Character"}, {"N", "Numeric"}, {"T", "DateTime"}, {"D", "Date"},
        {"L", "Logical"},   {"M", "Memo"},    {"G", "General"}};
    const auto it = words.find(letter.trimmed().toUpper());
    return it == words.end() ? QString() : it->second;
}

QString ZrddEdit::Drop_agop(const QString& expression, const QString& op) {
    // The operators are passed with a leading blank, so one is added here to let them match at the
    // very start: SUM(ORD.AMT) becomes " (ORD.AMT)". The first occurrence alone is replaced, and
    // the added blank stays in the result for the caller to trim.
    QString out = " " + expression;
    const int at = out.indexOf(op, 0, Qt::CaseInsensitive);
    if (at >= 0) out.replace(at, op.size(), " (");
    return out;
}

// Position of the first delimiter outside quotes, or -1. Each kind of quote is handled in turn,
// and a delimiter inside a quoted stretch is passed over by searching again behind the closing
// mark. In 'a,b',c the comma at 2 lies between the quotes at 0 and 4, so the result is 5.
int ZrddEdit::Embedded(const QString& text, const QString& delimiter) {
    int pos = text.indexOf(delimiter, 0, Qt::CaseInsensitive);
    for (const auto& [open, close] :
         {std::pair<QChar, QChar>{'"', '"'}, {'\'', '\''}, {'[', ']'}}) {
        int start = text.indexOf(open);
        while (pos >= 0 && start >= 0 && start < pos) {
            const int end = text.indexOf(close, start + 1);
            // A quote that is never closed protects nothing: the delimiter found so far stands.
            if (end < 0) break;
            pos = text.indexOf(delimiter, end + 1, Qt::CaseInsensitive);
            start = text.indexOf(open, end + 1);
        }
    }
    return pos;
}

// Cuts the first piece off `text` and leaves the rest in it, so repeated calls walk a list until
// `text` is empty. A,'B,C',D gives A, then 'B,C', then D. Pieces keep their quotes and blanks, and
// an empty delimiter means a comma.
QString ZrddEdit::ZRPARSER(QString& text, const QString& delimiter) {
    const QString d = delimiter.isEmpty() ? QString(",") : delimiter;
    const int pos = Embedded(text, d);
    if (pos < 0) {
        const QString all = text;
        text.clear();
        return all;
    }
    const QString before = text.left(pos);
    text = text.mid(pos + d.size());
    return before;
}

// --- the loader -------------------------------------------------------------------------

bool ZrddEdit::ZRLODITM(const QString& alias, const std::vector<FieldInfo>& fields, int position,
                        bool, const QString& fileVariable, bool, const QString& database, bool,
                        std::optional<long long> id) {
    SelectGuard keep(session_);
    // A position outside the list is the one case that returns false, and nothing has been written
    // or queued by then.
    if (position < 0 || position >= static_cast<int>(fields.size())) return false;
    const FieldInfo& f = fields[position];
    const QString name = f.name.trimmed().toUpper();
    const QString a = alias.trimmed().toUpper();
    const ValueSettings& settings = session_.valueSettings();
    db::Cursor& it = items();
    // The row is built in memory, in the table's field order, and written once.
    const std::vector<db::FieldDecl>& declared = it.structure().fields;
    // row[d] belongs to declared[d] throughout. The append below and the batch written by
    // flushItems both rely on this parallel order.
    std::vector<Value> row;
    row.reserve(declared.size());
    for (const db::FieldDecl& d : declared) row.push_back(Value::empty(d.type));
    // Fields an older table lacks are kept aside: a batch leaves them
    // out, a single append names them.
    std::map<std::string, Value> lacking;
    // A batch finds each field's position once.
    auto indexOf = [&](const char* field) {
        if (!collecting_) return it.fieldIndex(field);
        const auto [at, fresh] = itemPositions_.try_emplace(field, 0);
        if (fresh) at->second = it.fieldIndex(field);
        return at->second;
    };
    auto slot = [&](const char* field) -> Value& {
        const int at = indexOf(field);
        return at < 0 ? lacking[field] : row[at];
    };
    // A value must have the type its column declares, so the same text is stored as memo or
    // character according to the table. A field the table lacks is taken as character.
    auto text = [&](const char* field, const QString& value) {
        const int at = indexOf(field);
        const bool memo = at >= 0 && declared[at].type == Type::Memo;
        slot(field) =
            memo ? Value::memo(value.toStdString()) : Value::character(value.toStdString());
    };
    auto num = [&](const char* field, long long n) {
        slot(field) = Value::numeric(Decimal::fromInt(n));
    };
    auto flag = [&](const char* field, bool b) { slot(field) = Value::logical(b); };
    // The defaults.
    text("rdi_inpict", "@!");
    text("rdi_fldtyp", "C");
    text("rdi_srttyp", "C");
    text("rdi_subtot", "N");
    text("rdi_rptltr", " ");
    text("rdi_filter", "Y");
    text("rdi_hdjust", "L");
    for (const char* n : {"rdi_incm", "rdi_fitbmp", "rdi_sumcal", "rdi_sumloc"}) num(n, 1);
    for (const char* n :
         {"rdi_udf", "rdi_subfil", "rdi_concat", "rdi_optimz", "rdi_subqry", "rdi_xtcalc"})
        flag(n, false);
    for (const char* n : {"rdi_empty", "rdi_sumrel", "rdi_xtaxis", "rdi_xtsamp"}) flag(n, true);
    flag("rdi_dftval", true);

    // Type, widths and decimals.
    QString type;
    int width = f.width, decimals = f.decimals;
    // `kind` is the letter as it came in, `type` the one that is stored. 'F', 'I', 'B' and 'Y' all
    // become "N", but `kind` is kept because currency gets its own picture further down.
    const QChar kind = f.type.toUpper();
    if (kind == 'F') {
        type = "N";
    } else if (kind == 'I') {
        type = "N", width = kIntegerWidth, decimals = 0;
    } else if (kind == 'B') {
        type = "N", width = kDoubleWidth, decimals = kDoubleDecimals;
    } else if (kind == 'Y') {
        type = "N", width = kCurrencyWidth, decimals = kCurrencyDecimals;
    } else {
        type = QString(kind);
        // Dates are measured by formatting a default value with the session's settings, so the
        // width follows the date format in force and not the stored field width.
        if (kind == 'D') width = static_cast<int>(utf8::charCount(dtoc(Date(), settings)));
        if (kind == 'T') width = static_cast<int>(utf8::charCount(ttoc(DateTime(), settings)));
    }
    text("rdi_fldtyp", type);
    flag("rdi_nullok", f.nullOk);

    // A work-field name no other item uses.
    QString work;
    // The name is shortened to make room for the suffix, so a candidate does not exceed
    // kWorkNameWidth. If CITY is taken, CITY0 is tried next and then CITY1.
    for (int n = 0;; ++n) {
        const QString s = suffix(n);
        const QString candidate = name.left(kWorkNameWidth - s.size()).trimmed() + s;
        if (fnUniqueFld(candidate)) {
            work = candidate;
            break;
        }
    }
    text("rdi_fldnam", work);
    text("rdi_name", proper(a.left(12).trimmed() + " " + name).left(kItemNameWidth));
    text("rdi_rptexp", a + "." + name);
    QString caption;
    const db::Cursor* source =
        session_.isOpen(a.toStdString()) ? &session_.cursor(a.toStdString()) : nullptr;
    // A work cursor has no lasting table name, so the alias stands in. The name found here serves
    // both the catalogue look-up and rdi_file1.
    const QString sourceName =
        source && !source->isWorkCursor()
            ? stripext(strippath(QString::fromStdString(source->tableName())))
            : a;
    // Without a database, or when the catalogue has no such table or field, the caption stays
    // empty and the heading falls back on the field name.
    if (!database.isEmpty()) {
        const db::Catalogue& catalogue = session_.location().companyDatabase()->catalogue();
        const db::DatabaseKind kind2 = database.toUpper().startsWith("QXSYS")
                                           ? db::DatabaseKind::System
                                           : db::DatabaseKind::Company;
        if (const db::TableDecl* t = catalogue.find(kind2, sourceName.toLower().toStdString())) {
            const int at = t->fieldIndex(name.toStdString());
            if (at >= 0) caption = QString::fromStdString(t->fields[at].caption).trimmed();
        }
    }
    text("rdi_frxexp", work);
    text("rdi_desc", proper(name));

    // `report` is the printed width and `data` the width of the value. They part for logicals,
    // where 3 columns hold Yes or No_, and for memos; numbers get 2 extra columns in both.
    int report = width, data = width;
    if (type == "N") {
        report = width + 2;
        if (!f.nullOk) text("rdi_subtot", "Y");
        data = report;
    } else if (type == "L") {
        report = 3, data = 1;
    } else if (type == "M") {
        report = 30, data = 10;
    }
    // The fallback heading is padded or cut to exactly the report width, so CITYNAME over 4
    // columns becomes City. A caption is taken whole.
    text("rdi_hdr2", caption.isEmpty() ? proper(name).leftJustified(report, ' ', true) : caption);
    const bool sorted = type != "M" && type != "L" && type != "G";
    if (sorted) {
        text("rdi_srtexp", a + "." + name);
        text("rdi_srttyp", type);
        num("rdi_srtwid", type == "C" ? data : 0);
    }
    QString inpict = "@!";
    if (type == "C") {
        text("rdi_otpict", QString(report, 'X'));
        inpict = QString(report, 'X');
        text("rdi_hdjust", "L");
    } else if (type == "N") {
        inpict = QString(std::max(0, report - 2), '9');
        // `dot` counts from 1. For currency, width 12 with 2 decimals, report is 14 and dot is 14
        // - 4 = 10, which gives 999999999.99. The output picture adds two nines and the "@$ "
        // prefix, and report grows to 15 while data stays 14. The bounds check leaves the point
        // out when the decimals fill the whole width.
        const int dot = report - (decimals + 2);
        if (decimals > 0 && dot >= 1 && dot <= inpict.size()) inpict[dot - 1] = '.';
        QString out = "99" + inpict;
        if (kind == 'Y') {
            out = "@$ " + out;
            report += 1;
        }
        text("rdi_otpict", out);
        text("rdi_hdjust", "R");
    } else {
        text("rdi_hdjust", "L");
    }
    num("rdi_rptwid", report);
    num("rdi_datwid", data);
    num("rdi_dec", type == "N" ? decimals : 0);
    const bool memoLike = type == "G" || type == "M";
    text("rdi_filter", memoLike ? "N" : "Y");
    flag("rdi_empty", !memoLike);

    // The index tag that serves a filter on the item.
    const db::TagDecl* serving = nullptr;
    QChar keyType;
    // Tags are tried in the order of the structure and the first that fits is taken. It fits when
    // its key contains the field, yields the field's type, and has no other field's name ahead of
    // this one. Without an open source no tag can be found.
    if (!memoLike && source) {
        // The other fields' names, read when a tag names this field after
        // its start.
        std::optional<QStringList> others;
        for (const db::TagDecl& tag : source->structure().tags) {
            const QString key = QString::fromStdString(tag.key).toUpper();
            const int at = key.indexOf(name);
            if (at < 0) continue;
            const int after = at + name.size();
            if (after < key.size() && isAsciiLetter(key[after])) break;
            QChar valueType;
            // The key is evaluated just to learn its type. A key that cannot be parsed or
            // evaluated rules out its own tag, not the whole load.
            try {
                const expr::Expression e = expr::Expression::parse(tag.key, settings);
                valueType = letterOf(e.bind(*source).evaluate().type());
            } catch (const std::exception&) {
                continue;
            }
            // A date field indexed through a key that yields text is not served by that tag,
            // because the filter would compare values of different types.
            if (valueType != type[0]) continue;
            bool first = at == 0;
            // In UPPER(CITY)+NAME, CITY stands at 6 and NAME at 12. For CITY no other name comes
            // earlier, so the tag serves it; for NAME, CITY comes first and the tag is refused. A
            // function name ahead of the field does no harm.
            if (!first) {
                first = true;
                if (!others) {
                    others.emplace();
                    for (const db::FieldDecl& d : source->structure().fields)
                        if (QString::fromStdString(d.name).toUpper() != name)
                            *others << QString::fromStdString(d.name).toUpper();
                }
                for (const QString& o : *others) {
                    const int oa = key.indexOf(o);
                    if (oa >= 0 && oa < at) first = false;
                }
            }
            if (first) {
                serving = &tag;
                keyType = valueType;
                break;
            }
        }
    }
    text("rdi_alias1", a);
    // A file variable goes ahead of a database, and a database ahead of the bare name. The "!" put
    // between database and table is looked for again when rdi_extfmt is set.
    if (!fileVariable.isEmpty())
        text("rdi_file1", "(" + fileVariable + ")");
    else if (!database.isEmpty())
        text("rdi_file1", stripext(strippath(database)) + "!" + sourceName);
    else
        text("rdi_file1", sourceName);
    // With a tag, the filter expression is the tag's own key, qualified and in upper case, so that
    // a condition built on it has the form of the index. Without one it is the plain field.
    if (serving) {
        const QString whr = ZRADDALI(QString::fromStdString(serving->key), *source).toUpper();
        flag("rdi_optimz", true);
        text("rdi_whrexp", whr);
        text("rdi_whrtyp", QString(keyType));
        text("rdi_tag", QString::fromStdString(serving->name));
        flag("rdi_concat", whr.contains('+'));
        if (type == "C") {
            flag("rdi_dftval", true);
            // The item name is read back from the row so that the call carries the name as stored,
            // already cut to kItemNameWidth.
            const QString itemName = QString::fromStdString(slot("rdi_name").asString()).trimmed();
            text("rdi_valid", "ZRVALTBL(\"" + a + "\", .t.,\"" +
                                  QString::fromStdString(serving->name).trimmed() + "\", \"" +
                                  whr.trimmed() + "\", \"" + whr.trimmed() + "\", \"\", \"" +
                                  itemName + "\")");
        } else {
            flag("rdi_dftval", false);
        }
        // An index on UPPER() holds upper-case keys, so the "@!" picture makes the input upper
        // case as well.
        if (whr.startsWith("UPPER(")) inpict = "@! " + inpict;
    } else {
        flag("rdi_optimz", false);
        // A general field cannot be compared, so it gets no filter expression; a memo is compared
        // as character.
        if (type == "G") {
            text("rdi_whrexp", QString());
            text("rdi_whrtyp", QString());
        } else {
            text("rdi_whrexp", a + "." + name);
            text("rdi_whrtyp", type == "M" ? "C" : type);
        }
        text("rdi_tag", QString());
        flag("rdi_concat", false);
        flag("rdi_dftval", false);
    }
    text("rdi_inpict", inpict);
    text("rdi_sysusr", "A");
    for (const char* n : {"rdi_subfil", "rdi_udf", "rdi_aggreg", "rdi_isbmp"}) flag(n, false);
    flag("rdi_vallst", type == "C");
    const bool axis = (type == "C" || type == "D" || type == "T") && sorted;
    flag("rdi_xtaxis", axis);
    flag("rdi_xtsamp", axis);
    flag("rdi_xtcalc", type == "N");

    // The sample and the format flag read the row as it will be stored.
    auto textOf = [&](const char* field) { return QString::fromStdString(slot(field).asString()); };
    // The same values that ZRSAMPLE reads from a stored item are taken here from the row in
    // memory, which is why this comes after every width, picture and expression is set. With
    // dataOnly true, sampleText returns before it uses the 9999.
    SampleItem item;
    item.type = textOf("rdi_fldtyp").trimmed();
    item.report = static_cast<int>(slot("rdi_rptwid").asDecimal().scaled(0));
    item.data = static_cast<int>(slot("rdi_datwid").asDecimal().scaled(0));
    item.decimals = static_cast<int>(slot("rdi_dec").asDecimal().scaled(0));
    item.expression = textOf("rdi_rptexp");
    item.aggregate = slot("rdi_aggreg").asBool();
    item.picture = textOf("rdi_otpict").trimmed();
    slot("rdi_sample") = Value::memo(sampleText(item, a, true, 9999).toStdString());
    slot("rdi_extfmt") =
        Value::logical(f.nullOk || type == "T" || work.trimmed().size() > 10 ||
                       textOf("rdi_file1").contains('!') || textOf("rdi_file2").contains('!'));
    if (id) slot("iid") = Value::integer(*id);
    if (collecting_) {
        // Refused now, as the append would refuse it, not with the batch.
        db::storage::Cell cell;
        for (size_t d = 0; d < declared.size(); ++d) db::storage::toCell(declared[d], row[d], cell);
        // The row is moved away here, so the check above has to come first, and slot() must not be
        // used afterwards.
        pendingItems_.push_back(std::move(row));
        // The name goes into both sets at once; otherwise the next field of the batch could be
        // given the same one.
        pendingWork_.insert(utf8::padRight(work.toStdString(), kWorkNameWidth));
        if (workNames_) workNames_->insert(utf8::padRight(work.toStdString(), kWorkNameWidth));
        return true;
    }
    db::FieldValues values;
    for (size_t d = 0; d < declared.size(); ++d) values.emplace_back(declared[d].name, row[d]);
    for (auto& [name, value] : lacking) values.emplace_back(name, value);
    it.append(values);
    return true;
}

// Ends a batch: the cached names, positions and source facts are dropped even when no row is
// waiting, since they hold for one batch only.
void ZrddEdit::flushItems() {
    workNames_.reset();
    emptySources_.clear();
    sourceFields_.clear();
    itemPositions_.clear();
    if (pendingItems_.empty()) return;
    std::vector<std::vector<Value>> rows;
    // The queue is emptied before the write, so if appendRows throws, the same rows are not sent
    // again by a later flush.
    rows.swap(pendingItems_);
    pendingWork_.clear();
    items().appendRows(rows);
}

// --- samples ------------------------------------------------------------------------------

QString ZrddEdit::ZRSAMPLE(const QString& alias, bool dataOnly, int longest) {
    const db::Cursor& it = items();
    SampleItem item;
    item.type = QString::fromStdString(it.text("rdi_fldtyp")).trimmed();
    item.report = static_cast<int>(it.value("rdi_rptwid").asDecimal().scaled(0));
    item.data = static_cast<int>(it.value("rdi_datwid").asDecimal().scaled(0));
    item.decimals = static_cast<int>(it.value("rdi_dec").asDecimal().scaled(0));
    item.expression = QString::fromStdString(it.text("rdi_rptexp"));
    item.aggregate = it.logical("rdi_aggreg");
    item.picture = QString::fromStdString(it.text("rdi_otpict")).trimmed();
    return sampleText(item, alias, dataOnly, longest);
}

// Looks for a real value first and makes one up by type if none is found. With dataOnly the bare
// text is returned; otherwise it is wrapped in an expression that prints it at the item's width.
QString ZrddEdit::sampleText(const SampleItem& item, const QString& alias, bool dataOnly,
                             int longest) {
    SelectGuard keep(session_);
    const ValueSettings& settings = session_.valueSettings();
    const QString& type = item.type;
    const int report = item.report;
    const int data = item.data;
    const int decimals = item.decimals;
    Value value;
    bool got = false;
    if (type != "G") {
        QString expression = item.expression;
        // A single row has no aggregate, so the function name is taken off and its argument is
        // evaluated in its place.
        if (item.aggregate)
            for (const char* op : {" MIN(", " MAX(", " AVG(", " SUM(", " COUNT("})
                expression = Drop_agop(expression, op);
        try {
            const expr::Expression e =
                expr::Expression::parse(expression.trimmed().toStdString(), settings);
            const std::string a = alias.trimmed().toStdString();
            if (!a.empty() && session_.isOpen(a)) {
                db::Cursor& source = session_.cursor(a);
                // In a batch an alias found empty stays so (nothing of the
                // batch writes it) and at its end.
                const bool knownEmpty = collecting_ && emptySources_.count(a);
                if (!knownEmpty) source.goTop();
                if (collecting_ && source.eof()) emptySources_.insert(a);
                // Bound once and evaluated for each row: the bound expression reads whatever
                // record the source stands on.
                const expr::BoundExpression bound = e.bind(source);
                for (int n = 0; n < kSampleRows && !source.eof(); ++n) {
                    value = bound.evaluate();
                    if (!value.isEmpty()) {
                        got = true;
                        break;
                    }
                    source.skip();
                }
            } else {
                // With no open alias there are no rows to read, so the expression has to stand by
                // itself. If that fails, the catch below leads to a made-up sample.
                value = e.evaluateConstant(settings);
                got = !value.isEmpty();
            }
        } catch (const std::exception&) {
            got = false;
        }
    }
    QString sample;
    if (type == "C" || type == "M") {
        // Only the first line of a text is shown. If it is blank, the filler letters are cut to
        // the report width.
        if (got && value.isText())
            sample =
                QString::fromStdString(value.asString()).section('\n', 0, 0).section('\r', 0, 0);
        if (sample.trimmed().isEmpty())
            sample = QString("ABCDEFGHIJKLMNOPQRSTUVQXYZ").repeated(9).left(std::max(0, report));
    } else if (type == "D") {
        const Date d =
            got && value.type() == Type::Date ? value.asDate() : Date::fromYmd(1980, 1, 1);
        sample = QString::fromStdString(dtoc(d, settings));
    } else if (type == "T") {
        const DateTime t = got && value.type() == Type::DateTime
                               ? value.asDateTime()
                               : DateTime(Date::fromYmd(1980, 1, 1), 0);
        sample = QString::fromStdString(ttoc(t, settings));
    } else if (type == "N") {
        if (got && value.isNumber()) {
            sample = QString::fromStdString(str(value.asDecimal(), 20, decimals)).trimmed();
        } else {
            // For width 8 with 2 decimals, data is 10, so digits is 7, scale is 2 and the number
            // stays below 10 to the 9th, at most 9999999.99. The clamps keep digits + scale to 18
            // or less, and 10 to the 18th still fits a long long.
            int digits = std::clamp(data - decimals - 1, 0, 15);
            const int scale = std::clamp(decimals, 0, 3);
            long long bound = 1;
            for (int i = 0; i < digits + scale; ++i) bound *= 10;
            std::uniform_int_distribution<long long> pick(0, bound - 1);
            sample = QString::fromStdString(
                Decimal::fromScaled(pick(random), scale).toString(std::max(0, decimals)));
        }
    } else if (type == "L") {
        sample = got && value.type() == Type::Logical && value.asBool() ? "Yes" : "No_";
    } else if (type == "G") {
        sample = "(General)";
    } else {
        const QString v =
            got ? QString::fromStdString(toText(value, settings)).trimmed() : QString();
        const QString letters(21, 'a');
        // The comparison goes by character code, so a value that starts with a digit or a capital
        // sorts below the row of 'a' and gives way to it, as an empty one does.
        sample = std::max(v, letters).left(21);
    }
    if (dataOnly) return sample;
    // An expression that prints the sample at the item's width.
    const QString& picture = item.picture;
    // A text with an apostrophe, such as O'Neil, is put in double quotes so that the apostrophe
    // does not end the literal early.
    auto quoted = [](const QString& s) {
        return s.contains('\'') ? "\"" + s + "\"" : "'" + s + "'";
    };
    if (type == "L" || type == "G") return quoted(sample);
    QString shown = type == "C" || type == "M" ? sample.trimmed().left(21) : sample;
    QString e = quoted(shown);
    if (!picture.isEmpty()) e = "TRANSFORM(" + e + ", " + quoted(picture) + ")";
    // `longest` limits text and memo items; the others print at their full report width. A number
    // 12.50 with picture 9999999.99 gives PADL(ALLTRIM(TRANSFORM('12.50', '9999999.99')), 10,
    // '_'), set to the right, while the rest are padded on the right.
    const int width = type == "C" || type == "M" ? std::min(report, longest) : report;
    if (type == "N") return "PADL(ALLTRIM(" + e + "), " + QString::number(width) + ", '_')";
    return "PADR(" + e + ", " + QString::number(width) + ", '_')";
}

}  // namespace torq::dictionary
