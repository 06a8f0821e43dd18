// A small company for the business-object form tests: the heads bf001 (P1,
// P2 and P3; a name "BAD" is refused by a field rule), their lines bf002 and
// the view lv_bf over the heads; their cursor and environment classes; and
// a form with one business-object container holding a text box per field.
#pragma once

#include <QList>
#include <QStringList>
#include <string>

#include "framework/data_behaviours.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"

namespace torq::db {
class Catalogue;
class Location;
}  // namespace torq::db

namespace torq::framework::testing {

std::string trimmed(std::string text);

// Declares bf001, bf002 and lv_bf.
void declareRowTables(db::Catalogue& catalogue);
// The three heads and a line for each of P1 and P2.
void seedRows(const db::Location& location);
// Cursor classes bf001 (row buffered), bf001t (table buffered), v_bf and
// bf002; environments BfRowEnv, BfTableEnv, BfViewEnv and BfLineEnv.
void registerRowClasses();

// A behaviour that counts its forward moves and can make a save answer a
// number of its choosing.
class CountingBehaviour : public cdatabehavior {
    Q_OBJECT
  public:
    using cdatabehavior::cdatabehavior;
    Q_INVOKABLE int next();
    Q_INVOKABLE int save(bool allRows, bool force);
    static inline int nexts = 0;
    static inline int saveAnswer = 0;  // 0: a real save
};

// A business-object form over `alias` of `environment`: one container
// "cntRows", one text box per field, and no toolbar unless one is named.
class RowsBizForm : public ui::cbizobjform {
  public:
    RowsBizForm(const ui::FormContext& context, const QString& environment, const QString& alias,
                const QStringList& fields = {"bf100", "bf101"}, const QString& toolbar = QString());
    bool QueryUnload() override { return !refuseClose && ui::cbizobjform::QueryUnload(); }

    ui::vbizobj* container = nullptr;
    QList<ui::ctextbox*> boxes;
    bool refuseClose = false;
};

}  // namespace torq::framework::testing
