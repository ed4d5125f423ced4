// Default records are written as a response file would give them, and stored through their group's field table.
#pragma once

#include <initializer_list>
#include <stdexcept>

#include "base/text.h"
#include "groups/field.h"

namespace tellurin {

struct DefaultValue {
    std::string_view subkeyword;
    std::string_view text;
};

/// One file serves all countries, so the value must be accepted wherever its subkeyword is.
template <class R>
void store_default(const Field<R>& field, std::string_view text, R& record) {
    constexpr LeadByteRange lead_bytes[] = {{0x81, 0x9F}};
    for (const size_t range_count : {1, 0}) {
        set_lead_bytes({lead_bytes, range_count});
        const auto stored = field.parse(text, record);
        if (stored || stored.failed_with(Msg::SingleByteOnly) || stored.failed_with(Msg::DoubleByteOnly)) continue;
        throw std::logic_error(concat(field.subkeyword(), " = ", text, " is refused with message ", stored.error()));
    }
}

/// `record` brings what no subkeyword can set, such as a key or a kind. A blank-padded text that gets a value neither
/// way is left blank. A value that the group's writer would refuse stops the build.
template <class R>
R with_defaults(Fields<R> fields, R record, std::initializer_list<DefaultValue> values) {
    for (const Field<R>& field : fields) {
        const ByteSpan bytes = field.bytes(record);
        if (field.codec(record).pads_with_blanks() && bytes[0] == 0) std::fill(bytes.begin(), bytes.end(), ' ');
    }
    for (const auto& [subkeyword, text] : values) {
        const Field<R>* field = find_field<R>(fields, subkeyword);
        if (!field) throw std::logic_error(concat(subkeyword, " is not in its group's table"));
        store_default(*field, text, record);
    }
    return record;
}

}  // namespace tellurin
