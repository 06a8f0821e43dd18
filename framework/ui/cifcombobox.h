// The incremental combo box: while the user types, the typed characters are
// sought through an index tag of the table the list comes from, the box
// shows the first row whose key starts with them and selects the rest of
// its text. Text that is in no row can be offered to a form that adds it.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "framework/ui/ccontrls.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::framework::ui {

class cifcombobox : public ccombobox {
    Q_OBJECT

  public:
    explicit cifcombobox(QWidget* parent = nullptr);

    // The row source: "SELECT shown, key FROM table", optionally followed by
    // "ORDER BY field". It is read into the catalogue's table and fields and
    // run through the query builder, never as SQL text; a row source of any
    // other shape leaves the box uninitialised.
    QString rowSource;
    QString calias;  // the table searched, from the row source
    QString cfield;  // "alias.field" of the shown column
    QString ctag;    // the index tag searched through; given, or the shown field's name
    bool llimittolist = true;
    QString cformname;  // the class of the form that adds a typed text
    QString csearchstring;
    bool lcasesensitive = false;
    bool linitialized = true;
    QString caddmessage =
        QStringLiteral("The text you have entered is not in The list. Would you like to add it?");

    // Reads the row source and checks the tag in `session`, whose cursor
    // `calias` is searched (opened when not open). False, with linitialized
    // false, for an empty or unreadable row source, an unknown table or
    // field, and a missing tag (reported by a notice with TAGNOTFOUND_LOC
    // and the tag's name). The box then works as a plain combo box.
    bool init(db::Session* session);
    // Fills the drop-down list with the row source's rows (shown, key).
    void requery();

    // The key (column 2) of the row shown; "" when the text matches none.
    QString keyValue() const { return key_; }
    void setKeyValue(const QString& key);

    // Opens the add form with the typed text and returns its answer; by
    // default DoForm through the registry of the form the box is on.
    std::function<QVariant(const QString& formName, const QString& typed)> openForm;
    // The check leaving the box runs: true accepts; false keeps the focus.
    bool validate();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A bound field stores the key of the row shown, also one found by
    // typing that the drop-down list has not chosen.
    QString boundValue() const override;
    void showBoundValue(const QString& stored) override;

  private:
    void search();
    void chosen(int index);
    QString keyOfCurrentRow() const;
    QString shownTextOfKey(const QString& key) const;

    db::Session* session_ = nullptr;
    db::Cursor* cursor_ = nullptr;
    std::string shownField_;
    std::string keyField_;
    std::string orderField_;
    QString key_;
    bool refusing_ = false;
};

}  // namespace torq::framework::ui
