// The field-metadata tables, their registry rows and their filling.
#include "framework/dictionary/metadata_tables.h"

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/metamgr_impl.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

namespace {

using db::FieldDecl;

// Widths of the tables' texts.
constexpr int kObjectName = 128;
constexpr int kPrompt = 60;
constexpr int kHeading = 40;
constexpr int kTag = 25;

// What one registry row needs: the name it is sought by, the manager class to make, the member
// name that manager gets, and the table and alias that go with it. The five texts go into the
// registry unchanged.
struct Product {
    const char* name;
    const char* className;
    const char* member;
    const char* table;
    const char* alias;
};

// An entry added here gets its row at the next run of addMetadataProducts. Its class name must be
// one that makeManager knows, else the meta manager leaves the product out with a debug message.
constexpr Product kProducts[] = {{"Corvanth", "tavkmgr", "otavkmgr", "Corvanth", "Corvanth"},
                                 {"Quorvex", "qxmgr", "oQXMgr", "QXMeta", "QXMeta"}};

}  // namespace

// Declares two tables that share one numbering: a catalogue object has the same iid in both, and
// the tag on iid is what finds its row in either. Both belong to the installation database and to
// the same schema step, so neither is expected without the other.
void declareMetadataTables(db::Catalogue& catalogue) {
    db::TableDecl core(kCoreMetaTable,
                       {FieldDecl::integer("iid", "Row id"),
                        FieldDecl::character("crectype", 1, "Record type"),
                        FieldDecl::memo("mpath", "Container folder"),
                        FieldDecl::character("cdbcname", kObjectName, "Container"),
                        FieldDecl::character("ccursor", kObjectName, "Table or view"),
                        FieldDecl::character("cfield", kObjectName, "Field"),
                        FieldDecl::character("ctype", 1, "Type"),
                        FieldDecl::character("ctagname", kTag, "Tag"),
                        FieldDecl::character("cchildtbl", kObjectName, "Child table"),
                        FieldDecl::memo("mparntexpr", "Parent key"),
                        FieldDecl::memo("mchildexpr", "Child key"),
                        FieldDecl::numeric("ncdxorder", 5, 0, "Tag position"),
                        FieldDecl::memo("mtagfilter", "Tag filter"),
                        FieldDecl::memo("mtagexpr", "Tag key"),
                        FieldDecl::character("ctagtype", 10, "Tag kind"),
                        FieldDecl::logical("lascending", "Ascending"),
                        FieldDecl::logical("lbinary", "Binary"),
                        FieldDecl::numeric("nsize", 5, 0, "Width"),
                        FieldDecl::numeric("ndecimals", 3, 0, "Decimals"),
                        FieldDecl::logical("lnull", "Accepts null"),
                        FieldDecl::character("cscxprompt", kPrompt, "Screen prompt"),
                        FieldDecl::character("cdlgprompt", kPrompt, "Dialog prompt"),
                        FieldDecl::character("clstprompt", kPrompt, "List heading"),
                        FieldDecl::character("cfrxcol1", kHeading, "Report heading 1"),
                        FieldDecl::character("cfrxcol2", kHeading, "Report heading 2"),
                        FieldDecl::memo("minformat", "Input format"),
                        FieldDecl::memo("moutformat", "Output format"),
                        FieldDecl::memo("mmessage", "Status-bar message"),
                        FieldDecl::memo("mtooltip", "Tool tip"),
                        FieldDecl::memo("mrangelo", "Lowest value"),
                        FieldDecl::memo("mrangehi", "Highest value"),
                        FieldDecl::dateTime("tlastmod", "Last refreshed")},
                       {{"iID", "iid"}}, kMetadataStep);
    core.caption = "Core metadata";
    catalogue.declare(db::DatabaseKind::Installation, core);
    db::TableDecl framework(kFrameworkMetaTable,
                            {FieldDecl::integer("iid", "Row id"),
                             FieldDecl::character("cdescript", 80, "Description"),
                             FieldDecl::logical("ldisplay", "Offered as sort order"),
                             FieldDecl::numeric("norder", 5, 0, "Field position"),
                             FieldDecl::logical("lsearch", "Searchable"),
                             FieldDecl::logical("lfilter", "Filterable"),
                             FieldDecl::memo("msrchmask", "Search mask"),
                             FieldDecl::character("csrchfrmt", 10, "Search format"),
                             FieldDecl::character("csecurity", 30, "Security name"),
                             FieldDecl::character("cformat", 10, "Format"),
                             FieldDecl::character("cqfindtag", kTag, "Quick-find tag"),
                             FieldDecl::logical("lreadonly", "Read-only"),
                             FieldDecl::logical("lquickfind", "Quick find"),
                             FieldDecl::logical("lempty", "May be empty"),
                             FieldDecl::numeric("nlutype", 2, 0, "Look-up kind"),
                             FieldDecl::character("clutable", kObjectName, "Look-up table"),
                             FieldDecl::character("clutag", kObjectName, "Look-up tag"),
                             FieldDecl::memo("mlufields", "Look-up fields"),
                             FieldDecl::memo("mluupdtexp", "Look-up value"),
                             FieldDecl::memo("mluupdtprg", "After look-up"),
                             FieldDecl::memo("mlufilter", "Look-up filter"),
                             FieldDecl::logical("luselect", "Look-up by query"),
                             FieldDecl::memo("minherit", "Inherits from"),
                             FieldDecl::memo("minlist", "Allowed values"),
                             FieldDecl::memo("mverify", "Verification"),
                             FieldDecl::memo("minitexpr", "Default value"),
                             FieldDecl::numeric("ninittype", 2, 0, "Initial value kind"),
                             FieldDecl::memo("mnotes", "Notes"),
                             FieldDecl::memo("mvalid", "Rule"),
                             FieldDecl::memo("merror", "Rule text"),
                             FieldDecl::character("cparenttag", kTag, "Parent tag"),
                             FieldDecl::character("cchildtag", kTag, "Child tag"),
                             FieldDecl::character("cobjtype", 30, "Class"),
                             FieldDecl::memo("mobjinfo", "Class library"),
                             FieldDecl::numeric("nbuffer", 1, 0, "Buffering"),
                             FieldDecl::logical("laudit", "Audited"),
                             FieldDecl::character("cuser", 10, "Created by"),
                             FieldDecl::logical("lfree", "Free")},
                            {{"iID", "iid"}}, kMetadataStep);
    framework.caption = "Framework metadata";
    catalogue.declare(db::DatabaseKind::Installation, framework);
}

// Appends only the products whose names the registry lacks, so a second run adds nothing and
// returns 0. With neither name present the result is 2. The value -1 means the work could not be
// done, as opposed to 0 for nothing to do.
int addMetadataProducts(const db::Location& location) {
    db::TableDecl decl;
    const auto installation = location.installation().installationDatabase();
    // Checked before a session is opened, because a product row without its metadata tables would
    // register a manager whose table is not declared.
    if (!installation->findTable(kRegistryTable, decl) ||
        !installation->findTable(kCoreMetaTable, decl) ||
        !installation->findTable(kFrameworkMetaTable, decl))
        return -1;
    int added = 0;
    try {
        db::Session session(location);
        // Deleted rows must be visible to the seek below; with them hidden, a product removed on
        // purpose would look absent and be added again.
        session.setDeleted(false);
        db::Session::Transaction unit(session);
        db::Cursor& reg = session.use(kRegistryTable, "mdx_products");
        // The table lock spans the seeks and the appends, so two copies upgrading at the same
        // moment cannot both find a name absent and both add it.
        if (!reg.lockTable()) return -1;
        reg.setOrder("cProdName");
        for (const Product& p : kProducts) {
            // The key is upper-cased and padded with blanks to the full width, so the whole name
            // is compared and a longer name that merely starts with it is not taken for it.
            if (reg.seek(utf8::padRight(QString(p.name).toUpper().toStdString(), kProductWidth)))
                continue;
            reg.append({{"cprodname", Value::character(p.name)},
                        {"cclassname", Value::character(p.className)},
                        {"cobjname", Value::character(p.member)},
                        {"cmdxname", Value::character(p.table)},
                        {"cmdxalias", Value::character(p.alias)},
                        {"cdbcname", Value::character("AUTO")}});
            ++added;
        }
        // Leaving the block before this line, by an exception for example, commits none of the
        // appended rows, so the registry gets all the missing products or none.
        unit.commit();
    } catch (const db::DbError&) {
        return -1;
    }
    return added;
}

// Runs one meta manager over both containers in turn, changing only its current container between
// the runs. A unit that fails clears the result but does not stop the next container, so false can
// still mean that one of them was filled.
bool fillMetadata(const db::Location& location, framework::MessageService* messages,
                  const std::function<void(const QString&)>& status) {
    std::unique_ptr<MetaMgr> meta = MetaMgr::create(location, messages);
    if (!meta) return false;
    // Validation calls ShowStatus only while this flag is set; without it the progress texts would
    // not be produced.
    meta->lshowstatus = true;
    if (status) meta->hooks.waitWindow = status;
    bool ok = true;
    for (const char* container : {"AUTO.DBC", "QXSYS.DBC"}) {
        meta->cdatabase = container;
        try {
            // Units of work opened inside Validate join this one and leave the commit to it, which
            // is what makes a container's rows appear together.
            db::Session::Transaction unit(meta->session());
            // The empty manager argument stands for all members. Option 1 has a single digit, so
            // only the first pass runs; removing orphans would need 10 and packing 100. The
            // managers' own Validate still follows, whatever the options are.
            meta->Validate(Var(), Var(1));
            unit.commit();
        } catch (const db::DbError&) {
            ok = false;
        }
    }
    meta->cdatabase = "AUTO.DBC";
    // Sent once after both containers, also when a unit failed, so that no status text is left
    // standing.
    if (meta->hooks.waitWindow) meta->hooks.waitWindow(QString());
    return ok;
}

}  // namespace torq::dictionary
