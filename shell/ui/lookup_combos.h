// The look-up combos that screens place as ordinary controls: provinces,
// vehicle makes, interior and exterior colours, countries, honorifics,
// languages and sexes. Each fills its named work cursor in its form's data
// session (the short lists when it is created (Init); the province, country
// and colour lists when the list is first wanted, the chosen entry read
// alone until then) and stores the code of the chosen entry (column 1) in
// its bound field. The form's settings stay as they were.
#pragma once

#include "framework/ui/cbomdx.h"
#include "framework/ui/ccontrls.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

class LookupCombo : public framework::ui::ccombobox {
    Q_OBJECT
  public:
    LookupCombo(LookupList list, QWidget* parent);
    // Fills the list from the data session of the form the combo is on
    // (the make list reads the connected company's rows); false when the
    // combo is on no form with a data session.
    bool Init();
    // Chooses `code` even when the list does not hold it (a customer's
    // province of elsewhere): an entry with the code in its first column
    // joins the end of the list, for as long as the combo lives.
    void keepChoice(const QString& code);

  private:
    LookupList list_;
    ListRows kept_;
};

// The colour combos: dictionary combos whose start-up fills the colour list
// instead of the metadata's; they validate as any dictionary combo.
class ColourCombo : public framework::ui::cbomdx {
    Q_OBJECT
  public:
    ColourCombo(LookupList list, QWidget* parent);
    void start() override { Init(); }
    bool Init();

  private:
    LookupList list_;
};

class cmb_interior_color : public ColourCombo {
  public:
    explicit cmb_interior_color(QWidget* parent = nullptr)
        : ColourCombo(LookupList::InteriorColour, parent) {}
};

class cmb_exterior_color : public ColourCombo {
  public:
    explicit cmb_exterior_color(QWidget* parent = nullptr)
        : ColourCombo(LookupList::ExteriorColour, parent) {}
};

#define TORQ_LOOKUP_COMBO(name, list)                                           \
    class name : public LookupCombo {                                           \
      public:                                                                   \
        explicit name(QWidget* parent = nullptr) : LookupCombo(list, parent) {} \
    };

TORQ_LOOKUP_COMBO(cmb_prov, LookupList::Province)
TORQ_LOOKUP_COMBO(cmb_make, LookupList::Make)
TORQ_LOOKUP_COMBO(cmb_country, LookupList::Country)
TORQ_LOOKUP_COMBO(cmb_honorific, LookupList::Honorific)
TORQ_LOOKUP_COMBO(cmb_lang, LookupList::Language)
TORQ_LOOKUP_COMBO(cmb_sex, LookupList::Sex)

#undef TORQ_LOOKUP_COMBO

}  // namespace torq::shell::ui
