// The delete guard: the administrator, the journal and label types that
// hold a record back, history by VIN and customer number across companies,
// deleted rows, the message chosen, and the caller's selection.
#include "shell/oktodel.h"

#include "shell/followup_rows.h"

#include <gtest/gtest.h>

#include "framework/message_service.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "platform/db/cursor.h"
#include "support/shell_fixture.h"

namespace torq::shell::testing {
namespace {

using framework::testing::ScriptedMessages;
namespace mb = framework::mb;

const QString kJournalAndLabels =
    "Unable to DELETE this customer\n"
    "Please CLEAR all JOURNAL and LABEL transactions before proceeding";
const QString kJournal =
    "Unable to DELETE this customer\nPlease CLEAR all JOURNAL transactions before proceeding";
const QString kLabels =
    "Unable to DELETE this customer\nPlease CLEAR all LABEL transactions before proceeding";
const QString kHistory = QString(36, ' ') + "W A R N I N G" + QString(11, ' ') +
                         "\n\nUnable to DELETE this customer record due to History Records\n"
                         "Please select an appropriate DELETION CODE for customer";

class Oktodel : public ShellTest {
  protected:
    void SetUp() override {
        journal("6 ", "V01");  // birthday
        journal("2B", "V02");
        journal("1 ", "V04");
        journal("5 ", "V06");
        deleteLast("jr001");
        journal("3 ", "V09ABCDEFGHIJKLMN");
        journal("A ", "V10");
        journal("7 ", "V10");
        label("2B", "V02");
        label("4A", "V05");
        history("00001", "V02", "S-9", "THK");
        for (const char* type : {"MOD", "DEL", "PLC", "LAB"}) history("00001", "V07", "S-1", type);
        history("00001", "V08", "S-2", "SRV");
        history("00002", "V11", "S-1", "APP");  // another company
        history("00001", "V12", "", "LET");
        history("00001", "V13", "S-1", "REM");
        deleteLast("hi001");

        // The caller's screen: its customer table and another selected alias.
        db::Cursor& customers = session().use("cu001");
        for (int i = 0; i < 3; ++i) customers.append({{"cu100", text("00001")}});
        customers.go(2);
        session().use("cp001", "other");
    }

    void journal(const char* type, const char* vin) {
        add("jr001", {{"jr101", text(type)}, {"jr102", text(vin)}});
    }
    void label(const char* type, const char* vin) {
        add("la001", {{"la101", text(type)}, {"la102", text(vin)}});
    }
    void history(const char* company, const char* vin, const char* customer, const char* type) {
        auto writer = newSession();
        appendHistoryRow(*writer, {company, vin, customer, type, Date(), Date(), "CLERK", {}});
    }
    void deleteLast(const char* table) {
        auto writer = newSession();
        db::Cursor& c = writer->use(table);
        c.goBottom();
        c.markDeleted();
    }
};

TEST_F(Oktodel, AnswersAndMessagesFollowWhatIsQueuedOrRecorded) {
    struct Case {
        const char* user;
        Value vin;
        Value customer;
        bool expected;
        QString message;  // empty: no box
    } cases[] = {
        {"SUPERVISOR", text("V02"), text("S-9"), true, ""},
        {"SUPERVISOR  ", text("V04"), text("S-1"), true, ""},
        {"CLERK", text("V01"), text("S-1"), true, ""},  // birthday only
        {"CLERK", text("V10"), text("S-1"), true, ""},  // anniversary, due date
        {"CLERK", text("V02"), text("S-1"), false, kJournalAndLabels},
        {"CLERK", text("V02"), text("S-9"), false, kHistory},  // THK as well
        {"CLERK", text("V04"), text("S-1"), false, kJournal},
        {"CLERK", text("V05"), text("S-1"), false, kLabels},
        {"CLERK", text("V06"), text("S-1"), true, ""},         // its journal row is deleted
        {"CLERK", text("V13"), text("S-1"), true, ""},         // its history row is deleted
        {"CLERK", text("V07"), text("S-1"), true, ""},         // MOD, DEL, PLC, LAB
        {"CLERK", text("V08"), text("S-1"), true, ""},         // history of another customer
        {"CLERK", text("V11"), text("S-1"), false, kHistory},  // of another company
        {"CLERK", text("V12"), Value(), false, kHistory},      // no number: blank ones
        {"CLERK", text("V12"), text("S-1"), true, ""},
        {"CLERK", text("V09"), text("S-1"), true, ""},  // a VIN is compared whole
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        if (!c.message.isEmpty()) messages.expect(c.message, mb::kAnswerOk);
        session().select("other");
        EXPECT_EQ(c.expected, oktodel(session(), c.vin, c.customer, c.user, messages))
            << c.user << " " << c.vin;
        ASSERT_EQ(c.message.isEmpty() ? 0u : 1u, messages.shown.size()) << c.vin;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(c.message, messages.shown[0].text) << c.vin;
            EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
        }
        EXPECT_EQ("cu001", session().selected().alias()) << c.vin;
        EXPECT_EQ(2, session().cursor("cu001").recno());
    }
    EXPECT_EQ((std::vector<std::string>{"cu001", "other"}), session().aliases());
}

TEST_F(Oktodel, AMissingVinIsRefusedWithoutSelectingATable) {
    ScriptedMessages messages;
    messages.expect("Missing V.I.N. or CUSTOMER NUMBER and is required to proceed", mb::kAnswerOk);
    EXPECT_FALSE(oktodel(session(), Value(), text("S-1"), "SUPERVISOR", messages));
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.at(0).type);
    EXPECT_EQ("other", session().selected().alias());
}

}  // namespace
}  // namespace torq::shell::testing
