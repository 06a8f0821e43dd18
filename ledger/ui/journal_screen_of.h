// A sub-ledger's journal screen in one piece: the journal panel with its
// screen's row of the journal screens' table and a host of its own, made
// for the company the screen's context signs in to, its listings shown by
// the context's previewer.
#pragma once

#include <string>
#include <utility>

#include "framework/ui/form_context.h"
#include "ledger/journal_company.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"
#include "ledger/ui/gl_update_panel.h"

namespace torq::ledger::ui {

namespace detail {
// Holds a screen's host so that it is made before the panel that uses it.
template <class Host>
struct JournalHostOf {
    JournalHostOf(const framework::ui::FormContext& context, JournalCompany company)
        : journalHost(std::move(company), [context](db::Session& session, const std::string& layout,
                                                    const std::string& alias) {
              previewListing(context, session, layout, alias);
          }) {}
    Host journalHost;
};
}  // namespace detail

// The screen `screen` ("misc/pa800") named `objectName` ("pa800frm").
template <class Host>
class JournalScreenOf : private detail::JournalHostOf<Host>, public gl_update_panel {
  public:
    JournalScreenOf(const framework::ui::FormContext& context, JournalCompany company,
                    const char* screen, const char* objectName)
        : detail::JournalHostOf<Host>(context, std::move(company)),
          gl_update_panel(context, ledger::journalHost(screen), this->journalHost) {
        setObjectName(objectName);
    }
    Host& host() { return this->journalHost; }
    const Host& host() const { return this->journalHost; }
};

}  // namespace torq::ledger::ui
