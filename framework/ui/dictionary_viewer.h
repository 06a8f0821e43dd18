// The data dictionary's screens: the property viewer
// `showform`, the printed property listing, the browse window of the
// property list and the wait window of the status texts; and the hooks that
// hand them to every meta manager the application object creates.
#pragma once

#include <QStringList>
#include <memory>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::dictionary {
class MetaMgr;
}

namespace torq::framework::ui {

class ceditbox;
class clistbox;
class ctextbox;
class ccommandbutton;

// The property viewer over the selected show-and-print cursor of the meta
// manager's session: the list lstPropNames of the property names ("Property
// Name"), the value box edbValue ("Value") bound to mvalue, the disabled
// long-name box txtLongName ("Long Property Name") and the default button
// cmdExit ("Exit"). Caption "Form" unless one is given; centred. Whenever
// the value box loses the focus, changed or not, its text is stored in the
// cursor, converted to the property's type and written through the meta
// manager's MDXSetProp, which checks the type and tells the other managers.
class showform : public cbaseform {
    Q_OBJECT

  public:
    showform(const FormContext& context, dictionary::MetaMgr& meta, long long id);

    long long ikey = 0;

    clistbox* lstPropNames() const { return list_; }
    ceditbox* edbValue() const { return value_; }
    ctextbox* txtLongName() const { return longName_; }
    ccommandbutton* cmdExit() const { return exit_; }
    // Makes row `row` (0-based) of the cursor current and shows it.
    void choose(int row);
    // The write of the value box (what losing the focus does).
    void writeValue();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Cursor& cursor() const;
    dictionary::MetaMgr& meta_;
    std::string alias_;
    std::vector<long long> recnos_;
    clistbox* list_;
    ceditbox* value_;
    ctextbox* longName_;
    ccommandbutton* exit_;
};

// The lines of the property listing of a show-and-print cursor, as
// PrintForm prints them: the title and today's date, each centred in 85
// characters, an empty line, then per row "Property Name:  " and the long
// name (the property name when it has none), "Property Value:  " and the
// value, and an empty line.
QStringList propertyListing(db::Cursor& cursor, const ValueSettings& settings);

// Sets the default hooks of every new meta manager (showing, printing,
// browsing, the wait window) and the application object's meta manager
// factory, whose meta managers evaluate stored expressions over the active
// form's data session. The program calls it once at start-up. The wait
// window (object name "mdxWaitWindow", in the middle of the screen) is
// drawn as each text comes, so a long run such as the first start's
// metadata fill shows its progress while it holds the event loop.
void installDataDictionary();

}  // namespace torq::framework::ui
