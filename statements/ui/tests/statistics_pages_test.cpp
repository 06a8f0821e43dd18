// The forms of the four makers as a user meets them: the six pages with the
// boxes of their layout, each bound to its field and reached by Tab in the
// layout's order, every page fitting a 1024 x 768 screen; integratefield
// adding through a box of the form; and a KIA form leaving the fields it
// does not show as they are stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <set>
#include <vector>

#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/layout_check.h"
#include "statements/ui/tests/support/statistics_form_fixture.h"

namespace torq::statements::ui {
namespace {

using namespace testing;
using framework::ui::ctextbox;

struct Maker {
    const char* form;
    const StatisticsLayout* layout;
};

std::vector<Maker> makers() {
    return {{kGenericStatisticsForm, &standardLayout()},
            {kKiaStatisticsForm, &kiaLayout()},
            {kMazdaStatisticsForm, &mazdaLayout()},
            {kSuzukiStatisticsForm, &standardLayout()}};
}

// The page (1 to 6) a widget stands on; 0 when on none.
int pageOf(const QWidget* w) {
    for (const QWidget* up = w; up; up = up->parentWidget()) {
        const QString name = up->objectName();
        if (name.size() == 5 && name.startsWith("Page")) return name.mid(4).toInt();
    }
    return 0;
}

TEST_F(StatisticsFormTest, EachFormShowsTheBoxesOfItsLayoutOnItsSixPages) {
    for (const Maker& m : makers()) {
        SCOPED_TRACE(m.form);
        StatisticsForm* form = open(m.form, QVariantList{1, 0});
        ASSERT_NE(nullptr, form);
        ASSERT_EQ(6, form->Pageframe1->count());
        const std::vector<std::string>& captions = statisticsPageCaptions();
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(QString::fromStdString(captions[size_t(p)]),
                      form->Pageframe1->pageCaption(p + 1));
        // Every box named txtFS and three digits is one of the layout's, on
        // its page, bound to its field.
        std::set<int> shown;
        for (ctextbox* box : form->findChildren<ctextbox*>()) {
            const QString name = box->objectName();
            if (!name.startsWith("txtFS")) continue;
            const int number = name.mid(5).toInt();
            const StatisticsField* f = m.layout->field(number);
            ASSERT_NE(nullptr, f) << name.toStdString();
            shown.insert(number);
            EXPECT_EQ(m.layout->blocks[size_t(f->block)].page, pageOf(box)) << number;
            EXPECT_EQ(QString("fs000.fs%1").arg(number), box->controlSource());
            EXPECT_EQ(Type::Numeric, box->valueType());
            EXPECT_FALSE(box->hasOwnMask());
        }
        EXPECT_EQ(m.layout->fields.size(), shown.size());
        // Each page's frames show its blocks' headings as written ("F&I
        // DEPARTMENT", not an underlined I).
        std::map<int, std::multiset<QString>> framed, headed;
        for (const QGroupBox* group : form->findChildren<QGroupBox*>()) {
            QString title = group->title();
            title.replace("&&", QString(QChar(1)));
            title.remove('&');
            title.replace(QChar(1), '&');
            framed[pageOf(group)].insert(title);
        }
        for (const StatisticsBlock& b : m.layout->blocks)
            if (!b.continues) headed[b.page].insert(QString::fromStdString(b.heading));
        EXPECT_EQ(headed, framed);
        // Tab goes from box to box in the layout's order, the date boxes
        // and the button passed over.
        ctextbox* first = form->statisticBox(m.layout->fields.front().number);
        first->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (size_t i = 1; i < m.layout->fields.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(form->statisticBox(m.layout->fields[i].number), QApplication::focusWidget())
                << "after fs" << m.layout->fields[i - 1].number;
        }
        form->release();
    }
}

TEST_F(StatisticsFormTest, EveryPageOfEachFormFitsTheSmallestScreen) {
    // TORQ_STATISTICS_SHOTS names a folder for pictures of the pages.
    const QString shots = qEnvironmentVariable("TORQ_STATISTICS_SHOTS");
    for (const Maker& m : makers()) {
        SCOPED_TRACE(m.form);
        QVariant argument = QVariantList{1, 0};
        auto* form = static_cast<StatisticsForm*>(forms.create(m.form, context, &argument));
        opened << form;
        ASSERT_TRUE(form->start());
        const QStringList faults = framework::testing::layoutFaultsOnScreen(form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            form->resize(form->size().boundedTo(QSize(1024, 740)));
            for (int p = 0; p < 6; ++p) {
                form->Pageframe1->setCurrentIndex(p);
                QCoreApplication::processEvents();
                form->grab().save(QString("%1/%2-page%3.png")
                                      .arg(shots, QString(m.form).section('/', 1))
                                      .arg(p + 1));
            }
        }
        form->release();
    }
}

TEST_F(StatisticsFormTest, IntegratefieldAddsOneThroughTheBoxOfTheAccountsField) {
    const struct {
        const char* form;
        std::vector<const char*> accounts;
        std::map<int, long long> expected;  // fields that changed
    } cases[] = {
        {kGenericStatisticsForm, {"380", "300A", "3000", "302"}, {{284, 1}, {252, 1}}},
        {kKiaStatisticsForm,
         {"4000    ", "4000A", " 4000", "4300", "4300", "4300", "4200", "4035", "6820"},
         {{234, 1}, {242, 3}, {299, 1}, {268, 1}}},
        {kMazdaStatisticsForm,
         {"380", "302", "333", "342", "311", "305", "328"},
         {{284, 1}, {260, 1}, {261, 1}, {296, 1}}},
    };
    int period = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ++period;
        setStored("TY", period, {{242, 10}});
        StatisticsForm* form = open(c.form, QVariantList{period, 0});
        ASSERT_NE(nullptr, form);
        for (const char* account : c.accounts) form->integratefield(account);
        for (int f = kFirstStatistic; f <= kLastStatistic; ++f) {
            const long long before = f == 242 ? 10 : 0;
            const auto it = c.expected.find(f);
            const long long added = it == c.expected.end() ? 0 : it->second;
            EXPECT_EQ(n(before + added), stored("TY", period, f)) << "fs" << f;
            if (ctextbox* box = form->statisticBox(f)) {
                EXPECT_EQ(Value::numeric(n(before + added)), box->value().value()) << "fs" << f;
            }
        }
        form->release();
    }
}

TEST_F(StatisticsFormTest, AKiaFormLeavesTheFieldsItDoesNotShowAsStored) {
    std::map<int, long long> hidden;
    for (int f = 111; f <= 120; ++f) hidden[f] = f;
    for (int f = 274; f <= 298; ++f) hidden[f] = f;
    setStored("TY", 9, hidden);
    StatisticsForm* form = open(kKiaStatisticsForm, QVariantList{9, 0});
    ASSERT_NE(nullptr, form);
    for (const auto& [f, v] : hidden) EXPECT_EQ(nullptr, form->statisticBox(f)) << f;
    for (const SalesAccount& row : kiaLayout().salesAccounts)
        form->integratefield(QString::fromStdString(row.account));
    EXPECT_TRUE(typeInto(form->statisticBox(110), "4", form->statisticBox(121)));
    form->close();
    for (const auto& [f, v] : hidden) EXPECT_EQ(n(v), stored("TY", 9, f)) << "fs" << f;
    EXPECT_EQ(n(4), stored("TY", 9, 110));
    EXPECT_EQ(n(1), stored("TY", 9, 273));
}

}  // namespace
}  // namespace torq::statements::ui
