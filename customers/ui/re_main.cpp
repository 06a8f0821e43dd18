// The reminder agenda: the list of notes and its five buttons.
#include "customers/ui/re_main.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// The first line of a note, for the list.
QString firstLine(const std::string& note) {
    const QString text = toQt(note).trimmed();
    return text.section(QRegularExpression("[\r\n]"), 0, 0);
}

}  // namespace

RE_MAIN::RE_MAIN(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("RE_MAIN");
    setWindowTitle("Reminder Agenda");
    lAutoCenter = true;
    lstNotes = new clistbox(this);
    lstNotes->setObjectName("lstNotes");
    lstNotes->boundColumn = 7;
    lstNotes->setVisibleRows(14);
    lstNotes->setMinimumWidth(760);
    const auto button = [&](const char* caption, const char* name) {
        auto* b = new ccommandbutton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdCreate = button("Create", "cmdCreate");
    cmdModify = button("Modify", "cmdModify");
    cmdDelete = button("Delete", "cmdDelete");
    cmdInquiry = button("Inquiry", "cmdInquiry");
    cmdClose = button("Close", "cmdClose");
    connect(cmdCreate, &QPushButton::clicked, this, [this] { create(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { modify(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { remove(); });
    connect(cmdInquiry, &QPushButton::clicked, this, [this] { inquiry(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
    connect(lstNotes, &QTreeWidget::itemDoubleClicked, this, [this] { inquiry(); });
    auto* buttons = new QHBoxLayout;
    for (ccommandbutton* b : {cmdCreate, cmdModify, cmdDelete, cmdInquiry}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstNotes);
    layout->addLayout(buttons);
}

bool RE_MAIN::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    session()->setDeleted(true);
    refreshList();
    return true;
}

void RE_MAIN::refreshList() {
    notes_ = agenda_notes(*session(), company_, app()->globals().gcid.toStdString());
    ValueSettings dates = session()->valueSettings();
    dates.century = true;
    QList<QStringList> rows;
    for (const ReminderNote& n : notes_)
        rows << QStringList{toQt(dtoc(n.date, dates)),
                            n.userId.empty() ? QString("Everybody") : toQt(n.userId),
                            toQt(n.customer),
                            firstLine(n.note),
                            toQt(n.re105),
                            toQt(n.re106),
                            QString::number(n.recno)};
    lstNotes->setRows(rows);
    lstNotes->setColumnCount(7);
    lstNotes->setHeaderLabels({"Date", "For", "Customer", "Note", "Status", "Code", ""});
    lstNotes->hideColumn(6);
}

void RE_MAIN::choose(int row) {
    if (row < 0 || row >= lstNotes->topLevelItemCount()) return;
    lstNotes->setCurrentItem(lstNotes->topLevelItem(row));
}

long long RE_MAIN::chosen() const {
    QTreeWidgetItem* item = lstNotes->currentItem();
    if (!item) return 0;
    const int row = lstNotes->indexOfTopLevelItem(item);
    if (row < 0 || size_t(row) >= notes_.size()) return 0;
    return notes_[size_t(row)].recno;
}

void RE_MAIN::openNote(long long recno, const QString& mode) {
    QVariant arguments = QVariantList{recno, mode};
    DoForm(context(), "misc/re_lu", arguments);
    refreshList();
}

void RE_MAIN::create() {
    openNote(0, "CREATE");
}

void RE_MAIN::modify() {
    if (const long long recno = chosen()) openNote(recno, "MODIFY");
}

void RE_MAIN::inquiry() {
    if (const long long recno = chosen()) openNote(recno, "INQUIRY");
}

void RE_MAIN::remove() {
    const long long recno = chosen();
    if (recno == 0) return;
    QVariant arguments = QVariantList{recno, QString("DELETE")};
    DoForm(context(), "misc/re_lu", arguments);
    if (messages().messageBox("Delete this reminder?",
                              mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                              "Reminder") == mb::kAnswerYes)
        remove_reminder(*session(), recno);
    refreshList();
}

void registerReMainForm(FormRegistry& forms) {
    forms.add<RE_MAIN>("RE_MAIN");
    // As the main toolbar's reminders button opens it.
    forms.opening("RE_MAIN", "main toolbar: 0, 0, 0", QVariant(QVariantList{0, 0, 0}));
}

}  // namespace torq::customers::ui
