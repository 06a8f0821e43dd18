// The report writer's batch editor: the main flow and its structure check,
// the error log, the row-lock wait, the small routines, the data-item
// loader, property edits, renames inside the saved requests, joins and
// deletes.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <optional>

#include "framework/dictionary/zr_tables.h"
#include "framework/dictionary/zrddedit.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/zr_fixture.h"

namespace torq::dictionary::testing {
namespace {

using db::FieldDecl;

QString text(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field));
}
// Integer and numeric columns both go through Decimal, so one helper serves widths, decimals and
// ids alike.
long long number(const db::Cursor& c, const char* field) {
    return c.value(field).asDecimal().scaled(0);
}
Value memo(const char* s) {
    return Value::memo(s);
}

// The data item of a report expression in the editor's session.
db::Cursor& itemOf(ZrFixture& f, const QString& rptexp) {
    // The item table must already be open under this alias; the editor or f.openTables() sees to
    // that. The cursor is left on the row found, so the returned reference shows that row only
    // until something moves the cursor.
    db::Cursor& it = f.session().cursor("Rpt_Ditem");
    // The search should run over the whole table in record order, whatever order the editor left
    // behind.
    it.clearOrder();
    // Expressions are compared exactly, case included, which is why callers write them in
    // capitals, as in "CU001.CU_NAME".
    EXPECT_TRUE(it.locate(db::Condition([rptexp](const db::Cursor& c) {
        return QString::fromStdString(c.text("rdi_rptexp")) == rptexp;
    }))) << rptexp.toStdString();
    return it;
}

// --- the main flow -----------------------------------------------------------------

TEST(ZrBatch, EmptyBatchEmptiesEveryCacheAndSucceeds) {
    ZrFixture f;
    {
        // Every preference row gets a cache beforehand, since empty caches at the end would
        // otherwise prove nothing. This session ends before the editor runs.
        db::Session s(f.location());
        s.use(kPreferTable).scan([](db::Cursor& row) { row.replace("pf_cache", memo("cached")); });
    }
    // Makes the request cursor without any rows. An empty batch still counts as a run: the caches
    // are emptied and the answer is true.
    f.requests();
    EXPECT_TRUE(f.editor().ZRDDEDIT());
    long long cached = 0;
    f.session().cursor("ZRPREFER").scan([&](db::Cursor& row) {
        if (!row.text("pf_cache").empty()) ++cached;
    });
    EXPECT_EQ(0, cached);
    EXPECT_TRUE(f.logLines().isEmpty());
}

TEST(ZrBatch, WithoutRequestCursorNothingRunsOrIsLogged) {
    // No f.requests() here, so the alias ZRDDEDIT is not open. The user is told by a notice, and
    // the error log stays untouched.
    ZrFixture f;
    EXPECT_FALSE(f.editor().ZRDDEDIT());
    EXPECT_EQ(QStringList{"A table/cursor with the alias ZRDDEDIT must be open do use ZRDDEDIT"},
              f.messages.notices);
    EXPECT_TRUE(f.logLines().isEmpty());
}

TEST(ZrBatch, StructureCheckNamesTheFirstBadField) {
    // One case leaves a field out of the request cursor, the other declares it with the wrong
    // type. The two are reported in different words, but both end the run before a request is
    // read.
    const struct {
        const char* field;
        std::optional<FieldDecl> replacement;  // none: the field is left out
        const char* logged;
    } cases[] = {
        {"cjoinnotes", std::nullopt,
         "ZRDDEdit field cjoinnotes does not exist.\rInvalid Batch Structure"},
        {"nmdxid", FieldDecl::character("nmdxid", 7),
         "ZRDDEdit field nmdxid is the wrong type (should be N)\rInvalid Batch Structure"},
    };
    for (const auto& c : cases) {
        ZrFixture f;
        db::TableDecl decl = requestCursorDecl();
        for (auto it = decl.fields.begin(); it != decl.fields.end(); ++it)
            if (it->name == c.field) {
                if (c.replacement)
                    *it = *c.replacement;
                else
                    decl.fields.erase(it);
                // erase() leaves the iterator invalid, so the loop has to stop here and not step
                // on.
                break;
            }
        f.session().createCursor("ZRDDEDIT", decl);
        EXPECT_FALSE(f.editor().ZRDDEDIT()) << c.field;
        const QStringList log = f.logLines();
        // The first two lines of a new log are boilerplate, so the single entry is at index 2.
        // Carriage returns divide the parts inside an entry and do not count as new log lines.
        ASSERT_EQ(3, log.size()) << c.field;
        EXPECT_TRUE(log[2].contains(QString(c.logged) + "\rCalled from: fnValBatch"))
            << log[2].toStdString();
    }
}

TEST(ZrBatch, CursorWithoutRowWriteFlagIsAccepted) {
    ZrFixture f;
    db::TableDecl decl = requestCursorDecl();
    // This relies on lsetrowprp being the last field of the declaration. It is the one field the
    // structure check lets a cursor go without.
    decl.fields.pop_back();  // lsetrowprp
    // The added item is built from the open source table named by csrcalias, so cu001 has to be
    // open before the batch runs.
    f.session().use("cu001");
    f.session().createCursor("ZRDDEDIT", decl);
    // Requests run in the order of their rows: this one creates item 7, and the next can already
    // edit it by that id. The refusal quotes the name "Cu001 Cu_name", which shows that the add
    // went through although the batch as a whole answers false.
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("A")},
               {"csrcalias", memo("cu001")},
               {"csrcfldnam", memo("cu_name")},
               {"nmdxid", Value::numeric(Decimal::fromInt(7))}});
    // An empty width is then a single edit's, and refused.
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("E")},
               {"nmdxid", Value::numeric(Decimal::fromInt(7))},
               {"cproperty", Value::character("RDI_RPTWID")},
               {"cvalue", memo("")}});
    EXPECT_FALSE(f.editor().ZRDDEDIT());
    EXPECT_TRUE(
        f.logLines().back().contains("Report Width is required for Data Item Cu001 Cu_name."));
}

TEST(ZrBatch, RowsAreReadByTheirFirstLetterAndAFailedRowDoesNotStopTheBatch) {
    ZrFixture f;
    // The item exists beforehand, because the last request of the batch edits it by id 5.
    ASSERT_TRUE(f.addItem("cu001", "cu_name", 5));
    f.requests();
    // Three requests that must fail, each for its own reason: an action that joins do not have, an
    // unknown record type and an unknown action. A valid edit follows them.
    f.request({{"crectype", Value::character("J")}, {"caction", Value::character("E")}});
    f.request({{"crectype", Value::character("X")}, {"caction", Value::character("A")}});
    f.request({{"crectype", Value::character("d")}, {"caction", Value::character("q")}});
    // The whole words of memo fields in another structure are read too.
    f.request({{"crectype", Value::character("d")},
               {"caction", Value::character("e")},
               {"nmdxid", Value::numeric(Decimal::fromInt(5))},
               {"cproperty", Value::character("RDI_HDR1")},
               {"cvalue", memo("Name")}});
    // One failed row makes the whole answer false, yet the last request is still carried out. The
    // log has 2 boilerplate lines and 3 entries, 5 in all.
    EXPECT_FALSE(f.editor().ZRDDEDIT());
    const QStringList log = f.logLines();
    ASSERT_EQ(5, log.size());
    EXPECT_TRUE(log[2].contains(
        "Join records may not be edited with ZRDDEDIT or MDX.\r      Delete the record and add a "
        "new one or use Zephrin! to edit it.\rCalled from: ZRDDEDIT"));
    EXPECT_TRUE(log[3].contains("Invalid cRecType value of X"));
    // The message quotes the action as it was given, a small "q", although small letters are
    // accepted where they are valid.
    EXPECT_TRUE(log[4].contains("Invalid cAction value of q"));
    EXPECT_EQ("Name", text(itemOf(f, "CU001.CU_NAME"), "rdi_hdr1"));
}

TEST(ZrBatch, MemoRequestFieldsHoldWholeWords) {
    ZrFixture f;
    ASSERT_TRUE(f.addItem("cu001", "cu_name", 5));
    db::TableDecl decl = requestCursorDecl();
    // The first two fields of the declaration are replaced by position, so this depends on
    // crectype and caction standing there.
    decl.fields[0] = FieldDecl::memo("crectype");
    decl.fields[1] = FieldDecl::memo("caction");
    // The alias must be free before a cursor of another structure can be created under it.
    if (f.session().isOpen("ZRDDEDIT")) f.session().close("ZRDDEDIT");
    f.session().createCursor("ZRDDEDIT", decl);
    // Only the first letter decides: "Data Item" is read as D and "EDIT" as E.
    f.request({{"crectype", memo("Data Item")},
               {"caction", memo("EDIT")},
               {"nmdxid", Value::numeric(Decimal::fromInt(5))},
               {"cproperty", Value::character("RDI_DESC")},
               {"cvalue", memo("The name")}});
    EXPECT_TRUE(f.editor().ZRDDEDIT());
    EXPECT_EQ("The name", text(itemOf(f, "CU001.CU_NAME"), "rdi_desc"));
}

TEST(ZrBatch, PreferenceSetNamingNoDeclaredTableIsLogged) {
    ZrFixture f;
    {
        db::Session s(f.location());
        db::Cursor& prefer = s.use(kPreferTable);
        // The preference row now names a data item file that is not one of the report writer's
        // tables. The run must log this and must not leave anything open under the item alias.
        prefer.scan(
            [](db::Cursor& row) { row.replace("pf_ditemfl", memo("C:\\OTHER\\PAYROLL.DBF")); });
    }
    f.requests();
    EXPECT_FALSE(f.editor().ZRDDEDIT());
    EXPECT_TRUE(f.logLines().back().contains("Can't find Data Item file"));
    EXPECT_FALSE(f.session().isOpen("Rpt_Ditem"));
}

// --- the error log ----------------------------------------------------------------------

TEST(ZrLog, FirstErrorWritesBoilerplateThenTheEntry) {
    // The first entry in a log brings the two boilerplate lines with it; later entries do not
    // repeat them. LogError also raises the flag that errorFlag() reports.
    ZrFixture f;
    f.editor().LogError("Something failed", "ZRDDPROP");
    EXPECT_TRUE(f.editor().errorFlag());
    const QStringList log = f.logLines();
    ASSERT_EQ(3, log.size());
    EXPECT_EQ("Standard boilerplate text line 1", log[0]);
    EXPECT_EQ("Standard boilerplate text line 2", log[1]);
    // date, blank, hh:mm:ss, blank, message
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d Something failed\\r"
                                   "Called from: ZRDDPROP$")
                    .match(log[2])
                    .hasMatch())
        << log[2].toStdString();
    // Outside debug mode nobody is asked.
    EXPECT_EQ(0, f.keyWaits);
}

TEST(ZrLog, AnsweringSSuppressesLaterAlerts) {
    ZrFixture f;
    f.editor().debugMode = [] { return true; };
    // In debug mode each error waits for a key, and "s" asks for silence from then on.
    f.keys = {'s'};
    f.editor().LogError("First", "A");
    f.editor().LogError("Second", "B");
    EXPECT_EQ(1, f.keyWaits);
    // The note about the suppression is written before the entry that led to it: 2 boilerplate
    // lines, the note, then "First" and "Second". Only the first error waited for a key.
    const QStringList log = f.logLines();
    ASSERT_EQ(5, log.size());
    EXPECT_TRUE(log[2].endsWith(" #User notification surpressed#"));
    EXPECT_TRUE(log[3].contains("First"));
    EXPECT_TRUE(log[4].contains("Second"));
    // The suppression holds for a later run too.
    ZrddEdit later(f.session(), f.messages, f.root());
    int asked = 0;
    // The comma expression counts the call and then answers 0, the value for no key.
    later.inkey = [&](int) { return ++asked, 0; };
    later.debugMode = [] { return true; };
    later.LogError("Third", "C");
    EXPECT_EQ(0, asked);
}

TEST(ZrLog, AnyOtherKeyKeepsAlerting) {
    ZrFixture f;
    f.editor().debugMode = [] { return true; };
    // Two keys are provided because both errors must ask. With no suppression note the log has 2
    // boilerplate lines and 2 entries.
    f.keys = {'x', 'x'};
    f.editor().LogError("First", "A");
    f.editor().LogError("Second", "B");
    EXPECT_EQ(2, f.keyWaits);
    EXPECT_EQ(4, f.logLines().size());
}

// --- the row-lock wait -----------------------------------------------------------------------

TEST(ZrRecLock, EscAsksAndYRestartsAnyOtherKeyFails) {
    ZrFixture f;
    ASSERT_TRUE(f.addItem("cu001", "cu_name", 5));
    // A second session stands for another user. The table has a single item, so its top record is
    // the same one that `mine` is on.
    db::Session other(f.location());
    db::Cursor& held = other.use(kDataItemTable);
    held.goTop();
    ASSERT_TRUE(held.lock());
    db::Cursor& mine = itemOf(f, "CU001.CU_NAME");
    // Opening and loading may have left notices, and the counts below are to cover the lock wait
    // alone.
    f.messages.notices.clear();
    // The keys play two rounds: Esc breaks off the countdown, Y to the question starts it again,
    // Esc breaks off once more and n gives up. That makes 4 key waits, 2 countdowns and 2
    // questions.
    f.keys = {kKeyEsc, 'Y', kKeyEsc, 'n'};
    EXPECT_FALSE(f.editor().fnRecLock(mine, 30));
    EXPECT_EQ(4, f.keyWaits);
    EXPECT_EQ(2, f.messages.notices.count("Unable to get access to the record. Try Again?"));
    EXPECT_EQ(
        2, f.messages.notices.count("Waiting for another user to release this record! Time: 30"));
    // Released while the countdown runs: locked.
    f.keys.clear();
    // The wait for a key is replaced by one that frees the other session's lock and reports no
    // key. The first attempt still fails, the next one after the wait gets the record.
    f.editor().inkey = [&](int) {
        held.unlock();
        return 0;
    };
    EXPECT_TRUE(f.editor().fnRecLock(mine, 30));
}

TEST(ZrRecLock, EndOfFileIsRefusedAtOnce) {
    ZrFixture f;
    f.openTables();
    db::Cursor& it = f.session().cursor("Rpt_Ditem");
    it.goBottom();
    // goBottom stands on the last record, so one skip is needed to pass it. In an empty table the
    // cursor is at the end already.
    if (!it.eof()) it.skip();
    // There is no record to wait for, so the refusal comes with its own notice and without a
    // countdown.
    EXPECT_FALSE(f.editor().fnRecLock(it));
    EXPECT_EQ(QStringList{"Can't lock Record due to EOF."}, f.messages.notices);
}

// --- small routines ---------------------------------------------------------------------------

TEST(ZrRoutines, PathsAndExtensions) {
    // strippath drops the drive and the folders, including a drive with no backslash after it.
    // stripext removes an extension from the file name only, so the dot in the folder DATA.OLD is
    // left alone. Names with nothing to remove come back unchanged.
    const struct {
        const char* name;
        const char* path;
        const char* ext;
    } cases[] = {{"C:\\DATA\\ZRPREFER.DBF", "ZRPREFER.DBF", "C:\\DATA\\ZRPREFER"},
                 {"C:ZRPREFER.DBF", "ZRPREFER.DBF", "C:ZRPREFER"},
                 {"C:\\DATA.OLD\\ZRPREFER", "ZRPREFER", "C:\\DATA.OLD\\ZRPREFER"},
                 {"NAME", "NAME", "NAME"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QString(c.path), ZrddEdit::strippath(c.name)) << c.name;
        EXPECT_EQ(QString(c.ext), ZrddEdit::stripext(c.name)) << c.name;
    }
}

TEST(ZrRoutines, GoToRecordBeyondTheTable) {
    ZrFixture f;
    // A cursor with no rows at first, to show that a jump in an empty table does nothing.
    db::Cursor& w =
        f.session().createCursor("w", db::TableDecl("w", {FieldDecl::character("a", 1)}));
    ZrddEdit::ZRGORECN(w, 5);  // empty: nothing
    for (int i = 0; i < 3; ++i) w.append({{"a", Value::character("x")}});
    ZrddEdit::ZRGORECN(w, 2);
    EXPECT_EQ(2, w.recno());
    // The table has 3 rows and record 9 is asked for. With "NO EOF" the cursor stops on the last
    // record, 3; without it, it goes past the end.
    ZrddEdit::ZRGORECN(w, 9, "NO EOF");
    EXPECT_FALSE(w.eof());
    EXPECT_EQ(3, w.recno());
    ZrddEdit::ZRGORECN(w, 9);
    EXPECT_TRUE(w.eof());
}

TEST(ZrRoutines, NewTableIsTrueWhenADeclaredTableOpens) {
    ZrFixture f;
    // Folder and extension in the names do not matter, and one table that opens is enough,
    // whatever else is in the list. cu001 exists as a table but is not one of the report writer's,
    // so the last call answers false.
    EXPECT_TRUE(f.editor().ZRNEWTBL({"C:\\ZEPHRIN\\RPT_DITEM"}));
    EXPECT_TRUE(f.editor().ZRNEWTBL({"NOSUCH", "ZRPREFER.DBF"}));
    EXPECT_FALSE(f.editor().ZRNEWTBL({"NOSUCH", "cu001"}));
}

TEST(ZrRoutines, MessageServiceOfTheAbsentReportWriterIsEmpty) {
    ZrFixture f;
    // The template with its two values yields an empty text, and nothing is shown as a box or as a
    // notice either.
    EXPECT_EQ(QString(), f.editor().MsgSvc("Adding  %C1%  from  %C2%  to R", "A~B"));
    EXPECT_TRUE(f.messages.boxes.empty());
    EXPECT_TRUE(f.messages.notices.empty());
}

// The part before the delimiter is returned, and the text passed in is cut down to the part after
// it. Only the first delimiter counts, so "a,b,c" gives "a" and leaves "b,c". Single quotes,
// double quotes and square brackets protect what is inside them, but a quote that is never closed
// protects nothing: "'a=b" is cut at its equals sign. Word delimiters match in any case, and
// without a delimiter the whole text is returned and nothing is left.
TEST(ZrParser, CutsAtTheFirstDelimiterOutsideQuotes) {
    const struct {
        const char* text;
        const char* delimiter;
        const char* before;
        const char* after;
    } cases[] = {{"name = 'a=b'", "=", "name ", " 'a=b'"},
                 {"x 'a=b'", "=", "x 'a=b'", ""},
                 {"'a=b' = c", "=", "'a=b' ", " c"},
                 {"\"a=b\" = 'c=d' = e", "=", "\"a=b\" ", " 'c=d' = e"},
                 {"[a=b]=c", "=", "[a=b]", "c"},
                 {"'a=b", "=", "'a", "b"},
                 {"x = 1 and y = 2", " AND ", "x = 1", "y = 2"},
                 {"abc=", "=", "abc", ""},
                 {"a,b,c", ",", "a", "b,c"},
                 {"abc", ",", "abc", ""}};
    for (const auto& c : cases) {
        // A fresh copy for each case, since the parser changes its argument.
        QString rest = c.text;
        EXPECT_EQ(QString(c.before), ZrddEdit::ZRPARSER(rest, c.delimiter)) << c.text;
        EXPECT_EQ(QString(c.after), rest) << c.text;
    }
}

// An empty message means that the alias is accepted. Blanks at the ends are ignored, blanks inside
// are not. Small letters count as forbidden characters, so "Cu1" is refused for its "u". The
// message lists the offending characters and switches to the plural when there is more than one.
TEST(ZrRoutines, AliasChecks) {
    const struct {
        const char* alias;
        const char* message;
    } cases[] = {{"9CU", "Aliases names must start with a character"},
                 {"CU 1", "Embedded spaces are NOT allowed in Aliases"},
                 {"A$B#", "You may not use these Characters:$ # in Alias names"},
                 {"CU-1", "You may not use this Character:- in Alias names"},
                 {"Cu1", "You may not use this Character:u in Alias names"},
                 {" CU_001 ", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QString(c.message), ZrddEdit::FnValAli(c.alias)) << c.alias;
}

TEST(ZrRoutines, JoinConditionsSplitIntoKeysAndFurtherCondition) {
    // The keys are assigned by alias, not by position: for aliases A and B, "B.Y = A.X" still
    // gives A.X as the first key. All that follows the first AND is the further condition. The
    // dotted ".and." and the arrow "->" are understood too, and the arrow stays in the key as
    // written.
    const struct {
        const char* condition;
        const char* key1;
        const char* key2;
        const char* where;
    } cases[] = {{"A.X = B.Y AND B.Z = 1", "A.X", "B.Y", "B.Z = 1"},
                 {"B.Y = A.X", "A.X", "B.Y", ""},
                 {"A->X = B.Y .and. B.Z = 2", "A->X", "B.Y", "B.Z = 2"}};
    for (const auto& c : cases) {
        QString k1, k2, where;
        ZrddEdit::fnSplitJoin(c.condition, "A", "B", k1, k2, where);
        EXPECT_EQ(QString(c.key1), k1) << c.condition;
        EXPECT_EQ(QString(c.key2), k2) << c.condition;
        EXPECT_EQ(QString(c.where), where) << c.condition;
    }
}

// --- the loader ------------------------------------------------------------------------------

TEST(ZrLoader, WidthsPicturesAndSortsFollowTheType) {
    ZrFixture f;
    f.openTables();
    // The loader is given an alias, so a cursor has to be open under it. It has no index, which is
    // why no item below is marked as optimised.
    f.session().createCursor(
        "W",
        db::TableDecl("w", {FieldDecl::character("name", 20), FieldDecl::integer("qty"),
                            FieldDecl::numeric("price", 12, 2), FieldDecl::numeric("ratio", 12, 4),
                            FieldDecl::numeric("amount", 10, 2), FieldDecl::logical("flag"),
                            FieldDecl::memo("notes")}));
    // The types come from this list and not from the cursor's columns, so letters like Y and B can
    // be tried. Position i here belongs to row i of the expectations.
    const std::vector<ZrddEdit::FieldInfo> fields = {
        {"NAME", 'C', 20, 0, false}, {"QTY", 'I', 4, 0, false},     {"PRICE", 'Y', 8, 4, false},
        {"RATIO", 'B', 8, 0, false}, {"AMOUNT", 'N', 10, 2, false}, {"FLAG", 'L', 1, 0, false},
        {"NOTES", 'M', 4, 0, false}};
    // The values that differ from field to field; what follows directly from the field's name is
    // worked out in the loop instead.
    struct Expect {
        const char* field;
        long long rptwid, datwid, dec, srtwid;
        const char* inpict;
        const char* otpict;
        const char* srtexp;
        const char* filter;
        const char* whrexp;
        const char* whrtyp;
        const char* hdr2;
    };
    // A numeric field gets a report width two more than its own: AMOUNT is 10 wide with 2
    // decimals, so input takes 10 places, "9999999.99", and output 12. PRICE has a data width of
    // 14 and one place more in the report for the currency sign. FLAG is 3 wide, so its heading is
    // cut to "Fla". Logical and memo fields get no sort expression.
    const Expect cases[] = {
        {"NAME", 20, 20, 0, 20, "XXXXXXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXXXXXX", "W.NAME", "Y",
         "W.NAME", "C", "Name"},
        {"QTY", 8, 8, 0, 0, "999999", "99999999", "W.QTY", "Y", "W.QTY", "N", "Qty"},
        {"PRICE", 15, 14, 2, 0, "999999999.99", "@$ 99999999999.99", "W.PRICE", "Y", "W.PRICE", "N",
         "Price"},
        {"RATIO", 14, 14, 4, 0, "9999999.9999", "999999999.9999", "W.RATIO", "Y", "W.RATIO", "N",
         "Ratio"},
        {"AMOUNT", 12, 12, 2, 0, "9999999.99", "999999999.99", "W.AMOUNT", "Y", "W.AMOUNT", "N",
         "Amount"},
        {"FLAG", 3, 1, 0, 0, "@!", "", "", "Y", "W.FLAG", "L", "Fla"},
        {"NOTES", 30, 10, 0, 0, "@!", "", "", "N", "W.NOTES", "C", "Notes"}};
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        // Each call adds one item and leaves the cursor on it, so the checks can read the current
        // row without a search.
        f.editor().ZRLODITM("W", fields, i, true, QString(), false, QString(), false);
        const db::Cursor& it = f.session().cursor("Rpt_Ditem");
        const Expect& e = cases[i];
        SCOPED_TRACE(e.field);
        EXPECT_EQ(e.rptwid, number(it, "rdi_rptwid"));
        EXPECT_EQ(e.datwid, number(it, "rdi_datwid"));
        EXPECT_EQ(e.dec, number(it, "rdi_dec"));
        EXPECT_EQ(e.srtwid, number(it, "rdi_srtwid"));
        EXPECT_EQ(QString(e.inpict), text(it, "rdi_inpict"));
        EXPECT_EQ(QString(e.otpict), text(it, "rdi_otpict"));
        EXPECT_EQ(QString(e.srtexp), text(it, "rdi_srtexp"));
        EXPECT_EQ(QString(e.filter), text(it, "rdi_filter"));
        EXPECT_EQ(QString(e.whrexp), text(it, "rdi_whrexp"));
        EXPECT_EQ(QString(e.whrtyp), text(it, "rdi_whrtyp"));
        EXPECT_EQ(QString(e.hdr2), text(it, "rdi_hdr2").trimmed());
        // The item's name is the alias, a blank and the field's name with only its first letter in
        // capitals, so QTY in W becomes "W Qty".
        EXPECT_EQ(QString("W ") + QString(e.field).left(1) + QString(e.field).mid(1).toLower(),
                  text(it, "rdi_name"));
        EXPECT_EQ(QString("W.") + e.field, text(it, "rdi_rptexp"));
        EXPECT_EQ(QString(e.field), text(it, "rdi_fldnam"));
        EXPECT_EQ("W", text(it, "rdi_file1"));
        EXPECT_FALSE(it.logical("rdi_optimz"));
    }
    // The numeric kinds are all "N"; only the numbers are subtotalled.
    const db::Cursor& it = f.session().cursor("Rpt_Ditem");
    // The cursor is still on the last item loaded, NOTES.
    EXPECT_EQ("M", text(it, "rdi_fldtyp"));
    EXPECT_FALSE(it.logical("rdi_empty"));
}

TEST(ZrLoader, TakenWorkNamesGetTheNextSuffix) {
    // The attempt is read as a number in base 37, where a digit d above 0 stands for the d-th
    // character of 0 to 9 and A to Z. So 36 is "Z", 38 = 1 * 37 + 1 is "00", 73 = 1 * 37 + 36 is
    // "0Z", and 75 = 2 * 37 + 1 is "10". Attempt 0 adds nothing: the plain name is tried first.
    const struct {
        int attempt;
        const char* suffix;
    } tries[] = {{0, ""},    {1, "0"},   {10, "9"},  {36, "Z"},
                 {38, "00"}, {39, "01"}, {73, "0Z"}, {75, "10"}};
    for (const auto& t : tries)
        EXPECT_EQ(QString(t.suffix), ZrddEdit::suffix(t.attempt)) << t.attempt;

    ZrFixture f;
    f.openTables();
    f.session().createCursor("W", db::TableDecl("w", {FieldDecl::character("a", 1)}));
    // 48 characters, the most that fit in the work name when a suffix must still find room by
    // shortening.
    const QString longName = QString(47, 'L') + "X";
    const std::vector<ZrddEdit::FieldInfo> fields = {{"AMOUNT", 'N', 5, 0, false},
                                                     {longName, 'C', 1, 0, false}};
    QStringList names;
    // The same field is loaded three times. Each load finds the earlier work names taken and moves
    // on to the next suffix.
    for (int i = 0; i < 3; ++i) {
        f.editor().ZRLODITM("W", fields, 0, true, {}, false, {}, false);
        names << text(f.session().cursor("Rpt_Ditem"), "rdi_fldnam");
    }
    EXPECT_EQ((QStringList{"AMOUNT", "AMOUNT0", "AMOUNT1"}), names);
    f.editor().ZRLODITM("W", fields, 1, true, {}, false, {}, false);
    EXPECT_EQ(longName, text(f.session().cursor("Rpt_Ditem"), "rdi_fldnam"));
    f.editor().ZRLODITM("W", fields, 1, true, {}, false, {}, false);
    const db::Cursor& it = f.session().cursor("Rpt_Ditem");
    // The second load cannot append to a full name, so the last character gives way to the suffix:
    // the "X" is replaced by "0" and the length stays 48.
    EXPECT_EQ(QString(47, 'L') + "0", text(it, "rdi_fldnam"));
    EXPECT_TRUE(it.logical("rdi_extfmt"));  // a work name over 10 characters
}

TEST(ZrLoader, ServingIndexAndGeneratedLookUp) {
    ZrFixture f;
    f.openTables();
    // Both source tables are opened under the aliases the cases use, because the loader looks
    // through the tags of the open cursor.
    f.session().use("cust", "CUST");
    f.session().use("cu001", "CU001");
    // When a tag serves the field, its key expression becomes the search expression. CUSTNO's key
    // is in upper case, so the search uses UPPER(CUST.CUSTNO) and the input picture starts with
    // "@!" to match it. A character field that is served also gets a look-up clause built from
    // alias, tag and key.
    const struct {
        const char* alias;
        const char* field;
        const char* tag;  // "" none serves
        const char* whrexp;
        const char* inpict;
        const char* valid;
    } cases[] = {
        {"CU001", "CU_NO", "CU_NO", "CU001.CU_NO", "XXXXXX",
         "ZRVALTBL(\"CU001\", .t.,\"CU_NO\", \"CU001.CU_NO\", \"CU001.CU_NO\", \"\", \"Cu001 "
         "Cu_no\")"},
        {"CUST", "CUSTNO", "CUSTNO", "UPPER(CUST.CUSTNO)", "@! XXXXXXXX",
         "ZRVALTBL(\"CUST\", .t.,\"CUSTNO\", \"UPPER(CUST.CUSTNO)\", \"UPPER(CUST.CUSTNO)\", "
         "\"\", \"Cust Custno\")"},
        // second in a compound key after another field: not served
        {"CUST", "CNAME", "", "CUST.CNAME", "XXXXXXXXXXXXXXXXXXXX", ""},
        // its name begins a longer field's name in an earlier key: the search stops
        {"CUST", "CODE", "", "CUST.CODE", "XXXX", ""},
        // served, but not character: no look-up
        {"CUST", "BALANCE", "BALANCE", "CUST.BALANCE", "9999999.99", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const db::Cursor& source = f.session().cursor(c.alias);
        // The source's column names are in small letters, so the field's name is lowered for the
        // index. A wrong position would load a different field.
        f.editor().ZRLODITM(c.alias, ZrddEdit::fieldsOf(source),
                            source.fieldIndex(QString(c.field).toLower().toStdString()), true, {},
                            false, "AUTO", false);
        const db::Cursor& it = f.session().cursor("Rpt_Ditem");
        const bool served = QString(c.tag).size() > 0;
        EXPECT_EQ(served, it.logical("rdi_optimz"));
        EXPECT_EQ(QString(c.tag), text(it, "rdi_tag"));
        EXPECT_EQ(QString(c.whrexp), text(it, "rdi_whrexp"));
        EXPECT_EQ(QString(c.inpict), text(it, "rdi_inpict"));
        EXPECT_EQ(QString(c.valid), text(it, "rdi_valid"));
        // The flag marks a clause that the loader generated, so it is set exactly when there is
        // one.
        EXPECT_EQ(QString(c.valid).size() > 0, it.logical("rdi_dftval"));
        EXPECT_FALSE(it.logical("rdi_concat"));
        // With a container given, the file is recorded as container, "!" and table, for example
        // "AUTO!cust".
        EXPECT_EQ(QString("AUTO!") + QString(c.alias).toLower(), text(it, "rdi_file1"));
        EXPECT_TRUE(it.logical("rdi_extfmt"));  // "!" in the file
    }
}

TEST(ZrLoader, CaptionsBecomeTheSecondHeading) {
    ZrFixture f;
    ASSERT_TRUE(f.addItem("cu001", "cu_no", 3));
    ASSERT_TRUE(f.addItem("cu001", "cu_name", 4));
    // cu_no has a caption to show. cu_name has none, so its heading falls back on the field's
    // name, "Cu_name".
    EXPECT_EQ("Customer No", text(itemOf(f, "CU001.CU_NO"), "rdi_hdr2"));
    db::Cursor& name = itemOf(f, "CU001.CU_NAME");
    EXPECT_EQ("Cu_name", text(name, "rdi_hdr2"));
    // The item takes the id that was passed to addItem.
    EXPECT_EQ(4, number(name, "iid"));
    EXPECT_EQ("Cu001 Cu_name", text(name, "rdi_name"));
}

TEST(ZrLoader, SamplesComeFromTheFirstHundredRows) {
    // Puts the one filled row behind a chosen number of blank ones, so that it becomes row
    // emptyRows + 1.
    const auto build = [](ZrFixture& f, int emptyRows) {
        f.openTables();
        db::Cursor& w = f.session().createCursor(
            "W", db::TableDecl(
                     "w", {FieldDecl::character("code", 6), FieldDecl::numeric("amount", 8, 2)}));
        for (int i = 0; i < emptyRows; ++i) w.appendBlank();
        w.append({{"code", Value::character("REAL")},
                  {"amount", Value::numeric(Decimal::parse("12.5"))}});
    };
    const std::vector<ZrddEdit::FieldInfo> fields = {{"CODE", 'C', 6, 0, false},
                                                     {"AMOUNT", 'N', 8, 2, false}};
    // Loads both fields and collects their samples, first the code and then the amount.
    const auto samples = [&](ZrFixture& f) {
        QStringList out;
        for (int i = 0; i < 2; ++i) {
            f.editor().ZRLODITM("W", fields, i, true, {}, false, {}, false);
            out << text(f.session().cursor("Rpt_Ditem"), "rdi_sample");
        }
        return out;
    };
    {
        ZrFixture f;
        // 99 blank rows put the filled one at row 100, the last that is looked at. The amount is
        // shown with its two decimals, "12.50".
        build(f, 99);
        EXPECT_EQ((QStringList{"REAL", "12.50"}), samples(f));
    }
    ZrFixture a, b, c;
    // One more blank row moves the filled one to row 101, out of reach, so the samples have to be
    // made up.
    for (ZrFixture* f : {&a, &b, &c}) build(*f, 100);
    // Two editors get the same seed and the third another, to show that a made-up sample depends
    // on the seed alone.
    a.editor().random.seed(7);
    b.editor().random.seed(7);
    c.editor().random.seed(8);
    const QStringList first = samples(a);
    // A made-up text is fixed, as long as the field: 6 characters give "ABCDEF". Only the number
    // is random, so the difference for seed 8 must come from the amount.
    EXPECT_EQ("ABCDEF", first[0]);
    EXPECT_TRUE(QRegularExpression("^\\d{1,7}\\.\\d\\d$").match(first[1]).hasMatch())
        << first[1].toStdString();
    // "12.50" would fit the pattern too, so it is ruled out separately: it would mean that row 101
    // had been read.
    EXPECT_NE("12.50", first[1]);
    EXPECT_EQ(first, samples(b));
    EXPECT_NE(first, samples(c));
}

TEST(ZrLoader, SamplesByType) {
    const struct {
        const char* type;
        const char* sample;
    } cases[] = {{"D", "01/01/80"}, {"L", "No_"}, {"G", "(General)"}};
    for (const auto& c : cases) {
        ZrFixture f;
        f.openTables();
        db::Cursor& it = f.session().cursor("Rpt_Ditem");
        // The sample is made for the item the cursor stands on, so a bare row with nothing but a
        // type is enough. These three types have fixed samples.
        it.append({{"rdi_fldtyp", Value::character(c.type)}, {"rdi_rptexp", memo("")}});
        EXPECT_EQ(QString(c.sample), f.editor().ZRSAMPLE(QString(), true)) << c.type;
    }
    // The function's name is found in any case and removed, but its parenthesis stays: " sum("
    // becomes "  (".
    EXPECT_EQ("  (X) + 1", ZrddEdit::Drop_agop(" sum(X) + 1", " SUM("));
    // Type letters are read in any case, and an unknown letter gives an empty word.
    EXPECT_EQ("Numeric", ZrddEdit::ExpandType("n"));
    EXPECT_EQ("", ZrddEdit::ExpandType("Q"));
}

// --- property edits ---------------------------------------------------------------------------

// A data item of cu001.cu_name (C(30), id 5) and one of cu001.amount
// (N(10,2), id 6), then one edit request.
class ZrEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f.addItem("cu001", "cu_name", 5));
        ASSERT_TRUE(f.addItem("cu001", "amount", 6));
    }
    bool edit(long long id, const char* property, const char* value, bool rowWrite = false) {
        // Every call starts with a fresh request cursor, so the batch holds this one edit and its
        // answer is the answer for the edit. `rowWrite` fills lsetrowprp, which tells the editor
        // that the edit is part of writing a whole row.
        f.requests();
        f.request({{"crectype", Value::character("D")},
                   {"caction", Value::character("E")},
                   {"nmdxid", Value::numeric(Decimal::fromInt(id))},
                   {"cproperty", Value::character(property)},
                   {"cvalue", memo(value)},
                   {"lsetrowprp", Value::logical(rowWrite)}});
        return f.editor().ZRDDEDIT();
    }
    db::Cursor& item(const char* rptexp = "CU001.CU_NAME") { return itemOf(f, rptexp); }
    QString lastLog() {
        const QStringList log = f.logLines();
        // An entry reads date, time, message, carriage return, caller. Skipping two
        // blank-separated words and cutting at the first carriage return leaves the message alone.
        return log.isEmpty() ? QString() : log.back().section(' ', 2).section('\r', 0, 0);
    }
    ZrFixture f;
};

TEST_F(ZrEdit, AcceptedAndRefusedValues) {
    // The cases run in order on the same two items and build on each other. RDI_FILTER becomes "O"
    // and must still be "O" after the refused empty value. The IID case renumbers item 5 to 12, so
    // the cases after it use 12. In row-write mode an empty width and an unknown property are
    // skipped without an error; as single edits both are refused.
    const struct {
        long long id;
        const char* property;
        const char* value;
        bool rowWrite;
        const char* field;
        const char* stored;  // the field's text afterwards
        const char* logged;  // "" none
    } cases[] = {
        {5, "RDI_FILTER", "y", false, "rdi_filter", "Y",
         "Invalid value (y)  for Property RDI_FILTER. for Data Item Cu001 Cu_name."},
        {5, "RDI_FILTER", "YES", false, "rdi_filter", "Y", ""},
        {5, "RDI_FILTER", "O", false, "rdi_filter", "O", ""},
        {5, "RDI_FILTER", "", false, "rdi_filter", "O",
         "Invalid value (empty string)  for Property RDI_FILTER. for Data Item Cu001 Cu_name."},
        {5, "RDI_NULLOK", "YES", false, "rdi_nullok", "F",
         "Invalid Value type (YES) for Property RDI_NULLOK for Data Item Cu001 Cu_name."},
        {5, "RDI_NULLOK", "y", false, "rdi_nullok", "T", ""},
        {6, "RDI_INPICT", "@!XX", false, "rdi_inpict", "9999999.99",
         "Invalid value (@!XX) for property RDI_INPICT for Data Item Cu001 Amount."},
        {6, "RDI_DEC", "3", false, "rdi_dec", "3", ""},
        {5, "RDI_DEC", "3", false, "rdi_dec", "0",
         "Decimals not supported for non-numeric Data Items for Data Item Cu001 Cu_name."},
        {5, "RDI_RPTWID", "", true, "rdi_rptwid", "30", ""},
        {5, "RDI_RPTWID", "", false, "rdi_rptwid", "30",
         "Report Width is required for Data Item Cu001 Cu_name."},
        {5, "RDI_RPTWID", "x1", false, "rdi_rptwid", "30",
         "Invalid Value type for Property RDI_RPTWID for Data Item Cu001 Cu_name."},
        {5, "IID", "12", false, "iid", "12", ""},
        {12, "RDI_DESC", "", true, "rdi_desc", "", ""},
        {12, "RDI_ALIAS1", "cu1", false, "rdi_alias1", "CU001",
         "You may not use these Characters:cu in Alias names for Data Item Cu001 Cu_name."},
        {12, "RDI_RPTEXP", "", false, "rdi_rptexp", "CU001.CU_NAME",
         "Report Expression is required for Data Item Cu001 Cu_name."},
        {12, "RDI_COLOUR", "x", false, "rdi_name", "Cu001 Cu_name",
         "Unsupportted Property: RDI_COLOUR for Data Item Cu001 Cu_name."},
        {12, "RDI_COLOUR", "x", true, "rdi_name", "Cu001 Cu_name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.value);
        // The log keeps growing over the cases, so a silent edit is recognised by an unchanged
        // number of lines.
        const int before = f.logLines().size();
        // An edit succeeds exactly when no message is expected for it.
        EXPECT_EQ(QString(c.logged).isEmpty(), edit(c.id, c.property, c.value, c.rowWrite));
        // The item is found by its expression and not by its id, because one of the cases changes
        // the id.
        const db::Cursor& it = item(c.id == 6 ? "CU001.AMOUNT" : "CU001.CU_NAME");
        const Value v = it.value(c.field);
        // Logical values are shown as T or F and numbers as digits, so that one text column can
        // hold the expected value for every kind of field.
        const QString shown = v.type() == Type::Logical ? (v.asBool() ? "T" : "F")
                              : v.isNumber()            ? QString::number(v.asDecimal().scaled(0))
                                                        : text(it, c.field);
        EXPECT_EQ(QString(c.stored), shown);
        if (QString(c.logged).isEmpty())
            EXPECT_EQ(before, f.logLines().size());
        else
            EXPECT_EQ(QString(c.logged), lastLog());
    }
}

TEST_F(ZrEdit, NamesAreCheckedBeforeTheyAreTaken) {
    // The comparison ignores case and covers the edited item itself, so its own name in capitals
    // is already taken. The reserved "F" is recognised in small letters and with a trailing blank
    // as well.
    const struct {
        const char* value;
        const char* logged;
    } cases[] = {{"CU001 CU_NAME", "A Data Item already exists with the name CU001 CU_NAME"},
                 {"Cu001 Amount", "A Data Item already exists with the name Cu001 Amount"},
                 {" Name", "Data Item names may not begin with a Space"},
                 {"=Name", "Data Item names may not begin with ="},
                 {"f", "'F' is a reserved Data Item name"},
                 {"F ", "'F' is a reserved Data Item name"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(edit(5, "RDI_NAME", c.value)) << c.value;
        EXPECT_EQ(QString(c.logged) + " for Data Item Cu001 Cu_name.", lastLog()) << c.value;
        // A refused name must leave the old one in place, which the next case relies on for its
        // message.
        EXPECT_EQ("Cu001 Cu_name", text(item(), "rdi_name"));
    }
    EXPECT_TRUE(edit(5, "RDI_NAME", "Customer name"));
    EXPECT_EQ("Customer name", text(item(), "rdi_name"));
}

TEST_F(ZrEdit, WidthsFollowHeadingsAndPictures) {
    const QString forty(40, 'H');
    // The heading is 40 characters against a width of 30, so the report width and the data width
    // both grow to 40.
    EXPECT_TRUE(edit(5, "RDI_HDR1", forty.toUtf8().constData()));
    EXPECT_EQ(40, number(item(), "rdi_rptwid"));
    EXPECT_EQ(40, number(item(), "rdi_datwid"));
    // A heading 2 that is an expression keeps the width as it is.
    EXPECT_TRUE(edit(6, "RDI_HDR2", "&cu001.city"));
    EXPECT_TRUE(edit(6, "RDI_HDR1", forty.toUtf8().constData()));
    EXPECT_EQ(12, number(item("CU001.AMOUNT"), "rdi_rptwid"));
    // An output picture of 15 characters widens; a function code alone does not.
    EXPECT_TRUE(edit(6, "RDI_OTPICT", "999,999,999.99"));
    // The picture's own length decides: 14 characters raise the width from 12 to 14. With "@$" the
    // blank and the function code are not counted, but the currency sign takes one more place,
    // which makes 15.
    EXPECT_EQ(14, number(item("CU001.AMOUNT"), "rdi_rptwid"));
    EXPECT_TRUE(edit(6, "RDI_OTPICT", "@$ 999,999,999.99"));
    EXPECT_EQ(15, number(item("CU001.AMOUNT"), "rdi_rptwid"));
    // A width set by hand is the starting point here. "@!" has no characters to count, so both
    // widths remain 45.
    EXPECT_TRUE(edit(5, "RDI_RPTWID", "45"));
    EXPECT_TRUE(edit(5, "RDI_OTPICT", "@!"));
    EXPECT_EQ(45, number(item(), "rdi_rptwid"));
    EXPECT_EQ(45, number(item(), "rdi_datwid"));
}

TEST_F(ZrEdit, TypeChangesResetTheItem) {
    // The cases follow one another on the same item: number 6 goes from numeric to date, number,
    // number, character and logical. Whole words are read by their first letter, and both
    // "Integer" and "B" end as "N". Only numbers are subtotalled, and decimals go back to 0 each
    // time.
    const struct {
        long long id;
        const char* value;
        const char* type;
        const char* subtot;
        const char* hdjust;
        long long dec, minWidth;
    } cases[] = {{5, "N", "N", "Y", "R", 0, 13},      {6, "D", "D", "N", "R", 0, 8},
                 {6, "Integer", "N", "Y", "R", 0, 0}, {6, "B", "N", "Y", "R", 0, 0},
                 {6, "c", "C", "N", "L", 0, 0},       {6, "L", "L", "N", "L", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(edit(c.id, "RDI_FLDTYP", c.value));
        const db::Cursor& it = item(c.id == 6 ? "CU001.AMOUNT" : "CU001.CU_NAME");
        EXPECT_EQ(QString(c.type), text(it, "rdi_fldtyp"));
        EXPECT_EQ(QString(c.subtot), text(it, "rdi_subtot"));
        EXPECT_EQ(QString(c.hdjust), text(it, "rdi_hdjust"));
        EXPECT_EQ(c.dec, number(it, "rdi_dec"));
        // The width is checked as a lower bound only; a minimum of 0 therefore asks for nothing in
        // that case.
        EXPECT_LE(c.minWidth, number(it, "rdi_rptwid"));
        EXPECT_FALSE(it.logical("rdi_dftval"));
    }
    // "C" to "N" empties an input picture that began with "@!".
    EXPECT_TRUE(edit(5, "RDI_FLDTYP", "C"));
    EXPECT_TRUE(edit(5, "RDI_INPICT", "@!XXX"));
    EXPECT_TRUE(edit(5, "RDI_FLDTYP", "Y"));
    EXPECT_EQ("", text(item(), "rdi_inpict"));
    EXPECT_EQ("N", text(item(), "rdi_fldtyp"));
}

TEST_F(ZrEdit, NewReportExpressionMovesItsDependants) {
    ASSERT_TRUE(f.addItem("cu001", "city", 8));
    EXPECT_TRUE(edit(8, "RDI_RPTEXP", "CU001.FIRST_NAME"));
    // The item can only be found by its new expression from here on; the old one, CU001.CITY, is
    // no longer stored.
    const db::Cursor& it = item("CU001.FIRST_NAME");
    // Sort, search and report form expressions follow the new report expression, and so does the
    // work name. The tag belonged to the old field, so it is emptied and the item no longer counts
    // as optimised.
    EXPECT_EQ("CU001.FIRST_NAME", text(it, "rdi_srtexp"));
    EXPECT_EQ("CU001.FIRST_NAME", text(it, "rdi_whrexp"));
    EXPECT_FALSE(it.logical("rdi_optimz"));
    EXPECT_EQ("", text(it, "rdi_tag"));
    EXPECT_EQ("FIRST_NAME", text(it, "rdi_fldnam"));
    EXPECT_EQ("FIRST_NAME", text(it, "rdi_frxexp"));
    // The sort width is brought into line with the report width.
    EXPECT_EQ(number(it, "rdi_rptwid"), number(it, "rdi_srtwid"));
}

TEST_F(ZrEdit, ValidClauseRules) {
    // cu_no's generated look-up: another clause clears the flag.
    ASSERT_TRUE(f.addItem("cu001", "cu_no", 7));
    // Makes sure the flag is set to begin with; otherwise finding it cleared after the edit would
    // mean nothing.
    EXPECT_TRUE(item("CU001.CU_NO").logical("rdi_dftval"));
    EXPECT_TRUE(edit(7, "RDI_VALID", "!EMPTY(CU001.CU_NO)"));
    EXPECT_FALSE(item("CU001.CU_NO").logical("rdi_dftval"));
    EXPECT_EQ("!EMPTY(CU001.CU_NO)", text(item("CU001.CU_NO"), "rdi_valid"));
    // The item has to be logical before its clause is refused for that reason.
    EXPECT_TRUE(edit(6, "RDI_FLDTYP", "L"));
    EXPECT_FALSE(edit(6, "RDI_VALID", "x"));
    EXPECT_EQ("Logicals Data Items do not support Valid clauses for Data Item Cu001 Amount.",
              lastLog());
}

TEST_F(ZrEdit, FindingNeedsAnIdOrAName) {
    // Three edits in one batch: one with neither id nor name, one with an id that no item has, and
    // one that gives the name in small letters and succeeds.
    f.requests();
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("E")},
               {"cproperty", Value::character("RDI_DESC")},
               {"cvalue", memo("x")}});
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("E")},
               {"nmdxid", Value::numeric(Decimal::fromInt(99))},
               {"cproperty", Value::character("RDI_DESC")},
               {"cvalue", memo("x")}});
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("E")},
               {"crdi_name", Value::character("cu001 amount")},
               {"cproperty", Value::character("RDI_DESC")},
               {"cvalue", memo("By name")}});
    EXPECT_FALSE(f.editor().ZRDDEDIT());
    const QStringList log = f.logLines();
    // 2 boilerplate lines and one entry for each of the two failed requests; the third leaves no
    // trace in the log.
    ASSERT_EQ(4, log.size());
    EXPECT_TRUE(log[2].contains("Please specify either a nMDXID or a cRdi_name."));
    EXPECT_TRUE(log[3].contains("MDXID 99 not found."));
    EXPECT_EQ("By name", text(item("CU001.AMOUNT"), "rdi_desc"));
}

TEST_F(ZrEdit, DeleteLeavesABlankMarkedRow) {
    f.requests();
    f.request({{"crectype", Value::character("D")},
               {"caction", Value::character("D")},
               {"nmdxid", Value::numeric(Decimal::fromInt(5))}});
    EXPECT_TRUE(f.editor().ZRDDEDIT());
    db::Session s(f.location());
    // Makes rows marked as deleted visible to this session. Without it the scan would pass over
    // the very row the test is about.
    s.setDeleted(false);
    db::Cursor& it = s.use(kDataItemTable);
    long long deleted = 0;
    it.scan([&](db::Cursor& row) {
        if (!row.isDeleted()) return;
        ++deleted;
        // Every field is emptied, the id and the name included, so a blank row cannot be found
        // again by either of them.
        for (int i = 0; i < row.fieldCount(); ++i) EXPECT_TRUE(row.value(i).isEmpty()) << i;
    });
    EXPECT_EQ(1, deleted);
    // The row is marked but not packed, so the table still holds both records.
    EXPECT_EQ(2, it.recordCount());
}

// --- renames inside the saved requests --------------------------------------------------------

QString set(std::initializer_list<std::pair<const char*, QJsonValue>> values) {
    // Builds one saved set of variables as compact JSON, the form in which the memo fields of a
    // request hold them.
    QJsonObject o;
    for (const auto& [k, v] : values) o.insert(k, v);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

class ZrRename : public ZrEdit {
  protected:
    void SetUp() override {
        // The data items come first, because the edits in these tests rename item 5, whose name
        // the requests below refer to.
        ZrEdit::SetUp();
        db::Session s(f.location());
        const QString old = "Cu001 Cu_name";
        // Both request tables get the same request. The old name stands in places a rename must
        // reach and in places it must leave alone: behind the count, as fld_key has two names for
        // a count of 1, and as the value of a filter whose operator is not "Data_Item".
        for (const char* table : {kRequestTable, "rpt_rqst2"}) {
            db::Cursor& rq = s.use(table);
            rq.append(
                {{"rq_name", Value::character("Customers")},
                 {"out_gstyle", Value::character("1")},
                 {"rq_fldvars", Value::memo(set({{"fld_cnt", 1},
                                                 {"fld_key", QJsonArray{old, old}},
                                                 {"fld_width", QJsonArray{10}}})
                                                .toStdString())},
                 {"rq_srtvars", Value::memo(set({{"srt_cnt", 0},
                                                 {"srt_key", QJsonArray{old}},
                                                 {"srt_avlkey", QJsonArray{"", old}}})
                                                .toStdString())},
                 {"rq_fltvars", Value::memo(set({{"flt_cnt", 2},
                                                 {"flt_key", QJsonArray{old, "Cu001 Amount"}},
                                                 {"flt_vop", QJsonArray{"=", "Data_Item"}},
                                                 {"flt_val", QJsonArray{old, old}}})
                                                .toStdString())},
                 {"rq_calvars",
                  Value::memo(set({{"cal_cnt", 1}, {"cal_key", QJsonArray{old}}}).toStdString())}});
        }
    }
    QJsonObject vars(const char* table, const char* field) {
        // Read through a new session, so the result is what has been written to the table.
        db::Session s(f.location());
        db::Cursor& rq = s.use(table);
        rq.goTop();
        return QJsonDocument::fromJson(QByteArray::fromStdString(rq.text(field))).object();
    }
};

TEST_F(ZrRename, ReachesAllFourSetsInEveryRequestTable) {
    QStringList progress;
    // Each call brings the lines shown so far, and the last set is kept for the check at the end.
    f.editor().renameProgress = [&](const QStringList& lines) { progress = lines; };
    EXPECT_TRUE(edit(5, "RDI_NAME", "Customer name"));
    const QString fresh = "Customer name", old = "Cu001 Cu_name";
    for (const char* table : {kRequestTable, "rpt_rqst2"}) {
        SCOPED_TRACE(table);
        const QJsonObject fld = vars(table, "rq_fldvars");
        EXPECT_EQ((QJsonArray{fresh, old}), fld.value("fld_key").toArray());  // only fld_cnt
        EXPECT_EQ((QJsonArray{10}), fld.value("fld_width").toArray());        // kept
        const QJsonObject srt = vars(table, "rq_srtvars");
        // The count for sorts is 0, so the chosen sort keys are not touched. The list of available
        // keys does not go by that count and gets the new name.
        EXPECT_EQ((QJsonArray{old}), srt.value("srt_key").toArray());
        EXPECT_EQ((QJsonArray{"", fresh}), srt.value("srt_avlkey").toArray());
        const QJsonObject flt = vars(table, "rq_fltvars");
        // The second key is another item's name and stays. Of the values only the second changes,
        // since its operator "Data_Item" makes it the name of an item; the first, compared with
        // "=", is plain text that happens to read the same.
        EXPECT_EQ((QJsonArray{fresh, "Cu001 Amount"}), flt.value("flt_key").toArray());
        EXPECT_EQ((QJsonArray{old, fresh}), flt.value("flt_val").toArray());
        EXPECT_EQ((QJsonArray{fresh}), vars(table, "rq_calvars").value("cal_key").toArray());
    }
    EXPECT_EQ(fresh, text(item(), "rdi_name"));
    EXPECT_TRUE(progress.contains(" Request Customers  Updated !   "));
}

TEST_F(ZrRename, ChangesNothingWhileAnotherUserHoldsARequestTable) {
    db::Session other(f.location());
    // One locked table out of two. The lock lasts as long as this session holds it, through the
    // whole failed rename.
    ASSERT_TRUE(other.use("rpt_rqst2").lockTable());
    EXPECT_FALSE(edit(5, "RDI_NAME", "Customer name"));
    EXPECT_EQ(
        "Could not lock Request File rpt_rqst2 when updating Data Item name for Data Item "
        "Cu001 Cu_name.",
        lastLog());
    // The item keeps its name along with the requests. A rename that had changed only one side
    // would leave requests pointing at a name no item has.
    EXPECT_EQ("Cu001 Cu_name", text(item(), "rdi_name"));
    // The table that was free must be unchanged as well, so all request tables have to be locked
    // before the first one is written.
    for (const char* table : {kRequestTable, "rpt_rqst2"})
        EXPECT_EQ("Cu001 Cu_name",
                  vars(table, "rq_calvars").value("cal_key").toArray()[0].toString())
            << table;
    // Released, the same rename goes through.
    other.cursor("rpt_rqst2").unlock();
    EXPECT_TRUE(edit(5, "RDI_NAME", "Customer name"));
    EXPECT_EQ("Customer name",
              vars("rpt_rqst2", "rq_calvars").value("cal_key").toArray()[0].toString());
}

// --- joins
// ----------------------------------------------------------------------------------------

TEST(ZrJoins, AddsAJoinOnceInTheOrderGiven) {
    ZrFixture f;
    f.openTables();
    // Opened here under the report writer's alias, so that the test can read the rows through the
    // same session.
    f.session().use(kJoinTable, "Rpt_Join");
    // Adds one join in a batch of its own; the answer is that of the batch.
    const auto join = [&](const char* a1, const char* a2, const char* condition) {
        f.requests();
        f.request({{"crectype", Value::character("J")},
                   {"caction", Value::character("A")},
                   {"calias1", memo(a1)},
                   {"calias2", memo(a2)},
                   {"cjoin_cond", memo(condition)},
                   {"nmdxid", Value::numeric(Decimal::fromInt(9))}});
        return f.editor().ZRDDEDIT();
    };
    // The aliases are stored in capitals. The condition is divided at AND: the two sides of the
    // comparison become the keys, in the order of the aliases, and "Cu001.City = 'X'" is kept as
    // the further condition.
    EXPECT_TRUE(join("ve001", "cu001", "Ve001.Cu_no = Cu001.Cu_no AND Cu001.City = 'X'"));
    db::Cursor& j = f.session().cursor("Rpt_Join");
    j.goTop();
    EXPECT_EQ("VE001", text(j, "alias1"));
    EXPECT_EQ("VE001s", text(j, "alias1long"));
    EXPECT_EQ("Ve001.Cu_no", text(j, "alias1key"));
    EXPECT_EQ("Cu001.Cu_no", text(j, "alias2key"));
    EXPECT_EQ("Cu001.City = 'X'", text(j, "alias2wher"));
    EXPECT_EQ(9, number(j, "iid"));
    // The same pair in the same order is refused, although this condition is shorter and the
    // aliases are now written in capitals: the pair of aliases decides.
    EXPECT_FALSE(join("VE001", "CU001", "Ve001.Cu_no = Cu001.Cu_no"));
    EXPECT_TRUE(f.logLines().back().contains("Join VE001<>CU001 Already exists. Add Cancelled."));
    // The opposite order counts as a different join and is added.
    EXPECT_TRUE(join("cu001", "ve001", "Cu001.Cu_no = Ve001.Cu_no"));
    EXPECT_FALSE(join("cu001", "cu001", "Cu001.Cu_no = Cu001.Cu_no"));
    EXPECT_TRUE(f.logLines().back().contains("Alias1 & 2 must be different. Add Cancelled."));
    // Both aliases have to appear in the condition, and S1 does not.
    EXPECT_FALSE(join("cu001", "s1", "Cu001.Cu_no = 1"));
    EXPECT_TRUE(f.logLines().back().contains("Alias S1 must be referenced in the Join condition"));
    // Two of the five requests were accepted, and the three refused ones left no row behind.
    EXPECT_EQ(2, j.count());
}

}  // namespace
}  // namespace torq::dictionary::testing
