#include <algorithm>
#include <map>

#include "profile/diagnostics.h"
#include "profile/requests.h"
#include "profile/row_list.h"

namespace tellurin::profile {
namespace {

/// The one type whose sets must have a name.
constexpr uint8_t named_sets_type = 32;

RecordFailure bad_record_field(PROFILE_FIELD field) {
    return {RecordCode::BadField, static_cast<uint8_t>(field)};
}

RecordFailure host_failure(const Failure& cause) {
    return {RecordCode::SystemFailure, static_cast<uint8_t>(cause.system_code() >> 8), cause};
}

/// One request on a handle that is open.
class RecordRequest {
public:
    RecordRequest(RECORD_REQUEST& request, const Session& session, std::map<uint8_t, RecordSet>& sets)
        : request_(request), session_(session), sets_(sets), id_{request.type, entry_name(request.set_name)} {}

    RecordOutcome<RECORD_RETURN_CODE> serve();

private:
    bool has(RECORD_OPTION option) const { return (request_.options & option) != 0; }
    bool is(RECORD_FUNCTION function) const { return request_.function == function; }
    bool moves_record() const { return is(RECORD_READ) || is(RECORD_WRITE); }
    bool is_direct() const { return has(RECORD_DIRECT) && (moves_record() || is(RECORD_INIT)); }
    bool is_keyed() const { return moves_record() ? !is_direct() : is(RECORD_DELETE) && !has(RECORD_DELETE_ALL); }
    std::string_view key() const { return {static_cast<const char*>(request_.key), set_->layout().key_length}; }

    bool type_fits() const;
    RecordOutcome<> check_fields() const;
    RecordOutcome<> use_index();
    Clearance check_locks() const;
    RecordOutcome<> carry_out();

    void RRSRESET();
    RecordOutcome<> RRSREAD();
    RecordOutcome<> RRSWRITE();
    RecordOutcome<> write_base_record();
    RecordOutcome<> RRSDELET();
    RecordOutcome<> RRSLIST();
    RecordOutcome<std::span<const void* const>> conditions() const;
    bool is_listed(ByteView record, std::span<const void* const> conditions) const;
    RowFormat row_format() const;

    RECORD_REQUEST& request_;
    const Session& session_;
    std::map<uint8_t, RecordSet>& sets_;
    const EntryId id_;
    RecordSet* set_ = nullptr;  ///< unless the request is a direct one
};

RecordOutcome<RECORD_RETURN_CODE> RecordRequest::serve() {
    TRY(check_fields());
    if (is(RECORD_RESET)) {
        RRSRESET();
        return RECORD_RETURN_CODE{};
    }
    TRY(nested(RecordCode::ReadFailed, session_.admit(PROFILE_TYPE_HEADER, EntryName::blank(), Intent::Read)));
    if (!is_direct()) TRY(use_index());
    if (is(RECORD_INIT)) return RECORD_RETURN_CODE{};

    const Clearance clearance = check_locks();
    if (clearance == Clearance::Refused) return RecordFailure{RecordCode::Locked};
    TRY(carry_out());
    return RECORD_RETURN_CODE{to_number(clearance == Clearance::Warned ? RecordCode::DoneUnderLock : RecordCode::Ok),
                              is(RECORD_WRITE) || is(RECORD_DELETE) ? session_.status() : uint8_t{0}};
}

bool RecordRequest::type_fits() const {
    if (request_.type == 0) return is(RECORD_RESET);
    if (request_.type < PROFILE_FIRST_RECORD_TYPE) return has(RECORD_DIRECT);
    if (request_.type == named_sets_type) return is(RECORD_RESET) || !id_.name.is_blank();
    return request_.type <= PROFILE_LAST_TYPE;
}

RecordOutcome<> RecordRequest::check_fields() const {
    if (!type_fits()) return bad_record_field(PROFILE_FIELD_TYPE);
    if (request_.function < RECORD_INIT || request_.function > RECORD_RESET) {
        return RecordFailure{RecordCode::UnknownFunction};
    }
    if (moves_record() && !request_.record) return bad_record_field(PROFILE_FIELD_DATA);
    if (is(RECORD_LIST) && !request_.row_count) return bad_record_field(PROFILE_FIELD_ROW_COUNT);
    if (is_keyed() && !request_.key) return bad_record_field(PROFILE_FIELD_KEY);
    return {};
}

RecordOutcome<> RecordRequest::use_index() {
    auto found = sets_.find(id_.type);
    if (found == sets_.end() || !found->second.is_current(session_, id_)) {
        found = sets_.insert_or_assign(id_.type, TRY(RecordSet::RRSINIT(session_, id_))).first;
    }
    set_ = &found->second;
    return {};
}

Clearance RecordRequest::check_locks() const {
    // A filter is no name, so it meets no lock.
    if (is(RECORD_LIST) && request_.filter) return Clearance::Clear;
    const Intent intent = is(RECORD_DELETE) ? Intent::DeleteRecord : is(RECORD_WRITE) ? Intent::Write : Intent::Read;
    const auto name = LockName::of_key(id_.type, is_keyed() ? key() : "", session_.slot.level);
    return session_.slot.locks.CHECK_LOCK_CONFLICT(name, session_.caller, intent);
}

RecordOutcome<> RecordRequest::carry_out() {
    if (is(RECORD_READ)) return RRSREAD();
    if (is(RECORD_WRITE)) return RRSWRITE();
    return is(RECORD_DELETE) ? RRSDELET() : RRSLIST();
}

void RecordRequest::RRSRESET() {
    std::erase_if(sets_, [&](const auto& set) { return request_.type == 0 || request_.type == set.first; });
}

RecordOutcome<> RecordRequest::RRSREAD() {
    ProfileBlock block{};
    const ByteView record =
        is_direct() ? ByteView(block).first(TRY(read_base_block(session_, id_, block))) : TRY(set_->find(key()));
    std::copy(record.begin(), record.end(), static_cast<uint8_t*>(request_.record));
    return {};
}

RecordOutcome<> RecordRequest::RRSWRITE() {
    if (is_direct()) return write_base_record();
    const RecordWrite write{request_.record, has(RECORD_KEEP_STATE), !has(RECORD_UNMARKED)};
    return has(RECORD_CREATE) ? set_->create(session_, key(), write) : set_->replace(session_, key(), write);
}

RecordOutcome<> RecordRequest::write_base_record() {
    const auto* const record = static_cast<const uint8_t*>(request_.record);
    ProfileBlock block{};
    const size_t start = has(RECORD_CREATE) ? 0 : sizeof(RecordPrefix);
    const size_t end = has(RECORD_CREATE) ? block.size() : TRY(read_base_block(session_, id_, block));
    for (size_t i = start; i < end; ++i) block[i] = record[i];

    TRY(nested(RecordCode::WriteFailed, session_.admit(id_.type, id_.name, Intent::Write)));
    const EntryWrite write{.data = block, .marks_change = !has(RECORD_UNMARKED)};
    return nested(RecordCode::WriteFailed,
                  has(RECORD_CREATE) ? session_.store.create(id_, write) : session_.store.replace(id_, write));
}

RecordOutcome<> RecordRequest::RRSDELET() {
    return is_keyed() ? set_->remove(session_, key()) : set_->remove_unprotected(session_);
}

RecordOutcome<std::span<const void* const>> RecordRequest::conditions() const {
    if (!request_.filter || !set_->layout().filtered) return std::span<const void* const>();
    for (size_t count = 0; count <= set_->layout().fields.size(); ++count) {
        if (request_.filter[count] == RECORD_FILTER_END) return std::span(request_.filter, count);
    }
    return RecordFailure{RecordCode::FilterUnended};
}

bool RecordRequest::is_listed(ByteView record, std::span<const void* const> conditions) const {
    if (load_padded<RecordHeader>(record).is_protected() && !has(RECORD_LIST_PROTECTED)) return false;
    if (!request_.filter || !set_->layout().filtered) return true;

    const bool one_is_enough = has(RECORD_LIST_MATCH_ANY);
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (!conditions[i]) continue;
        const FIELD_DESCRIPTOR& field = set_->layout().fields[i];
        const ByteView stored = record.subspan(field.offset, field.length);
        const bool equal = std::equal(stored.begin(), stored.end(), static_cast<const uint8_t*>(conditions[i]));
        if (equal == one_is_enough) return equal;
    }
    return !one_is_enough;
}

RowFormat RecordRequest::row_format() const {
    using Separator = RowFormat::Separator;
    const auto separator = has(RECORD_LIST_NUL)   ? Separator::Nul
                           : has(RECORD_LIST_TAB) ? Separator::Tab
                                                  : Separator::None;
    return {set_->layout().key_length, has(RECORD_LIST_DESCRIPTIONS), separator};
}

RecordOutcome<> RecordRequest::RRSLIST() {
    const RecordLayout& layout = set_->layout();
    const auto wanted = TRY(conditions());
    const auto records = set_->records();
    RowList rows(row_format());
    for (const ByteView record : records) {
        if (!is_listed(record, wanted)) continue;
        const auto description = layout.description_of(record);
        rows.add(layout.key_of(record), layout.described ? &description : nullptr);
    }

    *request_.row_count = 0;
    if (!has(RECORD_LIST_COUNT_ONLY)) {
        if (request_.row_size && (!records.empty() || request_.reserved_rows != 0)) {
            *request_.row_size = static_cast<uint8_t>(row_format().width());
        }
        if (request_.list) {
            rows.sort(RowList::BlankKeys::AsTheyAre);
            *request_.list = rows.size() != 0 ? rows.to_buffer(request_.reserved_rows) : nullptr;
            if (rows.size() != 0 && !*request_.list) {
                return host_failure(system_failure(Place::Allocate, host::Error::NotEnoughMemory));
            }
        }
    }
    *request_.row_count = static_cast<uint16_t>(std::min<size_t>(rows.size(), UINT16_MAX));
    return {};
}

RecordOutcome<RECORD_RETURN_CODE> dispatch(Services& services, RECORD_REQUEST& request) {
    if (const auto prepared = Turn::prepare(services); !prepared) return host_failure(prepared.error());
    const Turn turn(services, 'R', request.function);
    const auto handle = turn.find(request.handle);
    if (!handle) return RecordFailure{RecordCode::BadHandle};
    const char* const blank_name = fresh_blank_name();
    if (!request.set_name) request.set_name = blank_name;
    return RecordRequest(request, turn.session(*handle), handle->profile.record_sets).serve();
}

}  // namespace

void serve(Services& services, RECORD_REQUEST& request) {
    *request.return_code = {};
    trace(request, Moment::Entry);
    const auto outcome = dispatch(services, request);
    if (outcome) {
        *request.return_code = *outcome;
        request.system_code = 0;
    } else {
        const RecordFailure& failure = outcome.error();
        *request.return_code = {to_number(failure.code), failure.reason};
        if (failure.code != RecordCode::BadHandle) request.system_code = failure.cause.system_code();
        RRSERR(failure, request.function);
    }
    trace(request, Moment::Exit);
}

}  // namespace tellurin::profile
