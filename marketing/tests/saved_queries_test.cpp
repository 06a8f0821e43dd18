// Saved condition sets: save, overwrite and read back across a reopened
// installation; tampered rows are refused; the delete of one description;
// and typed values that look like syntax select only the rows holding them.
#include <gtest/gtest.h>

#include <set>

#include "framework/builder_condition.h"
#include "framework/dictionary/search_fields.h"
#include "marketing/saved_queries.h"
#include "marketing/testing/query_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/value/qt_text.h"

namespace torq::marketing {
namespace {

using testing::QueryFixture;

// Each row is a code, its sentence and a Yes or No mark. The codes must stay readable against
// customerFields(), because the tests take these rows as the good case when they are read back.
const QList<framework::BuiltCondition> kTwo = {
    {"UPPER(cu001.cu104) = \"SMITH\"", "Last Name Is Equal To Smith", "Yes"},
    {"INLIST(cu001.cu102,\"Ann\",\"Bo\")", "First Name Is In List Ann, Bo", "No"}};

// Names are matched through hasQueryName, which ignores capitals: a row saved under "frmCust" is
// found as "frmcust". The count is taken before the close, after which the cursor must not be
// used.
long long rowsOf(db::Session& session, const QString& name) {
    db::Cursor& c = session.use(kSavedQueryTable, "probe_rows");
    const long long n =
        c.count(db::Condition([&](const db::Cursor& row) { return hasQueryName(row, name); }));
    session.close("probe_rows");
    return n;
}

TEST(SavedQueries, SaveOverwriteAndRestoreRoundTripThroughAReopenedInstallation) {
    QueryFixture fixture;
    bool asked = false;
    // The last argument is the question put before an overwrite. It answers yes here and also
    // records that it was called, so the test can tell a first save, which must not ask, from a
    // second one.
    EXPECT_EQ(SaveOutcome::Saved,
              saveQuery(fixture.session(), "frmCust", "My Smiths", "ANN", {kTwo[0]}, [&] {
                  asked = true;
                  return true;
              }));
    EXPECT_FALSE(asked);
    // Reopening makes the checks below read what was stored, not what the first session still
    // held.
    fixture.reopen();
    DateTime created;
    {
        db::Cursor& c = fixture.session().use(kSavedQueryTable, "probe");
        c.goTop();
        // The creation time is kept for a comparison after the overwrite; a new row has that time
        // set and its modification time empty.
        created = c.value("tcreated").asDateTime();
        EXPECT_FALSE(created.isEmpty());
        EXPECT_TRUE(c.value("tmodified").asDateTime().isEmpty());
        fixture.session().close("probe");
    }
    // The same description in other capitals overwrites after the question.
    EXPECT_EQ(SaveOutcome::Saved,
              saveQuery(fixture.session(), "FRMCUST", "my smiths", "BO", kTwo, [&] {
                  asked = true;
                  return true;
              }));
    EXPECT_TRUE(asked);
    fixture.reopen();
    EXPECT_EQ(1, rowsOf(fixture.session(), "frmcust"));
    db::Cursor& c = fixture.session().use(kSavedQueryTable, "probe");
    c.goTop();
    // An overwrite changes the row in place: the creation time and the first spelling "My Smiths"
    // remain, while the saver, the modification time and both arrays are new. Deleting and adding
    // again would fail here.
    EXPECT_EQ(created, c.value("tcreated").asDateTime());
    EXPECT_FALSE(c.value("tmodified").asDateTime().isEmpty());
    EXPECT_EQ("BO", c.text("csavedby"));
    EXPECT_EQ("My Smiths", c.text("cdescript"));
    const auto rows =
        readArrays(toQt(c.text("mcode")), toQt(c.text("menglish")), QueryFixture::customerFields());
    // The assertion ends the test when the arrays are refused, so the dereference below is reached
    // only with a value.
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(kTwo, *rows);
}

TEST(SavedQueries, ADeclinedOverwriteWritesNothing) {
    QueryFixture fixture;
    // No question is supplied, as a new description does not raise one.
    saveQuery(fixture.session(), "frmCust", "Mine", "ANN", {kTwo[0]}, {});
    EXPECT_EQ(SaveOutcome::Declined,
              saveQuery(fixture.session(), "frmCust", "MINE", "BO", kTwo, [] { return false; }));
    db::Cursor& c = fixture.session().use(kSavedQueryTable, "probe");
    c.goTop();
    EXPECT_EQ("ANN", c.text("csavedby"));
    // The stored code must still be the single first row; a save that wrote before asking would
    // leave both rows of kTwo here.
    EXPECT_EQ(toStd(codeArray({kTwo[0]})), c.text("mcode"));
}

TEST(SavedQueries, TwoCopiesSavingOneDescriptionLeaveOneRow) {
    QueryFixture fixture;
    // The second session is open before the first one saves, so it has to find a row written by
    // another copy after its own start. The descriptions differ only in capitals and must still
    // meet in one row.
    std::unique_ptr<db::Session> other = fixture.reopened();
    saveQuery(fixture.session(), "frmCust", "Shared", "ANN", {kTwo[0]}, [] { return true; });
    saveQuery(*other, "frmCust", "shared", "BO", kTwo, [] { return true; });
    EXPECT_EQ(1, rowsOf(fixture.session(), "frmCust"));
}

TEST(SavedQueries, TheArraysAreJsonRows) {
    // The code array has one column per row and the English array two, the sentence and its mark.
    // The quotes are escaped twice in this text, once for JSON and once for C++.
    EXPECT_EQ(QStringLiteral("[[\"UPPER(cu001.cu104) = \\\"SMITH\\\"\"]]"), codeArray({kTwo[0]}));
    EXPECT_EQ(QStringLiteral("[[\"Last Name Is Equal To Smith\",\"Yes\"]]"),
              englishArray({kTwo[0]}));
}

TEST(SavedQueries, TamperedRowsAreRefused) {
    const QString goodCode = codeArray(kTwo), goodEnglish = englishArray(kTwo);
    struct Row {
        const char* what;
        QString code;
        QString english;
    };
    // Rows that test one array pair it with the good version of the other or with a minimal one of
    // matching length, so that the named cause is what gets refused. For the differing counts, two
    // code rows meet one sentence.
    const Row rows[] = {
        {"a value closing its quote", "[[\"cu001.cu104 = \\\"X\\\" OR .T.\"]]",
         "[[\"Last Name Is Equal To X\",\"No\"]]"},
        {"a field of another table", "[[\"ve001.ve101 = \\\"X\\\"\"]]", "[[\"x\",\"No\"]]"},
        {"an unknown function", "[[\"LEFT(cu001.cu104,1) = \\\"X\\\"\"]]", "[[\"x\",\"No\"]]"},
        {"a memo that is no array", "SELECT 1", goodEnglish},
        {"an object for an array", "{\"a\":1}", goodEnglish},
        {"row counts that differ", goodCode, "[[\"only one\",\"Yes\"]]"},
        {"a sentence of one column", "[[\"cu001.cu104 = \\\"X\\\"\"]]", "[[\"x\"]]"},
        {"a code row of two columns", "[[\"cu001.cu104 = \\\"X\\\"\",\"y\"]]", "[[\"x\",\"No\"]]"},
        {"a mark of its own", "[[\"cu001.cu104 = \\\"X\\\"\"]]", "[[\"x\",\"Maybe\"]]"},
        {"a number for a text", "[[\"cu001.cu104 = 1\"]]", "[[\"x\",\"No\"]]"},
        {"an empty set", "[]", "[]"},
        {"a missing memo", "", goodEnglish},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(readArrays(row.code, row.english, QueryFixture::customerFields()).has_value())
            << row.what;
    // The untouched arrays must pass, which shows that the refusals above come from the changes
    // and not from a reader that refuses everything.
    EXPECT_TRUE(readArrays(goodCode, goodEnglish, QueryFixture::customerFields()).has_value());
}

TEST(SavedQueries, DeleteRemovesEveryRowOfTheDescriptionAndListsStaySorted) {
    QueryFixture fixture;
    // Rows are added straight to the table, because saveQuery would merge the repeated "Zeta" into
    // one row and the delete of several could not be tested.
    const auto put = [&](const char* name, const char* description) {
        fixture.add(kSavedQueryTable, {{"cname", Value::character(name)},
                                       {"cdescript", Value::character(description)}});
    };
    put(kSearchFormKey, "Zeta");
    put(kSearchFormKey, "Alpha");
    put(kSearchFormKey, "Zeta");
    put("mk1form2", "Other key");
    put(kSearchFormKey, "zeta");
    // The key as a form names itself, in capitals, is the same key.
    put("MK1FORM1", "Beta");
    put("MK1FORM1", "Zeta");
    EXPECT_EQ(QStringList({"Alpha", "Beta", "Zeta", "Zeta", "Zeta", "zeta"}),
              savedDescriptions(fixture.session(), kSearchFormKey));
    // The three are the two rows under the plain key and the one under "MK1FORM1". The key ignores
    // capitals but the description does not, so "zeta" remains, unlike in saveQuery, where
    // capitals in the description make no difference.
    EXPECT_EQ(3, deleteSavedQueries(fixture.session(), kSearchFormKey, "Zeta"));
    std::unique_ptr<db::Session> other = fixture.reopened();
    EXPECT_EQ(QStringList({"Alpha", "Beta", "zeta"}), savedDescriptions(*other, kSearchFormKey));
    EXPECT_EQ(QStringList({"Other key"}), savedDescriptions(*other, "mk1form2"));
    EXPECT_EQ(0, deleteSavedQueries(fixture.session(), kSearchFormKey, ""));
}

TEST(SearchFields, TheDictionaryOffersSearchableFieldsInTableOrder) {
    QueryFixture fixture;
    // None of these three fields may appear in the list: cu103 has its last flag off, cu105 comes
    // without a prompt, and cu2zz is of type G although its flag is on.
    fixture.offer("cu001", "cu103", "C", 5, 0, "Initial", 0, false);
    fixture.offer("cu001", "cu105", "C", 5, 0, "", 0, true);
    fixture.offer("cu001", "cu2zz", "G", 5, 0, "Picture", 0, true);
    // Table names are accepted in capitals and with blanks around them, and come back trimmed in
    // small letters.
    const QList<framework::SearchField> fields =
        dictionary::allSearchFields(fixture.session(), {"CU001", " qt001"});
    QStringList names;
    for (const framework::SearchField& f : fields) names << f.table + "." + f.field;
    EXPECT_EQ(QStringList({"cu001.cu101", "cu001.cu102", "cu001.cu104", "qt001.fc", "qt001.fm",
                           "qt001.fn", "qt001.fi", "qt001.fd", "qt001.ft", "qt001.fl"}),
              names);
    // Index 5 is qt001.fn, after three cu001 fields, fc and fm.
    EXPECT_EQ(QStringLiteral("N"), fields[5].type);
    EXPECT_EQ(2, fields[5].decimals);
    // Here the order asked for is kept, not the table's, and a name the dictionary does not know
    // is left out without an error.
    const QList<framework::SearchField> some =
        dictionary::someSearchFields(fixture.session(), {"qt001.fd", "nope.x", " CU001.CU104 "});
    ASSERT_EQ(2, some.size());
    EXPECT_EQ(QStringLiteral("Birth Date"), some[0].prompt);
    EXPECT_EQ(QStringLiteral("Last Name"), some[1].prompt);
}

// A typed value that looks like syntax stays one literal: it selects only
// the rows holding it, and the SQL is the same whatever the value.
TEST(BuilderConditions, HostileTypedValuesSelectOnlyTheRowsHoldingThem) {
    QueryFixture fixture;
    const QString values[] = {"' OR 1=1 --", "%", "_", "\\", QString(254, 'w')};
    for (const QString& v : values)
        fixture.add(testing::kProbeTable, {{"fc", Value::character(toStd(v))}});
    fixture.add(testing::kProbeTable, {{"fc", Value::character("plain")}});
    // This row holds all three special characters among other text. An equality must pass it by,
    // and the contains checks at the end must find it.
    fixture.add(testing::kProbeTable, {{"fc", Value::character("a%b_c\\d")}});
    std::set<std::string> sqlTexts;
    for (const QString& v : values) {
        for (const char* op : {"Is Equal To", "Is In List"}) {
            framework::ConditionBuilder builder(QueryFixture::probeFields());
            builder.selectField(0);
            builder.ignoreCase = false;
            builder.selectOperator(op);
            // A condition is added when its value control is left, so this call completes the
            // builder's text and buildReturn() has something to give.
            ASSERT_EQ(framework::LeaveOutcome::Added,
                      builder.leave(framework::ValueControl::Value1, Value::character(toStd(v))));
            const framework::CheckedCondition read = framework::readBuilderCondition(
                builder.buildReturn(), QueryFixture::probeFields(), testing::kProbeTable);
            ASSERT_TRUE(read) << read.error.toStdString();
            db::Cursor& c = fixture.session().use(testing::kProbeTable, "probe");
            long long met = 0;
            std::string held;
            db::Cursor::ScanOptions options;
            options.forCondition = db::Condition(*read.parsed);
            c.scan(options, [&](db::Cursor& row) {
                ++met;
                // Only the last row met is remembered, which is enough together with the check
                // that exactly one was met.
                held = row.text("fc");
            });
            EXPECT_EQ(1, met) << v.toStdString() << " " << op;
            EXPECT_EQ(toStd(v), held) << op;
            fixture.session().close("probe");
            // The operator is appended so that the two kinds stay apart. Ten passes must leave two
            // entries; a value that found its way into the SQL text would add more.
            sqlTexts.insert(db::Query(fixture.session())
                                .from(testing::kProbeTable)
                                .where(read.parsed->text())
                                .sql() +
                            op);
        }
    }
    EXPECT_EQ(2u, sqlTexts.size());
    // Contains finds the character itself, never a pattern.
    for (const char* needle : {"%", "_", "\\"}) {
        const framework::CheckedCondition read = framework::readBuilderCondition(
            QStringLiteral("\"%1\"$qt001.fc").arg(QString::fromLatin1(needle)),
            QueryFixture::probeFields(), testing::kProbeTable);
        ASSERT_TRUE(read) << read.error.toStdString();
        db::Cursor& c = fixture.session().use(testing::kProbeTable, "probe");
        // Two rows hold each character: the one made of it alone and "a%b_c\d". If % were taken as
        // a pattern, all seven rows would match.
        EXPECT_EQ(2, c.count(db::Condition(*read.parsed))) << needle;
        fixture.session().close("probe");
    }
}

}  // namespace
}  // namespace torq::marketing
