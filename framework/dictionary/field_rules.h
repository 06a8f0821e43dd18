// The checks a data-dictionary control runs on the value the user leaves it
// with: required, lower and upper bound, fixed list, look-up and verify
// expression, in that order, with their fixed message texts. The rules come
// from the field's metadata row; bounds, lists and verify expressions are
// evaluated by the expression language only, over the form's session, and a
// stored rule that does not parse or evaluate counts as absent (a debug
// message names it). Screens that validate a value against the dictionary
// (data controls, look-up table forms) use this one chain.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "framework/dictionary/var.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::dictionary {

class MetaMgr;

// What one check is about and which rules it runs.
struct FieldCheck {
    Value value;
    long long id = 0;       // the metadata row id (iMDXId); 0: no rules
    QString controlSource;  // "alias.field": the prompt when the metadata has none
    bool allowEmpty = true;
    bool readOnly = false;
    bool rightClickFormVisible = false;
    // The prompt falls back to the control source when the metadata's is
    // not text or is empty (true), or only when it is not text (false).
    bool fallbackOnEmptyPrompt = true;
    bool range = true;
    bool list = true;
    bool lookup = true;
    bool verify = true;
    QString lookupMessage;  // cErrorMsg: shown when the look-up fails
};

class FieldRules {
  public:
    // `meta` null: no metadata, so no rules beyond the required one.
    // `session` null: expressions are evaluated as constants.
    FieldRules(MetaMgr* meta, db::Session* session);

    // True accepts the value. On a refusal `message` holds the failed
    // rule's text (empty after the verify rule, which has none); it is
    // cleared at the start of every check. `lookup` (optional) is the
    // control's look-up, asked only when the check runs the look-up rule.
    bool check(const FieldCheck& check, QString& message,
               const std::function<bool()>& lookup = {}) const;

    // The text shown for a refusal: `lastMessage` when not empty, else the
    // field's QXMERROR, else INVALIDINPUT_LOC; "Invalid entry." for a field
    // without metadata.
    QString errorMessage(const QString& lastMessage, long long id) const;

    // The prompt of a check (its KWCSCXPROMPT or its control source).
    QString prompt(const FieldCheck& check) const;
    // A metadata property of a row, "=" expressions returned unevaluated;
    // null for id 0 or without metadata.
    Var raw(const char* property, long long id) const;
    // Evaluates an expression text; nullopt (with a debug message naming
    // `what`) when it does not parse or evaluate.
    std::optional<Value> evaluate(const QString& text, const QString& what) const;
    // How a bound shows in a message: a date in the session's date format
    // when the checked value is a date, else ConvertToChar, trimmed.
    QString boundText(const Value& bound, const Value& checked) const;
    // The values of a stored list ("'A','B'" or "1,2"); nullopt when an
    // item does not evaluate.
    std::optional<std::vector<Value>> listValues(const QString& list) const;

  private:
    ValueSettings settings() const;
    // A comparison of the value with a bound: <0, 0, >0; nullopt when the
    // types do not compare.
    static std::optional<int> compare(const Value& a, const Value& b);

    MetaMgr* meta_;
    db::Session* session_;
};

}  // namespace torq::dictionary
