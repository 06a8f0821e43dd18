// The inspection master's selection screen.
#include "marketing/ui/in_setup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "marketing/in_setup.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

// Turns a report type and a chosen make and model type into one inspection report. The type comes
// in as the constructor's argument and sets the heading; Init fills the list once the application
// and session are there. The buttons lead to run, which builds the request, calls the calculation
// of the type, shows the report if it has rows, and closes the screen. The menu entries registered
// at the end supply the type as text.
QString in_setup::title(int type) {
    switch (type) {
        case 0:
            return QStringLiteral("Service Inspection Master (Type I)");
        case 1:
            return QStringLiteral("Service Inspection Master (Type II)");
        case 2:
            return QStringLiteral("Service Inspection Master (Type III)");
        default:
            return QStringLiteral("Service Inspection Master");
    }
}

in_setup::in_setup(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (argument) {
        bool number = false;
        const int t = argument->toInt(&number);
        const bool numeric =
            argument->typeId() == QMetaType::Int || argument->typeId() == QMetaType::LongLong ||
            argument->typeId() == QMetaType::Double || argument->typeId() == QMetaType::QString;
        // Text is accepted because the menu passes "0", "1" or "2"; "abc" fails the conversion and
        // gives 0. A number out of range, such as 7, is kept as it is, gets the general title and
        // is left for run to deal with.
        type_ = numeric && number ? t : 0;
    }
    auto* root = new QVBoxLayout(this);
    lblTitle = addPanelHead(*this, *root, "picturb.bmp", title(type_),
                            QStringLiteral("Change the appropriate boxes for the items you wish "
                                           "to execute"));
    auto* pick = new QHBoxLayout;
    // The doubled ampersand shows as one; a single one would mark a shortcut key, as the label has
    // a buddy.
    auto* label = new QLabel(QStringLiteral("Make && Model Type"));
    pick->addWidget(label);
    cboMakeModel = new framework::ui::ccombobox;
    cboMakeModel->setObjectName("cboMakeModel");
    cboMakeModel->setAccessibleName(QStringLiteral("Make & Model Type"));
    cboMakeModel->setMinimumContentsLength(30);
    label->setBuddy(cboMakeModel);
    pick->addWidget(cboMakeModel, 1);
    root->addLayout(pick);
    const auto buttons = addPanelButtons(
        *root, {{"cmdPreview", "Preview"}, {"cmdPrint", "Print"}, {"cmdExit", "Exit"}});
    cmdPreview = buttons[0];
    cmdPrint = buttons[1];
    cmdExit = buttons[2];
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool in_setup::Init() {
    // Both are dereferenced below, so Init fails here before the base class does any work.
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    fillMakeModelTypes(*cboMakeModel, *session(), g.gcdealercode.trimmed().toStdString(), false);
    return true;
}

void in_setup::run(bool preview) {
    const std::string layout = inspectionLayout(type_);
    // A type without a layout ends here, before any calculation is started.
    if (!app() || !session() || layout.empty()) {
        release();
        return;
    }
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    InspectionRequest request;
    request.company = g.gcdealercode.trimmed().toStdString();
    request.companyName = g.gcdealername.toStdString();
    request.address = g.gcaddress.toStdString();
    request.usa = g.gccountry.trimmed() == "USA";
    // With nothing chosen, type and typeName keep their defaults.
    if (!cboMakeModel->value().isEmpty()) {
        request.type = utf8::trimmed(cboMakeModel->value().toStdString());
        // The description after the code and its two blanks.
        const std::string shown = cboMakeModel->getcolumnvalue(1).toStdString();
        // For the code "ABC" the description starts at position 5, after three characters and two
        // blanks. A text of 5 bytes or fewer has no description; the size test also keeps substr
        // from throwing on a start past the end.
        request.typeName = shown.size() > request.type.size() + 2
                               ? utf8::trimmed(shown.substr(request.type.size() + 2))
                               : std::string();
    }
    {
        // Closes the calculation's cursors when the block is left, even by an exception. It is
        // declared before the calculation and lives past the preview, so the report can still read
        // its rows, and the cursors are closed before the screen is released.
        struct Closing {
            db::Session& data;
            ~Closing() { closeInspectionCursors(data); }
        } closing{data};
        // Every type but 0 and 1 falls to the last calculation, so this choice relies on the
        // layout test above.
        const long long rows = type_ == 0   ? printcalculationa(data, request)
                               : type_ == 1 ? printcalculationb(data, request)
                                            : printcalculationc(data, request);
        // Without rows no report opens and the screen just closes.
        if (rows > 0)
            stepAside(
                [&] { shell::ui::previewOrPrint(data, layout, preview, kInspectionResults); });
    }
    release();
}

void registerInSetup(framework::ui::FormRegistry& forms) {
    forms.add<in_setup>("misc/in_setup");
}

void addInSetupScreens(shell::ScreenRegistry& screens) {
    // Three entries share one form name and differ in title and argument; the constructor turns
    // the text back into the type.
    for (int type = 0; type < 3; ++type)
        screens.add({"Marketing", in_setup::title(type), 0, "misc/in_setup",
                     shell::MenuFamily::Both, QString::number(type)});
}

}  // namespace torq::marketing::ui
