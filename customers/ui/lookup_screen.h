// What the two customer look-ups (cu_srch and misc/cu_srch2) share: the
// window, the search text with its three hidden holders, the key options,
// the detail panel under the lists, the start of their Init, the default
// key, the display-all question and the filling of a list from its rows.
// Each look-up keeps its own columns, modes and searches.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "customers/customer_search.h"
#include "framework/ui/cbaseform.h"

class QGridLayout;
class QRadioButton;

namespace torq::db {
class Cursor;
struct TableDecl;
}  // namespace torq::db
namespace torq::framework {
struct AppGlobals;
}
namespace torq::framework::ui {
class ccheckbox;
class cgrid;
class ctextbox;
class clabel;
class ccommandbutton;
class coptiongroup;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

class CustomerLookupScreen : public framework::ui::cbaseform {
  public:
    // The mode the look-up is opened with; empty without one.
    QString lccaller;

    framework::ui::ctextbox* txtSearch = nullptr;
    framework::ui::ctextbox* txtLast = nullptr;
    framework::ui::ctextbox* txtFirst = nullptr;
    framework::ui::ctextbox* txtVIN = nullptr;
    framework::ui::coptiongroup* optSearch = nullptr;
    std::array<framework::ui::clabel*, 21> lblSTATUS{};  // lblSTATUS01 ... 21
    framework::ui::clabel* lblRecCount = nullptr;

    void resetfields(framework::ui::ctextbox* box);

    // The layout of a list cursor `name`: the named text columns in order,
    // each of the one width every list gives it (a name no list knows is a
    // programming error).
    static db::TableDecl listDecl(const char* name, std::span<const char* const> columns);

  protected:
    // The modal "Customer Look-Up" window (frm_cust), centred at its design
    // size each time; a text argument is the mode.
    CustomerLookupScreen(const framework::ui::FormContext& context, QVariant* argument);

    template <class Widget>
    static Widget* named(Widget* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    }
    // A button that is never the default one.
    framework::ui::ccommandbutton* button(const char* caption, const char* name);
    // txtSearch and the hidden holders txtLast, txtFirst and txtVIN, thirty
    // characters each.
    void makeSearchText();
    // optSearch with its eleven options, named and captioned in order;
    // `wire` connects each option (with its 0-based position).
    void makeKeyOptions(const char* const (&names)[11], const char* const (&captions)[11],
                        const std::function<void(QRadioButton* option, int position)>& wire);
    // lblSTATUS01 to 21 ("-") with their captions, caption and value at the
    // grid cell `place` gives for each (the value one column right).
    QGridLayout* makeDetailPanel(const std::function<std::pair<int, int>(int)>& place,
                                 int minimumWidth);
    // The start of Init: false without the application object or a data
    // session or when the base form refuses; else the globals, with the
    // company code padded to five.
    const framework::AppGlobals* startLookup();
    // The search key of the company's default search code (de1j8).
    static SearchKey defaultSearchKey(long long code);
    // Whether DISPLAY ALL goes ahead over `rows` rows: at once up to the
    // rows the question waits for, else when the user answers "Yes".
    bool askDisplayAll(long long rows);
    // The look-up count over the lists (framework::ui::lookupCount) of the
    // rows of the customer table (cu001, deleted and every company's rows
    // counted); `listed` empty before any search or DISPLAY ALL.
    void showHitCount(std::optional<size_t> listed);
    // What the look-up offers for each kind of customer its kind filter
    // leaves out: the box that lists them (none, or one not offered in this
    // mode: nothing ticked lists them), and for the parts kinds what the
    // look-up lists instead.
    struct LeftOutWays {
        const framework::ui::ccheckbox* withoutVehicle = nullptr;
        const framework::ui::ccheckbox* parts = nullptr;
        const framework::ui::ccheckbox* notParts = nullptr;
        QString partsListed, notPartsListed;  // "this look-up lists service customers"
    };
    // After a search or "DISPLAY ALL" that left `out` out of the lists: how
    // many, why and what lists them, the one customer by name when
    // `listEmpty`; empty when none was left out.
    QString leftOutHint(const KindLeftOut& out, bool listEmpty, bool afterDisplayAll,
                        const LeftOutWays& ways) const;
    // The lists emptied for a search and the double quotes dropped from the
    // search text.
    void clearForSearch(framework::ui::cgrid* main, framework::ui::cgrid* trade);
    // A fresh list cursor `alias` for `list`, its old one closed; the list
    // shows nothing until endList.
    db::Cursor& startList(const char* alias, framework::ui::cgrid* list,
                          const db::TableDecl& layout);
    // The list over its cursor: the first `widths.size()` column widths,
    // nothing selected.
    template <size_t N>
    void endList(framework::ui::cgrid* list, const int (&widths)[N], int columns) {
        for (int c = 0; c < columns; ++c) setListWidth(list, c, widths[c]);
        clearList(list);
    }

    static QString q(const std::string& text) { return QString::fromStdString(text); }
    static std::string s(const QString& text) { return text.toStdString(); }

    // The cursors of the lists: the customers, their trade-ins, a sorted copy.
    static constexpr const char* kCusts = "Custs";
    static constexpr const char* kTrade = "CustsTRADE";
    static constexpr const char* kSorted = "tmp_SORTx1";

    bool binding_ = false;
    std::string company_;

  private:
    static void setListWidth(framework::ui::cgrid* list, int column, int width);
    void clearList(framework::ui::cgrid* list);
};

}  // namespace torq::customers::ui
