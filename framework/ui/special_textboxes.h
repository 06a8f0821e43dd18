// Ready-made entry controls with one fixed job each: ZIP code and telephone
// boxes with fixed masks, boxes that accept only an existing file or folder
// and the pickers built on them, the combo box of the U.S. states and the
// date box with its one-key date shortcuts.
#pragma once

#include <QString>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"

namespace torq::framework::ui {

// The mask "99999-9999" is shown; the value is the nine digits alone.
class czipcodetextbox : public ctextbox {
    Q_OBJECT
  public:
    explicit czipcodetextbox(QWidget* parent = nullptr);
};

// The mask "(999) 999-9999" is shown; the value is the ten digits alone.
class cphonetextbox : public ctextbox {
    Q_OBJECT
  public:
    explicit cphonetextbox(QWidget* parent = nullptr);
};

// Accepts the name of an existing file (a relative name is sought in the
// current folder, then along the search path), or an empty value with
// lallowblank. A refused name is warned about with FILENOTEXIST_LOC and the
// name; the value is kept trimmed, in the case it was typed.
class cfilenametextbox : public ctextbox {
    Q_OBJECT
  public:
    explicit cfilenametextbox(QWidget* parent = nullptr);
    bool lallowblank = false;
    // The folders a relative name is sought in after the current one.
    QStringList searchPath;
    // The check leaving the box runs: true accepts the (trimmed) value.
    bool checkValue();
};

// Accepts an existing folder; the value gets a trailing "/" when it has
// none. A missing folder is accepted silently with lAllowNew, else warned
// about with DIRNOTFOUND_LOC, ": " and the value, and refused.
class cdirectorytextbox : public ctextbox {
    Q_OBJECT
  public:
    explicit cdirectorytextbox(QWidget* parent = nullptr);
    bool lAllowNew = false;
    bool checkValue();
};

// The U.S. states and the District of Columbia by postal code (column 1,
// the bound column) and name; with lallowblank a blank row comes first.
// The rows are filled by fill(), which the constructor runs; set
// lallowblank and call it again to add the blank row.
class cstatecombobox : public ccombobox {
    Q_OBJECT
  public:
    explicit cstatecombobox(QWidget* parent = nullptr, bool allowBlank = false);
    bool lallowblank = false;
    void fill();
};

// A date box: "+"/"=" and "-"/"_" step a day, "T" gives today, "M" and "H"
// the first and last day of the month, "Y" and "R" the first and last day
// of the year (either case). On an empty date "T" and the others count from
// today. Bound only to a date field: bindTo refuses any other source with
// NON_DATE_SOURCE_LOC.
class cdatetextbox : public ctextbox {
    Q_OBJECT
  public:
    explicit cdatetextbox(QWidget* parent = nullptr);
    // Binds the box; false, after the message, when the source is not a
    // date field (a date-and-time field, an unknown field or no cursor).
    bool bindTo(db::Cursor* cursor, const QString& source);
    // The date a shortcut key gives from `date` (empty: from `today`);
    // nullopt when the key is no shortcut.
    static std::optional<Date> shortcut(QChar key, Date date, Date today);
    // Today's date for the keys; tests set a fixed one.
    std::function<Date()> today;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A file chooser whose box is a cfilenametextbox: the box shows cvalue on
// every refresh, and a name typed into it that passes the check becomes
// cvalue.
class cgetfilename : public ccmdgetfile {
    Q_OBJECT
  public:
    explicit cgetfilename(QWidget* parent = nullptr);
    cfilenametextbox* txtFileName() const { return box_; }
    void refreshValue() override;

  private:
    cfilenametextbox* box_;
};

class cgetdirectory : public ccmdgetdir {
    Q_OBJECT
  public:
    explicit cgetdirectory(QWidget* parent = nullptr);
    cdirectorytextbox* txtDirectory() const { return box_; }
    void refreshValue() override;

  private:
    cdirectorytextbox* box_;
};

}  // namespace torq::framework::ui
