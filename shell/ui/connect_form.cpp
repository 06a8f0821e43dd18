// The Connect form.
#include "shell/ui/connect_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/ui/company_forms.h"
#include "shell/user_lists.h"

namespace torq::shell::ui {

void warnWithoutCompanyLocation(framework::ui::cbaseform& form) {
    if (form.session() && locationTableEmpty(*form.session()))
        form.messages().messageBox(
            "Please ensure that your CONNECT information in SETUP is properly defined",
            framework::mb::kOk, form.windowTitle());
}

namespace {

using namespace framework::ui;

constexpr std::array<const char*, kLocationCount> kCompanyCaptions = {
    "Company I", "Company II", "Company III", "Company IV", "Company V"};
constexpr const char* kWarning = "Warning";
constexpr QSize kPictureSize(96, 32);

QString boxText(const ctextbox* box) {
    const auto value = box->value();
    return value && value->isText() ? QString::fromStdString(value->asString()).trimmed()
                                    : QString();
}

void setBoxText(ctextbox* box, const QString& text) {
    box->setValue(Value::character(text.toStdString()));
}

// Shows a company header picture scaled into its box, keeping its
// proportions; a file that is no picture leaves the box empty.
void showPicture(cimage* image, const QString& file) {
    QPixmap picture;
    if (!file.isEmpty() && picture.load(file))
        image->setPixmap(
            picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        image->clear();
    image->setVisible(true);
}

}  // namespace

de_setup::de_setup(const FormContext& context, QVariant*)
    : cbaseform(context), pages_(new cpageframe(this)) {
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setWindowTitle("Connect...");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pages_->setObjectName("pgOptions");
    QWidget* page = pages_->addPage("Connect Information");
    QWidget* copy = pages_->addPage("Copy Database");
    copy->setEnabled(false);
    pages_->setTabEnabled(1, false);

    auto* grid = new QGridLayout(page);
    grid->addWidget(
        new clabel(" Please select the connection location of your Company database ", page), 0, 0,
        1, 5);
    grid->addWidget(new clabel(" Press SAVE to connect to your selected connection ", page), 1, 0,
                    1, 5);
    grid->addWidget(new clabel("Company Name", page), 2, 1);
    grid->addWidget(new clabel("Directory Path of DataBase", page), 2, 2);
    boxes_[0] =
        new ccheckbox("{Default}  Directory Path of DataBase Located in LOCAL Computer", page);
    boxes_[0]->setObjectName("chkDefault");
    grid->addWidget(boxes_[0], 3, 0, 1, 5);
    for (int n = 1; n <= kLocationCount; ++n) {
        const QString number = QString::number(n);
        boxes_[n] = new ccheckbox(kCompanyCaptions[n - 1], page);
        boxes_[n]->setObjectName("chkNet" + number);
        names_[n - 1] = new ctextbox(page);
        names_[n - 1]->setObjectName("txt_comp_desc" + number);
        names_[n - 1]->setValueType(Type::Character, 45);
        names_[n - 1]->setInputMaskText(QString(45, 'X'));
        paths_[n - 1] = new ctextbox(page);
        paths_[n - 1]->setObjectName("txt_NetworkPath" + number);
        paths_[n - 1]->setValueType(Type::Character, kPathWidth);
        paths_[n - 1]->setReadOnly(true);
        paths_[n - 1]->setEnabled(false);
        paths_[n - 1]->setMinimumWidth(280);
        pickers_[n - 1] = new ccommandbutton("...", page);
        pickers_[n - 1]->setObjectName("cmdGetNet" + number);
        // Each row's boxes are known by the row's check box.
        names_[n - 1]->setAccessibleName(QString("Company Name: ") + kCompanyCaptions[n - 1]);
        paths_[n - 1]->setAccessibleName(QString("Directory Path: ") + kCompanyCaptions[n - 1]);
        pickers_[n - 1]->setAccessibleName(QString("Choose the directory: ") +
                                           kCompanyCaptions[n - 1]);
        pictures_[n - 1] = new cimage(page);
        pictures_[n - 1]->setObjectName("imgCompanyHeader" + number);
        pictures_[n - 1]->setFixedSize(kPictureSize);
        pictures_[n - 1]->setVisible(false);
        grid->addWidget(boxes_[n], 3 + n, 0);
        grid->addWidget(names_[n - 1], 3 + n, 1);
        grid->addWidget(paths_[n - 1], 3 + n, 2);
        grid->addWidget(pickers_[n - 1], 3 + n, 3);
        grid->addWidget(pictures_[n - 1], 3 + n, 4);
        connect(pickers_[n - 1], &QPushButton::clicked, this, [this, n] { pickFolder(n); });
    }
    for (int box = 0; box <= kLocationCount; ++box)
        connect(boxes_[box], &QCheckBox::clicked, this, [this, box] { tick(box); });

    auto* buttons = new QHBoxLayout;
    for (int n = 1; n <= 3; ++n) {
        lists_[n - 1] = new ccommandbutton(QString("Additional Companies #%1").arg(n), page);
        lists_[n - 1]->setObjectName(QString("Command%1").arg(n));
        connect(lists_[n - 1], &QPushButton::clicked, this, [this, n] { openAdditionalList(n); });
        buttons->addWidget(lists_[n - 1]);
    }
    buttons->addStretch();
    save_ = new ccommandbutton("Save", page);
    save_->setObjectName("Cmd_SetDefault");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    grid->addLayout(buttons, 4 + kLocationCount, 0, 1, 5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

bool de_setup::Init() {
    if (!cbaseform::Init()) return false;
    if (!administratorSignedIn(context())) {
        messages().messageBox(
            "YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY CHANGE THE "
            "COMPANY CONNECTION",
            framework::mb::kExclamation, kWarning);
        return false;
    }
    if (!session()) return false;
    readLocations();
    // A remembered additional choice opens its list at once, as its button
    // does; choosing an entry there connects without showing this form.
    if (ticked() == 0 && readLocationList(*session()).company == 0) {
        for (int n = 1; n <= 3; ++n) {
            if (readAdditionalList(*session(), kAdditionalLists[n - 1]).company == 0) continue;
            openAdditionalList(n);
            if (isReleased()) return false;
            break;
        }
    }
    return true;
}

void de_setup::readLocations() {
    db::Session& data = *session();
    const LocationList list = readLocationList(data);
    oldDataFolder_ = connectedDataFolder(data);
    const db::Installation& installation = data.location().installation();
    for (int n = 1; n <= kLocationCount; ++n) {
        setBoxText(names_[n - 1], list.names[n - 1]);
        setBoxText(paths_[n - 1], list.paths[n - 1]);
        if (list.paths[n - 1].isEmpty()) continue;
        if (const auto company = readLocationCompany(installation, list.paths[n - 1])) {
            setBoxText(names_[n - 1], company->name);
            showPicture(pictures_[n - 1], company->picture);
        }
    }
    tick(list.company >= 1 && list.company <= kLocationCount ? list.company : 0);
}

int de_setup::ticked() const {
    for (int box = 0; box <= kLocationCount; ++box)
        if (boxes_[box]->isChecked()) return box;
    return -1;
}

void de_setup::tick(int box) {
    for (int b = 0; b <= kLocationCount; ++b) boxes_[b]->setChecked(b == box);
}

void de_setup::pickFolder(int n) {
    ctextbox* path = paths_[n - 1];
    const QString chosen = storedLocation(
        session()->location().installation(),
        chooserDialogs().directory(this, "Directory Path of DataBase", boxText(path)));
    if (!holdsCompany(session()->location().installation(), chosen)) {
        messages().messageBox("The DIRECTORY selected does not contain the DATABASE",
                              framework::mb::kExclamation, kWarning);
        return;
    }
    setBoxText(path, chosen);
}

void de_setup::openAdditionalList(int n) {
    const QString table = kAdditionalLists[n - 1];
    if (ticked() >= 0) setAdditionalChoice(*session(), table, 0);
    QVariant argument = table;
    DoForm(context(), "misc/co_setup", argument);
    if (readAdditionalList(*session(), table).company == 0) return;
    // The entry is the choice: connect at once, as though Save was pressed.
    tick(-1);
    save();
}

bool de_setup::save() {
    ConnectRequest request;
    for (int n = 1; n <= kLocationCount; ++n) {
        request.names[n - 1] = boxText(names_[n - 1]);
        request.paths[n - 1] = boxText(paths_[n - 1]);
    }
    request.ticked = ticked();
    const ConnectOutcome outcome = saveConnection(*session(), request);
    if (!outcome.saved) {
        messages().messageBox(outcome.message, framework::mb::kExclamation, kWarning);
        return false;
    }
    framework::capplication* app = this->app();
    if (app) app->globals().gcdirectorypathdata = outcome.searchPath;
    release();
    if (app && outcome.dataFolder != oldDataFolder_) {
        // Every company global and every open table belong to the old
        // company: sign out and in again once this form is gone.
        QPointer<framework::capplication> signedIn(app);
        QTimer::singleShot(0, app, [signedIn] {
            if (signedIn && signedIn->cleanup()) signedIn->globals().glonetimeshot = false;
        });
    }
    return true;
}

}  // namespace torq::shell::ui
