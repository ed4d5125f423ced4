#include "groups/host_session.h"

#include "recorder/record_recorder.h"

namespace tellurin {
namespace {

using host_session::Session;
using Core = EMULATOR_SESSION_RECORD;

// The subkeywords by the record that holds them. Each group has only its own emulator's.
constexpr SlotRange general_slots{1, 13};
constexpr SlotRange host_alarm_slot{14, 14};
constexpr SlotRange slots_3270{15, 27};
constexpr SlotRange print_slots_3270{28, 31};
constexpr SlotRange slots_5250{32, 46};
constexpr SlotRange print_slots_5250{47, 53};
constexpr SlotRange display_slots{54, 59};
constexpr SlotRange print_slots{60, 81};

using SlotRanges = std::initializer_list<SlotRange>;

class SessionRecorder {
public:
    SessionRecorder(ProfileRecording& recording, const RESPONSE_SECTION& request, const Core& core)
        : config_(recording.config), output_(recording.output), request_(request), session_{.core = core} {}

    RecordResult record() {
        if (!read_other_records()) return RecordResult::Failed;
        begin_definition(output_, request_, host_session::fields, session_);
        write({general_slots, slots_3270, slots_5250});

        if (session_.has_display()) write({host_alarm_slot});
        write_part(session_.has_display(), {display_slots}, Msg::NoDisplayComment);
        if (!session_.has_display() && session_.has_print()) write({host_alarm_slot});
        write_part(session_.has_print(), {print_slots, print_slots_3270, print_slots_5250}, Msg::NoPrintingComment);
        output_.end_group();
        return RecordResult::Done;
    }

private:
    bool read_other_records() {
        const char letter = session_.core.letter;
        if (host_session::is_5250(session_.core) &&
            !take(config_.read_base<EMULATOR_COMMON_RECORD>(), session_.common, Msg::CommonRecordMissing)) {
            return false;
        }
        if (session_.has_display() &&
            !take(config_.read<SESSION_DISPLAY_RECORD>(letter), session_.display, Msg::DisplayRecordMissing)) {
            return false;
        }
        return !session_.has_print() ||
               take(config_.read<SESSION_PRINT_RECORD>(letter), session_.print, Msg::PrintRecordMissing);
    }

    template <Layout T>
    bool take(const CfgResult<T>& read, T& record, Msg if_missing) const {
        if (read) record = *read;
        return read || REPORT_GROUP_READ_RESULT(read.error(), if_missing, request_) != RecordResult::Failed;
    }

    void write(SlotRanges ranges) {
        for (const SlotRange slots : ranges) record_values(output_, request_, host_session::fields, session_, slots);
    }

    void write_part(bool exists, SlotRanges ranges, Msg comment_instead) {
        if (exists) return write(ranges);
        const auto is_asked_for = [this](SlotRange slots) {
            const auto first = request_.slots.lower_bound(slots.first);
            return first != request_.slots.end() && slots.holds(first->first);
        };
        if (std::any_of(ranges.begin(), ranges.end(), is_asked_for)) output_.WRITE_MESSAGE_COMMENT(comment_instead);
    }

    const CfgFile& config_;
    RecordingOutput& output_;
    const RESPONSE_SECTION& request_;
    Session session_;
};

}  // namespace

RecordResult RECORD_EMULATOR_SESSION(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    return for_each_record(recording, request, host_session::core_records(request.group),
                           [&](const Core& core) { return SessionRecorder(recording, request, core).record(); });
}

RecordResult RECORD_3270_CONNECT(ProfileRecording& recording, const RESPONSE_SECTION& request) {
    RECORD_KEY_LIST by_terminal(Core::FilterCount);
    by_terminal[Core::ByKind] = SessionKind::Host3270ByTerminal;
    const auto users = recording.config.count_records(Core::type, by_terminal);
    if (!users) return REPORT_GROUP_READ_RESULT(users.error(), Msg::NoSuchEntry, request);

    if (*users == 0) {
        record_absence(recording.output, request);
    } else if (IS_DBCS_ACTIVE()) {
        // Here the group is refused with its one value and without it, so not even its frame may be written.
        recording.output.write_heading(Msg::NotInThisCountryComment, {host_session::shared_ram_location});
    } else {
        const auto common = recording.config.read_base<EMULATOR_COMMON_RECORD>();
        if (!common) return REPORT_GROUP_READ_RESULT(common.error(), Msg::ConnectRecordMissing, request);
        record_definition(recording.output, request, host_session::connect_fields, *common);
    }
    return RecordResult::Done;
}

}  // namespace tellurin
