// Cheques printed on each stock, read back from the PDF each output wrote:
// the sheet layout the company's letter picks, envelopes, the continuous
// line image, and the duplicate copy offered only under the company option.
#include "cheques/ui/cheque_output.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "framework/message_service.h"
#include "framework/ui/form_context.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/testing/read_back.h"

namespace torq::cheques::ui {
namespace {

namespace mb = framework::mb;

QString pdfText(const QString& file) {
    return QString::fromStdString(torq::testing::pdfText(file.toStdString()));
}

class ChequeOutputTest : public ::testing::Test {
  protected:
    ChequeOutputTest() {
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET, OTTAWA";
        context.app = &app;
        context.messages = &messages;
        for (auto* r : {&to.continuous, &to.sheets, &to.envelopes, &to.duplicate})
            r->destination = report::Destination::Pdf;
        to.continuous.fileName = file("continuous.pdf");
        to.sheets.fileName = file("sheets.pdf");
        to.envelopes.fileName = file("envelopes.pdf");
        to.duplicate.fileName = file("duplicate.pdf");
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    ~ChequeOutputTest() override { report::setMessageHook({}); }

    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }

    std::vector<ChequeRow> cheques() const {
        ChequeSource s;
        s.date = Date::fromYmd(2026, 12, 30);
        s.number = "004711";
        s.amount = Decimal::parse("1130.00");
        s.payee = "NORTHERN PARTS SUPPLY";
        s.address1 = "1200 INDUSTRIAL ROAD";
        s.address3 = "HAMILTON ON";
        s.memo = "DECEMBER STATEMENT";
        s.stub = "INV 1001 500.00\rINV 1002 630.00";
        s.batch = "000042";
        return {chequeRow(s, ValueSettings{}, true)};
    }

    report::OutputResult print(ChequeStock stock, const char* letter) {
        return printCheques(context, cheques(), stock, letter, LongStubLines::Wrap, ValueSettings{},
                            to);
    }

    QTemporaryDir dir;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormContext context;
    ChequeDestinations to;
};

TEST_F(ChequeOutputTest, EachStockPrintsThePayeeTheAmountAndTheWords) {
    struct Case {
        ChequeStock stock;
        const char* letter;
        const char* output;
        bool batchLine;
    };
    const Case cases[] = {
        {ChequeStock::SingleSheet, "a", "sheets.pdf", true},
        {ChequeStock::SingleSheet, "C", "sheets.pdf", true},
        {ChequeStock::Envelope, "", "envelopes.pdf", false},
        {ChequeStock::Continuous, "", "continuous.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output + std::string(" ") + c.letter);
        ASSERT_EQ(report::OutputResult::Done, print(c.stock, c.letter));
        const QString text = pdfText(dir.filePath(c.output));
        EXPECT_TRUE(text.contains("NORTHERN PARTS SUPPLY")) << text.toStdString();
        EXPECT_TRUE(text.contains("ONE THOUSAND ONE HUNDRED and THIRTY")) << text.toStdString();
        EXPECT_TRUE(text.contains("12/30/2026")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.stock == ChequeStock::Continuous ? "$**1130.00" : "$****1,130.00"))
            << text.toStdString();
        EXPECT_EQ(c.batchLine, text.contains("#000042")) << text.toStdString();
        QFile::remove(dir.filePath(c.output));
    }
    EXPECT_TRUE(messages.shown.empty()) << "no duplicate copy without the company option";
}

// The preview is called what it shows, on every stock, never by the name of
// the layout the company's letter picked.
TEST_F(ChequeOutputTest, ThePreviewIsTitledChecksOnEveryStock) {
    for (auto* r : {&to.continuous, &to.sheets, &to.envelopes})
        r->destination = report::Destination::Preview;
    for (const auto& [stock, letter] : {std::pair{ChequeStock::SingleSheet, ""},
                                        std::pair{ChequeStock::SingleSheet, "C"},
                                        std::pair{ChequeStock::Envelope, ""},
                                        std::pair{ChequeStock::Continuous, ""}}) {
        SCOPED_TRACE(letter);
        QString title;
        QTimer::singleShot(0, [&title] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                title = shown->windowTitle();
                shown->close();
            }
        });
        ASSERT_EQ(report::OutputResult::Done, print(stock, letter));
        EXPECT_EQ(QString("Checks"), title);
    }
}

TEST_F(ChequeOutputTest, TheDuplicateCopyIsOfferedUnderTheCompanyOptionAfterSheetsAndEnvelopes) {
    app.appGlobals.gccompaccessoptions = QString(170, '0') + "1";
    messages.expect("DO YOU WISH TO PRINT DUPLICATE | COPY OF PRINTED CHECKS", mb::kAnswerNo);
    ASSERT_EQ(report::OutputResult::Done, print(ChequeStock::SingleSheet, "A"));
    EXPECT_FALSE(QFile::exists(dir.filePath("duplicate.pdf")));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString("Question?"), messages.shown[0].title);
    EXPECT_EQ(mb::kYesNo | mb::kQuestion | mb::kDefaultSecond, messages.shown[0].type);

    messages.expect("DUPLICATE", mb::kAnswerYes);
    ASSERT_EQ(report::OutputResult::Done, print(ChequeStock::Envelope, ""));
    const QString copy = pdfText(dir.filePath("duplicate.pdf"));
    EXPECT_TRUE(copy.contains("DUPLICATE | COPY OF PRINTED CHECKS FOR INTERNAL USE")) << copy.toStdString();
    EXPECT_TRUE(copy.contains("MAPLE LEAF MOTORS"));
    EXPECT_TRUE(copy.contains("NORTHERN PARTS SUPPLY"));
    EXPECT_TRUE(copy.contains("INV 1002 630.00"));

    // Continuous forms are never followed by the question.
    ASSERT_EQ(report::OutputResult::Done, print(ChequeStock::Continuous, ""));
    EXPECT_EQ(2u, messages.shown.size());
}

TEST_F(ChequeOutputTest, NoStockOrNoChequePrintsNothing) {
    EXPECT_EQ(report::OutputResult::Empty, print(ChequeStock::None, "A"));
    EXPECT_EQ(report::OutputResult::Empty,
              printCheques(context, {}, ChequeStock::SingleSheet, "A", LongStubLines::Cut,
                           ValueSettings{}, to));
    for (const char* f : {"continuous.pdf", "sheets.pdf", "envelopes.pdf", "duplicate.pdf"})
        EXPECT_FALSE(QFile::exists(dir.filePath(f))) << f;
}

}  // namespace
}  // namespace torq::cheques::ui
