// Sending from a screen: the error text comes back and the busy pointer
// goes away again.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "shell/ui/send_mail.h"

using namespace torq;

TEST(SendMail, RefusedMessageGivesItsReasonAndLeavesNoBusyPointer) {
    mail::Message m;
    m.from = {"SUPERVISOR", "sales@dealer.example"};
    m.to = {{"", "ann@buyer.example"}};
    m.subject = "Inventory Report\r\nBcc: x@evil.example";
    mail::Connection c;
    c.host = "127.0.0.1";
    c.port = 25;
    EXPECT_EQ(QString("A line break is not allowed in the subject."), shell::ui::sendMail(c, m));
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}
