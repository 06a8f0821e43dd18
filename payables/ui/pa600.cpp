// progs/pa600: the journal print of the From and To dates it is given.
#include "payables/ui/pa600.h"

#include <QDate>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/gl100_print.h"
#include "payables/adjustments_journal.h"
#include "payables/ui/pa500frm.h"
#include "platform/db/session.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

// A parameter as the journal's date rule reads it.
Value parameterOf(const QVariant& v) {
    // Anything but a date travels as text, and an entry missing from the list becomes empty text.
    // That keeps it apart from a null QDate, which becomes an empty date below.
    if (v.typeId() != QMetaType::QDate) return Value::character(v.toString().toStdString());
    const QDate d = v.toDate();
    return Value::date(d.isValid() ? Date::fromYmd(d.year(), d.month(), d.day()) : Date());
}

}  // namespace

pa600prg::pa600prg(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("pa600prg");
    // A single value that is no list is taken as the From date, which leaves To missing.
    if (argument) dates_ = argument->typeId() == QMetaType::QVariantList
                               ? argument->toList()
                               : QVariantList{*argument};
}

// Returns false even after a good print, so the return value does not tell success from failure;
// result() does.
bool pa600prg::Init() {
    if (!cbaseform::Init() || !session()) return false;
    const Date today = Date::today();
    const Date start = pa600Date(parameterOf(dates_.value(0)), today);
    const Date end = pa600Date(parameterOf(dates_.value(1)), today);
    // The preview callback captures its own copy of the context.
    const FormContext shown = context();
    long long printed = 0;
    const auto bound = print_pa600(
        *session(), paJournalCompany(context()), start, end,
        [shown](db::Session& session, const std::string& layout, const std::string& alias) {
            ledger::ui::previewListing(shown, session, layout, alias);
        },
        &printed);
    // A count and false stay distinct: the count is given only when print_pa600 returned a value.
    result_ = bound ? QVariant(printed) : QVariant(false);
    return false;
}

void registerPa600(FormRegistry& forms) {
    forms.add<pa600prg>("progs/pa600");
}

}  // namespace torq::payables::ui
