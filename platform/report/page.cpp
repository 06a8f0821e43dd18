// The page collector: keeps every finished page of a report in memory.
#include "platform/report/page.h"

namespace torq::report {

void DocumentCollector::begin(const Document& document) {
    document_ = document;
    document_.pages.clear();
}

void DocumentCollector::page(Page&& page, const Document& document) {
    document_.fonts = document.fonts;
    document_.pages.push_back(std::move(page));
}

void DocumentCollector::end(const Document& document) {
    document_.fonts = document.fonts;
}

}  // namespace torq::report
