// The Browse utility over a small postal-code table and the user table:
// what the typed name, order, filter and field list open or refuse, who may
// change rows, what the exports hold (deleted rows, chosen rows and fields,
// no secret field, no formula), and what the structure editor keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "shell/browse.h"
#include "shell/ui/brw_frm.h"
#include "support/company_screens.h"
#include "support/other_copy.h"

namespace torq::shell::ui {
namespace {

namespace mb = framework::mb;
namespace fs = std::filesystem;

// Each test gets a company whose tables are filled by the constructor, opens a form with open()
// and drives it through run(). Results are then read from the grid, from the export files or
// through a second session, so a test sees what was really stored and not only what the form says.
class BrowseTest : public testing::CompanyScreensTest {
  protected:
    // The writing session is local, so it has ended before a test opens its first form and cannot
    // stand in the way of an exclusive open.
    BrowseTest() {
        db::Session writer(*context.location);
        db::Cursor& cp = writer.use("cp001");
        // The order of appending fixes the record numbers the tests count on: OTTAWA 1, MONTREAL
        // 2, =SUM(A1) 3, KINGSTON 4. Three of the four are in ON, so the filter on cp101 must
        // leave three rows, one of them deleted. The codes sort differently from the record
        // numbers, which lets a test tell an order from none.
        for (const auto& [city, province, code] :
             std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"OTTAWA", "ON", "K1A0A1"},
                 {"MONTREAL", "QC", "H2X1Y4"},
                 {"=SUM(A1)", "ON", "M5V2T6"},
                 {"KINGSTON", "ON", "K7L3N6"}})
            cp.append({{"cp100", Value::character(city)},
                       {"cp101", Value::character(province)},
                       {"cp103", Value::character(code)}});
        cp.go(4);
        cp.markDeleted();  // KINGSTON
        db::Cursor& users = writer.use("appusers");
        // The prefix HASHSECRET is what the export test searches for, so it must not occur in a
        // field that may be shown.
        for (const char* id : {"SUPERVISOR", "CLERK"})
            users.append({{"cuserid", Value::character(id)},
                          {"cpassword", Value::character(std::string("HASHSECRET-") + id)}});
        // Both sealed texts share the word SEALED for the same search, while mailhost is an open
        // field that has to stay visible beside them.
        setFirstRow("de_mail", {{"mailhost", Value::character("smtp.example.com")},
                                {"smtppass", Value::character("SEALED-SMTP")},
                                {"mailpass", Value::character("SEALED-MAIL")}});
    }

    // Gives null when start() refuses, which is why the tests assert on the result before they
    // touch the form.
    std::unique_ptr<frm_Browse> open() {
        auto form = std::make_unique<frm_Browse>(context, nullptr);
        if (!form->start()) return nullptr;
        return form;
    }

    // Types the entry boxes and presses OK.
    static void run(frm_Browse& form, const QString& table, const QString& filter = {},
                    const QString& fields = {}, const QString& order = {}) {
        // All four boxes are set on every call, so an argument left out clears what the previous
        // run typed. The check boxes are not touched: a tick stays for the next run until the test
        // takes it off.
        form.txtTableName()->setText(table);
        form.txtFilter()->setText(filter);
        form.txtFields()->setText(fields);
        form.txtOrder()->setText(order);
        form.cmdOK()->click();
    }

    static QStringList headers(const framework::ui::cgrid& grid) {
        QStringList out;
        // The grid numbers its columns from 1, unlike the Qt model behind it, which starts at 0.
        for (int c = 1; c <= grid.columnCount(); ++c) out << grid.column(c).header;
        return out;
    }
    // The fields of the grid's columns, in order.
    static QStringList fieldsShown(const framework::ui::cgrid& grid) {
        QStringList out;
        for (int c = 1; c <= grid.columnCount(); ++c) out << grid.column(c).field;
        return out;
    }

    // Reads the texts as displayed, row by row, deleted rows included if the grid shows them. The
    // number counts from 1, so 2 reads model column 1; trimming keeps the padding of character
    // fields out of the comparisons.
    static QStringList column(framework::ui::cgrid& grid, int number) {
        QStringList out;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            out << grid.model()->index(row, number - 1).data().toString().trimmed();
        return out;
    }

    // For "cp001" and "csv" this is exp_cp001.csv in the installation's root folder.
    fs::path exported(const char* table, const char* extension) {
        return exportPath(installation().root(), table, extension);
    }

    static QString readText(const fs::path& file) {
        QFile f(QString::fromStdString(file.string()));
        // A file that cannot be opened reads as an empty text. A check that something is absent
        // therefore needs another beside it that the text holds something.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    // The sheet and shared strings of an .xlsx file, as one text.
    static QString xlsxText(const fs::path& file) {
        // Joining the parts spares the tests from knowing whether a text was stored in the sheet
        // itself or among the shared strings.
        std::string all;
        for (const std::string& name : torq::testing::zipEntryNames(file.string()))
            if (name.ends_with(".xml")) all += torq::testing::zipEntry(file.string(), name);
        return QString::fromStdString(all);
    }

    // The rows of the exported table file, as "field=value;..." lines,
    // deleted rows marked, and its column names.
    static std::vector<std::string> tableFile(const fs::path& file, const std::string& table,
                                              std::vector<std::string>* columns = nullptr) {
        // The file is opened through the database backend directly, without a session, so nothing
        // of the browse form's own field hiding can colour what is read.
        auto backend = db::backend::backendFor(db::DatabaseOptions{});
        auto c = backend->open(file.string(), false);
        // Column names are added to the caller's vector without clearing it, so pass an empty one.
        if (columns) {
            auto info = c->prepare("SELECT name FROM pragma_table_info('" + table + "')");
            while (info->step()) columns->emplace_back(info->columnText(0));
        }
        // The vector gets one element, the row count as text: "3" for a table of three rows. Rows
        // marked deleted are counted like the others.
        std::vector<std::string> rows;
        auto s = c->prepare("SELECT count(*) FROM " + table);
        if (s->step()) rows.push_back(std::to_string(s->columnInt(0)));
        return rows;
    }

    // Built from members of the base fixture, it is destroyed before them, because a derived
    // class's members go first.
    framework::ErrorHandler handler{{&messages, context.location, &app.appGlobals, &app}};
};

// The blanks around the table name and the mixed case and spacing of the field list are
// deliberate: "cp103 , CP100" must still give cp103 and then cp100, in the typed order and not the
// table's.
TEST_F(BrowseTest, AFilterAndAFieldListLimitRowsAndColumnsInTheChosenOrder) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Taken off so that the grid starts on its first row; the second half of the test covers the
    // ticked state.
    form->chkEOF()->setChecked(false);
    run(*form, " cp001 ", "cp101 = \"ON\"", "cp103 , CP100", "1");
    ASSERT_TRUE(form->working());
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(QStringList({"cp103", "cp100"}), fieldsShown(*form->grid()));
    // Order 1 is by postal code; the deleted KINGSTON is shown, marked.
    EXPECT_EQ(QStringList({"OTTAWA", "KINGSTON", "=SUM(A1)"}), column(*form->grid(), 2));
    // K1A0A1, K7L3N6, M5V2T6 is ascending by code. By record number KINGSTON, record 4, would come
    // last, so its second place proves that the order was applied.
    EXPECT_EQ(QStringList({"K1A0A1", "K7L3N6", "M5V2T6"}), column(*form->grid(), 1));
    EXPECT_FALSE(form->grid()->isRowDeleted(1));
    EXPECT_TRUE(form->grid()->isRowDeleted(2));
    EXPECT_EQ(1, form->grid()->nLastRow());
    // family() gives the family that was asked for, not the one the system found, so this holds on
    // a machine without Arial.
    EXPECT_EQ(QFont("Arial", 16).family(), form->grid()->font().family());
    EXPECT_EQ(16, form->grid()->font().pointSize());
    form->cmdCloseGrid()->click();
    EXPECT_FALSE(form->working());
    // Closing the grid must also close the table in the form's session, or the next run would meet
    // it still open.
    EXPECT_FALSE(form->session()->isOpen("cp001"));
    // EOF ticked (as the form opens): the grid starts on the last row.
    form->chkEOF()->setChecked(true);
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    // No filter this time: the last of the four rows is the deleted KINGSTON, and it counts.
    EXPECT_EQ(4, form->grid()->nLastRow());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BrowseTest, NamesWithAFolderAndInvalidFiltersOrFieldsAreRefusedAndNothingOpens) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    struct Case {
        const char* table;
        const char* filter;
        const char* fields;
        const char* message;  // nullptr: none, the focus goes back to the name
    };
    // The cases go from names that reach outside the table list, through names that open nothing,
    // to a good table with a bad filter or field list. The filter with the stray brackets would
    // only balance if it were pasted between brackets, where .T. would let every row through; it
    // has to be refused as typed.
    const Case cases[] = {
        {"../x", "", "", kBrowseFolderRefused},
        {"/etc/passwd", "", "", kBrowseFolderRefused},
        {"QVXDATA\\appusers", "", "", kBrowseFolderRefused},
        {"C:appusers", "", "", kBrowseFolderRefused},
        {"..", "", "", kBrowseFolderRefused},
        {"nosuchtable", "", "", nullptr},
        {"de_setup", "", "", nullptr},
        {"cp001", "SYSTEM(\"rm\")", "", "Unknown function"},
        {"cp001", "nosuch = 1", "", "nosuch"},
        {"cp001", "cp100", "", "Filter must be a logical expression"},
        {"cp001", "cp100 = \"A\") OR (.T.", "", ""},
        {"cp001", "", "cp100,nosuch", "Unknown field in the field list: nosuch"},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the count below is of this case's messages alone.
        messages.shown.clear();
        if (c.message) messages.expect(c.message, mb::kAnswerOk);
        run(*form, c.table, c.filter, c.fields);
        EXPECT_FALSE(form->working()) << c.table << " " << c.filter;
        // The filter and field cases name a real table, so a refusal that comes after the table
        // was opened has to close it again.
        EXPECT_TRUE(form->session()->aliases().empty()) << c.table << " " << c.filter;
        EXPECT_EQ(c.message ? 1u : 0u, messages.shown.size()) << c.table << " " << c.filter;
    }
    // A name that is no table is said on the status bar, the form left as it was.
    run(*form, "nosuchtable");
    // The loop ended on another case, so the unknown name is run once more to make its text the
    // current one.
    EXPECT_EQ(QString("Browse Utility: no table is named \"nosuchtable\"; nothing was opened."),
              window.statusBar()->currentMessage());
}

TEST_F(BrowseTest, ATableMadeAtRunTimeOpensByItsNameWithItsRows) {
    {
        // The inner block ends this session, and with it the hold on both tables, before the form
        // opens the copy.
        db::Session writer(*context.location);
        writer.createTableLike("cp001copy", writer.use("cp001"));
        db::Cursor& copy = writer.use("cp001copy");
        copy.append({{"cp100", Value::character("HULL")}});
    }
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Typed in capitals although the table was made in small letters: the name is matched without
    // regard to case.
    run(*form, "CP001COPY");
    ASSERT_TRUE(form->working());
    // HULL alone shows that the copy took the fields of cp001 but none of its rows.
    EXPECT_EQ(QStringList({"HULL"}), column(*form->grid(), 1));
}

TEST_F(BrowseTest, AnOrderTheTableDoesNotHaveStaysSilent) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Order 1 exists on this table, 99 does not. Unlike a bad filter, a bad order shows no
    // message, yet the table must not stay open either.
    run(*form, "cp001", "", "", "99");
    EXPECT_FALSE(form->working());
    EXPECT_TRUE(form->session()->aliases().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BrowseTest, ANonAdministratorBrowsesAReadOnlyOpenAndChangesNothing) {
    // Set before open(), so the form meets this user from its start.
    app.appGlobals.gcid = "CLERK";
    auto form = open();
    ASSERT_NE(nullptr, form);
    for (auto* box : {form->chkExclusive(), form->chkStructure(), form->chkExportXLS(),
                      form->chkExportCSV(), form->chkExportDBF()})
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
    // Ticked all the same (a box set by other means): still only a browse.
    form->chkExportCSV()->setChecked(true);
    // setChecked() works on a disabled box, where a click would do nothing. A form that went by
    // the ticks alone would now open the editor or write the file.
    form->chkStructure()->setChecked(true);
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    EXPECT_FALSE(fs::exists(exported("cp001", "csv")));
    // Each way of changing a row is tried by itself, since the button, the grid's own methods and
    // the cell editor could each let a change through.
    EXPECT_TRUE(form->grid()->isGridReadOnly());
    EXPECT_FALSE(form->cmdAppend()->isEnabled());
    EXPECT_FALSE(form->grid()->appendRow());
    // A current row is chosen first, so that the refused mark is not merely for want of a row.
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    EXPECT_FALSE(form->grid()->toggleDeleteMark());
    EXPECT_FALSE(form->grid()->model()->flags(form->grid()->model()->index(0, 0)) &
                 Qt::ItemIsEditable);
    // Goes past the grid to the cursor under it: the refusal must come from the way the table was
    // opened, not just from the widgets. The name hides the helper open() for the rest of this
    // test.
    db::Cursor& open = form->session()->cursor("cp001");
    EXPECT_THROW(open.replace("cp100", "CHANGED"), db::DbError);
    form->cmdCloseGrid()->click();
    EXPECT_EQ(QString("OTTAWA"), field("cp001", "cp100"));
}

TEST_F(BrowseTest, AnAdministratorEditsAppendsMarksAndRecalls) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->chkEOF()->setChecked(false);
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    framework::ui::cgrid& grid = *form->grid();
    const QModelIndex first = grid.model()->index(0, 0);
    grid.setCurrentIndex(first);
    // Starts the cell editor; the active control asserted next exists only once a cell is being
    // edited.
    grid.edit(first);
    ASSERT_NE(nullptr, grid.getactivecontrol());
    grid.getactivecontrol()->setValue(Value::character("OTTAWA WEST"));
    // The typed value is written before the row is marked, so that both changes land on record 1.
    EXPECT_TRUE(grid.writebuffer());
    EXPECT_TRUE(grid.toggleDeleteMark());
    EXPECT_TRUE(grid.isRowDeleted(1));
    EXPECT_TRUE(grid.appendRow());
    EXPECT_EQ(5, grid.model()->rowCount());
    // The appended row went to the end as row 5, so model row 3 is still record 4.
    grid.setCurrentIndex(grid.model()->index(3, 0));  // KINGSTON, deleted
    // The same call that marked row 1 recalls this one, because it starts out deleted.
    EXPECT_TRUE(grid.toggleDeleteMark());
    form->cmdCloseGrid()->click();

    // A session of its own, opened after the grid was closed, reads what was stored and not what
    // the form still held.
    db::Session reader(*context.location);
    // Keeps marked rows in reach, as record 1 carries a mark by now.
    reader.setDeleted(false);
    db::Cursor& cp = reader.use("cp001");
    EXPECT_EQ(5, cp.recordCount());
    cp.go(1);
    EXPECT_EQ("OTTAWA WEST", cp.text("cp100"));
    EXPECT_TRUE(cp.isDeleted());
    cp.go(4);
    EXPECT_FALSE(cp.isDeleted());
}

// The grid as a user meets it: the heads are the fields' captions (their
// names beside them when pointed at), the same at every opening, and each
// wide enough for its caption; a row appended is typed into at once, and
// Return keeps the typing in the grid.
TEST_F(BrowseTest, TheGridIsHeadedByCaptionsAndAnAppendedRowTakesTypingAtOnce) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Typing and focus need a shown, active window; the other tests call the widgets directly and
    // do without.
    form->show();
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    // One reference serves both openings, since the form keeps the same grid widget when a table
    // is closed.
    framework::ui::cgrid& grid = *form->grid();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        run(*form, "cp001", "", "cp100,cp101");
        ASSERT_TRUE(form->working());
        QCoreApplication::processEvents();
        EXPECT_EQ(QStringList({"City", "Province or State"}), headers(grid));
        EXPECT_EQ(QString("cp100"), grid.column(1).headerTip);
        // The width is measured in the header's own font, as the cells may use a larger one.
        // columnWidth() counts from 0 and column() from 1, hence the c - 1.
        const QFontMetrics heads(grid.horizontalHeader()->font());
        for (int c = 1; c <= grid.columnCount(); ++c)
            EXPECT_GE(grid.columnWidth(c - 1), heads.horizontalAdvance(grid.column(c).header))
                << grid.column(c).header.toStdString();
        form->cmdCloseGrid()->click();
    }
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    // A real mouse press moves the focus as it would for a user, which a call of click() would not
    // show.
    QTest::mouseClick(form->cmdAppend(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The keys go to whatever has the focus, so the test never picks the editor itself; that is
    // the point being checked.
    ASSERT_NE(nullptr, QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), "HULL");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->working());
    // Had the focus stayed in the entry box, HULL would have been typed into the table name.
    EXPECT_EQ(QString("cp001"), form->txtTableName()->text().trimmed());
    form->cmdCloseGrid()->click();
    EXPECT_FALSE(form->working());
    db::Session reader(*context.location);
    db::Cursor& cp = reader.use("cp001");
    // An appended row is the last record, so the bottom of the table is where the typing must have
    // arrived.
    cp.goBottom();
    EXPECT_EQ("HULL", cp.text("cp100"));
}

TEST_F(BrowseTest, ExportsWriteEachTickedFileWithTheChosenRowsAndFieldsDeletedOnesIncluded) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->chkExportXLS()->setChecked(true);
    form->chkExportCSV()->setChecked(true);
    run(*form, "cp001", "cp101 = \"ON\"", "cp100,cp103");
    // An export does its work within the click and leaves no grid and no open table behind.
    EXPECT_FALSE(form->working());
    EXPECT_FALSE(form->session()->isOpen("cp001"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(exported("cp001", "db")));
    const QString csv = readText(exported("cp001", "csv"));
    const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
    // One heading and the three ON rows, the deleted KINGSTON among them. Empty parts are skipped
    // because the text ends with a line break.
    ASSERT_EQ(4, lines.size()) << csv.toStdString();
    EXPECT_EQ(QString("cp100,cp103"), lines[0]);
    EXPECT_TRUE(csv.contains("KINGSTON,K7L3N6"));
    EXPECT_FALSE(csv.contains("MONTREAL"));
    for (const QString& line : lines) EXPECT_EQ(1, line.count(',')) << line.toStdString();
    // A text that a spreadsheet would run as a formula stays a text.
    EXPECT_TRUE(csv.contains("'=SUM(A1)"));
    const QString sheet = xlsxText(exported("cp001", "xlsx"));
    EXPECT_TRUE(sheet.contains("KINGSTON"));
    EXPECT_TRUE(sheet.contains("K7L3N6"));
    EXPECT_FALSE(sheet.contains("MONTREAL"));
    EXPECT_TRUE(sheet.contains("=SUM(A1)"));
    // In a workbook an f element holds a formula, so its absence shows that the cell was written
    // as plain text.
    EXPECT_FALSE(sheet.contains("<f>"));
    // The status bar names what was written and where.
    EXPECT_EQ(QString("Browse Utility: exp_cp001.xlsx, exp_cp001.csv written in %1.")
                  .arg(QString::fromStdString(installation().root().string())),
              window.statusBar()->currentMessage());
    // No temporary file is left beside them.
    for (const fs::directory_entry& e : fs::directory_iterator(installation().root()))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".part"));

    // The ticks outlast a run, so the first two formats are taken off to leave the table file
    // alone.
    form->chkExportXLS()->setChecked(false);
    form->chkExportCSV()->setChecked(false);
    form->chkExportDBF()->setChecked(true);
    run(*form, "cp001", "cp101 = \"ON\"", "cp100,cp103");
    std::vector<std::string> columns;
    // OTTAWA, =SUM(A1) and KINGSTON make three; the row marked deleted goes into the table file
    // too.
    EXPECT_EQ(std::vector<std::string>({"3"}),
              tableFile(exported("cp001", "db"), "cp001", &columns));
    EXPECT_NE(columns.end(), std::find(columns.begin(), columns.end(), "cp103"));
    // cp101 was used in the filter but not chosen as a field: filtering on a field must not bring
    // it into the file.
    EXPECT_EQ(columns.end(), std::find(columns.begin(), columns.end(), "cp101"));
}

TEST_F(BrowseTest, AFailedExportSaysWhyAndKeepsTheFileThatWasThere) {
    // The export is first written under a temporary name, here .exp_cp001.csv.part, beside the
    // final file. Blocking that name makes the write fail before the old file is touched.
    const fs::path csv = exported("cp001", "csv");
    {
        // The block closes the file, which puts "old" on disk before the form runs.
        QFile f(QString::fromStdString(csv.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // A folder where the temporary file would go makes the write fail.
    fs::create_directories(csv.parent_path() / ("." + csv.filename().string() + ".part") / "x");
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->chkExportCSV()->setChecked(true);
    messages.expect("could not be written", mb::kAnswerOk);
    run(*form, "cp001");
    EXPECT_EQ(QString("old"), readText(csv));
}

TEST_F(BrowseTest, SecretFieldsAreNeverShownFilteredOnOrExported) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    run(*form, "appusers");
    ASSERT_TRUE(form->working());
    EXPECT_FALSE(fieldsShown(*form->grid()).contains("cpassword"));
    // The open field is checked as well, for an empty grid would also lack the secret one.
    EXPECT_TRUE(fieldsShown(*form->grid()).contains("cuserid"));
    form->cmdCloseGrid()->click();
    run(*form, "de_mail");
    ASSERT_TRUE(form->working());
    EXPECT_TRUE(fieldsShown(*form->grid()).contains("mailhost"));
    EXPECT_FALSE(fieldsShown(*form->grid()).contains("smtppass"));
    EXPECT_FALSE(fieldsShown(*form->grid()).contains("mailpass"));
    form->cmdCloseGrid()->click();

    messages.expect("Unknown field in the field list: cpassword", mb::kAnswerOk);
    run(*form, "appusers", "", "cuserid,cpassword");
    messages.expect("cpassword", mb::kAnswerOk);
    // The $ operator asks whether one text is contained in another. If it were answered, the rows
    // shown would tell something about the hidden field, so the filter must treat the field as
    // unknown.
    run(*form, "appusers", "\"HASH\" $ cpassword");
    EXPECT_FALSE(form->working());

    form->chkExportXLS()->setChecked(true);
    form->chkExportCSV()->setChecked(true);
    form->chkExportDBF()->setChecked(true);
    // No field list is given, so this covers the default choice of fields, where a secret one
    // would slip in unasked.
    for (const char* table : {"appusers", "de_mail"}) run(*form, table);
    for (const char* table : {"appusers", "de_mail"}) {
        const QString csv = readText(exported(table, "csv"));
        // Guards the searches below, which would pass on a missing or empty file.
        EXPECT_FALSE(csv.isEmpty()) << table;
        const QString sheet = xlsxText(exported(table, "xlsx"));
        EXPECT_FALSE(sheet.isEmpty()) << table;
        // Both the field names and the stored values are searched for: a heading without its
        // values would already be wrong.
        for (const char* secret : {"HASHSECRET", "cpassword", "SEALED", "smtppass", "mailpass"}) {
            EXPECT_FALSE(csv.contains(secret)) << table << " " << secret;
            EXPECT_FALSE(sheet.contains(secret)) << table << " " << secret;
        }
        // Declared inside the loop so that each table starts with an empty list.
        std::vector<std::string> columns;
        tableFile(exported(table, "db"), table, &columns);
        for (const char* secret : {"cpassword", "smtppass", "mailpass"})
            EXPECT_EQ(columns.end(), std::find(columns.begin(), columns.end(), secret)) << table;
    }
    EXPECT_TRUE(readText(exported("appusers", "csv")).contains("CLERK"));
}

TEST_F(BrowseTest, TheStructureEditorAddsAFieldThatStaysAndNeverDropsADeclaredOne) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->chkStructure()->setChecked(true);
    form->chkExportCSV()->setChecked(true);  // ignored beside the editor
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    // Changing the fields needs the table exclusively, so the editor opens it that way.
    EXPECT_TRUE(form->session()->cursor("cp001").isExclusive());
    QTableWidget& list = *form->structureList();
    // Counted and not written as a number, so the test holds when fields are declared later. It
    // also serves as the index of the first added row, because rows count from 0.
    const int declared = list.rowCount();
    list.setCurrentCell(0, 0);  // cp100, declared
    EXPECT_FALSE(form->cmdRemoveField()->isEnabled());
    // Clicking a disabled button does nothing, and the unchanged row count confirms it.
    form->cmdRemoveField()->click();
    EXPECT_EQ(declared, list.rowCount());

    form->txtNewField()->setText("cpnote");
    form->cboNewType()->setCurrentText("C");
    form->spnNewWidth()->setValue(12);
    form->cmdAddField()->click();
    // Asserted, as the next lines read items of the new row that would be null without it.
    ASSERT_EQ(declared + 1, list.rowCount());
    EXPECT_EQ(QString("cpnote"), list.item(declared, 0)->text());
    EXPECT_EQ(QString("added"), list.item(declared, 4)->text());
    // A name the table has is refused with the engine's reason.
    messages.expect("could not be added", mb::kAnswerOk);
    form->txtNewField()->setText("cp100");
    form->cmdAddField()->click();
    form->cmdCloseStructure()->click();
    EXPECT_FALSE(form->working());
    EXPECT_FALSE(fs::exists(exported("cp001", "csv")));

    // The new column is there for the next open, of this form and another.
    form->chkStructure()->setChecked(false);
    // With the structure box still ticked the next run would open the editor, and with this one it
    // would export and show no grid.
    form->chkExportCSV()->setChecked(false);
    run(*form, "cp001");
    ASSERT_TRUE(form->working());
    EXPECT_TRUE(fieldsShown(*form->grid()).contains("cpnote"));
    form->cmdCloseGrid()->click();
    // The first form lets go before the second opens, because the editor further down needs the
    // table to itself.
    form->release();
    auto again = open();
    run(*again, "cp001");
    EXPECT_TRUE(fieldsShown(*again->grid()).contains("cpnote"));
    again->cmdCloseGrid()->click();

    // A field added at run time can go again.
    again->chkStructure()->setChecked(true);
    run(*again, "cp001");
    // The added field took the place after the declared ones, so its row index equals their count.
    again->structureList()->setCurrentCell(declared, 0);
    EXPECT_TRUE(again->cmdRemoveField()->isEnabled());
    again->cmdRemoveField()->click();
    EXPECT_EQ(declared, again->structureList()->rowCount());
    again->cmdCloseStructure()->click();
}

TEST_F(BrowseTest, TheEditorIsRefusedWhileAnotherProcessHasTheTableOpen) {
    // A second process on the same installation and company folder, so the clash is between
    // processes and not between two sessions of this one.
    testing::OtherCopy other(installation().root(), context.location->folder());
    ASSERT_EQ("ok", other.send("use cp001"));
    auto form = open();
    ASSERT_NE(nullptr, form);
    // The editor's exclusive open is what collides with the other process.
    form->chkStructure()->setChecked(true);
    // Without an order the refusal says why.
    messages.expect("in use by another user or process", mb::kAnswerOk);
    run(*form, "cp001");
    EXPECT_FALSE(form->working());
    EXPECT_TRUE(form->session()->aliases().empty());
    // With one the refusal is silent.
    messages.shown.clear();
    // Order 1 is one the table has, so the silence cannot come from an unknown order.
    run(*form, "cp001", "", "", "1");
    EXPECT_FALSE(form->working());
    EXPECT_TRUE(messages.shown.empty());
    // Once the other process closes the table the same form succeeds, which shows that the two
    // refusals left nothing locked or half open.
    ASSERT_EQ("ok", other.send("close cp001"));
    run(*form, "cp001");
    EXPECT_TRUE(form->working());
    form->cmdCloseStructure()->click();
}

}  // namespace
}  // namespace torq::shell::ui
