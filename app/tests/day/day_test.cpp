// A dealership's day walked through the real program from its main window,
// as a user walks it: every screen is opened from the menus, found by its
// caption, and used through the controls its labels name, by key and mouse
// events only. At the end the rows the day must leave are read back.
#include <gtest/gtest.h>

#include "day_fixture.h"

using namespace day_test;

TEST_F(DayTest, ADealershipsDayWalkedThroughTheScreens) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    std::unique_ptr<Walk> walk;
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        // The day runs on the screen its run was given.
        if (const QString size = qEnvironmentVariable("TORQ_DAY_SCREEN"); !size.isEmpty()) {
            const QSize screen = QGuiApplication::primaryScreen()->size();
            EXPECT_EQ(size, QString("%1x%2").arg(screen.width()).arg(screen.height()));
        }
        walk = std::make_unique<Walk>(window);
        mainWindowAtFirstStart(*walk);
        companySettings(*walk);
        accounts(*walk);
        serviceSettings(*walk);
        operationCode(*walk);
        vehicleInStock(*walk);
        part(*walk);
        partReceipt(*walk);
        serviceCustomers(*walk);
        repairOrderCancelled(*walk);
        repairOrderCustomer(*walk);
        repairOrderLines(*walk);
        reopenRepairOrder(*walk);
        closeAtTheCashier(*walk);
        bankDeposit(*walk);
        // The ledger's accounts are named when the first posting asks for them.
        postingRefused(*walk);
        ledgerListings(*walk);
        customerInquiry(*walk);
        appointment(*walk);
        sameOrderTwice(*walk);
        receipt(*walk);
        counterPartsInvoice(*walk);
        // The payables' part of the day.
        payableAccounts(*walk);
        supplier(*walk);
        payableInvoice(*walk);
        payment(*walk);
        checksPending(*walk);
        payableJournals(*walk);
        payableRows(*walk);
        trialBalance(*walk);
        controlSheet(*walk);
        // The payroll's part of the day.
        employeeMaster(*walk);
        payrollAccounts(*walk);
        weeklyPay(*walk);
        payRun(*walk);
        // The pay run on to its end, and the Quebec employee's year.
        quebecEmployee(*walk);
        quebecPayRun(*walk);
        payrollRegister(*walk);
        bankOriginators(*walk);
        depositFile(*walk);
        registerUpdate(*walk);
        payrollCheques(*walk);
        payStatements(*walk);
        quebecSlips(*walk);
        // What the day leaves in the tables, read back as the last step.
        walk->step("the day's rows", [&] {
            db::Session reader(*startup.goApp()->formContext().location);
            db::Cursor& codes = reader.use("op001");
            EXPECT_TRUE(codes.locate([](const db::Cursor& c) { return c.text("op101") == "OIL"; }))
                << "the labour operation code was saved";
            EXPECT_EQ("OIL AND FILTER CHANGE", codes.text("op102"));
            // The vehicle in stock, its model without the pasted controls.
            db::Cursor& stock =
                reader.use(startup.goApp()->globals().gcvehicleinventory.toStdString() + "ve001");
            ASSERT_TRUE(stock.locate([](const db::Cursor& c) { return c.text("ve111") == "ST-1"; }))
                << "the vehicle was put in stock";
            EXPECT_EQ(kStockVin.toStdString(), stock.text("ve107"));
            EXPECT_EQ("TOYOTA", stock.text("ve102"));
            EXPECT_EQ("COROLLALE", stock.text("ve103"));
            EXPECT_EQ("20251230", stock.date("ve1i0").toDtos());
            EXPECT_EQ(1, stock.count([](const db::Cursor& c) { return !c.isDeleted(); }))
                << "the discarded vehicle was not added";
            db::Cursor& parts = reader.use("pt001");
            ASSERT_TRUE(parts.locate([](const db::Cursor& c) {
                return c.text("pt101") == "OF-100";
            })) << "the part was saved";
            EXPECT_EQ("OIL FILTER", parts.text("pt102"));
            // The receipt's layer, ten at 4.500, less the two sold on the
            // repair order and the one sold at the counter; the other layers
            // empty.
            EXPECT_EQ("7", parts.decimal("pt111").toString(0));
            EXPECT_EQ("4.500", parts.decimal("pt112").toString(3));
            for (int k = 1; k < 5; ++k)
                EXPECT_TRUE(parts.decimal("pt" + std::to_string(111 + 2 * k)).isZero()) << k;
            // The repair order: closed into the history tables, paid 115.00
            // in cash, its PO kept.
            db::Cursor& orders = reader.use("oe001h");
            ASSERT_TRUE(
                orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000001"; }));
            EXPECT_EQ("H", orders.text("oe147"));
            EXPECT_EQ("115.00", orders.decimal("oe175").toString(2));
            EXPECT_EQ("PO-7777", orders.text("oe134"));
            EXPECT_EQ("FIELD", orders.text("oe106"));
            EXPECT_EQ(kVin.toStdString(), orders.text("oe103"));
            // The counter parts invoice: closed on the walk-in buyer added in
            // the look-up, with no vehicle, paid in cash.
            ASSERT_TRUE(orders.locate([](const db::Cursor& c) { return c.text("oe146") == "PT"; }))
                << "the counter parts invoice was not closed";
            EXPECT_EQ("H", orders.text("oe147"));
            EXPECT_EQ("IN", orders.text("oe106"));
            EXPECT_EQ("WALK", orders.text("oe104"));
            EXPECT_EQ(orders.text("oe154"), orders.text("oe103")) << "the buyer brought a vehicle";
            EXPECT_EQ("", orders.text("oe120"));
            EXPECT_TRUE(orders.logical("oe176")) << "it was not paid in cash";
            EXPECT_FALSE(orders.decimal("oe175").isZero()) << "nothing was paid on it";
            ASSERT_TRUE(
                orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000001"; }));
            // The appointment's repair order, open, for the customer's vehicle.
            db::Cursor& open = reader.use("oe001");
            ASSERT_TRUE(open.locate([](const db::Cursor& c) {
                return c.text("oe101") == "0000002";
            })) << "the appointment's Order made no repair order";
            EXPECT_EQ(kVin.toStdString(), open.text("oe103"));
            EXPECT_EQ("FIELD", open.text("oe106"));
            EXPECT_EQ("THEIRS-1", open.text("oe134")) << "the other copy's save is kept whole";
            // The receipt on the second invoice: applied to it in full, the
            // invoice and its receipt moved to the history, nothing owed, and
            // no deposit left waiting for the receipt journal.
            db::Cursor& applied = reader.use("ar005");
            ASSERT_TRUE(applied.locate([](const db::Cursor& c) {
                return c.text("ar506") == "4567";
            })) << "the receipt was not applied";
            EXPECT_EQ("200.00", applied.decimal("ar504").toString(2));
            EXPECT_EQ("1200", applied.text("ar510"));
            db::Cursor& history = reader.use("ar002");
            ASSERT_TRUE(history.locate([](const db::Cursor& c) {
                return c.text("ar209") == "INV-2";
            })) << "the second invoice is not in the history";
            const std::string invoice = history.text("ar202");
            std::map<std::string, std::string> settled;
            for (history.goTop(); !history.eof(); history.skip())
                if (!history.isDeleted() && history.text("ar202") == invoice)
                    settled[history.text("ar204")] = history.decimal("ar206").toString(2);
            EXPECT_EQ((std::map<std::string, std::string>{{"INV", "200.00"}, {"REC", "-200.00"}}),
                      settled);
            Decimal owed;
            db::Cursor& items = reader.use("ar001");
            for (items.goTop(); !items.eof(); items.skip())
                if (!items.isDeleted()) owed = owed + items.decimal("ar106");
            EXPECT_TRUE(owed.isZero()) << owed.toString(2);
            db::Cursor& deposits = reader.use("ar004");
            EXPECT_FALSE(deposits.locate([](const db::Cursor& c) {
                return c.text("ar405") == "4567" && c.text("ar407").empty();
            })) << "the receipt journal left the deposit unposted";
            // The journal's batch: the order marked posted in it, its lines
            // on the accounts of the integration, netting to zero.
            EXPECT_EQ("*", orders.text("oe185"));
            const std::string batch = orders.text("oe1e5");
            EXPECT_FALSE(batch.empty());
            std::map<std::string, std::string> posted;
            Decimal net;
            db::Cursor& lines = reader.use("gl003");
            for (lines.goTop(); !lines.eof(); lines.skip()) {
                if (lines.isDeleted() || lines.text("gl308") != batch) continue;
                posted[lines.text("gl301")] = lines.decimal("gl307").toString(2);
                net = net + lines.decimal("gl307");
                EXPECT_EQ("0000001", lines.text("gl311"));
            }
            EXPECT_EQ((std::map<std::string, std::string>{{"1200", "115.00"},
                                                          {"4100", "-90.00"},
                                                          {"4200", "-25.00"},
                                                          {"5200", "9.00"},
                                                          {"1300", "-9.00"}}),
                      posted);
            EXPECT_TRUE(net.isZero()) << net.toString(2);
        });
        walk->start([&] { finish(window); });
    });
    EXPECT_EQ(0, startup.run());
    ASSERT_TRUE(walk);
    EXPECT_FALSE(walk->failed()) << "walked: " << walk->walked.join(" | ").toStdString();
}
