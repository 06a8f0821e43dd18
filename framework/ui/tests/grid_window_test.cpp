// The grid over a table larger than its window: rows far down read by key
// (middle, end, Page Down, End), a search that jumps the window to a key,
// and rows another user adds or removes while the grid is open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <set>

#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

using namespace torq;
using namespace torq::framework::ui;

namespace {

// Far more rows than the grid keeps or reads on from its window.
constexpr int kRows = 9000;

// The part number of row i (0-based) in key order: appended out of order,
// so record numbers and key order differ.
std::string partOf(int i) {
    return "K" + std::to_string(100000 + i);
}

class GridWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        using F = db::FieldDecl;
        auto c = std::make_shared<db::Catalogue>();
        c->declare(db::DatabaseKind::Company,
                   {"gw001",
                    {F::character("gw101", 10, "Part"), F::numeric("gw102", 8, 0, "Number")},
                    {{"GW001A", "gw101"}}});
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path root = dir.path().toStdString();
        installation.emplace(root, c, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        session = std::make_unique<db::Session>(*location);
        {
            db::Session::Transaction unit(*session);
            db::Cursor& t = session->use("gw001", "fill");
            // Odd rows first, then even ones.
            for (int pass = 0; pass < 2; ++pass)
                for (int i = 1 - pass; i < kRows; i += 2)
                    t.append({{"gw101", Value::character(partOf(i))},
                              {"gw102", Value::numeric(Decimal::fromInt(i))}});
            unit.commit();
            session->close("fill");
        }
        cursor = &session->use("gw001");
        cursor->setOrder("GW001A");
        cursor->goTop();
        grid = new cgrid(&window);
        window.resize(500, 300);
        grid->resize(500, 300);
        grid->clock = [this] { return now; };
    }

    void show() {
        grid->setRecordSource(cursor);
        grid->setreadonly(true);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        grid->setFocus();
    }

    QString part(int row) const {
        return grid->model()->data(grid->model()->index(row, 0)).toString().trimmed();
    }
    QString currentPart() const { return part(grid->currentIndex().row()); }

    // Every row the grid shows, read from `from` to the end.
    std::vector<QString> readOn(int from) const {
        std::vector<QString> out;
        for (int r = from; r < grid->model()->rowCount(); ++r) out.push_back(part(r));
        return out;
    }

    QTemporaryDir dir;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    std::unique_ptr<db::Session> session;
    db::Cursor* cursor = nullptr;
    QWidget window;
    cgrid* grid = nullptr;
    double now = 1000;
};

}  // namespace

// The count is the table's; any row, read in any order of jumps, is the
// row at that place in the key's order.
TEST_F(GridWindowTest, RowsAnywhereInTheListAreTheRowsAtThatPlace) {
    show();
    ASSERT_EQ(kRows, grid->model()->rowCount());
    EXPECT_TRUE(grid->rowsCounted());
    for (int row : {0, kRows - 1, kRows / 2, kRows / 2 - 1, 3, kRows - 70, 5000, 4999, 2047,
                    kRows / 3, kRows - 1, 0})
        EXPECT_EQ(QString::fromStdString(partOf(row)), part(row)) << "row " << row;
    // Following the current row moves the cursor onto the same row.
    grid->setCurrentIndex(grid->model()->index(kRows / 2, 0));
    EXPECT_EQ(partOf(kRows / 2), cursor->text("gw101"));
    EXPECT_EQ(kRows / 2, grid->rowOfId(cursor->recno()));
}

// A jump far into a table reads the rows at that place in one query, in
// every order, under a filter and with a row removed, as a walk finds them.
TEST_F(GridWindowTest, AFarJumpOverATableFindsTheRowsAtThatPlaceInEveryOrder) {
    cursor->go(8);
    cursor->markDeleted();
    const auto walked = [&](CursorRowSource& source, long long place, int n) {
        std::vector<ListRow> all = source.after(nullptr, kRows);
        std::vector<long long> ids;
        for (long long i = place; i < place + n && i < static_cast<long long>(all.size()); ++i)
            ids.push_back(all[size_t(i)].id);
        return ids;
    };
    const struct {
        const char* order;
        bool descending;
        const char* filter;
    } cases[] = {{"GW001A", false, ""},
                 {"GW001A", true, ""},
                 {"", false, ""},
                 {"GW001A", false, "gw102 > 100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + (c.descending ? " down " : " ") + c.filter);
        if (*c.order)
            cursor->setOrder(c.order, c.descending);
        else
            cursor->clearOrder();
        if (*c.filter) cursor->setFilter(c.filter);
        CursorRowSource source(*cursor);
        const long long count = *source.count();
        for (long long place : {0LL, 1LL, count / 2, count - 2, count - 1, count}) {
            const std::optional<std::vector<ListRow>> rows = source.at(place, 3);
            ASSERT_TRUE(rows.has_value()) << place;
            std::vector<long long> ids;
            for (const ListRow& r : *rows) ids.push_back(r.id);
            EXPECT_EQ(walked(source, place, 3), ids) << place;
        }
        cursor->clearFilter();
    }
    // A filter tested row by row leaves the grid to walk.
    cursor->setOrder("GW001A");
    cursor->setFilter([](const db::Cursor& r) { return r.decimal("gw102").sign() > 0; });
    CursorRowSource source(*cursor);
    EXPECT_FALSE(source.at(10, 3).has_value());
    cursor->clearFilter();
}

TEST_F(GridWindowTest, PageDownAndEndMoveThroughTheRowsInOrder) {
    show();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(kRows - 1, grid->currentIndex().row());
    EXPECT_EQ(QString::fromStdString(partOf(kRows - 1)), currentPart());
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    int before = grid->currentIndex().row();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(grid, Qt::Key_PageDown);
        const int row = grid->currentIndex().row();
        EXPECT_GT(row, before);
        EXPECT_EQ(QString::fromStdString(partOf(row)), currentPart());
        before = row;
    }
    // Deep in the list, a Page Up comes back over the same rows.
    grid->setCurrentIndex(grid->model()->index(6000, 0));
    QTest::keyClick(grid, Qt::Key_PageUp);
    const int row = grid->currentIndex().row();
    EXPECT_LT(row, 6000);
    EXPECT_EQ(QString::fromStdString(partOf(row)), currentPart());
}

// Typing in the search column seeks the key in the table and moves the
// window there, far from the rows read so far.
TEST_F(GridWindowTest, ASearchJumpsTheWindowToTheKey) {
    show();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ASSERT_EQ(1, grid->searchColumn());
    for (const QChar k : QString("K106543")) {
        now += 1.0 / 8;
        QTest::keyClick(grid, k.toLatin1());
    }
    EXPECT_EQ(6543, grid->currentIndex().row());
    EXPECT_EQ(QString("K106543"), currentPart());
    // The rows around the key are the rows around it in the list.
    EXPECT_EQ(QString::fromStdString(partOf(6542)), part(6542));
    EXPECT_EQ(QString::fromStdString(partOf(6600)), part(6600));
}

// Another user's new rows and removed rows show as the grid reads on:
// every row read once, in key order, none removed, and the count follows.
TEST_F(GridWindowTest, RowsAnotherUserAddsOrRemovesShowWithoutDuplicatesOrGaps) {
    show();
    const int middle = kRows / 2;
    EXPECT_EQ(QString::fromStdString(partOf(middle)), part(middle));
    std::set<std::string> removed, added;
    {
        db::Session other(*location);
        db::Cursor& t = other.use("gw001");
        t.setOrder("GW001A");
        // Removed: a row in the window, one just past it, one near the end.
        for (int i : {middle + 1, middle + 300, kRows - 5}) {
            ASSERT_TRUE(t.seek(partOf(i)));
            t.markDeleted();
            removed.insert(partOf(i));
        }
        // Added: between rows after the window, and past the last row.
        for (const std::string& p : {partOf(middle + 700) + "A", std::string("K9")}) {
            t.append({{"gw101", Value::character(p)}, {"gw102", Value::numeric(Decimal())}});
            added.insert(p);
        }
    }
    std::vector<QString> seen;
    // Read on before the grid has taken in the change: what it shows is in
    // order, each row once.
    seen = readOn(middle + 2);
    QString last;
    for (const QString& p : seen)
        if (!p.isEmpty()) {
            EXPECT_LT(last, p);
            last = p;
        }
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();  // a read that found changes reads the rows again
        seen = readOn(middle + 2);
    }
    EXPECT_EQ(kRows - 3 + 2, grid->model()->rowCount());
    seen = readOn(0);
    ASSERT_EQ(size_t(kRows - 3 + 2), seen.size());
    std::set<QString> once;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(once.insert(seen[i]).second) << "twice: " << seen[i].toStdString();
        if (i > 0) {
            EXPECT_LT(seen[i - 1], seen[i]) << "at " << i;
        }
        EXPECT_EQ(0u, removed.count(seen[i].toStdString())) << seen[i].toStdString();
    }
    for (const std::string& p : added) EXPECT_EQ(1u, once.count(QString::fromStdString(p))) << p;
}

// A list from a rule's windowed form: the grid holds only what it reads,
// the rows past a first read show as the user reads on.
TEST_F(GridWindowTest, AListThatCannotCountGrowsAsTheUserReadsOn) {
    std::vector<ListRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({i + 1, {Value::character(partOf(i)), Value::numeric(Decimal::fromInt(i))}});
    class Uncounted : public VectorRowSource {
      public:
        using VectorRowSource::VectorRowSource;
        std::optional<long long> count() override { return std::nullopt; }
    };
    auto source = std::make_shared<Uncounted>(
        std::vector<db::FieldDecl>{db::FieldDecl::character("gw101", 10, "Part"),
                                   db::FieldDecl::numeric("gw102", 8, 0, "Number")},
        rows);
    grid->setRowSource(source);
    EXPECT_FALSE(grid->rowsCounted());
    const int first = grid->model()->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1000);
    EXPECT_TRUE(grid->model()->canFetchMore({}));
    grid->model()->fetchMore({});
    EXPECT_GT(grid->model()->rowCount(), first);
    grid->fetchAll();
    EXPECT_EQ(1000, grid->model()->rowCount());
    EXPECT_FALSE(grid->model()->canFetchMore({}));
    EXPECT_EQ(QString::fromStdString(partOf(999)), part(999));
    EXPECT_EQ(QString::fromStdString(partOf(500)), part(500));
}

// A source whose count costs more than its first rows shows them first and
// gives the grid its count once the current event is done: then End reads
// the last rows by a reverse read. A load of the rows before the count
// arrives has only the last load's count taken.
TEST_F(GridWindowTest, AListThatCountsAfterShowingTakesItsCountOnceTheEventIsDone) {
    std::vector<ListRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({i + 1, {Value::character(partOf(i)), Value::numeric(Decimal::fromInt(i))}});
    class Later : public VectorRowSource {
      public:
        using VectorRowSource::VectorRowSource;
        std::optional<long long> count() override {
            ++counts;
            return VectorRowSource::count();
        }
        bool countsAfterShowing() const override { return true; }
        int counts = 0;
    };
    const std::vector<db::FieldDecl> fields = {db::FieldDecl::character("gw101", 10, "Part"),
                                               db::FieldDecl::numeric("gw102", 8, 0, "Number")};
    auto source = std::make_shared<Later>(fields, rows);
    grid->setRowSource(source);
    EXPECT_FALSE(grid->rowsCounted());
    EXPECT_EQ(0, source->counts);
    EXPECT_EQ(QString::fromStdString(partOf(0)), part(0));
    grid->requery();
    QCoreApplication::processEvents();
    EXPECT_EQ(1, source->counts);
    EXPECT_TRUE(grid->rowsCounted());
    EXPECT_EQ(1000, grid->model()->rowCount());
    EXPECT_EQ(QString::fromStdString(partOf(999)), part(999));
    EXPECT_EQ(QString::fromStdString(partOf(990)), part(990));
    // A list shorter than the first read is whole: it is not counted.
    auto few =
        std::make_shared<Later>(fields, std::vector<ListRow>(rows.begin(), rows.begin() + 5));
    grid->setRowSource(few);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, few->counts);
    EXPECT_EQ(5, grid->model()->rowCount());
}

// Dragging the scroll bar far down reads the rows at the place it lands on
// from a source that reaches a place in one read, not every row between.
TEST_F(GridWindowTest, AFarJumpReadsTheRowsWhereItLandsNotTheRowsBetween) {
    constexpr int kMany = 200000;
    std::vector<ListRow> rows;
    rows.reserve(kMany);
    for (int i = 0; i < kMany; ++i)
        rows.push_back({i + 1, {Value::character(partOf(i)), Value::numeric(Decimal::fromInt(i))}});
    class Counting : public VectorRowSource {
      public:
        using VectorRowSource::VectorRowSource;
        std::vector<ListRow> after(const ListRow* row, int n) override {
            return counted(VectorRowSource::after(row, n));
        }
        std::vector<ListRow> before(const ListRow* row, int n) override {
            return counted(VectorRowSource::before(row, n));
        }
        std::optional<std::vector<ListRow>> at(long long first, int n) override {
            return counted(*VectorRowSource::at(first, n));
        }
        long long read = 0;

      private:
        std::vector<ListRow> counted(std::vector<ListRow> rows) {
            read += static_cast<long long>(rows.size());
            return rows;
        }
    };
    auto source = std::make_shared<Counting>(
        std::vector<db::FieldDecl>{db::FieldDecl::character("gw101", 10, "Part"),
                                   db::FieldDecl::numeric("gw102", 8, 0, "Number")},
        std::move(rows));
    grid->setRowSource(source);
    grid->setreadonly(true);
    window.show();
    ASSERT_EQ(kMany, grid->model()->rowCount());
    for (int row : {kMany / 2, kMany / 2 + 30, kMany / 3, 3 * kMany / 4})
        EXPECT_EQ(QString::fromStdString(partOf(row)), part(row)) << row;
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    EXPECT_LT(source->read, 2000);
}

// Rows read again after the filter changed, or the current row was deleted,
// are the rows a walk of the cursor finds: the row that was current before
// is not kept at the top when the list no longer has it.
TEST_F(GridWindowTest, ARequeryShowsTheRowsOfTheWalkWhateverRowWasCurrent) {
    show();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a filter the table answers", [&] { cursor->setFilter("gw102 >= 8990"); }},
        {"a filter tested row by row",
         [&] {
             cursor->setFilter(
                 [](const db::Cursor& c) { return c.decimal("gw102") >= Decimal::fromInt(8990); });
         }},
        {"the current row deleted", [&] { cursor->markDeleted(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        cursor->clearFilter();
        grid->requery();
        grid->setCurrentIndex(grid->model()->index(3, 0));
        ASSERT_EQ(partOf(3), cursor->text("gw101"));
        k.change();
        std::vector<QString> walked;
        {
            const long long at = cursor->recno();
            for (cursor->goTop(); !cursor->eof(); cursor->skip())
                walked.push_back(QString::fromStdString(cursor->text("gw101")));
            cursor->go(at);
        }
        grid->requery();
        EXPECT_EQ(walked, readOn(0));
    }
}
