// The service operation file sr1form: the company's service operations
// (sr001, environment "Service") with their descriptions, price and labour,
// the six month-and-distance pairs of their repeat rule, and their make and
// model types in the grid of service_child (sr002), kept on the lookup form.
// The lists, the booklets and the inspection master read an operation's
// types from its twenty type slots: saving the operation writes the grid's
// codes into them.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {
class service_child;
}

namespace torq::marketing::ui {

class sr1form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit sr1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    void refreshform() override;

    // The grid's "Add" (a type row under the current operation) and
    // "Delete" (marks the current type row deleted, or recalls it).
    bool addType();
    bool deleteType();

    shell::ui::service_child* cntTypes = nullptr;

  protected:
    // Refuses an operation without a code, a month or distance below 0, and
    // more types than the twenty slots hold; a changed type grid puts its
    // codes into the type slots, so that the operation is saved with them.
    bool checkRow() override;

  private:
    // The live type codes of the grid's rows of the current operation, in
    // the grid's order, blanks left out.
    QStringList gridTypes();
};

}  // namespace torq::marketing::ui
