// The advertising letters' screen.
#include "marketing/ui/le4setup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/company_key_rows.h"
#include "framework/ui/form_registry.h"
#include "marketing/advertising_letters.h"
#include "marketing/letter_rows.h"
#include "marketing/ui/journal_panel.h"
#include "marketing/ui/mk3form.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

// Builds the advertising letter screen, fills it from the company's tables and turns the chosen
// template into previewed letters. The constructor lays out the widgets and connects Print and
// Exit; Init needs the application and the session, and loads the letter codes and the record
// grid. print() takes the chosen code, has le4setupLetters build the rows and hands them to the
// previewer layout by layout, reading neither the grid nor the sort box.
frmLetter4::frmLetter4(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setMinimumWidth(720);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", QStringLiteral("Advertising Letters"),
                 QStringLiteral("Check off the appropriate boxes for the items you wish to execute"));
    auto* grid = new QGridLayout;
    // Makes a captioned combo box on the given grid row. Neither the label nor the box has a
    // parent yet; Qt makes them children of the form when the grid joins the root layout, so the
    // form then owns them.
    const auto combo = [&](const char* caption, const char* name, int row) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        auto* box = new QComboBox;
        box->setObjectName(name);
        box->setMinimumContentsLength(36);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    cmbLetterCode = combo("Letter Code", "cmbLetterCode", 0);
    cmbSort = combo("Sort By", "cmbSort", 1);
    for (const char* s : {"Postal Code", "Last Name", "First Name", "V.I.N."})
        cmbSort->addItem(QString::fromLatin1(s));
    root->addLayout(grid);
    auto* listLabel = new QLabel(QStringLiteral("List of Records"));
    root->addWidget(listLabel);
    cmbQuery = new framework::ui::cgrid(this);
    cmbQuery->setObjectName("cmbQuery");
    cmbQuery->setAccessibleName(QStringLiteral("List of Records"));
    cmbQuery->setMinimumHeight(160);
    listLabel->setBuddy(cmbQuery);
    root->addWidget(cmbQuery);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char* caption, const char* name, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(name);
        if (tip) b->setToolTip(QString::fromLatin1(tip));
        buttons->addWidget(b);
        return b;
    };
    cmdPrint = button("Print", "cmdPrint", "Preview letters");
    cmdExport = button("Export", "cmdExport", "Print letters");
    cmdList = button("List", "cmdList", "List of customers");
    cmdExit = button("Exit", "cmdExit", nullptr);
    cmdExport->setEnabled(false);
    cmdList->setEnabled(false);
    root->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Returns false before a table is touched when the application, the session or the base class's
// Init fails, so the lines after these tests can use app() and session() without asking again.
bool frmLetter4::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    // The dealer code is trimmed and then filled with blanks to five characters for the grid's
    // company key: "AB" becomes "AB" and three blanks.
    const std::string company = utf8::padRight(utf8::trim(g.gcdealercode.toStdString()), 5);
    fillLetterCodes(*cmbLetterCode, *session(), g.gcdealercode.toStdString());
    session()->setDeleted(true);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"mk302", "First Name"}, {"mk303", "Middle Initials"}, {"mk304", "Last Name"},
        {"mk309", "Address Line I"}, {"mk311", "City"}, {"mk312", "Province"},
        {"mk314", "Postal Code"}};
    // columns and fields are filled in one pass over the pairs above, so both hold the fields in
    // the same order. A new column needs only a new pair there. Each column is read-only: the list
    // can be looked at but not edited.
    QList<framework::ui::cgridcolumn> columns;
    std::vector<std::string> fields;
    for (const auto& [field, caption] : shown) {
        framework::ui::cgridcolumn c{field, caption};
        c.readOnly = true;
        columns << c;
        fields.push_back(field);
    }
    cmbQuery->setRowSource(std::make_shared<framework::ui::CompanyKeyRows>(
                               *session(),
                               framework::ui::CompanyKeyOrder{"mk003", "le4setup_records", "MK003A",
                                                              "mk300", "mk304", 20},
                               company, fields),
                           columns);
    return true;
}

void frmLetter4::print() {
    if (!app() || !session()) return;
    // The code is the item's data, not its visible text. With no item chosen, currentData() is an
    // invalid QVariant that becomes an empty string, so the test below also covers that case and
    // leaves the screen open.
    const std::string code = cmbLetterCode->currentData().toString().trimmed().toStdString();
    if (code.empty()) return;
    const framework::AppGlobals& g = app()->globals();
    // One allowed option out of 19, 20 and 21 is enough: with only 20 allowed the flag is true.
    const bool pictureOptions = framework::optionAllowed(g.gccompaccessoptions, 19) ||
                                framework::optionAllowed(g.gccompaccessoptions, 20) ||
                                framework::optionAllowed(g.gccompaccessoptions, 21);
    db::Session& data = *session();
    const AdvertisingLetters letters =
        le4setupLetters(data, g.gcdealercode.trimmed().toStdString(), code, pictureOptions,
                        g.gccompaccessoptions.toStdString());
    // An empty result skips the preview but not the rest: the note below still reports it and the
    // screen still closes.
    if (!letters.rows.empty())
        stepAside([&] {
            forEachLetterLayout(data, letters.rows, false, letters.picture,
                                [&](const std::string& layout) {
                                    shell::ui::previewOrPrint(data, layout, true, kResults);
                                });
        });
    // Said on the status bar, where it stays once the screen has closed.
    note(letters.rows.empty()
             ? QStringLiteral("No advertising letter to print: the marketing list is empty.")
             : QStringLiteral("Advertising letters made: %1.").arg(letters.rows.size()));
    // Reached after a preview and after an empty list alike; the early returns above leave the
    // screen open.
    release();
}

// Registers two forms. Forms are opened by these strings, so a changed name must be changed at its
// callers too.
void registerLe4SetupForms(framework::ui::FormRegistry& forms) {
    forms.add<frmLetter4>("misc/le4setup");
    forms.add<mk3form>("mk3form");
}

}  // namespace torq::marketing::ui
