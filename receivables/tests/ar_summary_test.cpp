// The sales and receivables summary: the company-name and last-name walks,
// each record once, and the row texts.
#include "receivables/ar_summary.h"

#include "platform/db/cursor.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// The tests append rows to cu001 through the fixture's session and run the report in that same
// session, so customer() closes its cursor before summary() is called.
class SummaryTest : public ReceivableTest {
  protected:
    // `more` is appended after the four fixed fields. `dealer` lets a test file a customer under
    // another company, as C5 is.
    void customer(const char* number, const char* company, const char* last,
                  db::FieldValues more = {}, const char* dealer = kCompany) {
        db::Cursor& c = session_->use("cu001", "fixture");
        db::FieldValues values = {{"cu100", Value::character(dealer)},
                                  {"cu1d9", Value::character(number)},
                                  {"cu105", Value::character(company)},
                                  {"cu104", Value::character(last)}};
        for (auto& v : more) values.push_back(v);
        c.append(values);
        session_->close("fixture");
    }

    Summary summary(const char* company, const char* last, const char* dealerType = "NV") {
        SummaryRequest r;
        r.company = kCompany;
        r.xcompany = company;
        r.xlast = last;
        r.dealerType = dealerType;
        return salesSummary(*session_, r);
    }

    // Keeps the row order, so comparing two lists checks the order of the walks as well as their
    // contents.
    static std::vector<std::string> numbers(const Summary& s) {
        std::vector<std::string> out;
        for (const SummaryRow& r : s.rows) out.push_back(r.cu1d9);
        return out;
    }
};

TEST_F(SummaryTest, CompanyThenLastNameWalksListEachRecordOnce) {
    customer("C1", "ACME", "SMITH");
    customer("C2", "acme ", "DOE");  // both walks reach it
    customer("C3", "", "Doe");
    customer("C4", "OTHER", "ROE");
    customer("C5", "ACME", "DOE", {}, kOtherCompany);
    // For ACME/DOE the company walk gives C2 and C1, and the last-name walk then adds only C3,
    // because C2 is already listed. "acme " and "Doe" show that case and trailing blanks don't
    // matter. Two empty names list nothing, not everybody.
    const struct {
        const char *company, *last;
        std::vector<std::string> numbers;
    } cases[] = {
        {"ACME", "DOE", {"C2", "C1", "C3"}},
        {"ACME", "", {"C2", "C1"}},
        {"", "doe", {"C3", "C2"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + "/" + c.last);
        EXPECT_EQ(c.numbers, numbers(summary(c.company, c.last)));
    }
}

TEST_F(SummaryTest, RowsCarryTheNameAndTheVehicleDescriptionCutAt45) {
    customer("C1", "ACME", "DOE",
             {{"cu102", Value::character("JOHN")},
              {"cu145", Value::numeric(Decimal::fromInt(2021))},
              {"cu146", Value::character("MAKERMAKERMAKERMAKER")},
              {"cu147", Value::character("MODELMODELMODELMODEL")},
              {"cu148", Value::character("SEDAN")},
              {"cu190", Value::numeric(money("25999.95"))}});
    customer("C2", "BETA", "");
    Summary s = summary("ACME", "");
    ASSERT_EQ(1u, s.rows.size());
    EXPECT_EQ("JOHN DOE [ACME]", s.rows[0].custname);
    // The year and its blank take 5 characters, the make and its blank 21, which leaves 19 of the
    // model's 20. The last L and SEDAN are lost.
    EXPECT_EQ("2021 MAKERMAKERMAKERMAKER MODELMODELMODELMODE", s.rows[0].vehicledesc);
    EXPECT_EQ(45u, s.rows[0].vehicledesc.size());
    EXPECT_EQ(money("25999.95"), s.rows[0].cu190);
    EXPECT_EQ("SALES & RECEIVABLE SUMMARY REPORT", s.header.title);

    s = summary("BETA", "");
    ASSERT_EQ(1u, s.rows.size());
    // Without a last name the company stands alone, with no brackets.
    EXPECT_EQ("BETA", s.rows[0].custname);
    EXPECT_EQ("{N/A}", s.rows[0].vehicledesc);
    // The {N/A} for a missing vehicle depends on the dealer type: XX leaves the text empty.
    EXPECT_EQ("", summary("BETA", "", "XX").rows[0].vehicledesc);
}

}  // namespace
}  // namespace torq::receivables
