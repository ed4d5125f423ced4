#include "groups/emulator_colors.h"

#include "recorder/record_recorder.h"

namespace tellurin {
namespace {

using namespace emulator_colors;

/// A set of neither kind is not lost to a recording: it appears in both groups.
template <ColorSetKind Other>
bool is_not_of(const R& record) {
    return record.kind != Other;
}

void record_elements(RecordingOutput& output, const ElementField& field, const WILDCARD_NODE& wanted, const R& record) {
    const bool wants_all = wanted.below.empty() || wanted.find(any_index);
    for (int index = 1; ElementField::has(index); ++index) {
        if (!wants_all && !wanted.find(index)) continue;
        output.WRITE_VALUE_LINE(MAKE_INDEXED_KEYWORD_NAME(field.subkeyword, index), field.format(index, record));
    }
}

}  // namespace

RecordResult RECORD_EMULATOR_COLORS(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    const bool is_5250 = request.group == KeywordId::Color5250;
    RecordGroup<R> group = is_5250 ? group_5250 : group_3270;
    group.is_own_kind = is_5250 ? is_not_of<ColorSetKind::For3270> : is_not_of<ColorSetKind::For5250>;

    return for_each_record(recording, request, group, [&](const R& record) {
        begin_definition(recording.output, request, group.fields, record);
        record_values(recording.output, request, group.fields, record);
        for (const ElementField& field : element_fields) {
            const WILDCARD_NODE* wanted = request.find(field.subkeyword);
            if (wanted && check_country(field.countries)) record_elements(recording.output, field, *wanted, record);
        }
        recording.output.end_group();
        return RecordResult::Done;
    });
}

}  // namespace tellurin
