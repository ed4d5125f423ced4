// Records one definition through its group's field table, for profile groups and node groups alike. A request is a
// section whose subkeywords say what is wanted; its NAME is empty for every definition.
#pragma once

#include <limits>

#include "groups/field.h"
#include "recorder/recording_output.h"

namespace tellurin {

/// The subkeywords of the slots from `first` to `last`.
struct SlotRange {
    Slot first = name_slot + 1;
    Slot last = std::numeric_limits<Slot>::max();

    bool holds(Slot slot) const { return slot >= first && slot <= last; }
};

/// The head of the group, and its NAME when it has one.
template <class R>
void begin_definition(RecordingOutput& output, const RESPONSE_SECTION& request, Fields<R> fields, const R& record) {
    output.WRITE_GROUP_HEADER(request);
    const Field<R>* name = find_field<R>(fields, "NAME");
    if (name && takes_name(request.group)) output.WRITE_VALUE_LINE("NAME", name->format(record));
}

/// The requested subkeywords that have a row in the table, in slot order.
template <class R>
void record_values(RecordingOutput& output, const RESPONSE_SECTION& request, Fields<R> fields, const R& record,
                   SlotRange slots = {}) {
    for (const SUBKEYWORD_ROW& row : keyword_row(request.group).subkeywords) {
        if (!slots.holds(row.slot) || !request.slots.contains(row.slot)) continue;
        const Field<R>* field = find_field<R>(fields, row.name);
        if (field && field->is_recorded(record)) output.WRITE_VALUE_LINE(row.name, field->format(record));
    }
}

template <class R>
void record_definition(RecordingOutput& output, const RESPONSE_SECTION& request, Fields<R> fields, const R& record) {
    begin_definition(output, request, fields, record);
    record_values(output, request, fields, record);
    output.end_group();
}

inline bool asks_for_all(const RESPONSE_SECTION& request) {
    return request.name().value_or("").empty();
}

/// The comment for a request that no definition answers.
inline void record_absence(RecordingOutput& output, const RESPONSE_SECTION& request) {
    const std::string_view keyword = keyword_name(request.group);
    if (asks_for_all(request)) return output.write_heading(Msg::NothingConfiguredComment, {keyword});
    output.WRITE_MESSAGE_COMMENT(Msg::NoSuchDefinitionComment, {*request.name(), keyword});
}

}  // namespace tellurin
