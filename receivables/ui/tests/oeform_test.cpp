// The repair-order entry form: each argument letter, a closed or missing
// document, the browse filter with its refusal, lines added and deleted on
// the screen and saved in one unit, bad input as a message, the conflict
// question with another session's save, and the internal copy printed to
// PDF with every kind of line.
#include "receivables/ui/tests/support/oeform_fixture.h"

namespace torq::service::ui {
namespace {

using namespace oeform_testing;

// The table runs against two stored orders, one open and one stored with status H. On the open one
// the letter decides: N, O and 0 edit, H, 1 and V look only. On the closed one N and 0 come up
// read-only too, so the record's status outweighs the letter.
TEST_F(OeFormTest, EachLetterOpensTheDocumentItsWay) {
    // The trailing underscore matters: a local called open would hide the fixture's open(), which
    // the loop below calls.
    const long long open_ = stored();
    const long long closed = stored("RO", "H");
    struct Case {
        char letter;
        long long recno;
        bool readOnly;
    };
    // The letter O and the digit 0 are separate cases; both open for editing.
    const Case cases[] = {{'N', open_, false}, {'O', open_, false}, {'0', open_, false},
                          {'H', open_, true},  {'1', open_, true},  {'V', open_, true},
                          {'N', closed, true}, {'0', closed, true}};
    for (const Case& c : cases) {
        // The record number is part of the trace because N and 0 each occur twice, once for the
        // open order and once for the closed one.
        SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.recno));
        ASSERT_TRUE(open(editArgument(c.letter, c.recno)));
        EXPECT_EQ(c.readOnly, form->isReadOnly());
        // Save is enabled exactly when the document can be edited, so the two flags are tested as
        // opposites.
        EXPECT_EQ(!c.readOnly, form->cmdSave->isEnabled());
        const EntryDocument shown = form->currentDocument();
        EXPECT_EQ(c.recno, shown.recno);
        EXPECT_EQ(1u, shown.labour.size());
        EXPECT_EQ(1u, shown.parts.size());
        EXPECT_EQ(1u, shown.products.size());
        // The status line follows the record, not the letter: the open order brought up with H is
        // read-only and still says OPEN.
        EXPECT_EQ(c.recno == closed ? "Status: CLOSED" : "Status: OPEN",
                  form->lblStatus->text().toStdString());
        // The date with its century, as on every other screen.
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$")
                        .match(form->findChild<QLineEdit*>("txtoe001oe102")->text().trimmed())
                        .hasMatch())
            << form->findChild<QLineEdit*>("txtoe001oe102")->text().toStdString();
        // A read-only form has to refuse the line. On an editable one the result is not tested,
        // and the added line is dropped unsaved, which is why the next case again counts one
        // labour line.
        EXPECT_FALSE(form->addLabourLine("BRAKES", d("1")) && c.readOnly);
    }
    // A record that is gone: a message, and the form does not open.
    messages.expect("NO LONGER ON FILE", framework::mb::kAnswerOk);
    // The two orders stored above are the ones this test works with; 99 stands for a record number
    // with nothing behind it.
    EXPECT_FALSE(open(editArgument('N', 99)));
    // The answer is queued before the call that asks, because the message comes up and is answered
    // inside open().
    messages.expect("DOES NOT KNOW", framework::mb::kAnswerOk);
    // X is not among the letters of the table above; it gets a message of its own and, like the
    // missing record, no form.
    EXPECT_FALSE(open("X00000001"));
    EXPECT_TRUE(messages.allAnswered());
}

// Follows a new document from an empty argument through its lines to the first save, checking the
// same figures on the screen, in the tables and in the saved header.
TEST_F(OeFormTest, ANewDocumentIsAddedWithItsLinesAndANumber) {
    ASSERT_TRUE(open(QString()));
    EXPECT_EQ("RO", trimmed(form->currentDocument().header.at("oe146")));
    db::Cursor& oe001 = form->session()->cursor("oe001");
    // The name is put straight into the form's own session, which is what saveDocument() works
    // from, so it counts as an edit made on the screen.
    oe001.replace("oe106", "WALKIN");
    ASSERT_TRUE(form->addLabourLine("BRAKES", d("1.5")));
    ASSERT_TRUE(form->addPartLine("PAD", d("2")));
    ASSERT_TRUE(form->addProductLine("WIPER", d("1")));
    EntryDocument shown = form->currentDocument();
    ASSERT_EQ(1u, shown.labour.size());
    EXPECT_EQ("FRONT BRAKE SERVICE", trimmed(shown.labour[0].fields.at("oe204")));
    EXPECT_EQ(d("120.00"), shown.labour[0].fields.at("oe205").asDecimal());  // 1.5 x 80.00
    EXPECT_EQ(d("20.00"), shown.parts[0].fields.at("oe308").asDecimal());
    // ro_recalc: 120.00 + 40.00 + 9.50 with GST 5 and PST 10.
    EXPECT_EQ(d("194.93"), form->txttotalcp());
    // Up to here the lines live in the form's session. The save writes the header and one line of
    // each kind, one row in each of the four tables counted below.
    ASSERT_TRUE(form->saveDocument());
    EXPECT_EQ(1, live("oe001"));
    EXPECT_EQ(1, live("oe002"));
    EXPECT_EQ(1, live("oe003"));
    EXPECT_EQ(1, live("oe004"));
    // currentDocument() hands back a snapshot, so it is taken again after the save to see the
    // number drawn there and the totals.
    shown = form->currentDocument();
    EXPECT_EQ("0000001", shown.number);
    EXPECT_EQ(d("120.00"), shown.header.at("oe150").asDecimal());
    // Parts and products share this total: 2 x 20.00 + 9.50 = 49.50. Labour stands apart in oe150.
    EXPECT_EQ(d("49.50"), shown.header.at("oe151").asDecimal());

    // The parts screen adds a parts invoice, a warranty credit a "CR".
    ASSERT_TRUE(open(QString(), "OE_PART"));
    // With an empty argument the form class alone decides the type: OE_PART gives PT, where the
    // fixture's usual class gave RO above.
    EXPECT_EQ("PT", trimmed(form->currentDocument().header.at("oe146")));
    // Here the argument decides instead: the class is the usual one again and the document becomes
    // a CR with its oe1f7 mark set.
    ASSERT_TRUE(open("A-WARRANTY-"));
    EXPECT_EQ("CR", trimmed(form->currentDocument().header.at("oe146")));
    EXPECT_TRUE(form->currentDocument().header.at("oe1f7").asBool());
}

// Its number is drawn at the first save: typed keys never reach the RO
// Number box, on any page it shows on, of a new or a stored order; and
// every page's tab shows its caption whole, with no arrows to scroll them.
TEST_F(OeFormTest, TheNumberIsNeverTypedAndEveryTabShowsWhole) {
    // Inside the loop this name hides the fixture's stored(), so the stored order is made by
    // saving the new one just opened.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "new");
        ASSERT_TRUE(open(QString()));
        if (stored) {
            form->session()->cursor("oe001").replace("oe106", "WALKIN");
            ASSERT_TRUE(form->saveDocument());
        }
        // A box can take the keyboard focus only in the active window, so the form is activated
        // before setFocus() is called on its boxes.
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        // QString copies the characters within this statement, while the temporary document that
        // owns them still exists. On the unsaved document this is the number before one is drawn.
        const QString before = form->currentDocument().number.c_str();
        // The number box occurs under the same object name on more than one page, so the whole
        // list is fetched rather than the first match.
        const QList<QLineEdit*> numbers = form->findChildren<QLineEdit*>("txtoe001oe101");
        // Without this an empty list would let the loop below pass with nothing tested.
        ASSERT_FALSE(numbers.isEmpty());
        for (QLineEdit* box : numbers) {
            // Both the flag and its effect are tested: keys sent to the box itself must leave its
            // text as it was.
            EXPECT_TRUE(box->isReadOnly());
            box->setFocus();
            QTest::keyClicks(box, "1234567");
            EXPECT_EQ(before.trimmed(), box->text().trimmed());
        }
        auto* pages = form->findChild<QTabWidget*>("pgfCounter_Sales_Master");
        ASSERT_NE(nullptr, pages);
        const QTabBar* tabs = pages->tabBar();
        // With scroll buttons on, a tab bar may push tabs out of sight; with them off, each tab
        // has to fit inside the bar, as the loop checks.
        EXPECT_FALSE(tabs->usesScrollButtons());
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            // Two ways a caption could be cut: the tab reaching outside the bar, or the tab being
            // narrower than its own text. The second is measured in the bar's font.
            EXPECT_TRUE(tabs->rect().contains(tab)) << tabs->tabText(i).toStdString();
            EXPECT_GE(tab.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                << tabs->tabText(i).toStdString();
        }
    }
}

// The form class decides which sections the body has, and the dealer type whether the vehicle
// words are there. Each change is followed by a fresh open(), since the form takes its shape as it
// opens.
TEST_F(OeFormTest, TheBodyFollowsTheDocumentTypeAndTheDealerType) {
    ASSERT_TRUE(open(QString(), "OE_PART"));
    // isHidden() tells whether the section itself was hidden. It does not depend on which page is
    // in front, as isVisible() would.
    EXPECT_TRUE(form->labourSection->isHidden());
    EXPECT_TRUE(form->partsSection->isHidden());
    EXPECT_TRUE(form->vehicleWords.isEmpty());
    ASSERT_TRUE(open(QString(), "OEFORM"));
    EXPECT_FALSE(form->labourSection->isHidden());

    // Set before the form is opened, so that the form starts out as an RV dealer's.
    app.appGlobals.gcdealertype = "RV";
    ASSERT_TRUE(open(QString(), "OE_RV"));
    ASSERT_EQ(3, form->vehicleWords.size());
    form->session()->cursor("oe001").replace("oe1d1", "TOWABLE");
    // Replacing the field in the cursor does not by itself redraw the box; refresh() fetches the
    // new value into it.
    form->vehicleWords[0].first->refresh();
    EXPECT_EQ("TOWABLE", form->vehicleWords[0].first->text().trimmed().toStdString());
}

TEST_F(OeFormTest, TheLookUpsFillTheCustomerAndAddTheChosenPart) {
    {
        // The writer session ends with this block, before the form opens its own session on the
        // same tables.
        db::Session writer(*location);
        writer.use("cu001").append(
            {{"cu100", text(kCompany)}, {"cu1d9", text("C-100")}, {"cu106", text("12 MAIN ST")}});
    }
    QStringList opened;
    // Adding a screen under a name already taken replaces its answer, which is how the same
    // look-up gives C-100 first and EXIT later. Name and answer are captured by value because the
    // registered screen outlives this call; the list is shared by reference.
    const auto answerWith = [&](const QString& name, const QString& answer) {
        forms.add(name, framework::testing::answering(
                            [&opened, name, answer](QVariant* a) -> std::optional<QVariant> {
                                opened << name + " " + (a ? a->toString() : QString());
                                return QString(answer);
                            }));
    };
    ASSERT_TRUE(open(QString()));
    answerWith("misc/cu_srch2", "C-100");
    ASSERT_TRUE(form->lookUpCustomer());
    EXPECT_EQ("C-100", trimmed(form->currentDocument().header.at("oe154")));
    // The number comes from the picker's answer, the address from the customer's record: cu106
    // ends up in oe108.
    EXPECT_EQ("12 MAIN ST", trimmed(form->currentDocument().header.at("oe108")));
    // The number shows in the Main page's box named for it.
    auto* number = qobject_cast<QLineEdit*>(form->cntCounter_Sales_Master->control("oe154"));
    ASSERT_NE(nullptr, number);
    EXPECT_EQ("Customer number", number->accessibleName().toStdString());
    EXPECT_EQ("C-100", number->text().trimmed().toStdString());
    // EXIT is the picker's word for leaving without a choice, so the look-up reports false.
    answerWith("misc/cu_srch2", "EXIT");
    EXPECT_FALSE(form->lookUpCustomer());

    // Parts belong to a labour line, and go with it when it is deleted, so there is one on the
    // document before the part is looked up.
    ASSERT_TRUE(form->addLabourLine("BRAKES", d("1")));
    answerWith("misc/partsrch", "N1");  // PAD
    // The flag picks the list the answer goes into: false adds to the parts under the labour line,
    // true to the products.
    ASSERT_TRUE(form->lookUpPart(false, d("3")));
    answerWith("misc/partsrch", "N2");  // WIPER
    ASSERT_TRUE(form->lookUpPart(true, d("1")));
    const EntryDocument shown = form->currentDocument();
    ASSERT_EQ(1u, shown.parts.size());
    EXPECT_EQ("PAD", trimmed(shown.parts[0].fields.at("oe304")));
    ASSERT_EQ(1u, shown.products.size());
    EXPECT_EQ("WIPER", trimmed(shown.products[0].fields.at("oe404")));
    // The customer picker occurs twice because the look-up left with EXIT opened it too. Both part
    // look-ups ask with the same text, whichever list they fill.
    EXPECT_EQ((QStringList{"misc/cu_srch2 SERVICE_EDITx", "misc/cu_srch2 SERVICE_EDITx",
                           "misc/partsrch PARTS_FIND", "misc/partsrch PARTS_FIND"}),
              opened);

    ASSERT_TRUE(open(QString(), "OE_PART"));
    answerWith("misc/cu_srch2", "EXIT");
    // The result does not matter here; what counts is that the parts form asks with PARTS_EDITx
    // where the service form asked with SERVICE_EDITx.
    form->lookUpCustomer();
    EXPECT_EQ("misc/cu_srch2 PARTS_EDITx", opened.last().toStdString());
}

// A screen that records the texts it was opened with and runs `work`
// (a customer master's save, a picker's choice) as it starts: a value
// `work` gives is the answer, `answer` otherwise.
framework::ui::FormFactory recording(QStringList& opened, const QString& name,
                                     const QString& answer, std::function<QVariant()> work = {}) {
    return framework::testing::answering(
        [&opened, name, answer, work](QVariant* a) -> std::optional<QVariant> {
            // A plain string converts to a list of one, so it is recorded unchanged, while a list
            // argument is recorded with bars between its parts.
            opened << name + " " + (a ? a->toStringList().join('|') : QString());
            // An invalid QVariant means that there was no work, or that it gave no value of its
            // own; the fixed answer is then used. A false or zero from the work is still valid and
            // is passed on.
            const QVariant given = work ? work() : QVariant();
            return given.isValid() ? given : QVariant(answer);
        });
}

// Two records share one customer number and differ in the vehicle, so the number alone cannot
// settle which is meant and the form has to ask. The second half covers the bracketed accounts,
// from the list and typed.
TEST_F(OeFormTest, TheCustomerBoxOffersTheVehiclesOfANumberAndTheSpecialAccounts) {
    {
        db::Session writer(*location);
        db::Cursor& cu001 = writer.use("cu001");
        for (const char* vin : {"VIN-ONE", "VIN-TWO"})
            cu001.append({{"cu100", text(kCompany)},
                          {"cu1d9", text("C-300")},
                          {"cu104", text("ROE")},
                          {"cu101", text(vin)}});
    }
    ASSERT_TRUE(open(QString()));
    std::vector<std::string> offered;
    // The chooser reads this by reference: -1 declines the choice, 0 or more is the index of the
    // record taken.
    int pick = -1;
    form->chooseCustomerRecord = [&](const std::vector<CustomerRecord>& records) {
        offered.clear();
        for (const CustomerRecord& r : records) offered.push_back(std::string(utf8::trim(r.vin)));
        return pick;
    };
    // Declined, the number typed does not stay on the document either; the customer field is still
    // blank below.
    EXPECT_FALSE(form->enterCustomerText("C-300"));
    EXPECT_EQ((std::vector<std::string>{"VIN-ONE", "VIN-TWO"}), offered);
    EXPECT_EQ("", trimmed(form->currentDocument().header.at("oe154")));
    pick = 1;
    ASSERT_TRUE(form->enterCustomerText("C-300"));
    // Index 1 is the second record offered, so the order gets VIN-TWO, along with the name both
    // records share.
    EXPECT_EQ("VIN-TWO", trimmed(form->currentDocument().header.at("oe103")));
    EXPECT_EQ("ROE", trimmed(form->currentDocument().header.at("oe106")));

    // A special account from the list replaces the customer number only.
    const int cod = form->cboSpecialAccount->findText("[C.O.D.]");
    // Above 0 rules out both a missing entry, for which findText() gives -1, and the entry at
    // index 0 where the list rests.
    ASSERT_GT(cod, 0);
    // QComboBox sends activated when the user picks an entry and not when code sets the index, so
    // the signal is raised by hand.
    form->cboSpecialAccount->activated(cod);
    EXPECT_EQ("[C.O.D.]", trimmed(form->currentDocument().header.at("oe154")));
    EXPECT_EQ("VIN-TWO", trimmed(form->currentDocument().header.at("oe103")));
    // The list works as a command: once the account is on the document it goes back to its resting
    // entry.
    EXPECT_EQ(0, form->cboSpecialAccount->currentIndex());
    // Typed in the customer box and left, the same.
    form->txtCustomer->setText("[OTHER]");
    // setText() clears a line edit's modified mark, so it is set again here to make the text count
    // as typed before validate() looks at it.
    form->txtCustomer->setModified(true);
    EXPECT_TRUE(form->txtCustomer->validate());
    EXPECT_EQ("[OTHER]", trimmed(form->currentDocument().header.at("oe154")));
    // The save's own result is not looked at; a document that was not stored has record number 0,
    // which the assertion below catches.
    const long long recno = [&] {
        form->saveDocument();
        return form->currentDocument().recno;
    }();
    ASSERT_GT(recno, 0);
    ASSERT_TRUE(open(editArgument('H', recno)));
    // A document opened to look at takes no customer by either way, the list being disabled and
    // the typed text refused.
    EXPECT_FALSE(form->cboSpecialAccount->isEnabled());
    EXPECT_FALSE(form->enterCustomerText("[OTHER]"));
}

TEST_F(OeFormTest, AQuestionMarkOpensTheCustomerMasterOnANewRecordAndTakesItsCustomer) {
    QStringList opened;
    bool save = true;
    const auto master = [&](const QString& name) {
        forms.add(name, recording(opened, name, QString(), [&]() -> QVariant {
                      // The value must be valid, or recording() would put its fixed answer in its
                      // place. It is a plain true and not a record number, so the form has no
                      // customer to take.
                      if (!save) return QVariant(true);  // closed without a save
                      db::Session writer(*location);
                      db::Cursor& cu001 = writer.use("cu001");
                      cu001.append({{"cu100", text(kCompany)},
                                    {"cu1d9", text("S-0000042")},
                                    {"cu104", text("NEWMAN")},
                                    {"cu106", text("9 NEW RD")}});
                      // Read before the second append, which moves the cursor on to the other
                      // user's record.
                      const qlonglong ours = cu001.recno();
                      // Another user's customer added at the same moment is not taken.
                      cu001.append({{"cu100", text(kCompany)},
                                    {"cu1d9", text("S-0000043")},
                                    {"cu104", text("OTHERUSER")}});
                      // The answer is a record number, so the form takes exactly this customer.
                      // Going by the last record in the table would give OTHERUSER.
                      return QVariant::fromValue(ours);
                  }));
    };
    // The picker hands back a question mark as its answer, which sends the form on to the customer
    // master.
    forms.add("misc/cu_srch2", recording(opened, "misc/cu_srch2", "?"));
    for (const char* name : {"CU_AUTOX", "CU_RVX", "CU_PART"}) master(name);

    struct Case {
        const char *dealer, *form, *master;
    };
    // The dealer type chooses between CU_AUTOX and CU_RVX, with MA sharing the RV one. The parts
    // form takes CU_PART although its dealer type is the same NV as in the first case.
    const Case cases[] = {{"NV", "OEFORM", "CU_AUTOX"},
                          {"RV", "OE_RV", "CU_RVX"},
                          {"MA", "OE_BOAT", "CU_RVX"},
                          {"NV", "OE_PART", "CU_PART"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        app.appGlobals.gcdealertype = c.dealer;
        ASSERT_TRUE(open(QString(), c.form));
        opened.clear();
        ASSERT_TRUE(form->lookUpCustomer());
        // Two screens per look-up: the picker first, then the master it led to.
        ASSERT_EQ(2, opened.size());
        EXPECT_EQ(QString(c.master) + " 00000|SALESADD", opened.last());
        // Every case adds S-0000042 once more, so the number comes to stand on several records;
        // the document is still filled at once, from the record number given.
        EXPECT_EQ("S-0000042", trimmed(form->currentDocument().header.at("oe154")));
        EXPECT_EQ("NEWMAN", trimmed(form->currentDocument().header.at("oe106")));
    }
    // The master closed without a save: the document keeps its customer.
    save = false;
    app.appGlobals.gcdealertype = "NV";
    ASSERT_TRUE(open(QString()));
    // Typed into the customer box, the question mark leads to the same master without the picker
    // in between.
    EXPECT_FALSE(form->enterCustomerText("?"));
    EXPECT_EQ("", trimmed(form->currentDocument().header.at("oe154")));
}

// The first character of the picker's answer tells where the vehicle is: a blank for ve001, an H
// for ve001h, followed by its fifteen-digit number. The first makes the order internal, the second
// fills in the vehicle and leaves the order an RO.
TEST_F(OeFormTest, TheVehiclePickerMakesAnInternalOrderOrFillsASoldVehicle) {
    {
        db::Session writer(*location);
        writer.use("ve001").append({{"ve100", text("000000000000007")},
                                    {"ve107", text("STOCKVIN7")},
                                    {"ve111", text("S7")}});
        writer.use("ve001h").append({{"ve100", text("000000000000008")},
                                     {"ve107", text("SOLDVIN8")},
                                     {"ve111", text("S8")}});
    }
    QStringList opened;
    const auto picker = [&](const QString& name, const QString& answer) {
        forms.add(name, recording(opened, name, answer));
    };
    // Both pickers are opened with this pair of texts; recording() joins them with a bar, hence
    // the form written here.
    const QString mark = QString("SEARCH|") + vehicles::ui::kRepairOrderDealMark;

    picker("misc/ve300", " 000000000000007");
    ASSERT_TRUE(open(QString()));
    ASSERT_TRUE(form->lookUpVehicle());
    EXPECT_EQ(QStringList{"misc/ve300 " + mark}, opened);
    EntryDocument shown = form->currentDocument();
    // A vehicle from ve001 changes the type of the document itself, from RO to IN, and puts the
    // internal account in the customer's place.
    EXPECT_EQ("IN", trimmed(shown.header.at("oe146")));
    EXPECT_EQ("[INTERNAL]", trimmed(shown.header.at("oe154")));
    EXPECT_EQ("S7", trimmed(shown.header.at("oe184")));

    // The dealer type also chooses the picker, misc/ve300rv in place of misc/ve300.
    app.appGlobals.gcdealertype = "RV";
    picker("misc/ve300rv", "H000000000000008");
    ASSERT_TRUE(open(QString(), "OEFORMRV"));
    ASSERT_TRUE(form->lookUpVehicle());
    EXPECT_EQ("misc/ve300rv " + mark, opened.last());
    shown = form->currentDocument();
    EXPECT_EQ("RO", trimmed(shown.header.at("oe146")));
    EXPECT_EQ("SOLDVIN8", trimmed(shown.header.at("oe103")));
    EXPECT_EQ("S8", trimmed(shown.header.at("oe184")));
    // The vehicle's number is stored without the leading H, which was there to name the table.
    EXPECT_EQ("000000000000008", trimmed(shown.header.at("oe1e0")));

    picker("misc/ve300rv", "");
    // With no vehicle chosen the look-up reports false and the one filled in before stays.
    EXPECT_FALSE(form->lookUpVehicle());
    EXPECT_EQ("SOLDVIN8", trimmed(form->currentDocument().header.at("oe103")));
}

// Goes through the menu's own registry, so it tests the form class each entry carries by opening
// it and reading the type of the document that results.
TEST_F(OeFormTest, TheMainMenuEntriesAddARepairOrderAndAPartsInvoice) {
    shell::ScreenRegistry screens;
    addRoEntryScreens(screens);
    std::map<std::string, std::string> added;
    for (const char* group : {"Service", "Parts"})
        for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Main, group)) {
            ASSERT_TRUE(open(QString(), e.formClass)) << e.formClass.toStdString();
            added[e.caption.toStdString()] = trimmed(form->currentDocument().header.at("oe146"));
        }
    // The whole map is compared, so an entry too many under these two menu groups fails the test
    // as surely as a missing one.
    EXPECT_EQ((std::map<std::string, std::string>{{"Counter Sales Entry", "RO"},
                                                  {"Parts Invoice Entry", "PT"}}),
              added);
}

// Follows header fields through their boxes in both directions: stored values must show, typed
// ones must reach the table, and a refused one must hold back the save until it is put right.
TEST_F(OeFormTest, TheHeadersOwnBoxesShowAndSaveTheirFields) {
    const long long recno = stored();
    {
        db::Session writer(*location);
        db::Cursor& c = writer.use("oe001");
        c.go(recno);
        c.replace("oe1d9", text("ALT-1"));
        c.replace("oe190", Value::logical(true));
    }
    ASSERT_TRUE(open(editArgument('N', recno)));
    // Finds a box through the form's own list of controls and field names. Since form is read at
    // each call, the helpers also work on the form opened again at the end of the test.
    const auto box = [&](const char* field) -> QWidget* {
        for (const auto& [control, name] : form->headerBoxes)
            if (std::string(name) == field) return control;
        // A null result passes through the qobject_cast of the helpers below, so a field without a
        // box fails an assertion by name instead of crashing.
        return nullptr;
    };
    const auto textBox = [&](const char* field) {
        return qobject_cast<framework::ui::ctextbox*>(box(field));
    };
    const auto mark = [&](const char* field) {
        return qobject_cast<framework::ui::ccheckbox*>(box(field));
    };
    ASSERT_NE(nullptr, textBox("oe1d9"));
    EXPECT_EQ("ALT-1", textBox("oe1d9")->text().trimmed().toStdString());
    ASSERT_NE(nullptr, mark("oe190"));
    EXPECT_TRUE(mark("oe190")->isChecked());
    for (const char* field :
         {"oe1i0", "oe119", "oe189", "oe138", "oe1e1", "oe1b4", "oe1e6", "oe1f5"})
        EXPECT_NE(nullptr, textBox(field)) << field;
    for (const char* field : {"oe170", "oe171", "oe1b3"}) EXPECT_NE(nullptr, mark(field)) << field;

    textBox("oe138")->setText("20.00");
    // setText() changes only what the box shows; writebuffer() carries it into the field. The
    // check box below needs no such step.
    ASSERT_TRUE(textBox("oe138")->writebuffer());
    mark("oe1b3")->setChecked(true);
    // An account override that is not on file is refused by name.
    textBox("oe1e6")->setText("9999");
    // The box accepts an account that is not on file. It is the save that looks it up and refuses,
    // naming the field and the value.
    ASSERT_TRUE(textBox("oe1e6")->writebuffer());
    messages.expect("Labour sales account: 9999 is not on file", framework::mb::kAnswerOk);
    EXPECT_FALSE(form->saveDocument());
    EXPECT_TRUE(messages.allAnswered());
    // The refused save left the form open with its edits, so clearing the one bad field is enough
    // for 20.00 and the check mark to be saved.
    textBox("oe1e6")->setText("");
    ASSERT_TRUE(textBox("oe1e6")->writebuffer());
    ASSERT_TRUE(form->saveDocument());

    // A session of its own reads what is in the table and not what the form holds.
    db::Session reader(*location);
    db::Cursor& c = reader.use("oe001");
    c.go(recno);
    EXPECT_EQ(d("20.00"), c.decimal("oe138"));
    EXPECT_TRUE(c.logical("oe1b3"));
    EXPECT_EQ("ALT-1", trimmed(c.value("oe1d9")));

    ASSERT_TRUE(open(editArgument('H', recno)));
    // A text box is made read-only, while a check box, which has no such state in Qt, is disabled.
    EXPECT_TRUE(textBox("oe138")->isReadOnly());
    EXPECT_FALSE(mark("oe1b3")->isEnabled());
}

// Calls the column's check and stores the value directly, without an editor. This tests the
// pricing by itself; the tests further down go through the keyboard.
TEST_F(OeFormTest, AValueTypedInAGridRepricesItsLineAndTheTotals) {
    ASSERT_TRUE(open(QString()));
    ASSERT_TRUE(form->addLabourLine("BRAKES", d("1")));
    ASSERT_TRUE(form->addPartLine("PAD", d("1")));
    db::Cursor& labour = form->session()->cursor("ro_labour");
    db::Cursor& parts = form->session()->cursor("ro_parts");
    // The grid checks the typed value, stores it, and the line follows.
    const auto type = [&](framework::ui::cgrid* grid, db::Cursor& c, const char* caption,
                          const char* field, const char* value) {
        const int n = grid->getcolumnnumber(caption);
        // Column numbers start at 1, so 0 means no such caption. A failed ASSERT leaves only this
        // lambda; the comparisons after the call still run.
        ASSERT_GT(n, 0) << caption;
        ASSERT_TRUE(grid->column(n).valid) << caption;
        ASSERT_TRUE(grid->column(n).valid(num(value)));
        c.replace(field, num(value));
        // Gives the work queued by the change a chance to run before the figures are read.
        QCoreApplication::processEvents();
    };
    struct Step {
        const char *caption, *field, *value;
        const char *amount, *byHours;
        bool overridden;
    };
    // Starting at 80.00 an hour, 2 hours make 160.00. An amount typed as 150.00 is kept and marked
    // while oe208 goes on following the hours: 160.00, then 3 x 80.00 = 240.00. At a rate of 50.00
    // the hours make 3 x 50.00 = 150.00, the same as the amount, and the mark is off again.
    const Step steps[] = {{"Hours", "oe206", "2", "160.00", "160.00", false},
                          {"Amount", "oe205", "150.00", "150.00", "160.00", true},
                          {"Hours", "oe206", "3", "150.00", "240.00", true},
                          {"Rate", "oe207", "50.00", "150.00", "150.00", false}};
    // The steps build on one another: each starts from the line the step before left, so their
    // order cannot be changed without new figures.
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.caption) + " " + st.value);
        type(form->grdLabour, labour, st.caption, st.field, st.value);
        EXPECT_EQ(d(st.amount), labour.decimal("oe205"));
        EXPECT_EQ(d(st.byHours), labour.decimal("oe208"));
        EXPECT_EQ(st.overridden, labour.logical("oe210"));
        // The document has this one labour line, so its labour total must equal the line's amount
        // after each step.
        EXPECT_EQ(d(st.amount), form->session()->cursor("oe001").decimal("oe150"));
    }
    // The listed price is kept beside the one charged. Typing a price sets the mark in oe311 and
    // leaves the listed one alone.
    const Decimal listed = parts.decimal("oe309");
    type(form->grdParts, parts, "Price", "oe308", "25.00");
    EXPECT_TRUE(parts.logical("oe311"));
    EXPECT_EQ(listed, parts.decimal("oe309"));
    type(form->grdParts, parts, "Qty", "oe307", "4");
    // The typed price holds when the quantity changes: 4 x 25.00 = 100.00.
    EXPECT_EQ(d("100.00"), form->session()->cursor("oe001").decimal("oe151"));
}

// Edits the cell under `header` of the first row of `grid` as a user does: a
// click on it, F2, the text over what it held, Tab to leave it.
void typeIntoCell(framework::ui::cgrid* grid, const char* header, const QString& text,
                  bool leave = true) {
    // The grid counts columns from 1 and the Qt model from 0. A caption that is not there gives 0
    // and so -1 here, which the assertion stops.
    const int column = grid->getcolumnnumber(header) - 1;
    ASSERT_GE(column, 0) << header;
    const QModelIndex at = grid->model()->index(0, column);
    // A cell scrolled out of sight has no place in the viewport to click on, so it is brought into
    // view first.
    grid->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    QTest::keyClick(grid, Qt::Key_F2);
    // F2 opens the cell's editor, and the keys that follow must go to that editor, not to the
    // grid.
    framework::ui::ctextbox* box = grid->getactivecontrol();
    ASSERT_NE(nullptr, box) << header;
    // Selecting the old content makes the first key replace it; otherwise the new text would be
    // added to the old.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    // Left out when the caller wants to look at the editor while it is still open.
    if (leave) QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Types one bad value per case into a cell and checks four things: the reason is given, the field
// is unchanged, the editor keeps the focus, and the stored document is the same at the end.
TEST_F(OeFormTest, ALineValueTheLineCannotHoldIsRefusedInItsCellWithItsReason) {
    const long long recno = stored();
    struct Case {
        const char* what;
        RoTable table;
        const char *header, *typed, *field, *reason;
        bool leave = true;  // false: refused as it is typed, the cell not left
    };
    // The stored lines: labour 200.00 for 2.5 hours, five pads at 20.00, two
    // wipers at 9.50.
    const Case cases[] = {
        {"a negative quantity", RoTable::Parts, "Qty", "-2", "oe307",
         "credit memo or a parts return"},
        {"a part of a unit", RoTable::Parts, "Qty", "1.5", "oe307", "a whole number above 0"},
        {"no quantity", RoTable::Products, "Qty", "0", "oe407", "a whole number above 0"},
        {"a negative price", RoTable::Parts, "Price", "-20.00", "oe308", "a discount on the line"},
        {"a negative product price", RoTable::Products, "Price", "-1", "oe408", "below 0"},
        {"letters in a price", RoTable::Products, "Price", "9.5O", "oe408", "is not a number",
         false},
        {"a negative amount", RoTable::Labour, "Amount", "-200.00", "oe205", "a credit memo"},
        {"fourteen digits", RoTable::Labour, "Amount", "12345678901234", "oe205", "digits", false},
        {"negative hours", RoTable::Labour, "Hours", "-1", "oe206", "below 0"},
        {"a negative rate", RoTable::Labour, "Rate", "-80", "oe207", "below 0"},
        {"a discount above the amount", RoTable::Labour, "Discount", "200.01", "oe216",
         "above the line's amount"},
        {"a discount above the price", RoTable::Parts, "Discount", "21", "oe316",
         "above the line's price"},
    };
    // The last two cases sit just past their limits: 200.01 is a cent above the labour amount of
    // 200.00, and 21 is above the 20.00 of one pad. The second limit is the unit price, not the
    // line's 100.00.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened afresh for each case, so that an editor left open by one refusal does not reach
        // the next.
        ASSERT_TRUE(open(editArgument('N', recno)));
        QApplication::setActiveWindow(form);
        auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
        // The grid has to be on the page in front, since the cell is reached with a real mouse
        // click. Labour and parts share one page; products have their own.
        tabs->setCurrentWidget(form->cntCounter_Sales_Master->page(
            c.table == RoTable::Products ? "Product {Details}" : "Op Code {Details}"));
        framework::ui::cgrid* grid = c.table == RoTable::Labour  ? form->grdLabour
                                     : c.table == RoTable::Parts ? form->grdParts
                                                                 : form->grdProducts;
        db::Cursor& line = form->session()->cursor(c.table == RoTable::Labour  ? "ro_labour"
                                                   : c.table == RoTable::Parts ? "ro_parts"
                                                                               : "ro_products");
        const Value before = line.value(c.field);
        // The notices pile up over the cases, so the count is noted and only those added by this
        // value are searched for the reason.
        const qsizetype said = messages.notices.size();
        typeIntoCell(grid, c.header, c.typed, c.leave);
        const QStringList notices = messages.notices.mid(said);
        EXPECT_TRUE(notices.join(" | ").contains(c.reason)) << notices.join(" | ").toStdString();
        // Nothing reached the line; the cell keeps the focus, and the window
        // closes with nothing to save.
        EXPECT_EQ(before, line.value(c.field));
        // The editor has to be still open after the refusal, also where Tab tried to leave it.
        ASSERT_NE(nullptr, grid->getactivecontrol());
        EXPECT_TRUE(grid->getactivecontrol()->hasFocus());
        // After a refusal on leaving, the window must close without a question, as no change was
        // taken. A value refused as it is typed must not stand whole in the editor: in 9.5O the
        // last key is the letter O and does not get in.
        if (c.leave)
            EXPECT_TRUE(form->close());
        else
            EXPECT_NE(QString(c.typed), grid->getactivecontrol()->text().trimmed());
        // The reasons come as notices. A message box that stops the user, here or at the closing,
        // would show up in this list.
        EXPECT_TRUE(messages.shown.empty());
    }
    // Reads the order back after the last case: the values the refused ones would have replaced
    // are those it was stored with.
    db::Session reader(*location);
    const auto back = loadEntryDocument(reader, kCompany, recno);
    ASSERT_TRUE(back);
    EXPECT_EQ(whole(5), back->parts.at(0).fields.at("oe307"));
    EXPECT_EQ(num("20.00"), back->parts.at(0).fields.at("oe308"));
    EXPECT_EQ(num("200.00"), back->labour.at(0).fields.at("oe205"));
    EXPECT_EQ(num("9.50"), back->products.at(0).fields.at("oe408"));
}

// The parts grid keeps its own way with Tab: a quantity typed and left by Tab
// is written and the line priced again, which puts the current cell back on
// the line's first column; Qt says nothing.
TEST_F(OeFormTest, TabFromAPartsQuantityWritesItAndGoesBackToTheLinesFirstColumn) {
    // The stored order has five pads, so the 3 typed below is a real change that has to be written
    // and priced.
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    QApplication::setActiveWindow(form);
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    // Collects Qt's own warnings from here on, so a complaint about closing an editor that is
    // already gone would fail the last check.
    framework::testing::QtWarnings warnings;
    typeIntoCell(form->grdParts, "Qty", "3");
    EXPECT_EQ(whole(3), form->session()->cursor("ro_parts").value("oe307"));
    EXPECT_EQ(0, form->grdParts->currentIndex().column());
    // Being on the first column is not enough: the cell there must not have been opened for
    // typing.
    EXPECT_FALSE(form->grdParts->isEditing());
    EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.join("\n").toStdString();
}

// Hours, rate, quantity, price and discount typed into the cells give the
// line and the document totals to the cent, on the screen and as saved.
TEST_F(OeFormTest, LineValuesTypedInTheCellsTotalToTheCent) {
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    QApplication::setActiveWindow(form);
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    // Rate and hours each price the line anew, so for a moment it stands at the stored 2.5 hours x
    // 89.99. Only the figures after the last cell are compared.
    typeIntoCell(form->grdLabour, "Rate", "89.99");
    typeIntoCell(form->grdLabour, "Hours", "1.5");
    typeIntoCell(form->grdParts, "Qty", "3");
    typeIntoCell(form->grdParts, "Price", "10.00");
    typeIntoCell(form->grdParts, "Discount", "1.50");
    db::Cursor& oe001 = form->session()->cursor("oe001");
    // 1.5 x 89.99 = 134.985, a labour line of 134.99; 3 x 10.00 less 3 x 1.50.
    EXPECT_EQ(d("134.99"), form->session()->cursor("ro_labour").decimal("oe205"));
    EXPECT_EQ(d("134.99"), oe001.decimal("oe150"));
    // This total is before discount: 3 x 10.00 + 2 x 9.50 = 49.00. The 4.50 is not taken off here
    // but kept in oe167, as the next line shows.
    EXPECT_EQ(d("49.00"), oe001.decimal("oe151"));  // with the two wipers at 9.50
    EXPECT_EQ(d("4.50"), oe001.decimal("oe167"));
    // Copied before the form is closed, to be compared with what the same order shows when opened
    // again.
    const QString shown = form->txttotalcpBox->text();
    ASSERT_TRUE(form->saveDocument());
    // With the form gone, the values below can come only from the tables.
    close();
    db::Session reader(*location);
    const auto back = loadEntryDocument(reader, kCompany, recno);
    ASSERT_TRUE(back);
    EXPECT_EQ(num("134.99"), back->header.at("oe150"));
    EXPECT_EQ(num("49.00"), back->header.at("oe151"));
    EXPECT_EQ(num("4.50"), back->header.at("oe167"));
    ASSERT_TRUE(open(editArgument('N', recno)));
    EXPECT_EQ(shown, form->txttotalcpBox->text());
}

// Deleting is a change on the screen like any other: the line and the parts under it leave the
// document at once, and leave the tables with the save. Products do not belong to a labour line
// and stay.
TEST_F(OeFormTest, DeletingALabourLineOnTheScreenDeletesItsParts) {
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    // No line is named; the form deletes the one it is on, and the stored order has just one.
    ASSERT_TRUE(form->deleteLabourLine());
    EntryDocument shown = form->currentDocument();
    EXPECT_EQ(0u, shown.labour.size());
    EXPECT_EQ(0u, shown.parts.size());
    EXPECT_EQ(1u, shown.products.size());
    EXPECT_EQ(1, live("oe002"));  // nothing written before the save
    ASSERT_TRUE(form->saveDocument());
    EXPECT_EQ(0, live("oe002"));
    EXPECT_EQ(0, live("oe003"));
    EXPECT_EQ(1, live("oe004"));
}

// The main window's status bar, as far as the screen reaches it.
struct StatusBar : framework::ui::FormHost {
    // The parts of the host these tests do not need do nothing or report nothing open; a test that
    // needs a list of forms derives from this one.
    void adoptForm(framework::ui::cbaseform*) override {}
    // A fixed size, so what the screens are told does not vary with the machine that runs the
    // test.
    QSize displaySize() const override { return {1280, 1024}; }
    QList<framework::ui::cbaseform*> openForms() const override { return {}; }
    framework::ui::cbaseform* activeForm() const override { return nullptr; }
    // Keeps the latest text and not a history, so a test has to read it before the next one
    // replaces it.
    void setStatusText(const QString& text) override { status = text.toStdString(); }
    std::string status;
};

// The walk's repair order: "Look-Up..." beside "Customer" with a sales
// customer with a vehicle and one without on file. DISPLAY ALL lists the
// one with, counts both on file and says why the other is not listed;
// her name searched lists none and names her, why, and what lists her.
TEST_F(OeFormTest, TheCustomerLookUpSaysWhyASalesCustomerWithoutAVehicleIsNotListed) {
    // The form reports to this object through a plain pointer, so it must outlive the form. That
    // is why the test closes the form itself before it ends.
    StatusBar bar;
    context.host = &bar;
    customers::ui::registerCuSrch2Form(forms);
    {
        db::Session writer(*location);
        db::Cursor& cu001 = writer.use("cu001");
        cu001.append({{"cu100", text(kCompany)},
                      {"cu1d9", text("S-1000000")},
                      {"cu101", text("1HGCM82633A004352")},
                      {"cu102", text("CLARA")},
                      {"cu104", text("DUNN")}});
        // This customer's cu101 holds the customer number itself in place of a V.I.N.; the screen
        // counts that as having no vehicle.
        cu001.append({{"cu100", text(kCompany)},
                      {"cu1d9", text("S-1000001")},
                      {"cu101", text("S-1000001")},
                      {"cu102", text("DORA")},
                      {"cu104", text("KING")}});
    }
    ASSERT_TRUE(open(QString()));
    struct Seen {
        std::string count, status;
        QStringList listed;
    };
    std::vector<Seen> seen;
    // Set up before the click further down, because that click returns only when the look-up has
    // closed. What the screen shows is therefore copied into seen while it is open.
    framework::testing::whenShown<customers::ui::CU_SRCH2>([&](customers::ui::CU_SRCH2& f) {
        // Takes the count, the status text and the listed numbers together, since the next search
        // replaces all three.
        const auto look = [&] {
            QStringList listed;
            for (const customers::ServiceRow& r : f.shownRows())
                listed << QString::fromStdString(utf8::trimmed(r.cu1d9));
            seen.push_back({f.lblRecCount->text().toStdString(), bar.status, listed});
        };
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        look();
        f.txtSearch->setFocus();
        QTest::keyClicks(f.txtSearch, "KING");
        QTest::keyClick(f.txtSearch, Qt::Key_Return);
        look();
        // Leaves the look-up without a choice, which lets the click that opened it return.
        f.release();
    });
    QTest::mouseClick(form->cmdCustomer, Qt::LeftButton);
    // Nothing chosen: the order has no customer.
    EXPECT_EQ("", trimmed(form->currentDocument().header.at("oe154")));
    close();  // before the status bar it reports to goes
    context.host = nullptr;
    // Checked before the entries are used by index; it also fails if the look-up did not come up
    // at all.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("1 of 2 Records", seen[0].count);
    EXPECT_EQ(QStringList{"S-1000000"}, seen[0].listed);
    EXPECT_EQ(
        "1 customer without a vehicle is not listed: give it a V.I.N. on the Vehicle page "
        "of Sales > Customer and Deal Master File.",
        seen[0].status);
    EXPECT_EQ("0 of 2 Records", seen[1].count);
    EXPECT_TRUE(seen[1].listed.isEmpty());
    EXPECT_EQ(
        "DORA KING has no vehicle on file, so is not listed: give the customer a V.I.N. on "
        "the Vehicle page of Sales > Customer and Deal Master File.",
        seen[1].status);
    // The texts have to fit a status bar: each is measured in the application's font and must stay
    // under 1000 pixels, against a display given as 1280 wide.
    for (const Seen& s : seen)
        EXPECT_LT(
            QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(s.status)),
            1000);
}

// Types `typed` into the customer PO box as a user does, the box keeping
// the focus.
void typePurchaseOrder(OEFORM& form, const char* typed) {
    // Found by its object name. The keys go in at the cursor, so a box that starts out blank ends
    // up holding just the typed text.
    auto* po = form.findChild<framework::ui::ctextbox*>("txtoe001oe134");
    ASSERT_NE(nullptr, po);
    QApplication::setActiveWindow(&form);
    po->setFocus();
    QTest::keyClicks(po, typed);
}

std::string storedPurchaseOrder(db::Location& location, long long recno) {
    // A new session for every call, so the answer is what is stored at that moment and not what a
    // form has on its screen.
    db::Session reader(location);
    db::Cursor& c = reader.use("oe001");
    c.go(recno);
    return c.text("oe134");
}

// X after typing asks before anything is saved or dropped: Cancel stays
// with the edit, No closes without saving it, Yes saves it and the status
// bar says so.
TEST_F(OeFormTest, XAfterTypingAsksWhetherToSaveTheDocument) {
    // The form reports to this object until it is gone, so it is declared first and the last form
    // is closed before the test ends.
    StatusBar bar;
    context.host = &bar;
    const long long recno = stored();
    const std::string before = storedPurchaseOrder(*location, recno);
    ASSERT_TRUE(open(editArgument('N', recno)));
    typePurchaseOrder(*form, "PO-7777");
    // Queued before close(), which asks the question and waits for its answer before it returns.
    messages.expect("SAVE THE CHANGES MADE TO THIS DOCUMENT?", framework::mb::kAnswerCancel);
    // A false return means that the window stayed. The checks after it make sure that the typed
    // number is still there as well, so the same form can be closed again with another answer.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ("PO-7777", trimmed(form->currentDocument().header.at("oe134")));
    EXPECT_EQ(framework::mb::kYesNoCancel + framework::mb::kQuestion, messages.shown.back().type);
    messages.expect("SAVE THE CHANGES MADE TO THIS DOCUMENT?", framework::mb::kAnswerNo);
    EXPECT_TRUE(form->close());
    // After No the table still has what it had before typing began, and the status bar says that
    // the changes were dropped.
    EXPECT_EQ(before, storedPurchaseOrder(*location, recno));
    EXPECT_EQ("Changes discarded", bar.status);
    ASSERT_TRUE(open(editArgument('N', recno)));
    typePurchaseOrder(*form, "PO-7777");
    messages.expect("SAVE THE CHANGES MADE TO THIS DOCUMENT?", framework::mb::kAnswerYes);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("PO-7777", storedPurchaseOrder(*location, recno));
    EXPECT_EQ("Saved as number 0000001", bar.status);
    messages.shown.clear();

    // Unchanged, it closes with nothing said; a refused save stays open.
    bar.status.clear();
    ASSERT_TRUE(open(editArgument('N', recno)));
    EXPECT_TRUE(form->close());
    EXPECT_EQ("", bar.status);
    ASSERT_TRUE(open(editArgument('N', recno)));
    // 5000 in and 4000 out contradict each other. The form accepts both as edits; the save asked
    // for at closing is what refuses them.
    form->session()->cursor("oe001").replace("oe127", whole(5000));
    form->session()->cursor("oe001").replace("oe128", whole(4000));
    // Part of the text is enough to match a message. The two are queued in the order they come:
    // first the question, then the reason the save was refused.
    messages.expect("SAVE THE CHANGES", framework::mb::kAnswerYes);
    messages.expect("Mileage out: below the mileage in", framework::mb::kAnswerOk);
    // Yes to saving is not yet leave to close: when the save fails the form stays open, so the
    // edit is not lost.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isReleased());
    EXPECT_TRUE(messages.allAnswered());
    close();  // before the status bar goes
}

// The form area's entry screens, as the main window lists them.
struct FormArea : StatusBar {
    // The list a form looks through before it opens a document. The test fills it by hand; nothing
    // is added when a form starts.
    QList<framework::ui::cbaseform*> openForms() const override { return forms; }
    QList<framework::ui::cbaseform*> forms;
};

TEST_F(OeFormTest, ADocumentAlreadyOpenComesForwardInsteadOfOpeningTwice) {
    FormArea area;
    context.host = &area;
    const long long first = stored();
    // Another customer's order, so that there is a stored document that is not open yet.
    const long long second = stored("RO", "", "SECOND CUSTOMER");
    ASSERT_TRUE(open(editArgument('N', first)));
    // From here on the first form counts as open in the main window.
    area.forms << form.data();
    // A window of its own to take the activation away from the form, so that its coming forward
    // can be seen.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    struct Case {
        const char* what;
        QString argument;
        bool opens;
    };
    // The letter makes no difference to the check: opening to look at is also sent to the form
    // already editing the document. Another record and a new document open normally.
    const Case cases[] = {
        {"the same document to edit", editArgument('N', first), false},
        {"the same document to look at", editArgument('H', first), false},
        {"another document", editArgument('N', second), true},
        {"a new document", "A0000000000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeated for each case, as the case before may have brought the first form to the front.
        QApplication::setActiveWindow(&other);
        QVariant argument(c.argument);
        // Built by hand and not through open(), because the fixture's form must go on being the
        // first one while a second is tried.
        QPointer<OEFORM> again = new OEFORM(context, &argument);
        again->setFormClass("OEFORM");
        // start() reports whether the form opened. For a document already open it gives false and
        // brings the other form forward.
        const bool started = again->start();
        EXPECT_EQ(c.opens, started);
        if (!c.opens) {
            // Window activation can arrive later than the call that asked for it, so it is waited
            // for, up to two seconds.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.data(), 2000));
        }
        if (started) again->release();
        // Carries out the deletions that were put off with deleteLater(). The QPointer turns null
        // if the form went that way, and deleting null does nothing; a form still there is deleted
        // on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete again.data();
    }
    close();  // before the form area goes
}

TEST_F(OeFormTest, FileNewStartsANewDocumentAfterTheQuestionWhenThereAreEdits) {
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    // The main window can offer File > New only if the form says it handles it.
    ASSERT_TRUE(form->provides(framework::ui::FormOp::New));
    // An edit is kept when the question is declined, dropped when it is not.
    typePurchaseOrder(*form, "PO-3");
    messages.expect("DISCARD THE CHANGES", framework::mb::kAnswerNo);
    // Declined, the operation reports that nothing was done, and both the record and the typed
    // number stay on the screen.
    EXPECT_EQ(framework::ui::formresult::kNothingDone, form->perform(framework::ui::FormOp::New));
    EXPECT_EQ(recno, form->currentDocument().recno);
    EXPECT_EQ("PO-3", trimmed(form->currentDocument().header.at("oe134")));
    messages.expect("DISCARD THE CHANGES", framework::mb::kAnswerYes);
    EXPECT_EQ(framework::ui::formresult::kDone, form->perform(framework::ui::FormOp::New));
    EXPECT_TRUE(messages.allAnswered());
    // Record number 0 marks a document that has not been stored yet, so the form has moved on to a
    // new one without closing.
    EXPECT_EQ(0, form->currentDocument().recno);
    EXPECT_EQ("", trimmed(form->currentDocument().header.at("oe134")));
    EXPECT_EQ("", storedPurchaseOrder(*location, recno));
    // Without an edit no question; a screen opened to look only takes none.
    ASSERT_TRUE(open(editArgument('N', recno)));
    // The list of messages grows through the test, so the number so far is noted and must be the
    // same afterwards.
    const size_t asked = messages.shown.size();
    EXPECT_EQ(framework::ui::formresult::kDone, form->perform(framework::ui::FormOp::New));
    EXPECT_EQ(0, form->currentDocument().recno);
    EXPECT_EQ(asked, messages.shown.size());
    ASSERT_TRUE(open(editArgument('H', recno)));
    // A screen opened to look at stays with its document, and reports that nothing was done
    // without asking.
    EXPECT_EQ(framework::ui::formresult::kNothingDone, form->perform(framework::ui::FormOp::New));
    EXPECT_EQ(recno, form->currentDocument().recno);
}

// Esc and Cancel alike: with an edit the question first, No keeping the edit
// on the screen, Yes dropping it and closing the screen; without an edit the
// screen closes at once, a new document too.
TEST_F(OeFormTest, EscAndCancelDropAnEditOnlyAfterTheQuestion) {
    const long long recno = stored();
    // Each of the two ways out is tried with both answers. In these rows an edit dropped and a
    // screen closed go together.
    const struct {
        const char* name;
        bool esc;
        int answer;
        bool dropped;
        bool closed;
    } cases[] = {{"Esc, kept", true, framework::mb::kAnswerNo, false, false},
                 {"Esc, dropped", true, framework::mb::kAnswerYes, true, true},
                 {"Cancel, kept", false, framework::mb::kAnswerNo, false, false},
                 {"Cancel, dropped", false, framework::mb::kAnswerYes, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(editArgument('N', recno)));
        typePurchaseOrder(*form, "PO-1");
        messages.expect("DISCARD THE CHANGES", c.answer);
        // Esc is sent to the box being typed in, where a user's key would arrive, so it has to
        // work from inside an edited box as well as from the form.
        if (c.esc)
            QTest::keyClick(form->findChild<framework::ui::ctextbox*>("txtoe001oe134"),
                            Qt::Key_Escape);
        else
            QTest::mouseClick(form->cmdCancel, Qt::LeftButton);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.closed, form->isReleased());
        // The document is looked at only while the screen is open; once it has closed, the stored
        // record is what remains to be checked.
        if (!c.closed) {
            EXPECT_EQ(c.dropped ? "" : "PO-1", trimmed(form->currentDocument().header.at("oe134")));
        }
        EXPECT_EQ("", storedPurchaseOrder(*location, recno));
    }
    // Without an edit Esc and Cancel close at once, on a new document too,
    // and so does X on a new document nothing was typed into; none of them
    // says it discarded anything.
    const size_t asked = messages.shown.size();
    // Three ways out, each with a stored and a new document, six passes in all. This bar shows
    // that none of them speaks of discarding when nothing was typed.
    StatusBar bar;
    context.host = &bar;
    for (const char* way : {"Esc", "Cancel", "X"})
        for (const QString& argument : {editArgument('N', recno), QString("A0000000000")}) {
            SCOPED_TRACE(std::string(way) + " " + argument.toStdString());
            ASSERT_TRUE(open(argument));
            // Written afresh for each pass, so a text left by the one before cannot be taken for
            // this one's.
            bar.status = "Ready";
            if (std::string(way) == "Esc")
                QTest::keyClick(form, Qt::Key_Escape);
            else if (std::string(way) == "Cancel")
                QTest::mouseClick(form->cmdCancel, Qt::LeftButton);
            else
                EXPECT_TRUE(form->close());
            EXPECT_TRUE(form->isReleased());
            EXPECT_EQ(asked, messages.shown.size());
            EXPECT_EQ(std::string::npos, bar.status.find("discarded")) << bar.status;
        }
    // The form is closed before the host is taken away, as it still reports to it; the forms
    // opened after this do without one.
    close();
    context.host = nullptr;
    // A new document typed into and its typing dropped by Cancel closes too.
    ASSERT_TRUE(open("A0000000000"));
    typePurchaseOrder(*form, "PO-9");
    messages.expect("DISCARD THE CHANGES", framework::mb::kAnswerYes);
    QTest::mouseClick(form->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isReleased());
    // The one header is the order stored at the start: the new document left by Cancel has not
    // been written.
    EXPECT_EQ(1, live("oe001"));
    // File > Save saves what is typed.
    ASSERT_TRUE(open(editArgument('N', recno)));
    ASSERT_TRUE(form->provides(framework::ui::FormOp::Save));
    typePurchaseOrder(*form, "PO-2");
    // The same operation the menu uses. It saves the typed number with no question, and the form
    // stays as it is.
    EXPECT_EQ(framework::ui::formresult::kDone, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ("PO-2", storedPurchaseOrder(*location, recno));
}

// Adds one line of each kind the way a user does, by Insert in the labour and product grids and by
// a double click in the empty part of the parts grid. The fake pickers decide what is chosen.
TEST_F(OeFormTest, InsertAndADoubleClickBelowTheRowsAddLinesThroughTheLookUps) {
    QStringList opened;
    const auto answerWith = [&](const QString& name, const QString& answer) {
        forms.add(name, framework::testing::answering(
                            [&opened, name, answer](QVariant* a) -> std::optional<QVariant> {
                                opened << name + " " + (a ? a->toString() : QString());
                                return QString(answer);
                            }));
    };
    ASSERT_TRUE(open(QString()));
    std::vector<std::pair<std::string, std::string>> offered;
    std::string chosen = "BRAKES";
    // Stands in for the list of codes: it keeps what was offered and gives back the current value
    // of chosen, so a later change of that variable changes the choice.
    form->chooseOperationCode = [&](const auto& codes) {
        offered = codes;
        return chosen;
    };
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    // The codes are offered also where the form's session compares exactly,
    // as it does in the running program.
    form->session()->setExact(true);
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"BRAKES", "FRONT BRAKE SERVICE"}}),
              offered);
    // The setting is still on after the look-up, so the form's session is left as the program had
    // set it.
    EXPECT_TRUE(form->session()->settings().exact);
    answerWith("misc/partsrch", "N1");  // PAD
    QWidget* below = form->grdParts->viewport();
    // Three pixels above the bottom edge is below any row, as the parts grid is still empty. The
    // click goes to the viewport, where a scrolling view receives its mouse events.
    QTest::mouseDClick(below, Qt::LeftButton, {}, QPoint(5, below->height() - 3));
    // The products have a page of their own, which must be in front before its grid is used.
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Product {Details}"));
    answerWith("misc/partsrch", "N2");  // WIPER
    QTest::keyClick(form->grdProducts, Qt::Key_Insert);
    EntryDocument shown = form->currentDocument();
    ASSERT_EQ(1u, shown.labour.size());
    EXPECT_EQ("FRONT BRAKE SERVICE", trimmed(shown.labour[0].fields.at("oe204")));
    ASSERT_EQ(1u, shown.parts.size());
    EXPECT_EQ("PAD", trimmed(shown.parts[0].fields.at("oe304")));
    ASSERT_EQ(1u, shown.products.size());
    EXPECT_EQ("WIPER", trimmed(shown.products[0].fields.at("oe404")));

    // A code not on file is refused by name; a read-only document takes none.
    chosen = "NOSUCH";
    // The refusal also offers to add the code; No declines that, so no further screen opens.
    messages.expect("NOSUCH", framework::mb::kAnswerNo);
    EXPECT_FALSE(form->insertLine(RoTable::Labour));
    // Still the one line added before: the code was looked up before a line was made for it.
    EXPECT_EQ(1u, form->currentDocument().labour.size());
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_TRUE(open(editArgument('H', stored())));
    chosen = "BRAKES";
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    // The one line is the order's own; Insert added none beside it.
    EXPECT_EQ(1u, form->currentDocument().labour.size());
}

// A line added by Insert bills the working hours stored on its operation
// code and, on a document whose header has no labour rate (saved before the
// company had one), the company's default labour rate.
TEST_F(OeFormTest, ANewLabourLineTakesTheHoursOfItsCodeAndTheCompanysLabourRate) {
    const long long recno = stored();
    {
        db::Session writer(*location);
        db::Cursor& op001 = writer.use("op001");
        op001.goTop();
        // Hours stored on the code itself, which the new line should take over.
        op001.replace("op161", num("1.50"));
        db::Cursor& oe001 = writer.use("oe001");
        oe001.go(recno);
        // With no rate on the header, the line has to look further, to the company's default.
        oe001.replace("oe135", num("0"));
    }
    ASSERT_TRUE(open(editArgument('N', recno)));
    form->chooseOperationCode = [](const auto&) { return std::string("BRAKES"); };
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    const EntryDocument shown = form->currentDocument();
    ASSERT_EQ(2u, shown.labour.size());
    // The order already had a labour line at index 0, so the added one is at index 1.
    const auto& line = shown.labour[1].fields;
    EXPECT_EQ(d("1.50"), line.at("oe206").asDecimal());
    EXPECT_EQ(d("80.00"), line.at("oe207").asDecimal());
    // 1.50 hours x 80.00 = 120.00, from the code's hours and the company's rate, with nothing
    // typed.
    EXPECT_EQ(d("120.00"), line.at("oe205").asDecimal());
    // A code that stores no hours bills one.
    {
        db::Session writer(*location);
        // This code is stored without op161, the field the hours came from above.
        writer.use("op001").append({{"op100", text(kCompany)}, {"op101", text("WASH")}});
    }
    form->chooseOperationCode = [](const auto&) { return std::string("WASH"); };
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    ASSERT_EQ(3u, form->currentDocument().labour.size());
    EXPECT_EQ(d("1"), form->currentDocument().labour[2].fields.at("oe206").asDecimal());
}

// A code not on file is refused with the offer of the operation code
// screen, opened on a new code holding it; once saved there, the line
// takes it. Declined, nothing opens and no line is added.
TEST_F(OeFormTest, ACodeNotOnFileOffersTheOperationCodeScreenAndTakesTheCodeAddedThere) {
    QStringList opened;
    forms.add("misc/op_frm",
              framework::testing::answering([&](QVariant* a) -> std::optional<QVariant> {
                  // The user saves the code there with its working hours.
                  db::Session writer(*location);
                  writer.use("op001").append({{"op100", text(kCompany)},
                                              {"op101", text("TUNE-UP")},
                                              {"op102", text("ENGINE TUNE-UP")},
                                              {"op161", num("0.75")}});
                  opened << "misc/op_frm " + (a ? a->toString() : QString());
                  return QString();
              }));
    ASSERT_TRUE(open(QString()));
    form->chooseOperationCode = [](const auto&) { return std::string("TUNE-UP"); };
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    // The same Insert is made twice, first declined and then accepted. After No there must be
    // neither a screen opened nor a line added.
    messages.expect("THE OPERATION CODE TUNE-UP IS NOT ON FILE", framework::mb::kAnswerNo);
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(0u, form->currentDocument().labour.size());
    messages.expect("ADD IT IN LABOUR OPERATION CODES?", framework::mb::kAnswerYes);
    QTest::keyClick(form->grdLabour, Qt::Key_Insert);
    EXPECT_TRUE(messages.allAnswered());
    // The screen is given an A followed by the code, the same form the next test opens the real
    // one with.
    EXPECT_EQ(QStringList{"misc/op_frm ATUNE-UP"}, opened);
    const EntryDocument shown = form->currentDocument();
    ASSERT_EQ(1u, shown.labour.size());
    EXPECT_EQ("ENGINE TUNE-UP", trimmed(shown.labour[0].fields.at("oe204")));
    // The description and 0.75 hours come from the record saved a moment earlier, so the line was
    // made from the code as it was stored there.
    EXPECT_EQ(d("0.75"), shown.labour[0].fields.at("oe206").asDecimal());
}

// The operation code screen opened on a code the repair order did not find
// starts a new code holding it; Save stores it for the company.
TEST_F(OeFormTest, TheOperationCodeScreenOpenedOnANewCodeSavesIt) {
    registerOpFrmForm(forms);
    // Must be set before DoForm() is called: the modal screen keeps that call from returning, and
    // this runs in the meantime.
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<op_frm*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, screen);
        auto* code = qobject_cast<QLineEdit*>(screen->control("op101"));
        ASSERT_NE(nullptr, code);
        // The A that asks for a new code has been taken off; the field holds the code alone.
        EXPECT_EQ(QString("TUNE-UP"), code->text().trimmed());
        auto* description = qobject_cast<QLineEdit*>(screen->control("op102"));
        description->setFocus();
        QTest::keyClicks(description, "ENGINE TUNE-UP");
        screen->cmdSave->click();
        // A save that was refused leaves the screen open. It is released here so that DoForm()
        // returns and the test fails below instead of waiting.
        if (!screen->isReleased()) screen->release();
    });
    QVariant argument(QStringLiteral("ATUNE-UP"));
    framework::ui::DoForm(context, "misc/op_frm", argument);
    db::Session reader(*location);
    db::Cursor& op001 = reader.use("op001");
    op001.setOrder("OP001A");
    // The key is fixed in width, the company padded to 5 characters and the code to 20, so both
    // parts are filled up with blanks before the search.
    ASSERT_TRUE(op001.seek(utf8::padRight(kCompany, 5) + utf8::padRight("TUNE-UP", 20)));
    EXPECT_EQ("ENGINE TUNE-UP", trimmed(op001.value("op102")));
}

// A rate typed into a labour line's cell and ended by Return is kept, as
// one ended by Tab is: Return stays with the grid and presses no button of
// the screen (the labour's Delete was pressed, and the line went).
TEST_F(OeFormTest, ARateTypedIntoALabourCellIsKeptWhetherReturnOrTabEndsIt) {
    ASSERT_TRUE(open(QString()));
    form->chooseOperationCode = [](const auto&) { return std::string("BRAKES"); };
    auto* tabs = form->cntCounter_Sales_Master->pgfCounter_Sales_Master;
    tabs->setCurrentWidget(form->cntCounter_Sales_Master->page("Op Code {Details}"));
    QApplication::setActiveWindow(form);
    (void)QTest::qWaitForWindowActive(form);
    framework::ui::cgrid* grid = form->grdLabour;
    QTest::keyClick(grid, Qt::Key_Insert);
    // The count to hold on to: a Return that reached the Delete button would bring it to 0.
    ASSERT_EQ(1, grid->model()->rowCount());
    const int rate = grid->getcolumnnumber("Rate") - 1;
    ASSERT_GE(rate, 0);
    struct Case {
        const char* typed;
        Qt::Key end;
    };
    // Return is the main key and Enter the one on the number pad. Qt gives them different codes,
    // so both are tried beside Tab.
    for (const Case& c : {Case{"95.00", Qt::Key_Return}, Case{"70.50", Qt::Key_Enter},
                          Case{"88.00", Qt::Key_Tab}}) {
        SCOPED_TRACE(c.typed);
        const QModelIndex cell = grid->model()->index(0, rate);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* box = QApplication::focusWidget();
        // The focus must be in an editor inside the grid. If no cell had opened, the typed digits
        // would go to the grid itself and the test would prove nothing.
        ASSERT_TRUE(box && box != grid && grid->isAncestorOf(box));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, c.end);
        QCoreApplication::processEvents();
        // Checked before the line is read, so a line that was deleted stops the test here.
        ASSERT_EQ(1, grid->model()->rowCount());
        const EntryDocument shown = form->currentDocument();
        ASSERT_EQ(1u, shown.labour.size());
        const auto& line = shown.labour[0].fields;
        EXPECT_EQ(d(c.typed), line.at("oe207").asDecimal());
        // The amount is worked out from the line's own hours and rounded to the cent, so the test
        // holds whatever hours the code brought along.
        EXPECT_EQ((line.at("oe206").asDecimal() * d(c.typed)).rounded(2),
                  line.at("oe205").asDecimal());
    }
    // Return on the grid itself, with no cell open, removes no line either.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(1u, form->currentDocument().labour.size());
}

// A list box can show a value only once its list is there, so this test reads the lists first,
// then fills in a customer and looks at the shown text as well as the field.
TEST_F(OeFormTest, TheProvinceAndCountryListsShowTheChosenCustomers) {
    {
        db::Session writer(*location);
        writer.use("cu001").append({{"cu100", text(kCompany)},
                                    {"cu1d9", text("C-200")},
                                    {"cu104", text("ROE")},
                                    {"cu109", text("ON")},
                                    {"cu110", text("CAN")}});
        // A second country, different from the customer's, to show that the list comes from cr001
        // and not just from the document.
        writer.use("cr001").append(
            {{"cr100", text(kCompany)}, {"cr101", text("USA")}, {"cr103", text("US DOLLAR")}});
    }
    ASSERT_TRUE(open(QString()));
    auto* province =
        qobject_cast<framework::ui::ccombobox*>(form->cntCounter_Sales_Master->control("oe111"));
    auto* country =
        qobject_cast<framework::ui::ccombobox*>(form->cntCounter_Sales_Master->control("oe112"));
    ASSERT_NE(nullptr, province);
    ASSERT_NE(nullptr, country);
    country->showPopup();  // the list is read when it is first wanted
    country->hidePopup();
    EXPECT_NE(-1, country->findText("USA"));  // the company's countries are listed
    ASSERT_TRUE(form->enterCustomerText("C-200"));
    EXPECT_EQ("ON", trimmed(form->currentDocument().header.at("oe111")));
    // The field and the box are checked separately, as a value can be on the document without the
    // box showing it.
    EXPECT_EQ("ON", province->currentText().toStdString());
    EXPECT_EQ("CAN", country->currentText().toStdString());
    ASSERT_TRUE(form->saveDocument());
    // Checked again because the save must not blank the box or put its list back to another entry.
    EXPECT_EQ("ON", province->currentText().toStdString());
}

TEST_F(OeFormTest, BadInputIsAMessageNamingTheFieldAndNothingIsWritten) {
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    db::Cursor& oe001 = form->session()->cursor("oe001");
    // Each reading would do by itself; it is the pair that is wrong, since 4000 out is less than
    // 5000 in. The message names the field at fault.
    oe001.replace("oe127", whole(5000));
    oe001.replace("oe128", whole(4000));
    messages.expect("Mileage out: below the mileage in", framework::mb::kAnswerOk);
    EXPECT_FALSE(form->saveDocument());
    EXPECT_TRUE(messages.allAnswered());
    db::Session reader(*location);
    db::Cursor& c = reader.use("oe001");
    c.go(recno);
    // The 5000 was itself a fair value, but the save is refused as a whole, so the record still
    // has its 0.
    EXPECT_EQ(0, c.integer("oe127"));
}

// The filter travels in the argument and is applied as the form moves from one document to the
// next. One that is refused costs the browsing and not the document.
TEST_F(OeFormTest, TheBrowseFilterKeepsNextInsideAndARefusedOneLeavesTheDocumentAlone) {
    const long long first = stored("RO", "", "SMITH");
    stored("RO", "", "JONES");
    const long long third = stored("RO", "", "SMITH");
    // JONES lies between the two SMITH orders, so a Next that ignored the filter would stop there.
    ASSERT_TRUE(open(editArgument('N', first, "oe106 = 'SMITH'")));
    ASSERT_TRUE(form->nextDocument());
    EXPECT_EQ(third, form->currentDocument().recno);
    // At the end of the filtered orders Next reports false and stays on the third; it does not
    // start again from the first.
    EXPECT_FALSE(form->nextDocument());
    EXPECT_EQ(third, form->currentDocument().recno);
    ASSERT_TRUE(form->priorDocument());
    EXPECT_EQ(first, form->currentDocument().recno);

    // This filter names a field of another table, cu001, and is refused with a message.
    messages.expect("BROWSE FILTER", framework::mb::kAnswerOk);
    ASSERT_TRUE(open(editArgument('N', first, "cu001.cu106 = 'SMITH'")));
    EXPECT_TRUE(messages.allAnswered());
    // After the refusal neither direction moves. The form does not fall back to browsing without a
    // filter, although other orders are on file.
    EXPECT_FALSE(form->nextDocument());
    EXPECT_FALSE(form->priorDocument());
    EXPECT_EQ(first, form->currentDocument().recno);
}

// Two sessions load the same order. The other one saves first, so the form's save finds a record
// that is no longer the one it loaded.
TEST_F(OeFormTest, AnotherSessionsSaveAsksTheConflictQuestion) {
    const long long recno = stored();
    struct Case {
        int answer;
        const char* otherName;
        const char* shownName;
    };
    // Yes takes the other user's version on the screen, No keeps what was typed. The names differ
    // because the first pass leaves OTHER in the record; saving the same name again would change
    // nothing.
    const Case cases[] = {{framework::mb::kAnswerYes, "OTHER", "OTHER"},
                          {framework::mb::kAnswerNo, "ANOTHER", "MINE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName);
        ASSERT_TRUE(open(editArgument('N', recno)));
        // Typed but not saved: the edit exists in the form's session alone when the other user
        // saves.
        form->session()->cursor("oe001").replace("oe106", "MINE");
        {
            db::Session other(*location);
            const auto doc = loadEntryDocument(other, kCompany, recno);
            ASSERT_TRUE(doc);
            EntryDocument edit = *doc;
            edit.header["oe106"] = text(c.otherName);
            // The loaded document is passed along with the edited one, so the save has both the
            // state it started from and the new one.
            ASSERT_EQ(EntrySave::Kind::Saved,
                      saveEntryDocument(other, orderContext(), "OEFORM", &*doc, edit).kind);
        }
        messages.expect("ANOTHER USER HAS SAVED", c.answer);
        // False for either answer: this call saves nothing, and after No the edit is still waiting
        // on the screen.
        EXPECT_FALSE(form->saveDocument());
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(c.shownName, trimmed(form->currentDocument().header.at("oe106")));
    }
}

TEST_F(OeFormTest, TheInternalCopyShowsEveryKindOfLine) {
    const long long recno = stored();
    ASSERT_TRUE(open(editArgument('N', recno)));
    std::string printed;
    std::vector<std::string> reportMessages;
    // The hook is shared by the whole program, so report messages are collected here for the
    // length of this test instead of coming up on the screen.
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& t) {
        reportMessages.push_back(t);
    });
    // Takes the place of the preview: the form fills the print rows and names a layout, and this
    // prints them to a PDF that can be read as text.
    form->previewInternalCopy = [&](const std::string& layoutName) {
        db::Session& data = *form->session();
        // One row for each kind of line on the order: the labour, the part and the product.
        EXPECT_EQ(3, data.cursor(kPrintDetail).recordCount());
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (dir.path() + "/copy.pdf").toStdString();
        {
            // The rows are read through this object only while the report runs; it goes at the end
            // of the block, before the PDF is read.
            report::SessionData rows(data, kPrintDetail);
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layoutName), rows, out));
        }
        printed = torq::testing::pdfText(out.fileName);
    };
    std::string layoutUsed;
    // A copy of the function set above. The wrapper that follows takes over the same member, and
    // calling that member from inside it would call itself without end.
    const auto print = form->previewInternalCopy;
    form->previewInternalCopy = [&](const std::string& layoutName) {
        layoutUsed = layoutName;
        print(layoutName);
    };
    // printInternalCopy() returns after the preview function has run, so the layout and the text
    // can be checked straight away.
    form->printInternalCopy();
    EXPECT_EQ("OE200A", layoutUsed);
    // The draft-forms setting prints the draft form.
    {
        db::Session writer(*location);
        db::Cursor& de001 = writer.use("de001");
        de001.goTop();
        // Changed while the form is open, and the next print already follows it, so the setting is
        // read at each printing and not when the form opens.
        de001.replace("de1l4", true);
    }
    form->printInternalCopy();
    EXPECT_EQ("OE200C", layoutUsed);
    // Taken off again because the hook refers to a list local to this test.
    report::setMessageHook({});
    // Each print replaces the text, so this is the draft copy from the second one. Among the
    // phrases are two worked amounts, 5 x 20.00 = 100.00 for the pads and 2 x 9.50 = 19.00 for the
    // wipers.
    for (const char* phrase : {"INTERNAL COPY", "0000001", "BRAKES", "FRONT BRAKE SERVICE", "PAD",
                               "BRAKE PAD", "100.00", "WIPER", "WIPER BLADE", "19.00"})
        EXPECT_NE(std::string::npos, printed.find(phrase)) << phrase << "\n" << printed;
}

}  // namespace
}  // namespace torq::service::ui
