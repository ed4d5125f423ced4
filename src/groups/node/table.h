// What the table of a node group is made of. See docs/keyword-groups.md.
#pragma once

#include "cfgutil/verb_defaults.h"
#include "groups/field.h"
#include "groups/node/handlers.h"
#include "groups/node/names.h"

namespace tellurin::node {

// The argument's value is not used. Passing a pointer to member only lets the compiler deduce
// Head, which picks the matching VariableVerb whose head is then the first step of the path.
template <class Head, class Member>
constexpr auto head_holding(Member Head::*) {
    return &VariableVerb<Head>::head;
}

// Named only inside decltype, to read the class out of a pointer to member, so it needs no body.
template <class Owner, class Member>
Owner owner_of(Member Owner::*);

/// The way to a field in the head of a variable verb.
template <auto Member>
constexpr Path<head_holding(Member), Member> in_head;

// The text goes to the codec of the field that bears this name. A subkeyword that the table lacks
// is an error here, while format_field and rules_of_field answer it with an empty result.
template <class R>
ValueResult<> parse_field(Fields<R> fields, std::string_view subkeyword, std::string_view text, R& record) {
    const Field<R>* field = find_field<R>(fields, subkeyword);
    if (!field) return Msg::NoRuleForSubkeyword;
    return field->parse(text, record);
}

template <class R>
RecordedValue format_field(Fields<R> fields, std::string_view subkeyword, const R& record) {
    const Field<R>* field = find_field<R>(fields, subkeyword);
    // This test comes before applies_to, so a field that is neither recorded nor applicable gives
    // an empty result and not NotApplicable.
    if (!field || !field->is_recorded(record)) return {};
    if (!field->applies_to(record)) return {RecordedValue::Kind::NotApplicable};
    return {RecordedValue::Kind::Value, field->format(record)};
}

// The record is passed on because the rules of a field may depend on what else the record holds.
template <class R>
std::optional<Codec::Rules> rules_of_field(Fields<R> fields, std::string_view subkeyword, const R& record) {
    const Field<R>* field = find_field<R>(fields, subkeyword);
    return field ? std::optional(field->rules(record)) : std::nullopt;
}

/// The entry with that number, made when missing.
template <class Entry>
Entry& entry_at(std::vector<Entry>& entries, int index) {
    // Indexes count from 1. With one entry stored, index 3 resizes the vector to 3 and returns the
    // element at offset 2, leaving a default entry for index 2. Index 0 makes nothing, and at()
    // throws. Growth can move the entries, so a reference from an earlier call must not be kept.
    const auto number = static_cast<size_t>(index);
    if (entries.size() < number) entries.resize(number);
    return entries.at(number - 1);
}

template <class Entry>
const Entry& entry_at(const std::vector<Entry>& entries, int index) {
    // A const verb cannot grow, so an index beyond the end throws here. Callers take their indexes
    // from the entry count.
    return entries.at(static_cast<size_t>(index) - 1);
}

/// The indexed subkeywords of a verb `V` whose names start with `prefix`.
template <class V>
struct Entries {
    // Compared with the start of the subkeyword only; the whole subkeyword is handed on to the
    // functions below, whose field table must list it in full.
    std::string_view prefix;
    size_t (*count)(const V&, Indexes outer);
    ValueResult<> (*parse)(std::string_view subkeyword, std::string_view text, V&, Indexes);
    RecordedValue (*format)(std::string_view subkeyword, const V&, Indexes);
    // Takes neither verb nor index, so the rules of an entry cannot depend on what a particular
    // entry holds.
    std::optional<Codec::Rules> (*rules)(std::string_view subkeyword);
};

/// For a vector of the verb whose entries have a field table of their own.
template <auto Vector, const auto& fields, class V = decltype(owner_of(Vector))>
constexpr Entries<V> entries(std::string_view prefix) {
    // The vector and the field table are template arguments, so the lambdas capture nothing and
    // can become the plain function pointers of Entries. These entries have one level: the outer
    // indexes are ignored, and the functions below look at indexes[0] alone.
    return {prefix, [](const V& verb, Indexes) { return (verb.*Vector).size(); },
            [](std::string_view subkeyword, std::string_view text, V& verb, Indexes indexes) {
                // The entry is looked up, and made if need be, before the text is parsed, so the
                // vector has grown even when the value is then refused.
                return parse_field(fields, subkeyword, text, entry_at(verb.*Vector, indexes[0]));
            },
            [](std::string_view subkeyword, const V& verb, Indexes indexes) {
                return format_field(fields, subkeyword, entry_at(verb.*Vector, indexes[0]));
            },
            [](std::string_view subkeyword) {
                using Entry = typename std::remove_reference_t<decltype(std::declval<V&>().*Vector)>::value_type;
                // No index is given, so a default entry stands in for the record that the rules
                // are asked of.
                return rules_of_field(fields, subkeyword, Entry{});
            }};
}

/// A subkeyword whose value is a list of names, which replaces the list that the verb has.
template <class V>
struct NameList {
    std::string_view subkeyword;
    ValueResult<> (*parse)(std::string_view text, V&);
    std::vector<std::string> (*names)(const V&);
};

template <auto Vector, class V = decltype(owner_of(Vector))>
constexpr NameList<V> name_list(std::string_view subkeyword) {
    using Name = typename std::remove_reference_t<decltype(std::declval<V&>().*Vector)>::value_type;
    const auto parse = [](std::string_view text, V& verb) -> ValueResult<> {
        // Everything that can refuse the text runs before the clear below, so a refused list
        // leaves the stored names as they were. The length limit is the width of the stored name
        // type.
        const Names given = TRY(SPLIT_NAME_LIST(text, Name::size()));
        TRY(fit_as_names(given));
        (verb.*Vector).clear();
        for (const std::string_view name : given) (verb.*Vector).push_back(Name::padded(name));
        return {};
    };
    const auto names = [](const V& verb) {
        std::vector<std::string> stored;
        for (const Name& name : verb.*Vector) stored.emplace_back(name.until_nul());
        return stored;
    };
    return {subkeyword, parse, names};
}

/// `V` is a verb's layout or, for a variable verb, its value. A member `change_state` mirrors that of the header.
template <class V>
struct Table {
    using Verb = V;

    Fields<V> fields = {};
    std::span<const Entries<V>> entries = {};  ///< the first whose prefix fits counts
    std::span<const NameList<V>> lists = {};
    void (*start)(V&) = nullptr;  ///< gives a new definition the entries that it cannot be without
    // Null when nothing in the verb depends on its name; following the name then succeeds without
    // a change.
    ValueResult<> (*follow_name)(V&) = nullptr;
    std::string (*key)(const V&) = nullptr;  ///< when it is not the field of the NAME row, in either case
    bool (*is_recorded)(const VERB_HEADER&) = nullptr;
};

// Works on its own decoded copy of a verb: the constructor fills the copy, store() changes it, and
// nothing reaches the control block until add_to() or store_in(). The table is held by reference
// and must outlive the definition, which handler_of() ensures by taking a table that is a template
// argument.
template <class V>
class TabledDefinition final : public NodeDefinition {
public:
    TabledDefinition(const Table<V>& table, const VERB_HEADER* header) : table_(table) {
        if (header) {
            // The readers of the files let no verb through whose counts promise too much.
            verb_ = value_of<V>(*header).value();
            // The state sits in the header and is copied by hand, so that with_state() can write
            // it back after the verb is stored.
            if constexpr (mirrors_state) verb_.change_state = header->change_state;
        } else {
            // The defaults are applied to the encoded bytes, so the empty verb is encoded, patched
            // and decoded again. The start function has to come last, because decoding replaces
            // the whole verb and would drop the entries that it adds.
            ByteBuffer fixed_part = encode_verb(verb_).value();
            set_defaults(fixed_part);
            verb_ = decode_verb<V>(fixed_part).value();
            if (table_.start) table_.start(verb_);
        }
    }

    std::string key() const override {
        // The table's own function wins over the NAME field. With neither, the key is empty, so
        // all verbs of such a table share one key.
        if (table_.key) return table_.key(verb_);
        const Field<V>* name = find_field<V>(table_.fields, "NAME");
        return name ? key_of({text_of(name->bytes(verb_))}) : std::string();
    }

    ValueResult<> store(std::string_view subkeyword, std::string_view text, Indexes indexes) override {
        if (text.empty()) return Msg::InvalidValue;
        // Lists are matched by their full name and tried before the prefixes, so a list whose name
        // happens to begin with the prefix of some entries is still treated as a list. What fits
        // neither is a plain field, and its indexes are ignored.
        if (const auto* list = find_list(subkeyword)) return list->parse(text, verb_);
        if (const auto* entries = find_entries(subkeyword)) return entries->parse(subkeyword, text, verb_, indexes);
        return parse_field(table_.fields, subkeyword, text, verb_);
    }

    ValueResult<> follow_name() override { return table_.follow_name ? table_.follow_name(verb_) : ValueResult<>(); }

    size_t entry_count(std::string_view subkeyword, Indexes outer) const override {
        const auto* entries = find_entries(subkeyword);
        // A subkeyword that belongs to no indexed entries counts 0, even when it is a plain field
        // with a value.
        return entries ? entries->count(verb_, outer) : 0;
    }

    RecordedValue value(std::string_view subkeyword, Indexes indexes) const override {
        // Lists are not considered here; a caller asks is_list() first and takes their content
        // from names().
        const auto* entries = find_entries(subkeyword);
        return entries ? entries->format(subkeyword, verb_, indexes) : format_field(table_.fields, subkeyword, verb_);
    }

    std::optional<Codec::Rules> rules(std::string_view subkeyword) const override {
        const auto* entries = find_entries(subkeyword);
        return entries ? entries->rules(subkeyword) : rules_of_field(table_.fields, subkeyword, verb_);
    }

    bool is_list(std::string_view subkeyword) const override { return find_list(subkeyword) != nullptr; }

    std::vector<std::string> names(std::string_view subkeyword) const override {
        const auto* list = find_list(subkeyword);
        return list ? list->names(verb_) : std::vector<std::string>();
    }

    VERB_HEADER* add_to(CONTROL_INFO& control, std::string_view description) const override {
        return with_state(control.add_value(verb_, description));
    }

    VERB_HEADER* store_in(CONTROL_INFO& control, VERB_HEADER& header) const override {
        return with_state(control.store_value(header, verb_));
    }

private:
    // Found out from the type, so a verb without a change_state member compiles and its header's
    // state is left alone.
    static constexpr bool mirrors_state = requires(V verb) { verb.change_state; };

    const NameList<V>* find_list(std::string_view subkeyword) const {
        for (const NameList<V>& list : table_.lists) {
            if (list.subkeyword == subkeyword) return &list;
        }
        return nullptr;
    }

    const Entries<V>* find_entries(std::string_view subkeyword) const {
        for (const Entries<V>& entries : table_.entries) {
            // The first fit is taken, so where one prefix begins with another, the longer one has
            // to stand earlier in the table.
            if (subkeyword.starts_with(entries.prefix)) return &entries;
        }
        return nullptr;
    }

    VERB_HEADER* with_state(VERB_HEADER* header) const {
        if constexpr (mirrors_state) {
            // Written to the header that the control block handed back, since storing may return
            // another one than was passed in. A null result is passed through to the caller
            // untouched.
            if (header) header->change_state = verb_.change_state;
        }
        return header;
    }

    const Table<V>& table_;
    V verb_{};
};

// The table is a template argument, so the lambda needs no capture and each table gets a handler
// of its own, even where two tables share a verb type.
template <const auto& table>
constexpr NODE_SECTION_HANDLER handler_of() {
    using V = typename std::remove_reference_t<decltype(table)>::Verb;
    const auto definition = [](const VERB_HEADER* header) -> std::unique_ptr<NodeDefinition> {
        return std::make_unique<TabledDefinition<V>>(table, header);
    };
    return {V::list, definition, table.is_recorded};
}

}  // namespace tellurin::node
