// The repair-order entry form on the service test company: the fixture
// its screen tests share, a stored document with a line of each kind and
// the form opened by its argument letter.
#pragma once

#include "service/ui/oeform.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/testing/room_tables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "customers/customer_tables.h"
#include "customers/ui/cu_srch2.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/pgfqvx.h"
#include "framework/ui/testing/qt_warnings.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/ro_close_receivable.h"
#include "receivables/ui/oe600frm.h"
#include "service/oe600.h"
#include "service/ro_close.h"
#include "service/ro_closing.h"
#include "service/ro_generations.h"
#include "service/service_tables.h"
#include "service/ui/op_frm.h"
#include "service/ui/tests/support/service_company.h"
#include "shell/counters.h"
#include "shell/screen_registry.h"
#include "shell/shell_tables.h"
#include "vehicles/ui/ve300.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui::oeform_testing {

// The cashier's screens are the receivables'.
using receivables::ui::oe600frm;
using receivables::ui::registerClosingForm;

// Opens the repair-order entry form on a small test company and gives its tests documents to edit.
// The constructor seeds settings, two parts and one operation; stored saves a document that uses
// those codes and returns its header's record number. A test turns that number into an opening
// argument with editArgument, passes it to open, and can count the resulting rows with live. One
// form exists at a time, held in `form`, and open closes the previous one first.
constexpr const char* kCompany = "SVC";

inline Value text(const std::string& s) {
    return Value::character(s);
}
// Amounts are passed as text so that 9.50 is parsed as a decimal and does not go through a binary
// floating-point number.
inline Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
inline Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
inline Decimal d(const char* s) {
    return Decimal::parse(s);
}
inline std::string trimmed(const Value& v) {
    return std::string(utf8::trim(v.asString()));
}

class OeFormTest : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    // The codes PAD, WIPER and BRAKES written here are the ones the lines in stored refer to, so a
    // code changed in one place must be changed in the other.
    OeFormTest()
        : ServiceCompany({parts::declareTables, ledger::declareTables,
                          &torq::testing::declareRoom<torq::testing::RoomTables::Payables>,
                          customers::declareTables, vehicles::declareTables, service::declareTables,
                          receivables::declareTables},
                         kCompany) {
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        // The same 200 zeros as in orderContext, so the form and the documents saved by stored
        // start from the same company options.
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerRoEntryForms(forms);
        // A session local to the constructor: the rows are written before a form is opened, and no
        // work area of this writer outlasts the seeding.
        db::Session writer(*location);
        writer.use("de001").append({{"de1b1", num("5")},
                                    {"de1b2", num("10")},
                                    {"de1c3", num("80.00")},
                                    {"de1j7", num("30.00")}});
        writer.use("de002").append({});
        writer.use("pt001").append({{"pt100", text(kCompany)},
                                    {"pt101", text("PAD")},
                                    {"pt102", text("BRAKE PAD")},
                                    {"pt107", num("20.00")},
                                    {"pt111", whole(1)},
                                    {"pt112", num("12.00")}});
        // The table is already open from the use above, so the second part goes through the
        // existing cursor. WIPER leaves pt111 and pt112 unset, where PAD has 1 and 12.00.
        writer.cursor("pt001").append({{"pt100", text(kCompany)},
                                       {"pt101", text("WIPER")},
                                       {"pt102", text("WIPER BLADE")},
                                       {"pt107", num("9.50")}});
        writer.use("op001").append({{"op100", text(kCompany)},
                                    {"op101", text("BRAKES")},
                                    {"op102", text("FRONT BRAKE SERVICE")}});
    }
    // The form was built on the context, so it has to go before the base class and its company are
    // destroyed; a destructor body runs before those of the bases.
    ~OeFormTest() override { close(); }

    // A stored document with one line of each kind; its header record.
    long long stored(const char* type = "RO", const char* status = "", const char* name = "DOE") {
        // The document goes through saveEntryDocument like any entry, so its record number and
        // stored rows come from the program's own save and not from hand-written rows.
        db::Session writer(*location);
        EntryDocument doc = newEntryDocument(writer, orderContext(), type);
        doc.header["oe106"] = text(name);
        doc.labour = {{0,
                       {{"oe202", whole(1)},
                        {"oe203", text("BRAKES")},
                        {"oe204", text("FRONT BRAKE SERVICE")},
                        {"oe205", num("200.00")},
                        {"oe206", num("2.5")}}}};
        doc.parts = {{0,
                      {{"oe302", whole(1)},
                       {"oe303", whole(1)},
                       {"oe304", text("PAD")},
                       {"oe305", text("BRAKE PAD")},
                       {"oe307", whole(5)},
                       {"oe308", num("20.00")}}}};
        doc.products = {{0,
                         {{"oe402", whole(1)},
                          {"oe404", text("WIPER")},
                          {"oe405", text("WIPER BLADE")},
                          {"oe407", whole(2)},
                          {"oe408", num("9.50")}}}};
        const EntrySave s = saveEntryDocument(writer, orderContext(), "OEFORM", nullptr, doc);
        // An ASSERT cannot be used in a function that returns a value, so a failed save is
        // reported here and the method still runs on.
        EXPECT_EQ(EntrySave::Kind::Saved, s.kind) << s.problem.message;
        // A status is written straight into oe147 of the saved header, after the save and outside
        // it. The default empty string leaves the field as the save wrote it; a null pointer is
        // not allowed, because it is dereferenced here.
        if (*status) {
            db::Cursor& c = writer.use("oe001", "close");
            c.go(s.recno);
            c.replace("oe147", status);
        }
        return s.recno;
    }
    // The day is fixed at 14 March 2025, so documents do not depend on when the tests run.
    static OrderContext orderContext() {
        OrderContext c;
        c.company = kCompany;
        c.options = std::string(200, '0');
        c.today = Date::fromYmd(2025, 3, 14);
        return c;
    }

    // A null QString opens the form with no argument at all, whereas an empty one is passed as an
    // argument. The result is false when start refuses, and `form` is then null again.
    bool open(const QString& argument, const QString& name = "OEFORM") {
        close();
        // The form receives a pointer to this local, which stays valid through start and show but
        // not after open returns.
        QVariant arg(argument);
        form = new OEFORM(context, argument.isNull() ? nullptr : &arg);
        // Set before start, so that start already runs under the given class name.
        form->setFormClass(name);
        if (!form->start()) {
            delete form.data();
            return false;
        }
        form->show();
        return true;
    }
    // May be called with no form open or after the form has closed itself: a deleted form leaves
    // the QPointer null, and deleting null does nothing.
    void close() {
        if (form && !form->isReleased()) form->release();
        // Deferred deletions normally wait for the event loop. Sending them now destroys a form
        // that release has queued for deletion, and the delete below takes one that was not
        // queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }
    // The record number is filled with zeros to eight digits and the filter follows directly:
    // letter E, record 42 and filter AB give E00000042AB. A number longer than eight digits is not
    // cut.
    static QString editArgument(char letter, long long recno, const std::string& filter = "") {
        return QString("%1%2%3").arg(letter).arg(recno, 8, 10, QChar('0')).arg(toQt(filter));
    }
    static QString toQt(const std::string& s) { return QString::fromStdString(s); }
    // Reads through a session of its own, so the form's cursors are not moved, and tests each row
    // for deletion itself.
    long long live(const char* table) {
        db::Session reader(*location);
        db::Cursor& c = reader.use(table);
        long long n = 0;
        c.scan([&](db::Cursor& row) { n += !row.isDeleted(); });
        return n;
    }

    // A QPointer turns null when the form is destroyed by whatever path, and both open and close
    // rely on that.
    QPointer<OEFORM> form;
};

}  // namespace torq::service::ui::oeform_testing
