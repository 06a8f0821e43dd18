// The report writer's dictionary tables and their registry rows.
#include "framework/dictionary/zr_tables.h"

#include "framework/dictionary/dictionary_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::dictionary {

namespace {

using db::FieldDecl;

// One registry row to be seeded. The table name serves twice, as the manager's table and as its
// alias.
struct Product {
    const char* name;
    const char* className;
    const char* member;
    const char* table;
};

// The name is the key by which addReportWriterProducts recognises an existing row. Changing its
// text, even the number at its end, makes the seek miss the old row and adds a second one beside
// it.
constexpr Product kProducts[] = {{"Zephrin! Data Items v3.0", "zrdimgr", "ozrdimgr", "Rpt_Ditem"},
                                 {"Zephrin! Joins v3.0", "zrjnmgr", "ozrjnmgr", "Rpt_Join"}};

}  // namespace

// Builds the structure without declaring it. declareReportWriterTables uses it for the standard
// table, and a caller wanting a second set has to declare the result itself. The index is on the
// upper-case name, so a seek needs an upper-case key.
db::TableDecl requestTableDecl(const std::string& name) {
    db::TableDecl t(
        name,
        {FieldDecl::character("rq_name", 40, "Request"),
         FieldDecl::character("out_gstyle", 10, "Output style"),
         FieldDecl::memo("rq_fldvars", "Output columns"), FieldDecl::memo("rq_srtvars", "Sort"),
         FieldDecl::memo("rq_fltvars", "Filter"), FieldDecl::memo("rq_calvars", "Calculations")},
        {{"RQ_NAME", "UPPER(rq_name)"}}, kReportWriterStep);
    t.caption = "Report requests";
    return t;
}

// Each table is declared for the installation database under the same schema step.
// addReportWriterProducts needs the first three of them to be found there before it adds its rows.
void declareReportWriterTables(db::Catalogue& catalogue) {
    // The sets refer to their data-item and request tables by name, in memos, so an installation
    // can have several sets that point to different tables.
    db::TableDecl prefer(
        kPreferTable,
        {FieldDecl::character("pf_name", 40, "Preference set"),
         FieldDecl::numeric("pf_colspc", 2, 0, "Column spacing"),
         FieldDecl::memo("pf_ditemfl", "Data-item table"),
         FieldDecl::memo("pf_rqstfl", "Request table"), FieldDecl::memo("pf_cache", "Cache")},
        {{"PF_NAME", "UPPER(pf_name)"}}, kReportWriterStep);
    prefer.caption = "Report preference sets";
    catalogue.declare(db::DatabaseKind::Installation, prefer);

    // The iid ties an item to its metadata field: the managers are handed that id and find the row
    // by it. The name index is on upper case, while the work-field index takes the name as stored,
    // so the two need differently prepared keys.
    db::TableDecl items(
        kDataItemTable,
        {FieldDecl::character("rdi_name", kItemNameWidth, "Data item"),
         FieldDecl::integer("iid", "Row id"),
         FieldDecl::character("rdi_fldtyp", 1, "Type"),
         FieldDecl::memo("rdi_desc", "Description"),
         FieldDecl::memo("rdi_commen", "Comment"),
         FieldDecl::memo("rdi_sample", "Sample"),
         FieldDecl::character("rdi_hdr1", 60, "Heading 1"),
         FieldDecl::character("rdi_hdr2", 60, "Heading 2"),
         FieldDecl::memo("rdi_rptexp", "Report expression"),
         FieldDecl::numeric("rdi_rptwid", 4, 0, "Report width"),
         FieldDecl::numeric("rdi_datwid", 4, 0, "Data width"),
         FieldDecl::numeric("rdi_dec", 2, 0, "Decimals"),
         FieldDecl::character("rdi_fldnam", kWorkNameWidth, "Work-field name"),
         FieldDecl::memo("rdi_frxexp", "Layout expression"),
         FieldDecl::memo("rdi_frxwhn", "Print when"),
         FieldDecl::memo("rdi_srtexp", "Sort expression"),
         FieldDecl::character("rdi_srttyp", 1, "Sort type"),
         FieldDecl::numeric("rdi_srtwid", 4, 0, "Sort width"),
         FieldDecl::memo("rdi_whrexp", "Filter expression"),
         FieldDecl::character("rdi_whrtyp", 1, "Filter type"),
         FieldDecl::logical("rdi_optimz", "Served by a tag"),
         FieldDecl::character("rdi_tag", 30, "Tag"),
         FieldDecl::logical("rdi_concat", "Concatenated key"),
         FieldDecl::memo("rdi_valid", "Valid clause"),
         FieldDecl::logical("rdi_dftval", "Generated look-up"),
         FieldDecl::logical("rdi_vallst", "Value list"),
         FieldDecl::memo("rdi_inpict", "Input picture"),
         FieldDecl::memo("rdi_otpict", "Output picture"),
         FieldDecl::character("rdi_hdjust", 1, "Heading justification"),
         FieldDecl::character("rdi_subtot", 1, "Subtotalled"),
         FieldDecl::character("rdi_filter", 1, "Filter"),
         FieldDecl::logical("rdi_nullok", "Accepts null"),
         FieldDecl::logical("rdi_empty", "May be empty"),
         FieldDecl::memo("rdi_alias1", "Alias"),
         FieldDecl::memo("rdi_file1", "Table"),
         FieldDecl::memo("rdi_alias2", "Second alias"),
         FieldDecl::memo("rdi_file2", "Second table"),
         FieldDecl::memo("rdi_add2wh", "Added condition"),
         FieldDecl::character("rdi_sysusr", 1, "Made by"),
         FieldDecl::logical("rdi_aggreg", "Aggregate"),
         FieldDecl::logical("rdi_subfil", "Sub-file"),
         FieldDecl::logical("rdi_udf", "Own function"),
         FieldDecl::logical("rdi_isbmp", "Picture"),
         FieldDecl::logical("rdi_subqry", "Sub-query"),
         FieldDecl::logical("rdi_sumrel", "Summed by relation"),
         FieldDecl::character("rdi_rptltr", 1, "Report letter"),
         FieldDecl::numeric("rdi_incm", 1, 0, "In calculations"),
         FieldDecl::numeric("rdi_fitbmp", 1, 0, "Picture fit"),
         FieldDecl::numeric("rdi_sumcal", 1, 0, "Summary calculation"),
         FieldDecl::numeric("rdi_sumloc", 1, 0, "Summary place"),
         FieldDecl::logical("rdi_xtaxis", "Cross-tab axis"),
         FieldDecl::logical("rdi_xtsamp", "Cross-tab sample"),
         FieldDecl::logical("rdi_xtcalc", "Cross-tab calculation"),
         FieldDecl::logical("rdi_extfmt", "Newer table format")},
        {{"RDI_NAME", "UPPER(rdi_name)"}, {"IID", "iid"}, {"RDI_FLDNAM", "rdi_fldnam"}},
        kReportWriterStep);
    items.caption = "Report data items";
    catalogue.declare(db::DatabaseKind::Installation, items);

    // The JOIN index puts two aliases of kJoinAliasWidth characters end to end. A key for CU001
    // and VE001 is therefore CU001, 43 blanks and then VE001; without the padding the second alias
    // would begin in the wrong place. The order matters too, as the swapped pair makes another
    // key. The expression has no UPPER, so the case of the stored aliases counts.
    db::TableDecl joins(
        kJoinTable,
        {FieldDecl::character("alias1", kJoinAliasWidth, "Alias 1"),
         FieldDecl::character("alias2", kJoinAliasWidth, "Alias 2"),
         FieldDecl::memo("alias1file", "Table 1"), FieldDecl::memo("alias2file", "Table 2"),
         FieldDecl::memo("alias1long", "Long name 1"), FieldDecl::memo("alias2long", "Long name 2"),
         FieldDecl::memo("alias1desc", "Description 1"),
         FieldDecl::memo("alias2desc", "Description 2"),
         FieldDecl::memo("join_cond", "Join condition"), FieldDecl::memo("join_notes", "Notes"),
         FieldDecl::memo("alias1key", "Key 1"), FieldDecl::memo("alias2key", "Key 2"),
         FieldDecl::memo("alias2wher", "Further condition"), FieldDecl::integer("iid", "Row id")},
        {{"JOIN", "alias1+alias2"}, {"IID", "iid"}}, kReportWriterStep);
    joins.caption = "Report joins";
    catalogue.declare(db::DatabaseKind::Installation, joins);

    catalogue.declare(db::DatabaseKind::Installation, requestTableDecl(kRequestTable));
}

// One layout serves both managers, so a row has fields for an item's property as well as for a
// join's two aliases, tables and condition. The value is a memo whatever the target field's type,
// which is why numbers and logicals are turned into text before they are stored. The item name
// shares its width with rdi_name, so a full name fits; change both through the constant. The id
// has room for seven digits.
db::TableDecl requestCursorDecl() {
    return db::TableDecl(
        "zrddedit",
        {FieldDecl::character("crectype", 1), FieldDecl::character("caction", 1),
         FieldDecl::memo("csrcalias"), FieldDecl::memo("csrcfldnam"),
         FieldDecl::numeric("nmdxid", 7, 0), FieldDecl::character("crdi_name", kItemNameWidth),
         FieldDecl::memo("cfproperty"), FieldDecl::character("cproperty", 10),
         FieldDecl::memo("cvalue"), FieldDecl::memo("calias1"), FieldDecl::memo("calias2"),
         FieldDecl::memo("cfile1"), FieldDecl::memo("cfile2"), FieldDecl::memo("cfile1desc"),
         FieldDecl::memo("cfile2desc"), FieldDecl::memo("cjoin_cond"),
         FieldDecl::memo("cjoinnotes"), FieldDecl::logical("lsetrowprp")});
}

// Can be run repeatedly: products already registered are passed over and an existing preference
// set is kept. Only registry rows are counted, so 0 can also come from a run that added just the
// preference set.
int addReportWriterProducts(const db::Location& location) {
    db::TableDecl decl;
    const auto installation = location.installation().installationDatabase();
    // Checked before a session is opened, so a catalogue lacking one of these tables gives -1 with
    // nothing written. The declaration read into decl is not used further.
    for (const char* t : {kRegistryTable, kPreferTable, kDataItemTable, kJoinTable})
        if (!installation->findTable(t, decl)) return -1;
    int added = 0;
    try {
        db::Session session(location);
        // Makes deleted rows visible to the seek below. A product whose registry row was deleted
        // is therefore found and not added again.
        session.setDeleted(false);
        // The registry rows and the preference set belong to one unit. The commit stands at the
        // very end, so a refused lock or a database error leaves before it.
        db::Session::Transaction unit(session);
        db::Cursor& reg = session.use(kRegistryTable, "zr_products");
        // Taken before the first seek and not after it: otherwise two copies could both miss a
        // name and both add it.
        if (!reg.lockTable()) return -1;
        // The seek works on the active index, so this order has to be set before the loop.
        reg.setOrder("cProdName");
        for (const Product& p : kProducts) {
            // The key has to look as the index holds it, in upper case and filled with blanks to
            // the full field width. The 19 characters of the second name are thus followed by
            // blanks up to kProductWidth, which also keeps a longer name with the same beginning
            // from matching.
            if (reg.seek(utf8::padRight(QString(p.name).toUpper().toStdString(), kProductWidth)))
                continue;
            reg.append({{"cprodname", Value::character(p.name)},
                        {"cclassname", Value::character(p.className)},
                        {"cobjname", Value::character(p.member)},
                        {"cmdxname", Value::character(p.table)},
                        {"cmdxalias", Value::character(p.table)},
                        {"cdbcname", Value::character("AUTO")}});
            ++added;
        }
        db::Cursor& prefer = session.use(kPreferTable, "zr_prefer_seed");
        // Seeds an empty table only, so sets that an installation has made are not joined by a
        // Default it did not ask for.
        if (prefer.recordCount() == 0)
            prefer.append({{"pf_name", Value::character("Default")},
                           {"pf_ditemfl", Value::memo("Rpt_Ditem")},
                           {"pf_rqstfl", Value::memo("Rpt_Rqst")}});
        unit.commit();
    } catch (const db::DbError&) {
        // Any count reached so far is discarded; the caller sees -1 and not a partial number.
        return -1;
    }
    return added;
}

}  // namespace torq::dictionary
