// The sub-records behind a verb's fixed part. They follow one another without gaps; a length of 0 starts free space.
#pragma once

#include "cfgutil/verb_lists.h"

namespace tellurin {

struct SubRecordHead {
    static constexpr uint8_t description_kind = 1;

    uint8_t length;  ///< with this head
    uint8_t kind;
};

template <class Header>
auto sub_record_area(Header& header) {
    const auto body = body_bytes(header);
    return body.last(header.fixed_length < body.size() ? body.size() - header.fixed_length : 0);
}

/// Takes a sub-record, with its head, off the front of `rest`; empty at free space or at a length that cannot be right.
inline ByteView take_sub_record(ByteView& rest) {
    const auto head = load<SubRecordHead>(rest);
    if (!head || head->length < sizeof(SubRecordHead) || head->length > rest.size()) return {};
    const ByteView record = rest.first(head->length);
    rest = rest.subspan(head->length);
    return record;
}

inline bool is_description(ByteView record) {
    return load_padded<SubRecordHead>(record).kind == SubRecordHead::description_kind;
}

/// The VERB_DESCRIPTION with its head; empty when there is none.
inline ByteView find_description(ByteView area) {
    for (;;) {
        const ByteView record = take_sub_record(area);
        if (record.empty() || is_description(record)) return record;
    }
}

}  // namespace tellurin
