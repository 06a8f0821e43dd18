// The marketing search over customers and their vehicle history: a history
// condition holds when any history row of the vehicle meets it, NOT when
// none does, two conditions each on their own; each customer is taken
// once; values that look like syntax select only their holders, and the
// look-up's SQL text is the same whatever the value.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/run_progress.h"
#include "marketing/customer_search.h"
#include "marketing/testing/query_fixture.h"
#include "platform/db/cursor.h"

namespace torq::marketing {
namespace {

using testing::QueryFixture;

framework::SearchField field(const char* table, const char* name, const char* type) {
    framework::SearchField f;
    f.table = QString::fromLatin1(table);
    f.field = QString::fromLatin1(name);
    f.type = QString::fromLatin1(type);
    return f;
}

QList<framework::SearchField> offered() {
    return QueryFixture::customerFields()
           << field("hi001", "hi106", "C") << field("hi001", "hi111", "N")
           << field("hi001", "hi132", "C");
}

class CustomerSearchTest : public ::testing::Test {
  protected:
    CustomerSearchTest() {
        // Ann has three visits, Bo one, Carl none; Dana's vehicle is Bo's
        // in another company.
        customer("C1", "VIN-A", "Ann");
        customer("C1", "VIN-B", "Bo");
        customer("C1", "VIN-C", "Carl");
        customer("C2", "VIN-B", "Dana");
        history("C1", "VIN-A", "SRV", 12000, "oil");
        history("C1", "VIN-A", "SRV", 24000, "' OR 1=1 --");
        history("C1", "VIN-A", "APP", 30000, "%");
        history("C1", "VIN-B", "APP", 5000, "_");
        history("C2", "VIN-X", "SRV", 1000, "*");
    }
    void customer(const char* company, const char* vin, const char* name) {
        fixture.add("cu001", {{"cu100", Value::character(company)},
                              {"cu101", Value::character(vin)},
                              {"cu104", Value::character(name)}});
    }
    void history(const char* company, const char* vin, const char* type, int odometer,
                 const char* description) {
        fixture.add("hi001", {{"hi100", Value::character(company)},
                              {"hi101", Value::character(vin)},
                              {"hi102", Value::numeric(Decimal::fromInt(++sequence))},
                              {"hi106", Value::character(type)},
                              {"hi111", Value::numeric(Decimal::fromInt(odometer))},
                              {"hi132", Value::character(description)}});
    }
    // The last names the search selects, sorted.
    QStringList names(const QString& condition) {
        const SearchRun run = runCustomerSearch(fixture.session(), condition, offered());
        EXPECT_TRUE(run.read) << condition.toStdString() << ": " << run.error.toStdString();
        QStringList out;
        db::Cursor& c = fixture.session().use("cu001", "probe_cu");
        for (long long recno : run.customers) {
            c.go(recno);
            out << QString::fromStdString(c.text("cu104"));
        }
        fixture.session().close("probe_cu");
        out.sort();
        return out;
    }
    QueryFixture fixture;
    int sequence = 0;
};

TEST_F(CustomerSearchTest, AHistoryConditionHoldsWhenAnyRowOfTheVehicleMeetsIt) {
    struct Row {
        const char* condition;
        QStringList names;
    };
    const Row rows[] = {
        {"hi001.hi106 = \"SRV\"", {"Ann"}},  // two rows, taken once
        {"hi001.hi106 = \"APP\"", {"Ann", "Bo"}},
        {"NOT hi001.hi106 = \"SRV\"", {"Bo", "Carl", "Dana"}},  // no row: NOT holds
        {"hi001.hi106 = \"APP\" AND hi001.hi111 > 20000", {"Ann"}},
        // Each on its own: no single row is both SRV and above 25000.
        {"hi001.hi106 = \"SRV\" AND hi001.hi111 > 25000", {"Ann"}},
        {"hi001.hi111 > 0 AND UPPER(cu001.cu104) = \"BO\"", {"Bo"}},
        // NOT: no row of the vehicle is blank there, so Carl's none counts.
        {"NOT EMPTY(hi001.hi106)", {"Ann", "Bo", "Carl", "Dana"}},
        {"UPPER(cu001.cu104) = \"DANA\" AND hi001.hi106 = \"SRV\"", {}},  // another company's
        {"cu001.cu104 = \"Carl\"", {"Carl"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.names, names(QString::fromLatin1(row.condition))) << row.condition;
}

TEST_F(CustomerSearchTest, HostileValuesSelectOnlyTheirHoldersWithOneSqlText) {
    struct Row {
        const char* value;
        QStringList names;
    };
    const Row rows[] = {{"' OR 1=1 --", {"Ann"}}, {"%", {"Ann"}}, {"_", {"Bo"}},
                        {"*", {}},  {"x' OR '1'='1", {}}};
    std::string sql;
    for (const Row& row : rows) {
        const QString condition = QStringLiteral("hi001.hi132 = \"%1\"").arg(row.value);
        EXPECT_EQ(row.names, names(condition)) << row.value;
        const auto terms = framework::readBuilderTerms(condition, offered());
        ASSERT_TRUE(terms) << row.value;
        const std::string text = historyConditionSql(fixture.session(), terms->first());
        if (sql.empty()) sql = text;
        EXPECT_EQ(sql, text) << row.value;
        if (std::strlen(row.value) > 1) {
            EXPECT_EQ(std::string::npos, text.find(row.value)) << text;
        }
    }
}

TEST_F(CustomerSearchTest, ConditionsOutsideTheBuildersFormsRunNothing) {
    for (const char* condition :
         {"hi001.hi106 = \"SRV\" OR .T.", "hi001.hi999 = \"X\"", "sr001.sr100 = \"X\"",
          "hi001.hi106 = 'SRV'", ""}) {
        const SearchRun run = runCustomerSearch(fixture.session(), condition, offered());
        EXPECT_FALSE(run.read) << condition;
        EXPECT_FALSE(run.error.isEmpty()) << condition;
        EXPECT_TRUE(run.customers.empty()) << condition;
    }
}

// A progress whose Cancel is pressed before the run begins.
class Stopped : public framework::RunProgress {
  public:
    Stopped() { requestStop(); }
};

TEST_F(CustomerSearchTest, CancelSelectsNothingAndSaysSo) {
    Stopped progress;
    const SearchRun run = runCustomerSearch(fixture.session(), "hi001.hi106 = \"SRV\"", offered(),
                                            QString(), &progress);
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.customers.empty());
    EXPECT_TRUE(run.result().cancelled);
    EXPECT_TRUE(run.result().note.startsWith("Cancelled")) << run.result().note.toStdString();
}

}  // namespace
}  // namespace torq::marketing
