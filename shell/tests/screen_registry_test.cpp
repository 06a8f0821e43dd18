// The screen registry: groups in the order they first appear, entries by
// main-menu form, replacement of an entry, and who may open one.
#include <gtest/gtest.h>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "shell/screen_registry.h"

using namespace torq;
using shell::MenuFamily;
using shell::ScreenEntry;
using shell::ScreenRegistry;

namespace {

QStringList captions(const std::vector<ScreenEntry>& entries) {
    QStringList out;
    for (const ScreenEntry& e : entries) out << e.caption + "=" + e.formClass;
    return out;
}

}  // namespace

TEST(ScreenRegistryTest, EachMainMenuFormListsItsEntriesByGroupInOrder) {
    ScreenRegistry registry;
    registry.add({"Accounting", "Journal Entry", 0, "GL100"});
    registry.add({"Service", "Repair Orders", 0, "OE_AUTO", MenuFamily::Kovi});
    registry.add({"Service", "Repair Orders", 0, "OE_BOAT", MenuFamily::Main});
    registry.add({"accounting", "Chart of Accounts", 0, "GL_FRM"});
    registry.add({"Marine", "Boat Slips", 0, "SLIPS", MenuFamily::Main});

    EXPECT_EQ((QStringList{"Accounting", "Service"}), registry.groups(MenuFamily::Kovi));
    EXPECT_EQ((QStringList{"Accounting", "Service", "Marine"}), registry.groups(MenuFamily::Main));
    EXPECT_EQ((QStringList{"Journal Entry=GL100", "Chart of Accounts=GL_FRM"}),
              captions(registry.entries(MenuFamily::Kovi, "ACCOUNTING")));
    EXPECT_EQ((QStringList{"Repair Orders=OE_AUTO"}),
              captions(registry.entries(MenuFamily::Kovi, "Service")));
    EXPECT_EQ((QStringList{"Repair Orders=OE_BOAT"}),
              captions(registry.entries(MenuFamily::Main, "Service")));
}

TEST(ScreenRegistryTest, AnEntryAddedAgainReplacesTheOldOneInPlace) {
    ScreenRegistry registry;
    registry.add({"System", "Connect...", 0, "OLD"});
    registry.add({"System", "Backup", 0, "BACKUP"});
    registry.add({"System", "CONNECT...", 0, "DE_SETUP"});
    EXPECT_EQ((QStringList{"CONNECT...=DE_SETUP", "Backup=BACKUP"}),
              captions(registry.entries(MenuFamily::Kovi, "System")));
}

TEST(ScreenRegistryTest, AnAccessPositionAllowsOnlyUsersHoldingIt) {
    struct Case {
        int position;
        const char* user;
        const char* options;
        bool allowed;
    };
    const Case cases[] = {
        {0, "CLERK", "", true},      {3, "CLERK", "001", true},    {3, "CLERK", "110", false},
        {4, "CLERK", "111", false},  {1, "supervisor ", "", true}, {-1, "CLERK", "", true},
        {5, "CLERK", "00001", true},
    };
    for (const Case& c : cases) {
        framework::AppGlobals globals;
        globals.gcid = c.user;
        globals.gcaccessoptions = c.options;
        EXPECT_EQ(c.allowed, ScreenRegistry::allowed({"G", "C", c.position, "F"}, globals))
            << c.position << " " << c.user << " " << c.options;
    }
}
