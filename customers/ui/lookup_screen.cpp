// The shared window, controls and steps of the customer look-ups.
#include "customers/ui/lookup_screen.h"

#include <QGridLayout>
#include <QRadioButton>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "customers/lookup_rows.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/lookup_count.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// The last row count that is still listed without a question: 1500 goes ahead at once, 1501 asks.
constexpr int kDisplayAllLimit = 1500;

// The text columns of the list cursors and their widths, the same in both
// look-ups.
struct ListColumn {
    const char* field;
    int width;
};
// A column must have an entry here before a look-up can put it in a list, since listDecl takes its
// width from this table and nowhere else.
constexpr ListColumn kListColumns[] = {
    {"vin", 17},        {"first", 80},   {"address", 60}, {"stocknum", 15}, {"vehicle", 50},
    {"salesperson", 5}, {"glupdate", 1}, {"status1", 1},  {"cu1d9", 17},    {"srecno", 10}};

// Finds the width by exact name, case included. An unknown name throws instead of falling back to
// some width, so a misspelt column shows up as soon as its list is laid out.
int listWidth(std::string_view field) {
    for (const ListColumn& c : kListColumns)
        if (field == c.field) return c.width;
    throw std::logic_error("no list column " + std::string(field));
}

}  // namespace

// Sets up the window and the mode and makes no controls; these come from the make functions below,
// each of which fills the member pointers that later steps use. A null argument, or one that is
// not a string, leaves lccaller empty.
CustomerLookupScreen::CustomerLookupScreen(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Customer Look-Up");
    setObjectName("frm_cust");
    // CustomizeWindowHint switches off the default title bar buttons, so what is named after it is
    // what the window gets: a title and a close button, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lAutoCenter = true;
    lSavePosition = false;
    if (argument && argument->typeId() == QMetaType::QString) lccaller = argument->toString();
}

ccommandbutton* CustomerLookupScreen::button(const char* caption, const char* name) {
    auto* b = named(new ccommandbutton(caption, this), name);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them
    // while the user is typing a search.
    b->setAutoDefault(false);
    return b;
}

void CustomerLookupScreen::makeSearchText() {
    txtSearch = named(new ctextbox(this), "txtSearch");
    txtSearch->setValueType(Type::Character, 30);
    txtLast = named(new ctextbox(this), "txtLast");
    txtFirst = named(new ctextbox(this), "txtFirst");
    txtVIN = named(new ctextbox(this), "txtVIN");
    // The holders get the same type and width as txtSearch, so a search text moved into one of
    // them is not cut.
    for (ctextbox* holder : {txtLast, txtFirst, txtVIN}) {
        holder->setValueType(Type::Character, 30);
        holder->hide();
    }
}

// The arrays are taken by reference with their size, so a list of names or captions longer than
// eleven does not compile. `wire` runs after the option has its object name and may rely on it.
void CustomerLookupScreen::makeKeyOptions(
    const char* const (&names)[11], const char* const (&captions)[11],
    const std::function<void(QRadioButton* option, int position)>& wire) {
    optSearch = named(new coptiongroup(this), "optSearch");
    for (int i = 0; i < 11; ++i) {
        QRadioButton* option = optSearch->addButton(captions[i]);
        option->setObjectName(names[i]);
        wire(option, i);
    }
}

// `place` must leave the cell to the right of each position free, because the value label goes
// there. The layout is returned without a parent, and the caller has to add it to the form's own
// layout.
QGridLayout* CustomerLookupScreen::makeDetailPanel(
    const std::function<std::pair<int, int>(int)>& place, int minimumWidth) {
    // The order is the numbering: the first caption belongs to lblSTATUS01 and the last to
    // lblSTATUS21. Moving a caption without moving the code that fills its label would put values
    // under the wrong heading.
    const char* detailCaptions[] = {
        "COMPANY NAME", "CUSTOMER NAME", "ADDRESS.I",      "ADDRESS.II", "CITY",   "PROVINCE/STATE",
        "POSTAL",       "TEL#",          "BUSINESS#",      "OTHER NO.",  "E-MAIL", "LANGUAGE",
        "STOCK NO.",    "VEHICLE",       "PAYMENT METHOD", "PAYMENT",    "TERMS",  "INTEREST RATE",
        "MANAGER",      "SALESPERSON#1", "SALESPERSON#2"};
    auto* detail = new QGridLayout;
    for (int i = 0; i < 21; ++i) {
        char name[16];
        // Position 0 gives lblSTATUS01 and position 20 lblSTATUS21. The eleven characters and the
        // terminator fit in the sixteen of the buffer.
        std::snprintf(name, sizeof name, "lblSTATUS%02d", i + 1);
        lblSTATUS[size_t(i)] = named(new clabel("-", this), name);
        if (minimumWidth > 0) lblSTATUS[size_t(i)]->setMinimumWidth(minimumWidth);
        const auto [row, column] = place(i);
        detail->addWidget(new clabel(detailCaptions[i], this), row, column);
        detail->addWidget(lblSTATUS[size_t(i)], row, column + 1);
    }
    return detail;
}

// Tests the application and the session before the base Init runs, so the later steps can use
// session() without a test of their own. A null answer means that the caller must stop its own
// Init. The globals still belong to the application.
const framework::AppGlobals* CustomerLookupScreen::startLookup() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return nullptr;
    if (!cbaseform::Init()) return nullptr;
    const framework::AppGlobals& globals = application->globals();
    // Padded with blanks so that it can be set against a full-width company field: a code of AB
    // becomes AB and three blanks.
    company_ = utf8::padRight(s(globals.gcdealercode), 5);
    return &globals;
}

// The code is used directly as the index, so the table has a filler at position 0: code 4 gives
// Vin, code 9 gives Vin6. Codes outside 1 to 9, such as 0 for none chosen, fall back to the last
// name.
SearchKey CustomerLookupScreen::defaultSearchKey(long long code) {
    static const SearchKey byCode[] = {SearchKey::Last,    SearchKey::Last,  SearchKey::First,
                                       SearchKey::Company, SearchKey::Vin,   SearchKey::StockNo,
                                       SearchKey::Licence, SearchKey::Phone, SearchKey::Vin8,
                                       SearchKey::Vin6};
    return code >= 1 && code <= 9 ? byCode[code] : SearchKey::Last;
}

// The short circuit keeps the message box away for small lists. For larger ones the second button
// is the default, so a hasty Enter does not start the long listing.
bool CustomerLookupScreen::askDisplayAll(long long rows) {
    return rows <= kDisplayAllLimit ||
           messages().messageBox(
               "ARE YOU SURE YOU WANT TO DISPLAY ALL?",
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               "Warning") == framework::mb::kAnswerYes;
}

// A `listed` of zero is not the same as an empty one: zero is a search that found nothing, empty
// means that none has run yet. The optional is rebuilt only to change its number type.
void CustomerLookupScreen::showHitCount(std::optional<size_t> listed) {
    const long long onFile = session()->cursor("cu001").recordCount();
    lblRecCount->setText(framework::ui::lookupCount(
        listed ? std::optional<long long>(static_cast<long long>(*listed)) : std::nullopt, onFile));
}

// Empties the holders other than `box`, so that one search key at a time has text. With null, or
// with a box that is not a holder, the three are emptied.
void CustomerLookupScreen::resetfields(ctextbox* box) {
    for (ctextbox* holder : {txtLast, txtFirst, txtVIN})
        if (holder != box) holder->setText("");
}

QString CustomerLookupScreen::leftOutHint(const KindLeftOut& out, bool listEmpty,
                                          bool afterDisplayAll, const LeftOutWays& ways) const {
    // Builds one sentence in one of three shapes: the single customer by name, one kind with its
    // count, or several kinds joined together. The kinds are described in a table first, and the
    // wording is chosen from how many of them have a count.
    if (out.total() == 0) return QString();
    // The count's "of N" holds every customer on file, whatever its kind:
    // the status bar says how many of those the search reached the kind
    // filter keeps out of the list, why, and what lists them.
    const bool named = listEmpty && out.total() == 1 && !out.firstName.empty();
    const auto them = [&](size_t n) {
        return named    ? QStringLiteral("the customer")
               : n == 1 ? QStringLiteral("it")
                        : QStringLiteral("them");
    };
    // An empty answer means that this box offers no way to list the kind. isVisible is true only
    // once the form itself is on screen, so a hint asked for earlier would leave the box out. The
    // three texts are put in by one arg call, so a percent sign in a box caption is not taken for
    // a placeholder.
    const auto tick = [&](const ccheckbox* box, size_t n) {
        if (!box || !box->isVisible() || !box->isEnabled()) return QString();
        return QStringLiteral("tick \"%1\"%2 to list %3")
            .arg(box->text(),
                 afterDisplayAll ? QStringLiteral(" and press DISPLAY ALL") : QString(), them(n));
    };
    struct Kind {
        size_t count;
        QString one, many;  // "customer without a vehicle", "customers without a vehicle"
        QString brief;      // the kind beside another: "without a vehicle"
        QString why;        // of the one customer named
        QString action;     // what lists them; empty: nothing here does
        QString listed;     // else what the look-up lists
    };
    // The kind without a vehicle must stay first, because the step below gives that entry another
    // action when its box is not offered.
    Kind kinds[] = {
        {out.withoutVehicle, "customer without a vehicle", "customers without a vehicle",
         "without a vehicle", "has no vehicle on file",
         tick(ways.withoutVehicle, out.withoutVehicle), ""},
        {out.parts, "parts customer", "parts customers", "", "is a parts customer",
         tick(ways.parts, out.parts), ways.partsListed},
        {out.notParts, "service or sales customer", "service or sales customers", "",
         "is not a parts customer", tick(ways.notParts, out.notParts), ways.notPartsListed},
    };
    // A sales customer is listed once it has a vehicle.
    if (kinds[0].action.isEmpty())
        kinds[0].action =
            QStringLiteral(
                "give %1 a V.I.N. on the %2 page of Sales > Customer and Deal Master File")
                .arg(out.withoutVehicle == 1 ? them(1) : QStringLiteral("each"),
                     app()->globals().gcdealertype == "MA" ? QStringLiteral("Boat")
                                                           : QStringLiteral("Vehicle"));
    QStringList several;
    const Kind* only = nullptr;
    for (const Kind& k : kinds) {
        if (k.count == 0) continue;
        // Points at the kind while it is the first one with a count; a second one sets it back to
        // null, and a third leaves it null. After the loop, null therefore stands for several
        // kinds.
        only = several.isEmpty() ? &k : nullptr;
        QString one = QString::number(k.count) + ' ' +
                      (k.brief.isEmpty() ? (k.count == 1 ? k.one : k.many) : k.brief);
        // A kind with no action gets no brackets here; its `listed` text is used only in the
        // sentences about a single kind.
        if (!k.action.isEmpty()) one += " (" + k.action + ')';
        several << one;
    }
    // With two customers without a vehicle and one parts customer, the pieces read "2 without a
    // vehicle (...)" and "1 parts customer (...)", joined by "and".
    if (!only)
        return QStringLiteral("%1 customers are not listed: %2.")
            .arg(out.total())
            .arg(several.join(QStringLiteral(" and ")));
    // What the user can do comes before what the look-up lists instead. The kind without a vehicle
    // has an action by now, so its empty `listed` is never shown.
    const QString what = only->action.isEmpty() ? only->listed : only->action;
    if (named)
        return QStringLiteral("%1 %2, so is not listed: %3.")
            .arg(q(out.firstName), only->why, what);
    return QStringLiteral("%1 %2 %3 not listed: %4.")
        .arg(only->count)
        .arg(only->count == 1 ? only->one : only->many,
             only->count == 1 ? QStringLiteral("is") : QStringLiteral("are"), what);
}

// Both lists let go of their cursors before the search text is cleaned and written back, so the
// user sees the text that is really searched for.
void CustomerLookupScreen::clearForSearch(cgrid* main, cgrid* trade) {
    main->setRecordSource(nullptr);
    trade->setRecordSource(nullptr);
    txtSearch->setText(q(withoutDoubleQuotes(s(txtSearch->text()))));
}

// The order matters: the list drops its record source before the cursor of that alias is closed,
// so it never stands on a closed cursor. binding_ stays set until clearList, and each call
// therefore needs its endList. The returned cursor is empty, ready for the caller's rows.
db::Cursor& CustomerLookupScreen::startList(const char* alias, cgrid* list,
                                            const db::TableDecl& layout) {
    binding_ = true;
    list->setRecordSource(nullptr);
    db::Session& data = *session();
    if (data.isOpen(alias)) data.close(alias);
    return data.createCursor(alias, layout);
}

db::TableDecl CustomerLookupScreen::listDecl(const char* name,
                                             std::span<const char* const> columns) {
    std::vector<db::FieldDecl> fields;
    for (const char* field : columns)
        fields.push_back(db::FieldDecl::character(field, listWidth(field)));
    return db::TableDecl{name, fields};
}

// The endList template sits in the header, where the grid class is declared but not defined; this
// small step lets it set a width without the full class.
void CustomerLookupScreen::setListWidth(cgrid* list, int column, int width) {
    list->setColumnWidth(column, width);
}

// The selection is cleared while binding_ is still set, so a selection change signalled by it
// still counts as part of the filling and not as the user's choice.
void CustomerLookupScreen::clearList(cgrid* list) {
    list->clearSelection();
    binding_ = false;
}

}  // namespace torq::customers::ui
