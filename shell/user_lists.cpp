// The view `users` and the work table of the user list.
#include "shell/user_lists.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

namespace torq::shell {

void declareUserViews(db::Catalogue& catalogue) {
    db::ViewDecl users;
    users.name = "users";
    users.build = [](db::Session& session, const std::vector<Value>&) {
        db::Query query(session);
        query.from("appusers").select("cuserid").orderBy("UPPER(cuserid)");
        return query;
    };
    users.baseTable = "appusers";
    users.keyFields = {"cuserid"};
    users.sendUpdates = false;
    catalogue.declareView(std::move(users));
}

db::Cursor& fillUserGrid(db::Session& session) {
    db::TableDecl structure;
    structure.name = "oGrid";
    structure.fields = {db::FieldDecl::character("cusername", 30, "Username")};
    db::Cursor& grid = session.createCursor("oGrid", structure);
    {
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        db::Cursor& users = session.use("appusers", "usr110_appusers", db::OpenMode::ReadOnly);
        users.setOrder(1);
        for (users.goTop(); !users.eof(); users.skip(1))
            grid.append({{"cusername", Value::character(users.text("cuserid"))}});
        session.close("usr110_appusers");
    }
    session.select("oGrid");
    grid.goTop();
    return grid;
}

bool locationTableEmpty(db::Session& session) {
    db::Cursor& setup = session.use("de_setup", "usr100_de_setup", db::OpenMode::ReadOnly);
    const bool empty = setup.recordCount() == 0;
    session.close("usr100_de_setup");
    return empty;
}

}  // namespace torq::shell
