// The grid business object `cgridbizobj`: a business-object container whose
// main cursor is shown in one data-entry grid that fills it. The add and
// edit levels switch the grid between editable and read-only: a user who
// may add but not edit types only into the row just added.
#pragma once

#include <QPointer>

#include "framework/ui/bizobj_container.h"
#include "framework/ui/pgfqvx.h"
#include "framework/vbizness.h"

namespace torq::framework {
class ObjectRegistry;
}

namespace torq::framework::ui {

class cgridbizobj;

// The business object of a cgridbizobj container (registry class
// "cgridbizobj"); a subclass registered under its own name may replace it.
// It works on the container's grid, found as its parent.
class GridBizObject : public framework::vbizobj {
    Q_OBJECT
  public:
    explicit GridBizObject(QObject* parent = nullptr);

    // The cancel of every business object, then the grid shows the rows
    // again; the cancel's code.
    int cancel(bool tlAllRows = false) override;
    // The data controls by the edit level (2 and 3 disable them), then the
    // grid: level 1 editable, 2 and 3 read-only, 0 left as it is.
    void seteditright() override;
    // An add level above 1 appends nothing: -3. Otherwise the new row of
    // every business object; with add level 1 the grid becomes editable
    // for it.
    int New() override;

  private:
    cgridbizobj* owner() const;
};

// The grid of a cgridbizobj: its row change applies the add and edit levels.
class GridBizObjGrid : public grddataentry {
    Q_OBJECT
  public:
    explicit GridBizObjGrid(cgridbizobj* owner);

  protected:
    void afterrowcolchange(int previousColumn) override;

  private:
    cgridbizobj* owner_;
    int lastRow_ = 0;
};

class cgridbizobj : public vbizobj {
    Q_OBJECT
  public:
    explicit cgridbizobj(QWidget* parent = nullptr);

    // Creates the business object (a class derived from the registry's
    // "cgridbizobj") and binds the grid to its main cursor with `columns`
    // (none: every field). When the container's parent holds exactly three
    // controls the container fills it.
    bool start(const QString& className = QStringLiteral("cgridbizobj"),
               const QVariantHash& properties = {}, const QList<cgridcolumn>& columns = {});

    grddataentry* grdBizObj() const { return grid_; }

    // Only while it holds at most three controls: the container takes its
    // parent's size less 5 pixels each way (the whole size when that would
    // not be positive) at the parent's top left, and its grids follow.
    void fit();

    // The grid shows the rows again, on the cursor's current row.
    void refreshControls() override;

    // Set at the first activation of its page.
    bool lbeenenabled = false;

  protected:
    // Only the first activation counts: the border of a form that holds
    // only this container becomes sizable and the grid takes the focus.
    // The rights are not applied again.
    void pageActivated() override;

  private:
    GridBizObjGrid* grid_;
};

// Registers "cgridbizobj", "cchildbizobj" and "cchildgridbizobj" (the
// containers' start does so when they are missing).
void addGridBizObjClasses(framework::ObjectRegistry& registry);

}  // namespace torq::framework::ui
