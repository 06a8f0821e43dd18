// The shipped texts of the default table and of "appincl".
#include "framework/string_table.h"

#include <QHash>

namespace torq::framework {

namespace {

using Table = QHash<QString, QString>;

const Table& appincl() {
    static const Table table = {
        {"APPNAME_LOC", "Torq"},
        {"COMPANYNAME_LOC", "Torq"},
        {"VERSION_LOC", "1.0"},
        {"INIFILE", "torq.ini"},
        {"DBCLOCATION_LOCALKEY", "Database Locations"},
        {"PAGE_SELECTIONCRITERIA", "Selection Criteria"},
        {"PAGE_DATAENTRY", "Data Entry"},
        {"PAGE_LIST", "List"},
    };
    return table;
}

const Table& defaults() {
    static const Table table = {
        // Application object and shared procedures.
        {"CANNOTQUIT_LOC", "You cannot quit"},
        {"INTHISFASHION_LOC", "in this fashion"},
        {"CHOOSEEXIT_LOC", "Please choose Exit from the File menu."},
        {"AREYOUSURE_LOC", "Are you sure?"},
        {"NOTYET_LOC", "This function is not available yet."},
        // Environment, utilities, data environments, error handler.
        {"INIT_ENVIRONMENT_LOC", "Initializing environment..."},
        {"NOFILETOOLS_LOC", "The file tools library could not be found."},
        {"CANNOTFINDDATABASE_LOC", "Cannot find the database"},
        {"FORMISNOTAVAILABLE_LOC", "The form you requested is not available."},
        {"CLEARERRORLOG_LOC", "Clear the error log?"},
        {"ERRORLOGNOTCLEARED_LOC", "The error log is in use by another user and was not cleared."},
        // Data behaviours and business objects.
        {"REINDEXMSG_LOC", "Reindexing "},
        {"PACKMSG_LOC", "Removing deleted records from "},
        {"PACKMEMOMSG_LOC", "Compacting the memo file of "},
        {"FIELDRULEFAIL_LOC", "The value is not valid for"},
        {"RECORDRULEFAIL_LOC", "The record is not valid for"},
        {"RECORDALREADYEXISTS_LOC", "A record with this key already exists."},
        {"UPDATECONFLICTNO_LOC",
         "Another user has changed this record since you began editing it. Discard your "
         "changes and reload the record?"},
        {"UPDATECONFLICTYES_LOC",
         "Another user has changed this record since you began editing it. Save your changes "
         "over theirs?"},
        {"ASKDELETE_LOC", "Delete this line?"},
        // Forms.
        {"DELETEREC_LOC", "Delete the current record?"},
        {"REFRESHING_LOC", "Refreshing data..."},
        {"NORECORDS_LOC", "No records were found."},
        {"PURGERECORDS_LOC", " record(s) meet the purge conditions. Delete them?"},
        {"COULDNOTPROCESS_LOC", " record(s) were locked by other users and were not deleted."},
        {"NORECORDSMATCH_LOC", "No records meet the purge conditions."},
        {"MUSTENTERCRITERIA_LOC", "Please enter selection criteria first."},
        {"NOCRITERIA_LOC", "No selection criteria were entered, so no records were selected."},
        {"NOCRITERIA_ASKTOADD_LOC",
         "No selection criteria were entered, so no records were selected. Add a new record?"},
        {"NORECS_ASKTOADD_LOC", "No records match the selection criteria. Add a new record?"},
        {"NORECORDSTOLIST_LOC", "There are no records to list."},
        {"SAVECHANGES_LOC", "Save your changes before leaving this page?"},
        {"DISCARDCHANGES_LOC", "Discard your changes and close?"},
        // Special entry controls.
        {"NON_DATE_SOURCE_LOC", "A date box can only be bound to a date field."},
        {"TAGNOTFOUND_LOC", "The index tag for the search was not found:"},
        {"NONE_LOC", "<None>"},
        {"FILENOTEXIST_LOC", "The file does not exist: "},
        {"DIRNOTFOUND_LOC", "The folder was not found"},
        // Report list, database utilities, about form.
        {"NOREPORTSAVAILABLE_LOC", "No reports are available."},
        {"REPORTNOTFOUND_LOC", "The report layout file was not found."},
        {"PRINTERNOTREADY_LOC", "The printer is not ready."},
        {"FILESAVEDAS_LOC", "The report was saved as "},
        {"TAKELONG_LOC", "Packing and reindexing the tables may take a long time."},
        {"FILEINUSE_LOC", " is in use by another user."},
        {"NOTMANAGED_LOC", "The table was not processed."},
        {"ABOUT_LOC", "About"},
        {"BUILDING_MENU_LOC", "Building menu..."},
        // Mover lists.
        {"MVR_MOVERLISTBOXHDR_LOC", "Mover List"},
        {"MVR_ARRAYLISTBOXHDR_LOC", "Array List"},
        {"MVR_MUSTBESAMECLASS_LOC", "Items can only be moved between lists of the same kind."},
        {"MVR_DIFFERENTSTRUCT_LOC", "The array has a different number of columns than the list."},
        {"MVR_CANNOTBACKUP_LOC", "The list already shows its backup and cannot be backed up."},
        {"MVR_CANNOTREVERT_LOC", "The list cannot be reverted to its backup."},
        {"MVR_INVALID_ROWSOURCE_PARMTYPE_LOC", "The row source name must be a text."},
        {"MVR_INVALID_ROWSOURCE_LOC", "The row source is not an array."},
        {"MVR_INVALID_ADDITEM_PARMTYPE_LOC", "The item to add must be a text or an array."},
        {"MVR_INVALID_ADDITEM_PARMARRAY_LOC", "The item to add has the wrong number of elements."},
        {"MVR_INVALID_CADDTYPE_LOC", "The add rule of the list must be CHECK or NOCHECK."},
        {"MVR_INVALID_CDELTYPE_LOC", "The delete rule of the list must be DELETE or DIM."},
        // Metadata-bound controls and the condition builder.
        {"INVALIDINPUT_LOC", "Invalid entry."},
        {"LOOKUPNOTFOUND_LOC", "The value was not found in the look-up table."},
        {"INVALIDLOOKUP1_LOC", "The look-up of control "},
        {"INVALIDLOOKUP2_LOC", " is not defined; the control has been disabled."},
        {"INVALIDLOOKUPROWSOURCE_LOC", "The look-up list statement of control "},
        {"CANTOPENLOOKUPCURSOR_LOC", "Cannot open the look-up table of control "},
        {"OBJECTDISABLED_LOC", "; the control has been disabled."},
        {"NOSELFLOOKUP_LOC", "A look-up may not list the table it edits."},
        {"NOQUOTESALLOWED_LOC", "Double quotes are not allowed here."},
    };
    return table;
}

const Table& tableNamed(const QString& table) {
    return table.compare(QLatin1String(kAppInclTable), Qt::CaseInsensitive) == 0 ? appincl()
                                                                                 : defaults();
}

}  // namespace

QString getstring(const QString& key, const QString& table) {
    return tableNamed(table).value(key.trimmed().toUpper(), key);
}

QStringList stringKeys(const QString& table) {
    return tableNamed(table).keys();
}

QString applicationName() {
    return getstring(QStringLiteral("APPNAME_LOC"), kAppInclTable).trimmed();
}

}  // namespace torq::framework
