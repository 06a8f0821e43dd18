// Test support for the history screens of the copies, the void and the
// sales analysis: a temporary company with the service, customer,
// receivable and audit tables, the application globals of one company, the
// forms registered, and small writers of closed documents and receivables.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::service::ui::testing {

inline constexpr const char* kCompany = "SVC";
inline constexpr const char* kOtherCompany = "SVCX";

// The tables of the test company.
std::shared_ptr<db::Catalogue> historyCatalogue();

Value text(const std::string& s);
Value num(const char* s);
Value whole(long long n);
Date day(int y, int m, int d);

// What a preview showed: the layout and the document number of the print
// cursors.
struct Shown {
    std::string layout, number;
};

class HistoryScreensTest : public ::testing::Test {
  protected:
    HistoryScreensTest();
    ~HistoryScreensTest() override;

    long long put(const std::string& table, const db::FieldValues& values);
    // A closed document of the history with `labour` labour lines and
    // `parts` parts lines; `more` adds or replaces header fields.
    void document(const std::string& number, Date closed, const db::FieldValues& more = {},
                  int labour = 1, int parts = 0, const std::string& company = kCompany);
    // A receivable line of a document ("  0" the document itself).
    void receivable(const std::string& number, const std::string& customer, const char* line,
                    const char* amount, const std::string& table = "ar001");
    // Live rows of a table meeting a condition (empty: every live row).
    long long count(const std::string& table, const std::string& condition = {});
    // All rows of a table, deleted ones included.
    long long allRows(const std::string& table);

    template <class Form>
    Form* start(Form* f) {
        closeForm();
        if (!f->start()) {
            delete f;
            return nullptr;
        }
        f->show();
        form = f;
        return f;
    }
    void closeForm();
    // Registers `name` as a form that opens, records its argument in
    // `opened` and closes at once with `answer`.
    void answerWith(const QString& name, const QString& answer);
    // A previewer that records what it shows.
    std::function<void(const std::string&, const std::string&)> recorder();

    QTemporaryDir dir;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    QPointer<framework::ui::cbaseform> form;
    std::vector<Shown> shown;
    QStringList opened;
};

}  // namespace torq::service::ui::testing
