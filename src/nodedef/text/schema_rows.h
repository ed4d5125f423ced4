// The vocabulary in which the schema tables are written.
#pragma once

#include "formats/verbs/link_verbs.h"
#include "nodedef/text/schema.h"

namespace tellurin::ndf::rows {

inline Form name(uint32_t maximum, NameMode mode) {
    return {Form::Name, 1, maximum, mode};
}
inline Form upper_name(uint32_t maximum, NameMode mode) {
    return name(maximum, mode).with(Form::UpperCase);
}
inline Form text(uint32_t maximum) {
    return name(maximum, NameMode::FreeText).with(Form::Trimmed);
}
inline Form path(uint32_t maximum) {
    return name(maximum, NameMode::Unchecked).with(Form::Trimmed);
}

inline Form sna_name() {
    return upper_name(8, NameMode::Sna);
}
inline Form mode_name() {
    return sna_name().with(Form::BlankWord);
}
inline Form alias() {
    return name(8, NameMode::Unchecked);
}
inline Form dlc_name() {
    return upper_name(8, NameMode::Unchecked);
}
inline Form partner_name() {
    return upper_name(17, NameMode::SnaOrQualified);
}
inline Form qualified_name() {
    return Form{Form::Name, 3, 17, NameMode::Qualified}.with(Form::UpperCase);
}
inline Form node_id() {
    return Form{Form::Hex, 4, 4}.with(Form::FiveDigits);
}

inline Form number(uint32_t minimum, uint32_t maximum, std::vector<CodedWord> words = {}) {
    return {Form::Number, minimum, maximum, NameMode::Unchecked, std::move(words)};
}
inline Form byte() {
    return number(0, 255);
}
inline Form session_count() {
    return number(0, 32767);
}

inline Form choice(std::vector<CodedWord> words, Token other_codes = Token::None) {
    return {Form::Choice, 0, 0, NameMode::Unchecked, std::move(words), other_codes};
}

/// The words for the codes 0, 1, 2 and so on.
inline Form numbered(std::initializer_list<Token> tokens, Token other_codes = Token::None) {
    std::vector<CodedWord> words;
    for (const Token token : tokens) words.push_back({token, static_cast<uint32_t>(words.size())});
    return choice(std::move(words), other_codes);
}

inline Form yes_no() {
    return numbered({Token::No, Token::Yes}, Token::Yes);
}

inline Row description() {
    return {Token::Comment, {}, text(max_description_length), Shape::Description};
}
inline Row pair(Token token, Field field, Form form) {
    return {token, field, std::move(form), Shape::Pair};
}

inline Row list(Token token, Field count, const Form& form, size_t entry_size = 0) {
    const size_t size = entry_size != 0 ? entry_size : form.maximum;
    return {token, {}, form.with(Form::Trimmed), Shape::List, count, size};
}

template <class Entry>
Row group(Token token, Field count, std::vector<Row> members, Shape shape = Shape::Group) {
    return {token, {}, {}, shape, count, sizeof(Entry), std::move(members)};
}

template <class Verb>
Schema statement(Token token, std::vector<Row> rows, Condition supplied = {}) {
    return {token, Verb::opcode, sizeof(Verb), std::move(rows), std::move(supplied)};
}

/// A condition on a verb, from a lambda that takes its head.
template <class Verb, class Predicate>
Condition holds(Predicate predicate) {
    return [predicate](const VERB_HEADER& header) -> bool { return predicate(body_of<Verb>(header)); };
}

/// The tables, by subject.
std::vector<Schema> node_statements();
std::vector<Schema> session_statements();
std::vector<Schema> server_statements();

/// The forms of a transmission group's characteristics, which links and classes of service share.
Form security_level();
Form propagation_delay();

Form tp_operation();
Form program_type();

/// Written in place of the ordinary name when the verb's header says that it holds one.
Row service_name(Token token, Field field, const Form& tail);

}  // namespace tellurin::ndf::rows
