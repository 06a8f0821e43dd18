// The make and model types of a service operation, as a container that the
// service operations form places under its operation: a grid of one column,
// "Make and Model Type", whose cells take a code of the make and model
// types mt001 (blank, or one listed) that the dictionary's rules of the
// field accept. Its rows follow the operation by its
// key and are held in a table buffer until the operation is saved.
#pragma once

#include <QList>
#include <QStringList>

#include "framework/ui/bizobj_container.h"

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
class cgrid;
}

namespace torq::shell::ui {

class service_child : public framework::ui::vbizobj {
    Q_OBJECT
  public:
    explicit service_child(QWidget* parent = nullptr);
    // Starts the business object on sr002 inside a host
    // that has sr001 open; sr001 is the selected alias afterwards. The make
    // and model types are read when first needed (a cell's check, the
    // grid's tip), not as the screen opens. False when it cannot start. The grid
    // follows the operation in the relation's order SR002B (company, group
    // and code: the operation's key), so that it shows the operation's rows
    // whatever their types.
    bool start();

    // Reads the make and model types again, as they stand now (another
    // screen may have added some since the grid started).
    void readTypes();
    // The cell's list: code and description, as last read (read now when
    // not read yet).
    const QList<QStringList>& types() const;
    // What the cell takes, for its tip: the codes and descriptions of the
    // list, or why it takes none.
    QString typeListTip() const;
    // Why `code` cannot stand in the cell.
    QString unlistedTypeReason(const QString& code) const;
    // Why no type can be attached: the company has none.
    static QString noTypesReason();

    framework::ui::cgrid* grdTypes = nullptr;

  protected:
    // The grid's tip, pointed at anywhere in it: typeListTip().
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Session* session_ = nullptr;
    mutable QList<QStringList> makeAndModelTypes_;
    mutable bool typesRead_ = false;
};

}  // namespace torq::shell::ui
