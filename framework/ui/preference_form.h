// PreferenceForm: "User Preferences", opened from the File menu. The
// preference controls stand on three pages: dates and times (with the
// sample date), numbers and currency, and the general switches.
#pragma once

#include "framework/ui/cpreferencemodalform.h"
#include "framework/ui/preference_controls.h"

class QLabel;

namespace torq::framework::ui {

class PreferenceForm : public cpreferencemodalform {
    Q_OBJECT

  public:
    PreferenceForm(const FormContext& context, QVariant* argument);

    cntdatepref* cntDatePref;
    cntdateseparator* cntDateSeparator;
    cntcentury* cntCentury;
    cnthours* cntHours;
    cntclock* cntClock;
    QLabel* lblSample;
    cntcurrencysymbol* cntCurrencySymbol;
    cntplacesymbol* cntPlaceSymbol;
    cntthousandsseparator* cntThousandsSeparator;
    cntdecimalseparator* cntDecimalSeparator;
    cntdecimals* cntDecimals;
    cntsetbell* cntSetBell;
    cntsoundfile* cntSoundFile;
    cntshowtips* cntShowTips;
    cntshowsplash* cntShowSplash;
};

}  // namespace torq::framework::ui
