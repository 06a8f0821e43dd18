// The data environments' and behaviours' test installation.
#include "data_fixture.h"

#include "framework/app_ids.h"
#include "framework/errorlog.h"
#include "framework/security.h"
#include "framework/security_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/query.h"
#include "platform/testing/test_database.h"

namespace torq::framework::testing {

std::unique_ptr<csecurity> CoreApplication::createSecurity() {
    return nullptr;
}

std::shared_ptr<db::Catalogue> DataFixture::catalogue() {
    using F = db::FieldDecl;
    auto c = std::make_shared<db::Catalogue>();
    declareSystemTables(*c);
    declareErrorLogTable(*c);
    declareAuditAndIdTables(*c);
    const auto company = [&](db::TableDecl table) { c->declare(db::DatabaseKind::Company, table); };
    company({"de001", {F::character("de100", 5)}});
    company({"co001", {F::character("co100", 5)}});
    company({"cu001",
             {F::character("cu100", 5), F::character("cu101", 10)},
             {{"CU001A", "cu100+cu101"}}});
    company({"pr002",
             {F::character("pr200", 5), F::character("pr201", 3), F::character("pr202", 8),
              F::character("pr203", 2)}});
    company({"pr001",
             {F::character("pr100", 5), F::character("pr101", 8), F::character("pr102", 3),
              F::character("pr103", 2), F::character("pr104", 3)},
             {{"Pr001b", "pr100+pr101+pr102+pr103+pr104"}}});
    company({"sr001",
             {F::character("sr100", 5), F::character("sr101", 8), F::character("sr102", 3),
              F::character("sr103", 20)}});
    company({"sr002",
             {F::character("sr100", 5), F::character("sr101", 8), F::character("sr102", 3),
              F::character("sr203", 3), F::character("sr204", 20)},
             {{"Sr002b", "sr100+sr101+sr102+sr203"}}});
    company({"tp001",
             {F::character("tp100", 5), F::character("tp101", 10), F::memo("tp102")},
             {{"TP001A", "tp100"}, {"TP001N", "UPPER(tp101)"}}});
    company({"tx001", {F::character("tx100", 5)}});
    {
        // Rows whose tq100 is "KEEP" cannot be deleted.
        db::TableDecl keep{"tq001", {F::character("tq100", 5)}};
        auto rules = std::make_shared<db::TableRules>();
        rules->triggers.push_back({db::TriggerKind::Delete, [](const db::RowValues& row) {
                                       std::string text = row.value("tq100").asString();
                                       text.erase(text.find_last_not_of(' ') + 1);
                                       return text != "KEEP";
                                   }});
        keep.rules = rules;
        company(keep);
    }
    db::ViewDecl view;
    view.name = "lv_x";
    view.baseTable = "tp001";
    view.keyFields = {"tp100", "tp101"};
    view.updatable = {{"tp101", "tp101"}};
    view.build = [](db::Session& session, const std::vector<Value>&) {
        db::Query q(session);
        q.from("tp001").select("tp100").select("tp101").orderBy("tp100");
        return q;
    };
    c->declareView(view);
    view.name = "px";  // a view whose name has no "V_" prefix
    c->declareView(view);
    // A view of the tp001 rows whose key and name begin with its parameters.
    db::ViewDecl pick;
    pick.name = "lv_tp";
    pick.parameters = {{"pkey", Type::Character}, {"pname", Type::Character}};
    pick.baseTable = "tp001";
    pick.keyFields = {"tp100"};
    pick.build = [](db::Session& session, const std::vector<Value>& p) {
        db::Query q(session);
        q.from("tp001").select("tp100").select("tp101").orderBy("tp100");
        q.where("tp100", db::CompareOp::Equal, p.at(0))
            .where("tp101", db::CompareOp::Equal, p.at(1));
        return q;
    };
    c->declareView(pick);
    return c;
}

db::Location DataFixture::reopen(const std::filesystem::path& root) {
    const db::Installation installation(root, catalogue(),
                                        torq::testing::databaseOptions(root, false));
    return installation.location(root / "COMPANY");
}

DataFixture::DataFixture() {
    root_ = dir_.path().toStdString();
    installation_.emplace(root_, catalogue(), torq::testing::databaseOptions(root_, true));
    location_.emplace(installation_->location(root_ / "COMPANY", true));
    session_ = std::make_unique<db::Session>(*location_);
}

DataFixture::~DataFixture() {
    session_.reset();
    location_.reset();
    installation_.reset();
}

std::unique_ptr<db::Session> DataFixture::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

}  // namespace torq::framework::testing
