// The temporary installation of the framework core tests.
#include "core_fixture.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"

namespace torq::framework::testing {

SessionFixture::SessionFixture() {
    auto catalogue = std::make_shared<db::Catalogue>();
    using F = db::FieldDecl;
    catalogue->declare(
        db::DatabaseKind::Company,
        db::TableDecl{
            "cu001",
            {F::character("cu100", 5), F::character("cu101", 10), F::numeric("cu102", 10, 2)},
            {{"CU001A", "cu100+cu101", "", false}, {"CU001N", "UPPER(cu101)", "", false}}});
    catalogue->declare(db::DatabaseKind::Company,
                       db::TableDecl{"nt001", {F::character("nt100", 10)}, {}});
    db::DatabaseOptions options = torq::testing::databaseOptions(dir_.path().toStdString(), true);
    installation_.emplace(dir_.path().toStdString(), catalogue, options);
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

SessionFixture::~SessionFixture() {
    session_.reset();
    location_.reset();
    installation_.reset();
}

void SessionFixture::addCustomer(const char* company, const char* name, const char* balance) {
    session_->cursor("cu001").append({{"cu100", Value::character(company)},
                                      {"cu101", Value::character(name)},
                                      {"cu102", Value::numeric(Decimal::parse(balance))}});
}

}  // namespace torq::framework::testing
