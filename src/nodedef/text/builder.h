// From a statement to a verb. The schema places the values; the rules of the statement then judge them together.
#pragma once

#include "cfgutil/control_info.h"
#include "formats/verbs/codec.h"
#include "nodedef/text/statement.h"

namespace tellurin::ndf {

/// Appends the verb to its list, unless the statement has errors, which are reported.
void BUILD_NDF_VERB(const VERB_NODE& statement, const KEYWORD_TABLE& keywords, CONTROL_INFO& control);

/// A verb that holds its defaults and every value of its statement, and is not yet in a list.
class Draft {
public:
    Draft(const VERB_NODE& statement, const KEYWORD_TABLE& keywords, CONTROL_INFO& control);

    /// The head of the verb; the reference lasts until `extend`.
    template <Layout Verb>
    Verb& verb() {
        return *reinterpret_cast<Verb*>(body_.data());
    }

    const PARAMETER_NODE* find(Token parameter) const { return FIND_PARAM(statement_.parameters, parameter); }
    bool has(Token parameter) const { return find(parameter) != nullptr; }
    std::vector<const PARAMETER_NODE*> groups(Token group) const { return occurrences(statement_.parameters, group); }
    /// The name or the bytes given for the parameter; empty when it is missing.
    std::string_view text(Token parameter) const;

    // Each of these reports an error when its condition is not met.
    void require(Token parameter);
    void require(const PARAMETER_NODE& group, Token member);
    /// A list or a repeated group must not make more entries than this.
    void limit(Token parameter, size_t entries = max_verb_entries);
    void limit(const PARAMETER_NODE& group, Token member);
    /// The lower bound of a pair must not be above the upper one.
    void require_order(const PARAMETER_NODE& group, const PARAMETER_NODE& pair);

    /// Inserts are tokens, which are spelt out, and texts.
    template <class... Words>
    void error(Apn message, const Words&... inserts) {
        control_.verb_error(spelt(statement_.schema.token), message, {spelt(inserts)...});
        wanted_ = false;
    }

    template <class... Words>
    void warning(Apn message, const Words&... inserts) {
        control_.verb_warning(spelt(statement_.schema.token), message, {spelt(inserts)...});
    }

    /// Puts the default back in place of the parameter's value.
    void discard(Token parameter);

    /// When the parameter is given: warns that it has no use while `setting` has that value, and discards it.
    template <class Word>
    void ignore(Token parameter, Token setting, const Word& value) {
        if (!has(parameter)) return;
        warning(Apn::ParameterIgnored, parameter, setting, value);
        discard(parameter);
    }

    /// Adds zeros to the fixed part.
    void extend(size_t length) { body_.resize(body_.size() + length); }
    void mark_service_name() { change_state_ = VERB_STATE_SERVICE_NAME; }
    /// The statement is no error, but makes no verb.
    void drop() { wanted_ = false; }

    void add_to_list();

private:
    void store(std::span<const Row> rows, const Parameters& parameters, size_t record);
    void store(const PARAMETER_NODE& parameter, size_t record);
    void store_list(const PARAMETER_NODE& list, size_t record);
    size_t add_entry(const Row& row, size_t record);
    ByteSpan at(size_t record) { return ByteSpan(body_).subspan(record); }

    std::string_view spelt(Token token) const { return keywords_.word(token); }
    static std::string_view spelt(std::string_view text) { return text; }

    const VERB_NODE& statement_;
    const KEYWORD_TABLE& keywords_;
    CONTROL_INFO& control_;
    ByteBuffer defaults_;
    ByteBuffer body_;
    uint8_t change_state_ = VERB_STATE_NEW;
    bool wanted_ = true;
};

/// Reports what is missing from the statement or does not go together, and derives the fields that follow from others.
void apply_rules(Token statement, Draft& draft);

}  // namespace tellurin::ndf
