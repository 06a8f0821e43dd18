// The compiled-in registry of forms by class name, and DoForm, which creates
// a registered form, passes it one argument and returns a modal form's
// value. No name read from data can reach code outside the registry.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/form_context.h"

namespace torq::framework::ui {

class cbaseform;

// Makes a form of one class. `argument` is null when the caller passed none;
// the form may change the caller's variable through it. Null: the form
// could not be created.
using FormFactory = std::function<cbaseform*(const FormContext& context, QVariant* argument)>;

// One way a caller opens a form with an argument, declared beside the form's
// registration so that the walk over every screen opens it so too (the
// screen bench times it as "<form> (<name>)"). `argument` builds the value
// as that caller builds it, from the company's own data where the caller
// takes it from there (the first customer's number, a register's name);
// nothing when the company has no such data (a new company).
struct FormOpening {
    QString name;  // the caller and what it passes, in a few words
    std::function<std::optional<QVariant>(const FormContext& context)> argument;
};

class FormRegistry {
  public:
    // The program's registry; each subsystem adds its forms at start-up.
    static FormRegistry& global();

    // Adds or replaces a class; names compare without regard to case.
    void add(const QString& className, FormFactory factory);
    // Convenience for a form whose constructor takes (context, argument).
    template <class Form>
    void add(const QString& className) {
        add(className,
            [](const FormContext& c, QVariant* a) -> cbaseform* { return new Form(c, a); });
    }
    // A program rather than a form: `run` does its work when DoForm asks
    // for the name, and no form is made (DoForm returns true).
    void addProgram(const QString& name, std::function<void(const FormContext&)> run);
    bool isProgram(const QString& name) const;
    void remove(const QString& className);
    bool contains(const QString& className) const;
    // The classes registered, each as it was first added, in no order.
    QStringList names() const;
    // Declares that the form `caller` opens the forms `opened` by a name it
    // builds at run time (from a table, a choice or a property), which a
    // reading of its code cannot follow; a form opened by a fixed name
    // needs no declaration. Names compare without regard to case.
    void opens(const QString& caller, const QStringList& opened);
    // What `caller` was declared to open, in upper case.
    QStringList openedBy(const QString& caller) const;
    // Declares a way a caller opens `className` with an argument; the
    // second form for a caller that passes a fixed value (a mode).
    void opening(const QString& className, FormOpening opening);
    void opening(const QString& className, const QString& name, const QVariant& fixed);
    // The openings declared for `className`, in the order declared.
    QList<FormOpening> openingsOf(const QString& className) const;
    // A new form of the class, its class name set; null for an unknown
    // class or a failed creation.
    cbaseform* create(const QString& className, const FormContext& context,
                      QVariant* argument) const;

  private:
    QHash<QString, FormFactory> factories_;
    QHash<QString, QString> names_;  // upper case to the name first added
    QHash<QString, QStringList> opens_;
    QHash<QString, QList<FormOpening>> openings_;
    QSet<QString> programs_;
};

// A row an opening takes its argument from: its record number and the
// texts of the fields asked for (trailing blanks removed; a number with
// its decimals, "12.50").
struct OpeningRow {
    long long recno = 0;
    QStringList texts;
};
// The first row of `table` in the order of `tag`, or its last (`last`),
// deleted rows left out, read in a session of its own on the context's
// location: the values an opening takes from the company's data. Nothing
// when there is no such row, the first of `fields` is empty there, or the
// context has no location.
std::optional<OpeningRow> firstRow(const FormContext& context, const std::string& table,
                                   const std::string& tag, const std::vector<std::string>& fields,
                                   bool last = false);
// The text of `field` in that row, as an argument.
std::optional<QVariant> firstRowText(const FormContext& context, const std::string& table,
                                     const std::string& tag, const std::string& field,
                                     bool last = false);

// The busy pointer while forms are created or data is read, restored on
// every way out.
class WaitPointer {
  public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// The steps of DoForm for a caller that works on the form before it shows:
// startForm creates the form and runs its start, and returns null (leaving
// nothing behind) when the class is unknown (after the form-not-available
// message), its creation failed or the form refused to start; a modeless
// form is then in the form area (or deletes itself as it closes), not
// shown yet. dropForm releases a started form that is not to be shown;
// runModal shows a modal form until it hides itself, and returns its
// uRetVal with the form gone.
cbaseform* startForm(const FormContext& context, const QString& className, QVariant* argument);
void dropForm(cbaseform* form);
QVariant runModal(cbaseform* form);

// Creates the form `className` and shows it. A modal form runs until it
// hides itself; its uRetVal is the result and the form is gone afterwards.
// Every other case returns true: a modeless form (which stays open in the
// form area), a class the registry does not know (after the
// form-not-available message) and a form that refused to start.
QVariant DoForm(const FormContext& context, const QString& className);
QVariant DoForm(const FormContext& context, const QString& className, QVariant& argument);

}  // namespace torq::framework::ui
