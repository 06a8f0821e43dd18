// A grid that orders its table by a column's field, and puts the former
// order back when it is left, so that an order chosen on a list page lasts
// only while that page is shown.
#pragma once

#include <QString>

#include "framework/ui/cgrid.h"

namespace torq::framework::ui {

class csetordergrid : public cgrid {
    Q_OBJECT

  public:
    explicit csetordergrid(QWidget* parent = nullptr);

    // The order to put back when the grid is disabled: a tag's name, with
    // " DESCENDING" for a descending order, or the text of NONE_LOC for no
    // order; empty leaves the order alone. The form sets it.
    QString coldorder;

    // Orders the record source by the first tag whose key expression, up to
    // its first "+", is the field of `controlSource` ("alias.field" or
    // "field"), ignoring case and blanks, then re-reads the rows and
    // refreshes the form. False, with nothing changed, when no tag is on
    // that field.
    bool setorder(const QString& controlSource);
    // Puts coldorder back on a table record source.
    void restoreOrder();

  protected:
    void changeEvent(QEvent* event) override;
};

}  // namespace torq::framework::ui
