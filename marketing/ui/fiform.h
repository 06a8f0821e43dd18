// The company filter files on the lookup form: postal codes to keep
// (fi1form, fi001), names to drop (fi2form, fi002), telephone prefixes to
// drop (fi3form, fi003) and the vehicle limits (fi4form, fi004).
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::marketing::ui {

// Refuses a blank prefix, which would let every postal code pass, and a
// prefix already on file (compared without surrounding blanks).
class fi1form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit fi1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    bool checkRow() override;
};

// Refuses a blank word in every mode but "A" (every customer with a
// company name), where it would catch every customer or none, and a word
// already on file in the same mode (compared in capitals, as the filter
// reads it).
class fi2form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit fi2form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    bool checkRow() override;
};

// Refuses a blank prefix, which would catch every customer, and a prefix
// already on file.
class fi3form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit fi3form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    bool checkRow() override;
};

// The company's one row of vehicle limits: a second row, which the filters
// would never read, is refused.
class fi4form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit fi4form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    bool checkRow() override;
};

}  // namespace torq::marketing::ui
