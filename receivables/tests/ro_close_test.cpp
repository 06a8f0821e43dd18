// The repair-order closing without a screen: its checks, its dates, the
// customer master, the receivable and receipt rows of each kind of
// payment, and one unit of work that lands whole or leaves everything.
#include "receivables/ro_close_receivable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/ro_auto_close.h"
#include "service/service_tables.h"
#include "shell/lookup_tables.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using service::ClosingPayment;
using service::ClosingVerdict;
using service::PaymentBox;
using testing::kCompany;
using testing::textOf;

constexpr const char* kVin = "1FTFW1E50MFA00001";
constexpr const char* kOtherVin = "2HGCM82633A004352";

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value day(int y, int m, int d) {
    return Value::date(Date::fromYmd(y, m, d));
}

ClosingPayment paid(PaymentBox box, const char* amount, const char* cheque = "") {
    ClosingPayment p;
    p.ticked.fill(false);
    p.ticked[static_cast<int>(box)] = true;
    p.kind = service::paymentKind(box);
    p.amount = Decimal::parse(amount);
    p.chequeNumber = cheque;
    return p;
}
// Cash and Check both ticked, as a document can be loaded.
ClosingPayment cashAndCheque(const char* amount, const char* cheque) {
    ClosingPayment p = paid(PaymentBox::Cash, amount, cheque);
    p.ticked[static_cast<int>(PaymentBox::Cheque)] = true;
    return p;
}
ClosingPayment invoiceOnly() {
    return paid(PaymentBox::Invoice, "0.00");
}

std::string options(std::initializer_list<int> on) {
    std::string s(120, '0');
    for (int n : on) s[n - 1] = '1';
    return s;
}

using Fields = std::map<std::string, Value>;

class RoCloseTest : public testing::ReceivableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::receivableCatalogue();
        ledger::declareTables(*catalogue);
        service::declareTables(*catalogue);
        shell::declareLookupTables(*catalogue);
        parts::declareTables(*catalogue);
        return catalogue;
    }

    void SetUp() override {
        ReceivableTest::SetUp();
        db::Cursor& gl005 = session_->use("gl005");
        gl005.append({{"gl500", text(kCompany)}, {"gl528", text("1200")}, {"gl576", text("1001")},
                      {"gl577", text("1002")},   {"gl578", text("1003")}, {"gl579", text("1004")},
                      {"gl580", text("1005")},   {"gl581", text("1006")}, {"gl582", text("1007")}});
        session_->close("gl005");
        settings(false);
        customer("S-1001", kVin, {{"cu104", text("OLDNAME")}});
    }

    service::ClosingContext context() const {
        service::ClosingContext c{kCompany, {"CAN", "ON ", options_}};
        c.user = "CASHIER";
        return c;
    }

    void settings(bool updateInternal) {
        db::Cursor& de001 = session_->use("de001", "t_de001");
        de001.goTop();
        const db::FieldValues v = {{"de1o4", Value::logical(updateInternal)},
                                   {"de116", text("AVG")},
                                   {"de118", whole(6)},
                                   {"de125", whole(12)}};
        if (de001.eof())
            de001.append(v);
        else
            de001.replace(v);
        session_->close("t_de001");
    }

    void customer(const std::string& number, const std::string& vin, Fields more = {}) {
        Fields f = {{"cu100", text(kCompany)}, {"cu1d9", text(number)}, {"cu101", text(vin)}};
        for (auto& [k, v] : more) f[k] = v;
        db::Cursor& cu001 = session_->use("cu001", "t_cu001");
        cu001.append(db::FieldValues(f.begin(), f.end()));
        session_->close("t_cu001");
    }

    // An open "RO" of S-1001 with the VIN on file, both mileages, opened on
    // 1 May 2024 and ready on 2 May, labour 100.00 and no tax.
    void order(const std::string& number, Fields more = {},
               std::vector<db::FieldValues> labour = {}, std::vector<db::FieldValues> parts = {}) {
        Fields f = {{"oe100", text(kCompany)},   {"oe101", text(number)},
                    {"oe146", text("RO")},       {"oe154", text("S-1001")},
                    {"oe103", text(kVin)},       {"oe127", whole(100)},
                    {"oe128", whole(200)},       {"oe102", day(2024, 5, 1)},
                    {"oe131", day(2024, 5, 2)},  {"oe150", num("100.00")},
                    {"oe168", text("CAN")},      {"oe104", text("JOHN")},
                    {"oe106", text("DOE")}};
        for (auto& [k, v] : more) f[k] = v;
        db::Session::Transaction unit(*session_);
        session_->use("oe001", "t_oe001").append(db::FieldValues(f.begin(), f.end()));
        session_->close("t_oe001");
        const auto lines = [&](const char* table, const char* prefix,
                               const std::vector<db::FieldValues>& rows) {
            db::Cursor& c = session_->use(table, "t_lines");
            for (db::FieldValues row : rows) {
                row.push_back({std::string(prefix) + "00", text(kCompany)});
                row.push_back({std::string(prefix) + "01", text(number)});
                c.append(row);
            }
            session_->close("t_lines");
        };
        lines("oe002", "oe2", labour);
        lines("oe003", "oe3", parts);
        unit.commit();
    }

    std::optional<service::ClosingDocument> load(const std::string& number) {
        return service::loadClosingDocument(*session_, context(), number);
    }

    service::ClosingOutcome close(const std::string& number, const ClosingPayment& payment,
                                  service::ClosingSteps steps = repairOrderClosingSteps()) {
        const auto d = load(number);
        if (!d) throw std::runtime_error("not loaded: " + number);
        return service::closeRepairOrder(*session_, context(), *d, payment, steps);
    }

    service::ClosingChecks check(const std::string& number, const ClosingPayment& payment) {
        const auto d = load(number);
        if (!d) throw std::runtime_error("not loaded: " + number);
        return service::checkClosing(*session_, context(), *d, payment);
    }

    // The header in the current tables, or in the history once closed out.
    Fields headerOf(const std::string& number) {
        for (const char* table : {"oe001", "oe001h"})
            for (auto& r : rows(table))
                if (textOf(r["oe101"]) == number) return Fields(r.begin(), r.end());
        return {};
    }

    // The open items or history as "account type amount payment remarks sync".
    std::vector<std::string> lines(const char* table) {
        const std::string p = std::string(table) == "ar001" ? "ar1" : "ar2";
        std::vector<std::string> out;
        for (auto& r : rows(table))
            out.push_back(textOf(r[p + "01"]) + " " + textOf(r[p + "04"]) + " " +
                          textOf(r[p + "06"]) + " " + textOf(r[p + "08"]) + "|" +
                          textOf(r[p + "10"]) + "|" + textOf(r[p + "12"]) + " " +
                          textOf(r[p + "13"]));
        return out;
    }
    // ar004 as "amount kind flag cash account sync"; ar005 as "amount kind
    // origin receivable account sync".
    std::vector<std::string> deposits() {
        std::vector<std::string> out;
        for (auto& r : rows("ar004"))
            out.push_back(textOf(r["ar401"]) + " " + textOf(r["ar403"]) + " " + textOf(r["ar405"]) +
                          " " + textOf(r["ar407"]) + " " + textOf(r["ar408"]) + "|" +
                          textOf(r["ar409"]) + " " + textOf(r["ar406"]));
        return out;
    }
    std::vector<std::string> applications() {
        std::vector<std::string> out;
        for (auto& r : rows("ar005"))
            out.push_back(textOf(r["ar501"]) + " " + textOf(r["ar502"]) + " " +
                          textOf(r["ar504"]) + " " + textOf(r["ar506"]) + " " +
                          textOf(r["ar508"]) + " " + textOf(r["ar510"]) + "|" +
                          textOf(r["ar513"]) + " " + textOf(r["ar507"]));
        return out;
    }

    std::string options_ = options({});
};

using Lines = std::vector<std::string>;

// Every edge case of the receivable step as the rows it leaves.
TEST_F(RoCloseTest, EachPaymentLeavesExactlyItsReceivableRows) {
    struct Case {
        const char* name;
        Fields header;
        bool updateInternal;
        std::string options;
        ClosingPayment payment;
        Lines open, history, deposits, applications;
        std::optional<long long> sync;
        std::vector<db::FieldValues> labour = {};
    };
    const Case cases[] = {
        {"100.00 in cash, in history",
         {},
         false,
         options({}),
         paid(PaymentBox::Cash, "100.00"),
         {},
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -100.00 CASH|PAYMENT IN FULL|1200 1"},
         {"S-1001 100.00 CASH X 1001| 1"},
         {"S-1001 0000001 100.00 CASH X 1200| 1"},
         1},
        {"60.00 by cheque with a blank number",
         {},
         false,
         options({}),
         paid(PaymentBox::Cheque, "60.00"),
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -60.00 CHECK|CUSTOMER PAY|1200 1"},
         {},
         {"S-1001 60.00 CHECK X 1002| 1"},
         {"S-1001 0000001 60.00 CHECK X 1200| 1"},
         1},
        {"the cheque number is the kind text",
         {},
         false,
         options({}),
         paid(PaymentBox::Cheque, "100.00", "000123"),
         {},
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -100.00 000123|PAYMENT IN FULL|1200 1"},
         {"S-1001 100.00 000123 X 1002| 1"},
         {"S-1001 0000001 100.00 000123 X 1200| 1"},
         1},
        {"two kinds ticked: Check first on the lines, Cash first on the receipt row",
         {},
         false,
         options({}),
         cashAndCheque("100.00", "000777"),
         {},
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -100.00 000777|PAYMENT IN FULL|1200 1"},
         {"S-1001 100.00 CASH X 1001| 1"},
         {"S-1001 0000001 100.00 000777 X 1200| 1"},
         1},
        {"a warranty share stays owing",
         {{"oe195", num("40.00")}},
         false,
         options({}),
         paid(PaymentBox::Visa, "60.00"),
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -60.00 VISA|CUSTOMER PAY|1200 1"},
         {},
         {"S-1001 60.00 VISA X 1004| 1"},
         {"S-1001 0000001 60.00 VISA X 1200| 1"},
         1},
        {"internal share out of the account, de1o4 off",
         {{"oe1b8", num("30.00")}},
         false,
         options({}),
         paid(PaymentBox::Cash, "70.00"),
         {},
         {"S-1001 INV 70.00 ||1200 0", "S-1001 REC -70.00 CASH|PAYMENT IN FULL|1200 1"},
         {"S-1001 70.00 CASH X 1001| 1"},
         {"S-1001 0000001 70.00 CASH X 1200| 1"},
         1},
        {"internal share in the account, de1o4 on",
         {{"oe1b8", num("30.00")}},
         true,
         options({}),
         paid(PaymentBox::Cash, "70.00"),
         {"S-1001 INV 100.00 ||1200 0", "S-1001 REC -70.00 CASH|CUSTOMER PAY|1200 1"},
         {},
         {"S-1001 70.00 CASH X 1001| 1"},
         {"S-1001 0000001 70.00 CASH X 1200| 1"},
         1},
        {"option 106 keeps the internal share's taxes in the account",
         {{"oe1b8", num("30.00")}, {"oe143", num("10")}},
         false,
         options({106}),
         invoiceOnly(),
         {"S-1001 INV 80.00 ||1200 0"},
         {},
         {},
         {},
         std::nullopt},
        {"a credit memo refunded in cash",
         {{"oe146", text("CR")}, {"oe150", num("50.00")}},
         false,
         options({}),
         paid(PaymentBox::Cash, "50.00"),
         {},
         {"S-1001 C/N -50.00 ||1200 0", "S-1001 REC 50.00 CASH|PAYMENT IN FULL|1200 1"},
         {"S-1001 -50.00 CASH X 1001| 1"},
         {"S-1001 0000001 -50.00 CASH X 1200| 1"},
         1},
        {"nothing owing and nothing paid",
         {{"oe150", num("0.00")}},
         false,
         options({}),
         invoiceOnly(),
         {},
         {"S-1001 INV 0.00 |PAYMENT IN FULL|1200 0"},
         {},
         {},
         std::nullopt},
        {"nothing owing and 20.00 paid: the receipt line stays alone",
         {{"oe150", num("0.00")}},
         false,
         options({}),
         paid(PaymentBox::Cash, "20.00"),
         {"S-1001 REC -20.00 CASH|CUSTOMER PAY|1200 1"},
         {"S-1001 INV 0.00 |PAYMENT IN FULL|1200 0"},
         {"S-1001 20.00 CASH X 1001| 1"},
         {"S-1001 0000001 20.00 CASH X 1200| 1"},
         1},
        {"cash 0.00 uses up a sync id",
         {},
         false,
         options({}),
         paid(PaymentBox::Cash, "0.00"),
         {"S-1001 INV 100.00 ||1200 0"},
         {},
         {},
         {},
         1},
        {"invoice records no payment whatever the amount",
         {},
         false,
         options({}),
         paid(PaymentBox::Invoice, "55.00"),
         {"S-1001 INV 100.00 ||1200 0"},
         {},
         {},
         {},
         std::nullopt},
        {"[INTERNAL] with de1o4 on: the whole total",
         {{"oe154", text("[INTERNAL]")}, {"oe1b8", num("100.00")}},
         true,
         options({}),
         invoiceOnly(),
         {"[INTERNAL] INV 100.00 ||1200 0"},
         {},
         {},
         {},
         std::nullopt},
        {"[INTERNAL] with de1o4 off: nothing",
         {{"oe154", text("[INTERNAL]")}, {"oe1b8", num("100.00")}},
         false,
         options({}),
         paid(PaymentBox::Cash, "0.00"),
         {},
         {},
         {},
         {},
         std::nullopt},
        {"header totals 0.00 over stored lines: the lines' total",
         {{"oe150", num("0.00")}},
         false,
         options({}),
         invoiceOnly(),
         {"S-1001 INV 200.00 ||1200 0"},
         {},
         {},
         {},
         std::nullopt,
         {{{"oe202", whole(1)}, {"oe203", text("OP1")}, {"oe205", num("200.00")}}}},
    };
    customer("[INTERNAL]", "");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set of rows for each case.
        {
            db::Session::Transaction unit(*session_);
            for (const char* t : {"ar001", "ar002", "ar004", "ar005"}) {
                db::Cursor& cur = session_->use(t, "t_clear");
                for (cur.goTop(); !cur.eof(); cur.skip()) cur.markDeleted();
                session_->close("t_clear");
            }
            unit.commit();
        }
        setCounter(kCompany, "025", 0);
        settings(c.updateInternal);
        options_ = c.options;
        ++n;
        const std::string doc = std::string(7 - std::to_string(n).size(), '0') + std::to_string(n);
        order(doc, c.header, c.labour);
        ASSERT_TRUE(close(doc, c.payment).closed);
        auto fix = [&](Lines l) {
            for (auto& s : l) {
                const auto at = s.find("0000001");
                if (at != std::string::npos) s.replace(at, 7, doc);
            }
            return l;
        };
        EXPECT_EQ(c.open, lines("ar001"));
        EXPECT_EQ(c.history, lines("ar002"));
        EXPECT_EQ(c.deposits, deposits());
        EXPECT_EQ(fix(c.applications), applications());
        EXPECT_EQ(c.sync.value_or(0), counter(kCompany, "025"));
        EXPECT_EQ("H", textOf(headerOf(doc)["oe147"]));
    }
}

TEST_F(RoCloseTest, TheWorkedOrderPaidInCashLeavesNothingOpen) {
    customer("S-0000042", kVin);
    order("0000042",
          {{"oe154", text("S-0000042")},
           {"oe189", num("12.50")},
           {"oe190", Value::logical(true)},
           {"oe167", num("10.00")},
           {"oe138", num("20.00")},
           {"oe143", num("5")},
           {"oe144", num("10")},
           {"oe111", text("ON ")}},
          {{{"oe202", whole(1)}, {"oe203", text("OP1")}, {"oe205", num("200.00")}}},
          {{{"oe302", whole(1)}, {"oe303", whole(1)}, {"oe304", text("P-1")},
            {"oe307", whole(5)}, {"oe308", num("20.00")}}});
    const auto d = load("0000042");
    ASSERT_TRUE(d);
    EXPECT_EQ(Decimal::parse("370.88"), d->taxes.invoiceTotal);
    ASSERT_TRUE(close("0000042", paid(PaymentBox::Cash, "370.88")).closed);
    EXPECT_EQ(Lines{}, lines("ar001"));
    EXPECT_EQ((Lines{"S-0000042 INV 370.88 ||1200 0",
                     "S-0000042 REC -370.88 CASH|PAYMENT IN FULL|1200 1"}),
              lines("ar002"));
    EXPECT_EQ(Lines{"S-0000042 370.88 CASH X 1001| 1"}, deposits());
    EXPECT_EQ(Lines{"S-0000042 0000042 370.88 CASH X 1200| 1"}, applications());
    // The totals the lines gave are stored on the closed header.
    Fields h = headerOf("0000042");
    EXPECT_EQ("200.00", textOf(h["oe150"]));
    EXPECT_EQ("100.00", textOf(h["oe151"]));
    EXPECT_EQ("CASH", textOf(h["oe137"]));
    EXPECT_EQ("370.88", textOf(h["oe175"]));
}

TEST_F(RoCloseTest, TheChecksRefuseOrAskInTheirOrder) {
    struct Case {
        const char* name;
        Fields header;
        bool updateInternal;
        ClosingPayment payment;
        ClosingVerdict verdict;
        std::string text;
    };
    const Fields noMileage = {{"oe127", whole(0)}, {"oe128", whole(0)}};
    const auto with = [](Fields f, Fields more) {
        for (auto& [k, v] : more) f[k] = v;
        return f;
    };
    const Case cases[] = {
        {"travel trailer without mileage", with(noMileage, {{"oe122", text(" TRAVEL TRAILER ")}}),
         false, invoiceOnly(), ClosingVerdict::Ask, service::kUpdateQuestion},
        {"a longer type needs mileage", with(noMileage, {{"oe122", text("TRAVEL TRAILERS")}}),
         false, invoiceOnly(), ClosingVerdict::Refused, service::kMileageMessage},
        {"mileage out 0", {{"oe128", whole(0)}}, false, invoiceOnly(), ClosingVerdict::Refused,
         service::kMileageMessage},
        {"internal, de1o4 off, cash 0.00", {{"oe154", text("[INTERNAL]")}}, false,
         paid(PaymentBox::Cash, "0.00"), ClosingVerdict::Ask, service::kUpdateQuestion},
        {"internal, de1o4 off, cash 5.00", {{"oe154", text("[INTERNAL]")}}, false,
         paid(PaymentBox::Cash, "5.00"), ClosingVerdict::Refused,
         service::kInternalPaymentMessage},
        {"internal, de1o4 on, cash 5.00", {{"oe154", text("[INTERNAL]")}}, true,
         paid(PaymentBox::Cash, "5.00"), ClosingVerdict::Ask, service::kUpdateQuestion},
        {"internal, invoice with an amount", {{"oe154", text("[INTERNAL]")}}, false,
         paid(PaymentBox::Invoice, "5.00"), ClosingVerdict::Ask, service::kUpdateQuestion},
        {"neither date", {{"oe131", Value::date(Date())}}, false, invoiceOnly(),
         ClosingVerdict::Ask, service::kUncheckedDatesQuestion},
        {"no customer number", {{"oe154", text("")}}, false, invoiceOnly(),
         ClosingVerdict::Refused, service::kNoCustomerMessage},
        {"no customer before no mileage", with(noMileage, {{"oe154", text("")}}), false,
         invoiceOnly(), ClosingVerdict::Refused, service::kNoCustomerMessage},
    };
    customer("[INTERNAL]", "");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.updateInternal);
        const std::string doc = "00001" + std::to_string(10 + ++n);
        order(doc, c.header);
        const service::ClosingChecks got = check(doc, c.payment);
        EXPECT_EQ(c.verdict, got.verdict);
        EXPECT_EQ(c.text, c.verdict == ClosingVerdict::Ask ? got.question : got.message);
    }
    EXPECT_EQ(Lines{}, lines("ar001"));  // the checks write nothing
}

TEST_F(RoCloseTest, TheDatesFollowTheReadyClosedAndOpenedDatesAndOption29) {
    struct Case {
        const char* name;
        Value opened, ready, closed;
        bool option29;
        Date wantReady, wantClosed;
    };
    const Date today = Date::today();
    const Value none = Value::date(Date());
    const Date may1 = Date::fromYmd(2024, 5, 1), may2 = Date::fromYmd(2024, 5, 2),
               may3 = Date::fromYmd(2024, 5, 3);
    const Case cases[] = {
        {"neither date: the opened date", day(2024, 5, 1), none, none, false, may1, may1},
        {"no date at all: today", none, none, none, false, today, today},
        {"closed date only: ready takes it", day(2024, 5, 1), none, day(2024, 5, 3), false, may3,
         may3},
        {"option 29: closed today, ready kept", day(2024, 5, 1), day(2024, 5, 2), none, true,
         may2, today},
        {"no option 29: closed takes ready", day(2024, 5, 1), day(2024, 5, 2), none, false, may2,
         may2},
        {"option 29, neither date", day(2024, 5, 1), none, none, true, may1, today},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options_ = c.option29 ? options({29}) : options({});
        const std::string doc = "00002" + std::to_string(10 + ++n);
        order(doc, {{"oe102", c.opened}, {"oe131", c.ready}, {"oe132", c.closed}});
        ASSERT_TRUE(close(doc, invoiceOnly()).closed);
        Fields h = headerOf(doc);
        EXPECT_EQ(c.wantReady, h["oe131"].asDate());
        EXPECT_EQ(c.wantClosed, h["oe132"].asDate());
        EXPECT_EQ(today, h["oe1c8"].asDate());
        EXPECT_EQ(8u, textOf(h["oe1c9"]).size());
    }
}

TEST_F(RoCloseTest, AnotherVinOrAnAccountGivesANewServiceCustomerAndTheOldRowStays) {
    customer("[C.I.A.]", "");
    setCounter(kCompany, "001", 41);
    struct Case {
        const char* customer;
        const char* vin;
        const char* newNumber;
    };
    const Case cases[] = {{"S-1001", kOtherVin, "V-0000042"}, {"[C.I.A.]", kVin, "V-0000043"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        const std::string doc = "00003" + std::to_string(10 + ++n);
        order(doc, {{"oe154", text(c.customer)},
                    {"oe103", text(c.vin)},
                    {"oe1d1", text("FORD MOTOR")},
                    {"oe1b6", day(2023, 1, 9)},
                    {"oe128", whole(250)}});
        EXPECT_TRUE(check(doc, paid(PaymentBox::Cash, "40.00")).newCustomer);
        const service::ClosingOutcome out = close(doc, paid(PaymentBox::Cash, "40.00"));
        ASSERT_TRUE(out.closed);
        EXPECT_EQ(c.newNumber, out.customer);
        EXPECT_EQ(c.newNumber, textOf(headerOf(doc)["oe154"]));
        const auto lines = rowsWhere("ar001", "ar102", doc);
        ASSERT_EQ(2u, lines.size());
        for (const auto& l : lines) EXPECT_EQ(c.newNumber, textOf(l.at("ar101")));
        const auto applied = rowsWhere("ar005", "ar502", doc);
        ASSERT_EQ(1u, applied.size());
        EXPECT_EQ(c.newNumber, textOf(applied[0].at("ar501")));
        EXPECT_EQ(1u, rowsWhere("ar004", "ar401", c.newNumber).size());
        const auto made = rowsWhere("cu001", "cu1d9", c.newNumber);
        ASSERT_EQ(1u, made.size());
        auto m = made[0];
        EXPECT_EQ(c.vin, textOf(m["cu101"]));
        EXPECT_EQ("DOE", textOf(m["cu104"]));
        EXPECT_EQ("250", textOf(m["cu154"]));
        EXPECT_EQ("AVG", textOf(m["cu133"]));
        EXPECT_EQ("6", textOf(m["cu135"]));
        EXPECT_EQ("12", textOf(m["cu142"]));
        EXPECT_EQ("EN", textOf(m["cu118"]));
        EXPECT_EQ(Date::today(), m["cu162"].asDate());
        EXPECT_EQ(Date::fromYmd(2023, 1, 9), m["cu159"].asDate());
        const auto companion = rowsWhere("cu003", "cu301", c.newNumber);
        ASSERT_EQ(1u, companion.size());
        EXPECT_EQ("FORD MOTOR", textOf(companion[0].at("cu3n4")));
    }
    const auto old = rowsWhere("cu001", "cu1d9", "S-1001");
    ASSERT_EQ(1u, old.size());
    EXPECT_EQ("OLDNAME", textOf(old[0].at("cu104")));
    EXPECT_EQ(kVin, textOf(old[0].at("cu101")));
}

TEST_F(RoCloseTest, TheAcceptedRowIsRefreshedButNotForTheZeroVinOrInternal) {
    customer("S-2002", service::kNoVehicleVin, {{"cu104", text("KEEP")}});
    customer("[INTERNAL]", "", {{"cu104", text("SHOP")}});
    order("0000401", {{"oe192", text("")}, {"oe106", text("SMITH")}, {"oe152", num("0")}});
    order("0000402", {{"oe154", text("S-2002")}, {"oe103", text(service::kNoVehicleVin)}});
    order("0000403", {{"oe154", text("[INTERNAL]")}});
    for (const char* doc : {"0000401", "0000402", "0000403"}) {
        EXPECT_FALSE(check(doc, invoiceOnly()).newCustomer) << doc;
        ASSERT_TRUE(close(doc, invoiceOnly()).closed) << doc;
    }
    EXPECT_EQ("SMITH", textOf(rowsWhere("cu001", "cu1d9", "S-1001")[0].at("cu104")));
    EXPECT_EQ("200", textOf(rowsWhere("cu001", "cu1d9", "S-1001")[0].at("cu154")));
    EXPECT_EQ("KEEP", textOf(rowsWhere("cu001", "cu1d9", "S-2002")[0].at("cu104")));
    EXPECT_EQ("SHOP", textOf(rowsWhere("cu001", "cu1d9", "[INTERNAL]")[0].at("cu104")));
    for (const char* c : {"S-1001", "S-2002", "[INTERNAL]"})
        EXPECT_EQ(1u, rowsWhere("cu003", "cu301", c).size()) << c;
    EXPECT_EQ(3u, rows("cu001").size());
}

TEST_F(RoCloseTest, AClosedServiceVisitOfAVehicleAddsItsHistoryAndJournalRows) {
    customer("S-2002", service::kNoVehicleVin);
    customer("[INTERNAL]", "");
    struct Case {
        const char* number;
        Fields header;
        const char* expected;  // "" when no row is written
    } cases[] = {
        {"0000801", {{"oe132", day(2024, 5, 3)}, {"oe133", text("ADV1")}},
         "SRV 20240503 0000801 200 100.00 100.00 C ADV1 CASHIER S-1001"},
        {"0000802", {{"oe146", text("WR")}, {"oe132", day(2024, 5, 4)}},
         "SRV 20240504 0000802 200 100.00 100.00 W  CASHIER S-1001"},
        {"0000803", {{"oe146", text("PT")}}, ""},
        {"0000804", {{"oe154", text("S-2002")}, {"oe103", text(service::kNoVehicleVin)}}, ""},
        {"0000805", {{"oe154", text("[INTERNAL]")}}, ""},
    };
    size_t written = 0;
    for (const Case& c : cases) {
        order(c.number, c.header);
        ASSERT_TRUE(close(c.number, invoiceOnly()).closed) << c.number;
        if (*c.expected) ++written;
        const auto history = rows("hi001");
        ASSERT_EQ(written, history.size()) << c.number;
        if (!*c.expected) continue;
        const auto& h = history.back();
        EXPECT_EQ(c.expected, textOf(h.at("hi106")) + " " + h.at("hi103").asDate().toDtos() + " " +
                                  textOf(h.at("hi110")) + " " + textOf(h.at("hi111")) + " " +
                                  textOf(h.at("hi112")) + " " + textOf(h.at("hi120")) + " " +
                                  textOf(h.at("hi124")) + " " + textOf(h.at("hi125")) + " " +
                                  textOf(h.at("hi118")) + " " + textOf(h.at("hi131")));
        EXPECT_EQ(Date::today(), h.at("hi108").asDate());
        EXPECT_EQ(kVin, textOf(h.at("hi101")));
        EXPECT_EQ(whole(static_cast<long long>(written)), h.at("hi102"));  // the vehicle's next sequence
        const auto journal = rows("jr001");
        ASSERT_EQ(written, journal.size());
        EXPECT_EQ(std::string(kCompany) + " 2E " + kVin + " CASHIER S-1001",
                  textOf(journal.back().at("jr100")) + " " + textOf(journal.back().at("jr101")) +
                      " " + textOf(journal.back().at("jr102")) + " " +
                      textOf(journal.back().at("jr103")) + " " + textOf(journal.back().at("jr109")));
    }
}

TEST_F(RoCloseTest, WithoutAnInternalRowTheInternalOrderBecomesACustomersAndPays) {
    setCounter(kCompany, "001", 6);
    order("0000501", {{"oe154", text("[INTERNAL]")}, {"oe1b8", num("100.00")}});
    const service::ClosingOutcome out = close("0000501", invoiceOnly());
    ASSERT_TRUE(out.closed);
    EXPECT_EQ("V-0000007", out.customer);
    // No longer internal: the receivable is written, without the internal
    // share (de1o4 is off).
    EXPECT_EQ(Lines{"V-0000007 INV 0.00 |PAYMENT IN FULL|1200 0"}, lines("ar002"));
}

TEST_F(RoCloseTest, AWarrantyCreditClosesWithItsReceivableAndTellsTheLaterSteps) {
    order("0000601", {{"oe1f7", Value::logical(true)}});
    service::ClosingSteps steps = repairOrderClosingSteps();
    std::optional<service::ClosedDocument> seen;
    std::string statusSeen;
    steps.afterStatus = [&](db::Session&, db::Cursor& header, const service::ClosedDocument& d) {
        seen = d;
        statusSeen = header.text("oe147");
    };
    ASSERT_TRUE(close("0000601", paid(PaymentBox::Cash, "100.00"), steps).closed);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->warrantyCredit);
    EXPECT_EQ("H", statusSeen);
    EXPECT_EQ(2u, lines("ar002").size());
}

TEST_F(RoCloseTest, AFailureInsideTheUnitLeavesEverythingAsItWas) {
    setCounter(kCompany, "001", 10);
    order("0000701", {{"oe103", text(kOtherVin)}});  // would make a new customer
    const Fields before = headerOf("0000701");
    service::ClosingSteps steps = repairOrderClosingSteps();
    steps.afterStatus = [](db::Session&, db::Cursor&, const service::ClosedDocument&) {
        throw std::runtime_error("the parts step failed");
    };
    EXPECT_THROW(close("0000701", paid(PaymentBox::Cash, "100.00"), steps), std::runtime_error);
    EXPECT_EQ(before, headerOf("0000701"));
    EXPECT_EQ(Lines{}, lines("ar001"));
    EXPECT_EQ(Lines{}, lines("ar002"));
    EXPECT_EQ(Lines{}, deposits());
    EXPECT_EQ(1u, rows("cu001").size());
    EXPECT_EQ(10, counter(kCompany, "001"));
    EXPECT_EQ(std::nullopt, counter(kCompany, "025"));
    // Closing again after the failure works and draws the same numbers.
    const service::ClosingOutcome out = close("0000701", paid(PaymentBox::Cash, "100.00"));
    ASSERT_TRUE(out.closed);
    EXPECT_EQ("V-0000011", out.customer);
}

TEST_F(RoCloseTest, AfterARefusalTheDocumentClosesOnceItIsPutRight) {
    order("0000801", {{"oe128", whole(0)}});
    EXPECT_EQ(ClosingVerdict::Refused, check("0000801", invoiceOnly()).verdict);
    {
        db::Cursor& c = session_->use("oe001", "t_fix");
        c.goTop();
        c.replace("oe128", whole(300));
        session_->close("t_fix");
    }
    EXPECT_EQ(ClosingVerdict::Ask, check("0000801", invoiceOnly()).verdict);
    EXPECT_TRUE(close("0000801", invoiceOnly()).closed);
}

TEST_F(RoCloseTest, ADocumentClosedOrRemovedSinceLoadingIsRefusedAndNothingIsWritten) {
    order("0000901");
    order("0000902");
    const auto first = load("0000901");
    const auto second = load("0000902");
    ASSERT_TRUE(first && second);
    // Another user closes the first one meanwhile; the second is removed.
    auto other = newSession();
    ASSERT_TRUE(service::closeRepairOrder(*other, context(), *first, invoiceOnly(),
                                          repairOrderClosingSteps())
                    .closed);
    {
        db::Cursor& c = session_->use("oe001", "t_del");
        c.go(second->recno);
        c.markDeleted();
        session_->close("t_del");
    }
    const auto before = lines("ar001");
    for (const auto* d : {&*first, &*second}) {
        EXPECT_EQ(ClosingVerdict::Refused,
                  service::checkClosing(*session_, context(), *d, invoiceOnly()).verdict);
        const service::ClosingOutcome out = service::closeRepairOrder(
            *session_, context(), *d, paid(PaymentBox::Cash, "100.00"), repairOrderClosingSteps());
        EXPECT_FALSE(out.closed);
        EXPECT_EQ("R.O. #" + d->number + " HAS ALREADY BEEN CLOSED BY ANOTHER USER", out.message);
    }
    EXPECT_EQ(before, lines("ar001"));
    EXPECT_EQ(Lines{}, deposits());
}

}  // namespace
}  // namespace torq::receivables
