// The invoice copies: the range and selection boxes, the previews one after
// the other in R.O. date order on each type's layout, the customer look-ups
// filling the boxes, and the selections that show nothing.
#include "service/ui/oe300.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "service/oe600.h"
#include "support/history_screens.h"

namespace torq::service::ui {
namespace {

using namespace testing;

class InvoiceCopiesTest : public HistoryScreensTest {
  protected:
    frm_oe300* open() {
        auto* f = new frm_oe300(context, nullptr);
        f->preview = recorder();
        return start(f);
    }
    frm_oe300* openFor(const char* from, const char* to) {
        auto* f = open();
        if (!f) return nullptr;
        f->txtStart->setText(from);
        f->txtEnd->setText(to);
        return f;
    }
    void chooseType(frm_oe300* f, const char* code) {
        f->cmbType->setCurrentIndex(f->cmbType->findData(QString(code)));
    }
    std::vector<std::string> numbersShown() const {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.number);
        return out;
    }
    const std::string roLayout = invoiceLayout("NV", false, false);
};

TEST_F(InvoiceCopiesTest, TheScreenOpensOnTheCurrentMonthWithEveryTypeAndNoneChosen) {
    auto* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("TORQ MOTORS", f->windowTitle().toStdString());
    const Date today = Date::today();
    const Date first = Date::fromYmd(today.year(), today.month(), 1);
    EXPECT_EQ(f->request().from, first);
    EXPECT_EQ(f->request().to, first.addMonths(1).addDays(-1));
    ASSERT_EQ(8, f->cmbType->count());
    EXPECT_EQ(-1, f->cmbType->currentIndex());
    EXPECT_EQ("PARTS INVOICE {RETURN}", f->cmbType->itemText(7).mid(4).toStdString());
    EXPECT_EQ(Qt::ClickFocus, f->txtVin->focusPolicy());
    EXPECT_EQ(Qt::ClickFocus, f->cmbType->focusPolicy());
}

TEST_F(InvoiceCopiesTest, ARangeIsPrintedInRoDateOrderEachOnItsLayoutOfTheCompanyOnly) {
    document("0000003", day(2024, 3, 9), {{"oe102", Value::date(day(2024, 3, 2))}});
    document("0000001", day(2024, 3, 5),
             {{"oe102", Value::date(day(2024, 3, 4))}, {"oe146", text("PT")}});
    document("0000002", day(2024, 3, 12), {{"oe102", Value::date(day(2024, 3, 3))}});
    document("0000004", day(2024, 4, 1));                           // closed after the range
    document("0000005", day(2024, 3, 6), {}, 1, 0, kOtherCompany);  // another company's
    auto* f = openFor("03/01/2024", "03/31/2024");
    ASSERT_NE(nullptr, f);
    f->ok();
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000002", "0000001"}), numbersShown());
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(roLayout, shown[0].layout);
    EXPECT_EQ(roLayout, shown[1].layout);
    EXPECT_EQ("OE200", shown[2].layout);
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InvoiceCopiesTest, TheBoxesAndTheTypeNarrowTheSelection) {
    document("0000001", day(2024, 3, 5),
             {{"oe103", text("1FTFW1E50MFA00001")}, {"oe107", text("ACME LEASING")}});
    document("0000002", day(2024, 3, 6),
             {{"oe103", text("1FTFW1E50MFA00002")},
              {"oe107", text("ACME HAULAGE")},
              {"oe146", text("RT")}});
    document("0000003", day(2024, 3, 7),
             {{"oe103", text("2HGCM82633A00003")},
              {"oe107", text("ACME LEASING")},
              {"oe146", text("RT")}});
    document("0000004", day(2024, 3, 8),
             {{"oe103", text("1FTFW1E50MFA00004")}, {"oe107", text("")}});
    struct Case {
        const char* vin;
        const char* company;
        const char* type;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"1FTFW1E50", "", nullptr, {"0000001", "0000002", "0000004"}},
        {"1FTFW1E50MFA00002", "", nullptr, {"0000002"}},
        {"", "ACME", nullptr, {"0000001", "0000002", "0000003"}},
        {"", "ACME L", nullptr, {"0000001", "0000003"}},
        {"", "", "RT", {"0000002", "0000003"}},
        {"1FTFW", "ACME", "RT", {"0000002"}},
        {"1FTFW1E50MFA00009", "", nullptr, {}},
        {"%", "", nullptr, {}},
        {"", "ACME_LEASING", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vin) + "|" + c.company + "|" + (c.type ? c.type : ""));
        shown.clear();
        auto* f = openFor("03/01/2024", "03/31/2024");
        ASSERT_NE(nullptr, f);
        f->txtVin->setText(c.vin);
        f->txtCompany->setText(c.company);
        if (c.type) chooseType(f, c.type);
        f->ok();
        EXPECT_EQ(c.numbers, numbersShown());
        // The returns print on the parts layout.
        for (const Shown& s : shown)
            EXPECT_EQ(s.number == "0000002" || s.number == "0000003" ? "OE200" : roLayout, s.layout)
                << s.number;
        EXPECT_TRUE(f->isReleased());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InvoiceCopiesTest, AStartAfterTheEndDoesNothingAndTheScreenStays) {
    document("0000001", day(2024, 3, 5));
    auto* f = openFor("03/15/2024", "03/01/2024");
    ASSERT_NE(nullptr, f);
    f->ok();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InvoiceCopiesTest, TheLookUpsFillTheirBoxOnlyFromACustomerOnFile) {
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu1d9", text("C200")},
                  {"cu101", text("5YJ3E1EA7KF000001")},
                  {"cu105", text("")}});
    put("cu001", {{"cu100", text(kOtherCompany)},
                  {"cu1d9", text("C300")},
                  {"cu101", text("OTHERVIN")},
                  {"cu105", text("OTHER CO")}});
    auto* f = open();
    ASSERT_NE(nullptr, f);
    f->txtVin->setText("KEPT");
    f->txtCompany->setText("KEPT CO");
    for (const char* answer : {"EXIT", "", "C300", "C999"}) {
        SCOPED_TRACE(answer);
        answerWith("misc/cu_srch2", answer);
        f->searchVin();
        f->searchCompany();
        EXPECT_EQ("KEPT", f->txtVin->text().toStdString());
        EXPECT_EQ("KEPT CO", f->txtCompany->text().toStdString());
    }
    answerWith("misc/cu_srch2", "C200");
    f->searchVin();
    EXPECT_EQ("5YJ3E1EA7KF000001", f->txtVin->text().toStdString());
    // The customer has no company name: the box takes it, empty.
    f->searchCompany();
    EXPECT_EQ("", f->txtCompany->text().toStdString());
    EXPECT_EQ("misc/cu_srch2 OTHER", opened.back().toStdString());
    EXPECT_FALSE(f->isReleased());
}

}  // namespace
}  // namespace torq::service::ui
