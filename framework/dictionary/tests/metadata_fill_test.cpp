// The metadata fill that makes the rows of many new objects at once writes
// exactly the rows the object-by-object path writes: the same ids in the
// catalogue, the same rows of every manager in the same order, the same
// registry counter; through a first fill and through later starts whose
// catalogue changed (a table dropped and back, whose rows were detached, a
// widened field, a new view parameter, a caption too long for its row).
#include <gtest/gtest.h>

#include <QStringList>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/zr_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "support/metadata_fixture.h"

namespace torq::dictionary::testing {
namespace {

// The fill a start runs, with the new objects' rows made together or one
// object at a time.
void fill(const db::Location& location, RecordingMessages& messages, bool atOnce) {
    std::unique_ptr<MetaMgr> meta = MetaMgr::create(location, &messages);
    ASSERT_NE(nullptr, meta);
    meta->lnewrowsatonce = atOnce;
    for (const char* container : {"AUTO.DBC", "QXSYS.DBC"}) {
        meta->cdatabase = container;
        db::Session::Transaction unit(meta->session());
        meta->Validate(Var(), Var(1));
        unit.commit();
    }
}

// Every row of the dictionary's tables, deleted ones too, in record order,
// each field as text; the times a row was made or refreshed are left out
// unless `withTimes`.
QStringList dump(const db::Location& location, bool withTimes = false) {
    QStringList out;
    db::Session s(location);
    s.setDeleted(false);
    for (const char* table : {kRegistryTable, kCatalogueTable, kCoreMetaTable, kFrameworkMetaTable,
                              kDataItemTable, kJoinTable}) {
        db::Cursor& c = s.use(table);
        c.clearOrder();
        for (c.goTop(); !c.eof(); c.skip()) {
            QString line = QString(table) + " " + QString::number(c.recno()) +
                           (c.isDeleted() ? " deleted" : "");
            for (const db::FieldDecl& f : c.structure().fields) {
                if (f.type == Type::DateTime && !withTimes) continue;
                line += " | " + QString::fromStdString(f.name) + "=" +
                        QString::fromStdString(toText(c.value(f.name), s.valueSettings()));
            }
            out << line;
        }
    }
    return out;
}

class TwoInstallations : public ::testing::Test {
  protected:
    TwoInstallations() {
        for (MetadataFixture* f : {&atOnce, &oneByOne})
            EXPECT_EQ(2, addReportWriterProducts(f->location()));
    }
    void fillBoth() {
        fill(atOnce.location(), atOnce.messages, true);
        fill(oneByOne.location(), oneByOne.messages, false);
    }
    void restartBoth(const CatalogueChanges& changes) {
        atOnce.restart(changes);
        oneByOne.restart(changes);
    }
    void expectSameRows() {
        const QStringList a = dump(atOnce.location()), b = dump(oneByOne.location());
        ASSERT_EQ(b.size(), a.size());
        for (int i = 0; i < a.size(); ++i) EXPECT_EQ(b[i].toStdString(), a[i].toStdString());
    }
    MetadataFixture atOnce, oneByOne;
};

TEST_F(TwoInstallations, TheFirstFillWritesTheRowsTheObjectByObjectPathWrites) {
    fillBoth();
    expectSameRows();
    // Every manager has rows: the comparison covers each.
    EXPECT_GT(atOnce.rows(kCoreMetaTable), atOnce.rows(kCatalogueTable));
    EXPECT_GT(atOnce.rows(kDataItemTable), 0);
    EXPECT_GT(atOnce.rows(kJoinTable), 0);
    EXPECT_TRUE(atOnce.messages.boxes.empty());
}

TEST_F(TwoInstallations, LaterStartsWithAChangedCatalogueKeepBothPathsAlike) {
    fillBoth();
    restartBoth({.dropVehicles = true});
    fillBoth();
    expectSameRows();
    // The vehicles come back: their old rows are detached and taken over
    // beside new objects made at once.
    restartBoth({.widenVehicleNo = true, .addViewParameter = true});
    fillBoth();
    expectSameRows();
    // A caption too long for the core row's report heading leaves that row
    // as new (the one replace fails) and the report item unmade.
    restartBoth({.longCaption = true});
    fillBoth();
    expectSameRows();
    EXPECT_TRUE(atOnce.messages.boxes.empty());
}

// The rows of `before`'s managers' tables that `after` no longer holds as
// they were (the registry's counter and the catalogue's id tags are left
// out: they move with every object a start adds).
QStringList rewritten(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (const QString& row : before) {
        const QString table = row.section(' ', 0, 0);
        if (table == kRegistryTable || table == kCatalogueTable) continue;
        if (!after.contains(row)) out << row;
    }
    return out;
}

TEST_F(TwoInstallations, AStartWhoseCatalogueIsUnchangedRewritesNoRowAndAChangeOnlyItsOwn) {
    fillBoth();
    const QStringList first = dump(atOnce.location(), true);
    restartBoth({});
    fillBoth();
    expectSameRows();
    // Every object is checked and found as stored: no row of a manager is
    // written again, its time of last change included.
    const QStringList unchanged = dump(atOnce.location(), true);
    EXPECT_EQ(QStringList(), rewritten(first, unchanged));
    // A widened field changes its own core row and the report item that
    // follows it, and nothing else.
    restartBoth({.widenVehicleNo = true});
    fillBoth();
    expectSameRows();
    const QStringList changed = rewritten(unchanged, dump(atOnce.location(), true));
    ASSERT_EQ(2, changed.size()) << changed.join("\n").toStdString();
    EXPECT_TRUE(changed[0].startsWith(QString(kCoreMetaTable) + " ")) << changed[0].toStdString();
    EXPECT_TRUE(changed[0].contains("cfield=ve_no", Qt::CaseInsensitive)) << changed[0].toStdString();
    EXPECT_TRUE(changed[1].startsWith(QString(kDataItemTable) + " ")) << changed[1].toStdString();
    EXPECT_TRUE(atOnce.messages.boxes.empty());
}

}  // namespace
}  // namespace torq::dictionary::testing
