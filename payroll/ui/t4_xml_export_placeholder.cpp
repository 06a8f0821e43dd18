// PLACEHOLDER until the T4 return's screen step is merged: the ".XML"
// button of the federal slip form does nothing yet. The real
// t4_xml_export.cpp replaces this file.
#include "payroll/ui/t4_xml_export.h"

namespace torq::payroll::ui {

T4XmlExportResult exportT4Xml(framework::ui::cbaseform&, const T4XmlRequest&) { return {}; }

}  // namespace torq::payroll::ui
