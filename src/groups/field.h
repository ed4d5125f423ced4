// A field table ties the subkeywords of a group to the fields of a record. The group's writer, its recorder and the
// default records all go through it, so they cannot drift apart. See docs/keyword-groups.md.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "groups/codec.h"

namespace tellurin {

/// The way from a record to one of its fields: `at<&R::comment>`, `at<&R::link, &Link::comment>`, `at<&R::colors, 3>`.
template <auto... Steps>
struct Path {
    template <class Record>
    static constexpr auto& in(Record& record) {
        return follow<Steps...>(record);
    }

private:
    template <auto Step, auto... Rest>
    static constexpr auto& follow(auto& object) {
        if constexpr (sizeof...(Rest) > 0) {
            return follow<Rest...>(follow<Step>(object));
        } else if constexpr (std::is_member_pointer_v<decltype(Step)>) {
            return object.*Step;
        } else {
            return object[Step];
        }
    }
};

template <auto... Steps>
constexpr Path<Steps...> at;

constexpr Countries single_byte_countries = Countries::SingleByte;
constexpr Countries double_byte_countries = Countries::DoubleByte;

/// One subkeyword of a group whose definitions are held in an `R`.
template <class R>
class Field {
public:
    using Choose = Codec (*)(const R&);
    using Parse = ValueResult<> (*)(std::string_view text, R&);
    using Format = ValueText (*)(const R&);

    /// The rarely used columns, given by name: `{.then = derive_alias}`.
    struct Options {
        Countries countries = Countries::All;
        void (*then)(R&) = nullptr;               ///< keeps other fields in step, after a value was stored
        bool (*recorded_if)(const R&) = nullptr;  ///< otherwise a recording has no line for it, not even a comment
        bool (*applies_if)(const R&) = nullptr;   ///< otherwise a recording says that it has no value
    };

    /// The usual row. A codec too wide for its field does not compile.
    template <auto... Steps>
    constexpr Field(std::string_view subkeyword, Path<Steps...> path, Codec codec, Options options = {})
        : subkeyword_(subkeyword), place_(place_of(path)), codec_(codec), options_(options) {
        if (!codec.suits(sizeof(path.in(std::declval<R&>())))) throw std::logic_error("the field is too small");
    }

    template <auto... Steps>
    constexpr Field(std::string_view subkeyword, Path<Steps...> path, Codec codec, Countries countries)
        : Field(subkeyword, path, codec, Options{countries}) {}

    /// For limits that depend on the country, or on fields that come earlier in the table.
    template <auto... Steps>
    constexpr Field(std::string_view subkeyword, Path<Steps...> path, Choose choose, Options options = {})
        : subkeyword_(subkeyword), place_(place_of(path)), choose_(choose), options_(options) {}

    /// For a value that is not simply one field. `described` says what it takes, as for a codec of a custom form.
    constexpr Field(std::string_view subkeyword, Parse parse, Format format, const Codec& described,
                    Options options = {})
        : subkeyword_(subkeyword),
          codec_(nullptr, nullptr, described),
          parse_(parse),
          format_(format),
          options_(options) {}

    constexpr std::string_view subkeyword() const { return subkeyword_; }

    /// Stores a value from a response file. A refused one leaves the record as it was.
    ValueResult<> parse(std::string_view text, R& record) const {
        TRY(check_country(options_.countries));
        TRY(parse_ ? parse_(text, record) : codec(record).parse(text, bytes(record)));
        if (options_.then) options_.then(record);
        return {};
    }

    bool is_recorded(const R& record) const {
        return check_country(options_.countries) && (!options_.recorded_if || options_.recorded_if(record));
    }
    bool applies_to(const R& record) const { return !options_.applies_if || options_.applies_if(record); }
    ValueText format(const R& record) const {
        if (!applies_to(record)) return std::nullopt;
        return format_ ? format_(record) : codec(record).format(bytes(record));
    }

    /// The field itself; empty for a row with functions of its own.
    ByteSpan bytes(R& record) const { return place_.change ? place_.change(record) : ByteSpan(); }
    ByteView bytes(const R& record) const { return place_.view ? place_.view(record) : ByteView(); }
    Codec codec(const R& record) const { return choose_ ? choose_(record) : codec_; }

    Codec::Rules rules(const R& record) const {
        Codec::Rules rules = codec(record).rules();
        rules.conversion.countries = options_.countries;
        if (choose_) rules.is_narrowed = true;
        return rules;
    }

private:
    struct Place {
        ByteSpan (*change)(R&) = nullptr;
        ByteView (*view)(const R&) = nullptr;
    };

    template <class FieldPath>
    static constexpr Place place_of(FieldPath) {
        return {[](R& record) { return writable_bytes_of(FieldPath::in(record)); },
                [](const R& record) { return bytes_of(FieldPath::in(record)); }};
    }

    std::string_view subkeyword_;
    Place place_ = {};
    Codec codec_ = {nullptr, nullptr, in_words({})};
    Choose choose_ = nullptr;
    Parse parse_ = nullptr;
    Format format_ = nullptr;
    Options options_;
};

/// A group's table, in the order in which its writer stores the values. Groups may share one: each uses the rows of the
/// subkeywords that it has.
template <class R>
using Fields = std::span<const Field<std::type_identity_t<R>>>;

template <class R>
const Field<R>* find_field(Fields<R> fields, std::string_view subkeyword) {
    for (const Field<R>& field : fields) {
        if (field.subkeyword() == subkeyword) return &field;
    }
    return nullptr;
}

/// The key of the definition with this name: the bytes that the table's NAME row makes of it.
template <class R>
ValueResult<std::string> key_of_name(Fields<R> fields, std::string_view name) {
    const Field<R>* field = find_field<R>(fields, "NAME");
    if (!field) return Msg::NoRuleForSubkeyword;
    R record{};
    TRY(field->parse(name, record));
    return std::string(text_of(field->bytes(record)));
}

}  // namespace tellurin
