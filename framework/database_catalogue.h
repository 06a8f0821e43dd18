// The application database catalogue, kept as data: the database
// environments AutoEnvironment and QxsysEnvironment, the local-tables
// environments of both databases, one table cursor class per table (named
// like its table, alias the table, optimistic row buffering), the view
// classes users, v_cu100 and v_re100, the relation classes, the forty
// screen environments and the environments of the framework's system
// tables. A cursor class whose table or view this build does not declare
// is left out of every environment without a message, so each table joins
// when the subsystem that owns it declares it.
#pragma once

#include <QStringList>

namespace torq::framework {

class ObjectRegistry;

// The 79 tables of AUTO, in the order of AutoLocalTablesEnvironment (the
// first, de001, is selected after opening).
const QStringList& autoCatalogueTables();
// The 7 tables of QXSYS, in the order of QxsysLocalTablesEnvironment.
const QStringList& qxsysCatalogueTables();
// The forty screen environments, in the catalogue's order.
const QStringList& screenEnvironmentClasses();

// Registers the base classes of data_environment.h and every class of the
// catalogue.
void addDataEnvironmentClasses(ObjectRegistry& registry);

}  // namespace torq::framework
