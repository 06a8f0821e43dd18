// The day's steps, by department: settings, chart, stock, service, receipts, payables.
#include "day_fixture.h"
#include "ledger/integration_accounts.h"

namespace day_test {

namespace {

// How a refusal names an account of the G/L Integration File: its caption
// and the page it is on.
QString place(std::string_view field) {
    return QString::fromStdString(torq::ledger::integrationPlace(field));
}

}  // namespace

// The account `account` chosen for the integration field `field` in the
// G/L Integration File in front: the field's page, then its list.
void DayTest::nameAccount(Walk& walk, std::string_view field, const QString& account) {
    page(walk, QString::fromStdString(torq::ledger::integrationPage(field)));
    choose(walk, QString::fromStdString(torq::ledger::integrationCaption(field)), account);
}

// The first start's main window: it fills the screen, and its main menu,
// closed by Esc, comes back from the Window menu.
void DayTest::mainWindowAtFirstStart(Walk& walk) {
    walk.step("the main window fills the screen", [&walk] {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect shown = walk.window().frameGeometry();
        // Filled by the program, not left to a window manager to maximise.
        EXPECT_FALSE(walk.window().isMaximized());
        EXPECT_EQ(available.size(),
                  walk.window().size() + framework::ui::frameAllowance(walk.window()))
            << "the main window opens at " << shown.width() << "x" << shown.height() << " on "
            << available.width() << "x" << available.height();
        EXPECT_EQ("FULL", framework::ui::windowPlaceText(walk.window()));
    });
    walk.step("open the main menu", [&walk] {
        if (!day::chooseMenu(walk.window(), {"Window", "Open Main Menu"}))
            walk.fail("the Window menu has no Main Menu");
    });
    walk.step(
        "Esc on the main menu", [] { return day::screenCaptioned("Main Menu") != nullptr; },
        [] { day::keyLater(Qt::Key_Escape); });
}

// The company's settings: its name, which the main menu then heads.
void DayTest::companySettings(Walk& walk) {
    openFromMainMenu(walk, "System", "Company Settings", "Company Settings");
    // Cancel with an edit asks first; No keeps it.
    type(walk, "Company name", "DROPPED", false);
    expectBox(walk, kDropEdits, mb::kAnswerNo);
    press(walk, "Cancel");
    boxShown(walk, kDropEdits);
    expectShown(walk, "Company name", "DROPPED");
    // A name longer than its 45 places is refused as it is typed, not cut
    // without a word.
    refusedAt(walk, "Company name", QString(46, 'N'), "longer than the 45 characters");
    walk.step("the status bar says it too", [&walk] {
        EXPECT_TRUE(walk.window().text().contains("longer than the 45 characters"))
            << walk.window().text().toStdString();
    });
    type(walk, "Company name", "DAY ONE MOTORS");
    // A PST rate below 0, refused at Save with the reason and the focus in
    // its box.
    page(walk, "Taxes");
    // Fourteen digits into a rate of three: refused as they are typed, the
    // status bar naming the box's largest value.
    refusedAt(walk, "U.S. sales-tax rate %", "12345678901234", "digits before the decimal point");
    walk.step("the status bar names the largest rate", [&walk] {
        EXPECT_TRUE(walk.window().text().contains("999.999 is the largest value here"))
            << walk.window().text().toStdString();
    });
    type(walk, "U.S. sales-tax rate %", "0");
    type(walk, "PST rate %", "-8", false);
    page(walk, "Company");
    const QString belowZero = "PST RATE % MAY NOT BE BELOW 0";
    expectBox(walk, belowZero);
    press(walk, "Save");
    boxShown(walk, belowZero);
    walk.step("the focus is back in the PST rate", [&walk] {
        EXPECT_EQ(day::control(front(walk), "PST rate %"), QApplication::focusWidget());
    });
    type(walk, "PST rate %", "0", false);
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the settings are saved", [&walk] { return walk.said.contains("Company settings saved"); },
        [] {}, [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
    openFromMainMenu(walk, "System", "Company Settings", "Company Settings");
    walk.step("the name is kept", [&walk] {
        auto* name = day::control<QLineEdit>(front(walk), "Company name");
        EXPECT_EQ("DAY ONE MOTORS", name ? name->text().trimmed() : QString());
    });
    press(walk, "Cancel");
}

// The accounts of the chart the day posts to, added one by one; the
// first is then found again through the chart's search.
void DayTest::accounts(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Chart of Accounts", "G/L Account");
    addAccounts(walk, kAccounts);
    // An account begun and cancelled: asked first, as it was typed.
    press(walk, "Add");
    type(walk, "G/L Code", "9999", false);
    expectBox(walk, kDropEdits, mb::kAnswerYes);
    press(walk, "Cancel");
    boxShown(walk, kDropEdits);
    // Called up again by its code, the account shows what was typed.
    walk.step(
        "back at the chart", [&walk] { return day::button(front(walk), "Modify"); }, [] {});
    press(walk, "Modify");
    walk.step(
        "the search lists the account",
        [] { return day::screenCaptioned("G/L Account Search") != nullptr; },
        [&walk] {
            auto* list =
                day::control<QAbstractItemView>(front(walk), "G/L Code, G/L Description, Type");
            const int row = day::rowWith(list, "CASH ON HAND");
            if (row < 0) return walk.fail("the search does not list the new account");
            EXPECT_EQ("1100", day::rowTexts(list, row).value(0));
            day::doubleClickRowLater(list, row);
        });
    walk.step(
        "the account is called up", [] { return !day::screenCaptioned("G/L Account Search"); },
        [] {});
    expectShown(walk, "G/L Description", "CASH ON HAND");
    press(walk, "Cancel");
    closeFront(walk);
}

// The labour rate the repair orders bill, set where the service
// department looks for it: the Service page's Service Settings, which open
// on the shop's labour rate.
void DayTest::serviceSettings(Walk& walk) {
    openFromMainMenu(walk, "Service", "Service Settings", "Company Settings");
    walk.step("it opens on the labour rate", [&walk] {
        EXPECT_EQ(day::control(front(walk), "Default labour rate"), QApplication::focusWidget());
    });
    type(walk, "Default labour rate", "90.00");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the settings are saved", [&walk] { return walk.said.contains("Company settings saved"); },
        [] {}, [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
}

// A labour operation code: File > New, typed, saved by Ctrl+W.
void DayTest::operationCode(Walk& walk) {
    openFromMainMenu(walk, "Service", "Labour Operation Codes", "Labour Operation Codes");
    menu(walk, {"File", "New"});
    type(walk, "Operation code", "OIL");
    type(walk, "Description", "OIL AND FILTER CHANGE");
    // Hours below zero mean nothing: refused as the box is left.
    refusedOnLeaving(walk, "Working hours", "-1.50", "is less than 0");
    type(walk, "Working hours", "1");
    walk.step("save with Ctrl+W", [] { day::keyLater(Qt::Key_W, Qt::ControlModifier); });
    closeFront(walk);
}

// A part of the parts master, added from the parts look-up.
void DayTest::part(Walk& walk) {
    openFromMainMenu(walk, "Parts", "Parts Master File", "Parts Look-Up");
    press(walk, "Add");
    see(walk, "Parts Master File");
    type(walk, "Part number", "OF-100");
    type(walk, "Description", "OIL FILTER");
    // A list price below zero means nothing: refused as the box is left.
    page(walk, "Prices");
    refusedOnLeaving(walk, "List price", "-12.50", "is less than 0");
    // Left by a click into the next box, it is refused the same way.
    refusedOnLeaving(walk, "List price", "-12.50", "is less than 0", "Wholesale price");
    type(walk, "List price", "12.50");
    walk.step("save with Ctrl+W", [] { day::keyLater(Qt::Key_W, Qt::ControlModifier); });
    closeFront(walk);
    openFromMainMenu(walk, "Parts", "Parts Master File", "Parts Look-Up");
    press(walk, "DISPLAY ALL");
    walk.step(
        "the look-up lists the part",
        [&walk] {
            return day::rowWith(day::control<QAbstractItemView>(front(walk),
                                                                "Make, Part Number, Description"),
                                "OF-100") >= 0;
        },
        [] {}, [] { return QString("the parts look-up does not list OF-100"); });
    closeFront(walk);
}

// A vehicle put in stock from the main menu's Vehicles page. On the
// way: an edit dropped by Esc only after the question, a text longer
// than its box refused, a date that is no date refused, and control
// characters pasted into a box kept out of the stored text.
void DayTest::vehicleInStock(Walk& walk) {
    const QString caption = "Vehicle Inventory Master File";
    openFromMainMenu(walk, "Vehicles", "New Vehicle in Inventory", caption);
    walk.step("the V.I.N. has the focus", [&walk] {
        EXPECT_EQ(day::control(front(walk), "V.I.N."), QApplication::focusWidget());
    });
    type(walk, "Make", "DROPPED", false);
    const QString discard = "DISCARD THE CHANGES MADE TO THIS VEHICLE?";
    expectBox(walk, discard, mb::kAnswerNo);
    walk.step("Esc on the edit", [] { day::keyLater(Qt::Key_Escape); });
    boxShown(walk, discard);
    expectShown(walk, "Make", "DROPPED");
    expectBox(walk, discard, mb::kAnswerYes);
    walk.step("Esc again", [] { day::keyLater(Qt::Key_Escape); });
    boxShown(walk, discard);
    walk.step(
        "the master is closed", [caption] { return !day::screenCaptioned(caption); }, [] {});

    openFromMainMenu(walk, "Vehicles", "New Vehicle in Inventory", caption);
    // Save with the stock number blank is refused by name.
    type(walk, "V.I.N.", kStockVin);
    expectBox(walk, "Stock number is required.");
    press(walk, "Save");
    boxShown(walk, "Stock number is required.");
    type(walk, "Stock number", "ST-1");
    type(walk, "Year", "2025");
    type(walk, "Make", "TOYOTA");
    // Twenty-one characters into the twenty of Make: refused, not cut.
    paste(walk, "Make", QString(21, 'M'));
    expectShown(walk, "Make", "TOYOTA");
    paste(walk, "Model", "COROLLA\tLE\x07");
    // A commission below zero means nothing: refused however the box is left.
    page(walk, "Cost and Price");
    refusedOnLeaving(walk, "Commission", "-300.00", "is less than 0");
    refusedOnLeaving(walk, "Commission", "-300.00", "is less than 0", "List price");
    type(walk, "Commission", "400.00");
    walk.step("the page Status", [&walk] {
        if (!day::choosePage(front(walk), "Status")) walk.fail("the master has no page Status");
    });
    type(walk, "In-stock date", "02/30/2025", false);
    walk.step("the date is not taken", [&walk] {
        auto* box = day::control<framework::ui::ctextbox>(front(walk), "In-stock date");
        EXPECT_TRUE(box && !box->writebuffer());
    });
    type(walk, "In-stock date", "12/30/2025", false);
    press(walk, "Save");
    walk.step(
        "the master says it saved",
        [&walk] { return walk.window().text() == "Vehicle ST-1 saved"; }, [] {},
        [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
    closeFront(walk);
}

// Ten of the part received into stock at 4.50 in a batch of receipts;
// an unknown part number is refused first, as Quantity is entered.
void DayTest::partReceipt(Walk& walk) {
    openFromMainMenu(walk, "Parts", "Parts Receipts & Withdrawals", "Parts Receipts");
    press(walk, "Create NEW Batch");
    choose(walk, "Type", "REC");
    refusedAt(walk, "Reference", "REC-1-TOO-LONG", "longer than the 7 characters", true);
    type(walk, "Reference", "REC-1");
    type(walk, "Description", "FIRST STOCK");
    press(walk, "Accept BATCH and ENTER PARTS");
    press(walk, "Add Entry");
    expectBox(walk, "Part number NO-SUCH is not on file");
    type(walk, "Part Number", "NO-SUCH");  // Tab enters Quantity, which refuses it
    boxShown(walk, "Part number NO-SUCH is not on file");
    // The part taken from the part number search; what is typed in
    // Quantity after the search goes into Quantity.
    press(walk, "PART NUMBER SEARCH");
    see(walk, "Parts Look-Up");
    press(walk, "DISPLAY ALL");
    choosePart(walk, "OF-100");
    walk.step(
        "back on the receipts", [] { return day::screenCaptioned("Parts Receipts") != nullptr; },
        [] {});
    expectShown(walk, "Part Number", "OF-100");
    refusedAt(walk, "Quantity", "1X", "is not a number");
    refusedAt(walk, "Quantity", "123456789012", "at most 10 digits");
    type(walk, "Quantity", "10");
    expectShown(walk, "Part Number", "OF-100");
    refusedAt(walk, "Cost", "-4.50", "not below zero");
    refusedAt(walk, "Cost", "4.5X", "is not a number");
    type(walk, "Cost", "4.50");
    press(walk, "SAVE PART NUMBER and QUANTITY");
    walk.step(
        "the log shows the receipt",
        [&walk] {
            auto* log = day::control<QAbstractItemView>(front(walk), "Transaction Log");
            const int row = day::rowWith(log, "OF-100");
            return row >= 0 && day::rowTexts(log, row).contains("10");
        },
        [] {}, [] { return QString("the transaction log has no receipt of 10 OF-100"); });
    press(walk, "Exit");
    walk.step(
        "the screen is closed", [] { return !day::screenCaptioned("Parts Receipts"); }, [] {});
}

// The service customers, reached from the main menu: the look-up offers
// Add, which opens the customer master (and steps aside for it). Nothing
// typed there, Esc closes it without a question.
void DayTest::serviceCustomers(Walk& walk) {
    openFromMainMenu(walk, "Service", "Service Customers", "Customer Look-Up");
    laidOut(walk, "Customer Look-Up");
    press(walk, "Add");
    see(walk, "Service Customer and Vehicle Master File");
    closeFront(walk);
    walk.step(
        "the master is closed",
        [] { return !day::screenCaptioned("Service Customer and Vehicle Master File"); }, [] {});
}

// A new repair order nothing was typed into closes by its X without a
// question; typed into, its Cancel asks before dropping the typing and then
// closes the screen. The first is added from the R.O. Look-Up, which waits
// hidden while the order is open: the status bar names the order's screen
// rather than going back to what it said before the look-up opened.
void DayTest::repairOrderCancelled(Walk& walk) {
    openFromMainMenu(walk, "Service", "R.O. Look-Up", "R.O. Inquiry Look-Up");
    press(walk, "Add");
    walk.step(
        "the new order is open", [] { return day::screenCaptioned("Repair Order") != nullptr; },
        [&walk] {
            QApplication::processEvents();
            EXPECT_TRUE(walk.window().text().startsWith("Repair Order"))
                << walk.window().text().toStdString();
        });
    walk.step("close the window by its X", [&walk] {
        QPointer<QWidget> f = front(walk);
        if (!f) return walk.fail("no screen is in front");
        QTimer::singleShot(0, [f] {
            if (!f) return;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
                sub->close();
            else
                f->close();
        });
    });
    walk.step(
        "the order and the look-up are closed unasked",
        [] {
            return !day::screenCaptioned("Repair Order") &&
                   !day::screenCaptioned("R.O. Inquiry Look-Up");
        },
        [] {});
    openFromMainMenu(walk, "Service", "Counter Sales Entry", "Repair Order");
    page(walk, "Main");
    type(walk, "Customer PO Number", "DROPPED", false);
    const QString discard = "DISCARD THE CHANGES MADE TO THIS DOCUMENT?";
    expectBox(walk, discard, mb::kAnswerYes);
    press(walk, "Cancel");
    boxShown(walk, discard);
    walk.step(
        "Cancel closed the order", [] { return !day::screenCaptioned("Repair Order"); }, [] {});
}

// A new repair order from the Service menu, its customer and the
// customer's vehicle added through the customer master ("?" in Customer).
void DayTest::repairOrderCustomer(Walk& walk) {
    openFromMainMenu(walk, "Service", "Counter Sales Entry", "Repair Order");
    laidOut(walk, "Repair Order");
    type(walk, "Customer", "?");
    see(walk, "Service Customer and Vehicle Master File");
    type(walk, "First name", "ANNA");
    refusedAt(walk, "Last name", QString(200, 'F'), "longer than the", true);
    type(walk, "Last name", "FIELD");
    paste(walk, "Address", "12 MAIN\tSTREET\x07");
    walk.step("the address keeps no control characters", [&walk] {
        auto* box = day::control<framework::ui::ctextbox>(front(walk), "Address");
        const auto value = box ? box->value() : std::nullopt;
        EXPECT_EQ("12 MAINSTREET", value ? value->asString() : std::string());
    });
    type(walk, "Address", "12 MAIN STREET");
    type(walk, "City", "TORONTO");
    type(walk, "Province", "ON");
    type(walk, "Postal code", "M5V 2T6");
    type(walk, "Home telephone", "4165550101");
    walk.step("the vehicle page", [&walk] {
        if (!day::choosePage(front(walk), "Vehicle")) walk.fail("the master has no page Vehicle");
    });
    type(walk, "V.I.N.", kVin);
    type(walk, "Year", "2020");
    type(walk, "Make", "HONDA");
    type(walk, "Model", "CIVIC");
    type(walk, "Odometer", "45000");
    press(walk, "Save");
    walk.step(
        "the master says it saved",
        [&walk] { return walk.window().text().startsWith("Customer "); }, [] {});
    closeFront(walk);
    walk.step(
        "back on the repair order", [] { return day::screenCaptioned("Repair Order") != nullptr; },
        [] {});
    expectShown(walk, "Last Name", "FIELD");
    expectShown(walk, "V.I.N.", kVin);
}

// The repair order closed at the cashier's screen, paid in cash; amounts
// that are no amounts are refused on the way.
void DayTest::closeAtTheCashier(Walk& walk) {
    openFromMainMenu(walk, "Service", "Cash Reciept Entry", "Cash Reciept Entry");
    // The number typed as the screen opens with the focus in its box: one
    // not on file is refused by name.
    const QString notOnFile = "R.O. #9999999 is not on file.";
    expectBox(walk, notOnFile);
    type(walk, "R.O. NUMBER", "9999999", false);
    walk.step("Return looks the number up", [] { day::keyLater(Qt::Key_Return); });
    boxShown(walk, notOnFile);
    // The order is picked from the box's look-up instead.
    press(walk, "Search the R.O.");
    see(walk, "Cash Receipt Adjustment Look-Up");
    press(walk, "DISPLAY ALL");
    walk.step(
        "pick the order", [&walk] { return listWith(walk, "0000001"); },
        [&walk] {
            QAbstractItemView* list = listWith(walk, "0000001");
            day::doubleClickRowLater(list, day::rowWith(list, "0000001"));
        },
        [] { return QString("the look-up does not list repair order 0000001"); });
    see(walk, "Cash Reciept Entry");
    expectShown(walk, "R.O. NUMBER", "0000001");
    press(walk, "Cash");
    expectShown(walk, "Amount", "115.00");
    const QString refused = "THE AMOUNT MUST BE FROM 0.00 TO 99,999,999.99 WITH TWO DECIMALS";
    for (const QString& bad :
         {QString("12A.00"), QString("-5.00"), QString("12345678901234"), QString("1.005")}) {
        expectBox(walk, refused);
        type(walk, "Amount", bad);
        boxShown(walk, refused);
    }
    type(walk, "Amount", "115.00");
    // The order's ready and closed dates are not set: the cashier is
    // asked to make sure, and goes on.
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    expectBox(walk, "DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
    press(walk, "SAVE {UPDATE REPAIR ORDER / INVOICE}");
    boxShown(walk, "DO YOU WANT TO PRINT THE INVOICE?");
    walk.step(
        "the cashier's screen is closed",
        [] { return !day::screenCaptioned("Cash Reciept Entry"); }, [] {});
}

// The cashier's receipt listed for the bank deposit: the screen, grown to
// show the list, is laid out to work on. A new company has no bank for the
// deposit: the print says so, where the Bank list comes from, and puts the
// focus on Bank. Once the bank is named in the integration file the
// deposit listing is printed.
void DayTest::bankDeposit(Walk& walk) {
    openFromMainMenu(walk, "Service", "Bank Deposits", "Bank Deposits");
    press(walk, "Preview");
    walk.step(
        "the deposit lists the receipt", [&walk] { return listWith(walk, "115.00"); }, [] {},
        [] { return QString("the deposit does not list the receipt of 115.00"); });
    laidOut(walk, "Bank Deposits");
    // The receipt ticked for the deposit.
    press(walk, "Enable");
    const QString noBank = "Choose the bank the deposit goes to.";
    expectBox(walk, noBank);
    press(walk, "PRINT DEPOSIT RECEIPT and/or LISTING");
    boxShown(walk, noBank);
    walk.step("the box said where the banks come from, the focus is on the bank", [this, &walk] {
        EXPECT_TRUE(messages.shown.back().text.contains("G/L Integration File"))
            << messages.shown.back().text.toStdString();
        EXPECT_EQ(day::control(front(walk), "Bank"), QApplication::focusWidget());
    });
    closeFront(walk);
    openFromMainMenu(walk, "Accounting", "G/L Integration File", "G/L Integration File");
    nameAccount(walk, "gl503", "1100");
    saveIntegration(walk);
    openFromMainMenu(walk, "Service", "Bank Deposits", "Bank Deposits");
    press(walk, "Preview");
    walk.step(
        "the deposit lists the receipt again", [&walk] { return listWith(walk, "115.00"); }, [] {});
    press(walk, "Enable");
    press(walk, "PRINT DEPOSIT RECEIPT and/or LISTING");
    previewPrinted(walk, "", {"CASH RECEIPTS JOURNAL", "DAY ONE MOTORS", "ANNA FIELD", "115.00"});
    closeFront(walk);
}

// The first posting of a new company, before the ledger's accounts are
// named in the integration file: the journal is refused before it asks or
// prints anything, naming only the accounts the order's lines post to, by
// their captions and pages, and the order stays unposted. The refusal
// opens the integration file on the first of them, where they are named;
// back on the register, OK posts, and its update sheet is printed.
void DayTest::postingRefused(Walk& walk) {
    openFromMainMenu(walk, "Service", "Invoice Register", "DAY ONE MOTORS");
    press(walk, "Summary");
    previewPrinted(walk, "Invoice Register",
                   {"INVOICE REGISTER", "DAY ONE MOTORS", "0000001", "ANNA FIELD", "115.00"});
    press(walk, "Update Journal");
    postingRefusedFor(
        walk, {place("gl536"), place("gl535"), place("gl589"), place("gl516"), place("gl528")},
        {place("gl502"), place("gl517"), place("gl576"), place("gl5b8")}, mb::kAnswerYes);
    walk.step("the order is left unposted", [this] {
        db::Session reader(*running->goApp()->formContext().location);
        db::Cursor& orders = reader.use("oe001h");
        ASSERT_TRUE(
            orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000001"; }));
        EXPECT_NE("*", orders.text("oe185")) << "the refused journal marked the order posted";
    });
    see(walk, "G/L Integration File");
    walk.step("it opens on the first account asked for", [&walk] {
        EXPECT_EQ(day::control(front(walk),
                               QString::fromStdString(torq::ledger::integrationCaption("gl536"))),
                  QApplication::focusWidget());
    });
    // Esc with an account chosen asks first; No keeps the screen.
    nameAccount(walk, "gl502", "3900");
    expectBox(walk, kDropEdits, mb::kAnswerNo);
    walk.step("Esc with an account chosen", [] { day::keyLater(Qt::Key_Escape); });
    boxShown(walk, kDropEdits);
    nameAccount(walk, "gl536", "4100");
    nameAccount(walk, "gl535", "4200");
    nameAccount(walk, "gl589", "5200");
    nameAccount(walk, "gl516", "1300");
    nameAccount(walk, "gl528", "1200");
    saveIntegration(walk);
    // Back on the register, whose OK now posts: the update sheet shows the
    // distribution on the integration's accounts.
    walk.step(
        "back on the register", [] { return day::screenCaptioned("DAY ONE MOTORS") != nullptr; },
        [] {});
    press(walk, "OK");
    previewPrinted(walk, "",
                   {"DAY ONE MOTORS", "4100", "4200", "5200", "1300", "1200", "115.00", "90.00",
                    "25.00", "9.00"});
    walk.step(
        "the register is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); }, [] {});
}

// The ledger's listings of the day's postings, from the main menu's G/L
// Journal Listings: the journal's batch reprinted, previewed and printed
// to PDF; then the entries not in
// balance, of which the day leaves none: the screen closes with no
// preview and no box.
void DayTest::ledgerListings(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "G/L Journal Listings", "DAY ONE MOTORS");
    // OK with nothing ticked opens no journal entry: it says what to tick.
    const QString tick = "Tick the listing to print";
    expectBox(walk, tick);
    press(walk, "OK");
    boxShown(walk, tick);
    walk.step("no journal entry opened", [] {
        EXPECT_FALSE(day::screenCaptioned("General Transaction Entry"));
        EXPECT_TRUE(day::screenCaptioned("DAY ONE MOTORS"));
    });
    press(walk, "Batch Reprint and/or Update/Delete Option");
    type(walk, "Batch number", "010000");
    press(walk, "OK");
    previewPrinted(
        walk, "",
        {"General Transaction List", "DAY ONE MOTORS", "010000", "ANNA FIELD - 0000001", "4100",
         "4200", "5200", "1300", "1200", "124.00", "115.00 ", "90.00 ", "25.00 ", "9.00 "});
    press(walk, "Exit");
    walk.step(
        "the listing screen is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {});
    openFromMainMenu(walk, "Accounting", "General Transaction Entry", "DAY ONE MOTORS");
    press(walk, "List of Journal Entry(s) NOT in Balance");
    press(walk, "OK");
    walk.step(
        "nothing is out of balance", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {
            EXPECT_FALSE(qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()));
        });
}

// The customer inquiry, from the customer look-up: the repair order's
// invoice and its cash payment.
void DayTest::customerInquiry(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Customer Inquiry", "Customer Look-Up");
    press(walk, "DISPLAY ALL");
    walk.step(
        "choose the customer",
        [&walk] {
            return day::rowWith(day::control<QAbstractItemView>(front(walk), "vin, first, address"),
                                "ANNA FIELD") >= 0;
        },
        [&walk] {
            auto* list = day::control<QAbstractItemView>(front(walk), "vin, first, address");
            day::doubleClickRowLater(list, day::rowWith(list, "ANNA FIELD"));
        },
        [] { return QString("the look-up does not list ANNA FIELD"); });
    see(walk, "Customer Inquiry");
    press(walk, "Both");
    walk.step(
        "the inquiry shows the invoice and its payment",
        [&walk] {
            for (QAbstractItemView* v : front(walk)->findChildren<QAbstractItemView*>()) {
                if (!v->isVisible()) continue;
                const QStringList row = day::rowTexts(v, day::rowWith(v, "0000001"));
                if (row.contains("INV") && row.contains("115.00") && row.contains("#CASH"))
                    return true;
            }
            return false;
        },
        [] {}, [] { return QString("no row of invoice 0000001 for 115.00 in cash"); });
    closeFront(walk);
}

// An appointment booked for the day's customer at 9:00 with the labour
// operation, then made into a repair order by its "Order". Save, Op Code
// and Order wait for a time: a free slot is clicked first, and Order
// for an appointment on file, so the slot is clicked again after the save.
void DayTest::appointment(Walk& walk) {
    const QString caption = "Service Appointments";
    openFromMainMenu(walk, "Service", caption, caption);
    laidOut(walk, caption);
    walk.step("nothing to save before a slot is chosen", [&walk] {
        EXPECT_EQ(nullptr, day::button(front(walk), "Save"));
        EXPECT_EQ(nullptr, day::button(front(walk), "Order"));
    });
    clickSlot(walk, "9:00 AM");
    walk.step(
        "a free slot opens a new appointment", [&walk] { return day::button(front(walk), "Save"); },
        [&walk] { EXPECT_EQ(nullptr, day::button(front(walk), "Order")); });
    press(walk, "Search");
    see(walk, "Customer Look-Up");
    laidOut(walk, "Customer Look-Up");
    chooseCustomer(walk, "ANNA FIELD");
    see(walk, caption);
    expectShown(walk, "Last Name", "FIELD");
    // The operation codes are entered on the appointment, which is saved
    // first for its number.
    press(walk, "Op Code Entry");
    see(walk, "Op Code Entry");
    press(walk, "Add");
    walk.step("choose OIL on the line", [&walk] {
        auto* lines = day::control<QTableWidget>(front(walk), "Op Code, Description, Pay Type");
        auto* code = lines ? qobject_cast<QComboBox*>(lines->cellWidget(0, 0)) : nullptr;
        if (!code || !day::chooseIn(code, "OIL")) walk.fail("the line offers no OIL");
    });
    press(walk, "OK");
    see(walk, caption);
    press(walk, "Save");
    // The appointment on file, clicked again, offers its Order.
    clickSlot(walk, "9:00 AM");
    expectBox(walk, "RO# 0000002");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Order");
    // Its internal copy is previewed, then the number is told.
    walk.step(
        "the internal copy",
        [] { return qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget()); },
        [] { day::clickLater(day::button(QApplication::activeModalWidget(), "Close")); });
    boxShown(walk, "RO# 0000002");
    walk.step("the status bar said the number", [&walk] {
        EXPECT_TRUE(walk.said.contains("Repair order 0000002 made"))
            << walk.said.join(" | ").toStdString();
    });
    walk.step(
        "back at the appointments", [caption] { return day::screenCaptioned(caption); }, [] {});
    closeFront(walk);
}

// The appointment's repair order edited here while another copy of the
// program saves the same order: the save here asks, and No keeps the
// other copy's save whole and writes nothing of this edit; Esc then asks
// before the edit is dropped.
void DayTest::sameOrderTwice(Walk& walk) {
    openFromMainMenu(walk, "Service", "R.O. Look-Up", "R.O. Inquiry Look-Up");
    press(walk, "DISPLAY ALL");
    walk.step(
        "the look-up lists the appointment's order", [&walk] { return listWith(walk, "0000002"); },
        [&walk] {
            QAbstractItemView* list = listWith(walk, "0000002");
            day::doubleClickRowLater(list, day::rowWith(list, "0000002"));
        },
        [] { return QString("the look-up does not list repair order 0000002"); });
    walk.step(
        "the order is open", [] { return day::screenCaptioned("Repair Order"); }, [] {});
    laidOut(walk, "Repair Order");
    expectShown(walk, "RO Number", "0000002");
    page(walk, "Main");
    type(walk, "Customer PO Number", "MINE-1", false);
    walk.step("another copy saves the order", [this] {
        db::Session other(*running->goApp()->formContext().location);
        db::Cursor& orders = other.use("oe001");
        ASSERT_TRUE(
            orders.locate([](const db::Cursor& c) { return c.text("oe101") == "0000002"; }));
        db::Session::Transaction unit(other);
        orders.replace("oe134", Value::character("THEIRS-1"));
        unit.commit();
    });
    expectBox(walk, "ANOTHER USER HAS SAVED THIS DOCUMENT SINCE YOU OPENED IT", mb::kAnswerNo);
    press(walk, "Save");
    boxShown(walk, "ANOTHER USER HAS SAVED THIS DOCUMENT SINCE YOU OPENED IT");
    expectShown(walk, "Customer PO Number", "MINE-1");
    expectBox(walk, "DISCARD THE CHANGES MADE TO THIS DOCUMENT?", mb::kAnswerYes);
    walk.step("Esc on the edit", [] { day::keyLater(Qt::Key_Escape); });
    boxShown(walk, "DISCARD THE CHANGES MADE TO THIS DOCUMENT?");
    walk.step(
        "the order is closed", [] { return !day::screenCaptioned("Repair Order"); }, [] {});
}

// A second invoice of the customer, entered in the receivables, then a
// receipt taken on it and the receipt journal.
void DayTest::receipt(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Invoice Entry", "Invoice Entry");
    press(walk, "Add");
    see(walk, "Customer Look-Up");
    chooseCustomer(walk, "ANNA FIELD");
    see(walk, "Invoice Entry");
    refusedAt(walk, "Reference", "INV-2-FAR-TOO-LONG", "longer than the 15 characters", true);
    type(walk, "Reference", "INV-2");
    refusedAt(walk, "Amount", "20A", "is not a number");
    refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
    type(walk, "Amount", "200.00");
    refusedOnLeaving(walk, "Invoice Date", "02/30/2025", "is not a date");
    type(walk, "Invoice Date", "12/30/2025");
    choose(walk, "1.", "4100");
    type(walk, "Amount of line 1", "200.00");
    choose(walk, "Receivable Account", "1200");
    press(walk, "Save");
    walk.step(
        "the invoice is saved", [&walk] { return day::button(front(walk), "Add"); }, [] {});
    press(walk, "Exit");
    walk.step(
        "the invoice entry is closed", [] { return !day::screenCaptioned("Invoice Entry"); },
        [] {});
    openFromMainMenu(walk, "Accounting", "Receipt Entry", "Receipt Entry");
    laidOut(walk, "Receipt Entry");
    walk.step(
        "choose the customer", [&walk] { return listWith(walk, "ANNA FIELD"); },
        [&walk] {
            QAbstractItemView* list = listWith(walk, "ANNA FIELD");
            day::doubleClickRowLater(list, day::rowWith(list, "ANNA FIELD"));
        },
        [] { return QString("no open receivable of ANNA FIELD"); });
    refusedAt(walk, "Amount", "20X", "is not a number");
    refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
    type(walk, "Amount", "200.00");
    walk.step("tick the invoice", [&walk] {
        auto* items = day::control<QAbstractItemView>(front(walk), "Invoice No., Type, Date");
        const int row = day::rowWith(items, "INV-2");
        if (row < 0) return walk.fail("the open items have no INV-2");
        const QRect cell = items->visualRect(items->model()->index(row, 0));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
    });
    // A new company has its home currency from the first start: the
    // receipt, taken in it, asks no currency question.
    refusedAt(walk, "Check Number", "4567-FAR-TOO-LONG-A-NUMBER", "longer than the", true);
    type(walk, "Check Number", "4567");
    choose(walk, "Receivable Account", "1200");
    press(walk, "Save");
    walk.step(
        "the receipt is saved", [&walk] { return day::button(front(walk), "Exit"); }, [] {});
    press(walk, "Exit");
    walk.step(
        "the receipt entry is closed", [] { return !day::screenCaptioned("Receipt Entry"); },
        [] {});
    // The receipt journal of the day: previewed, printed to PDF and
    // read back.
    openFromMainMenu(walk, "Accounting", "Receipt Journal", "DAY ONE MOTORS");
    press(walk, "Preview");
    previewPrinted(
        walk, "",
        {"RECEIPT JOURNAL", "DAY ONE MOTORS", "ANNA FIELD", "4567", "200.00", "Journal Total"});
    // Then the journal is updated: the receipt's lines post to the
    // receivable it was applied to and the bank named for the deposit, so
    // nothing is asked for.
    tickBox(walk, "Update Journal");
    press(walk, "OK");
    // The update sheet: the deposit against the receivable.
    previewPrinted(
        walk, "G/L Update Sheet",
        {"DAY ONE MOTORS", "Receipt Journal", "ANNA FIELD - 4567", "1200", "1100", "200.00"});
    walk.step(
        "the receipt journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {});
}

// A counter parts invoice begun with no customer: Close Invoice says why
// it does not close and offers the customer look-up first. A walk-in buyer
// is added there, brings no vehicle, and the invoice closes at the
// cashier's screen, paid in cash; leaving the cashier before it is closed
// says that the payment is saved and the invoice not closed.
void DayTest::counterPartsInvoice(Walk& walk) {
    openFromMainMenu(walk, "Parts", "Parts Invoice Entry", "Repair Order");
    laidOut(walk, "Repair Order");
    walk.step("it opens on its first page", [&walk] {
        QTabWidget* pages = nullptr;
        for (QTabWidget* t : front(walk)->findChildren<QTabWidget*>())
            if (t->isVisible()) pages = pages ? pages : t;
        ASSERT_TRUE(pages);
        EXPECT_EQ(0, pages->currentIndex()) << pages->tabText(pages->currentIndex()).toStdString();
    });
    addProduct(walk, "OF-100");
    editCell(walk, "Products", "OF-100", "Price", "12.50");
    // No customer was taken: Close Invoice says so and offers the look-up;
    // No leaves the invoice as it is, Yes opens the look-up.
    const QString noCustomer = "No customer on this document";
    expectBox(walk, noCustomer, mb::kAnswerNo);
    press(walk, "Close Invoice");
    boxShown(walk, noCustomer);
    walk.step(
        "the invoice stays unclosed, the focus on the customer's Look-Up",
        [] { return day::screenCaptioned("Repair Order"); },
        [] {
            EXPECT_FALSE(day::screenCaptioned("Cash Reciept Entry"));
            QApplication::processEvents();
            auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            EXPECT_EQ("Look-Up...", focus ? focus->text().toStdString() : std::string("(none)"));
        });
    expectBox(walk, noCustomer, mb::kAnswerYes);
    press(walk, "Close Invoice");
    boxShown(walk, noCustomer);
    // The look-up opens on the parts customers, of whom a new dealer has
    // none yet: the walk-in buyer is added from it.
    see(walk, "Customer Look-Up");
    laidOut(walk, "Customer Look-Up");
    walk.step("the look-up lists the parts customers alone",
              [&walk] { EXPECT_FALSE(listWith(walk, "ANNA FIELD")); });
    press(walk, "Add");
    see(walk, "Parts Customer Master File");
    type(walk, "First name", "WALK");
    type(walk, "Last name", "IN");
    type(walk, "Home telephone", "4165550199");
    press(walk, "Save");
    walk.step(
        "the master says it saved",
        [&walk] { return walk.window().text().startsWith("Customer "); }, [] {});
    walk.step("close the master with Esc", [] { day::keyLater(Qt::Key_Escape); });
    // The invoice, saved on the buyer, goes to the cashier. Exit with the
    // payment chosen keeps the payment and says the invoice is not closed.
    see(walk, "Cash Reciept Entry");
    press(walk, "Cash");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Exit");
    walk.step(
        "back on the invoice, unclosed",
        [] {
            return !day::screenCaptioned("Cash Reciept Entry") &&
                   day::screenCaptioned("Repair Order");
        },
        [&walk] {
            EXPECT_TRUE(walk.said.join(" | ").contains("payment saved; not closed"))
                << walk.said.join(" | ").toStdString();
        });
    // The invoice keeps the buyer; Close Invoice again closes it at the
    // cashier, paid in cash, with no mileage asked for.
    page(walk, "Main");
    expectShown(walk, "Last Name", "IN");
    press(walk, "Close Invoice");
    see(walk, "Cash Reciept Entry");
    expectBox(walk, "ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    expectBox(walk, "DO YOU WANT TO PRINT THE INVOICE?", mb::kAnswerNo);
    press(walk, "SAVE {UPDATE REPAIR ORDER / INVOICE}");
    boxShown(walk, "DO YOU WANT TO PRINT THE INVOICE?");
    walk.step(
        "the cashier's screen and the invoice are closed",
        [] {
            return !day::screenCaptioned("Cash Reciept Entry") &&
                   !day::screenCaptioned("Repair Order");
        },
        [] {});
}

// The repair order's lines: a labour line by Insert in the labour grid
// through the operation-code picker, a part of it by a double-click
// below the parts grid's rows through the parts look-up.
void DayTest::repairOrderLines(Walk& walk) {
    page(walk, "Op Code {Details}");
    // An operation code not on file is refused by name.
    insertLabour(walk);
    type(walk, "Operation code", "NOPE", false);
    expectBox(walk, "THE OPERATION CODE NOPE IS NOT ON FILE", mb::kAnswerNo);
    press(walk, "OK");
    boxShown(walk, "THE OPERATION CODE NOPE IS NOT ON FILE");
    insertLabour(walk);
    type(walk, "Operation code", "OIL", false);
    press(walk, "OK");
    // The line bills the code's working hours at the company's labour rate.
    walk.step(
        "the labour grid shows the line",
        [&walk] { return day::rowWith(grid(walk, "Labour"), "OIL") >= 0; },
        [&walk] {
            auto* labour = grid(walk, "Labour");
            const QStringList l = day::rowTexts(labour, day::rowWith(labour, "OIL"));
            EXPECT_EQ("1.00", l.value(day::columnHeaded(labour, "Hours")));
            EXPECT_EQ("90.00", l.value(day::columnHeaded(labour, "Rate")));
        },
        [] { return QString("the labour grid has no line OIL"); });
    // The vehicle's mileage, which closing the order needs.
    page(walk, "Vehicle Info");
    type(walk, "Mileage In", "45120");
    type(walk, "Mileage Out", "45124");
    page(walk, "Op Code {Details}");
    // The part, by a double-click below the parts grid's rows.
    walk.step(
        "double-click below the parts", [&walk] { return grid(walk, "Parts of the labour line"); },
        [&walk] {
            QAbstractItemView* parts = grid(walk, "Parts of the labour line");
            QPointer<QWidget> area = parts->viewport();
            QTimer::singleShot(0, [area] {
                if (area)
                    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(10, area->height() - 5));
            });
        });
    see(walk, "Parts Look-Up");
    press(walk, "DISPLAY ALL");
    choosePart(walk, "OF-100");
    walk.step(
        "the parts grid shows the part",
        [&walk] { return day::rowWith(grid(walk, "Parts of the labour line"), "OF-100") >= 0; },
        [] {}, [] { return QString("the parts grid has no line OF-100"); });
    // The part's quantity and price changed in its grid.
    editCell(walk, "Parts of the labour line", "OF-100", "Qty", "2");
    editCell(walk, "Parts of the labour line", "OF-100", "Price", "12.50");
    refusedLineValues(walk);
    walk.step("the changes show", [&walk] {
        auto* labour = grid(walk, "Labour");
        auto* parts = grid(walk, "Parts of the labour line");
        const QStringList l = day::rowTexts(labour, day::rowWith(labour, "OIL"));
        const QStringList p = day::rowTexts(parts, day::rowWith(parts, "OF-100"));
        EXPECT_EQ("90.00", l.value(day::columnHeaded(labour, "Amount")));
        EXPECT_EQ("2.00", p.value(day::columnHeaded(parts, "Qty")));
        EXPECT_EQ("12.50", p.value(day::columnHeaded(parts, "Price")));
    });
    // A product line added by Insert and removed by its Delete.
    addProduct(walk, "OF-100");
    press(walk, "Delete");
    walk.step(
        "the product line is gone",
        [&walk] { return day::rowWith(grid(walk, "Products"), "OF-100") < 0; }, [] {},
        [] { return QString("the products grid still has the line"); });
    press(walk, "Save");
    walk.step(
        "the save says its number",
        [&walk] { return walk.window().text().startsWith("Saved as number"); }, [] {},
        [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
    page(walk, "Invoice {Totals}");
    // One hour at 90.00 and two filters at 12.50, no tax on a new company.
    expectShown(walk, "RO Number", "0000001");
    expectShown(walk, "Enter Labour", "90.00");
    expectShown(walk, "Enter Parts", "25.00");
    expectShown(walk, "Customer pay total", "115.00");
    closeFront(walk);
}

// Values a line cannot hold, typed into the lines grids: a negative
// quantity or price is refused as the cell is left, letters and fourteen
// digits as they are typed; each with its reason in a notice, the cell
// keeping the focus until the right value is typed over it.
void DayTest::refusedLineValues(Walk& walk) {
    const QString parts = "Parts of the labour line";
    refusedInCell(walk, parts, "OF-100", "Qty", "-2", true, "credit memo or a parts return", "2");
    refusedInCell(walk, parts, "OF-100", "Price", "-12.50", true, "a discount on the line",
                  "12.50");
    refusedInCell(walk, parts, "OF-100", "Price", "12.5X", false, "is not a number", "12.50");
    refusedInCell(walk, "Labour", "OIL", "Rate", "12345678901234", false, "digits", "90.00");
}

// The saved repair order found again through the look-up and reopened
// with its lines.
void DayTest::reopenRepairOrder(Walk& walk) {
    openFromMainMenu(walk, "Service", "R.O. Look-Up", "R.O. Inquiry Look-Up");
    press(walk, "DISPLAY ALL");
    walk.step(
        "the look-up lists the order",
        [&walk] {
            return day::rowWith(
                       day::control<QAbstractItemView>(front(walk), "RO Number, Date, VIN"),
                       "0000001") >= 0;
        },
        [&walk] {
            auto* list = day::control<QAbstractItemView>(front(walk), "RO Number, Date, VIN");
            day::doubleClickRowLater(list, day::rowWith(list, "0000001"));
        },
        [] { return QString("the look-up does not list repair order 0000001"); });
    // Still open from its entry, the order's window comes forward where it
    // was left rather than opening a second time.
    walk.step(
        "the order is reopened", [] { return day::screenCaptioned("Repair Order"); }, [] {});
    laidOut(walk, "Repair Order");
    expectShown(walk, "RO Number", "0000001");
    page(walk, "Main");
    expectShown(walk, "Last Name", "FIELD");
    page(walk, "Op Code {Details}");
    walk.step("its lines are there", [&walk] {
        auto* labour = grid(walk, "Labour");
        auto* parts = grid(walk, "Parts of the labour line");
        EXPECT_GE(day::rowWith(labour, "OIL"), 0);
        const QStringList p = day::rowTexts(parts, day::rowWith(parts, "OF-100"));
        EXPECT_EQ("2.00", p.value(day::columnHeaded(parts, "Qty")));
    });
    // A customer PO typed, then the window closed from the File menu as
    // with its X: it asks first, and Yes saves the edit, which the status
    // bar says.
    page(walk, "Main");
    type(walk, "Customer PO Number", "PO-7777", false);
    expectBox(walk, "SAVE THE CHANGES MADE TO THIS DOCUMENT?", mb::kAnswerYes);
    walk.step("close from the File menu", [&walk] {
        walk.said.clear();
        if (!day::chooseMenu(walk.window(), {"File", "Close"}))
            walk.fail("the menu entry File > Close is not there or is greyed");
    });
    walk.step(
        "the close saved the order", [] { return !day::screenCaptioned("Repair Order"); },
        [this, &walk] {
            EXPECT_TRUE(messages.allAnswered()) << "the close saved without asking";
            EXPECT_TRUE(walk.said.contains("Saved as number 0000001"))
                << walk.said.join(" | ").toStdString();
        });
}

// --- The payables: a supplier, an invoice of it entered and paid, and
// the invoice journal and the payment journal posted.

// The payables' accounts added to the chart, and the bank named in the
// integration.
void DayTest::payableAccounts(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Chart of Accounts", "G/L Account");
    addAccounts(walk, kPayableAccounts);
    walk.step(
        "back at the chart", [&walk] { return day::button(front(walk), "Add"); }, [] {});
    closeFront(walk);
    // The bank a payment is drawn on is one the integration names.
    openFromMainMenu(walk, "Accounting", "G/L Integration File", "G/L Integration File");
    nameAccount(walk, "gl503", "1010");
    saveIntegration(walk);
}

// The integration's payables accounts the first payables journal asks for,
// in the screen its refusal opens: the payables control and the GST paid.
void DayTest::payableIntegration(Walk& walk) {
    see(walk, "G/L Integration File");
    nameAccount(walk, "gl523", "2100");
    nameAccount(walk, "gl510", "1310");
    saveIntegration(walk);
}

// A supplier added in the supplier master, charging GST at 5%.
void DayTest::supplier(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Supplier Master File", "Supplier Master File");
    type(walk, "Supplier code", "SHOP1");
    type(walk, "Supplier name", kSupplier);
    type(walk, "Address line 1", "40 KING STREET");
    type(walk, "City", "TORONTO");
    type(walk, "Province/State", "ON");
    type(walk, "Currency", "CAN");
    page(walk, "Terms and Taxes");
    type(walk, "Terms", "30");
    type(walk, "GST rate %", "5");
    press(walk, "Save");
    walk.step(
        "the master says it saved",
        [&walk] { return walk.window().text().contains("saved", Qt::CaseInsensitive); }, [] {},
        [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
    closeFront(walk);
}

// The supplier's invoice of 100.00 and its GST, distributed to the
// shop supplies. On the way: Cancel with an edit asks first, and a long
// paste, letters, 14 digits and 02/30/2025 are refused with their reasons.
void DayTest::payableInvoice(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Payable Invoice Entry", "Invoice Entry");
    laidOut(walk, "Invoice Entry");
    press(walk, "Add");
    see(walk, "Supplier Look-Up");
    chooseCustomer(walk, kSupplier);
    see(walk, "Invoice Entry - " + kSupplier);
    laidOut(walk, "Invoice Entry - " + kSupplier);
    type(walk, "Invoice #", "DROPPED", false);
    const QString dropInvoice = "Discard this invoice and start a new one?";
    expectBox(walk, dropInvoice, mb::kAnswerNo);
    press(walk, "Cancel");
    boxShown(walk, dropInvoice);
    expectShown(walk, "Invoice #", "DROPPED");
    refusedAt(walk, "Invoice #", "SUP-1001-FAR-TOO-LONG", "longer than the 15 characters", true);
    type(walk, "Invoice #", "SUP-1001");
    refusedAt(walk, "Amount", "10A", "is not a number");
    refusedAt(walk, "Amount", "12345678901234", "digits before the decimal point");
    type(walk, "Amount", "100.00");
    expectShown(walk, "GST Amount", "5.00");
    expectShown(walk, "Total", "105.00");
    refusedOnLeaving(walk, "Invoice Date", "02/30/2025", "is not a date");
    type(walk, "Invoice Date", todayTyped());
    choose(walk, "1.", "5300");
    type(walk, "Amount of line 1", "100.00");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    press(walk, "Save");
    walk.step(
        "the invoice is saved", [&walk] { return day::button(front(walk), "Add"); },
        [&walk] {
            EXPECT_TRUE(walk.said.join(" | ").contains("saved", Qt::CaseInsensitive))
                << walk.said.join(" | ").toStdString();
        },
        [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
    press(walk, "Exit");
    walk.step(
        "the invoice entry is closed", [] { return !day::screenCaptioned("Invoice Entry"); },
        [] {});
}

// The invoice paid in full by cheque 101 from the bank. On the way:
// Cancel with a memo typed asks first, and 02/30/2025, letters,
// 14 digits and a long paste are refused with their reasons.
void DayTest::payment(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Payment Entry", "Payment Entry");
    walk.step(
        "choose the supplier", [&walk] { return listWith(walk, kSupplier); },
        [&walk] {
            QAbstractItemView* list = listWith(walk, kSupplier);
            day::doubleClickRowLater(list, day::rowWith(list, kSupplier));
        },
        [] { return "the pick list has no " + kSupplier; });
    walk.step(
        "tick the invoice", [&walk] { return listWith(walk, "SUP-1001"); },
        [&walk] {
            QAbstractItemView* items = listWith(walk, "SUP-1001");
            const int row = day::rowWith(items, "SUP-1001");
            const QRect cell = items->visualRect(items->model()->index(row, 0));
            QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cell.center());
        },
        [] { return QString("the open items have no SUP-1001"); });
    expectShown(walk, "Amount", "105.00");
    type(walk, "Memo", "DROPPED", false);
    // Cancel stays on the screen for another payment: its question says so.
    const QString dropPayment = "Discard this payment and start a new one?";
    expectBox(walk, dropPayment, mb::kAnswerNo);
    press(walk, "Cancel");
    boxShown(walk, dropPayment);
    expectShown(walk, "Memo", "DROPPED");
    expectShown(walk, "Amount", "105.00");
    type(walk, "Memo", "");
    refusedOnLeaving(walk, "Date", "02/30/2025", "is not a date");
    type(walk, "Date", todayTyped());
    refusedAt(walk, "Discount", "1X", "is not a number");
    refusedAt(walk, "Discount", "12345678901234", "digits before the decimal point");
    type(walk, "Discount", "0.00");
    refusedAt(walk, "Check Number", "101-FAR-TOO-LONG", "longer than the 10 characters", true);
    type(walk, "Check Number", "101");
    // A cheque saved before its bank is chosen: refused, the focus on the bank.
    const QString noBank = "Choose the bank account the payment is drawn on.";
    expectBox(walk, noBank);
    press(walk, "Save");
    boxShown(walk, noBank);
    walk.step("the focus is on the bank", [&walk] {
        EXPECT_EQ(day::control(front(walk), "Bank"), QApplication::focusWidget());
    });
    // A new company has no default bank to change: the first bank chosen
    // asks nothing (a box no step expects stops the day).
    choose(walk, "Bank", "1010");
    walk.step("the status bar's texts from here", [&walk] { walk.said.clear(); });
    // The invoice and the cheque are both in the home currency: no
    // currency question.
    press(walk, "Save");
    walk.step(
        "the payment is saved", [&walk] { return day::button(front(walk), "Add"); },
        [&walk] {
            EXPECT_TRUE(walk.said.join(" | ").contains("101"))
                << walk.said.join(" | ").toStdString();
        },
        [&walk] { return "the status bar said \"" + walk.said.join(" | ") + "\""; });
    press(walk, "Exit");
    walk.step(
        "the payment entry is closed", [] { return !day::screenCaptioned("Payment Entry"); },
        [] {});
}

// Check Printing's journal of the cheques pending, of which the day's
// cheque, written by hand, is none: ticking it says so.
void DayTest::checksPending(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Check Printing", "DAY ONE MOTORS");
    const QString nothing = "NO CHECKS ARE PENDING TO BE PRINTED";
    expectBox(walk, nothing);
    press(walk, "Journal of Checks Pending to be Printed");
    boxShown(walk, nothing);
    closeFront(walk);
}

// The invoice journal and the payment journal: each previewed, printed
// to PDF and read back, then updated with its update sheet; the first
// update asks for the payables' accounts.
void DayTest::payableJournals(Walk& walk) {
    static const QString kDatesQuestion = "NO DATES WERE CHOSEN";
    // The first update, before the payables' accounts are named in the
    // integration: refused before the dates are asked about.
    openFromMainMenu(walk, "Accounting", "Payable Invoice Journal", "DAY ONE MOTORS");
    press(walk, "Preview");
    previewClosed(walk);
    tickBox(walk, "Update Journal");
    // Only the accounts the invoice's lines post to are asked for (not the
    // vehicle inventory a parts supplier's invoice never touches).
    postingRefusedFor(walk, {place("gl523"), place("gl510")},
                      {place("gl530"), place("gl502"), place("gl520")}, mb::kAnswerYes);
    payableIntegration(walk);
    press(walk, "Cancel");
    walk.step(
        "the invoice journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {});
    openFromMainMenu(walk, "Accounting", "Payable Invoice Journal", "DAY ONE MOTORS");
    press(walk, "Preview");
    previewPrinted(walk, "", {"DAY ONE MOTORS", kSupplier, "SUP-1001", "105.00"});
    tickBox(walk, "Update Journal");
    // No dates were chosen: the supervisor is asked whether the run
    // may post into the period shown, and goes on.
    expectBox(walk, kDatesQuestion, mb::kAnswerYes);
    press(walk, "OK");
    boxShown(walk, kDatesQuestion);
    previewPrinted(walk, "G/L Update Sheet",
                   {"DAY ONE MOTORS", "5300", "1310", "2100", "100.00", "5.00", "105.00"});
    walk.step(
        "the invoice journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {});
    openFromMainMenu(walk, "Accounting", "Payment Journal", "DAY ONE MOTORS");
    press(walk, "Preview");
    previewPrinted(walk, "", {"PAYMENT JOURNAL", "DAY ONE MOTORS", kSupplier, "101", "105.00"});
    tickBox(walk, "Update Journal");
    expectBox(walk, kDatesQuestion, mb::kAnswerYes);
    press(walk, "OK");
    boxShown(walk, kDatesQuestion);
    previewPrinted(walk, "G/L Update Sheet",
                   {"DAY ONE MOTORS", kSupplier + " - 101", "1010", "2100", "105.00"});
    walk.step(
        "the payment journal is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); },
        [] {});
}

// What the payables leave: the invoice settled by the cheque and moved
// to the history, its register row and the payment posted, and two
// batches on the payables' accounts, each netting to zero.
void DayTest::payableRows(Walk& walk) {
    walk.step("the payables' rows", [this] {
        db::Session reader(*running->goApp()->formContext().location);
        db::Cursor& open = reader.use("pa001");
        EXPECT_FALSE(open.locate([](const db::Cursor& c) {
            return !c.isDeleted() && c.text("pa101") == "SHOP1";
        })) << "the supplier still owes an open item";
        db::Cursor& settled = reader.use("pa002");
        std::map<std::string, std::string> lines;
        for (settled.goTop(); !settled.eof(); settled.skip())
            if (!settled.isDeleted() && settled.text("pa201") == "SHOP1")
                lines[settled.text("pa204")] = settled.decimal("pa206").toString(2);
        EXPECT_EQ((std::map<std::string, std::string>{{"INV", "105.00"}, {"PAY", "-105.00"}}),
                  lines);
        db::Cursor& register_ = reader.use("pa003");
        ASSERT_TRUE(register_.locate([](const db::Cursor& c) {
            return !c.isDeleted() && c.text("pa301") == "SHOP1";
        })) << "the invoice is not in the register";
        EXPECT_EQ("*", register_.text("pa322")) << "the invoice journal left it unposted";
        EXPECT_EQ("105.00", register_.decimal("pa309").toString(2));
        db::Cursor& payments = reader.use("pa004");
        EXPECT_FALSE(payments.locate([](const db::Cursor& c) {
            return !c.isDeleted() && c.text("pa401") == "SHOP1";
        })) << "the payment journal left the payment waiting";
        // The ledger's lines on the payables' accounts, batch by batch.
        std::map<std::string, std::map<std::string, std::string>> batches;
        std::map<std::string, Decimal> nets;
        db::Cursor& gl = reader.use("gl003");
        for (gl.goTop(); !gl.eof(); gl.skip()) {
            if (gl.isDeleted()) continue;
            const std::string account = gl.text("gl301");
            if (account != "1010" && account != "1310" && account != "2100" && account != "5300")
                continue;
            const std::string batch = gl.text("gl308");
            batches[batch][account] = gl.decimal("gl307").toString(2);
            nets[batch] = nets[batch] + gl.decimal("gl307");
        }
        std::vector<std::map<std::string, std::string>> posted;
        for (const auto& [batch, accounts] : batches) posted.push_back(accounts);
        EXPECT_EQ((std::vector<std::map<std::string, std::string>>{
                      {{"5300", "100.00"}, {"1310", "5.00"}, {"2100", "-105.00"}},
                      {{"1010", "-105.00"}, {"2100", "105.00"}}}),
                  posted);
        for (const auto& [batch, net] : nets)
            EXPECT_TRUE(net.isZero()) << batch << " " << net.toString(2);
    });
}

// The trial balance of what the day posted, from the main menu's Trial
// Balance: the year to date of the current period, previewed and printed,
// its debits and credits equal (the receivables' and payables' postings),
// the credits printed as the amounts they are under their heading.
void DayTest::trialBalance(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "Trial Balance", "DAY ONE MOTORS");
    press(walk, "OK");
    previewPrinted(walk, "",
                   {"Trial Balance", "DAY ONE MOTORS", "[ YEAR-TO-DATE ]", "BANK ACCOUNT",
                    "105.00", "SHOP SUPPLIES", "100.00", "TOTALS", "314.00"});
    walk.step(
        "the setup is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); }, [] {});
}

// The day's control sheet, from General Ledger Reports: the repair order
// closed at the cashier among the day's documents, previewed and printed.
void DayTest::controlSheet(Walk& walk) {
    openFromMainMenu(walk, "Accounting", "General Ledger Reports", "DAY ONE MOTORS");
    tickBox(walk, "Daily Operating Control Sheet");
    press(walk, "OK");
    previewPrinted(walk, "",
                   {"Daily Operating Control Sheet", "DAY ONE MOTORS", "RECEIVABLES AND PAYABLES",
                    "SERVICE", "0000001", "Repair orders (RO)"});
    walk.step(
        "the setup is closed", [] { return !day::screenCaptioned("DAY ONE MOTORS"); }, [] {});
}

}  // namespace day_test
