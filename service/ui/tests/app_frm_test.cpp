// The appointment book driven offscreen over one company with its bay
// settings, with scripted message boxes and the look-ups it opens replaced
// by forms that answer at once: start-up, the board and its navigation,
// the entry's look-ups, save, delete, cut and paste, the operation-code
// entry through APP_FRM2, and a running copy killed between a cut and its
// paste.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/child_process.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/test_database.h"
#include "service/appointment_book.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "service/ui/app_frm.h"
#include "service/ui/app_frm2.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/shell_tables.h"
#include "vehicles/company_texts.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace mb = framework::mb;

// Stored in the first field of the fixture rows that belong to a company and set as the
// application's dealer code, so that the screen finds those rows.
constexpr const char* kCompany = "SVC";
// Colours are stored with red in the lowest byte and blue in the highest, the reverse of the usual
// RGB notation: red is 255 and blue 255 * 65536 = 16711680.
constexpr long long kRed = 255;
constexpr long long kBlue = 16711680;
constexpr long long kGreen = 65280;
// Environment variable through which the crash test tells its helper process which installation
// folder to open.
constexpr const char* kChildRoot = "TORQ_APP_FRM_CHILD_ROOT";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// The screen reaches beyond its own tables to customers, vehicles, parts, counters and company
// settings, so each of those modules declares its tables here. The unqualified call is the service
// module's own.
std::shared_ptr<db::Catalogue> appointmentCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    declareTables(*catalogue);
    return catalogue;
}

// One company database with the bay settings; an own installation per test.
class Company {
  public:
    // Without a root it makes a temporary folder and owns it. With one it opens what is there: the
    // helper process passes false and the parent's folder, so it neither creates the settings
    // again nor removes the folder at its end.
    explicit Company(bool create = true, std::filesystem::path root = {}) {
        if (root.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "torq-appointments-XXXXXX").string();
            // mkdtemp() writes the unique name over the X's of the pattern, which is why the
            // string is modifiable and is used as the root afterwards.
            if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
            root = pattern;
            owner_ = true;
        }
        root_ = root;
        // Built from the outside in: the locations refer to the installation and the session to
        // its location, so this order cannot change.
        installation_.emplace(root_, appointmentCatalogue(),
                              torq::testing::databaseOptions(root_, create));
        location_.emplace(*installation_, "LOC1", create);
        second_.emplace(*installation_, "LOC2", create);
        session_ = std::make_unique<db::Session>(*location_);
        if (create) {
            shell::NewCompany company;
            company.code = kCompany;
            shell::ensureCompanySettings(*session_, company);
        }
    }
    // Session, locations and installation are let go in the reverse order of their making, before
    // the folder they work in is deleted. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    ~Company() {
        session_.reset();
        second_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        if (owner_) std::filesystem::remove_all(root_, ec);
    }
    db::Session& session() { return *session_; }
    const db::Location& location() const { return *location_; }
    // Appends a row to a table of the second folder.
    void addSecond(const char* table, const db::FieldValues& values) {
        // A session of its own on the second location, ended with this function, so the row is
        // written and the table let go before the screen opens.
        db::Session second(*second_);
        second.use(table, "fixture_add").append(values);
    }
    const std::filesystem::path& root() const { return root_; }

    // Overwrites just the given fields in the table's first row, so calls add up: the bays and the
    // colours all go into the same row of de001.
    void setting(const char* table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "setting");
        c.goTop();
        c.replace(values);
        session_->close("setting");
    }
    // Returns the record number, read before the cursor closes. The tests use it as the
    // appointment's identity, to be compared with shownRow(), the grid's rows and the keys of
    // live().
    long long add(const char* table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "fixture_add");
        c.append(values);
        const long long recno = c.recno();
        session_->close("fixture_add");
        return recno;
    }
    // Puts an appointment straight into the table, past the screen's own checks, which lets tests
    // store overlapping, odd or zero-length ones. The date defaults to today because the screen
    // opens on today; further fields come through more.
    long long appointment(int bay, const char* start, int minutes, long long colour,
                          db::FieldValues more = {}, Date date = Date::today()) {
        db::FieldValues values = {{"ap200", text(kCompany)}, {"ap201", Value::date(date)},
                                  {"ap202", whole(bay)},     {"ap203", text(start)},
                                  {"ap218", whole(colour)},  {"ap219", whole(minutes)}};
        values.insert(values.end(), more.begin(), more.end());
        return add("ap002", values);
    }
    // The live appointments: row -> "date bay start".
    std::map<long long, std::string> live() {
        std::map<long long, std::string> out;
        db::Cursor& c = session_->use("ap002", "live");
        // Deleted rows and rows with a blank company are left out, so the size of the map is the
        // number of appointments that count.
        c.scan([&](db::Cursor& r) {
            if (!r.isDeleted() && !r.text("ap200").empty())
                out[r.recno()] = r.date("ap201").toDtos() + " " +
                                 std::to_string(r.integer("ap202")) + " " + r.text("ap203");
        });
        session_->close("live");
        return out;
    }

  private:
    std::filesystem::path root_;
    bool owner_ = false;
    // Declared in the order in which they depend on each other; the session comes last because it
    // works on a location of the installation.
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::optional<db::Location> second_;  // the shared vehicle-inventory folder
    std::unique_ptr<db::Session> session_;
};

// de001 fields of bay n: in use, description, minutes.
std::string bayField(int bay, int offset) {
    // Bays 1 to 12 take five fields each from number 51, bays 13 to 16 from number 126. Bay 3's
    // minutes (offset 4) are 51 + 10 + 4 = 65, "de165". From 100 on a letter stands for the tens:
    // bay 12 starts at 106, "de1a6", and bay 16's minutes are 145, "de1e5".
    const int index = (bay <= 12 ? 51 + 5 * (bay - 1) : 126 + 5 * (bay - 13)) + offset;
    std::string out = "de1";
    out += index < 100 ? char('0' + index / 10) : char('a' + (index - 100) / 10);
    out += char('0' + index % 10);
    return out;
}

// Holds one company, the scripted message boxes and a registry whose look-ups can be replaced. A
// test first stores its rows and settings, then calls open(), because the screen reads bays, lists
// and the day while it starts.
class AppFrmTest : public ::testing::Test {
  protected:
    AppFrmTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcid = "CLERK";
        registerAppointmentForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // Bays 1 to 4, 7 to 9 and 16 are put in use, with gaps between them for the navigation
        // test. The three colours go into the neighbouring setting fields from which automatic
        // colouring takes them.
        for (int bay : {1, 2, 3, 4, 7, 8, 9, 16}) useBay(bay, "BAY " + std::to_string(bay), 30);
        company.setting(
            "de001", {{"de1b8", whole(kRed)}, {"de1b9", whole(kBlue)}, {"de1c0", whole(kGreen)}});
    }

    // Offsets 0, 1 and 4 of the bay's block are the in-use flag, the description and the default
    // minutes; the two other fields stay untouched.
    void useBay(int bay, const std::string& description, int minutes, bool inUse = true) {
        company.setting("de001", {{bayField(bay, 0), Value::logical(inUse)},
                                  {bayField(bay, 1), text(description)},
                                  {bayField(bay, 4), whole(minutes)}});
    }

    // Registers a form that closes at once with the given answer and notes its name and argument
    // in opened, a list argument joined by "|". Registering the same name again replaces the
    // answer, which also lets a test put a stand-alone reply in place of the real APP_FRM2.
    void answerWith(const QString& name, const QString& answer) {
        registry.add(name, framework::testing::answering(
                               [this, name, answer](QVariant* a) -> std::optional<QVariant> {
                                   opened << name + " " +
                                                 (a ? a->toStringList().join("|") : QString());
                                   return QString(answer);
                               }));
    }

    // Can be called again within a test: the assignment destroys the screen opened before. EXPECT
    // is used because an ASSERT cannot stand in a function that returns a value.
    APP_FRM& open() {
        form = std::make_unique<APP_FRM>(context, nullptr);
        form->setFormClass("APP_FRM");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // The slots a row is drawn in.
    std::vector<int> slotsOf(long long row) const {
        std::vector<int> out;
        // Slots count from 1 in quarter hours from 6:00, so 09:00 is (9 - 6) * 4 + 1 = 13. The
        // form's slotBoxes count from 0, which is why tests index them with at(...) - 1.
        for (int n = 1; n <= kSlots; ++n)
            if (form->grid().slot(n).row == row) out.push_back(n);
        return out;
    }
    // The slot of "hh:mm".
    static int at(const char* time) { return slotOf(time); }

    // The order matters at the end of a test: form is declared last and therefore destroyed first,
    // while the context, registry, messages and company it refers to still exist.
    Company company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    std::unique_ptr<APP_FRM> form;
};

// Bays 1 and 2 are neither in use nor described, so bay 3 is the first on offer and its 45 minutes
// become the default duration. The advisor is found through sp304, which holds the user's id, and
// is shown as "(07) DANA".
TEST_F(AppFrmTest, StartUpShowsTheFirstOfferedBayTodayAndTheHeader) {
    useBay(1, "", 0, false);
    useBay(2, "", 0, false);
    useBay(3, "ALIGNMENT", 45);
    company.add("sp003", {{"sp300", text(kCompany)},
                          {"sp301", text("07")},
                          {"sp302", text("DANA")},
                          {"sp304", text("CLERK")}});
    open();
    EXPECT_EQ("Service Appointments", form->windowTitle());
    EXPECT_EQ(3, form->lncurrentbay);
    EXPECT_EQ("BAY 3:", form->lblBay->text());
    EXPECT_EQ("ALIGNMENT", form->txtBayDesc->text());
    EXPECT_EQ(45, form->txtDuration->value());
    EXPECT_EQ("CLERK", form->lblUser->text());
    EXPECT_EQ("(07) DANA", form->lblAdvisor->text());
    // The day runs from 6:00 to 23:00, 17 hours of four slots, 68 in all. Box 24 is six hours
    // after the start, 12:00 PM, and box 67 begins at 10:45 PM. The 34 captions stand at the
    // half-hours, the last at 10:30 pm.
    ASSERT_EQ(68u, form->slotBoxes.size());
    EXPECT_EQ("6:00 AM", form->slotBoxes[0]->toolTip());
    EXPECT_EQ("12:00 PM", form->slotBoxes[24]->toolTip());
    EXPECT_EQ("10:45 PM", form->slotBoxes[67]->toolTip());
    ASSERT_EQ(34u, form->timeLabels.size());
    EXPECT_EQ("10:30 pm", form->timeLabels[33]->text());
    EXPECT_EQ(Date::today(), form->shownDate);
    EXPECT_EQ(17, form->cmbType->count());
    EXPECT_EQ(Date::today().year() + 1, form->spnYear->maximum());
    EXPECT_TRUE(form->cmdColor->isEnabled());
    EXPECT_EQ(QString::fromStdString(todoMonthKey(Date::today())), form->txtToDoList->text());
    // The month's memo row was appended once.
    form->release();
    // The second start must find the month's row made by the first; a count of two would mean that
    // one is added at each opening.
    open();
    db::Cursor& memo = company.session().use("ap004", "memo");
    EXPECT_EQ(1, memo.count());
    company.session().close("memo");
    // The print bay list: bays with a description, then a blank row.
    EXPECT_EQ(" 3", form->cmbBayDescription->itemData(0).toString());
    EXPECT_EQ("  ",
              form->cmbBayDescription->itemData(form->cmbBayDescription->count() - 1).toString());
}

// With all sixteen bays out of use the screen still has to open: it falls back to bay 1, and its
// caption keeps the initial text without a number.
TEST_F(AppFrmTest, NoOfferedBayShowsBayOneWithItsInitialCaption) {
    for (int bay = 1; bay <= 16; ++bay) useBay(bay, "", 0, false);
    open();
    EXPECT_EQ(1, form->lncurrentbay);
    EXPECT_EQ("Bay:", form->lblBay->text());
    EXPECT_EQ("", form->txtBayDesc->text());
}

// Stored out of time order on purpose, since the drawing order decides who gets a shared slot. The
// 45 minutes from 09:00 fill slots 13 to 15, and 50 minutes from 10:00 fill three slots, not four.
// A start at 08:10 lies on no quarter hour and is not drawn.
TEST_F(AppFrmTest, TheDayIsDrawnFromTheTableInStartTimeOrder) {
    const long long a = company.appointment(1, "09:00", 45, kRed);
    const long long b = company.appointment(1, "10:00", 50, kBlue);
    const long long c = company.appointment(1, "08:10", 30, kGreen);
    const long long d = company.appointment(1, "12:00", 60, kRed);
    const long long e = company.appointment(1, "12:30", 30, kBlue);
    const long long zero = company.appointment(1, "14:00", 0, kGreen);
    // Scripted before open(), because the day is drawn, and the box shown, during start-up.
    messages.expect(kDurationMessage, mb::kAnswerOk);
    open();
    EXPECT_EQ((std::vector<int>{13, 14, 15}), slotsOf(a));
    EXPECT_EQ((std::vector<int>{17, 18, 19}), slotsOf(b));
    EXPECT_TRUE(slotsOf(c).empty());
    // The hour from 12:00 would fill slots 25 to 28, but the appointment at 12:30 starts later and
    // takes 27 and 28 from it.
    EXPECT_EQ((std::vector<int>{25, 26}), slotsOf(d));
    EXPECT_EQ((std::vector<int>{27, 28}), slotsOf(e));  // the later start takes the shared slots
    EXPECT_TRUE(slotsOf(zero).empty());
    EXPECT_EQ(kBlue, form->slotColour(27));
    EXPECT_EQ(kWhite, form->slotColour(16));
    // A click on a shared slot opens the later appointment.
    form->slotClicked(at("12:30"));
    EXPECT_EQ(e, form->shownRow());
    EXPECT_EQ("12:30", form->txtAppTime->text());
}

// A free slot allows saving and operation codes but not deleting or cutting; a taken one allows
// both of these. A customer chosen from the look-up stays on the panel while the user moves
// between free slots and gives way as soon as a stored appointment is opened.
TEST_F(AppFrmTest, SlotClicksSwitchThePanelAndKeepAChosenCustomerOnFreeSlots) {
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C-100")},
                          {"cu101", text("1HGCM82633A004352")},
                          {"cu104", text("SMITH")},
                          {"cu1a7", text("ST-9")}});
    const long long stored = company.appointment(1, "09:00", 30, kRed, {{"ap207", text("JONES")}});
    answerWith("misc/cu_srch2", "C-100");
    open();
    form->slotClicked(at("07:00"));
    EXPECT_FALSE(form->cmdDelete->isEnabled());
    EXPECT_TRUE(form->cmdSave->isEnabled());
    EXPECT_TRUE(form->cmdOpCode->isEnabled());
    EXPECT_FALSE(form->cmdCopy->isEnabled());
    EXPECT_EQ("7:00 AM", form->lblTime->text());
    form->cmdSearch->click();
    EXPECT_EQ(QStringList{"misc/cu_srch2 APPOINTMENTx"}, opened);
    EXPECT_EQ("SMITH", form->txtLName->text());
    EXPECT_EQ("ST-9", form->lblStockNo->text());
    EXPECT_TRUE(form->newcust);
    EXPECT_TRUE(form->cmdToggleView1->isEnabled());
    // Only the time changes with the second free slot; the name found by the look-up has to stay.
    form->slotClicked(at("11:00"));
    EXPECT_EQ("SMITH", form->txtLName->text());
    EXPECT_EQ("11:00", form->txtAppTime->text());
    // The look-up does nothing while a VIN is on the panel.
    form->cmdSearch->click();
    EXPECT_EQ(1, opened.size());
    // 09:15 is the second slot of the appointment at 09:00. The click opens the whole appointment,
    // so the start shown is 09:00 and not the time clicked.
    form->slotClicked(at("09:15"));
    EXPECT_EQ(stored, form->shownRow());
    EXPECT_EQ("JONES", form->txtLName->text());
    EXPECT_EQ("09:00", form->txtAppTime->text());
    EXPECT_FALSE(form->newcust);
    EXPECT_TRUE(form->cmdDelete->isEnabled());
    EXPECT_TRUE(form->cmdCopy->isEnabled());
    EXPECT_EQ("OPEN", form->lblOpenClosed->text());
}

// A click beside a half-hour's caption, at the height of its text, books
// that half-hour, and each slot is tall enough for its text.
TEST_F(AppFrmTest, AClickBesideATimeOfTheDayBooksThatTime) {
    // Layouts settle when events are processed, so positions are measured after processEvents(),
    // here and again after each scroll.
    open();
    QApplication::processEvents();
    for (const char* time : {"9:00 am", "12:30 pm", "10:30 pm"}) {
        QLabel* caption = nullptr;
        for (QLabel* label : form->timeLabels)
            if (label->text() == time) caption = label;
        ASSERT_NE(nullptr, caption) << time;
        // The day may or may not stand in a scroll area of its own, so the caption is brought into
        // view only when there is one.
        if (auto* day = form->findChild<QScrollArea*>("dayArea")) day->ensureWidgetVisible(caption);
        QApplication::processEvents();
        // On a screen too small for the whole form, the form scrolls too.
        if (QScrollArea* whole = form->scrollArea()) whole->ensureWidgetVisible(caption);
        QApplication::processEvents();
        // Where the caption's text shows, and the slot column beside it.
        const QRect text = QStyle::alignedRect(
            caption->layoutDirection(), caption->alignment(),
            QSize(caption->width(), caption->fontMetrics().height()), caption->contentsRect());
        // The height is taken from the caption's text and the horizontal place from the slot
        // column; the first slot serves for the column since the slots stand in one.
        const QPoint beside = caption->mapTo(form.get(), text.center());
        QLineEdit* slot = form->slotBoxes.front();
        const QPoint click(slot->mapTo(form.get(), QPoint(slot->width() / 2, 0)).x(), beside.y());
        // childAt() finds whatever widget really lies under the point. Clicking the expected slot
        // directly would hide a caption that stands beside the wrong slot.
        QWidget* hit = form->childAt(click);
        ASSERT_NE(nullptr, hit) << time;
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form.get(), click));
        QString booked = QString(time).toUpper();
        EXPECT_EQ(booked, form->lblTime->text()) << time;
        EXPECT_GE(slot->height(), slot->minimumSizeHint().height());
    }
}

// The first character of the answer says where the record is: "!" the own company, "+" a stock
// vehicle, none of these the other company, while "EXIT" and a blank choose nothing. newcustic is
// set in the other company's case alone.
TEST_F(AppFrmTest, TheInterCompanyLookUpReadsItsResultPrefixes) {
    company.add("cu001", {{"cu100", text(kCompany)},
                          {"cu1d9", text("C-1")},
                          {"cu101", text("VIN-OWN")},
                          {"cu104", text("OWN")}});
    company.add("ve001", {{"ve100", text("000000000000009")}, {"ve111", text("S9")}});
    const struct {
        const char* answer;
        const char* lastName;
        bool otherCompany;
    } cases[] = {{"!C-1", "OWN", false},
                 {"C-1", "OWN", true},  // the other company's table (here a second handle)
                 {"+000000000000009", "Account", false},
                 {"EXIT", "", false},
                 {" ", "", false}};
    open();
    for (const auto& c : cases) {
        answerWith("misc/cu_srch2", c.answer);
        form->cmdCancel->setEnabled(true);
        // Cancelling empties the panel, so each answer is judged alone; otherwise the name from
        // the answer before could pass for the result of "EXIT".
        form->cancel();
        form->cmdSearchIC->click();
        EXPECT_EQ(c.lastName, form->txtLName->text()) << c.answer;
        EXPECT_EQ(c.otherCompany, form->newcustic) << c.answer;
        EXPECT_FALSE(form->modify_flg) << c.answer;
    }
    EXPECT_EQ("misc/cu_srch2 APPOINTMENTxIC", opened.front());
    // The other company's mark is stored with a new appointment.
    answerWith("misc/cu_srch2", "C-1");
    // The mark must reach the table: the look-up sets newcustic, the click on a free slot keeps
    // the customer, and save() writes the mark to ap224 beside the number in ap221 and the V.I.N.
    // in ap204.
    form->cancel();
    form->cmdSearchIC->click();
    form->slotClicked(at("09:00"));
    EXPECT_TRUE(form->save());
    db::Cursor& ap002 = company.session().use("ap002", "check");
    ap002.goTop();
    EXPECT_TRUE(ap002.logical("ap224"));
    EXPECT_EQ("C-1", ap002.text("ap221"));
    EXPECT_EQ("VIN-OWN", ap002.text("ap204"));
    company.session().close("check");
}

// The grid works on a copy of the lines. cancel() drops the changes and accept_() writes them,
// which is checked by reading the stored lines and not the grid.
TEST_F(AppFrmTest, TheOperationCodeGridStoresOnlyOnOk) {
    for (const char* code : {"LOF", "ROT"})
        company.add("ap003", {{"ap300", text(kCompany)},
                              {"ap301", whole(12)},
                              {"ap302", whole(code[0] == 'L' ? 1 : 2)},
                              {"ap303", text(code)}});
    // The number arrives as text, filled with spaces or zeros: "     12" and "0000012" both mean
    // 12. Number 0 has no lines to edit, and start() refuses it.
    const auto openGrid = [&](const char* number) {
        QVariant argument(number);
        auto grid = std::make_unique<APP_FRM2>(context, &argument);
        grid->setFormClass("APP_FRM2");
        return grid;
    };
    auto none = openGrid("0000000");
    EXPECT_FALSE(none->start());
    auto grid = openGrid("     12");
    ASSERT_TRUE(grid->start());
    ASSERT_EQ(2u, grid->lines().size());
    grid->removeLine(0);
    grid->cancel();
    EXPECT_EQ(2u, readOperationLines(company.session(), kCompany, 12).size());
    grid = openGrid("0000012");
    ASSERT_TRUE(grid->start());
    // Without LOF the ROT line moves up to index 0, and the hours below are set on it.
    grid->removeLine(0);
    grid->setHours(0, "1.5");
    grid->setHours(0, "999");  // beyond the field: the hours stay
    grid->accept_();
    const auto lines = readOperationLines(company.session(), kCompany, 12);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("ROT", lines[0].code);
    EXPECT_EQ(Decimal::parse("1.5"), lines[0].hours);
}

// Two labels can carry a stock number. The one at the customer's name is read from cu1a7 of the
// customer row that ap221 names; the internal appointment matches no customer, so that label stays
// empty and its own ap223 goes to the entry box.
TEST_F(AppFrmTest, TheStockLabelComesFromTheCustomerRecordOnly) {
    company.add("cu001",
                {{"cu100", text(kCompany)}, {"cu1d9", text("S-100")}, {"cu1a7", text("STK100")}});
    const long long customer =
        company.appointment(1, "09:00", 30, kRed, {{"ap221", text("S-100")}});
    const long long internal = company.appointment(1, "10:00", 30, kBlue,
                                                   {{"ap221", text("000000000000042")},
                                                    {"ap223", text("T42")},
                                                    {"ap222", Value::logical(true)},
                                                    {"ap216", whole(7)}});
    open();
    form->get_appointment(customer);
    EXPECT_EQ("STK100", form->lblStockNo->text());
    form->clear_form("T");
    form->get_appointment(internal);
    EXPECT_EQ("", form->lblStockNo->text());
    EXPECT_EQ("T42", form->txtStockNo->text());
    // ap222 marks the appointment closed, which also disables operation codes and the order
    // button.
    EXPECT_EQ("CLOSED", form->lblOpenClosed->text());
    EXPECT_FALSE(form->cmdOpCode->isEnabled());
    EXPECT_FALSE(form->cmdOrder->isEnabled());
    EXPECT_EQ(-1, form->cmbCyl->currentIndex());  // 7 is not an item
    EXPECT_EQ(17, form->cmbType->count());
}

// A shared inventory folder is searched before the own one. S-5 is in both and gives the shared
// label. S-6 is in the own folder only: it is found for a plain appointment, but not when ap224
// says that the customer is the other company's.
TEST_F(AppFrmTest, WithASharedVehicleInventoryTheOtherFoldersCustomerWins) {
    app.appGlobals.gcvehicleinventory = "LOC2/";
    company.add("cu001",
                {{"cu100", text(kCompany)}, {"cu1d9", text("S-5")}, {"cu1a7", text("OWN5")}});
    company.addSecond(
        "cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-5")}, {"cu1a7", text("SHARED5")}});
    company.add("cu001",
                {{"cu100", text(kCompany)}, {"cu1d9", text("S-6")}, {"cu1a7", text("OWN6")}});
    const long long both = company.appointment(1, "09:00", 30, kRed, {{"ap221", text("S-5")}});
    const long long ownOnly = company.appointment(
        1, "10:00", 30, kRed, {{"ap221", text("S-6")}, {"ap224", Value::logical(true)}});
    const long long own = company.appointment(1, "11:00", 30, kRed, {{"ap221", text("S-6")}});
    open();
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false for a
    // shown button on a page that is not in front.
    EXPECT_TRUE(form->cmdSearch->isHidden());
    EXPECT_TRUE(form->cmdVehicleSearch->isHidden());
    EXPECT_FALSE(form->cmdSearchIC->isHidden());
    const struct {
        long long row;
        const char* label;
    } cases[] = {{both, "SHARED5"}, {ownOnly, ""}, {own, "OWN6"}};
    for (const auto& c : cases) {
        // The panel is cleared before each row, so that an empty label comes from the row being
        // read and is not left from the one before.
        form->clear_form("T");
        form->get_appointment(c.row);
        EXPECT_EQ(c.label, form->lblStockNo->text()) << c.row;
    }
}

// An hour from 08:30 covers slots 11 to 14 and runs into the appointment in slot 13, so nothing is
// stored. Half an hour ends exactly at 09:00, and touching is no collision.
TEST_F(AppFrmTest, SaveRefusesATakenStartWithM1AndStoresAFreeOne) {
    company.appointment(1, "09:00", 30, kRed);
    open();
    form->slotClicked(at("08:30"));
    form->txtDuration->setValue(60);  // would run into 09:00
    messages.expect("SELECTED TIME SLOT(S) HAVE BEEN TAKEN", mb::kAnswerOk);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(1u, company.live().size());
    form->txtDuration->setValue(30);
    form->txtLName->setText("NEW");
    // With llclearfields set, a successful save() empties the entry.
    form->llclearfields = true;
    EXPECT_TRUE(form->save());
    form->llclearfields = false;
    EXPECT_EQ(2u, company.live().size());
    EXPECT_EQ("", form->txtLName->text());  // cleared after the Save button
    // The new row's number is taken from the grid at slot 11; the same number must fill slots 11
    // and 12 and no other.
    EXPECT_EQ((std::vector<int>{11, 12}), slotsOf(form->grid().slot(11).row));
}

// The new row is written behind the screen's back, so the grid still shows 09:15 as free. The 30
// minutes from 09:00 overlap it, and save() can know this only by reading the table again before
// it stores.
TEST_F(AppFrmTest, ASaveSeesAnotherWorkstationsBookingThatTheGridMissed) {
    open();
    form->slotClicked(at("09:00"));
    company.appointment(1, "09:15", 30, kBlue);  // booked elsewhere after the grid was drawn
    messages.expect("SELECTED TIME SLOT(S) HAVE BEEN TAKEN", mb::kAnswerOk);
    EXPECT_FALSE(form->save());
    EXPECT_EQ(1u, company.live().size());
    EXPECT_EQ(kBlue, form->slotColour(at("09:15")));  // the day drawn again
}

// With de1b7 set the program chooses the colour and the button is disabled. A booking avoids the
// colour of the one it touches, so that neighbours stay apart on the grid: red at 09:00, then blue
// at 09:30.
TEST_F(AppFrmTest, AutomaticColoursFollowTheNeighbours) {
    company.setting("de001", {{"de1b7", Value::logical(true)}});
    open();
    EXPECT_FALSE(form->cmdColor->isEnabled());
    const auto book = [&](const char* time) {
        form->slotClicked(at(time));
        form->txtDuration->setValue(30);
        EXPECT_TRUE(form->save()) << time;
        return form->panelColour();
    };
    EXPECT_EQ(kRed, book("09:00"));
    EXPECT_EQ(kBlue, book("09:30"));
    book("11:00");  // red, then a blue one right below the gap
    // 10:30 touches nothing above, since 10:00 to 10:30 is free, but it ends where the red 11:00
    // begins; the neighbour below counts too.
    book("10:30");
    EXPECT_EQ(kBlue, form->slotColour(at("10:30")));
    EXPECT_EQ(kRed, form->slotColour(at("11:00")));
}

// Growing a stored appointment is checked against the others. From 09:30 an hour reaches 10:30
// through free slots and is stored; from 09:00, 45 minutes would need slot 15, which the blue one
// holds, and the save is refused.
TEST_F(AppFrmTest, AChangedAppointmentMayGrowIntoFreeAndOwnColourSlotsOnly) {
    const long long first = company.appointment(1, "09:00", 30, kRed);
    company.appointment(1, "09:30", 30, kBlue);
    company.appointment(1, "11:00", 30, kRed);
    open();
    form->slotClicked(at("09:30"));
    form->txtDuration->setValue(60);
    EXPECT_TRUE(form->save());  // grows into free slots
    form->slotClicked(at("09:00"));
    EXPECT_EQ(first, form->shownRow());
    form->txtDuration->setValue(45);
    messages.expect("SELECTED TIME SLOT(S) HAVE BEEN TAKEN", mb::kAnswerOk);
    EXPECT_FALSE(form->save());  // into the blue one
    EXPECT_EQ(kBlue, form->slotColour(at("09:30")));
}

// Lines are filed under the appointment's number, so a new appointment has to be saved and
// numbered before the grid can open. The hours then set the duration: 0.3 + 0.4 is 0.7 hours or 42
// minutes, raised to 45.
TEST_F(AppFrmTest, OperationCodesSaveANewAppointmentFirstAndSetItsDuration) {
    company.add("op001",
                {{"op100", text(kCompany)}, {"op101", text("LOF")}, {"op102", text("OIL CHANGE")}});
    company.add(
        "op001",
        {{"op100", text(kCompany)}, {"op101", text("ROT")}, {"op102", text("ROTATE TIRES")}});
    open();
    form->slotClicked(at("09:00"));
    QString passed;
    // Armed before the click, because the click opens the grid modally and returns only after
    // accept_() has closed it.
    framework::testing::whenShown<APP_FRM2>([&](APP_FRM2& entry) {
        passed = QString::number(entry.number());
        const int a = entry.addLine();
        entry.setCode(a, "LOF");
        entry.setHours(a, "0.3");
        entry.setRate(a, "100");
        const int b = entry.addLine();
        entry.setCode(b, "ROT");
        entry.setHours(b, "0.4");
        entry.setPayType(b, "WR");
        entry.setRate(b, "50");
        entry.setAmount(b, "25.00");
        entry.setRate(b, "60");  // a typed amount stays
        entry.accept_();
    });
    form->cmdOpCode->click();
    EXPECT_EQ("1", passed);
    EXPECT_EQ(1, form->lnseqno);
    EXPECT_EQ(45, form->txtDuration->value());
    ASSERT_EQ(2, form->lstOpCodes->rowCount());
    EXPECT_EQ("OIL CHANGE", form->lstOpCodes->item(0, 1)->text());
    EXPECT_EQ(" 0.30", form->lstOpCodes->item(0, 2)->text());
    // The first amount is computed, 0.3 * 100 = 30.00. The second was typed as 25.00 and stays,
    // although the later rate would give 0.4 * 60 = 24.00.
    EXPECT_EQ("  30.00", form->lstOpCodes->item(0, 4)->text());
    EXPECT_EQ("  25.00", form->lstOpCodes->item(1, 4)->text());
    const auto lines = readOperationLines(company.session(), kCompany, 1);
    ASSERT_EQ(2u, lines.size());
    // The pay type is read back from the table, which shows that accept_() stores this column as
    // well.
    EXPECT_EQ("WR", lines[1].payType);
    // The appointment carries the number; the next one is 2.
    EXPECT_EQ("0000002", get_seqno(company.session(), kCompany));
}

// An appointment that has a number keeps it. The number is passed in seven characters, filled with
// spaces on the left, and the counter still stands at 1 afterwards because nothing was saved and
// no number taken.
TEST_F(AppFrmTest, AStoredNumberIsPassedSpaceFilledAndNothingIsSavedFirst) {
    company.appointment(1, "09:00", 30, kRed, {{"ap220", whole(5)}});
    answerWith("APP_FRM2", "");
    open();
    form->slotClicked(at("09:00"));
    form->cmdOpCode->click();
    EXPECT_EQ(QStringList{"APP_FRM2       5"}, opened);
    EXPECT_EQ(15, form->txtDuration->value());  // no lines: at least a quarter hour
    EXPECT_EQ("0000001", get_seqno(company.session(), kCompany));
}

// The slot is taken behind the screen's back, so the save that precedes the grid fails. The click
// must then stop: lnseqno stays 0, the counter is not used up, and no APP_FRM2 is awaited, as no
// handler is armed for one.
TEST_F(AppFrmTest, ARefusedSaveBeforeOperationCodesKeepsNoNumberAndOpensNothing) {
    open();
    form->slotClicked(at("09:00"));
    company.appointment(1, "09:00", 30, kBlue);
    messages.expect("SELECTED TIME SLOT(S) HAVE BEEN TAKEN", mb::kAnswerOk);
    form->cmdOpCode->click();
    EXPECT_EQ(0, form->lnseqno);
    EXPECT_EQ("0000001", get_seqno(company.session(), kCompany));
}

// No leaves the appointment where it is, and Yes removes both the row in ap002 and the lines filed
// under its number in ap003, which would otherwise stay behind without an appointment.
TEST_F(AppFrmTest, DeleteAsksAndRemovesTheAppointmentWithItsLines) {
    company.appointment(1, "09:00", 30, kRed, {{"ap220", whole(5)}});
    company.add("ap003", {{"ap300", text(kCompany)}, {"ap301", whole(5)}, {"ap303", text("LOF")}});
    open();
    form->slotClicked(at("09:00"));
    EXPECT_EQ(1, form->lstOpCodes->rowCount());
    messages.expect(kDeleteQuestion, mb::kAnswerNo);
    form->cmdDelete->click();
    EXPECT_EQ(1u, company.live().size());
    ASSERT_EQ(1u, messages.shown.size());
    // The second button of a Yes/No box is No, so a careless Enter deletes nothing.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
    EXPECT_EQ("Warning", messages.shown[0].title);
    messages.expect(kDeleteQuestion, mb::kAnswerYes);
    form->cmdDelete->click();
    EXPECT_TRUE(company.live().empty());
    EXPECT_TRUE(readOperationLines(company.session(), kCompany, 5).empty());
    // White is the colour of a free slot. With nothing left on the panel, Save is disabled until a
    // slot is chosen again.
    EXPECT_EQ(kWhite, form->slotColour(at("09:00")));
    EXPECT_FALSE(form->cmdSave->isEnabled());
}

// A cut writes nothing: the row keeps its date, bay and time, the grid draws its slots free, and
// lnrecno remembers it. The paste changes that same row, so its record number, its customer, its
// closed mark and, through number 8, its operation lines go with it.
TEST_F(AppFrmTest, CutThenPasteMovesTheAppointmentWithItsLines) {
    const long long row = company.appointment(
        1, "09:00", 60, kRed,
        {{"ap220", whole(8)}, {"ap207", text("LEE")}, {"ap222", Value::logical(true)}});
    company.add("ap003", {{"ap300", text(kCompany)}, {"ap301", whole(8)}, {"ap303", text("LOF")}});
    company.appointment(2, "14:00", 30, kBlue, {}, Date::today().addDays(1));
    open();
    form->slotClicked(at("09:00"));
    form->cmdCopy->click();
    EXPECT_TRUE(form->cmdPaste->isEnabled());
    EXPECT_FALSE(form->cmdCopy->isEnabled());
    EXPECT_EQ(row, form->lnrecno);
    EXPECT_EQ(Date::today().toDtos() + " 1 09:00", company.live().at(row));  // in place
    EXPECT_EQ(kWhite, form->slotColour(at("09:00")));
    // The held row must survive a change of day and bay, for moving between them is the purpose of
    // cutting.
    form->nextDate();
    form->nextBay();
    EXPECT_EQ(2, form->lncurrentbay);
    // A colliding paste is refused and the appointment stays held.
    form->slotClicked(at("13:30"));
    messages.expect("SELECTED TIME SLOT(S) HAVE BEEN TAKEN", mb::kAnswerOk);
    form->cmdPaste->click();
    EXPECT_EQ(row, form->lnrecno);
    EXPECT_TRUE(form->cmdPaste->isEnabled());
    form->slotClicked(at("15:00"));
    form->cmdPaste->click();
    EXPECT_EQ(0, form->lnrecno);
    EXPECT_FALSE(form->cmdPaste->isEnabled());
    const std::string tomorrow = Date::today().addDays(1).toDtos();
    EXPECT_EQ(tomorrow + " 2 15:00", company.live().at(row));
    // 15:30 lies in the moved hour from 15:00 to 16:00, so the click has to open the same row at
    // its new place.
    form->slotClicked(at("15:30"));
    EXPECT_EQ(row, form->shownRow());
    EXPECT_EQ("LEE", form->txtLName->text());
    EXPECT_EQ("CLOSED", form->lblOpenClosed->text());
    EXPECT_EQ(1, form->lstOpCodes->rowCount());
}

// Cancelling forgets the held row, with nothing to undo in the table because the cut had left it
// alone. The grid shows it at 09:00 again, although another slot had been chosen in between.
TEST_F(AppFrmTest, CancelAfterACutDisablesPasteAndLeavesTheAppointment) {
    const long long row = company.appointment(1, "09:00", 30, kRed);
    open();
    form->slotClicked(at("09:00"));
    form->cmdCopy->click();
    form->slotClicked(at("12:00"));
    form->cmdCancel->click();
    EXPECT_FALSE(form->cmdPaste->isEnabled());
    EXPECT_EQ(0, form->lnrecno);
    EXPECT_EQ(row, form->grid().slot(at("09:00")).row);
    EXPECT_EQ(Date::today().toDtos() + " 1 09:00", company.live().at(row));
}

// The user is at lot 2. Vehicle S1 carries lot 1 in ve121 and is refused with the lot named in the
// message, leaving the panel empty. S2 names no lot and is accepted as an internal appointment.
TEST_F(AppFrmTest, AStockVehicleOfAnotherLocationIsRefused) {
    app.appGlobals.gclotno = "2";
    company.add("ve001", {{"ve100", text("000000000000001")},
                          {"ve111", text("S1")},
                          {"ve121", text("1")},
                          {"ve102", text("TORINO")}});
    company.add("ve001", {{"ve100", text("000000000000002")},
                          {"ve111", text("S2")},
                          {"ve101", whole(2021)},
                          {"ve105", whole(6)}});
    answerWith("misc/ve300", " 000000000000001");
    open();
    messages.expect(
        "THE VEHICLE YOU HAVE SELECTED IS LOCATED IN\n   LOT: 1\n\n:NOTE: YOU ARE "
        "REQUIRED TO TRANSFER VEHICLE TO YOUR LOCATION!",
        mb::kAnswerOk);
    form->cmdVehicleSearch->click();
    EXPECT_EQ("", form->txtVIN->text());
    EXPECT_FALSE(form->newcust);
    EXPECT_EQ(mb::kStop, messages.shown.back().type);
    answerWith("misc/ve300", " 000000000000002");
    form->cmdVehicleSearch->click();
    EXPECT_EQ("[INTERNAL]", form->txtVIN->text());
    EXPECT_EQ("Internal", form->txtFName->text());
    EXPECT_EQ("Account", form->txtLName->text());
    EXPECT_EQ("S2", form->txtStockNo->text());
    EXPECT_EQ(2021, form->spnYear->value());
    EXPECT_EQ("6", form->cmbCyl->currentText());
    // An internal appointment keeps the vehicle's own number, ve100, where others hold a customer
    // number.
    EXPECT_EQ("000000000000002", form->ccustno);
    EXPECT_TRUE(form->newcust);
}

// Both history buttons open misc/oe700 with a list of three: the name, the V.I.N. and the word
// that tells the two apart, CUSTOMER or VIN. The order of opened is checked too, beginning with
// the look-up.
TEST_F(AppFrmTest, HistoryAndPartsButtonsOpenTheirFormsByName) {
    company.add(
        "ve001",
        {{"ve100", text("000000000000002")}, {"ve111", text("S2")}, {"ve107", text("VIN2")}});
    answerWith("misc/ve300", " 000000000000002");
    answerWith("misc/oe700", "");
    open();
    form->cmdVehicleSearch->click();
    form->cmdToggleView1->click();
    form->cmdToggleView2->click();
    EXPECT_EQ((QStringList{"misc/ve300 ", "misc/oe700 [INTERNAL]|VIN2|CUSTOMER",
                           "misc/oe700 [INTERNAL]|VIN2|VIN"}),
              opened);
    messages.expect("", mb::kAnswerOk);  // the form is not available yet
    form->cmdPartsRequired1->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isVisible());
}

// Three reasons to skip a bay are mixed: 5 and 6 are switched off, 10 to 15 were never put in use,
// and 9 is assigned to lot 2 while the user is at lot 1. From 4 the path is therefore 7, 8, 16.
TEST_F(AppFrmTest, NavigationSkipsBaysAndStepsDaysAndMonths) {
    useBay(5, "", 30, false);
    useBay(6, "", 30, false);
    useBay(9, "OTHER LOT", 30);
    company.setting("de002", {{"de2l5", text("2")}});
    app.appGlobals.gclotno = "1";
    open();
    form->switchBay(4);
    form->nextBay();
    EXPECT_EQ(7, form->lncurrentbay);
    form->nextBay();
    form->nextBay();
    EXPECT_EQ(16, form->lncurrentbay);  // bay 9 is of another location
    // At either end the bay stays the same; the navigation does not wrap round.
    form->nextBay();
    EXPECT_EQ(16, form->lncurrentbay);
    form->switchBay(1);
    form->previousBay();
    EXPECT_EQ(1, form->lncurrentbay);
    // Day and month steps are both tried across the end of a year, where the year has to change
    // along with them.
    form->shownDate = Date::fromYmd(2026, 12, 31);
    form->nextDate();
    EXPECT_EQ(Date::fromYmd(2027, 1, 1), form->shownDate);
    form->calendarmonth = 12;
    form->calendaryear = 2026;
    form->Command16->click();
    EXPECT_EQ(1, form->calendarmonth);
    EXPECT_EQ(2027, form->calendaryear);
    EXPECT_EQ(Date::fromYmd(2027, 1, 1), form->shownDate);
    form->Command15->click();
    EXPECT_EQ(12, form->calendarmonth);
    EXPECT_EQ(2026, form->calendaryear);
}

// Follows one appointment through the whole order: technician lists, day list, repair order with
// its labour line and part, printed copy, closing and reopening. The rows below are chosen so that
// the results can be worked out by hand.
TEST_F(AppFrmTest, OrderMakesTheRepairOrderClosesTheAppointmentAndRelistsTheDay) {
    company.setting("de001", {{"de1b1", Value::numeric(Decimal::parse("5"))},
                              {"de1b2", Value::numeric(Decimal::parse("8"))}});
    company.setting("de002", {{"de2j2", text("T03")}});
    app.appGlobals.gccountry = "CAN";
    company.add("sp004",
                {{"sp400", text(kCompany)}, {"sp401", text("T01")}, {"sp402", text("ANN")}});
    company.add("sp004",
                {{"sp400", text(kCompany)}, {"sp401", text("T03")}, {"sp402", text("BOB")}});
    // sp407 takes this technician out of the active ones, so the lists below show T01 and T03 but
    // not T09.
    company.add(
        "sp004",
        {{"sp400", text(kCompany)}, {"sp401", text("T09")}, {"sp407", Value::logical(true)}});
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("V-000200")}});
    // The code LOF calls for five OIL5 at 15.00, which makes the 75.00 looked for on the printed
    // page.
    company.add("pt001", {{"pt100", text(kCompany)},
                          {"pt101", text("OIL5")},
                          {"pt107", Value::numeric(Decimal::parse("15.00"))},
                          {"pt111", whole(2)},
                          {"pt112", Value::numeric(Decimal::parse("10.00"))},
                          {"pt113", whole(1)},
                          {"pt114", Value::numeric(Decimal::parse("13.00"))}});
    company.add("op002", {{"op200", text(kCompany)},
                          {"op201", text("LOF")},
                          {"op202", text("OIL5")},
                          {"op203", whole(5)}});
    const long long row = company.appointment(3, "09:00", 45, kRed,
                                              {{"ap204", text("V1")},
                                               {"ap207", text("SMITH")},
                                               {"ap220", whole(1)},
                                               {"ap221", text("V-000200")}});
    // The line is 0.75 hours at 80.00, or 60.00, and 0.75 hours is the appointment's 45 minutes.
    company.add("ap003", {{"ap300", text(kCompany)},
                          {"ap301", whole(1)},
                          {"ap302", whole(1)},
                          {"ap303", text("LOF")},
                          {"ap306", Value::numeric(Decimal::parse("60.00"))},
                          {"ap307", Value::numeric(Decimal::parse("0.75"))},
                          {"ap308", Value::numeric(Decimal::parse("80.00"))}});
    company.setting("de002", {{"de2c8", text("B")}});
    // The company's logo, the picture of its text "06".
    {
        const std::filesystem::path folder = vehicles::companyPictureFolder(company.location());
        std::filesystem::create_directories(folder);
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                     0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                     0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
        // The stream is a temporary that closes at the end of the statement, so the picture is
        // complete on disk before the screen or a report reads it.
        std::ofstream(folder / "LOGO.BMP", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    company.add("ms002",
                {{"ms200", text(kCompany)}, {"ms201", text("06")}, {"ms203", text("LOGO.BMP")}});
    open();
    std::vector<std::string> previewed;
    std::string printed;
    std::vector<std::string> reportMessages;
    // Report messages are collected here instead of being shown. The hook refers to a local
    // vector, so it is taken off again once the printing has been checked.
    report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& t) {
        reportMessages.push_back(t);
    });
    // Runs inside the click on Order, the one moment when the print cursors are open. A failed
    // ASSERT in here leaves this function and not the test.
    form->previewInternalCopy = [&](const std::string& layout) {
        // The print cursors stand ready when the copy is shown: print them
        // through every repair-order layout.
        db::Session& data = *form->session();
        EXPECT_EQ(2, data.cursor(kPrintDetail).recordCount());  // the labour line and its part
        previewed.push_back(layout);
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        // The program asks for one layout only, but all five are printed, so that a field missing
        // from the cursors shows up whichever layout a company uses.
        for (const char* name : {"OE200A", "OE200C", "PS7102", "PS7114", "PS7115"}) {
            report::OutputRequest out;
            out.destination = report::Destination::Pdf;
            out.fileName = (company.root() / (std::string(name) + ".pdf")).string();
            {
                // The inner block ends the report's reader before the file it printed is examined.
                report::SessionData rows(data, kPrintDetail);
                ASSERT_EQ(report::OutputResult::Done,
                          report::runReport(store.load(name), rows, out));
            }
            const std::string text = torq::testing::pdfText(out.fileName);
            for (const char* phrase :
                 {"INTERNAL COPY", "R.O. No.: 0000001", "LOF", "OIL5", "T03", "75.00"})
                EXPECT_NE(std::string::npos, text.find(phrase)) << name << " " << phrase << "\n"
                                                                << text;
            if (printed.empty()) printed = text;
            // The logo is drawn: the page holds one picture.
            QProcess images;
            images.start("pdfimages", {"-list", QString::fromStdString(out.fileName)});
            EXPECT_TRUE(images.waitForFinished(60000));
            // pdfimages prints two heading lines and then a line for each picture, so three lines
            // mean exactly one picture.
            const QStringList listed =
                QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            EXPECT_EQ(3, listed.size()) << name << " " << listed.join('\n').toStdString();
        }
    };
    // Active technicians with a blank row last, the same in both lists, read
    // when a list opens; none chosen.
    for (framework::ui::ccombobox* box : {form->cmbTechnician01, form->cmbTechnician02}) {
        EXPECT_EQ(-1, box->currentIndex());
        // Opening the list is what makes it read its rows; opening and closing it must not choose
        // a technician.
        box->showPopup();
        box->hidePopup();
        ASSERT_EQ(3, box->count()) << box->accessibleName().toStdString();
        EXPECT_EQ("T01", box->rows()[0].value(1));
        EXPECT_EQ("T03", box->rows()[1].value(1));
        EXPECT_EQ("", box->itemText(2));
        EXPECT_EQ(-1, box->currentIndex());
    }
    EXPECT_EQ("Order", form->cmdOrder->text());
    EXPECT_FALSE(form->cmdOrder->isEnabled());
    ASSERT_EQ(3, form->lstResults->rowCount());  // first line, vehicle line, separator
    EXPECT_EQ("09:00", form->lstResults->item(0, 0)->text());
    EXPECT_EQ(" SMITH", form->lstResults->item(0, 1)->text());

    // The screen opened on bay 1. A click in the day's list moves it to the appointment's bay, 3,
    // and loads the entry, which in turn enables Order.
    form->listClicked(0);
    EXPECT_EQ(3, form->lncurrentbay);
    EXPECT_EQ("OPEN", form->lblOpenClosed->text());
    EXPECT_TRUE(form->cmdOrder->isEnabled());
    messages.expect("RO# 0000001", mb::kAnswerOk);
    form->cmdOrder->click();
    EXPECT_EQ(std::vector<std::string>{"PS7114"}, previewed);
    EXPECT_NE(std::string::npos, printed.find("V1"));
    report::setMessageHook(nullptr);
    // Five layouts were printed, each reporting its file once.
    EXPECT_EQ(5u, reportMessages.size());                // one "file made" message per print
    EXPECT_FALSE(company.session().isOpen("header1x"));  // closed after the preview
    db::Cursor& ap = company.session().use("ap002", "check");
    ap.go(row);
    EXPECT_TRUE(ap.logical("ap222"));
    company.session().close("check");
    db::Cursor& l = company.session().use("oe002", "check");
    l.goTop();
    ASSERT_FALSE(l.eof());
    // The fixture put T03 into de2j2. No technician was chosen on the entry, so the labour line
    // takes the one set for the bay.
    EXPECT_EQ("T03", l.text("oe211"));  // the bay's technician
    company.session().close("check");
    db::Cursor& p = company.session().use("oe003", "check");
    p.goTop();
    ASSERT_FALSE(p.eof());
    // 11.00 equals (2 * 10.00 + 1 * 13.00) / 3, the average of the part's two quantities at their
    // costs, and not the selling price of 15.00.
    EXPECT_EQ(Decimal::parse("11.00"), p.decimal("oe314"));
    company.session().close("check");

    // Open mode leaves the closed appointment out; a double-click opens it again.
    form->cmdOpen->click();
    EXPECT_EQ(0, form->lstResults->rowCount());
    form->cmdDay->click();
    ASSERT_EQ(3, form->lstResults->rowCount());
    // The double-click asks first; after Yes the appointment counts as open again, which the Open
    // list shows by its three rows.
    messages.expect("AS OPEN?", mb::kAnswerYes);
    form->listDoubleClicked(0);
    form->cmdOpen->click();
    EXPECT_EQ(3, form->lstResults->rowCount());
}

// The main window's status bar, as far as the screen reaches it.
struct StatusBarOnly : framework::ui::FormHost {
    void adoptForm(framework::ui::cbaseform*) override {}
    QSize displaySize() const override { return {1280, 1024}; }
    QList<framework::ui::cbaseform*> openForms() const override { return {}; }
    framework::ui::cbaseform* activeForm() const override { return nullptr; }
    // Holds just the latest text, so a test sees what the last action reported.
    void setStatusText(const QString& text) override { status = text.toStdString(); }
    std::string status;
};

TEST_F(AppFrmTest, OrderSaysWhatItDidInTheStatusBarAlsoWithoutAVin) {
    StatusBarOnly host;
    context.host = &host;
    company.add("sp004",
                {{"sp400", text(kCompany)}, {"sp401", text("T01")}, {"sp402", text("ANN")}});
    company.add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("V-000200")}});
    // ap204 is left out, so the entry has a customer but no V.I.N.
    company.appointment(
        3, "09:00", 45, kRed,
        {{"ap207", text("SMITH")}, {"ap220", whole(1)}, {"ap221", text("V-000200")}});
    open();
    // The copy is not under test here; the empty function keeps the order from printing or opening
    // a preview.
    form->previewInternalCopy = [](const std::string&) {};
    form->listClicked(0);
    ASSERT_TRUE(form->cmdOrder->isEnabled());
    // No V.I.N.: no box, as before, but no longer no word at all.
    form->cmdOrder->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("No repair order was made: the appointment has no V.I.N.", host.status);
    // setText() fills the box from the program, which works although the box takes no typing. The
    // order made next is number 0000001: the refused attempt used none.
    form->txtVIN->setText("V1");
    messages.expect("RO# 0000001", mb::kAnswerOk);
    form->cmdOrder->click();
    EXPECT_EQ("Repair order 0000001 made", host.status);
    EXPECT_TRUE(messages.allAnswered());
}

// A booking shows who it is for on its first slot, in a colour that reads
// on the slot's (black on a light slot, white on a dark one), and the
// status bar says what was booked; a day read back shows the same.
TEST_F(AppFrmTest, ABookedSlotSaysWhoItIsForAndTheStatusBarWhatWasBooked) {
    StatusBarOnly host;
    context.host = &host;
    company.appointment(1, "11:00", 30, 0xFFFF80, {{"ap208", text("ACME TOWING")}});
    const struct {
        const char* time;
        const char* first;
        const char* last;
        const char* shown;
    } cases[] = {{"09:00", "JOHN", "SMITH", "JOHN SMITH"}, {"13:00", "", "LEE", "LEE"}};
    open();
    // Real mouse and key events follow, and these depend on the focus, so the window has to be the
    // active one.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The stored one, on a light colour: dark text.
    EXPECT_EQ("ACME TOWING", form->slotBoxes[size_t(at("11:00") - 1)]->text().toStdString());
    EXPECT_TRUE(form->slotBoxes[size_t(at("11:00") - 1)]->styleSheet().contains("color: #000000"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        QLineEdit* first = form->slotBoxes[size_t(at(c.time) - 1)];
        // The second round types a last name only. "LEE" without "JOHN" and without a leading
        // space shows that the save had emptied the entry and that an empty first name leaves no
        // gap.
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::keyClicks(form->txtFName, c.first);
        QTest::keyClicks(form->txtLName, c.last);
        QTest::mouseClick(form->cmdSave, Qt::LeftButton);
        // The panel's colour of a new company is black: the name is white.
        EXPECT_EQ(c.shown, first->text().toStdString());
        EXPECT_TRUE(first->styleSheet().contains("color: #ffffff"))
            << first->styleSheet().toStdString();
        // Index at(time) without the - 1 is the following slot: the name stands on the first slot
        // of a booking and is not repeated on the second.
        EXPECT_EQ("", form->slotBoxes[size_t(at(c.time))]->text().trimmed().toStdString());
        EXPECT_NE(std::string::npos, host.status.find("Appointment booked"));
        EXPECT_NE(std::string::npos, host.status.find(c.shown)) << host.status;
        EXPECT_NE(
            std::string::npos,
            host.status.find(form->slotBoxes[size_t(at(c.time) - 1)]->toolTip().toStdString()))
            << host.status;
    }
    // Read back from the table, the names stand where they were.
    form->clear_schedule();
    EXPECT_EQ("", form->slotBoxes[size_t(at("09:00") - 1)]->text().trimmed().toStdString());
    // Clearing empties the boxes on the screen only. The names that return come from the table, so
    // they cannot be remains of the typing.
    form->get_schedule();
    EXPECT_EQ("JOHN SMITH", form->slotBoxes[size_t(at("09:00") - 1)]->text().toStdString());
}

// The swatch and the two technician lists say what they are.
TEST_F(AppFrmTest, TheColourAndTheTechnicianListsHaveCaptions) {
    open();
    QApplication::processEvents();
    const struct {
        const char* caption;
        QWidget* control;
    } cases[] = {{"Colour", form->txtColor},
                 {"Technician 1", form->cmbTechnician01},
                 {"Technician 2", form->cmbTechnician02}};
    for (const auto& c : cases) {
        QLabel* caption = nullptr;
        // Captions are looked up by their text and then judged by position, both rectangles being
        // mapped to the form because the widgets may have different parents.
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->text() == c.caption) caption = label;
        ASSERT_NE(nullptr, caption) << c.caption;
        const QRect at(caption->mapTo(form.get(), QPoint()), caption->size());
        const QRect box(c.control->mapTo(form.get(), QPoint()), c.control->size());
        // On the control's row, just before it.
        EXPECT_LT(at.right(), box.left()) << c.caption;
        EXPECT_TRUE(at.top() < box.bottom() && box.top() < at.bottom()) << c.caption;
    }
    // With no technician on file each list says so in words that fit it,
    // and its tool tip says where they are kept.
    for (QComboBox* box : {static_cast<QComboBox*>(form->cmbTechnician01),
                           static_cast<QComboBox*>(form->cmbTechnician02)}) {
        // The style tells how much room the text has once the frame and the arrow are taken off;
        // the width of the whole box would let a cut-off text pass.
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        EXPECT_FALSE(box->placeholderText().isEmpty());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->placeholderText()), field.width())
            << box->placeholderText().toStdString();
        EXPECT_TRUE(box->toolTip().startsWith(box->placeholderText()));
        EXPECT_TRUE(box->toolTip().contains("Technicians table")) << box->toolTip().toStdString();
    }
}

// 1 March 2025 is a Saturday. The cells begin with Sunday, so the 1st is in cell 6, day d in cell
// d + 5, the 15th in cell 20 and the 31st in cell 36.
TEST_F(AppFrmTest, TheCalendarDrawsItsMonthAndADayClickMovesTheGridAndThePrintDate) {
    open();
    form->calendarmonth = 3;
    form->calendaryear = 2025;
    form->calc_calendar();
    EXPECT_EQ("MARCH", form->eMONTH->text());
    EXPECT_EQ("2025", form->eYEAR->text());
    EXPECT_EQ("eSAT1", form->calendarCells[6]->objectName());
    EXPECT_EQ(" 1 ", form->calendarCells[6]->text());
    EXPECT_EQ("31 ", form->calendarCells[36]->text());
    company.appointment(2, "10:00", 30, kRed, {{"ap207", text("JONES")}},
                        Date::fromYmd(2025, 3, 15));
    // The list is put into Open mode first, to show that a click on a day brings it back to Day
    // mode.
    form->cmdOpen->click();
    form->calendarDayClicked(20);  // the 15th
    EXPECT_EQ(Date::fromYmd(2025, 3, 15), form->shownDate);
    EXPECT_FALSE(form->txtPrintDate->text().isEmpty());
    EXPECT_EQ(ListMode::Day, form->listMode());
    ASSERT_EQ(3, form->lstResults->rowCount());
    EXPECT_EQ(" JONES", form->lstResults->item(0, 1)->text());
    // A blank cell empties the print date and reloads nothing.
    form->calendarDayClicked(0);
    EXPECT_TRUE(form->txtPrintDate->text().isEmpty());
    EXPECT_EQ(Date::fromYmd(2025, 3, 15), form->shownDate);
    form->Command16->click();
    EXPECT_EQ("APRIL", form->eMONTH->text());
}

// White marks a free slot, so an appointment in white would look like none. The picker is asked
// again after white, hence two calls; no answer, as when the dialog is cancelled, keeps the
// colour. QColor(0, 0, 255) is stored as 16711680.
TEST_F(AppFrmTest, TheColourDialogNeverGivesWhite) {
    open();
    std::vector<std::optional<QColor>> picks = {QColor(255, 255, 255), QColor(0, 0, 255)};
    int asked = 0;
    form->colourPicker = [&](const QColor&) { return picks[size_t(asked++)]; };
    form->cmdColor->click();
    EXPECT_EQ(2, asked);
    EXPECT_EQ(kBlue, form->panelColour());
    form->colourPicker = [](const QColor&) { return std::nullopt; };
    form->cmdColor->click();
    EXPECT_EQ(kBlue, form->panelColour());
}

// A row with an empty model stands for the make itself. Two makes give three entries and one model
// gives two. makeEntered() notes the make and makeLeft() compares, so the model is dropped only
// when the make has really changed.
TEST_F(AppFrmTest, MakeAndModelListsFollowTheMake) {
    const auto row = [&](const char* make, const char* model, bool listed) {
        company.add("mt002", {{"mt200", text(kCompany)},
                              {"mt201", text(make)},
                              {"mt202", text(model)},
                              {"mt203", Value::logical(listed)}});
    };
    row("TORINO", "", true);
    row("TORINO", "SPYDER", true);
    row("ARDEN", "", true);
    row("ARDEN", "COUPE", true);
    open();
    EXPECT_EQ(3, form->cmbMake->count());
    form->cmbMake->setCurrentText("TORINO");
    form->makeEntered();
    form->makeLeft();
    form->cmbModel->setCurrentText("SPYDER");
    form->makeEntered();
    form->makeLeft();  // unchanged: the model stays
    EXPECT_EQ("SPYDER", form->cmbModel->currentText());
    form->makeEntered();
    form->cmbMake->setCurrentText("ARDEN");
    form->makeLeft();
    EXPECT_EQ("", form->cmbModel->currentText());
    EXPECT_EQ(2, form->cmbModel->count());
}

// Durations go up to the next quarter hour when the box is left: 20 becomes 30 and 1019 becomes
// 1020. That is the whole day, 68 slots of 15 minutes, and the box itself takes nothing above it.
TEST_F(AppFrmTest, TheDurationIsRaisedToAQuarterHour) {
    open();
    form->txtDuration->setValue(20);
    form->durationLeft();
    EXPECT_EQ(30, form->txtDuration->value());
    form->txtDuration->setValue(1019);
    form->durationLeft();
    EXPECT_EQ(1020, form->txtDuration->value());
    form->txtDuration->setValue(5000);
    EXPECT_EQ(1020, form->txtDuration->value());
}

// DoForm() returns when the screen is released, so the steps are armed beforehand and end with
// release(); without it the call would go on waiting.
TEST_F(AppFrmTest, TheScreenRunsModallyThroughDoForm) {
    framework::testing::whenShown<APP_FRM>([](APP_FRM& f) {
        f.slotClicked(slotOf("09:00"));
        f.txtLName->setText("MODAL");
        f.cmdSave->click();
        f.release();
    });
    framework::ui::DoForm(context, "APP_FRM");
    EXPECT_EQ(1u, company.live().size());
}

// --- the screen on a small screen, by keyboard -------------------------------

// On a 1024x768 screen the whole book, the day, the pages beside it and the
// entry's buttons, stands in the main window's form area with every control
// at its readable size and whole, on every page: nothing scrolls.
TEST_F(AppFrmTest, TheScreenFitsASmallScreensFormAreaWithoutScrolling) {
    // Started without open(), which would show it as a window of its own: the size is asked for
    // first, and the form then goes into the area below.
    form = std::make_unique<APP_FRM>(context, nullptr);
    form->setFormClass("APP_FRM");
    ASSERT_TRUE(form->start());
    const QSize room(1008, 621);
    const QSize needed = form->neededSize();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    // False means that the form had no need to scroll in order to fit.
    EXPECT_FALSE(form->fitInto(room));
    // The form area of the main window on that screen, whatever the size of
    // the screen the tests run on.
    QWidget area;
    area.setGeometry(8, 50, room.width(), room.height());
    // Qt::Widget makes the form an ordinary child of the area instead of a separate window, as it
    // stands inside the main window.
    form->setParent(&area, Qt::Widget);
    form->setGeometry(0, 0, room.width(), room.height());
    area.show();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, form->scrollArea());
    const QStringList faults =
        framework::testing::layoutFaults(form.get(), &area, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // The area is destroyed at the end of this function and would delete its children with it; the
    // form belongs to the fixture's pointer and must be taken out first.
    form->setParent(nullptr);
}

// The pages' access keys bring each page to the front from wherever the
// focus is, the entry's buttons under the pages among them.
TEST_F(AppFrmTest, EachPageComesToTheFrontByItsAccessKey) {
    open();
    // Focus and access keys work in the active window, so the test waits for that before it sends
    // any key.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    framework::ui::cpageframe* pages = form->pgfSide;
    const struct {
        Qt::Key key;
        const char* page;
        QWidget* shown;
    } cases[] = {{Qt::Key_C, "Calendar", form->edtToDoList},
                 {Qt::Key_L, "Day's List", form->lstResults},
                 {Qt::Key_W, "Work in Progress", form->lstResultsPending},
                 {Qt::Key_A, "Appointment", form->txtLName}};
    for (QWidget* from : {static_cast<QWidget*>(form->txtFName),
                          static_cast<QWidget*>(form->cmdPrevDate)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.page);
            // The focus goes back to the starting control for each page, and the key is sent to
            // whatever widget then has it, as a keyboard would do.
            from->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            // getpagenumber() counts from 1 and currentIndex() from 0.
            EXPECT_EQ(pages->getpagenumber(c.page), pages->currentIndex() + 1);
            EXPECT_TRUE(c.shown->isVisible());
            EXPECT_TRUE(form->cmdSave->isVisible());
        }
    }
}

// A free slot picked, the appointment is typed and saved by keys alone,
// with the calendar page in front when the slot was picked: Tab runs
// through the entry as it reads, from the V.I.N. and its look-ups down to
// the technicians, the operation lines and the buttons under the pages.
TEST_F(AppFrmTest, AnAppointmentIsTypedAndSavedByKeysAcrossThePages) {
    open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The calendar is brought to the front on purpose: picking the slot has to fill the entry
    // although its page is covered.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(form->edtToDoList->isVisible());
    QTest::mouseClick(form->slotBoxes[at("10:00") - 1], Qt::LeftButton);
    ASSERT_EQ("10:00", form->txtAppTime->text());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_A, Qt::AltModifier);
    form->txtVIN->setFocus();
    // The order of this list is the Tab order under test. An empty text means that the control is
    // only passed through.
    const std::vector<std::pair<QWidget*, QString>> entry = {
        {form->txtVIN, {}},
        {form->cmdSearch, {}},
        {form->cmdVehicleSearch, {}},
        {form->cmdSearchIC, {}},
        {form->txtStockNo, {}},
        {form->txtFName, "ANNA"},
        {form->txtInitial, "B"},
        {form->txtLName, "KEYS"},
        {form->txtCompany, "ACME TOWING"},
        {form->txtTelRes, "5551234567"},
        {form->txtTelBus, {}},
        {form->txtTelOther, {}},
        {form->spnYear, "2008"},
        {form->cmbMake, {}},
        {form->cmbModel, {}},
        {form->cmbType, "S"},
        {form->cmbCyl, {}},
        {form->edtDesc, "BRAKES"},
        {form->cmdColor, {}},
        {form->txtDuration, {}},
        {form->cmbTechnician01, {}},
        {form->cmbTechnician02, {}},
        {form->lstOpCodes, {}},
        {form->cmdPartsRequired1, {}},
        {form->cmdSave, {}}};
    for (const auto& [control, typed] : entry) {
        QWidget* now = QApplication::focusWidget();
        // The focus is checked before typing, so a break in the order stops at the first wrong
        // control instead of filling the wrong box.
        ASSERT_EQ(control, now) << "expected " << control->metaObject()->className() << " '"
                                << control->accessibleName().toStdString() << "', have "
                                << (now ? now->metaObject()->className() : "none");
        if (!typed.isEmpty()) QTest::keyClicks(now, typed);
        // On Save the loop stops without a Tab, since the Space below has to press that button.
        if (control != form->cmdSave) QTest::keyClick(now, Qt::Key_Tab);
    }
    QTest::keyClick(form->cmdSave, Qt::Key_Space);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(1u, company.live().size());
    db::Cursor& stored = company.session().use("ap002", "typed");
    stored.goTop();
    EXPECT_EQ("10:00", stored.text("ap203"));
    EXPECT_EQ("ANNA", stored.text("ap205"));
    EXPECT_EQ("KEYS", stored.text("ap207"));
    EXPECT_EQ("ACME TOWING", stored.text("ap208"));
    // Ten digits were typed and the box put in the dashes; only the first twelve characters, the
    // number itself, are compared.
    EXPECT_EQ("555-123-4567", stored.text("ap209").substr(0, 12));
    EXPECT_EQ(2008, stored.integer("ap212"));
    // The single key S was enough to choose the entry SEDAN from the list.
    EXPECT_EQ("SEDAN", stored.text("ap215"));
    EXPECT_EQ("BRAKES", stored.text("ap217"));
    company.session().close("typed");
}

// A refusal that hands the focus to a box on the entry brings the entry's
// page to the front: the repair order of an appointment without a V.I.N.,
// asked for from the day's list.
TEST_F(AppFrmTest, TheFocusGivenToABoxBehindThePagesShowsItsPage) {
    company.add("sp004",
                {{"sp400", text(kCompany)}, {"sp401", text("T01")}, {"sp402", text("ANN")}});
    // Neither a V.I.N. nor a customer is stored, so Order has to refuse and point to the V.I.N.
    // box.
    company.appointment(3, "09:00", 45, kRed, {{"ap207", text("SMITH")}, {"ap220", whole(1)}});
    open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The day's list is in front and covers the V.I.N. box. A focus set on the box alone would
    // leave the user typing into something out of sight.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(form->lstResults->isVisible());
    form->listClicked(0);
    ASSERT_TRUE(form->cmdOrder->isEnabled());
    form->cmdOrder->setFocus();
    QTest::keyClick(form->cmdOrder, Qt::Key_Space);
    EXPECT_EQ(form->txtVIN, QApplication::focusWidget());
    EXPECT_TRUE(form->txtVIN->isVisible());
    EXPECT_EQ(form->pgfSide->getpagenumber("Appointment"), form->pgfSide->currentIndex() + 1);
}

// --- a running copy killed between Copy / Cut and Paste --------------------

// The helper's side: opens the screen on the fixture's company, cuts the
// appointment at 09:00 of bay 1 today and answers "held"; then waits.
TEST(AppFrmChild, DISABLED_CutAndWait) {
    // The DISABLED_ prefix keeps GoogleTest from running this in a normal run; the parent calls it
    // by name. If disabled tests are run as well, the missing variable makes it skip.
    const char* root = std::getenv(kChildRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the crash test";
    // Opens the parent's folder without creating or owning it, so both processes work on the same
    // tables.
    Company company(false, root);
    framework::testing::TestApplication app;
    app.appGlobals.gcdealercode = kCompany;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    registerAppointmentForms(registry);
    FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = &company.location();
    context.forms = &registry;
    APP_FRM form(context, nullptr);
    form.setFormClass("APP_FRM");
    ASSERT_TRUE(form.start());
    form.show();
    form.slotClicked(slotOf("09:00"));
    form.cmdCopy->click();
    // Moves on to another day and slot after the cut, which is the point where a user would be
    // about to paste.
    form.nextDate();
    form.slotClicked(slotOf("12:00"));
    // Tells the parent that the cut has been made. Killing the process any earlier would prove
    // nothing about a held appointment.
    torq::testing::reply(form.lnrecno != 0 ? "held" : "none");
    // Holds what it copied until the parent ends its input.
    torq::testing::serveCommands([](const std::string&, std::istringstream&) {});
}

// This works because a cut leaves the table alone and keeps the held row in memory only. When the
// process dies, the row and its operation line are still at their old place, and a new screen
// draws them there.
TEST_F(AppFrmTest, ACopyKilledBeforeItsPasteLeavesTheAppointmentInPlace) {
    const long long row = company.appointment(1, "09:00", 30, kRed, {{"ap220", whole(4)}});
    company.add("ap003", {{"ap300", text(kCompany)}, {"ap301", whole(4)}, {"ap303", text("LOF")}});
    {
        // The block ends the child's life before the tables are read again.
        torq::testing::ChildProcess child(
            "AppFrmChild.DISABLED_CutAndWait",
            {std::string(kChildRoot) + "=" + company.root().string()});
        ASSERT_EQ("held", child.answer(std::chrono::seconds(60)));
        // A hard kill gives the screen no chance to tidy up, unlike closing it.
        child.killHard();
    }
    EXPECT_EQ(Date::today().toDtos() + " 1 09:00", company.live().at(row));
    EXPECT_EQ(1u, readOperationLines(company.session(), kCompany, 4).size());
    open();
    EXPECT_EQ(row, form->grid().slot(slotOf("09:00")).row);
}

// Esc on an entry the user typed into asks before the typing is dropped;
// No keeps the window and the typing, Yes closes it. An entry as it was
// chosen, or as it was just saved, closes without a question.
TEST_F(AppFrmTest, EscAsksBeforeATypedEntryIsDropped) {
    company.appointment(1, "11:00", 30, 0xFFFF80, {{"ap207", text("STORED")}});
    const struct {
        const char* name;
        const char* slot;
        bool type;
        bool save;
        bool asks;
    } cases[] = {
        {"a free slot, nothing typed", "09:00", false, false, false},
        {"a free slot, initials typed", "09:00", true, false, true},
        {"a stored appointment, nothing typed", "11:00", false, false, false},
        {"a stored appointment, initials typed", "11:00", true, false, true},
        {"typed and saved", "14:00", true, true, false},
    };
    // The cases share one company and run in order, each with a new screen. The typing at 09:00 is
    // dropped, so only the last case adds an appointment, at 14:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        QTest::mouseClick(form->slotBoxes[size_t(at(c.slot) - 1)], Qt::LeftButton);
        form->txtInitial->setFocus();
        if (c.type) QTest::keyClicks(form->txtInitial, "JR");
        if (c.save) QTest::mouseClick(form->cmdSave, Qt::LeftButton);
        if (c.asks) {
            // No comes first: the screen must still be open with the letters in the box, so that
            // the second Esc asks again and can be answered with Yes.
            messages.expect("Discard your changes and close?", mb::kAnswerNo);
            QTest::keyClick(form->txtInitial, Qt::Key_Escape);
            ASSERT_TRUE(messages.allAnswered());
            EXPECT_FALSE(form->isReleased());
            EXPECT_EQ("JR", form->txtInitial->text().right(2).toStdString());
            messages.expect("Discard your changes and close?", mb::kAnswerYes);
        }
        // Counting from here separates the boxes of the last Esc from those shown earlier: one
        // more when typing is lost, none otherwise.
        const size_t before = messages.shown.size();
        QTest::keyClick(form->txtInitial, Qt::Key_Escape);
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(before + (c.asks ? 1u : 0u), messages.shown.size());
        EXPECT_TRUE(form->isReleased());
    }
}

// The V.I.N. box takes no keys; a V.I.N. typed there says on the status bar
// where it comes from instead of vanishing without a word.
TEST_F(AppFrmTest, AVinTypedIntoTheEntrySaysWhereItComesFrom) {
    StatusBarOnly host;
    context.host = &host;
    open();
    QTest::mouseClick(form->slotBoxes[size_t(at("09:00") - 1)], Qt::LeftButton);
    // Choosing the slot may already have written to the status bar, so the text is emptied before
    // the keys are tried.
    host.status.clear();
    form->txtVIN->setFocus();
    // Tab only leaves the box and must stay silent; the explanation is for characters, which the
    // box does not take.
    QTest::keyClick(form->txtVIN, Qt::Key_Tab);
    EXPECT_EQ("", host.status);
    form->txtVIN->setFocus();
    QTest::keyClicks(form->txtVIN, "S-1000000");
    EXPECT_EQ("", form->txtVIN->text().toStdString());
    EXPECT_EQ("The VIN is not typed: it comes from the customer or vehicle look-up.", host.status);
}

}  // namespace
}  // namespace torq::service::ui
