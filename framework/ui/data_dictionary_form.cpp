// The Data Dictionary screen.
#include "framework/ui/data_dictionary_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

using dictionary::Var;

// Lets an administrator look up, show, print and validate dictionary objects and create or drop
// extension properties. The screen holds no dictionary logic: each button gathers the controls'
// values, wraps them in Var and calls the meta manager behind meta_. Init() must settle that
// pointer before build() runs, because build() fills the manager lists and the debug box from it.
// Outcomes go to the status label or a message box, and the property list is read again after each
// create or drop attempt.
constexpr const char* kWarning = "Warning";
const char* const kAllManagers = "All managers";

// The lists take rows of columns, so each value becomes a row with one cell: "AUTO", "QXSYS" gives
// two rows.
QList<QStringList> oneColumn(const QStringList& values) {
    QList<QStringList> rows;
    for (const QString& v : values) rows << QStringList{v};
    return rows;
}

// The supervisor test comes first and needs no security object, so a supervisor gets in even when
// oSecurity() is null. Anyone else needs that object to report administrator rights; without an
// application the answer is no.
bool administrator(const FormContext& context) {
    const capplication* app = context.app;
    if (!app) return false;
    if (isSupervisor(app->globals().gcid)) return true;
    return app->oSecurity() && app->oSecurity()->lAdministrator();
}

}  // namespace

frmDataDictionary::frmDataDictionary(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setWindowTitle("Data Dictionary");
    setRetVal(true);
}

frmDataDictionary::~frmDataDictionary() = default;

// The order matters: rights are checked before a meta manager is looked up or made, build() needs
// meta_, and refreshProperties() needs the list that build() creates. Each false return leaves the
// screen unbuilt.
bool frmDataDictionary::Init() {
    if (!cbaseform::Init()) return false;
    if (!administrator(context())) {
        messages().messageBox(
            "YOU MAY NOT PROCEED: ONLY AN ADMINISTRATOR MAY USE THE DATA DICTIONARY",
            mb::kExclamation, kWarning);
        return false;
    }
    // meta_ only points. It refers either to the application's manager, which this form must not
    // delete, or to the one held by own_, which lives as long as the form.
    meta_ = dictionary::metaManagerOf(app());
    if (!meta_) {
        messages().messageBox("The data dictionary is not available.", mb::kExclamation, kWarning);
        if (!context().location) return false;
        // Made again in debug mode, the meta manager tells what it lacks.
        own_ = dictionary::MetaMgr::create(*context().location, &messages(), Var(true));
        if (!own_) return false;
        meta_ = own_.get();
    }
    build();
    refreshProperties();
    return true;
}

// Creates the three boxes and the bottom row, fills the manager lists and connects the buttons
// last. Called once from Init(); a second call would create all the controls again.
void frmDataDictionary::build() {
    auto* layout = new QVBoxLayout(this);

    auto* objectBox = new QGroupBox("Object", this);
    auto* objectForm = new QGridLayout(objectBox);
    cboContainer = new ccombobox(objectBox);
    cboContainer->setObjectName("cboContainer");
    cboContainer->setRows(oneColumn({"AUTO", "QXSYS"}));
    cboContainer->setValue("AUTO");
    cboObjectType = new ccombobox(objectBox);
    cboObjectType->setObjectName("cboObjectType");
    cboObjectType->setRows(
        oneColumn({"Field", "Table", "Index", "View", "Relation", "Database", "Connection"}));
    cboObjectType->setValue("Field");
    txtObjectName = new ctextbox(objectBox);
    txtObjectName->setObjectName("txtObjectName");
    txtObjectName->setPlaceholderText("table.field, parent, child ...");
    spnRowId = new cspinner(objectBox);
    spnRowId->setObjectName("spnRowId");
    spnRowId->setDecimals(0);
    // The top is the largest signed 32-bit number. The spinner works with doubles, which hold
    // every whole number in this range exactly, so the casts back to an integer in showRow() and
    // printRow() lose nothing.
    spnRowId->setRange(0, 2147483647);
    auto* find = new ccommandbutton("Find", objectBox);
    find->setObjectName("cmdFind");
    auto* tag = new ccommandbutton("Give an Id", objectBox);
    tag->setObjectName("cmdTag");
    auto* show = new ccommandbutton("Show", objectBox);
    show->setObjectName("cmdShow");
    auto* print = new ccommandbutton("Print", objectBox);
    print->setObjectName("cmdPrint");
    objectForm->addWidget(new clabel("Container", objectBox), 0, 0);
    objectForm->addWidget(cboContainer, 0, 1);
    objectForm->addWidget(new clabel("Type", objectBox), 0, 2);
    objectForm->addWidget(cboObjectType, 0, 3);
    objectForm->addWidget(new clabel("Object", objectBox), 1, 0);
    objectForm->addWidget(txtObjectName, 1, 1, 1, 3);
    objectForm->addWidget(find, 1, 4);
    objectForm->addWidget(tag, 1, 5);
    objectForm->addWidget(new clabel("Row id", objectBox), 2, 0);
    objectForm->addWidget(spnRowId, 2, 1);
    objectForm->addWidget(show, 2, 4);
    objectForm->addWidget(print, 2, 5);
    layout->addWidget(objectBox);

    auto* validateBox = new QGroupBox("Validate", this);
    auto* validateForm = new QGridLayout(validateBox);
    cboValidateManager = new ccombobox(validateBox);
    cboValidateManager->setObjectName("cboValidateManager");
    chkPass1 = new ccheckbox("Critical information and tags", validateBox);
    chkPass1->setObjectName("chkPass1");
    chkPass2 = new ccheckbox("Orphaned metadata", validateBox);
    chkPass2->setObjectName("chkPass2");
    chkPass3 = new ccheckbox("Pack the extension tables", validateBox);
    chkPass3->setObjectName("chkPass3");
    // All passes start chosen, so an untouched screen validates with options 111.
    for (ccheckbox* c : {chkPass1, chkPass2, chkPass3}) c->setChecked(true);
    auto* run = new ccommandbutton("Validate", validateBox);
    run->setObjectName("cmdValidate");
    lblStatus = new clabel(QString(), validateBox);
    lblStatus->setObjectName("lblStatus");
    validateForm->addWidget(new clabel("Manager", validateBox), 0, 0);
    validateForm->addWidget(cboValidateManager, 0, 1);
    validateForm->addWidget(chkPass1, 1, 0, 1, 2);
    validateForm->addWidget(chkPass2, 2, 0, 1, 2);
    validateForm->addWidget(chkPass3, 3, 0, 1, 2);
    validateForm->addWidget(run, 3, 2);
    validateForm->addWidget(lblStatus, 4, 0, 1, 3);
    layout->addWidget(validateBox);

    auto* propertyBox = new QGroupBox("Properties", this);
    auto* propertyForm = new QGridLayout(propertyBox);
    lstProperties = new clistbox(propertyBox);
    lstProperties->setObjectName("lstProperties");
    // The three columns match the cells refreshProperties() puts in each row: property, owner,
    // type.
    lstProperties->setColumnCount(3);
    lstProperties->setHeaderLabels({"Property", "Manager", "Type"});
    lstProperties->setHeaderHidden(false);
    cboPropManager = new ccombobox(propertyBox);
    cboPropManager->setObjectName("cboPropManager");
    txtPropName = new ctextbox(propertyBox);
    txtPropName->setObjectName("txtPropName");
    cboPropType = new ccombobox(propertyBox);
    cboPropType->setObjectName("cboPropType");
    cboPropType->setRows(oneColumn({"C", "N", "M", "L", "D", "T", "I", "Y", "B", "F"}));
    cboPropType->setValue("C");
    spnLength = new cspinner(propertyBox);
    spnLength->setObjectName("spnLength");
    spnLength->setDecimals(0);
    spnLength->setRange(1, 254);
    spnLength->setValue(10);
    spnDecimals = new cspinner(propertyBox);
    spnDecimals->setObjectName("spnDecimals");
    spnDecimals->setDecimals(0);
    spnDecimals->setRange(0, 18);
    auto* create = new ccommandbutton("Create", propertyBox);
    create->setObjectName("cmdCreate");
    auto* drop = new ccommandbutton("Drop", propertyBox);
    drop->setObjectName("cmdDrop");
    propertyForm->addWidget(lstProperties, 0, 0, 1, 6);
    propertyForm->addWidget(new clabel("Manager", propertyBox), 1, 0);
    propertyForm->addWidget(cboPropManager, 1, 1);
    propertyForm->addWidget(new clabel("Name", propertyBox), 1, 2);
    propertyForm->addWidget(txtPropName, 1, 3, 1, 3);
    propertyForm->addWidget(new clabel("Type", propertyBox), 2, 0);
    propertyForm->addWidget(cboPropType, 2, 1);
    propertyForm->addWidget(new clabel("Length", propertyBox), 2, 2);
    propertyForm->addWidget(spnLength, 2, 3);
    propertyForm->addWidget(new clabel("Decimals", propertyBox), 2, 4);
    propertyForm->addWidget(spnDecimals, 2, 5);
    propertyForm->addWidget(create, 3, 4);
    propertyForm->addWidget(drop, 3, 5);
    layout->addWidget(propertyBox);

    chkDebug = new ccheckbox("Show the data dictionary's messages (debug mode)", this);
    chkDebug->setObjectName("chkDebug");
    // Set before toggled is connected further down, so showing the present state does not write it
    // back. After that a click changes the manager at once, and if the manager is the
    // application's, the mode stays changed when the form closes.
    chkDebug->setChecked(meta_->ldebugmode);
    auto* close = new ccommandbutton("Close", this);
    close->setObjectName("cmdClose");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkDebug);
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // The names shown are also the values handed back to the manager, so they must stay exactly as
    // Name() gives them.
    QStringList managers;
    for (dictionary::basemgr* m : meta_->members()) managers << m->Name();
    // Only validation can run for all managers at once. A property is created or dropped under one
    // named manager, so the other list goes without this entry.
    cboValidateManager->setRows(oneColumn(QStringList{kAllManagers} + managers));
    cboValidateManager->setValue(kAllManagers);
    cboPropManager->setRows(oneColumn(managers));
    // Without members the box stays without a choice, and chosenManager() passes on whatever value
    // the empty box has, trimmed.
    if (!managers.isEmpty()) cboPropManager->setValue(managers.first());

    connect(find, &QPushButton::clicked, this, [this] { findObject(false); });
    connect(tag, &QPushButton::clicked, this, [this] { findObject(true); });
    connect(show, &QPushButton::clicked, this, [this] { showRow(); });
    connect(print, &QPushButton::clicked, this, [this] { printRow(); });
    connect(run, &QPushButton::clicked, this, [this] { validate(); });
    connect(create, &QPushButton::clicked, this, [this] { createProperty(); });
    connect(drop, &QPushButton::clicked, this, [this] { dropProperty(); });
    connect(chkDebug, &QCheckBox::toggled, this, [this](bool on) { meta_->ldebugmode = on; });
    connect(close, &QPushButton::clicked, this, [this] { release(); });
    resize(640, 720);
}

// Turns the entry "All managers" into an empty string, which validate() then passes as an unset
// Var. Other entries come back trimmed.
QString frmDataDictionary::chosenManager(ccombobox* box) const {
    const QString v = box->value().trimmed();
    return v == kAllManagers ? QString() : v;
}

// Serves both Find and Give an Id. The id goes into the spinner, so that Show and Print can follow
// without typing; an id of 0 or less is reported as no row id.
long long frmDataDictionary::findObject(bool tag) {
    // The last argument is the reverse of `tag`: Find passes true and Give an Id passes false.
    const long long id = meta_->DBGetDBCKey(Var(cboContainer->value()), Var(cboObjectType->value()),
                                            Var(txtObjectName->text()), Var(!tag));
    spnRowId->setValue(static_cast<double>(id));
    lblStatus->setCaption(id > 0 ? QString("Row id %1.").arg(id)
                                 : QString("The object has no row id."));
    return id;
}

bool frmDataDictionary::showRow() {
    const long long id = static_cast<long long>(spnRowId->value());
    // The spinner accepts 0 and numbers typed by hand, so the id is checked before Show() gets it.
    if (!meta_->IsGoodID(Var(id))) {
        messages().messageBox("Not a valid Row Id!", mb::kExclamation, kWarning);
        return false;
    }
    return meta_->Show(Var(id));
}

bool frmDataDictionary::printRow() {
    const long long id = static_cast<long long>(spnRowId->value());
    if (!meta_->IsGoodID(Var(id))) {
        messages().messageBox("Not a valid Row Id!", mb::kExclamation, kWarning);
        return false;
    }
    return meta_->Print(Var(id));
}

// Runs the chosen passes with the manager's status texts routed to this screen, then puts the
// manager's settings back. Returns what Validate() reports, or false when no pass is chosen.
bool frmDataDictionary::validate() {
    // Each pass owns one decimal digit: pass 1 the ones, pass 2 the tens, pass 3 the hundreds.
    // Passes 1 and 3 give 101.
    const int options = (chkPass3->isChecked() ? 100 : 0) + (chkPass2->isChecked() ? 10 : 0) +
                        (chkPass1->isChecked() ? 1 : 0);
    if (options == 0) {
        messages().messageBox("Choose at least one pass.", mb::kExclamation, kWarning);
        return false;
    }
    // The status texts show on the screen too while the run lasts.
    const auto saved = meta_->hooks.waitWindow;
    const bool showStatus = meta_->lshowstatus;
    meta_->lshowstatus = true;
    // The former hook is captured by value and called first, so whoever listened before still gets
    // every text, the empty ones too. The label skips empty texts and so keeps the last status
    // readable.
    meta_->hooks.waitWindow = [this, saved](const QString& text) {
        if (saved) saved(text);
        if (!text.isEmpty()) {
            lblStatus->setCaption(text);
            // Validate() runs inside the click handler, so an ordinary update would wait for the
            // event loop; repaint() draws the text at once.
            lblStatus->repaint();
        }
    };
    const QString manager = chosenManager(cboValidateManager);
    const bool done = meta_->Validate(manager.isEmpty() ? Var() : Var(manager), Var(options));
    // The hook refers to this form, while the manager may belong to the application and outlive
    // it. Left in place, it would be called with a dangling pointer after the form closes.
    meta_->hooks.waitWindow = saved;
    meta_->lshowstatus = showStatus;
    lblStatus->setCaption(done ? "Validation complete." : "Validation was not run.");
    return done;
}

// Length and decimals are passed for every type as the spinners show them; with the presets, type
// C goes out with 10 and 0. The name is only trimmed here: an empty one goes to the manager, whose
// answer decides the status text.
bool frmDataDictionary::createProperty() {
    const QString name = txtPropName->text().trimmed();
    const QString type = cboPropType->value();
    Var length = Var(static_cast<int>(spnLength->value()));
    Var decimals = Var(static_cast<int>(spnDecimals->value()));
    const bool done = meta_->MDXCreateProp(Var(name), Var(chosenManager(cboPropManager)), Var(type),
                                           length, decimals);
    lblStatus->setCaption(done ? "Property " + name + " created."
                               : "Property " + name + " was not created.");
    // Read again after a failure as well, so the list shows what the dictionary holds and not what
    // was asked for.
    refreshProperties();
    return done;
}

bool frmDataDictionary::dropProperty() {
    const QString name = txtPropName->text().trimmed();
    // The style values are added into one number. The second button is the default, so a stray
    // Enter does not drop anything, and any answer but yes leaves the dictionary and the status
    // text as they were.
    if (messages().messageBox("Drop the property " + name + " and every value it holds?",
                              mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                              kWarning) != mb::kAnswerYes)
        return false;
    const bool done = meta_->MDXDeleteProp(Var(name), Var(chosenManager(cboPropManager)));
    lblStatus->setCaption(done ? "Property " + name + " dropped."
                               : "Property " + name + " was not dropped.");
    refreshProperties();
    return done;
}

// Rebuilds the list from the manager's property cursor. When that cursor cannot be made, the list
// is emptied, so no stale rows remain.
void frmDataDictionary::refreshProperties() {
    QList<QStringList> rows;
    if (meta_->CreatePropCursor()) {
        db::Cursor& props = meta_->session().cursor(meta_->cpropcursorname.toStdString());
        std::vector<std::pair<QString, QString>> all;
        // With no order set the scan goes by record, whatever order was left on the cursor.
        props.clearOrder();
        for (props.goTop(); !props.eof(); props.skip())
            all.emplace_back(QString::fromStdString(props.text("cproperty")).trimmed(),
                             QString::fromStdString(props.text("cobject")).trimmed());
        // The rows were copied out first, so the scan does not depend on where GetDataType()
        // leaves the cursor. A type that is not text shows as a blank cell.
        for (const auto& [property, owner] : all) {
            const Var type = meta_->GetDataType(Var(property));
            rows << QStringList{property, owner, type.isText() ? type.qtext() : QString()};
        }
    }
    lstProperties->setRows(rows);
}

void registerDataDictionaryForm(FormRegistry& registry) {
    // Ties the form's name to its class, so the registry can create the screen by name. Nothing is
    // opened here.
    registry.add<frmDataDictionary>(kDataDictionaryForm);
}

}  // namespace torq::framework::ui
