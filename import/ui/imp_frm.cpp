// The dealer-system import panel.
#include "import/ui/imp_frm.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "import/customer_export.h"
#include "import/import_choices.h"
#include "import/sales_pipeline.h"
#include "import/service_pipeline.h"
#include "import/ui/impvehicle_frm.h"
#include "import/ui/vehicle_setup_screen.h"
#include "marketing/letter_rows.h"
#include "platform/db/session.h"
#include "shell/ui/company_forms.h"

namespace torq::import::ui {

namespace {

using framework::ui::ccheckbox;
using framework::ui::ctextbox;

// Runs dealer-system imports and customer range exports from one modal panel. Init admits an
// administrator with an open session and only then builds the controls, so the other methods can
// rely on both. execute gives a choice in the import list precedence over the export tick boxes.
// An import goes through importChoice, which gathers and confirms the files, to importSales or
// importService; an export goes to exportRange. The number boxes serve both sides: the S- and V-
// ranges limit exports, the R.O. range limits imports.
const QString kWorkTableHeld =
    "Another user is importing this file: its work table is in use. Try again?";

QString str(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

IMP_FRM::IMP_FRM(const framework::ui::FormContext& context, QVariant*) : cbasemodalform(context) {}

bool IMP_FRM::Init() {
    // The base class must be ready first. Each refusal comes before build, so a panel that was
    // turned away has no controls and its box pointers must not be used.
    if (!cbasemodalform::Init()) return false;
    if (!shell::ui::administratorSignedIn(context())) {
        messages().messageBox(kImportAdministratorOnly, framework::mb::kExclamation, "Warning");
        return false;
    }
    // The import and export methods dereference session() without a test of their own, so they
    // depend on this check.
    if (!session()) return false;
    build();
    return true;
}

void IMP_FRM::build() {
    using namespace framework::ui;
    QVBoxLayout* outer = controlPanelLayout(*this, true);

    auto* grid = new QGridLayout;
    // row moves on with the last widget of each line: the list is in row 0, the tick boxes in 1 to
    // 3, the two heading lines in 4 and 5, and the S- and V- boxes in 6 and 7.
    int row = 0;
    grid->addWidget(new clabel("Import Files", this), row, 0);
    cmbIMPORTFILE = new ccombobox(this);
    cmbIMPORTFILE->setObjectName("cmbIMPORTFILE");
    cmbIMPORTFILE->setAccessibleName("Import Files");
    QList<QStringList> rows;
    // The rows hold the text of the choices alone, and execute finds the choice again by that
    // text, so each text has to be distinct.
    for (const ImportChoice& c : importChoices()) rows << QStringList{str(c.text)};
    cmbIMPORTFILE->setRows(rows);
    cmbIMPORTFILE->setMaxVisibleItems(15);
    cmbIMPORTFILE->setEditable(false);
    cmbIMPORTFILE->setCurrentIndex(-1);
    grid->addWidget(cmbIMPORTFILE, row++, 1, 1, 4);

    const auto box = [this](const char* name, const char* caption) {
        auto* b = new ccheckbox(caption, this);
        b->setObjectName(name);
        return b;
    };
    chk_internet_exp = box("chk_internet_exp", "Export Internet Database File");
    // With this box ticked from the start, Execute on an untouched panel begins the internet
    // export.
    chk_internet_exp->setChecked(true);
    chk_mailing_exp = box("chk_mailing_exp", "Export Mailing List");
    chk_internet_imp = box("chk_internet_imp", "Import Internet Database File");
    // This box cannot be ticked by the user, and execute does not read it.
    chk_internet_imp->setEnabled(false);
    for (ccheckbox* b : {chk_internet_exp, chk_mailing_exp, chk_internet_imp})
        grid->addWidget(b, row++, 0, 1, 5);
    // The signal is clicked, which Qt sends for the user's action and not for setChecked. That
    // lets ticked clear the other boxes without being called again for each of them.
    for (ccheckbox* b : {chk_internet_exp, chk_mailing_exp})
        connect(b, &QCheckBox::clicked, this, [this, b] { ticked(b); });

    const auto field = [this](const char* name, const QString& caption) {
        auto* t = new ctextbox(this);
        t->setObjectName(name);
        t->setAccessibleName(caption);
        t->setInputMaskText("9999999");
        // Each of the six number boxes is checked by the same method, which tells them apart by
        // address.
        t->valid = [this](ctextbox& b) { return checkfield(b); };
        return t;
    };
    grid->addWidget(new clabel("Customer Number", this), row, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(new clabel("R.O. Number", this), row++, 3, 1, 2, Qt::AlignHCenter);
    grid->addWidget(new clabel("Starting", this), row, 1);
    grid->addWidget(new clabel("Ending", this), row, 2);
    grid->addWidget(new clabel("From", this), row, 3);
    grid->addWidget(new clabel("To", this), row++, 4);
    txt_sStart = field("txt_sStart", "S- Starting");
    txt_sEnd = field("txt_sEnd", "S- Ending");
    txt_vStart = field("txt_vStart", "V- Starting");
    txt_vEnd = field("txt_vEnd", "V- Ending");
    txt_fromRO = field("txt_fromRO", "R.O. Number From");
    txt_toRO = field("txt_toRO", "R.O. Number To");
    grid->addWidget(new clabel("S-", this), row, 0, Qt::AlignRight);
    grid->addWidget(txt_sStart, row, 1);
    grid->addWidget(txt_sEnd, row, 2);
    grid->addWidget(txt_fromRO, row, 3);
    grid->addWidget(txt_toRO, row++, 4);
    grid->addWidget(new clabel("V-", this), row, 0, Qt::AlignRight);
    grid->addWidget(txt_vStart, row, 1);
    grid->addWidget(txt_vEnd, row++, 2);
    outer->addLayout(grid);

    lblRecord = new clabel("RECORD:", this);
    lblRecord->setObjectName("lblRecord");
    lblRecord->setVisible(false);
    outer->addWidget(lblRecord);

    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("Execute", this);
    cmdOK->setObjectName("cmdOK");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &IMP_FRM::execute);
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Makes the tick boxes exclusive and drops any import choice, as a choice left in the list would
// win in execute. The clicked box keeps its new state: clicking a ticked box again leaves none
// ticked, and Execute then just closes the panel.
void IMP_FRM::ticked(ccheckbox* clicked) {
    for (ctextbox* t : {txt_sStart, txt_sEnd, txt_vStart, txt_vEnd}) t->setEnabled(true);
    for (ccheckbox* b : {chk_internet_exp, chk_mailing_exp, chk_internet_imp})
        if (b != clicked) b->setChecked(false);
    cmbIMPORTFILE->setCurrentIndex(-1);
}

long long IMP_FRM::fieldValue(const ctextbox* box) {
    return leadingNumber(box->text().toStdString());
}

// The R.O. boxes are left out, since they limit the imports and have no part in a customer export.
CustomerRanges IMP_FRM::ranges() const {
    CustomerRanges r;
    r.salesStart = fieldValue(txt_sStart);
    r.salesEnd = fieldValue(txt_sEnd);
    r.serviceStart = fieldValue(txt_vStart);
    r.serviceEnd = fieldValue(txt_vEnd);
    return r;
}

// Checks the box being left against its partner. A 0 counts as an open end, so a pair with one
// side unset is accepted. With an ending number of 200, a start of 500 is cleared and refused,
// while 200 to 200 passes. Only the box being left is cleared; its partner keeps its number.
bool IMP_FRM::checkfield(ctextbox& box) {
    const std::pair<ctextbox*, ctextbox*> pairs[] = {
        {txt_sStart, txt_sEnd}, {txt_vStart, txt_vEnd}, {txt_fromRO, txt_toRO}};
    for (const auto& [start, end] : pairs) {
        const long long from = fieldValue(start), to = fieldValue(end);
        if ((&box == start && to != 0 && from > to) || (&box == end && from != 0 && to < from)) {
            box.clear();
            return false;
        }
    }
    return true;
}

void IMP_FRM::execute() {
    // The list is asked first because a tick box may still be ticked, as one is from the start,
    // when an import is chosen.
    if (const ImportChoice* choice = findImportChoice(cmbIMPORTFILE->currentText().toStdString())) {
        importChoice(*choice);
        return;
    }
    QString action;
    if (chk_internet_exp->isChecked())
        action = kInternetExport;
    else if (chk_mailing_exp->isChecked())
        action = kMailingExport;
    // The ranges are checked for an export only. A refused range leaves the panel open with the
    // numbers still in it.
    if (!action.isEmpty() && !rangesAccepted(ranges())) return;
    // With no import chosen and no export ticked, Execute acts as Exit.
    if (action.isEmpty()) {
        release();
        return;
    }
    exportRange(action);
}

void IMP_FRM::importChoice(const ImportChoice& choice) {
    namespace mb = framework::mb;
    // A choice with neither a sales nor a service member is listed but has no import to run, so it
    // stops before a file is asked for.
    if (!choice.sales && !choice.service) {
        messages().messageBox(str(choice.text) + ": THIS IMPORT IS NOT AVAILABLE YET",
                              mb::kExclamation, "Warning");
        return;
    }
    QStringList picked;
    // One file is asked for per work table, each under its own title. Leaving a picker empty or
    // naming a missing file abandons the whole choice, so a service import never runs with only
    // the first of its two files.
    for (size_t n = 0; n < choice.workTables.size(); ++n) {
        const QString file =
            framework::ui::chooserDialogs()
                .file(this, QString(), "*.csv", QString::fromStdString(choice.pickerTitle(n)))
                .trimmed();
        if (file.isEmpty()) return;
        // This holds the latest file picked, even one that turns out to be missing; picked_
        // changes only once all the files have been found.
        txtimportfilename = file;
        if (!QFileInfo(file).isFile()) {
            messages().messageBox("IMPORT FILE NOT FOUND: " + file, mb::kStop, "Warning");
            return;
        }
        picked << file;
    }
    picked_ = picked;
    QString question = "ARE YOU SURE YOU WANT TO UPDATE?";
    for (const QString& file : picked) question += "\n  IMPORT: " + file;
    // The default button is the second one, No, so pressing Enter by habit does not start an
    // update.
    if (messages().messageBox(question, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;

    if (choice.service)
        importService(*choice.service, picked.front(), picked.size() > 1 ? picked[1] : QString());
    else
        importSales(*choice.sales, picked.front());
}

// Stages and imports one sales file, then reports and closes. A file that could not be staged
// leaves the panel open; a run that was cancelled or stopped part way still closes it, after its
// note is shown.
void IMP_FRM::importSales(const SalesMember& member, const QString& file) {
    namespace mb = framework::mb;
    const framework::AppGlobals* globals = app() ? &app()->globals() : nullptr;
    SalesImportRequest request;
    if (globals) {
        request.company = globals->gcdealercode.toStdString();
        request.country = globals->gccountry.trimmed().toStdString();
        request.companyOptions = globals->gccompaccessoptions.toStdString();
    }
    // The boxes labelled R.O. Number serve as the deal range here, and as the repair order range
    // in importService.
    request.fromDeal = fieldValue(txt_fromRO);
    request.toDeal = fieldValue(txt_toRO);
    request.today = Date::today();
    // The import calls this with its progress text, so the label must outlive the run; it belongs
    // to the panel, which is released only afterwards.
    request.record = [this](const std::string& text) {
        lblRecord->setVisible(true);
        lblRecord->setText(str(text));
    };
    lblRecord->setText("RECORD:");
    lblRecord->setVisible(true);
    SalesFileResult result;
    QString said;
    // Set only once staging has succeeded. Until then result.imported tells nothing, and the
    // reporting below must not be reached.
    bool ran = false;
    // runImport judges the staging outcome returned by the function, and kWorkTableHeld is the
    // question for a work table that is in use. A repeated call assigns result afresh, so the
    // report below is of the last attempt.
    if (!runImport(
            *this,
            [&] {
                framework::ui::runWithProgress(
                    *this, "Dealer-System Sales Import", [&](framework::RunProgress& progress) {
                        result = importSalesFile(*session(), member, file.toStdString(), request,
                                                 progress);
                        framework::RunResult done;
                        if (!result.staged.ok()) {
                            done.note = "The file was not imported.";
                            return done;
                        }
                        ran = true;
                        done.note = str(result.imported.note());
                        done.cancelled = result.imported.cancelled;
                        // What to do next comes first, where a narrow status bar
                        // still shows it.
                        if (done.cancelled)
                            done.note =
                                "Cancelled: the rows imported are whole; run the file "
                                "again to import the rest. " +
                                done.note;
                        // The note is copied because done goes back to the progress dialog, while
                        // the closing notice needs the same words later.
                        said = done.note;
                        return done;
                    });
                return result.staged;
            },
            kWorkTableHeld) ||
        !ran)
        return;
    // An import that stopped for a reason gets a message box to be answered, with the counts under
    // the reason. A finished or cancelled one gets a passing notice.
    if (!result.imported.stoppedBecause.empty()) {
        messages().messageBox(
            str(result.imported.stoppedBecause) + "\n" + str(result.imported.note()), mb::kStop,
            "Warning");
    } else {
        messages().notice(said, framework::ui::kRefusalNoticeMilliseconds);
    }
    release();
}

// Follows the same course as importSales, with the signed-in user, an optional line file and a way
// to put questions during the run. The two methods keep their own copies of the steps, so a change
// to one usually belongs in the other as well.
void IMP_FRM::importService(const ServiceMember& member, const QString& file,
                            const QString& lineFile) {
    namespace mb = framework::mb;
    const framework::AppGlobals* globals = app() ? &app()->globals() : nullptr;
    ServiceImportRequest request;
    if (globals) {
        request.company = globals->gcdealercode.toStdString();
        request.country = globals->gccountry.trimmed().toStdString();
        request.companyOptions = globals->gccompaccessoptions.toStdString();
        request.user = globals->gcid.trimmed().toStdString();
    }
    request.fromRo = fieldValue(txt_fromRO);
    request.toRo = fieldValue(txt_toRO);
    request.today = Date::today();
    request.record = [this](const std::string& text) {
        lblRecord->setVisible(true);
        lblRecord->setText(str(text));
    };
    // The change of address waits for its answer; no unit is open meanwhile.
    request.ask = [this](const std::string& question) {
        return messages().messageBox(str(question), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                     "Warning") == mb::kAnswerYes;
    };
    lblRecord->setText("RECORD:");
    lblRecord->setVisible(true);
    ServiceFileResult result;
    QString said;
    bool ran = false;
    if (!runImport(
            *this,
            [&] {
                framework::ui::runWithProgress(
                    *this, "Dealer-System Service Import", [&](framework::RunProgress& progress) {
                        // Both result and ran are written inside the dialog and read after it, so
                        // they are declared outside and captured by reference.
                        result = importServiceFile(*session(), member, file.toStdString(), request,
                                                   progress, lineFile.toStdString());
                        framework::RunResult done;
                        if (!result.staged.ok()) {
                            done.note = "The file was not imported.";
                            return done;
                        }
                        ran = true;
                        done.note = str(result.imported.note());
                        done.cancelled = result.imported.cancelled;
                        // What to do next comes first, where a narrow status bar
                        // still shows it.
                        if (done.cancelled)
                            done.note =
                                "Cancelled: the repair orders imported are whole; run the file "
                                "again to import the rest. " +
                                done.note;
                        said = done.note;
                        return done;
                    });
                return result.staged;
            },
            kWorkTableHeld) ||
        !ran)
        return;
    if (!result.imported.stoppedBecause.empty()) {
        messages().messageBox(str(result.imported.stoppedBecause) + "\n" +
                                  str(result.imported.note()),
                              mb::kStop, "Warning");
    } else {
        messages().notice(said, framework::ui::kRefusalNoticeMilliseconds);
    }
    release();
}

// Writes the customers in the S- and V- ranges to a table or a mailing text file, as action says.
// Leaving the file dialog, declining to replace a file, cancelling or failing keeps the panel
// open, with the ranges ready for another try; only a finished export closes it.
void IMP_FRM::exportRange(const QString& action) {
    namespace mb = framework::mb;
    // Any action other than the internet export is treated as the mailing list, in both the
    // suggested name and the file filter.
    const bool table = action == kInternetExport;
    const std::filesystem::path folder = marketing::letterInternetFolder(session()->location());
    const QString start = str((folder / (table ? kExportTableFile : kMailingFile)).string());
    const QString path =
        framework::ui::chooserDialogs().save(this, start, table ? "*.DBF" : "*.txt").trimmed();
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) &&
        messages().messageBox("REPLACE THE EXISTING FILE?\n  FILE: " + path,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    messages().notice("Export in Progress...", framework::ui::kRefusalNoticeMilliseconds);
    const std::string company = app() ? app()->globals().gcdealercode.toStdString() : "";
    CustomerExportResult result;
    try {
        // The suggested folder may not exist yet. Creating it inside the try block means a folder
        // that cannot be made is reported like a file that cannot be written; a folder already
        // there is no error.
        std::filesystem::create_directories(
            std::filesystem::path(path.toStdString()).parent_path());
        framework::ui::runWithProgress(
            *this, "Customer Range Export", [&](framework::RunProgress& progress) {
                result = processit(*session(), action.toStdString(), ranges(), company,
                                   path.toStdString(), progress);
                framework::RunResult done;
                done.cancelled = result.cancelled;
                done.note =
                    result.cancelled
                        ? "Cancelled: nothing was written."
                        : "Customers exported: " + framework::RunProgress::count(result.written) +
                              ".";
                return done;
            });
    } catch (const std::exception& e) {
        messages().messageBox("THE FILE WAS NOT WRITTEN: " + QString::fromUtf8(e.what()), mb::kStop,
                              "Warning");
        return;
    }
    // The progress dialog already carries the note on cancelling, so nothing more is said here.
    if (result.cancelled) return;
    messages().notice("CUSTOMERS EXPORTED: " + QString::number(result.written) + " IN " + path,
                      framework::ui::kRefusalNoticeMilliseconds);
    release();
}

}  // namespace torq::import::ui
