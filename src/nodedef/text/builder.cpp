#include "nodedef/text/builder.h"

#include "cfgutil/verb_defaults.h"

namespace tellurin::ndf {
namespace {

void store_value(const Row& row, const Value& value, ByteSpan record) {
    if (row.form.kind == Form::Name) {
        row.field.set_text(record, value.text);
    } else if (row.form.kind == Form::Hex) {
        const Field used{row.field.offset, std::min(row.field.width, value.text.size())};
        used.set_text(record, value.text);
        row.count.set_number(record, static_cast<uint32_t>(used.width));
    } else {
        row.field.set_number(record, value.number);
    }
}

size_t entries_made(const Parameters& parameters, Token token) {
    const auto found = occurrences(parameters, token);
    if (found.empty() || found.front()->row->shape != Shape::List) return found.size();
    const PARAMETER_NODE& list = *found.front();
    return list.values.size() - (list.row->field.width != 0 ? 1 : 0);
}

}  // namespace

void BUILD_NDF_VERB(const VERB_NODE& statement, const KEYWORD_TABLE& keywords, CONTROL_INFO& control) {
    Draft draft(statement, keywords, control);
    apply_rules(statement.schema.token, draft);
    draft.add_to_list();
}

Draft::Draft(const VERB_NODE& statement, const KEYWORD_TABLE& keywords, CONTROL_INFO& control)
    : statement_(statement), keywords_(keywords), control_(control), defaults_(statement.schema.head_size) {
    tellurin::store(defaults_, 0, LittleEndian<Opcode>(statement.schema.opcode));
    set_defaults(defaults_);
    body_ = defaults_;
    store(statement.schema.rows, statement.parameters, 0);
}

void Draft::store(std::span<const Row> rows, const Parameters& parameters, size_t record) {
    for (const Row& row : rows) {
        for (const PARAMETER_NODE& parameter : parameters) {
            if (parameter.row == &row) store(parameter, record);
        }
    }
}

void Draft::store(const PARAMETER_NODE& parameter, size_t record) {
    const Row& row = *parameter.row;
    const std::vector<Value>& values = parameter.values;
    switch (row.shape) {
    case Shape::Description: return;
    case Shape::Single: return store_value(row, values.front(), at(record));
    case Shape::List: return store_list(parameter, record);
    case Shape::Group:
    case Shape::Extension: return store(row.members, parameter.members, add_entry(row, record));
    case Shape::ServiceName:
        return row.field.set_text(at(record), concat(values[0].text.front(), values.size() > 1 ? values[1].text : ""));
    case Shape::Pair:
        if (row.repeats()) record = add_entry(row, record);
        row.field.byte(0).set_number(at(record), values[0].number);
        row.field.byte(1).set_number(at(record), values[1].number);
        return;
    }
}

void Draft::store_list(const PARAMETER_NODE& list, size_t record) {
    const Row& row = *list.row;
    std::span<const Value> names = list.values;
    if (row.field.width != 0) {
        row.field.set_text(at(record), names.front().text);
        names = names.subspan(1);
    }
    for (const Value& name : names) Field(0, row.form.maximum).set_text(at(add_entry(row, record)), name.text);
}

size_t Draft::add_entry(const Row& row, size_t record) {
    const size_t count = row.shape == Shape::Extension ? row.entry_size : row.count.number(at(record)) + 1;
    row.count.set_number(at(record), static_cast<uint32_t>(count));
    extend(row.entry_size);
    return body_.size() - row.entry_size;
}

std::string_view Draft::text(Token parameter) const {
    const PARAMETER_NODE* found = find(parameter);
    return found ? found->values.front().text : std::string_view();
}

void Draft::require(Token parameter) {
    if (!has(parameter)) error(Apn::ParameterMissing, parameter);
}

void Draft::require(const PARAMETER_NODE& group, Token member) {
    if (!FIND_PARAM(group.members, member)) error(Apn::GroupMemberMissing, member, group.row->token);
}

void Draft::limit(Token parameter, size_t entries) {
    if (entries_made(statement_.parameters, parameter) > entries) error(Apn::ParameterValueNotAllowed, parameter);
}

void Draft::limit(const PARAMETER_NODE& group, Token member) {
    if (entries_made(group.members, member) > max_verb_entries) error(Apn::ParameterValueNotAllowed, member);
}

void Draft::require_order(const PARAMETER_NODE& group, const PARAMETER_NODE& pair) {
    if (pair.values[0].number > pair.values[1].number) error(Apn::BoundsReversed, pair.row->token, group.row->token);
}

void Draft::discard(Token parameter) {
    const Row& row = *row_of(statement_.schema.rows, parameter);
    for (const Field& field : {row.field, row.count}) field.set_text(body_, text_of(field.in(defaults_)));
}

void Draft::add_to_list() {
    if (!wanted_) return;
    const Opcode opcode = statement_.schema.opcode;
    VERB_HEADER* header = control_.make_verb(opcode, body_.size(), text(Token::Comment), Allocation::Parsing);
    if (!header) return;
    std::copy(body_.begin(), body_.end(), fixed_bytes(*header).begin());
    header->change_state = change_state_;
    control_.append(*header, *list_of(opcode));
}

}  // namespace tellurin::ndf
