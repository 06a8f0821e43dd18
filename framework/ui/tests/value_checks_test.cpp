// Number boxes refuse, as they are left, a value outside its range, with a
// message that quotes what was typed; the focus stays in the box. A box
// bound to a field takes the range its table declares for it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "framework/ui/testing/printers.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/value_checks.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

using namespace torq;
using namespace torq::framework::ui;

TEST(ValueChecks, ANumberOutsideItsRangeIsRefusedQuotingWhatWasTyped) {
    const struct {
        const char* what;
        ValueRange range;
        const char* typed;
        QString refusal;
    } cases[] = {
        {"a negative odometer", odometerRange(), "-5", "\"-5\" is less than 0."},
        {"an odometer at zero", odometerRange(), "0", ""},
        {"a large odometer", odometerRange(), "3500000", ""},
        {"a negative tax rate", percentRange(), "-0.5", "\"-0.5\" is not between 0 and 100."},
        {"a rate over 100 %", percentRange(), "100.001", "\"100.001\" is not between 0 and 100."},
        {"a rate of 100 %", percentRange(), "100", ""},
        {"month 0", fiscalMonthRange(), "0", "\"0\" is not between 1 and 12."},
        {"month 13", fiscalMonthRange(), "13", "\"13\" is not between 1 and 12."},
        {"month 12", fiscalMonthRange(), "12", ""},
        {"an upper bound alone", ValueRange{std::nullopt, Decimal::fromInt(9)}, "10",
         "\"10\" is more than 9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.refusal, rangeRefusal(Decimal::parse(c.typed), c.range, c.typed)) << c.what;
}

TEST(ValueChecks, ABoxKeepsTheFocusUntilItsValueIsInRange) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* rate = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    layout->addWidget(rate);
    layout->addWidget(other);
    rate->setValueType(Type::Numeric, 6, 2);
    rate->setInputMaskText("999.99");
    bool checkedBefore = false;
    rate->valid = [&](ctextbox&) {
        checkedBefore = true;
        return true;
    };
    refuseOutside(*rate, percentRange());
    QStringList reasons;
    QObject::connect(rate, &ctextbox::refused, [&](const QString& r) { reasons << r; });
    page.show();
    QApplication::setActiveWindow(&page);
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "150");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_TRUE(checkedBefore);
    ASSERT_EQ(1, reasons.size());
    EXPECT_EQ(QString("\"150\" is not between 0 and 100."), reasons.front());
    rate->selectAll();
    QTest::keyClicks(rate, "15");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Decimal::parse("15"), rate->value()->asDecimal());
}

TEST(ValueChecks, ABoundBoxRefusesWhatItsFieldsDeclaredBoundsExcludeAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    db::Installation installation(root, std::make_shared<db::Catalogue>(),
                                  torq::testing::databaseOptions(root, true));
    db::Location location(installation, root / "company", true);
    db::Session session(location);
    db::TableDecl decl;
    decl.name = "readings";
    decl.fields = {db::FieldDecl::numeric("odometer", 7, 0).notNegative(),
                   db::FieldDecl::numeric("rate", 7, 3).asPercent(),
                   db::FieldDecl::numeric("month", 2, 0).asFiscalMonth(),
                   db::FieldDecl::numeric("amount", 17, 2)};
    db::Cursor& cursor = session.createCursor("readings", decl);
    cursor.append({{"odometer", Value::numeric(Decimal::fromInt(100))},
                   {"rate", Value::numeric(Decimal::fromInt(5))},
                   {"month", Value::numeric(Decimal::fromInt(3))},
                   {"amount", Value::numeric(Decimal::fromInt(7))}});

    const struct {
        const char* field;
        const char* typed;
        QString refusal;  // empty: accepted and written
    } cases[] = {
        {"odometer", "-5", "\"-5\" is less than 0."},
        {"odometer", "0", ""},
        {"rate", "-0.5", "\"-0.5\" is not between 0 and 100."},
        {"rate", "100.5", "\"100.5\" is not between 0 and 100."},
        {"rate", "7.25", ""},
        {"month", "13", "\"13\" is not between 1 and 12."},
        {"month", "0", "\"0\" is not between 1 and 12."},
        {"month", "12", ""},
        // a field declared without bounds: only its width limits it
        {"amount", "-1234567890123", ""},
        {"amount", "-12345678901234",
         "\"-12345678901234\" does not fit: at most 13 digits before the decimal point with a "
         "minus sign."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // Outlives the page: a box that keeps the focus is checked again
        // as its window goes.
        QStringList reasons;
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new ctextbox(&page);
        auto* other = new ctextbox(&page);
        layout->addWidget(box);
        layout->addWidget(other);
        box->setControlSource(&cursor, QString("readings.") + c.field);
        const Value before = cursor.value(c.field);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        page.show();
        QApplication::setActiveWindow(&page);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        other->setFocus();
        QApplication::processEvents();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(reasons.isEmpty()) << reasons.join("; ").toStdString();
            EXPECT_EQ(Decimal::parse(c.typed), cursor.value(c.field).asDecimal());
        } else {
            ASSERT_EQ(1, reasons.size());
            EXPECT_EQ(c.refusal, reasons.front());
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(before, cursor.value(c.field));
        }
    }
}
