// The look-up combos: a list from a look-up table that the field's
// metadata names, whose chosen row writes one value (the update field or
// expression) into the bound field.
//
// Nothing a setting holds becomes SQL text: the look-up table must be a
// table or view of the catalogue, a listed field must be one of its fields,
// and the update and sort expressions and the filter are parsed against its
// fields and compiled by the query builder with their values bound. A
// setting that does not pass refuses the combo at start-up
// (INVALIDLOOKUPROWSOURCE_LOC) before anything runs.
#pragma once

#include <QHash>

#include "framework/ui/cbomdx.h"

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {

class cbolookup : public cbomdx {
    Q_OBJECT
    TORQ_MDX_LOOKUP_PROPERTIES
    Q_PROPERTY(bool lRefreshOnChange MEMBER lRefreshOnChange)
    Q_PROPERTY(QString ColumnWidths MEMBER ColumnWidths)

  public:
    explicit cbolookup(QWidget* parent = nullptr);
    // The start-up of cbomdx, then SetLUProperties.
    void start() override;
    // With a look-up type and no fields listed, every field ("*").
    virtual void SetLUProperties();
    // Opens the look-up table under cLookupCursor in the form's session: a
    // view name beginning "V_" opens its local ("LV_") or remote ("RV_")
    // view by the application's luselocaldata; a database named before "!"
    // must be AUTO or QXSYS. True when the alias is open.
    bool OpenLUCursor();
    // Closes what OpenLUCursor opened.
    void CloseLUCursor();
    // The look-up search with the combo's value, else the picker; then the
    // post hook and, with lPostLURefresh, the form's refresh.
    bool Lookup(bool tlForce = false);
    bool LUPicker();
    // The chosen row: written into the bound field at once (before Valid),
    // then the post hook and the form's refresh.
    void InteractiveChange();
    // The open look-up table, or null.
    db::Cursor* lookupCursor() const;

    int nLookupType = 0;
    QString cLookupDBC;
    QString cLookupCursor;
    QString cLookupTagExpr;
    QString cLookupFields;
    QString cLookupUpdate;
    QString cLookupPost;
    QString cLookupFilter;
    bool lLUUseSelect = false;
    bool lPostLURefresh = true;
    bool lRefreshOnChange = true;
    QString cPickerForm = QStringLiteral("frmLUPicker");
    QString cErrorMsg;
    QString cSearchTag;
    bool lDynamicSize = false;
    bool lQuickFind = false;
    bool lLUDBCOpen = false;
    bool lLUCursorOpen = false;
    int nUpdateColumn = 0;
    // "w1, w2, ..." in pixels; set by the screen, it is kept.
    QString ColumnWidths;

  protected:
    bool hasLookup() const override { return true; }
    bool runLookup() override { return Lookup(); }
    // A start-up refusal: one warning box titled APPNAME_LOC, and the combo
    // stays disabled.
    void refuse(const QString& text);
    // The average character width of the combo's font, plus 2 when its
    // widest character is wider.
    int characterWidth() const;
    // The listed fields ("*": all of the look-up table's); empty with
    // `ok` false when one is no field of it.
    QStringList displayFieldList(bool& ok) const;

  private:
    bool openedAlias_ = false;
};

// A list from a query over the look-up table: the display fields, the
// update expression as _QVX_BOUND and the sort expression as _QVX_SORT
// (both hidden), into the result cursor cLookupResult.
class cbomdxlookup : public cbolookup {
    Q_OBJECT
  public:
    explicit cbomdxlookup(QWidget* parent = nullptr);
    ~cbomdxlookup() override;
    void start() override;
    void SetLUProperties() override;
    // The sort expression: a type 1 tag's key, the expression of types 2
    // and 3.
    void GetSortOrder();
    // The display fields and the positions of the added columns.
    QStringList GetDisplayFields(bool& ok);
    // Runs the list's query into cLookupResult; false (having refused the
    // combo) when a setting does not pass or the query fails.
    bool GetLUSelect();
    void SetColumnWidths();
    void BindColumn() { boundColumn = nUpdateColumn; }
    // Closes the result cursor when the combo works in shared work areas;
    // in a form's private ones it lives until they close.
    void Destroy();

    // Whether the combo's work areas are shared ones rather than its form's
    // private session.
    bool lSharedWorkAreas = false;
    QString cLookupResult;
    QString cSortExpr;
    int nSortColumn = 0;
};

// The rows of the look-up table itself: the display fields and, last,
// hidden and bound, the update field.
class cbotbllookup : public cbolookup {
    Q_OBJECT
  public:
    explicit cbotbllookup(QWidget* parent = nullptr);
    void start() override;
    // True when the look-up table is the table whose field the combo edits.
    bool SelfLookup() const;
    QStringList GetDisplayFields(bool& ok) const;
    void SetColumnWidths();
    void BindColumn() { boundColumn = columnCount(); }
    // Type 1: the tag named when the look-up table has it; else none.
    void GetSortOrder();
    // The filter when it is a logical condition on the look-up table.
    void GetFilterExpr();
    // Reads the rows of the look-up table in its order and under its filter.
    void loadRows();
    // The same rows, read when the list is first wanted (it opens, the box
    // takes the focus, the wheel turns it); until then the box holds the
    // chosen row alone, found by its bound value.
    void loadRowsWhenWanted();

    QString cIndexTag;
    QString cFilterExpr;
    QString cHoldTag;
    QString cHoldFilter;

  protected:
    // The list's order and filter go on the look-up table and stay there.
    void focusInEvent(QFocusEvent* event) override;

  private:
    QList<QStringList> readRows();
    // The first row whose bound column is `bound`, as readRows would list it.
    std::optional<QStringList> findRow(const QString& bound);
    std::optional<QStringList> readRow(const QString& bound);
    QStringList fields_;
    // The rows findRow found since the rows were last set to be read when
    // wanted: a refresh of the same row reads nothing.
    QHash<QString, std::optional<QStringList>> found_;
};

}  // namespace torq::framework::ui
