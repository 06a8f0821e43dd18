// The child business objects of the maintenance screens' detail areas:
// `cchildbizobj`, one record at a time in a frame with its own Add,
// First/Prior/Next/Last and Delete buttons; and `cchildgridbizobj`, the
// rows of a child table as a grid with Add and Delete buttons, nested in a
// parent business-object container.
//
// A cchildgridbizobj follows its parent's current row through the key
// handler: from its first refresh on, the child cursor is filtered to the
// parent's key, and every later refresh re-reads the key. Its cursor is
// table-buffered: rows added, changed or deleted in the grid stay pending
// until the parent's save commits them together with the parent's row in
// the parent's one unit of work (all of them or none), or the parent's
// cancel reverts them. A child does not save on its own.
//
// Use: place the container inside the parent's container, then start() it
// with the data environment of the child table (the parent's environment
// holds the relation between the two):
//     auto* lines = new cchildgridbizobj(cntHead);
//     lines->setObjectName("cntLines");
//     lines->start("cchildgridbizobj", {{"cdataenvironment", "LineEnv"}},
//                  {{"rl200", "Line"}, {"rl201", "Text"}});
#pragma once

#include <QPointer>

#include "framework/ui/bizobj_container.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/csetordergrid.h"
#include "framework/vbizness.h"

namespace torq::framework::ui {

class cchildbizobj;
class cchildgridbizobj;

// The business object of a cchildbizobj (registry class "cchildbizobj").
class ChildBizObject : public framework::vbizobj {
    Q_OBJECT
  public:
    explicit ChildBizObject(QObject* parent = nullptr);
    // The first and last visible rows of the main cursor. Neither requeries
    // children; both answer 0.
    int first() override;
    int last() override;
};

// The business object of a cchildgridbizobj (registry class
// "cchildgridbizobj"). It follows its parent through the key handler,
// which restricts the child only from the container's first refresh on.
class ChildGridBizObject : public framework::vbizobj {
    Q_OBJECT
    Q_PROPERTY(int nDefaultBufferMode MEMBER nDefaultBufferMode)
  public:
    explicit ChildGridBizObject(QObject* parent = nullptr);

    // The creation of every business object without its default order;
    // then a main cursor buffered below mode 4 takes nDefaultBufferMode.
    bool init() override;
    // The container's Add button: level 1 shown and enabled, 2 shown
    // disabled, 3 hidden, 0 left. The form's New permission is not touched.
    void setaddright() override;
    // The container's Delete button: level 3 or read-only hidden, 2 shown
    // disabled, 0 and 1 shown and enabled. The form's Delete permission is
    // not touched.
    void setdeleteright() override;
    // The grid: level 1 editable, 2 and 3 read-only, 0 left; no other
    // control changes.
    void seteditright() override;
    // Focus to the first grid column that is not read-only; false when none.
    bool setfocustofirst() override;

    // The buffering given to a main cursor that is not table-buffered:
    // optimistic table buffering.
    int nDefaultBufferMode = 5;

  private:
    cchildgridbizobj* owner() const;
};

class cchildbizobj : public vbizobj {
    Q_OBJECT
  public:
    explicit cchildbizobj(QWidget* parent = nullptr);

    bool start(const QString& className = QStringLiteral("cchildbizobj"),
               const QVariantHash& properties = {});

    // The buttons act on this object, then refresh it.
    void clickNew();
    void clickDelete();
    void clickFirst();
    void clickPrior();
    void clickNext();
    void clickLast();

    // First and Prior enabled unless the cursor stands on its first row,
    // Next and Last unless on its last; while the object has pending
    // changes the buttons keep their state. Add follows the active form's
    // New permission.
    void refreshButtons();

    // The controls, then the buttons.
    void refreshControls() override;

    ccommandbutton* cmdNew;
    ccontainer* cntNavigate;
    ccommandbutton* cmdFirst;
    ccommandbutton* cmdPrior;
    ccommandbutton* cmdNext;
    ccommandbutton* cmdLast;
    ccommandbutton* cmdDelete;
};

// The grid of a cchildgridbizobj: its row and column changes go to the
// container.
class ChildGridGrid : public csetordergrid {
    Q_OBJECT
  public:
    explicit ChildGridGrid(cchildgridbizobj* owner);

  protected:
    void afterrowcolchange(int previousColumn) override;

  private:
    cchildgridbizobj* owner_;
};

class cchildgridbizobj : public vbizobj {
    Q_OBJECT
  public:
    explicit cchildgridbizobj(QWidget* parent = nullptr);

    // Creates the business object and binds the grid to its main cursor
    // with `columns` (none: every field).
    bool start(const QString& className = QStringLiteral("cchildgridbizobj"),
               const QVariantHash& properties = {}, const QList<cgridcolumn>& columns = {});

    csetordergrid* grdBizObj() const { return grid_; }
    // The business object (null before start).
    ChildGridBizObject* childObject() const;

    // Add: a new child row; with an edit level above 1 the grid becomes
    // editable for it. Delete: asks ASKDELETE_LOC, and on Yes deletes the
    // current row (pending until the parent's save).
    void clickAdd();
    void clickDelete();
    // Delete is disabled while the cursor stands past its end or before its
    // first row; otherwise the delete level decides.
    void refreshDeleteButton();

    // The first refresh creates the key handler and filters the child to
    // the parent's key; later ones re-filter when the key changed. Then
    // the grid shows the rows and the Delete button follows.
    void refreshControls() override;

    // The row and column change of the grid: a refresh on another row
    // (lRefreshAfterRowChange) or column (lRefreshAfterColChange), back on
    // the row the grid stood on, then the Delete button.
    void rowColChanged();

    int nLastRow = 0;
    int nLastCol = 0;
    bool lRefreshAfterRowChange = true;
    bool lRefreshAfterColChange = false;

    ccommandbutton* cmdAdd;
    ccommandbutton* cmdDelete;

  private:
    ChildGridGrid* grid_;
    bool refreshing_ = false;
    bool filtered_ = false;
};

}  // namespace torq::framework::ui
