// The entries of the main-menu forms.
#include "shell/screen_registry.h"

#include "framework/app_globals.h"

namespace torq::shell {

namespace {

bool listedIn(const ScreenEntry& entry, MenuFamily form) {
    return entry.family == MenuFamily::Both || entry.family == form;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

ScreenRegistry& ScreenRegistry::global() {
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const ScreenEntry& entry) {
    for (ScreenEntry& e : entries_) {
        if (e.family == entry.family && same(e.group, entry.group) &&
            same(e.caption, entry.caption)) {
            e = entry;
            return;
        }
    }
    entries_.push_back(entry);
}

void ScreenRegistry::clear() {
    entries_.clear();
}

QStringList ScreenRegistry::groups(MenuFamily form) const {
    QStringList out;
    for (const ScreenEntry& e : entries_) {
        if (!listedIn(e, form)) continue;
        bool known = false;
        for (const QString& g : out) known = known || same(g, e.group);
        if (!known) out << e.group;
    }
    return out;
}

std::vector<ScreenEntry> ScreenRegistry::entries(MenuFamily form, const QString& group) const {
    std::vector<ScreenEntry> out;
    for (const ScreenEntry& e : entries_)
        if (listedIn(e, form) && same(e.group, group)) out.push_back(e);
    return out;
}

bool ScreenRegistry::allowed(const ScreenEntry& entry, const framework::AppGlobals& globals) {
    if (entry.accessPosition <= 0) return true;
    if (framework::isSupervisor(globals.gcid)) return true;
    return globals.userMay(entry.accessPosition);
}

}  // namespace torq::shell
