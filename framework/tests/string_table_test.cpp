// The shipped string tables: every key the framework asks for has a text,
// the texts that are compared or joined read as their callers need.
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "framework/string_table.h"

namespace torq::framework {
namespace {

TEST(StringTable, EveryKeyTheFrameworkAsksForHasAText) {
    const char* const appKeys[] = {"APPNAME_LOC", "COMPANYNAME_LOC",       "VERSION_LOC",
                                   "INIFILE",     "DBCLOCATION_LOCALKEY",  "PAGE_DATAENTRY",
                                   "PAGE_LIST",   "PAGE_SELECTIONCRITERIA"};
    const char* const keys[] = {"CANNOTQUIT_LOC",
                                "INTHISFASHION_LOC",
                                "CHOOSEEXIT_LOC",
                                "AREYOUSURE_LOC",
                                "NOTYET_LOC",
                                "INIT_ENVIRONMENT_LOC",
                                "NOFILETOOLS_LOC",
                                "CANNOTFINDDATABASE_LOC",
                                "FORMISNOTAVAILABLE_LOC",
                                "CLEARERRORLOG_LOC",
                                "ERRORLOGNOTCLEARED_LOC",
                                "REINDEXMSG_LOC",
                                "PACKMSG_LOC",
                                "PACKMEMOMSG_LOC",
                                "FIELDRULEFAIL_LOC",
                                "RECORDRULEFAIL_LOC",
                                "RECORDALREADYEXISTS_LOC",
                                "UPDATECONFLICTNO_LOC",
                                "UPDATECONFLICTYES_LOC",
                                "ASKDELETE_LOC",
                                "DELETEREC_LOC",
                                "REFRESHING_LOC",
                                "NORECORDS_LOC",
                                "PURGERECORDS_LOC",
                                "COULDNOTPROCESS_LOC",
                                "NORECORDSMATCH_LOC",
                                "MUSTENTERCRITERIA_LOC",
                                "NOCRITERIA_LOC",
                                "NOCRITERIA_ASKTOADD_LOC",
                                "NORECS_ASKTOADD_LOC",
                                "NORECORDSTOLIST_LOC",
                                "SAVECHANGES_LOC",
                                "DISCARDCHANGES_LOC",
                                "NON_DATE_SOURCE_LOC",
                                "TAGNOTFOUND_LOC",
                                "NONE_LOC",
                                "FILENOTEXIST_LOC",
                                "DIRNOTFOUND_LOC",
                                "NOREPORTSAVAILABLE_LOC",
                                "REPORTNOTFOUND_LOC",
                                "PRINTERNOTREADY_LOC",
                                "FILESAVEDAS_LOC",
                                "TAKELONG_LOC",
                                "FILEINUSE_LOC",
                                "NOTMANAGED_LOC",
                                "ABOUT_LOC",
                                "BUILDING_MENU_LOC",
                                "MVR_MOVERLISTBOXHDR_LOC",
                                "MVR_ARRAYLISTBOXHDR_LOC",
                                "MVR_MUSTBESAMECLASS_LOC",
                                "MVR_DIFFERENTSTRUCT_LOC",
                                "MVR_CANNOTBACKUP_LOC",
                                "MVR_CANNOTREVERT_LOC",
                                "MVR_INVALID_ROWSOURCE_PARMTYPE_LOC",
                                "MVR_INVALID_ROWSOURCE_LOC",
                                "MVR_INVALID_ADDITEM_PARMTYPE_LOC",
                                "MVR_INVALID_ADDITEM_PARMARRAY_LOC",
                                "MVR_INVALID_CADDTYPE_LOC",
                                "MVR_INVALID_CDELTYPE_LOC",
                                "INVALIDINPUT_LOC",
                                "LOOKUPNOTFOUND_LOC",
                                "INVALIDLOOKUP1_LOC",
                                "INVALIDLOOKUP2_LOC",
                                "INVALIDLOOKUPROWSOURCE_LOC",
                                "CANTOPENLOOKUPCURSOR_LOC",
                                "OBJECTDISABLED_LOC",
                                "NOSELFLOOKUP_LOC",
                                "NOQUOTESALLOWED_LOC"};
    for (const char* key : appKeys) {
        const QString text = getstring(key, kAppInclTable);
        EXPECT_FALSE(text.trimmed().isEmpty()) << key;
        EXPECT_NE(QString(key), text) << key;
    }
    for (const char* key : keys) {
        const QString text = getstring(key);
        EXPECT_FALSE(text.trimmed().isEmpty()) << key;
        EXPECT_NE(QString(key), text) << key;
    }
    EXPECT_EQ(std::size(appKeys), size_t(stringKeys(kAppInclTable).size()));
    EXPECT_EQ(std::size(keys), size_t(stringKeys().size()));
}

TEST(StringTable, ApplicationTextsIdentifyTheProgram) {
    EXPECT_EQ("Torq", getstring("APPNAME_LOC", "appincl"));
    EXPECT_EQ("Torq", getstring("appname_loc", "APPINCL"));
    EXPECT_EQ("Torq", applicationName());
    // Application texts are not in the default table.
    EXPECT_EQ("APPNAME_LOC", getstring("APPNAME_LOC"));
    EXPECT_EQ("NOSUCHKEY_LOC", getstring("NOSUCHKEY_LOC"));
}

TEST(StringTable, PageCaptionsDifferAndMatchTheListFormsDesignCaptions) {
    const QString criteria = getstring("PAGE_SELECTIONCRITERIA", kAppInclTable).toUpper();
    const QString entry = getstring("PAGE_DATAENTRY", kAppInclTable).toUpper();
    const QString list = getstring("PAGE_LIST", kAppInclTable).toUpper();
    EXPECT_NE(criteria, entry);
    EXPECT_NE(criteria, list);
    EXPECT_NE(entry, list);
    EXPECT_EQ("Data Entry", getstring("PAGE_DATAENTRY", kAppInclTable));
    EXPECT_EQ("List", getstring("PAGE_LIST", kAppInclTable));
}

TEST(StringTable, NamesUsedAsFileSectionOrOrderAreSafe) {
    // No index tag can be called like the no-order entry: tag names are
    // letters, digits and underscores.
    const QRegularExpression tagName("^[A-Za-z][A-Za-z0-9_]*$");
    EXPECT_FALSE(tagName.match(getstring("NONE_LOC").trimmed()).hasMatch());
    // A bare file name and a section name that fits between brackets.
    const QString ini = getstring("INIFILE", kAppInclTable);
    EXPECT_FALSE(ini.contains('/') || ini.contains('\\') || ini.contains(':'));
    const QString section = getstring("DBCLOCATION_LOCALKEY", kAppInclTable);
    EXPECT_FALSE(section.contains('[') || section.contains(']') || section.contains('\n'));
}

TEST(StringTable, JoinedTextsReadAsOneSentence) {
    EXPECT_EQ("You cannot quit Torq in this fashion. Please choose Exit from the File menu.",
              getstring("CANNOTQUIT_LOC") + " " + applicationName() + " " +
                  getstring("INTHISFASHION_LOC") + ". " + getstring("CHOOSEEXIT_LOC"));
    EXPECT_EQ("3 record(s) meet the purge conditions. Delete them?",
              "3" + getstring("PURGERECORDS_LOC"));
    EXPECT_EQ("Reindexing gl003", getstring("REINDEXMSG_LOC") + "gl003");
    EXPECT_EQ("About Torq", getstring("ABOUT_LOC") + " " + applicationName());
}

}  // namespace
}  // namespace torq::framework
