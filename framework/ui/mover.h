// The mover: two lists side by side, all the choices and the chosen ones,
// with Move, Move All, Remove and Remove All, double clicks and drag and
// drop between them. Both lists show arrays that belong to the caller; an
// item moved out of the full list stays there dimmed (its first column
// begins with a backslash), so the caller reads the result from its arrays.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "framework/ui/cbasemodalform.h"
#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

// An array of rows. `columns` 0 is a one-dimensional array: each row holds
// one element. Otherwise every row holds `columns` elements.
struct ItemArray {
    int columns = 0;
    QList<QStringList> rows;

    friend bool operator==(const ItemArray&, const ItemArray&) = default;
};

// A list box over an array, one row per item, the first column shown. Rows
// count from 1; a row whose first column begins with "\" is dimmed (shown
// greyed without it, not selectable). The list is bound to the caller's
// array by setrowsource (the caller keeps it alive while it is bound), or
// to its own array arowsourcebackup.
class carraylistbox : public clistbox {
    Q_OBJECT

  public:
    explicit carraylistbox(QWidget* parent = nullptr);

    QString cdeltype = QStringLiteral("DIM");    // "DIM" or "DELETE"
    QString caddtype = QStringLiteral("CHECK");  // "CHECK" or "NOCHECK"
    int nelementsavailable = 0;
    bool lsorted = true;
    bool lbackup = false;
    ItemArray arowsourcebackup;

    // The bound array.
    ItemArray& array() { return *array_; }
    const ItemArray& array() const { return *array_; }
    bool boundToOwnArray() const { return array_ == &arowsourcebackup; }

    bool multidimensional() const { return array_->columns > 0; }
    int numcols() const { return array_->columns; }
    // The last row whose first column is not blank; 0 when none is.
    int numrows() const;
    int availableelements() const;
    bool isdimmed(int n) const;
    // Row n's values in column order (max(1, numcols()) of them).
    QStringList duperow(int n) const;
    int addrow();
    void delrow(int n);
    void markrow(int n);
    void packlist();
    void resize();
    void enableall();
    void disableall();
    // Copies `source` into the array; false, with MVR_DIFFERENTSTRUCT_LOC
    // shown and nothing changed, when its column count differs.
    bool arraycopy(const ItemArray& source);
    void backup(bool showMessage = true);
    void revert(bool showMessage = true);
    // Binds the list to `source` (null: its own array) and runs the
    // binding: backup (with lbackup), resize, count, sort; then requeries.
    void setrowsource(ItemArray* source);
    // Adds a text item, or a one-row item of as many elements as the array
    // has columns (one for a one-dimensional list); see caddtype.
    void AddItem(const QString& item, bool noRequery = false);
    void AddItem(const QStringList& item, bool noRequery = false);
    void RemoveItem(int n, bool noRequery = false);
    void Clear();
    virtual void Requery();

    // The rows (1-based) selected in the list, in order.
    QList<int> selectedRows() const;
    // Selects row n (a dimmed row cannot be selected).
    void selectRow(int n, bool on = true);

  signals:
    void requeried();

  protected:
    void bind();
    void sortRows();
    void showMessage(const QString& key) const;

  private:
    void add(const QStringList& values, bool isText, bool noRequery);

    ItemArray* array_;
};

// A mover list: takes the focus only while it has an available item, can
// be dragged with the left button and receives drops of another mover
// list. It stays enabled when empty, so that it can receive drops.
class moverlistbox : public carraylistbox {
    Q_OBJECT

  public:
    explicit moverlistbox(QWidget* parent = nullptr);
    void Requery() override;
    // Moves the selected available items of `source` here (a drop).
    void dropFrom(carraylistbox* source);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QPoint pressedAt_;
};

// The two lists and the four buttons.
class movercontainer : public ccontainer {
    Q_OBJECT

  public:
    explicit movercontainer(QWidget* parent = nullptr);

    ItemArray* cfulllistrowsource = nullptr;
    ItemArray* cselectedlistrowsource = nullptr;

    moverlistbox* lstFullList;
    moverlistbox* lstSelected;
    ccommandbutton* cmdMove;
    ccommandbutton* cmdMoveall;
    ccommandbutton* cmdRemove;
    ccommandbutton* cmdRemoveall;

    // Binds both lists to the two arrays.
    void create();
    void moveone();
    void moveall();
    void removeone();
    void removeall();
    void revert(bool showMessage = true);

  private:
    void fullRequeried();
    void selectedRequeried();
    void doubleClicked(carraylistbox* from, carraylistbox* to);
};

// The container with OK (Enter) and Cancel (Escape, which reverts both
// lists silently).
class movercontainer_dialog : public movercontainer {
    Q_OBJECT

  public:
    explicit movercontainer_dialog(QWidget* parent = nullptr);
    ccommandbutton* cmdOK;
    ccommandbutton* cmdCancel;
};

class moverform : public cbasemodalform {
    Q_OBJECT

  public:
    explicit moverform(const FormContext& context, QWidget* parent = nullptr);

    ItemArray* cfulllistrowsource = nullptr;
    ItemArray* cselectedlistrowsource = nullptr;
    movercontainer_dialog* Movercontainer_dialog1;

    // Binds the lists afresh to the two arrays.
    void Refresh();
};

// Lets the user choose items of `fullList` into `selectedList` (the same
// number of columns). After OK the chosen array holds the chosen rows,
// sorted, and the full array every row with the chosen ones dimmed, sorted
// unless `noSort`; an empty choice is one row whose first element is " ".
// After Cancel both hold what they held before.
void mover(const FormContext& context, ItemArray& fullList, ItemArray& selectedList,
           bool noSort = false);

}  // namespace torq::framework::ui
