// Finding, fetching and removing members of child, reference and toolbar
// collections, the creation of child collections from their children table,
// and the class tests the collections rely on.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <stdexcept>

#include "framework/collections.h"
#include "framework/object_registry.h"

namespace torq::framework {
namespace {

// A container with a text and a number property, so that scan can be tried on any property and on
// both kinds of value. It has no enabled property, which makes it the member that setenabled has
// to skip.
class tstform : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString ctag MEMBER ctag_)
    Q_PROPERTY(int nlevel MEMBER nlevel_)
  public:
    using ccontainer::ccontainer;
    QString ctag_;
    int nlevel_ = 0;
};

// Starts enabled, so that setenabled(false) leaves a visible change. The property and the public
// field share one storage, so a test can read the result without going through the property.
class tstbutton : public ccustom {
    Q_OBJECT
    Q_PROPERTY(bool enabled MEMBER enabled_)
  public:
    using ccustom::ccustom;
    bool enabled_ = true;
};

// Its init answers false, which makes creation through the registry or a collection's add fail
// without an exception.
class tstrefusing : public ccustom {
    Q_OBJECT
  public:
    using ccustom::ccustom;
    bool init() override { return false; }
};

// Counts its live instances; its second step of creation throws, as one
// that reads a table the database cannot give does.
class tstthrowing : public ccustom {
    Q_OBJECT
  public:
    // The count rises and falls in the constructor and destructor themselves, so a test sees
    // whether the object is really gone and not merely taken out of a collection.
    explicit tstthrowing(QObject* parent = nullptr) : ccustom(parent) { ++alive; }
    ~tstthrowing() override { --alive; }
    bool init() override { throw std::runtime_error("the table cannot be read"); }
    static inline int alive = 0;
};

// A child collection with two rows of its own. The class of the second child is a parameter, so
// one type serves both for the pair that can be created and for the one whose second child
// refuses.
class tstpair : public cchildcollection {
    Q_OBJECT
  public:
    explicit tstpair(QObject* parent = nullptr, QString second = QStringLiteral("tstbutton"))
        : cchildcollection(parent), second_(std::move(second)) {}
    // Each row gives class, then name. The empty name in the second row makes that child take "o"
    // plus its class, for example "otstbutton".
    int loadchildren() override {
        aChildren = {{QStringLiteral("tstform"), QStringLiteral("oFirst")}, {second_, QString()}};
        return int(aChildren.size());
    }

  private:
    QString second_;
};

// Fills the registry with the names the tests create by. It runs before each test, so the same
// names are added repeatedly within one run of the program.
void registerTestClasses() {
    ObjectRegistry& r = objectRegistry();
    r.add("tstform", [](QObject* p) { return new tstform(p); });
    r.add("tstbutton", [](QObject* p) { return new tstbutton(p); });
    r.add("tstrefusing", [](QObject* p) { return new tstrefusing(p); });
    r.add("tstpair", [](QObject* p) { return new tstpair(p); });
    // The same C++ class as "tstpair" under a second name; only its second child differs, and that
    // child's init answers false.
    r.add("tstbrokenpair", [](QObject* p) { return new tstpair(p, "tstrefusing"); });
    r.add("tstthrowing", [](QObject* p) { return new tstthrowing(p); });
}

// deleteLater only posts an event. Delivering those events here, for all receivers, lets a test
// check a deletion without entering an event loop.
void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives a form without a parent, made directly and not through the registry. The caller owns it
// and must delete it or hold it in a unique_ptr.
tstform* makeForm(const QString& name, const QString& tag = QString(), int level = 0) {
    auto* form = new tstform;
    form->setObjectName(name);
    form->ctag_ = tag;
    form->nlevel_ = level;
    return form;
}

class CollectionTest : public ::testing::Test {
  protected:
    void SetUp() override { registerTestClasses(); }
};

// The members stand at 1 (frmCustomer, Blue, 2), 2 (frmVehicle, red, 3) and 3 (otstbutton). scan
// answers such a position, counted from one, and 0 when nothing matches.
TEST_F(CollectionTest, ScanMatchesWholeNamesClassesAndPropertiesWithoutRegardToCase) {
    std::unique_ptr<tstform> customer(makeForm("frmCustomer", "Blue", 2));
    std::unique_ptr<tstform> vehicle(makeForm("frmVehicle", "red", 3));
    // Declared after the two forms and therefore destroyed before them, so the forms outlive the
    // collection that refers to them.
    creferencecollection forms;
    ASSERT_TRUE(forms.add(customer.get()));
    ASSERT_TRUE(forms.add(vehicle.get()));
    ASSERT_TRUE(forms.add("tstbutton"));  // created by class, named "otstbutton"

    struct Case {
        QVariant value;
        QString property;
        int direction;
        int expected;
    };
    // Direction -1 changes only where the search starts; the answer is still counted from the
    // front. "tstform" fits members 1 and 2, so it gives 1 going forward and 2 going backward.
    const Case cases[] = {
        {"FRMVEHICLE", {}, 1, 2},        // member name in other letter case
        {"frmVeh", {}, 1, 0},            // no prefix match
        {"TSTFORM", {}, 1, 1},           // class name, first of two
        {"tstform", {}, -1, 2},          // class name, from the back
        {"otstbutton", {}, 1, 3},        // default member name "o" + class
        {"tstform", "Class", 1, 1},      // property Class tests only the class
        {"frmCustomer", "CLASS", 1, 0},  // ... so a member name does not match
        {"tstform", "name", 1, 0},       // property Name tests only the name
        {"RED", "cTag", 1, 2},           // any property, texts upper-cased
        {3, "NLEVEL", 1, 2},             // a number compared as a number
        {2, {}, 1, 0},                   // a number without a property matches nothing
        {"x", "nosuchproperty", 1, 0},   // a member without the property does not match
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, forms.scan(c.value, c.property, c.direction))
            << c.value.toString().toStdString() << " / " << c.property.toStdString();
    }
    EXPECT_EQ(2, forms.scan(vehicle.get()));
    EXPECT_TRUE(forms.ispartof("frmcustomer"));
}

TEST_F(CollectionTest, ScanOfEmptyCollectionFindsNothing) {
    creferencecollection forms;
    cchildcollection children;
    EXPECT_EQ(0, forms.scan("anything"));
    EXPECT_EQ(0, children.scan("anything"));
    EXPECT_TRUE(forms.isempty());
    EXPECT_EQ(nullptr, forms.get(1));
}

// Valid positions run from 1 to the count. With one member, 0 and 2 are the nearest positions
// outside, and both give null, as does a negative one.
TEST_F(CollectionTest, GetByPositionOutsideTheMembersGivesNull) {
    std::unique_ptr<tstform> form(makeForm("frmOne"));
    creferencecollection forms;
    forms.add(form.get());
    EXPECT_EQ(nullptr, forms.get(0));
    EXPECT_EQ(nullptr, forms.get(2));
    EXPECT_EQ(nullptr, forms.get(-1));
    EXPECT_EQ(form.get(), forms.get(1));
}

// Three forms share a class but not a name, so a search by class has three hits: getfromback takes
// the one added last, get the one added first.
TEST_F(CollectionTest, GetFromBackFindsTheLastOpenInstanceOfAFormClass) {
    std::unique_ptr<tstform> first(makeForm("frmLedger1"));
    std::unique_ptr<tstform> second(makeForm("frmLedger2"));
    std::unique_ptr<tstform> third(makeForm("frmLedger3"));
    creferencecollection forms;
    for (tstform* f : {first.get(), second.get(), third.get()}) forms.add(f);
    EXPECT_EQ(third.get(), forms.getfromback("TSTFORM"));
    EXPECT_EQ(first.get(), forms.get("tstform"));
}

TEST_F(CollectionTest, RemovingTheOnlyRowLeavesAnEmptyCollectionAndDropsWhatItCreated) {
    creferencecollection forms;
    ASSERT_TRUE(forms.add("oMine", "tstbutton"));
    // The QPointer turns null when the object dies, so the deletion can be checked afterwards
    // without touching freed memory.
    QPointer<QObject> created = forms.get(1);
    ASSERT_NE(nullptr, created.data());
    EXPECT_TRUE(forms.remove("oMine"));
    EXPECT_TRUE(forms.isempty());
    EXPECT_EQ(0, forms.getobjectcount());
    // The collection is already empty here; the object's death is checked only after the deferred
    // deletes have been delivered.
    runDeferredDeletes();
    EXPECT_TRUE(created.isNull());
    EXPECT_FALSE(forms.remove("oMine"));
}

TEST_F(CollectionTest, ReferenceCollectionNeitherOwnsNorKeepsObjectsHandedToIt) {
    auto* kept = makeForm("frmKept");
    auto* closed = makeForm("frmClosed");
    {
        creferencecollection forms;
        forms.add(kept);
        forms.add(closed);
        // No remove is called for this form. The collection has to notice the destruction: its
        // count goes from 2 to 1 and the name is no longer found.
        delete closed;  // a form destroyed elsewhere drops out by itself
        EXPECT_EQ(1, forms.getobjectcount());
        EXPECT_EQ(0, forms.scan("frmClosed"));
        EXPECT_TRUE(forms.remove(kept));
    }
    runDeferredDeletes();
    QPointer<QObject> alive = kept;
    EXPECT_FALSE(alive.isNull());
    delete kept;
}

TEST_F(CollectionTest, ReferenceCollectionRefusesUnknownClassesAndFailedCreations) {
    creferencecollection forms;
    EXPECT_FALSE(forms.add("nosuchclass"));
    EXPECT_FALSE(forms.add("tstrefusing"));
    // The cast selects the overload that takes an object, as a bare nullptr names no type.
    EXPECT_FALSE(forms.add(static_cast<QObject*>(nullptr)));
    EXPECT_TRUE(forms.isempty());
}

// The second and third add create nothing: the class is already present, so they only raise its
// use count to 3. The name oOther is not used either, since the toolbar keeps the name from the
// first add.
TEST_F(CollectionTest, ToolbarsAreSharedByClassWithAUseCount) {
    ctoolbarcollection toolbars;
    ASSERT_TRUE(toolbars.add("tstbutton"));
    ASSERT_TRUE(toolbars.add("tstbutton"));
    ASSERT_TRUE(toolbars.add("oOther", "tstbutton"));
    EXPECT_EQ(1, toolbars.getobjectcount());
    EXPECT_EQ(3, toolbars.usecount(1));
    EXPECT_EQ("otstbutton", toolbars.get("tstbutton")->objectName());
    QPointer<QObject> toolbar = toolbars.get(1);

    // Removal counts down whether the toolbar is given by member name or by class. Two of the
    // three uses end here, so the object must survive the deferred deletes.
    toolbars.remove("otstbutton");
    toolbars.remove("tstbutton");
    runDeferredDeletes();
    EXPECT_EQ(1, toolbars.usecount(1));
    EXPECT_FALSE(toolbar.isNull());

    // The last use ends, 1 to 0, and only now do the member and the toolbar itself go.
    toolbars.remove("tstbutton");
    runDeferredDeletes();
    EXPECT_TRUE(toolbars.isempty());
    EXPECT_TRUE(toolbar.isNull());
}

// Creating the collection through the registry also creates its children from the rows of
// loadchildren; no add is called here. Row order becomes member order.
TEST_F(CollectionTest, ChildCollectionCreatesItsChildrenInTableOrder) {
    std::unique_ptr<QObject> pair(objectRegistry().create("tstpair", "oPair", nullptr));
    ASSERT_NE(nullptr, pair);
    auto* children = static_cast<cchildcollection*>(pair.get());
    EXPECT_EQ(2, children->getobjectcount());
    EXPECT_EQ("oFirst", children->get(1)->objectName());
    EXPECT_EQ("otstbutton", children->get(2)->objectName());
    EXPECT_EQ(1, children->scan("TSTFORM"));
    // Names are unique within the collection: another class does not help, and the refused add
    // leaves the count at 2.
    EXPECT_FALSE(children->add("oFirst", "tstbutton"));  // the name is taken
    EXPECT_EQ(2, children->getobjectcount());
}

// Creation is all or nothing. The first child could be made, but the second refuses, so the whole
// collection is given up. The owner is checked without delivering deferred deletes, so nothing may
// hang on it even for a moment.
TEST_F(CollectionTest, ChildCollectionWhoseSecondChildCannotBeCreatedIsNotCreated) {
    QObject owner;
    EXPECT_EQ(nullptr, objectRegistry().create("tstbrokenpair", "oPair", &owner));
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST_F(CollectionTest, AMemberWhoseCreationThrowsIsNotLeftBehind) {
    // The error goes on to the caller; the half-made object goes at once,
    // in a collection that owns its members and in one that only refers.
    cchildcollection children;
    EXPECT_THROW(children.add("oBroken", "tstthrowing"), std::runtime_error);
    EXPECT_TRUE(children.isempty());
    // Checked before any deferred delete is delivered, so an object merely handed to deleteLater
    // would still count as 1.
    EXPECT_EQ(0, tstthrowing::alive);

    creferencecollection references;
    EXPECT_THROW(references.add("tstthrowing"), std::runtime_error);
    EXPECT_TRUE(references.isempty());
    EXPECT_EQ(0, tstthrowing::alive);
}

// The remaining member moves up at once: oSecond goes from position 2 to 1 before the removed
// object is deleted.
TEST_F(CollectionTest, RemovingAChildDetachesItAtOnce) {
    cchildcollection children;
    ASSERT_TRUE(children.add("tstform"));
    ASSERT_TRUE(children.add("oSecond", "tstform"));
    QPointer<QObject> first = children.get(1);
    EXPECT_TRUE(children.remove(1));
    EXPECT_EQ(1, children.getobjectcount());
    EXPECT_EQ("oSecond", children.get(1)->objectName());
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
}

TEST_F(CollectionTest, ReleaseRemovesAMemberFromItsContainer) {
    cchildcollection children;
    ASSERT_TRUE(children.add("oForm", "tstform"));
    // The call goes to the member, not to the collection, which still has to lose it straight
    // away.
    static_cast<ccontainer*>(children.get(1))->release();
    EXPECT_EQ(0, children.scan("oForm"));
    EXPECT_TRUE(children.isempty());
    runDeferredDeletes();
}

// Three kinds of member: one with the property, one without, and a collection that has to pass the
// call on to its own members.
TEST_F(CollectionTest, SetEnabledReachesMembersThatHaveItAndSkipsTheRest) {
    cchildcollection children;
    children.add("oButton", "tstbutton");
    children.add("oPlain", "tstform");  // neither an enabled property nor setenabled
    children.add("oNested", "CChildCollection");
    static_cast<cchildcollection*>(children.get("oNested"))->add("oInner", "tstbutton");

    children.setenabled(false);
    auto* button = static_cast<tstbutton*>(children.get("oButton"));
    auto* nested = static_cast<cchildcollection*>(children.get("oNested"));
    EXPECT_FALSE(button->enabled_);
    EXPECT_FALSE(static_cast<tstbutton*>(nested->get("oInner"))->enabled_);
    // Switching back on shows that the value itself is handed over, not just a fixed "off".
    children.setenabled(true);
    EXPECT_TRUE(button->enabled_);
}

// The object's own class and its ancestors match in any letter case. "ccollect" is only the
// beginning of an ancestor's name and cchildcollection is no ancestor of a toolbar collection, so
// both fail, and a null object is of no class.
TEST_F(CollectionTest, IsAFollowsTheClassChainByWholeNames) {
    ctoolbarcollection toolbars;
    struct Case {
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        {"ctoolbarcollection", true}, {"CReferenceCollection", true},
        {"ccollection", true},        {"CCONTAINER", true},
        {"ccustom", false},           {"ccollect", false},
        {"cchildcollection", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, IsA(&toolbars, c.name)) << c.name;
    EXPECT_FALSE(IsA(nullptr, "ccontainer"));
    EXPECT_EQ("ctoolbarcollection", className(&toolbars));
    EXPECT_EQ("01.00.0001", toolbars.cversion());
}

}  // namespace
}  // namespace torq::framework

#include "collections_test.moc"
