// Reading the builder's fields from Corvanth and QXMeta.
#include "framework/dictionary/search_fields.h"

#include <algorithm>
#include <map>

#include "framework/dictionary/metadata_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::dictionary {

namespace {

// searchable starts as false, so a field without a QXMeta row is never offered by allSearchFields,
// though someSearchFields can still return it.
struct Row {
    framework::SearchField field;
    bool searchable = false;
};

// Every field row of the dictionary with its QXMeta settings, by
// "TABLE.FIELD" in capitals. The cursors are closed again.
std::map<QString, Row> fieldRows(db::Session& session) {
    std::map<QString, Row> rows;
    // Links the iid to its entry so that the second pass can find it. The pointers stay valid
    // because inserting into a std::map does not move existing elements.
    std::map<long long, std::pair<QString, Row*>> byId;
    {
        db::Cursor& core = session.use(kCoreMetaTable, "srchflds_core", db::OpenMode::ReadOnly);
        core.goTop();
        while (!core.eof()) {
            if (core.text("crectype") == "F" && core.text("ctype") != "G") {
                Row row;
                row.field.table = toQt(core.text("ccursor"));
                row.field.field = toQt(core.text("cfield"));
                row.field.type = toQt(core.text("ctype")).toUpper();
                row.field.prompt = toQt(core.text("cdlgprompt"));
                row.field.size = int(core.value("nsize").asDecimal().scaled(0));
                row.field.decimals = int(core.value("ndecimals").asDecimal().scaled(0));
                const QString key = (row.field.table + '.' + row.field.field).toUpper();
                auto [at, added] = rows.emplace(key, row);
                // The first row of a given "TABLE.FIELD" wins. A later duplicate gets no entry in
                // byId, so the QXMeta settings under its iid are ignored as well.
                if (added) byId[core.value("iid").asInteger()] = {key, &at->second};
            }
            core.skip();
        }
        session.close("srchflds_core");
    }
    db::Cursor& meta = session.use(kFrameworkMetaTable, "srchflds_meta", db::OpenMode::ReadOnly);
    meta.goTop();
    while (!meta.eof()) {
        // QXMeta rows whose iid belongs to no collected field are passed over. Should an iid occur
        // twice, the later row's settings replace the earlier ones.
        const auto found = byId.find(meta.value("iid").asInteger());
        if (found != byId.end()) {
            Row& row = *found->second.second;
            row.searchable = meta.value("lsearch").asBool();
            row.field.order = int(meta.value("norder").asDecimal().scaled(0));
            row.field.searchMask = toQt(meta.text("msrchmask"));
            row.field.searchFormat = toQt(meta.text("csrchfrmt"));
        }
        meta.skip();
    }
    session.close("srchflds_meta");
    return rows;
}

}  // namespace

QList<framework::SearchField> allSearchFields(db::Session& session, const QStringList& tables,
                                              int padLength) {
    QStringList wanted;
    // Blank names are dropped before places are counted: for "Orders", "" and "Items" the place of
    // Items is 1, which gives tablePosition 128 with the default padLength.
    for (const QString& t : tables)
        if (!t.trimmed().isEmpty()) wanted << t.trimmed().toUpper();
    QList<framework::SearchField> out;
    for (const auto& [key, row] : fieldRows(session)) {
        const int place = int(wanted.indexOf(row.field.table.trimmed().toUpper()));
        if (place < 0 || !row.searchable || row.field.prompt.trimmed().isEmpty()) continue;
        framework::SearchField field = row.field;
        field.tablePosition = place * padLength;
        out << field;
    }
    // fieldRows delivers its rows in key order and the sort is stable, so fields of one table with
    // the same norder stay in order of their names.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.tablePosition != b.tablePosition ? a.tablePosition < b.tablePosition
                                                  : a.order < b.order;
    });
    return out;
}

QList<framework::SearchField> someSearchFields(db::Session& session, const QStringList& names) {
    // The dictionary is read once for the whole list. The result follows `names`, so a name given
    // twice yields its field twice.
    const std::map<QString, Row> rows = fieldRows(session);
    QList<framework::SearchField> out;
    for (const QString& name : names) {
        const auto found = rows.find(name.trimmed().toUpper());
        if (found != rows.end()) out << found->second.field;
    }
    return out;
}

}  // namespace torq::dictionary
