// The history search: its modes and results, the two passes over the
// current history and last year's archive set, the year's set, the keys
// and ranges over closed documents, Display All and the payables view.
#include "service/oe_srch2.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/tests/support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;
using testing::kCurrentYear;

Value text(const std::string& s) {
    return Value::character(s);
}
Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}
// ArchiveYear::of() is dereferenced without a check, so the year has to be one it accepts beside
// kCurrentYear. The tests pass only 2022 and 2023.
Generation archive(int year) {
    return Generation::archive(*ArchiveYear::of(year, kCurrentYear));
}

// Seeds rows through put() and header(), then runs the search through search() and reads the
// outcome as a list of numbers. Today is fixed at 15 March 2024 in context(), so the ranges do not
// depend on the day the tests run.
class OeSrch2Test : public testing::ServiceTest {
  protected:
    // Appends one record to table t of the given set and returns its record number. The number is
    // read before the close, while the cursor still stands on the new record, and the close gives
    // the alias "seed" back for the next call.
    long long put(const Generation& g, RoTable t, db::FieldValues values) {
        db::Cursor& c = session_->use(g.table(t), "seed");
        c.append(values);
        const long long recno = c.recno();
        session_->close("seed");
        return recno;
    }
    // Seeds a document that a plain search finds: type RO, status H, name SMITH, and one date in
    // both oe102 and oe132, so the open and the closed basis agree unless a test changes one of
    // them. The VIN is derived from the number, such as VIN0000010.
    long long header(const Generation& g, const char* number, Date date,
                     db::FieldValues more = {}) {
        db::FieldValues v = {{"oe100", text(kCompany)},
                             {"oe101", text(number)},
                             {"oe102", Value::date(date)},
                             {"oe132", Value::date(date)},
                             {"oe146", text("RO")},
                             {"oe147", text("H")},
                             {"oe103", text("VIN" + std::string(number))},
                             {"oe106", text("SMITH")}};
        // A field given in `more` replaces the default of the same name and is added only when
        // there is none, so each default appears once in the append. Passing oe147 as an empty
        // text, for instance, turns the closed document into one without a status.
        for (auto& f : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](auto& e) { return e.first == f.first; });
            if (it != v.end())
                it->second = f.second;
            else
                v.push_back(f);
        }
        return put(g, RoTable::Header, v);
    }
    // With `current` true the search makes its second pass over last year's archive set; with
    // false it reads `set` alone. The defaults are the ordinary search of the current year.
    HistorySearchContext context(Generation set = Generation::history(), bool current = true) {
        return {kCompany, day(2024, 3, 15), kCurrentYear, set, current};
    }
    // Joins the number and the history flag, so one list shows both the order and the origin of
    // the rows: "0000011" comes from the set searched, "0000005H" from the archive added behind
    // it.
    static std::vector<std::string> numbers(const HistorySearchOutcome& o) {
        std::vector<std::string> out;
        for (const auto& r : o.rows) out.push_back(r.ro + r.histFlag);
        return out;
    }
    HistorySearchOutcome search(HistorySearchRequest r, HistorySearchContext c) {
        return runHistorySearch(*session_, c, r);
    }
    HistorySearchOutcome search(HistorySearchRequest r = {}) { return search(r, context()); }
};

// Modes are compared by their exact spelling: "HISTORY" returns an H result, while "history" gets
// the same caption but only the bare number, like VOID.
TEST_F(OeSrch2Test, TheModesSetCaptionHeadingBoxesAndResult) {
    HistorySearchRow row;
    row.recnum = 42;
    struct Case {
        std::optional<std::string> argument;
        const char* caption;
        const char* heading;
        bool partsTicked, boxesEnabled, keysOff;
        const char* result;  // of record 42 with counter sales in 2024
    };
    // A long result is one letter, the record number right-aligned in eight places, two characters
    // for the kind and four for the year. Record 42 gives H, six blanks, 42, ** and 2024. The
    // modes without a letter return the eight places alone.
    const std::vector<Case> cases = {
        {std::nullopt, "R.O. History Inquiry Look-Up", "VIN", false, true, false, "      42"},
        {"COUNTER_SALES_TABLE", "R.O. History Inquiry Look-Up", "VIN", false, true, false,
         "H      42**2024"},
        {"COUNTER_SALES_TABLEx", "R.O. History Inquiry Look-Up", "VIN", false, true, false,
         "H      42**2024"},
        {"WARRANTY_CREDIT_TABLE", "R.O. History Inquiry Look-Up", "VIN", false, true, false,
         "H      42**2024"},
        {"PARTS_SALES_TABLEx", "Invoice History Inquiry Look-Up", "Customer Number", false, true,
         true, "H      42**2024"},
        {"HISTORY", "Counter Sales Search", "VIN", false, true, false, "H      42**2024"},
        {"OPEN", "Counter Sales Search", "VIN", false, true, false, "O      42**2024"},
        {"HISTORY_FIND", "History Invoice Inquiry Look-Up", "VIN", false, false, false, "      42"},
        {"OE2FORM", "History Invoice Inquiry Look-Up", "Customer Number", false, true, false,
         "      42"},
        {"OE2FORM_FIND", "History Invoice Inquiry Look-Up", "Customer Number", true, false, false,
         "      42"},
        {"VOID", "Counter Sales Search", "VIN", false, true, false, "      42"},
        {"history", "Counter Sales Search", "VIN", false, true, false, "      42"},
    };
    for (const Case& c : cases) {
        const HistorySearchMode m = historySearchMode(c.argument);
        const std::string name = c.argument.value_or("(none)");
        EXPECT_EQ(c.caption, m.caption) << name;
        EXPECT_EQ(c.heading, m.vinHeading) << name;
        EXPECT_EQ(c.partsTicked, m.partsTicked) << name;
        EXPECT_EQ(c.boxesEnabled, m.typeBoxesEnabled) << name;
        // keysOff is the expected opposite of the key being enabled. Only PARTS_SALES_TABLEx turns
        // the VIN key off here, while the last name key stays on in each mode of the table.
        EXPECT_EQ(!c.keysOff, historyKeyEnabled(SearchKey::Vin8, m)) << name;
        EXPECT_TRUE(historyKeyEnabled(SearchKey::LastName, m)) << name;
        EXPECT_EQ(c.result, historyResult(m, row, false, 2024)) << name;
    }
    // The parts kind and a row of last year's set; the blank year.
    const HistorySearchMode history = historySearchMode(std::string("HISTORY"));
    // A flagged row lies in the set before the year searched, so the result names 2023 although
    // 2024 is passed. The parts kind puts PT where ** stood.
    row.histFlag = "H";
    EXPECT_EQ("H      42PT2023", historyResult(history, row, true, 2024));
    row.histFlag = "";
    // Year 0 is written as four blanks, not as a zero, so the result keeps its 15 characters.
    EXPECT_EQ("H      42**    ", historyResult(history, row, false, 0));
}

// The archive rows follow the current ones and are not merged by date. Within each pass the latest
// document comes first, which is why 0000011 of March leads 0000010 of February.
TEST_F(OeSrch2Test, ACurrentYearSearchAddsLastYearsArchiveAfterTheCurrentRows) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    // The 2022 set exists and holds a matching document, yet 0000003 must not appear: the second
    // pass goes back one year and no further.
    ensureArchiveSet(*session_, *ArchiveYear::of(2022, kCurrentYear));
    header(Generation::history(), "0000010", day(2024, 2, 1));
    header(Generation::history(), "0000011", day(2024, 3, 1));
    // This row is record 1 of the 2023 set, which makes 0000005 record 2. It also shows that the
    // company test holds in the archive pass.
    header(archive(2023), "0000001", day(2023, 1, 1), {{"oe100", text("SRVX")}});
    const long long recno = header(archive(2023), "0000005", day(2023, 6, 1));
    header(archive(2022), "0000003", day(2022, 6, 1));
    header(Generation::history(), "0000012", day(2024, 3, 2), {{"oe100", text("SRVX")}});

    const HistorySearchOutcome all = search();
    EXPECT_EQ((std::vector<std::string>{"0000011", "0000010", "0000005H"}), numbers(all));
    // The total counts records, not matches: 0000012 of SRVX is counted although the search leaves
    // it out, and the two rows of the 2023 set are not added.
    EXPECT_EQ(3, all.total);  // the count's "of 3": the current history's rows
    const HistorySearchRow& archived = all.rows[2];
    // The record number belongs to the archive set. The current history has a record 2 as well,
    // 0000011, so a caller needs the flag or the year in the result to open the right document.
    EXPECT_EQ(recno, archived.recnum);
    EXPECT_EQ("H       2**2023",
              historyResult(historySearchMode(std::string("HISTORY")), archived, false, 2024));

    // By its number too.
    HistorySearchRequest byNumber;
    // The typed number needs no leading zeros: "5" finds 0000005. The current history has no such
    // number, so the only row comes from the archive pass.
    byNumber.text = "5";
    EXPECT_EQ((std::vector<std::string>{"0000005H"}), numbers(search(byNumber)));

    // An earlier year reads its set alone; its total is that set's.
    const auto set2022 = historySearchSet(*session_, 2022, kCurrentYear);
    // An ASSERT, because the next line dereferences the set.
    ASSERT_TRUE(set2022);
    // The row comes back as 0000003 without an H although it lies in an archive: the flag marks
    // only rows that the second pass adds to a current-year search.
    const HistorySearchOutcome earlier = search({}, context(*set2022, false));
    EXPECT_EQ((std::vector<std::string>{"0000003"}), numbers(earlier));
    EXPECT_EQ(1, earlier.total);
    // The blank year: the current history alone.
    EXPECT_EQ((std::vector<std::string>{"0000011", "0000010"}),
              numbers(search({}, context(Generation::history(), false))));
}

// A missing set is an empty result for the year asked for, which the caller reports with the
// message below, but no error when it is last year's set behind a current search.
TEST_F(OeSrch2Test, AYearWithoutItsSetIsMissingAndLastYearMissingIsSkipped) {
    header(Generation::history(), "0000010", day(2024, 2, 1));
    EXPECT_FALSE(historySearchSet(*session_, 2021, kCurrentYear));
    // Year 0 has no set of its own. A caller that wants the blank year passes the current history
    // itself, as the test above does.
    EXPECT_FALSE(historySearchSet(*session_, 0, kCurrentYear));
    // The current year maps to the live history tables and not to an archive of that year.
    EXPECT_EQ(Generation::history(), *historySearchSet(*session_, kCurrentYear, kCurrentYear));
    EXPECT_EQ(
        "   :MESSAGE:\n2021 HISTORY FILE is empty and/or non-existant. The System Administrator "
        "requires to perform a MONTH-END before proceeding",
        missingHistoryYearMessage(2021));
    // A header archive without its line archives counts as missing.
    {
        // Creates only the header table of the 2023 set, with the structure of the history header.
        // The line tables stay absent, so the set is half there.
        db::Cursor& twin = session_->use(Generation::history().table(RoTable::Header), "twin");
        session_->createTableLike(archive(2023).table(RoTable::Header), twin);
        session_->close("twin");
    }
    EXPECT_FALSE(historySearchSet(*session_, 2023, kCurrentYear));
    // The row gives the last check its force: if the header table alone were enough, 0000001H
    // would follow 0000010.
    header(archive(2023), "0000001", day(2023, 1, 1));
    EXPECT_EQ((std::vector<std::string>{"0000010"}), numbers(search()));
}

// Four documents around today, 15 March: 0000001 is dated today, 0000002 yesterday and without a
// status, 0000003 is a parts invoice of January, and 0000004 is dated one day ahead.
TEST_F(OeSrch2Test, KeysRangesTypesAndDisplayAllOverClosedDocuments) {
    const Generation h = Generation::history();
    header(h, "0000001", day(2024, 3, 15), {{"oe106", text("ONEIL")}, {"oe133", text("A1")}});
    header(h, "0000002", day(2024, 3, 14), {{"oe147", text("")}, {"oe133", text("B2")}});
    header(h, "0000003", day(2024, 1, 5),
           {{"oe146", text("PT")}, {"oe154", text("P-100")}, {"oe106", text("SMYTHE")}});
    header(h, "0000004", day(2024, 3, 16), {{"oe106", text("SMITHERS")}});

    struct Case {
        const char* label;
        HistorySearchRequest request;
        std::vector<std::string> expected;
    };
    // Builds a request with a key, its text and a range, leaving the type boxes, advisor and basis
    // at their defaults for the tests to set.
    auto req = [](SearchKey key, const char* t, DateRange range = DateRange::All) {
        HistorySearchRequest r;
        r.key = key;
        r.text = t;
        r.range = range;
        return r;
    };
    // "SM" would also fit SMITHERS and SMITH, but with the parts box ticked only the PT document
    // 0000003 is left.
    HistorySearchRequest parts = req(SearchKey::LastName, "SM");
    parts.parts = true;
    // The advisor filter keeps documents whose oe133 is blank: 0000004 has none and stays, 0000002
    // with B2 goes.
    HistorySearchRequest advisor = req(SearchKey::LastName, "");
    advisor.advisor = "A1";
    // The text is set to show that it is ignored; 0000004 is a SMITHERS and still comes back. The
    // type box still counts, so the closed parts invoice 0000003 is left out.
    HistorySearchRequest displayAll;
    displayAll.displayAll = true;
    displayAll.text = "O'NEIL";
    HistorySearchRequest closedToday = req(SearchKey::LastName, "", DateRange::Today);
    closedToday.closedBasis = true;
    // Today takes only documents of that very day, while This Month has a start but no end, so
    // 0000004 of 16 March is in. A number is found in any range: "2" with Today finds 0000002 of
    // the 14th.
    const std::vector<Case> cases = {
        {"last name, no status test", req(SearchKey::LastName, "SMITH"), {"0000004", "0000002"}},
        {"apostrophe typed", req(SearchKey::LastName, "O'NEIL"), {"0000001"}},
        {"text only a value", req(SearchKey::LastName, "' OR '1'='1"), {}},
        {"quote and percent", req(SearchKey::LastName, "\"%"), {}},
        {"parts invoices", parts, {"0000003"}},
        {"advisor or none", advisor, {"0000004", "0000001"}},
        {"today skips a later date", req(SearchKey::LastName, "", DateRange::Today), {"0000001"}},
        {"this month",
         req(SearchKey::LastName, "", DateRange::ThisMonth),
         {"0000004", "0000001", "0000002"}},
        {"closed basis", closedToday, {"0000001"}},
        {"display all: closed only, no key", displayAll, {"0000004", "0000001"}},
        {"number", req(SearchKey::RoNumber, "2", DateRange::Today), {"0000002"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, numbers(search(c.request))) << c.label;

    const HistorySearchOutcome p = search(parts);
    ASSERT_EQ(1u, p.rows.size());
    // For a parts invoice the VIN column carries oe154, not oe103, which header() had filled with
    // VIN0000003.
    EXPECT_EQ("P-100", p.rows[0].vin);
    // The outcome reports the range really used. The number key turns Today into All, even with no
    // number typed.
    EXPECT_EQ(DateRange::All, search(req(SearchKey::RoNumber, "", DateRange::Today)).range);
}

// The text is compared without regard to case with oe106 and oe107. 0000015 fits on both, since
// its name defaults to SMITH, and must still come once.
TEST_F(OeSrch2Test, TheLastNameFindsNamesAndCompanyNamesInTheWalksOrder) {
    const Generation h = Generation::history();
    header(h, "0000011", day(2024, 3, 5), {{"oe106", text("JONES")}, {"oe107", text("SMITH BROS")}});
    header(h, "0000012", day(2024, 3, 10), {{"oe106", text("SMITHSON")}});
    header(h, "0000013", day(2024, 3, 8), {{"oe106", text("BROWN")}, {"oe107", text("ACME")}});
    header(h, "0000014", day(2024, 3, 9), {{"oe100", text("SRVX")}});
    header(h, "0000015", day(2024, 3, 5), {{"oe107", text("SMITH AUTO")}});
    header(h, "0000016", day(2024, 3, 12), {{"oe147", text("")}});
    header(h, "0000017", day(2024, 3, 3), {{"oe106", text("smithe")}});
    HistorySearchRequest all;
    all.key = SearchKey::LastName;
    all.text = "smith";
    // Rows with status H come first, latest date first, and of two equal dates the later entry
    // first: 0000015 before 0000011 on 5 March. 0000016 is dated 12 March but has no status, so it
    // follows all the closed ones.
    const std::vector<std::string> expected = {"0000012", "0000015", "0000011", "0000017",
                                               "0000016"};
    EXPECT_EQ(expected, numbers(search(all)));
    // The month's walk over the same rows agrees.
    HistorySearchRequest month = all;
    // All the seeded dates lie in March 2024, so the range removes nothing and the two ways of
    // finding the rows must give the same list.
    month.range = DateRange::ThisMonth;
    EXPECT_EQ(expected, numbers(search(month)));
}

// The typed text is compared as a prefix of the last eight characters of oe103, ignoring case.
// Nine characters can never fit, so MF1234567 finds nothing although MF123456 does.
TEST_F(OeSrch2Test, TheVinKeyFindsItsRowsInTheWalksOrder) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    const Generation h = Generation::history();
    // Nine fixed characters and the eight given make a full 17-character VIN, so the test controls
    // exactly the part the key looks at.
    const auto vin = [](const char* last8) { return text(std::string("1FTFW1E50") + last8); };
    header(h, "0000001", day(2024, 1, 5), {{"oe103", vin("mf123456")}});
    header(h, "0000002", day(2024, 2, 5), {{"oe103", vin("MF123456")}});
    header(h, "0000003", day(2024, 2, 5), {{"oe103", vin("MF123499")}});
    header(h, "0000004", day(2024, 3, 1), {{"oe103", vin("MF123456")}, {"oe147", text("")}});
    header(h, "0000005", day(2024, 3, 2), {{"oe103", vin("MF999999")}});
    // Fits the VIN but is a parts invoice, and the next one fits but belongs to SRVX. Finding a
    // row by its VIN must not bypass the type and company conditions.
    header(h, "0000006", day(2024, 3, 3), {{"oe103", vin("MF123456")}, {"oe146", text("PT")}});
    header(h, "0000007", day(2024, 3, 3), {{"oe103", vin("MF123456")}, {"oe100", text("SRVX")}});
    header(archive(2023), "0000008", day(2023, 3, 3), {{"oe103", vin("MF123456")}});
    struct Case {
        const char* typed;
        std::vector<std::string> expected;
    };
    // The archived 0000008 comes last, even behind 0000004, which has no status and so closes the
    // current rows. With "mf1234" 0000003 joins and leads 0000002, being the later entry of the
    // same day.
    for (const Case& c : std::vector<Case>{
             {"MF123456", {"0000002", "0000001", "0000004", "0000008H"}},
             {"mf1234", {"0000003", "0000002", "0000001", "0000004", "0000008H"}},
             {"MF1234567", {}},
             {"ZZ", {}},
         }) {
        HistorySearchRequest r;
        r.key = SearchKey::Vin8;
        r.text = c.typed;
        EXPECT_EQ(c.expected, numbers(search(r))) << c.typed;
    }
}

// The company stands in brackets behind a person's name but alone, without brackets, when there is
// no name. The purchase order is added in brackets too.
TEST_F(OeSrch2Test, TheNameTextTakesCompanyAndPurchaseOrder) {
    const Generation h = Generation::history();
    header(h, "0000001", day(2024, 1, 1),
           {{"oe104", text("ANN")},
            {"oe106", text("LEE")},
            {"oe107", text("ACME")},
            {"oe134", text("PO-9")}});
    header(h, "0000002", day(2024, 1, 2), {{"oe106", text("")}, {"oe107", text("FLEET CO")}});
    const auto rows = search().rows;
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("FLEET CO", rows[0].first);
    EXPECT_EQ("ANN LEE [ACME] [PO-9]", rows[1].first);
}

// An order is hidden only if it has supplier lines and each of them is updated. Lines without the
// supplier flag do not count, whatever their updated flag says.
TEST_F(OeSrch2Test, ThePayablesViewHidesOrdersWhoseSupplierLinesAreAllUpdated) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    const Generation h = Generation::history();
    // Derives the field names from the table's enum value: value 1 gives the prefix oe2, so oe200
    // and oe201 for company and number, and row 0 of the flags. Only values 1 to 3 have a row
    // there.
    auto line = [&](RoTable t, const char* number, bool supplier, bool updated) {
        const std::string p = "oe" + std::to_string(static_cast<int>(t) + 1);
        const char* flags[3][2] = {{"oe222", "oe225"}, {"oe317", "oe320"}, {"oe418", "oe421"}};
        const int i = static_cast<int>(t) - 1;
        put(h, t,
            {{p + "00", text(kCompany)},
             {p + "01", text(number)},
             {flags[i][0], Value::logical(supplier)},
             {flags[i][1], Value::logical(updated)}});
    };
    header(h, "0000001", day(2024, 1, 1));  // all updated: hidden
    line(RoTable::Parts, "0000001", true, true);
    // Not updated, but not a supplier line either, so it does not keep the order in view.
    line(RoTable::Labour, "0000001", false, false);
    header(h, "0000002", day(2024, 1, 2));  // one pending: shown
    line(RoTable::Products, "0000002", true, true);
    // One pending line is enough, even though it lies in another table than the updated one: the
    // three line tables are judged together.
    line(RoTable::Labour, "0000002", true, false);
    header(h, "0000003", day(2024, 1, 3));  // no supplier line: shown
    line(RoTable::Parts, "0000003", false, true);
    header(archive(2023), "0000009", day(2023, 1, 3));  // last year's: not with the view

    // False means hidden. An order with no supplier line at all gives true, so the function does
    // not prove that something is pending.
    EXPECT_FALSE(nonpostedinvoices(*session_, h, kCompany, "0000001"));
    EXPECT_TRUE(nonpostedinvoices(*session_, h, kCompany, "0000002"));
    EXPECT_TRUE(nonpostedinvoices(*session_, h, kCompany, "0000003"));
    HistorySearchRequest view;
    view.payablesView = true;
    // The view also drops the second pass, so 0000009H appears only in the plain search that
    // follows.
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000002"}), numbers(search(view)));
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000002", "0000001", "0000009H"}),
              numbers(search()));
}

// The numbers are column positions. Column 0 puts the highest number first, while columns 3 and 4
// put the lowest text first.
TEST_F(OeSrch2Test, HeaderSortsOrderTheRows) {
    std::vector<HistorySearchRow> rows(3);
    rows[0].ro = "0000002", rows[0].first = "B", rows[0].paymethod = "VISA";
    rows[1].ro = "0000003", rows[1].first = "A", rows[1].paymethod = "CASH";
    rows[2].ro = "0000001", rows[2].first = "C", rows[2].paymethod = "AMEX";
    sortHistoryRows(rows, 0);
    EXPECT_EQ("0000003", rows[0].ro);
    sortHistoryRows(rows, 3);
    EXPECT_EQ("A", rows[0].first);
    sortHistoryRows(rows, 4);
    EXPECT_EQ("AMEX", rows[0].paymethod);
    // A column without a sort must keep the order of the sort before it, so the AMEX row still
    // leads.
    sortHistoryRows(rows, 5);  // "G/L?" leaves them
    EXPECT_EQ("AMEX", rows[0].paymethod);
}

}  // namespace
}  // namespace torq::service
