// The core-layer manager's share of a validation run: confirming a row and
// refreshing its critical properties, finding a detached row, removing
// orphans and adding the rows of view parameters that are missing.
//
// Every row's container is one of the installation's catalogue containers
// (AUTO, QXSYS), with KWMPATH empty: a row naming a folder, or another
// container, has no catalogue and is an orphan.
#include <QSet>
#include <map>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr_impl.h"
#include "framework/dictionary/tavkmgr.h"
#include "framework/dictionary/tavkmgr_impl.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::dictionary {

using detail::SelectGuard;
using detail::trimmedText;

namespace {

constexpr const char* kOpenFailed = "Unable to open Meta Data Table!";

// Trimmed and upper-cased, so column padding and letter case don't count in the comparisons. The
// other side has to be folded the same way, or equal names would look different.
QString stored(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field)).trimmed().toUpper();
}

}  // namespace

// Compares the row Corvanth currently stands on with the catalogue's declaration of the tag, so
// the caller must position the table first, as the search in MDXIsDetached does. The tag's name is
// not compared here; the caller has matched it already.
bool tavkmgr::MoreIndex(const Var& tcCursor, const Var& tcTagName) {
    if (!tcCursor.isFilledText() || !tcTagName.isFilledText()) return false;
    db::Cursor* t = table();
    if (!t || t->eof()) return false;
    // The default passed to each look-up is what gets compared when the catalogue lacks the tag.
    // Tag positions count from 1, so a stored order of 2 fails against the default 0.
    const Var order = GetTagProp(Var("KWNCDXORDER"), tcTagName, tcCursor, Var(0));
    const Var filter = GetTagProp(Var("KWMTAGFILTER"), tcTagName, tcCursor, Var(""));
    const Var key = GetTagProp(Var("KWMTAGEXPR"), tcTagName, tcCursor, Var(""));
    const Var kind = GetTagProp(Var("KWCTAGTYPE"), tcTagName, tcCursor, Var(""));
    const Var ascending = GetTagProp(Var("KWLASCENDING"), tcTagName, tcCursor, Var(false));
    return t->integer("ncdxorder") == order.integer() &&
           stored(*t, "mtagfilter") == filter.qtext().trimmed().toUpper() &&
           stored(*t, "mtagexpr") == key.qtext().trimmed().toUpper() &&
           stored(*t, "ctagtype") == kind.qtext().trimmed().toUpper() &&
           t->logical("lascending") == ascending.isTrue();
}

// Answers whether the row with this id still describes the object, and refreshes its critical
// properties if it does. The row is matched on folder, container, record type and names; false
// means that the id leads to no row or to the row of something else.
bool tavkmgr::MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                               const Var& tcObjType) {
    SelectGuard keep(session());
    // Reduced to the form Corvanth stores, so "auto.dbc" compares as "AUTO".
    const QString dbc = detail::containerStem(trimmedText(tcDbc));
    const QString parentName = GetParentName(tcObject).toUpper();
    const QString object = GetObjectName(tcObject).toUpper();
    const QString type = detail::normalType(trimmedText(tcObjType));
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXCheckCritical");
        return false;
    }
    // Positions Corvanth on the row; the reads through `t` below depend on it.
    if (!SetRow(tnId)) return false;
    if (!stored(*t, "mpath").isEmpty() || stored(*t, "cdbcname") != dbc) return false;
    const QString rectype = stored(*t, "crectype"), cursor = stored(*t, "ccursor");
    bool tested = true, confirmed = false;
    if (type == "Database")
        confirmed = rectype == "D";
    else if (type == "Table" || type == "View")
        confirmed = rectype == "C" && cursor == parentName;
    else if (type == "Field")
        confirmed = rectype == "F" && cursor == parentName && stored(*t, "cfield") == object;
    else if (type == "Index")
        confirmed = rectype == "I" && cursor == parentName && stored(*t, "ctagname") == object;
    else if (type == "Relation")
        confirmed = rectype == "J" && cursor == parentName && stored(*t, "cchildtbl") == object;
    else
        tested = false;
    // An object type without a test of its own counts as confirmed once folder and container
    // agree, and nothing is refreshed for it.
    if (!tested) return true;
    if (!confirmed) return false;
    // Set before SetCritical so that its look-ups open the objects of the container given here,
    // not those of the current database.
    ContainerScope scope(*this, tcDbc);
    RowArray row(1, 3);
    if (basemgr::MDXGetRowProp(&row, tnId, Var(true))) {
        // The stored values are copied before SetCritical overwrites `row`, as the copy is all
        // there is to detect a change with.
        const RowArray was = row;
        SetCritical(tnId, tcDbc, tcObject, tcObjType, &row);
        // The time of the last change moves only with a change: a row whose
        // critical properties are as stored is not written again.
        bool changed = false;
        // Names are in column 1 and values in column 2. Both arrays are compared position by
        // position, so SetCritical must leave the rows in their order.
        for (int r = 0; r < row.rows() && !changed; ++r)
            changed = trimmedText(row.at(r, 1)).compare("KWTLASTMOD", Qt::CaseInsensitive) != 0 &&
                      !(row.at(r, 2) == was.at(r, 2));
        if (changed) parent()->MDXSetRowProp(&row, tnId, Var(Name()));
    }
    return true;
}

// Finds a row that already describes the object although the object doesn't lead to it by id.
// Names narrow the candidates and `describes` settles indexes and relations. The first match in
// record order wins, and its id is both returned and left in ndetachedid.
long long tavkmgr::MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType) {
    SelectGuard keep(session());
    // Cleared before anything can return, so an early exit doesn't leave the id of a previous
    // search behind.
    ndetachedid = 0;
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXIsDetached");
        return 0;
    }
    ContainerScope scope(*this, tcDbc);
    const QString dbc = detail::containerStem(trimmedText(tcDbc));
    const QString parentName = GetParentName(tcObject), object = GetObjectName(tcObject);
    const QString type = detail::normalType(trimmedText(tcObjType));
    // Every search asks for an empty folder and the container; the branches below add the record
    // type and the names that identify the object within it.
    std::vector<std::pair<const char*, QString>> wanted = {{"mpath", ""}, {"cdbcname", dbc}};
    if (type == "Database") {
        if (object.compare("DATABASE", Qt::CaseInsensitive) != 0) return 0;
        wanted.push_back({"crectype", "D"});
    } else if (type == "Table" || type == "View") {
        wanted.push_back({"crectype", "C"});
        wanted.push_back({"ccursor", parentName});
    } else if (type == "Field") {
        wanted.push_back({"crectype", "F"});
        wanted.push_back({"ccursor", parentName});
        wanted.push_back({"cfield", object});
    } else if (type == "Index") {
        wanted.push_back({"crectype", "I"});
        wanted.push_back({"ccursor", parentName});
        wanted.push_back({"ctagname", object});
    } else if (type == "Relation") {
        wanted.push_back({"crectype", "J"});
        wanted.push_back({"ccursor", parentName});
        wanted.push_back({"cchildtbl", object});
    } else {
        return 0;
    }
    QString parentExpr, childExpr;
    // Two relations can join the same pair of tables, say INVOICES to CUSTOMERS once by payer and
    // once by receiver, and only the expressions tell them apart. They are read once here because
    // they are the same for every candidate.
    if (type == "Relation") {
        parentExpr = GetJoinProp(Var("KWMPARNTEXPR"), Var(object), Var(parentName), Var(""))
                         .qtext()
                         .trimmed()
                         .toUpper();
        childExpr = GetJoinProp(Var("KWMCHILDEXPR"), Var(object), Var(parentName), Var(""))
                        .qtext()
                        .trimmed()
                        .toUpper();
    }
    // The current row describes the object (the fields `wanted` names were
    // matched already).
    auto describes = [&] {
        // Works on the current row, so locate, continueLocate or SetRow must have moved there
        // first.
        if (type == "Index") return MoreIndex(Var(parentName), Var(object));
        if (type == "Relation")
            return stored(*t, "mparntexpr") == parentExpr && stored(*t, "mchildexpr") == childExpr;
        return true;
    };
    // Outside a validation run the table is searched directly, and an index left from a run is
    // dropped so that the next run reads a fresh one.
    if (lclosetables) {
        detachedIndex_.reset();
        // Without an active order the search goes in record order, which decides the winner among
        // several matching rows.
        t->clearOrder();
        for (bool more = t->locate(detail::matchingRow(wanted)); more; more = t->continueLocate())
            if (describes()) return ndetachedid = t->integer("iid");
        return 0;
    }
    if (!detachedIndex_) {
        detachedIndex_.emplace();
        t->clearOrder();
        t->scan([&](db::Cursor& row) {
            // Rows with a folder can't match, since every search asks for an empty one.
            if (!QString::fromStdString(row.text("mpath")).trimmed().isEmpty()) return;
            detachedIndex_->emplace(detachedKey(stored(row, "crectype"), stored(row, "cdbcname"),
                                                stored(row, "ccursor"), stored(row, "cfield"),
                                                stored(row, "ctagname"), stored(row, "cchildtbl")),
                                    row.integer("iid"));
        });
    }
    // Folds the wanted text as `stored` folds the row's, so both sides build the same key. A field
    // the search doesn't name gives an empty part.
    auto value = [&](const char* field) {
        for (const auto& [f, v] : wanted)
            if (qstrcmp(f, field) == 0) return v.trimmed().toUpper();
        return QString();
    };
    const QString key = detachedKey(value("crectype"), value("cdbcname"), value("ccursor"),
                                    value("cfield"), value("ctagname"), value("cchildtbl"));
    // Entries with equal keys keep the order of their insertion, so candidates come in record
    // order, as in the direct search.
    const auto [from, to] = detachedIndex_->equal_range(key);
    for (auto it = from; it != to; ++it) {
        // The index may be older than the table: an id that no longer leads to a row is passed
        // over, and the names are compared again before a candidate is accepted.
        if (!SetRow(Var(it->second))) continue;
        bool same = true;
        for (const auto& [field, v] : wanted)
            same = same && stored(*t, field) == v.trimmed().toUpper();
        if (same && describes()) return ndetachedid = it->second;
    }
    return ndetachedid;
}

// Tells whether the view still declares a parameter of this name and type letter. With parameters
// "dFrom,'D';nId,'N'", field "DFROM" of type "D" is found, but of type "N" it is not. A folder or
// an unknown container gives false at once.
bool tavkmgr::IsDBCParam(const Var& tmPath, const Var& tcDbcName, const Var& tcCursor,
                         const Var& tcField, const Var& tcType) {
    if (!trimmedText(tmPath).isEmpty() || !tcDbcName.isText() ||
        !containerKind(detail::containerStem(tcDbcName.qtext())))
        return false;
    ContainerScope scope(*this, Var(detail::containerStem(tcDbcName.qtext())));
    const QString field = trimmedText(tcField), type = trimmedText(tcType);
    for (const auto& [name, letter] : Params2Array(GetParams(tcCursor)))
        if (name.trimmed().compare(field, Qt::CaseInsensitive) == 0 &&
            letter.trimmed().compare(type, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Works in three steps: copy what is needed from each row, decide which rows are orphans, then
// delete. Keeping them apart means that no look-up or deletion moves the table while it is being
// scanned.
void tavkmgr::MDXRemoveOrphan() {
    SelectGuard keep(session());
    db::Cursor* t = table();
    if (!t) {
        message(kOpenFailed, "MDXRemoveOrphan");
        return;
    }
    // The row ids each container's catalogue carries, read once per pass.
    std::map<QString, QSet<long long>> carried;
    auto idsOf = [&](const QString& container) -> const QSet<long long>& {
        auto it = carried.find(container);
        if (it != carried.end()) return it->second;
        QSet<long long> ids;
        const QString alias = parent()->uniqueAlias("mdx_orphans");
        try {
            db::Cursor& dbc = session().use(kCatalogueTable, alias.toStdString());
            db::Cursor::ScanOptions options;
            // Only positive ids are gathered, so an object without a row id adds nothing to the
            // set.
            options.forCondition =
                db::Condition("cdbc == \"" + container.toStdString() + "\" AND mdxid > 0");
            dbc.scan(options, [&](db::Cursor& row) { ids.insert(row.integer("mdxid")); });
            session().close(alias.toStdString());
        } catch (const db::DbError&) {
        }
        return carried.emplace(container, ids).first->second;
    };
    struct Candidate {
        long long id;
        QString path, dbc, cursor, field, type, rectype;
    };
    std::vector<Candidate> rows;
    t->clearOrder();
    t->scan([&](db::Cursor& row) {
        rows.push_back({row.integer("iid"), QString::fromStdString(row.text("mpath")).trimmed(),
                        stored(row, "cdbcname"), stored(row, "ccursor"), stored(row, "cfield"),
                        stored(row, "ctype"), stored(row, "crectype")});
    });
    std::vector<long long> orphans;
    for (const Candidate& r : rows) {
        // A folder or an unknown container leaves `kind` empty, which makes the row an orphan
        // without reading a catalogue.
        const auto kind = r.path.isEmpty() ? containerKind(r.dbc) : std::nullopt;
        bool orphan = !kind;
        // Parameter rows are checked against the parameters of their view; all other rows must
        // have their id carried by an object of their container.
        if (!orphan && r.rectype == "P")
            orphan = !IsDBCParam(Var(r.path), Var(r.dbc), Var(r.cursor), Var(r.field), Var(r.type));
        else if (!orphan)
            orphan = !idsOf(containerName(*kind)).contains(r.id);
        if (orphan) orphans.push_back(r.id);
    }
    // A row another copy holds stays for the next run.
    for (long long id : orphans) MDXDeleteRow(Var(id));
}

// Builds the text under which rows and searches meet in the index. Field NAME of CUSTOMERS gives
// "F|AUTO|CUSTOMERS|NAME||", a database "D|AUTO||||". Both sides must come through here with
// folded texts, or equal objects would get different keys.
QString tavkmgr::detachedKey(const QString& rectype, const QString& dbc, const QString& cursor,
                             const QString& field, const QString& tag, const QString& child) {
    // Only the names a record type is searched by.
    const bool named = rectype != "D";
    return rectype + '|' + dbc + '|' + (named ? cursor : QString()) + '|' +
           (rectype == "F" ? field : QString()) + '|' + (rectype == "I" ? tag : QString()) + '|' +
           (rectype == "J" ? child : QString());
}

// The last step of a run: has AddViewParam add the missing parameter rows for each view recorded
// in Corvanth. The options are ignored and the answer is true even when the table can't be opened.
bool tavkmgr::Validate(const Var&) {
    SelectGuard keep(session());
    // The run's index of candidates goes with its last step.
    detachedIndex_.reset();
    db::Cursor* t = table();
    if (!t) return true;
    // Views are gathered first and handled after the scan, because AddViewParam may add rows to
    // the table being scanned.
    std::vector<std::pair<QString, QString>> views;  // container, view
    t->clearOrder();
    db::Cursor::ScanOptions options;
    options.forCondition = detail::matchingRow({{"crectype", "C"}, {"ctype", "V"}});
    t->scan(options, [&](db::Cursor& row) {
        if (!QString::fromStdString(row.text("mpath")).trimmed().isEmpty()) return;
        const std::pair<QString, QString> view(
            stored(row, "cdbcname"), QString::fromStdString(row.text("ccursor")).trimmed());
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    });
    for (const auto& [container, view] : views) {
        // A view of an unknown container has no catalogue to read parameters from.
        if (!containerKind(container)) continue;
        ContainerScope scope(*this, Var(container));
        AddViewParam(Var(view));
    }
    return true;
}

}  // namespace torq::dictionary
