// cpreferencemodalform: the modal user-preferences dialog. Its page frame
// pgfUserPreferences holds the preference controls a subclass places on its
// pages; every change applies at once to this form's own data session (the
// clock and the warning sound to the program). OK writes every entry to the
// settings store and applies them to the program, and the result is true;
// Cancel writes nothing and the result is false.
#pragma once

#include "framework/environment.h"
#include "framework/ui/cbasemodalform.h"
#include "framework/ui/cpreference.h"

namespace torq::framework::ui {

class cpreferencemodalform : public cbasemodalform, public PreferenceHost {
    Q_OBJECT

  public:
    explicit cpreferencemodalform(const FormContext& context, QWidget* parent = nullptr);

    cuserprefpageframe* pgfUserPreferences;
    ccommandbutton* cmdOK;
    ccommandbutton* cmdCancel;

    // The modal start, then each control's creation and getallpreferences;
    // false when a control refuses to be created.
    bool Init() override;

    capplication* preferenceApp() const override { return app(); }
    RuntimeContext sessionRuntime() override;
    RuntimeContext programRuntime() override;
    void refreshPreferences() override { refreshform(); }
    void setShowTips(bool on) override;

    // The form's own number, currency and hours settings, as the controls
    // changed them.
    const FormatSettings& sessionFormat() const { return format_; }
    const GlobalSettings& sessionGlobal() const { return global_; }

  protected:
    // Adds a page to the page frame; the subclass places its controls on it.
    QWidget* addPage(const QString& caption);

  private:
    FormatSettings format_;
    GlobalSettings global_;
    GlobalSettings noProgram_;
};

}  // namespace torq::framework::ui
