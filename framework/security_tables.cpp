// Declarations of APPUSERS and APPRITES.
#include "framework/security_tables.h"

#include "platform/db/catalogue.h"

namespace torq::framework {

void declareSystemTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl users;
    users.name = "appusers";
    users.caption = "Users";
    users.fields = {
        FieldDecl::character("cuserid", kUserIdWidth, "User ID"),
        // The salted argon2id hash of the password, never the password.
        FieldDecl::character("cpassword", 128, "Password hash").asSecret(),
        FieldDecl::character("coptions", kAccessOptionsWidth, "Access options"),
        FieldDecl::character("cwharehouse", 10, "Warehouse"),
        FieldDecl::logical("lAdministrator", "Administrator"),
        FieldDecl::logical("lGroupManager", "Group manager"),
    };
    users.tags = {{"CUSERID", "UPPER(cuserid)", "", true}};
    catalogue.declare(db::DatabaseKind::System, users);

    db::TableDecl rights;
    rights.name = "apprites";
    rights.caption = "User rights";
    rights.fields = {
        FieldDecl::character("cuserid", kUserIdWidth, "User ID"),
        FieldDecl::character("cresource", kResourceWidth, "Resource"),
        FieldDecl::numeric("nrights", 1, 0, "Rights"),
    };
    rights.tags = {{"IDNAME", "UPPER(cuserid)+UPPER(cresource)", "", false}};
    catalogue.declare(db::DatabaseKind::System, rights);

    db::TableDecl names;
    names.name = "appnames";
    names.caption = "Secured names";
    names.since = 5;
    names.fields = {
        FieldDecl::character("cresource", kResourceWidth, "Resource"),
        FieldDecl::character("cdescript", 60, "Description"),
    };
    names.tags = {{"CRESOURCE", "UPPER(cresource)", "", true}};
    catalogue.declare(db::DatabaseKind::System, names);

    db::TableDecl logins;
    logins.name = "applogin";
    logins.caption = "Login journal";
    logins.since = 5;
    logins.fields = {
        FieldDecl::character("cuserid", kUserIdWidth, "User ID"),
        FieldDecl::character("chost", kHostWidth, "Workstation"),
        FieldDecl::numeric("nprocessid", 10, 0, "Process ID"),
        FieldDecl::dateTime("tlogin", "Login"),
        FieldDecl::dateTime("tlogout", "Logout"),
        // A sign-in refused: the user id as typed, the moment, and no lock.
        FieldDecl::logical("lrefused", "Refused").addedIn(kRefusedLoginsStep),
    };
    logins.tags = {{"CUSERID", "UPPER(cuserid)", "", false}};
    catalogue.declare(db::DatabaseKind::System, logins);
}

}  // namespace torq::framework
