// The system's preference controls, one per entry of the section
// "preferences": date format and separator, four-digit years, clock, hours,
// currency symbol and side, thousands and decimal separators, decimal
// places, warning sound and its file, tool tips and the start-up form. Each
// applies a change at once and keeps cpreferencevalue in step.
#pragma once

#include "framework/ui/cpreference.h"

class QLabel;

namespace torq::framework::ui {

// "SetDate": a list of the date formats, the word being the value. A label
// lblSample on the same page shows today's date in the new format.
class cntdatepref : public cpreference {
    Q_OBJECT
  public:
    explicit cntdatepref(QWidget* parent = nullptr);
    bool create() override;
    ccombobox* cboDateFormat;
};

// "Date Separator": "/", "-" or "." (or one typed), "/" when none is given.
class cntdateseparator : public cpreference {
    Q_OBJECT
  public:
    explicit cntdateseparator(QWidget* parent = nullptr);
    bool create() override;
    ccombobox* cboSeparator;
};

// "Century": "ON" or "OFF".
class cntcentury : public cpreference {
    Q_OBJECT
  public:
    explicit cntcentury(QWidget* parent = nullptr);
    bool create() override;
    ccheckbox* chkShowCentury;
};

// "Clock": "STATUS" shows the clock in the status bar, "OFF" hides it.
class cntclock : public cpreference {
    Q_OBJECT
  public:
    explicit cntclock(QWidget* parent = nullptr);
    bool create() override;
    ccheckbox* chkShowClock;
};

// "Hours": "12" or "24"; any other stored value is ignored.
class cnthours : public cpreference {
    Q_OBJECT
  public:
    explicit cnthours(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override;
    coptiongroup* opgHours;
};

// "Currency Symbol": up to 8 characters, stored trimmed.
class cntcurrencysymbol : public cpreference {
    Q_OBJECT
  public:
    explicit cntcurrencysymbol(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override;
    ctextbox* txtSymbol;
};

// "Place Currency Symbol": "LEFT" or "RIGHT" of the amount.
class cntplacesymbol : public cpreference {
    Q_OBJECT
  public:
    explicit cntplacesymbol(QWidget* parent = nullptr);
    bool create() override;
    coptiongroup* opgLeftRight;
};

// "Thousands Separator": one character.
class cntthousandsseparator : public cpreference {
    Q_OBJECT
  public:
    explicit cntthousandsseparator(QWidget* parent = nullptr);
    bool create() override;
    ctextbox* txtSeparator;
};

// "Decimal Separator": one character.
class cntdecimalseparator : public cpreference {
    Q_OBJECT
  public:
    explicit cntdecimalseparator(QWidget* parent = nullptr);
    bool create() override;
    ctextbox* txtDecimalSeparator;
};

// "Decimals": 0 to 18 places, stored right-aligned in 10 characters.
class cntdecimals : public cpreference {
    Q_OBJECT
  public:
    explicit cntdecimals(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override;
    cspinner* spnDecimals;
};

// "BELL": the warning sound "ON" or "OFF"; the test button sounds it.
class cntsetbell : public cpreference {
    Q_OBJECT
  public:
    explicit cntsetbell(QWidget* parent = nullptr);
    bool create() override;
    ccheckbox* chkSetBellOn;
    ccommandbutton* cmdTestSound;
};

// "Sound": the warning sound's WAV file; empty for the default sound. A
// value that names no existing file gives the default sound.
class cntsoundfile : public cpreference {
    Q_OBJECT
  public:
    explicit cntsoundfile(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override;
    coptiongroup* opgSoundFile;
    QLabel* lblSoundFile;

  private:
    void useFile(const QString& file);
};

// "Show Tips": "Yes" or "No"; the form's tool tips and the application's
// lshowtips follow it.
class cntshowtips : public cpreference {
    Q_OBJECT
  public:
    explicit cntshowtips(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override;
    ccheckbox* chkShowTips;
};

// "Show Splash Screen": "Yes" or "No", read at the next start only.
class cntshowsplash : public cpreference {
    Q_OBJECT
  public:
    explicit cntshowsplash(QWidget* parent = nullptr);
    bool create() override;
    void setpreferencevalue() override {}
    ccheckbox* chkShowSplash;
};

}  // namespace torq::framework::ui
