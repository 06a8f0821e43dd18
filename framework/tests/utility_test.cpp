// Status and wait messages undo themselves, the loader creates its owner's
// data environment, and the file tools split paths.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "framework/object_registry.h"
#include "framework/utility.h"

namespace torq::framework {
namespace {

class FakeStatus : public StatusText {
  public:
    QString text() const override { return text_; }
    void setText(const QString& text) override { text_ = text; }
    QString text_ = "Ready";
};

class FakeWait : public WaitWindow {
  public:
    void show(const QString& text) override { shown_ = text; }
    void clear() override { shown_.clear(); }
    QString shown_;
};

class tstenvironment : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(bool lexclusive MEMBER lexclusive)
  public:
    using ccontainer::ccontainer;
    bool lexclusive = false;
};

class tstbrokenenvironment : public ccontainer {
    Q_OBJECT
  public:
    using ccontainer::ccontainer;
    bool init() override { return false; }
};

TEST(StatusMessages, NestedMessagesUnwindInReverseOrder) {
    FakeStatus status;
    {
        cmessage building(status, "Building main toolbar ...");
        EXPECT_EQ("Building main toolbar ...", status.text());
        {
            cmessage reindex(status, "Reindexing gl003");
            EXPECT_EQ("Building main toolbar ...", reindex.coldmessage());
            reindex.show("Reindexing gl004");
            EXPECT_EQ("Reindexing gl004", status.text());
        }
        EXPECT_EQ("Building main toolbar ...", status.text());
    }
    EXPECT_EQ("Ready", status.text());
}

TEST(StatusMessages, WaitMessageClearsTheWaitWindowWhenItGoes) {
    FakeWait wait;
    {
        cwaitmessage message(wait, "Index tag not found:\nCUSTNAME");
        EXPECT_EQ("Index tag not found:\nCUSTNAME", wait.shown_);
        message.show("Still working");
        EXPECT_EQ("Still working", wait.shown_);
    }
    EXPECT_EQ("", wait.shown_);
}

TEST(DataEnvironmentLoader, CreatesTheOwnersEnvironmentWhichOutlivesTheLoader) {
    objectRegistry().add("tstenvironment", [](QObject* p) { return new tstenvironment(p); });
    QObject owner;
    QObject* loader =
        objectRegistry().create("cdeloader", "oDELoader", &owner,
                                {{"cdataenvironment", "tstenvironment"}, {"lexclusive", true}});
    ASSERT_NE(nullptr, loader);
    QPointer<QObject> environment = static_cast<cdeloader*>(loader)->oDataEnvironment();
    ASSERT_FALSE(environment.isNull());
    EXPECT_EQ(&owner, environment->parent());
    EXPECT_TRUE(environment->property("lexclusive").toBool());
    delete loader;
    EXPECT_FALSE(environment.isNull());
}

TEST(DataEnvironmentLoader, FailsWithoutAClassOrWhenTheEnvironmentFails) {
    objectRegistry().add("tstbrokenenvironment",
                         [](QObject* p) { return new tstbrokenenvironment(p); });
    QObject owner;
    cdeloader empty(&owner);
    EXPECT_FALSE(empty.init());
    EXPECT_EQ(nullptr, empty.oDataEnvironment());

    cdeloader broken(&owner);
    broken.cdataenvironment = "tstbrokenenvironment";
    EXPECT_FALSE(broken.init());
    EXPECT_EQ(nullptr, broken.oDataEnvironment());
    EXPECT_EQ(nullptr, objectRegistry().create("cdeloader", "oDELoader", &owner));
    EXPECT_EQ(2, owner.children().size());  // only the two loaders made here
}

TEST(FileTools, SplitPathsIntoFolderNameAndStem) {
    struct Case {
        const char* path;
        const char* fname;
        const char* stem;
        const char* folder;
        const char* noDrive;
    };
    const Case cases[] = {
        {"/data/cu001.dbf", "cu001.dbf", "cu001", "/data/", "/data/"},
        {"C:\\DATA\\cu001.dbf", "cu001.dbf", "cu001", "C:/DATA/", "/DATA/"},
        {"cu001.dbf", "cu001.dbf", "cu001", "", ""},
        {"/data/archive.2023/notes", "notes", "notes", "/data/archive.2023/",
         "/data/archive.2023/"},
        {"/data/", "", "", "/data/", "/data/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QString(c.fname), cfiletools::justfname(c.path)) << c.path;
        EXPECT_EQ(QString(c.stem), cfiletools::juststem(c.path)) << c.path;
        EXPECT_EQ(QString(c.folder), cfiletools::justpath(c.path)) << c.path;
        EXPECT_EQ(QString(c.folder), cfiletools::justdrive(c.path)) << c.path;
        EXPECT_EQ(QString(c.noDrive), cfiletools::justpathnodrive(c.path)) << c.path;
    }
}

TEST(FileTools, AddbsAndIsdirServeTheFolderBox) {
    QTemporaryDir dir;
    EXPECT_EQ(dir.path() + "/", cfiletools::addbs(dir.path()));
    EXPECT_EQ(dir.path() + "/", cfiletools::addbs(dir.path() + "/"));
    EXPECT_EQ("C:\\DATA\\", cfiletools::addbs("C:\\DATA\\"));
    EXPECT_EQ("", cfiletools::addbs(""));
    EXPECT_TRUE(cfiletools::isdir(cfiletools::addbs(dir.path()).trimmed()));
    EXPECT_FALSE(cfiletools::isdir(dir.filePath("missing")));
    EXPECT_FALSE(cfiletools::isdir(""));
    EXPECT_EQ("/DATA/CU001.DBF", cfiletools::cleandir("\\data\\.\\x\\..\\cu001.dbf"));
}

TEST(FileTools, AreAlwaysAvailable) {
    QObject owner;
    auto* tools =
        qobject_cast<cfiletools*>(objectRegistry().create("CFileTools", "oFileTools", &owner));
    ASSERT_NE(nullptr, tools);
    EXPECT_TRUE(tools->lloaded);
}

}  // namespace
}  // namespace torq::framework

#include "utility_test.moc"
