// The ".XML" step of the federal T4 form `misc/py840`: the file dialog, the
// question, the T4 return written through shell::writeFileSafely, and the
// note on the status bar. The return itself is built headless (t4_xml.h).
#pragma once

#include <QString>
#include <string>

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::payroll::ui {

// The choices of `misc/py840` that the return reads.
struct T4XmlRequest {
    bool t4 = true;           // chkT4 "Print Federal T4 Forms"
    bool t4a = false;         // chkT4A "Print Federal T4A Forms": the return holds no slip
    int year = 0;             // spnYr, the tax year
    std::string employee;     // cboEmpNo: an employee number, blank for all
    std::string active;       // cmbPy001Py123: "" (all), "Y" or "N"
    std::string companyName;  // txtCompanyName, the legal company name
};

enum class T4XmlOutcome {
    NothingChosen,  // neither kind ticked: nothing asked, the form stays open
    Cancelled,      // the dialog cancelled or the question not answered Yes
    Refused,        // a refusal shown (bad SIN, missing box 45, amount too large,
                    // no tax-year maxima, the write failing): nothing written
    Written,        // the file is in place
};

struct T4XmlExportResult {
    T4XmlOutcome outcome = T4XmlOutcome::NothingChosen;
    int slips = 0;   // T4Slip elements written
    QString path;    // the file chosen, when one was
    QString note;    // what the status bar was told (empty: nothing)
    // The form closes after every outcome but NothingChosen.
    bool closeForm() const { return outcome != T4XmlOutcome::NothingChosen; }
};

// Runs the ".XML" button on `form` (its session, message service and status
// bar): the XML file dialog, shown again while the path holds a blank; the
// question "ARE YOU SURE YOU WISH TO CREATE THE .XML FILE?" (Warning, No
// preselected); the replace question for an existing file; the return of
// the company for `request.year` written under a temporary name and renamed.
// A refusal is shown in a stop box naming the employees and writes nothing.
// After a written file the status bar names the slips and the file. The
// caller closes the form when result.closeForm().
T4XmlExportResult exportT4Xml(framework::ui::cbaseform& form, const T4XmlRequest& request);

}  // namespace torq::payroll::ui
