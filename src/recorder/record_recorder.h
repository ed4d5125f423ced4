// What the recorders of the profile groups are made of. See docs/keyword-groups.md.
#pragma once

#include <functional>

#include "config/cfg_file.h"
#include "groups/record_group.h"
#include "recorder/definition.h"
#include "recorder/profile_recorders.h"

namespace tellurin {

/// Reports that an entry which must exist could not be read; `if_missing` is the message for one that does not.
/// The result is always `Failed`.
RecordResult REPORT_GROUP_READ_RESULT(const CfgError& error, Msg if_missing, const RESPONSE_SECTION& request,
                                      std::string_view subkeyword = {});

/// Hands each record that the request asks for to `write`, in the order of the keys, or else says that there is none.
template <Layout R>
RecordResult for_each_record(ProfileRecording& recording, const RESPONSE_SECTION& request, const RecordGroup<R>& group,
                             const std::function<RecordResult(const std::type_identity_t<R>&)>& write) {
    const bool is_listed = takes_name(request.group) && asks_for_all(request);
    std::vector<std::string> keys;
    if (is_listed) {
        auto listed = recording.config.list_entries(R::type);
        if (!listed) return REPORT_GROUP_READ_RESULT(listed.error(), Msg::NoSuchEntry, request);
        keys = std::move(*listed);
    } else if (!takes_name(request.group)) {
        keys.emplace_back(group.default_key.view());
    } else if (const auto key = key_of_name<R>(group.fields, *request.name())) {
        keys.push_back(*key);
    }

    std::optional<RecordResult> worst;
    for (const std::string& key : keys) {
        const auto record = recording.config.template read<R>(key);
        if (!record && (is_listed || !record.error().is_missing())) {
            return REPORT_GROUP_READ_RESULT(record.error(), Msg::ListedRecordMissing, request);
        }
        if (record && group.owns(*record)) worst = std::max(worst.value_or(RecordResult::Done), write(*record));
        if (worst == RecordResult::Failed) break;
    }
    if (!worst) record_absence(recording.output, request);
    return worst.value_or(RecordResult::Done);
}

/// The whole recorder of a group with one typed record for each definition.
template <Layout R>
RecordResult record_group(ProfileRecording& recording, const RESPONSE_SECTION& request, const RecordGroup<R>& group) {
    return for_each_record(recording, request, group, [&](const R& record) {
        record_definition(recording.output, request, group.fields, record);
        return RecordResult::Done;
    });
}

}  // namespace tellurin
