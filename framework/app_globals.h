// The system's globals: the signed-in user, the connected company, its path
// prefixes and the mail settings. One struct, owned by the application
// object and handed to what needs it. Every global is registered by name
// with a secret flag, so an error log can list the values of the others and
// never a password.
#pragma once

#include <QList>
#include <QString>
#include <array>

namespace torq::framework {

struct AppGlobals {
    // --- the signed-in user (set at sign-in) ------------------------------
    QString gcid;             // user id as the security object gives it, "" without one
    QString gcaccessoptions;  // permission string: position n is "1" when right n is granted
    QString gcwhcode;         // the user's parts warehouse, "Main" when none
    QString gclotno;          // the user's vehicle location, "" for every location

    // --- start-up switches ------------------------------------------------
    bool glonetimeshot = false;  // set by every way out: true ends the program, false logs in again
    bool glhidemenu = false;     // no menu bar, except for the user "SUPERVISOR"

    // --- the connected company (set at start-up) --------------------------
    QString gcdealercode;         // company code, 5 characters, the first field of most keys
    QString gcdealername;         // company name
    QString gcaddress;            // company address
    QString gcdealertype;         // dealer type; "MA" opens the MAIN_FORM main menu
    QString gccountry;            // "CAN" or "USA"; also the home currency code
    QString gcprovince;           // province or state
    QString gccompaccessoptions;  // company options: position n is "1" when option n is on

    // --- path prefixes, "" for the company's own folder --------------------
    QString gcvehicleinventory;   // vehicle stock tables (ve001 ...)
    QString gcserviceros;         // repair-order history
    QString gcintercompanyap;     // the second company's customer tables
    QString gcusertempfiles;      // the user's temporary files, ending in a separator
    QString gcdirectorypathdata;  // the search path in force, folders joined by ", "

    // --- chart colours (set at start-up) -----------------------------------
    // gcChartColor00 ... gcChartColor20 as colour names ("#d0e0f4"): 00 ends
    // the charts' background gradients, 01 to 20 colour their series in turn.
    std::array<QString, 21> gcChartColor = defaultChartColors();
    static std::array<QString, 21> defaultChartColors();

    // --- outgoing mail ------------------------------------------------------
    QString gchostname;       // SMTP host
    int gcportnumber = 0;     // SMTP port
    QString gcsmtpusername;   // SMTP login name
    QString gcsmtppassword;   // secret
    QString gcemailaddress;   // sender address
    QString gcemailpassword;  // secret
    QString gcmailcafile;     // certificate file of a private mail server, "" for none
    int gcmailpause = 10;     // seconds a mail run waits between two messages

    // --- settings as they were before start-up changed them ----------------
    // (restored by the global environment when the application object goes)
    QString gcOldTalk;
    QString gcOldClasslib;
    QString gcOldDir;
    QString gcOldPath;
    QString gcOldProcedure;

    // True when position `n` (1-based) of gcaccessoptions is "1"; a position
    // past the end, or below 1, counts as not allowed.
    bool userMay(int n) const;
    // The same test on gccompaccessoptions.
    bool companyHas(int n) const;

    struct Entry {
        QString name;   // as the system spells it: "gcdealercode"
        bool secret;    // passwords: never logged, shown or stored in the clear
        QString value;  // the value as text; empty for a secret
    };
    // Every global, in the order above. A secret's value is left empty here,
    // so whoever lists these can never show it.
    QList<Entry> entries() const;
    // The non-secret globals only, for an error report.
    QList<Entry> loggable() const;
    // True when `name` (any case) is a registered global that is secret;
    // false for others and for unknown names.
    static bool isSecret(const QString& name);
};

// Position `n` (1-based) of an option string is "1"; past the end is off.
bool optionAllowed(const QString& options, int n);

// The user "SUPERVISOR", in any case and with blanks around it, who passes
// every access test.
bool isSupervisor(const QString& userId);

}  // namespace torq::framework
