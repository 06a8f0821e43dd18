// The preference controls' library: a control reads one entry of the
// settings store's section "preferences", shows it, applies a change at once
// and writes the entry back when the user confirms. The page frame of the
// preference dialog visits the controls page by page.
#pragma once

#include "framework/environment.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"

namespace torq::framework {
class capplication;
}

namespace torq::framework::ui {

// What a preference control needs of the form it stands on.
class PreferenceHost {
  public:
    virtual ~PreferenceHost() = default;
    // Null without an application object: nothing is read or written then.
    virtual capplication* preferenceApp() const = 0;
    // The settings of the form's own data session: dates, numbers, currency
    // and hours. A change there reaches no other form.
    virtual RuntimeContext sessionRuntime() = 0;
    // The program's settings: the clock and the warning sound.
    virtual RuntimeContext programRuntime() = 0;
    // Repaints the form after a change of format.
    virtual void refreshPreferences() = 0;
    // Switches the form's tool tips on or off.
    virtual void setShowTips(bool on) = 0;
};

// One preference. Abstract: only its subclasses are placed on a form.
class cpreference : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString cpreferencename MEMBER cpreferencename)

  public:
    QString cpreferencesection = QStringLiteral("preferences");
    QString cpreferencename;
    // Starts as the default used while the store holds no entry.
    QString cpreferencevalue;
    // The runtime setting the value drives (a setting name as `cset` takes
    // it); empty: the control applies the value itself.
    QString csetcommand;

    // Creation, once the control stands on its form: reads the stored value
    // and shows it (each control also applies it as its Part of the
    // preferences requires). False refuses the control.
    virtual bool create();
    // cpreferencevalue becomes the stored text, or stays when there is none.
    virtual void getpreferencevalue();
    void writepreferencevalue();
    // Applies cpreferencevalue to the setting csetcommand names.
    virtual void setpreferencevalue();

  protected:
    explicit cpreference(QWidget* parent = nullptr);
    PreferenceHost* host() const;
    capplication* app() const;
    // The session's settings, or the program's for a program-wide setting.
    RuntimeContext runtime() const;
    // Applies `value` (the second argument when `second`) to `setting`,
    // leaving it in force; false when the setting refuses it.
    bool apply(const QString& setting, const QVariant& value, bool second = false) const;
    void refreshForm() const;
    bool lprogramsetting = false;
};

// A folder, chosen with the directory picker oGetDirectory or typed into its
// text box.
class cdirectorypref : public cpreference {
    Q_OBJECT

  public:
    explicit cdirectorypref(QWidget* parent = nullptr);
    void getpreferencevalue() override;
    ctextbox* txtDirectory;
    ccmdgetdir* oGetDirectory;
};

// A file, chosen with the file picker oGetFileName.
class cfilenamepref : public cpreference {
    Q_OBJECT

  public:
    explicit cfilenamepref(QWidget* parent = nullptr);
    void getpreferencevalue() override;
    ctextbox* txtFileName;
    ccmdgetfile* oGetFileName;
};

// An on/off preference in a check box without a caption. A click keeps the
// style of the stored value: "YES"/"NO" for a yes or no, else "ON"/"OFF".
class conoffpref : public cpreference {
    Q_OBJECT

  public:
    explicit conoffpref(QWidget* parent = nullptr);
    // Reads nothing: the page frame's getallpreferences reads it.
    bool create() override { return true; }
    void getpreferencevalue() override;
    ccheckbox* chkPreference;
};

// The preference form's page frame.
class cuserprefpageframe : public cpageframe {
    Q_OBJECT

  public:
    explicit cuserprefpageframe(QWidget* parent = nullptr);
    // The controls placed directly on the pages, page by page, in order.
    QList<cpreference*> preferences() const;
    void getallpreferences();
    void setallpreferences();
    void writeallpreferences();
};

}  // namespace torq::framework::ui
