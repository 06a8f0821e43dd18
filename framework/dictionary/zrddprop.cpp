// The batch editor's row operations: finding a data item or join, adding a
// data item, setting one property with the rules that keep an item
// consistent (widths, type, renaming inside the saved requests), adding a
// join and deleting.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/zr_tables.h"
#include "framework/dictionary/zrddedit.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

using detail::SelectGuard;

namespace {

// Carries out the single operations of the batch on the data-item, join and request tables.
// FnFindDataItem or FnFindJoin first puts the table on the wanted row, and ZRDDPROP or fnDELETE
// then works on that current row, so the order of the two calls matters. ZRDDPROP locks the row,
// lets setProperty apply the rules of one property and then widens the item to fit. A new name
// takes a longer path through FnUpdName and fnScanRqst, which lock every request table that shares
// the items before RqstRename rewrites them. Refusals travel back as message text or are logged,
// and restored orders keep the callers' view of the tables.
QString qtext(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field));
}

QString quote(const QString& value) {
    return value.isEmpty() ? QString("(empty string)") : "(" + value + ")";
}

QString withoutBlanks(QString text) {
    return text.remove(' ');
}

// Removes trailing spaces only. Leading ones stay, unlike with trimmed(), so that FnUpdName can
// refuse a name that begins with a space.
QString rtrim(const QString& text) {
    int n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.left(n);
}

// The text value a field stores.
Value textFor(const db::Cursor& c, const char* field, const QString& text) {
    // The field must exist in the table, as its index is used directly. The declared type decides
    // between memo and character, so callers need not know which one a column is.
    const db::FieldDecl& decl = c.structure().fields[c.fieldIndex(field)];
    return decl.type == Type::Memo ? Value::memo(text.toStdString())
                                   : Value::character(text.toStdString());
}

void putText(db::Cursor& c, const char* field, const QString& text) {
    c.replace(field, textFor(c, field, text));
}

void putNumber(db::Cursor& c, const char* field, long long n) {
    c.replace(field, Value::numeric(Decimal::fromInt(n)));
}

long long number(const db::Cursor& c, const char* field) {
    // Rounds to a whole number, so widths are compared and stored without decimals.
    return c.value(field).asDecimal().rounded(0).scaled(0);
}

}  // namespace

// --- finding ----------------------------------------------------------------------

bool ZrddEdit::FnFindDataItem() {
    SelectGuard keep(session_);
    db::Cursor& it = items();
    const std::string order = it.order();
    const Decimal id = request().value("nmdxid").asDecimal();
    const QString name = requestText("crdi_name").trimmed();
    bool found = false;
    // A non-zero id decides alone. If it is not found, the name is not tried, even when the
    // request gives one.
    if (!id.isZero()) {
        it.setOrder("IID");
        found = it.seek(Value::integer(id.rounded(0).scaled(0)));
        if (!found)
            LogError("MDXID " + QString::fromStdString(id.toString()) + " not found.",
                     "FnFindDataItem");
    } else if (!name.isEmpty()) {
        it.setOrder("RDI_NAME");
        // The key is upper-cased and padded to the full index width, so "CUST" is sought with its
        // trailing blanks and does not stand for "CUSTOMER".
        found = it.seek(utf8::padRight(name.toUpper().toStdString(), kItemNameWidth));
        if (!found) LogError("Data Item name " + name + " not found.", "FnFindDataItem");
    } else {
        LogError("Please specify either a nMDXID or a cRdi_name.", "FnFindDataItem");
    }
    // The order is put back after the seek, on both outcomes, while the row found stays current.
    if (order.empty())
        it.clearOrder();
    else
        it.setOrder(order);
    return found;
}

bool ZrddEdit::FnFindJoin() {
    SelectGuard keep(session_);
    db::Cursor& joins = session_.cursor("Rpt_Join");
    const std::string order = joins.order();
    const QString a1 = requestText("calias1").trimmed().toUpper();
    const QString a2 = requestText("calias2").trimmed().toUpper();
    // Refused only when both aliases are blank, and before the order is changed, so nothing needs
    // restoring. With one alias given, the other is sought as blanks.
    if (a1.isEmpty() && a2.isEmpty()) {
        LogError("Please specify either a Alais1/Alias2", "FnFindJoin");
        return false;
    }
    joins.setOrder("JOIN");
    // The index key is both aliases side by side, each padded to its fixed width. Without the
    // padding, "AB" with "C" and "A" with "BC" would give the same key.
    const bool found = joins.seek(utf8::padRight(a1.toStdString(), kJoinAliasWidth) +
                                  utf8::padRight(a2.toStdString(), kJoinAliasWidth));
    if (!found) LogError("Join " + a1 + "<>" + a2 + " not found.", "FnFindJoin");
    if (order.empty())
        joins.clearOrder();
    else
        joins.setOrder(order);
    return found;
}

// --- adding a data item ---------------------------------------------------------------

void ZrddEdit::ZRDDADD() {
    SelectGuard keep(session_);
    const QString alias = requestText("csrcalias").trimmed().toUpper();
    const QString field = requestText("csrcfldnam").trimmed().toUpper();
    // The source must already be open under its alias, because the item's type and widths are
    // taken from the open cursor's fields.
    if (alias.isEmpty() || !session_.isOpen(alias.toStdString())) {
        LogError("Can't find alias " + alias + ". Add cancelled.", "ZRDDADD");
        return;
    }
    const db::Cursor& source = session_.cursor(alias.toStdString());
    // A batch reads a source's fields and container once for all its items.
    const SourceFields* known = nullptr;
    // The stored lists are used only while a batch collects. Outside one, the source is read
    // afresh, since its cursor may have been replaced since the last call.
    if (collecting_) {
        const auto at = sourceFields_.find(&source);
        if (at != sourceFields_.end()) known = &at->second;
    }
    SourceFields read;
    if (!known) {
        read.fields = fieldsOf(source);
        for (int i = 0; i < static_cast<int>(read.fields.size()); ++i)
            read.positions[read.fields[i].name] = i;
        // A work cursor belongs to no container, so its database name stays empty. For a table,
        // the company's declarations are asked before the system's, and the first match gives the
        // name.
        if (!source.isWorkCursor()) {
            const db::Catalogue& catalogue = session_.location().companyDatabase()->catalogue();
            for (db::DatabaseKind kind : {db::DatabaseKind::Company, db::DatabaseKind::System})
                if (catalogue.find(kind, source.tableName())) {
                    read.database = containerName(kind);
                    break;
                }
        }
        // In a batch the list moves into the map, whose entries keep their address when others are
        // added, so the pointer stays valid. Otherwise it points at the local, which lives until
        // the method returns.
        known =
            collecting_ ? &sourceFields_.emplace(&source, std::move(read)).first->second : &read;
    }
    // The last field of a name, as a walk over the list finds it.
    const auto found = known->positions.find(field);
    // When two fields share a name, the later position has overwritten the earlier one in the map,
    // so the last field is loaded.
    if (found == known->positions.end()) {
        LogError("Field " + field + " not found in Alias " + alias, "ZRDDADD");
        return;
    }
    ZRLODITM(alias, known->fields, found->second, true, QString(), false, known->database, false,
             request().value("nmdxid").asDecimal().scaled(0));
}

// --- setting a property ------------------------------------------------------------------

bool ZrddEdit::ZRDDPROP() {
    SelectGuard keep(session_);
    db::Cursor& it = items();
    const QString property0 = requestText("cproperty").trimmed().toUpper();
    const QString full = requestText("cfproperty");
    // Builds the logged message with the name of the current item, so the items table must still
    // be on its row when this is called.
    auto fail = [&](const QString& message) {
        LogError(message + " for Data Item " + qtext(it, "rdi_name").trimmed() + ".", "ZRDDPROP");
        return false;
    };
    // Checked before the lock is taken, so this way out has nothing to release. The later ones
    // unlock first.
    if (property0.isEmpty() && full.trimmed().isEmpty())
        return fail("Please supply a cProperty name to edit");
    // One quiet attempt comes first; fnRecLock with its countdown is entered only when somebody
    // else holds the row.
    if (!it.lock() && !fnRecLock(it, 30)) {
        LogError("Unable to lock record for data item " + qtext(it, "rdi_name").trimmed() + ".",
                 "ZRDDPROP");
        return false;
    }
    // cproperty wins when both are given. The full form is used only as a fallback and needs its
    // table prefix: "Rpt_Ditem.rdi_hdr1" becomes "RDI_HDR1".
    const QString property = property0.isEmpty() ? ZRDDXLAT(full) : property0;
    if (property.startsWith("Unknown Property")) {
        it.unlock();
        return fail(property);
    }
    const QString value = rtrim(requestText("cvalue"));
    const db::Cursor& req = request();
    // The flag is an optional column that fnValBatch does not ask for. If it is missing or not
    // logical, the request counts as a single property edit.
    const int flag = req.fieldIndex("lsetrowprp");
    const bool rowWrite = flag >= 0 && req.structure().fields[flag].type == Type::Logical &&
                          req.logical("lsetrowprp");
    QString error;
    try {
        // A refusal comes back in error and not as an exception, so the width step below still
        // runs on the item as it stands.
        setProperty(property, value, rowWrite, error);
        // The widths follow the headings and the output picture.
        long long width = number(it, "rdi_rptwid");
        const QString hdr1 = qtext(it, "rdi_hdr1").trimmed(),
                      hdr2 = qtext(it, "rdi_hdr2").trimmed();
        // The longer heading sets a minimum width. With a width of 10, a data width of 8 and a
        // heading of 12 characters, both widths end at 12. A second heading that begins with &
        // keeps the headings out of this.
        const long long heading = std::max(hdr1.size(), hdr2.size());
        if (!hdr2.startsWith('&') && heading > width) width = heading;
        const QString picture = qtext(it, "rdi_otpict").trimmed();
        if (!picture.isEmpty() && !picture.startsWith('&')) {
            const bool numeric = qtext(it, "rdi_fldtyp").trimmed() == "N";
            const Value sample =
                numeric ? Value::numeric(Decimal()) : Value::character(std::string(93, ' '));
            // The picture is applied to a zero or to 93 blanks and the result is measured. A
            // result still 93 characters long is taken as no limit set by the picture, so it does
            // not widen the item.
            const long long shown = static_cast<long long>(utf8::charCount(
                transform(sample, picture.toStdString(), session_.valueSettings())));
            if (shown != 93 && shown > width) width = shown;
        }
        if (width != number(it, "rdi_rptwid")) putNumber(it, "rdi_rptwid", width);
        // The data width is raised to the report width but never lowered, so a wider data width
        // survives.
        if (number(it, "rdi_datwid") < width) putNumber(it, "rdi_datwid", width);
    } catch (const std::exception& e) {
        // A refusal already noted by setProperty is kept, since it tells more than an error that
        // follows from it.
        if (error.isEmpty()) error = QString::fromUtf8(e.what());
    }
    // Reached with or without an error, so the row is not left locked for other users.
    it.unlock();
    if (!error.isEmpty()) return fail(error);
    return true;
}

void ZrddEdit::setProperty(const QString& property, const QString& value, bool rowWrite,
                           QString& error) {
    db::Cursor& it = items();
    // Read before anything is changed: the checks below need the present type, and fnUpdType
    // receives it as the old one.
    const QString type = qtext(it, "rdi_fldtyp").trimmed();
    static const QStringList plain = {"RDI_DESC", "RDI_COMMEN", "RDI_SAMPLE", "RDI_FILE1",
                                      "RDI_HDR1", "RDI_HDR2",   "RDI_OTPICT"};
    const std::string field = property.toLower().toStdString();
    // These properties carry no rule, so the value is stored as given, and an empty one clears the
    // field even in a row write.
    if (plain.contains(property)) {
        putText(it, field.c_str(), value);
        return;
    }
    if (property == "RDI_VALID") {
        if (type == "L") {
            error = "Logicals Data Items do not support Valid clauses";
            return;
        }
        putText(it, "rdi_valid", value);
        // The default-validation mark is dropped once the new clause no longer calls ZRVALTBL.
        if (it.logical("rdi_dftval") && !value.contains("ZRVALTBL"))
            it.replace("rdi_dftval", false);
        return;
    }
    // In a row write an empty value means "not given" and is passed over. In a single edit it goes
    // on to the checks, where for example an empty report expression is refused. The plain
    // properties and RDI_VALID are handled above, so they can be emptied either way.
    if (value.isEmpty() && rowWrite) return;
    if (property == "RDI_FILTER") {
        const QChar first = value.isEmpty() ? QChar() : value[0];
        // Only the first character is checked and stored, and it must be upper case.
        if (first != 'Y' && first != 'N' && first != 'O') {
            error = "Invalid value " + quote(value) + "  for Property RDI_FILTER.";
        } else if (type == "G" || type == "M") {
            error = "Can not filter on General or Memo type Data Items";
        } else {
            putText(it, "rdi_filter", value.left(1));
        }
        return;
    }
    if (property == "RDI_NULLOK" || property == "RDI_EMPTY") {
        if (!fnLogicalValid(value))
            error = "Invalid Value type " + quote(value) + " for Property " + property;
        else
            it.replace(field, fnLogicalValue(value));
        return;
    }
    if (property == "RDI_INPICT") {
        if (type == "N" && value.startsWith("@!"))
            error = "Invalid value " + quote(value) + " for property RDI_INPICT";
        else
            putText(it, "rdi_inpict", value);
        return;
    }
    if (property == "RDI_NAME") {
        // A name that passes is stored with the requests that use it.
        error = FnUpdName(value);
        return;
    }
    if (property == "RDI_ALIAS1") {
        // FnValAli answers with the complaint, so an empty answer is the permission to store.
        error = FnValAli(value);
        if (error.isEmpty()) putText(it, "rdi_alias1", value);
        return;
    }
    if (property == "RDI_RPTEXP") {
        if (value.isEmpty()) {
            error = "Report Expression is required";
            return;
        }
        if (type == "M" && value.contains('(')) {
            error =
                "Data Item Expressions that contain a function may not be output to Memo "
                "Fields";
            return;
        }
        // The old expression is read before it is overwritten, because the comparisons below
        // decide by it which other fields follow.
        const QString old = qtext(it, "rdi_rptexp").trimmed();
        // The part after the last dot is the field name: changing "CU001.CU_NAME" to
        // "CU001.CU_CITY" gives CU_NAME as old and CU_CITY as new.
        const QString oldWork = old.section('.', -1).toUpper();
        const QString newWork = value.trimmed().section('.', -1).toUpper();
        putText(it, "rdi_rptexp", value);
        // The sort expression follows only when it was the same as the report expression; one set
        // separately is kept. Its width is then taken from the report width.
        if (qtext(it, "rdi_srtexp").trimmed() == old) {
            putText(it, "rdi_srtexp", value);
            putNumber(it, "rdi_srtwid", number(it, "rdi_rptwid"));
        }
        // A filter expression that follows loses its optimised mark and its index tag, since both
        // were stored for the old expression.
        if (qtext(it, "rdi_whrexp").trimmed() == old) {
            putText(it, "rdi_whrexp", value);
            it.replace("rdi_optimz", false);
            putText(it, "rdi_tag", QString());
        }
        // The field names follow under the same rule: they change only if they still held the old
        // field's name.
        if (qtext(it, "rdi_fldnam").trimmed() == oldWork) putText(it, "rdi_fldnam", newWork);
        if (qtext(it, "rdi_frxexp").trimmed() == oldWork) putText(it, "rdi_frxexp", newWork);
        return;
    }
    if (property == "RDI_RPTWID" || property == "RDI_DEC" || property == "IID") {
        if (!fnNumericValid(value)) {
            error = "Invalid Value type for Property " + property;
            return;
        }
        // Blanks are removed just as fnNumericValid ignored them in its check, so "1 200" is read
        // as 1200.
        const Decimal n = val(withoutBlanks(value).toStdString());
        if (property == "RDI_RPTWID") {
            if (n.isZero()) {
                error = "Report Width is required";
                return;
            }
            const long long old = number(it, "rdi_rptwid");
            it.replace("rdi_rptwid", Value::numeric(n));
            // A data width equal to the old report width moves with it: 10 and 10 set to 15 gives
            // 15 and 15, while 10 and 20 gives 15 and 20. ZRDDPROP may widen the result again for
            // a long heading, so a width of 5 under a 12-character heading ends at 12.
            if (number(it, "rdi_datwid") == old)
                putNumber(it, "rdi_datwid", number(it, "rdi_rptwid"));
        } else if (property == "RDI_DEC") {
            if (type != "N")
                error = "Decimals not supported for non-numeric Data Items";
            else
                it.replace("rdi_dec", Value::numeric(n));
        } else {
            it.replace("iid", Value::integer(n.rounded(0).scaled(0)));
        }
        return;
    }
    if (property == "RDI_FLDTYP") {
        if (value.trimmed().isEmpty()) {
            error = "Field Type is required";
            return;
        }
        const QString first = value.trimmed().left(1).toUpper();
        if (first == "M" && qtext(it, "rdi_rptexp").contains('(')) {
            error =
                "Data Item Expressions that contain a function may not be output to Memo "
                "Fields";
            return;
        }
        // The numeric source types B, I, Y and F are stored as N, the one numeric type the rules
        // here test for.
        const QString stored = QString("BIYF").contains(first) ? QString("N") : first;
        putText(it, "rdi_fldtyp", stored);
        // Must follow the store, as fnUpdType reads the new type from the row and can learn the
        // old one only from its argument.
        fnUpdType(type);
        return;
    }
    // Reached by names that no branch handled. A row write may carry columns without a rule, so
    // there they are passed over without an error.
    if (!rowWrite) error = "Unsupportted Property: " + property;
}

// Brings the fields that depend on the type in line after rdi_fldtyp has changed. An unchanged
// type returns at once, so setting "I" on an item that is already "N" resets nothing.
void ZrddEdit::fnUpdType(const QString& oldType) {
    db::Cursor& it = items();
    const QString type = qtext(it, "rdi_fldtyp").trimmed();
    if (type == oldType) return;
    // Decimals, calculation and subtotals belong to numbers only, so leaving N clears them.
    // Becoming N turns calculation and, further down, subtotals on.
    if (type != "N") {
        putNumber(it, "rdi_dec", 0);
        it.replace("rdi_xtcalc", false);
        if (qtext(it, "rdi_subtot") == "Y") putText(it, "rdi_subtot", "N");
    } else {
        it.replace("rdi_xtcalc", true);
    }
    // The sort type follows only if it matched the old type, so a sort set up on another type is
    // kept.
    if (qtext(it, "rdi_srttyp").trimmed() == oldType) putText(it, "rdi_srttyp", type);
    const bool century = session_.valueSettings().century;
    const bool sorted = !qtext(it, "rdi_srtexp").trimmed().isEmpty();
    if (type == "C") {
        putText(it, "rdi_hdjust", "L");
    } else if (type == "N") {
        if (qtext(it, "rdi_inpict").startsWith("@!")) putText(it, "rdi_inpict", QString());
        putText(it, "rdi_subtot", "Y");
        // Zero is only a starting point: ZRDDPROP then raises both widths to what the headings and
        // the picture need, so with a longest heading of 8 characters both become 8.
        putNumber(it, "rdi_rptwid", 0);
        putNumber(it, "rdi_datwid", 0);
        it.replace("rdi_xtaxis", false);
        putText(it, "rdi_hdjust", "R");
    } else if (type == "T" || type == "D") {
        // The widths depend on the session's century setting: a date takes 10 characters with the
        // century and 8 without, a date and time 22 or 20.
        const int width = type == "T" ? (century ? 22 : 20) : (century ? 10 : 8);
        putText(it, "rdi_inpict", QString());
        putNumber(it, "rdi_rptwid", width);
        putNumber(it, "rdi_datwid", width);
        // A date may serve as a cross-tab axis only when the item has a sort expression.
        it.replace("rdi_xtaxis", sorted);
    } else if (type == "L") {
        putNumber(it, "rdi_rptwid", 3);
        putNumber(it, "rdi_datwid", 1);
        it.replace("rdi_xtcalc", false);
        it.replace("rdi_xtaxis", true);
    } else if (type == "G" || type == "M") {
        putNumber(it, "rdi_rptwid", 0);
        putNumber(it, "rdi_datwid", 1);
        putText(it, "rdi_filter", "N");
        it.replace("rdi_xtaxis", false);
    }
    // The default-validation mark was set for the old type, so any real change of type clears it.
    it.replace("rdi_dftval", false);
}

// --- renaming -------------------------------------------------------------------------------

QString ZrddEdit::FnUpdName(const QString& newName) {
    if (newName.isEmpty()) return "RDI_NAME is Required";
    const QChar first = newName[0];
    if (first == '=' || first.unicode() == 201)
        return QString("Data Item names may not begin with ") + first;
    if (first == ' ') return "Data Item names may not begin with a Space";
    if (newName.trimmed().toUpper() == "F") return "'F' is a reserved Data Item name";
    db::Cursor& it = items();
    const long long at = it.recno();
    const std::string order = it.order();
    it.setOrder("RDI_NAME");
    // The seek moves the very row being renamed, so its number is kept above and restored straight
    // after, before anything reads the old name.
    const bool taken = it.seek(utf8::padRight(newName.toUpper().toStdString(), kItemNameWidth));
    it.go(at);
    if (order.empty())
        it.clearOrder();
    else
        it.setOrder(order);
    if (taken) return "A Data Item already exists with the name " + newName.trimmed();
    // The old name must be read after the return to the row. It is still padded here, and
    // RqstRename trims it before comparing.
    return fnScanRqst(QString::fromStdString(it.padded("rdi_name")), newName);
}

QString ZrddEdit::fnScanRqst(const QString& oldName, const QString& newName) {
    SelectGuard keep(session_);
    struct Target {
        std::string alias;
        QString file;
        bool openedHere;
    };
    std::vector<Target> targets;
    QString message;
    db::Cursor& prefer = session_.cursor("ZRPREFER");
    // The main request table is always the first target. The early returns in this branch leave no
    // target behind, so there is nothing to release yet.
    if (!session_.isOpen("Rpt_Rqst")) {
        const QString file =
            prefer.eof() ? QString() : QString::fromStdString(prefer.text("pf_rqstfl")).trimmed();
        const QString table = fnLocFile(file, "DBF", "Where is Request:");
        if (table.isEmpty()) return " Can't Find Request file: " + file;
        message = fnOpenFile("Request", "Rpt_Rqst", table, "RQ_NAME", "RQ_NAME", "OUT_GSTYLE");
        if (!message.isEmpty()) return message;
        targets.push_back({"Rpt_Rqst", table, true});
    } else {
        targets.push_back(
            {"Rpt_Rqst", QString::fromStdString(session_.cursor("Rpt_Rqst").tableName()), false});
    }
    // The further request tables of the preference sets that share this
    // data-item table.
    const QString itemTable = QString::fromStdString(items().tableName()).toLower();
    QStringList further;
    {
        // End of file is kept as 0, which ZRGORECN treats as out of range and turns into end of
        // file again.
        const long long at = prefer.eof() ? 0 : prefer.recno();
        prefer.scan([&](db::Cursor& row) {
            const QString ditem =
                fnLocFile(QString::fromStdString(row.text("pf_ditemfl")), "DBF", {});
            const QString rqst = QString::fromStdString(row.text("pf_rqstfl")).trimmed();
            const QString table = fnLocFile(rqst, "DBF", {});
            // Preference sets with another data-item table are left out, since the same name there
            // means another item. So are sets that use the main request table, which is already a
            // target.
            if (ditem != itemTable || table == targets.front().file) return;
            // A request file that names no declared table is listed by its raw name. It then fails
            // to open below and stops the rename, where dropping it here would leave its requests
            // with the old name.
            if (!further.contains(table.isEmpty() ? rqst : table))
                further << (table.isEmpty() ? rqst : table);
        });
        ZRGORECN(prefer, at);
    }
    // Unlocks every target but closes only those opened here, so a request table the caller had
    // open stays open.
    auto release = [&]() {
        for (const Target& t : targets) {
            if (!session_.isOpen(t.alias)) continue;
            session_.cursor(t.alias).unlock();
            if (t.openedHere) session_.close(t.alias);
        }
    };
    // Every table is locked before any request changes: the rename reaches
    // all of them or none.
    if (!session_.cursor("Rpt_Rqst").lockTable())
        message =
            "Could not lock Request File " + targets.front().file + " when updating Data Item name";
    int n = 0;
    for (const QString& file : further) {
        // The first failure ends the loop, as one table that cannot be locked is enough to refuse
        // the rename.
        if (!message.isEmpty()) break;
        // Each further table gets its own alias, Request1, Request2 and so on, so that all of them
        // can be open and locked together.
        const std::string alias = "Request" + std::to_string(++n);
        const QString table = fnLocFile(file, "DBF", {});
        if (table.isEmpty() || !fnNetUse(table, QString::fromStdString(alias), false, "rq_name")) {
            message = "Can't find request file: " + file.trimmed();
            break;
        }
        // Added before its lock is tried, so that release also closes a table whose lock was
        // refused.
        targets.push_back({alias, table, true});
        if (!session_.cursor(alias).lockTable())
            message += "\rCould not lock Request File " + table + " when updating Data Item name";
    }
    if (!message.isEmpty()) {
        release();
        // A lock refusal from the loop starts with a carriage return, which is cut off here.
        return message.startsWith('\r') ? message.mid(1) : message;
    }
    try {
        detail::Unit unit(session_);
        for (const Target& t : targets) {
            db::Cursor& rq = session_.cursor(t.alias);
            if (rq.recordCount() > 0) RqstRename(rq, oldName, newName, t.file);
        }
        // The item's own name is written in the same unit as the requests, and commit comes only
        // after every table has been rewritten, so names and requests change together.
        putText(items(), "rdi_name", newName);
        unit.commit();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    // Runs after the unit has ended, on success and on failure, so the locks cover the whole
    // rewrite.
    release();
    return message;
}

bool ZrddEdit::RqstRename(db::Cursor& requests, const QString& oldName, const QString& newName,
                          const QString& file) {
    QStringList lines = {"Examining Requests: Updating Data Item Names ", "From: " + oldName,
                         "To:   " + newName, "Request File: " + file};
    auto show = [&]() {
        // Only the last 22 lines are passed on, so the list may grow with every request while the
        // window keeps its height.
        if (renameProgress) renameProgress(lines.mid(std::max<qsizetype>(0, lines.size() - 22)));
    };
    show();
    const QString old = rtrim(oldName);
    const QString fresh = rtrim(newName);
    bool any = false;
    auto same = [&](const QJsonValue& v) {
        // Trailing blanks do not count but case does. Empty entries are ruled out first, so unused
        // slots never match.
        return v.isString() && !v.toString().isEmpty() && rtrim(v.toString()) == old;
    };
    // Replaces the first `count` matching entries of `array` (all when
    // count < 0); `also` filters by position.
    auto renameIn = [&](QJsonObject& set, const char* array, int count,
                        const std::function<bool(int)>& also = {}) {
        QJsonArray a = set.value(array).toArray();
        bool changed = false;
        // The stored count limits the search. With a count of 3 and an array of 5, the last two
        // entries are left alone, and a count larger than the array stops at its end.
        const int limit = count < 0 ? static_cast<int>(a.size()) : std::min<int>(count, a.size());
        for (int i = 0; i < limit; ++i)
            if (same(a[i]) && (!also || also(i))) {
                a[i] = fresh;
                changed = true;
            }
        // The array is a copy, so the change takes effect only when it is put back into the set.
        if (changed) set.insert(array, a);
        return changed;
    };
    requests.scan([&](db::Cursor& row) {
        const QString name = QString::fromStdString(row.text("rq_name"));
        lines << " Request " + name.leftJustified(10, ' ', true) + " Updating";
        show();
        bool rowChanged = false;
        for (const char* field : {"rq_fldvars", "rq_srtvars", "rq_fltvars", "rq_calvars"}) {
            QJsonObject set =
                QJsonDocument::fromJson(QByteArray::fromStdString(row.text(field))).object();
            bool changed = false;
            const QString f(field);
            if (f == "rq_fldvars") {
                changed = renameIn(set, "fld_key", set.value("fld_cnt").toInt());
            } else if (f == "rq_srtvars") {
                changed = renameIn(set, "srt_key", set.value("srt_cnt").toInt());
                // The list of available sort keys is searched to its end, as no count goes with
                // it. The call stands before the "or" so that it runs even when the first array
                // has already changed.
                changed = renameIn(set, "srt_avlkey", -1) || changed;
            } else if (f == "rq_fltvars") {
                const int count = set.value("flt_cnt").toInt();
                const QJsonArray vop = set.value("flt_vop").toArray();
                changed = renameIn(set, "flt_key", count);
                // A filter value is renamed only where its operand kind is Data_Item. A literal
                // that happens to read like the item's name, say a city, must stay as it is.
                changed = renameIn(set, "flt_val", count,
                                   [&](int i) {
                                       return i < vop.size() && vop[i].toString() == "Data_Item";
                                   }) ||
                          changed;
            } else {
                changed = renameIn(set, "cal_key", set.value("cal_cnt").toInt());
            }
            // Only changed sets are written back, so other requests keep their stored text
            // exactly.
            if (changed) {
                row.replace(
                    field,
                    Value::memo(QJsonDocument(set).toJson(QJsonDocument::Compact).toStdString()));
                rowChanged = true;
            }
        }
        // Replaces the "Updating" line of this request, so each request takes one line in the
        // window.
        lines.back() = " Request " + name + (rowChanged ? "  Updated !   " : " No Changes  ");
        show();
        // A change in one request is enough for the answer and is not lost when later ones have
        // none.
        any = any || rowChanged;
    });
    return any;
}

// --- checking --------------------------------------------------------------------------------

QString ZrddEdit::FnValAli(const QString& alias) {
    const QString v = alias.trimmed();
    const QChar first = v.isEmpty() ? QChar() : v[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (!letter) return "Aliases names must start with a character";
    if (v.contains(' ')) return "Embedded spaces are NOT allowed in Aliases";
    static const QString allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_";
    QString bad;
    for (QChar ch : v) bad += allowed.contains(ch) ? QChar(' ') : ch;
    bad = bad.trimmed();
    if (bad.isEmpty()) return QString();
    if (bad.size() == 1) return "You may not use this Character:" + bad + " in Alias names";
    return "You may not use these Characters:" + bad + " in Alias names";
}

// Accepts exactly one letter out of T, F, Y and N, in either case and with blanks around it. "TF"
// is refused by the length test, although it occurs in the list.
bool ZrddEdit::fnLogicalValid(const QString& text) {
    const QString t = withoutBlanks(text).toUpper();
    return t.size() == 1 && QString("TFYN").contains(t);
}

// Meant for text that fnLogicalValid has passed; everything other than T or Y is false.
bool ZrddEdit::fnLogicalValue(const QString& text) {
    const QString t = withoutBlanks(text).toUpper();
    return t == "T" || t == "Y";
}

bool ZrddEdit::fnNumericValid(const QString& text) {
    for (QChar ch : withoutBlanks(text))
        if (!ch.isDigit() && ch != '.') return false;
    return true;
}

QString ZrddEdit::ZRDDXLAT(const QString& property) {
    if (property.startsWith("RPT_DITEM.", Qt::CaseInsensitive))
        return property.mid(10).trimmed().toUpper();
    return QString("Unknown Property") + " " + property.trimmed();
}

QString ZrddEdit::fnPlural(const QString& name) {
    const QString t = name.trimmed();
    // "CU001" becomes "CU001s", while "ORDERS" already ends in s and stays.
    return t.endsWith('s', Qt::CaseInsensitive) ? t : t + "s";
}

// --- joins --------------------------------------------------------------------------------------

void ZrddEdit::fnSplitJoin(const QString& condition, const QString& alias1, const QString&,
                           QString& key1, QString& key2, QString& where) {
    // "CU001.CU_ID = IN002.CU_ID AND IN002.ACTIVE" with CU001 first gives the keys CU001.CU_ID and
    // IN002.CU_ID and the extra condition IN002.ACTIVE. The cut is at the first equals sign
    // outside quotes.
    QString rest = condition;
    const QString before = ZRPARSER(rest, "=");
    const QString after = rest.trimmed();
    const QString a = alias1.trimmed().toUpper();
    auto names = [&](const QString& side) {
        const QString up = side.toUpper();
        return up.contains(a + ".") || up.contains(a + "->");
    };
    // key1 must belong to the first alias whichever way round the condition was written, so
    // "IN002.CU_ID = CU001.CU_ID" has its sides exchanged.
    if (names(before)) {
        key1 = before.trimmed();
        key2 = after;
    } else {
        key1 = after;
        key2 = before.trimmed();
    }
    where.clear();
    for (const char* op : {" AND ", " .AND. "}) {
        if (!key2.contains(op, Qt::CaseInsensitive)) continue;
        QString tail = key2;
        key2 = ZRPARSER(tail, op).trimmed();
        where = tail.trimmed();
        break;
    }
}

void ZrddEdit::ZRDDJOIN() {
    SelectGuard keep(session_);
    const QString a1 = requestText("calias1").trimmed().toUpper();
    const QString a2 = requestText("calias2").trimmed().toUpper();
    const QString f1 = requestText("cfile1").trimmed().toUpper();
    const QString f2 = requestText("cfile2").trimmed().toUpper();
    const QString d1 = requestText("cfile1desc").trimmed().toUpper();
    const QString d2 = requestText("cfile2desc").trimmed().toUpper();
    const QString long1 = d1.isEmpty() ? fnPlural(a1) : d1;
    const QString long2 = d2.isEmpty() ? fnPlural(a2) : d2;
    const QString condition = requestText("cjoin_cond");
    db::Cursor& joins = session_.cursor("Rpt_Join");
    const std::string order = joins.order();
    joins.setOrder("JOIN");
    // The refusal and the normal end both go through this, so the caller finds the join table in
    // its earlier order.
    auto restore = [&]() {
        if (order.empty())
            joins.clearOrder();
        else
            joins.setOrder(order);
    };
    const QString upper = condition.toUpper();
    QString refused;
    // The tests run in this order and the first that fails gives the message, so a pair already on
    // file is reported as existing before its condition is looked at.
    if (joins.seek(utf8::padRight(a1.toStdString(), kJoinAliasWidth) +
                   utf8::padRight(a2.toStdString(), kJoinAliasWidth)))
        refused = "Join " + a1 + "<>" + a2 + " Already exists. Add Cancelled.";
    else if (a1.isEmpty() || a2.isEmpty())
        refused = "Alias1 & 2 must be specified. Add Cancelled.";
    else if (a1 == a2)
        refused = "Alias1 & 2 must be different. Add Cancelled.";
    else if (!upper.contains(a1 + ".") && !upper.contains(a1 + "->"))
        refused = "Alias " + a1 + " must be referenced in the Join condition";
    else if (!upper.contains(a2 + ".") && !upper.contains(a2 + "->"))
        refused = "Alias " + a2 + " must be referenced in the Join condition";
    if (!refused.isEmpty()) {
        restore();
        LogError(refused, "ZRDDJOIN");
        return;
    }
    QString key1, key2, where;
    fnSplitJoin(condition, a1, a2, key1, key2, where);
    auto memo = [](const QString& s) { return Value::memo(s.toStdString()); };
    // Blank request fields fall back on the alias: the file becomes the alias itself, and the long
    // name and the description both take its plural. The condition is stored whole beside the keys
    // split from it.
    joins.append({{"alias1", Value::character(a1.toStdString())},
                  {"alias2", Value::character(a2.toStdString())},
                  {"alias1file", memo(f1.isEmpty() ? a1 : f1)},
                  {"alias2file", memo(f2.isEmpty() ? a2 : f2)},
                  {"alias1long", memo(long1)},
                  {"alias2long", memo(long2)},
                  {"alias1desc", memo(long1)},
                  {"alias2desc", memo(long2)},
                  {"join_cond", memo(condition)},
                  {"join_notes", memo(requestText("cjoinnotes"))},
                  {"alias1key", memo(key1)},
                  {"alias2key", memo(key2)},
                  {"alias2wher", memo(where)},
                  {"iid", Value::integer(request().value("nmdxid").asDecimal().scaled(0))}});
    restore();
}

// --- deleting -----------------------------------------------------------------------------------

void ZrddEdit::fnDELETE() {
    SelectGuard keep(session_);
    // The record type set by ZRDDEDIT chooses the table, and the matching find must have put it on
    // the row to delete.
    db::Cursor& target = recType_ == "D" ? items() : session_.cursor("Rpt_Join");
    if (!target.lock() && !fnRecLock(target, 30)) return;
    db::FieldValues blank;
    for (const db::FieldDecl& f : target.structure().fields)
        blank.emplace_back(f.name, Value::empty(f.type));
    // The fields are blanked before the row is marked, so the old name, id or alias pair no longer
    // stands in the deleted row and a later add of the same key does not meet it.
    target.replace(blank);
    target.markDeleted();
    target.unlock();
}

}  // namespace torq::dictionary
