// The user lists misc/usr100 and misc/usr110, "List of Authorized Users":
// modeless, one read-only column "Username". usr100 reads the view `users`
// of the company database, usr110 the framework's user table APPUSERS.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class cgrid;
}

namespace torq::shell::ui {

// The common form: the caption and the one-column grid, which never writes.
class frm_users : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    explicit frm_users(const framework::ui::FormContext& context);
    framework::ui::cgrid* grid() const { return grid_; }

  protected:
    // Binds the grid's column to `field` of the cursor.
    void showUsers(db::Cursor& cursor, const QString& field);

  private:
    framework::ui::cgrid* grid_;
};

// misc/usr100: with an empty DE_SETUP first shows "Please ensure that your
// CONNECT information in SETUP is properly defined", then opens all the
// same; lists `users.cuserid` in the view's order. A double click on a
// user opens misc/sa100, the salespeople that user acts for.
class usr100 : public frm_users {
    Q_OBJECT

  public:
    usr100(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
};

// misc/usr110: lists the user ids of APPUSERS rows not marked deleted, in
// the order of the upper-cased id, from the work table oGrid.
class usr110 : public frm_users {
    Q_OBJECT

  public:
    usr110(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
};

}  // namespace torq::shell::ui
