// The catalogue of the application and system databases, as data.
#include "framework/database_catalogue.h"

#include "framework/data_environment.h"
#include "framework/object_registry.h"

namespace torq::framework {

namespace {

// Turns static lists of tables, views, relations and environments into class registrations for the
// AUTO and QXSYS databases. The two table lists serve twice: an entry becomes a cursor class, and
// the whole list becomes the cursor list of a local-tables environment. Environments and relations
// point to cursors by name, so a misspelt name still compiles. addDataEnvironmentClasses registers
// the base classes first, then cursors, relations and finally the environments that name them.
struct ScreenEnvironment {
    const char* name;
    // Names of cursor classes, which equal table or view names. A cursor may serve several
    // environments: sp002 stands under both Salesperson and Salespeople.
    QStringList cursors;
    // Names from kRelations; empty for an environment with one cursor.
    QStringList relations;
};

// Screen environments: base AutoEnvironment, cursors in order (the first is
// selected after opening) and the relation.
const ScreenEnvironment kScreenEnvironments[] = {
    {"VIN", {"vn001"}, {}},
    {"City_Prov_Zip", {"cp001"}, {}},
    {"Prov_State", {"cp002"}, {}},
    {"Op_Code", {"op001"}, {}},
    {"Service_Letter", {"le001"}, {}},
    {"Marketing_Letter", {"le002"}, {}},
    {"Marketing_List", {"mk003"}, {}},
    {"Comment", {"co001"}, {}},
    {"Customer_Type", {"ct001"}, {}},
    {"Message", {"ms001"}, {}},
    {"Salesperson", {"sp002"}, {}},
    {"Dealer", {"de001"}, {}},
    {"Holidays", {"dt001"}, {}},
    {"Make_and_Model_Type", {"mt001"}, {}},
    {"Service_Inspection", {"in001"}, {}},
    {"Service2", {"sr002"}, {}},
    {"Service", {"sr001", "sr002"}, {"Sr001Sr002ServiceRelation"}},
    {"Price_Quotation", {"pr002", "pr001"}, {"Pr002Pr001Price_QuotationRelation"}},
    {"Price_Quotation_Detail", {"pr001"}, {}},
    {"Customer", {"cu001"}, {}},
    {"ChangeOfAddress", {"v_cu100"}, {}},
    {"Reminder", {"v_re100"}, {}},
    {"Marketing", {"cu001", "hi001"}, {"Cu001Hi001MarketingRelation"}},
    {"GL", {"gl001"}, {}},
    {"GL_Sub_Account", {"gl002"}, {}},
    {"GL_Integration", {"gl005"}, {}},
    {"Currency", {"cr001"}, {}},
    {"Vehicle_Inventory", {"ve001"}, {}},
    {"Price_Level", {"pl001"}, {}},
    {"Order", {"oe001"}, {}},
    {"TB_Insurance", {"tb001"}, {}},
    {"TB_Finance", {"tb002"}, {}},
    {"TB_Package", {"tb003"}, {}},
    {"TB_Warranty", {"tb004"}, {}},
    {"TB_Other", {"tb005"}, {}},
    {"TB_Package_Detail", {"tb006"}, {}},
    {"TB_Warranty_Detail", {"tb007"}, {}},
    {"TB_Insurance_Detail", {"tb008"}, {}},
    {"TB_Quote_Picks", {"tb009"}, {}},
    {"Sales_Managers", {"sp001"}, {}},
    {"Salespeople", {"sp002"}, {}},
    {"ShipTo", {"sh001"}, {}},
    {"Deal_Forms", {"ps001"}, {}},
    {"Deal_Form_Offsets", {"ps001x"}, {}},
    {"PY_Employee", {"py001"}, {}},
    {"PY_Bank", {"py002"}, {}},
    {"Supplier", {"su001"}, {}},
    {"Filter_Postal_Codes", {"fi001"}, {}},
    {"Filter_Names", {"fi002"}, {}},
    {"Filter_Telephones", {"fi003"}, {}},
    {"Filter_Vehicles", {"fi004"}, {}},
    {"Sources", {"as001"}, {}},
    {"Logged_Ups", {"sp006"}, {}},
};

// The environments of the framework's system tables: base QxsysEnvironment.
const ScreenEnvironment kSystemEnvironments[] = {
    {"AuditTrailEnvironment", {"AppAudit"}, {}},
    {"AppLoginEnvironment", {"AppLogin"}, {}},
    {"UserInfoEnvironment", {"AppUsers", "AppRites", "AppNames"}, {"AppUsersAppRitesRelation"}},
    {"AppRitesEnvironment", {"AppRites"}, {}},
    {"AppNamesEnvironment", {"AppNames"}, {}},
    {"KeyGenerationEnvironment", {"AppIds"}, {}},
};

// An entry gives the relation's name, its parent, its child, the child's order and the key
// expression taken from the parent. For a row of cu001, for example, CU100+CU101 is looked up in
// order HI001A of hi001. The name must match the one in an environment's relation list.
const RelationClass kRelations[] = {
    {"Sr001Sr002ServiceRelation", "sr001", "sr002", "Sr002b", "SR100+SR101+SR102"},
    {"Pr002Pr001Price_QuotationRelation", "pr002", "pr001", "Pr001b", "PR200+PR202+PR201+PR203"},
    // A customer's vehicle history: its company and V.I.N. begin the key.
    {"Cu001Hi001MarketingRelation", "cu001", "hi001", "HI001A", "CU100+CU101"},
    // The rights follow the user to the first rights row of the current
    // user: the rights key begins with the upper-cased user id.
    {"AppUsersAppRitesRelation", "AppUsers", "AppRites", "IdName", "UPPER(cUserId)"},
};

// The views with cursor classes of their own; none is in a local-tables list.
const CursorClass kViews[] = {
    {"users", CursorBase::ReportDynamicView, "users", 3, {}, {}},
    {"v_cu100", CursorBase::StaticView, "v_cu100", 3, {}, {}},
    {"v_re100", CursorBase::StaticView, "v_re100", 3, {}, {}},
};

}  // namespace

// A table has to stand here to get an AUTO cursor class; naming it in a screen environment does
// not create one. The list is built on the first call and returned by reference, so callers may
// keep its address while the program runs.
const QStringList& autoCatalogueTables() {
    static const QStringList tables = {
        "de001", "co001", "vn001", "cu001", "mt001", "sp002", "pr001", "sr001", "sr002",
        "hi001", "ct001", "cp001", "le001", "le002", "ms001", "in001", "cp002", "bc001",
        "op001", "dt001", "pr002", "jr001", "la001", "re001", "ap001", "ap002", "mk001",
        "jr002", "gl002", "gl001", "gl005", "gl003", "gl004", "gl006", "cr001", "sa001",
        "ve001", "pl001", "ar001", "ar002", "pa001", "pa002", "oe001", "oe002", "oe003",
        "cu002", "tb001", "tb002", "tb003", "tb004", "tb005", "ar003", "cm001", "bb001",
        "bb002", "bb003", "bb004", "ar004", "ar005", "ar006", "tb006", "tb007", "pa003",
        "pa004", "pa005", "pa006", "pa007", "ve002", "ve003", "pa008", "pa009", "sp006", "as001",
        "cu003", "tb008", "cu004", "sh001", "op002", "py001", "py002", "su001", "tb009",
        "ps001", "ps001x", "fi001", "fi002", "fi003", "fi004", "sp001", "mk003"};
    return tables;
}

// The same kind of lasting list for QXSYS. The names that kSystemEnvironments writes in mixed
// case, such as AppUsers, stand here in lower case.
const QStringList& qxsysCatalogueTables() {
    static const QStringList tables = {"appusers", "appnames", "apprites", "appinfo",
                                       "applogin", "appaudit", "appids"};
    return tables;
}

const QStringList& screenEnvironmentClasses() {
    // Taken from kScreenEnvironments rather than written out again, so a new screen environment
    // appears here by itself and in the same order. The system environments are left out.
    static const QStringList names = [] {
        QStringList out;
        for (const ScreenEnvironment& e : kScreenEnvironments) out << QString::fromLatin1(e.name);
        return out;
    }();
    return names;
}

void addDataEnvironmentClasses(ObjectRegistry& registry) {
    addDataEnvironmentBaseClasses(registry);
    // Loops over addresses because a braced list of the lists themselves would copy them. Class
    // name, alias and table are the same text, so cu001 is opened as cu001; the 3 is optimistic
    // row buffering.
    for (const QStringList* tables : {&autoCatalogueTables(), &qxsysCatalogueTables()})
        for (const QString& table : *tables)
            addCursorClass(registry, {table, CursorBase::Table, table, 3, {}, {}});
    for (const CursorClass& view : kViews) addCursorClass(registry, view);
    for (const RelationClass& relation : kRelations) addRelationClass(registry, relation);
    // The whole table list without relations; links between cursors come with the screen and
    // system environments.
    addEnvironmentClass(registry,
                        {"AutoLocalTablesEnvironment", "AUTO", autoCatalogueTables(), {}});
    addEnvironmentClass(registry,
                        {"QxsysLocalTablesEnvironment", "QXSYS", qxsysCatalogueTables(), {}});
    // Service, for instance, becomes an AUTO environment with sr001, then sr002, joined by
    // Sr001Sr002ServiceRelation.
    for (const ScreenEnvironment& e : kScreenEnvironments)
        addEnvironmentClass(registry, {e.name, "AUTO", e.cursors, e.relations});
    for (const ScreenEnvironment& e : kSystemEnvironments)
        addEnvironmentClass(registry, {e.name, "QXSYS", e.cursors, e.relations});
}

}  // namespace torq::framework
