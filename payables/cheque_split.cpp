// The direct cheque's default split, its dialog text and its vehicle lines.
#include "payables/cheque_split.h"

#include <algorithm>

#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

bool blank(std::string_view text) {
    return utf8::trim(text).empty();
}

std::string fitted(std::string_view text, size_t width) {
    return utf8::padRight(utf8::leftChars(text, width), width);
}

}  // namespace

bool hasDefaultAccounts(const std::array<DefaultLine, 5>& defaults) {
    return std::any_of(defaults.begin(), defaults.end(),
                       [](const DefaultLine& d) { return !blank(d.account); });
}

std::vector<SplitLine> default_split(const std::array<DefaultLine, 5>& defaults,
                                     const Decimal& chequeAmount, std::string_view description,
                                     std::string_view control, int firstId) {
    std::vector<SplitLine> out;
    const Decimal hundred = Decimal::fromInt(100);
    Decimal added;
    int id = firstId;
    for (const DefaultLine& d : defaults) {
        if (blank(d.account)) continue;
        Decimal amount = (chequeAmount * d.percent / hundred).rounded(2);
        if (amount + added > chequeAmount) amount = (chequeAmount - added).rounded(2);
        added += amount;
        out.push_back({d.account, std::string(description), std::string(control), amount, id++});
    }
    return out;
}

std::string gl700xText(std::string_view description, std::string_view control) {
    return fitted(description, kSplitDescriptionWidth) + fitted(control, kSplitControlWidth);
}

std::optional<SplitHeading> readGl700xText(std::string_view text) {
    const std::string_view description = utf8::leftChars(text, kSplitDescriptionWidth);
    const std::string_view rest = text.substr(description.size());
    SplitHeading h{std::string(utf8::trimRight(description)),
                   std::string(utf8::trimRight(utf8::leftChars(rest, kSplitControlWidth)))};
    if (blank(h.description) && blank(h.control)) return std::nullopt;
    return h;
}

std::optional<int> firstFreeVehicleLine(std::span<const std::string> numbers) {
    const size_t lines = std::min(numbers.size(), size_t(kChequeVehicleLines));
    for (size_t i = 0; i < lines; ++i)
        if (blank(numbers[i])) return int(i);
    return std::nullopt;
}

std::vector<std::string> acvQuestion() {
    return {"APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]",
            "DO YOU WISH TO APPLY  C O S T  TO VEHICLE IN STOCK?"};
}

}  // namespace torq::payables
