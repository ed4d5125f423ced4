/*
 * Turns calls on profiles and records into request blocks for PROFSVC and RRSMAIN, and their
 * answers into statuses and values. Public methods fill in what is special to them, and the small
 * helpers above them add the handle, the return code, padded names and keys, and copies in
 * full-size blocks. The pointers in a request lead to locals of the calling functions, which live
 * until the service returns. Whole entries are cut into blocks that travel one request at a time,
 * the base entry first. `Profile` adds ownership: its open obtains the handle number, and its
 * close gives that up before asking the service.
 */
#include "profile/client.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/result.h"
#include "base/text.h"
#include "formats/record_set.h"

namespace tellurin {
namespace {

using ListBuffer = std::unique_ptr<char, decltype([](char* list) { std::free(list); })>;

// The handle goes by reference because an open has the service store the new number through it.
// The request is a copy, so pointing it at the local `result` leaves the caller's block alone.
// System code and function are read back from the request after the service has run.
ProfileStatus call(uint16_t& handle, PROFILE_REQUEST request) {
    PROFILE_RETURN_CODE result{};
    request.handle = &handle;
    request.return_code = &result;
    PROFSVC(&request);
    return {static_cast<ProfileCode>(result.code), result.reason, request.system_code, request.function};
}

// Passes a copy of the number, so a service that writes through the pointer cannot change a const
// handle.
ProfileStatus call(const ProfileHandle& profile, const PROFILE_REQUEST& request) {
    uint16_t handle = profile.number();
    return call(handle, request);
}

// Short names are filled with blanks to the width of an `EntryName`, and an empty one becomes all
// blanks. A longer name keeps its full length here instead of being cut, which could make it match
// another entry. `padded` must outlive the call, since the request holds just a pointer to it.
ProfileStatus call_named(const ProfileHandle& profile, std::string_view name, PROFILE_REQUEST request) {
    std::string padded = padded_to(name, std::max(name.size(), EntryName::size()));
    request.name = padded.data();
    return call(profile, request);
}

// Record requests carry the handle by value, as no record function here opens or closes a profile.
RecordStatus call(const ProfileHandle& profile, RECORD_REQUEST request) {
    RECORD_RETURN_CODE result{};
    request.handle = profile.number();
    request.return_code = &result;
    RRSMAIN(&request);
    return {static_cast<RecordCode>(result.code), result.reason, request.system_code, request.function};
}

/// As long as any key or field can be, since only the file knows how long this one is.
std::string at_full_width(const FieldValue& value) {
    return padded_to(value.bytes(), profile_block_size);
}

// No key and an empty key differ: a default `FieldValue` leaves the request's key pointer as it
// was, while an empty text is given and goes as a key of blanks.
RecordStatus call_keyed(const ProfileHandle& profile, const FieldValue& key, RECORD_REQUEST request) {
    const std::string padded = at_full_width(key);
    if (key.is_given()) request.key = padded.data();
    return call(profile, request);
}

// The part of `data` that belongs to one instance: of 1000 bytes, instance 0 gets the first 512
// and instance 1 the other 488. The instance must not start beyond the end of the data, or
// `subspan` is undefined; callers keep to this by counting with `further_blocks`.
template <class Span>
Span block_of(Span data, size_t instance) {
    const Span rest = data.subspan(instance * profile_block_size);
    return rest.first(std::min(rest.size(), profile_block_size));
}

// How many instances the data needs after the base entry: 512 bytes need 0, 513 need 1 and 1025
// need 2. Size 0 is handled apart because `size - 1` would wrap to a huge number.
size_t further_blocks(size_t size) {
    return size == 0 ? 0 : (size - 1) / profile_block_size;
}

/// Keeps a warning of an earlier block when a later one has none.
void merge(ProfileStatus& status, const ProfileStatus& later) {
    // A `DoneUnderLock` followed by `Ok` stays, but one followed by `Locked` becomes `Locked`.
    // Given a reply, this replaces its status part and leaves its value alone.
    if (status.code == ProfileCode::Ok || !later) status = later;
}

// The common path of creating, replacing and adding; `kind` says which. The data is copied into a
// full block, but the length sent is that of the data, at most 512. The number that comes back
// through `count` matters to `add_instance`, and the other callers drop it.
ProfileReply<uint16_t> write_instance(const ProfileHandle& profile, TypeCode type, std::string_view name,
                                      uint16_t instance, ByteView data, uint16_t kind, EntryWriteOptions options) {
    auto block = load_padded<ProfileBlock>(data);
    auto description = options.description ? *options.description : EntryDescription::blank();
    uint16_t number = 0;
    const auto status = call_named(profile, name,
                                   {.function = PROFILE_WRITE,
                                    .type = type.number,
                                    .instance = instance,
                                    .length = static_cast<uint16_t>(block_of(data, 0).size()),
                                    .flags = static_cast<uint16_t>(kind | (options.unmarked ? PROFILE_UNMARKED : 0)),
                                    .data = block.data(),
                                    .count = &number,
                                    .description = options.description ? description.chars : nullptr});
    return {status, number};
}

// The request has no field set for the size of the buffer, so the service reads into a full block
// and never into the caller's span.
RecordStatus read_any_record(const ProfileHandle& profile, TypeCode type, const FieldValue& key, uint8_t kind,
                             ByteSpan record, std::string_view set_name = {}) {
    ProfileBlock block{};
    const auto set = EntryName::padded(set_name);
    const auto status = call_keyed(
        profile, key,
        {.function = RECORD_READ, .type = type.number, .options = kind, .set_name = set.chars, .record = block.data()});
    // The length stored in the record's own prefix is limited to the block, then to the caller's
    // span. A stored length of 80 read into 100 bytes copies 80 and leaves the last 20 as they
    // were. After a failure nothing is copied.
    const size_t stored = std::min<size_t>(load_padded<RecordPrefix>(block).length, block.size());
    if (status) std::copy_n(block.begin(), std::min(stored, record.size()), record.begin());
    return status;
}

// The record is copied into a full block because the request tells no length; the two options are
// added to the bits that `kind` already has.
RecordStatus write_any_record(const ProfileHandle& profile, TypeCode type, const FieldValue& key, uint8_t kind,
                              ByteView record, RecordWriteOptions options) {
    auto block = load_padded<ProfileBlock>(record);
    set_flag(kind, RECORD_KEEP_STATE, options.keep_state);
    set_flag(kind, RECORD_UNMARKED, options.unmarked);
    return call_keyed(profile, key,
                      {.function = RECORD_WRITE, .type = type.number, .options = kind, .record = block.data()});
}

// The common part of listing and counting. The caller's request brings the type, the first option
// bits and the places for the results.
RecordStatus call_list(const ProfileHandle& profile, const RecordSelection& selection, RECORD_REQUEST request) {
    std::vector<std::string> values;
    // `filter` points into these strings, so the vector must not reallocate while it grows.
    values.reserve(selection.fields.size());
    std::vector<const void*> filter;
    for (const auto& field : selection.fields) {
        filter.push_back(field.is_given() ? values.emplace_back(at_full_width(field)).data() : nullptr);
    }
    // The filter has one pointer for each field in the set's order, null where any value will do,
    // and then the end mark. `{any_value, Le16(1)}` gives null, a pointer and the mark. With no
    // fields at all, the filter is not passed.
    filter.push_back(RECORD_FILTER_END);

    const auto set = EntryName::padded(selection.set_name);
    request.set_name = set.chars;
    request.function = RECORD_LIST;
    if (!selection.fields.empty()) request.filter = filter.data();
    set_flag(request.options, RECORD_LIST_MATCH_ANY, selection.match_any);
    set_flag(request.options, RECORD_LIST_PROTECTED, selection.with_protected);
    return call(profile, request);
}

// Takes over the list and frees it on return, also when it yields no rows. A row is a key, a gap
// and a description, and is measured from its end because key widths vary: with 60-character
// descriptions, a 76-byte row has its description at 16, and its key stops short of the gap. Rows
// must be at least as long as description and gap together, or the subtractions wrap.
std::vector<ListRow> described_rows(ListBuffer list, size_t count, size_t row_size) {
    std::vector<ListRow> rows;
    for (size_t i = 0; list && i < count; ++i) {
        const std::string_view row(list.get() + i * row_size, row_size);
        const size_t description = row_size - EntryDescription::size();
        rows.push_back({std::string(row.substr(0, description - listed_description_gap)),
                        EntryDescription::padded(row.substr(description))});
    }
    return rows;
}

uint16_t list_flags(uint16_t flags, WithHidden hidden) {
    set_flag(flags, PROFILE_LIST_HIDDEN, hidden == WithHidden::Yes);
    return flags;
}

}  // namespace

ProfileReply<PROFILE_HEADER> ProfileHandle::read_header() const {
    PROFILE_HEADER header{};
    const auto status = call(*this, PROFILE_REQUEST{.function = PROFILE_READ_HEADER, .data = &header});
    return {status, header};
}

ProfileStatus ProfileHandle::write_header(const PROFILE_HEADER& header) const {
    // The request's data pointer is also used for reading and so is not const; hence the copy.
    PROFILE_HEADER copy = header;
    return call(*this, PROFILE_REQUEST{.function = PROFILE_WRITE_HEADER, .data = &copy});
}

ProfileReply<EntryInfo> ProfileHandle::read_instance(TypeCode type, std::string_view name, uint16_t instance,
                                                     ByteSpan data) const {
    // Even a caller who wants only the information must ask for data, or the read meets "the end of the file".
    uint8_t unwanted = 0;
    // A longer span is cut to its first 512 bytes, which also keeps the length within 16 bits.
    data = data.empty() ? ByteSpan(&unwanted, 1) : block_of(data, 0);
    EntryInfo info;
    const auto status = call_named(*this, name,
                                   {.function = PROFILE_READ,
                                    .type = type.number,
                                    .instance = instance,
                                    .length = static_cast<uint16_t>(data.size()),
                                    .data = data.data(),
                                    .count = &info.instances,
                                    .description = info.description.chars});
    return {status, info};
}

ProfileStatus ProfileHandle::replace_instance(TypeCode type, std::string_view name, uint16_t instance, ByteView data,
                                              EntryWriteOptions options) const {
    // Instance 0 is the base entry, the one that carries the description, so it is replaced with a
    // kind of its own.
    const uint16_t kind = instance == 0 ? PROFILE_REPLACE_DESCRIBED : PROFILE_REPLACE;
    return write_instance(*this, type, name, instance, data, kind, options);
}

ProfileReply<uint16_t> ProfileHandle::add_instance(TypeCode type, std::string_view name, ByteView data,
                                                   EntryWriteOptions options) const {
    return write_instance(*this, type, name, 0, data, PROFILE_ADD_INSTANCE, options);
}

ProfileStatus ProfileHandle::delete_instance(TypeCode type, std::string_view name, uint16_t instance) const {
    return call_named(*this, name, {.function = PROFILE_DELETE, .type = type.number, .instance = instance});
}

ProfileReply<EntryInfo> ProfileHandle::read_entry(TypeCode type, std::string_view name, ByteSpan data) const {
    auto reply = read_instance(type, name, 0, data);
    // The first read tells how many instances exist, and the span tells how many are wanted. A
    // span of 1300 bytes wants 2; if the entry has 1, the loop ends there and the bytes from 1024
    // on are not touched.
    const size_t last = std::min<size_t>(reply->instances, further_blocks(data.size()));
    for (size_t i = 1; reply && i <= last; ++i) merge(reply, read_instance(type, name, i, block_of(data, i)));
    return reply;
}

// The base entry must exist before instances can be added to it. A failure ends the loop, and the
// blocks written before it stay in the profile.
ProfileStatus ProfileHandle::create_entry(TypeCode type, std::string_view name, ByteView data,
                                          EntryWriteOptions options) const {
    ProfileStatus status = write_instance(*this, type, name, 0, data, PROFILE_CREATE, options);
    for (size_t i = 1; status && i <= further_blocks(data.size()); ++i) {
        merge(status, add_instance(type, name, block_of(data, i), options));
    }
    return status;
}

ProfileStatus ProfileHandle::replace_entry(TypeCode type, std::string_view name, ByteView data,
                                           EntryWriteOptions options) const {
    ProfileStatus status;
    // The default status is `Ok`, so block 0 is written even for empty data. Instances beyond the
    // new data are left as they are.
    for (size_t i = 0; status && i <= further_blocks(data.size()); ++i) {
        merge(status, replace_instance(type, name, i, block_of(data, i), options));
    }
    return status;
}

ProfileReply<std::vector<ListRow>> ProfileHandle::list_entries(TypeCode type, WithHidden hidden) const {
    uint16_t count = 0;
    char* list = nullptr;
    const auto status = call(*this, PROFILE_REQUEST{.function = PROFILE_LIST,
                                                    .type = type.number,
                                                    .flags = list_flags(PROFILE_LIST_DESCRIPTIONS, hidden),
                                                    .count = &count,
                                                    .list = &list});
    return {status, described_rows(ListBuffer(list), count,
                                   EntryName::size() + listed_description_gap + EntryDescription::size())};
}

ProfileStatus ProfileHandle::lock(TypeCode type, std::string_view name, std::chrono::milliseconds wait) const {
    // Waits too long for 32 bits, such as `milliseconds::max()`, become an endless wait instead of
    // being cut to some other number.
    const int32_t timeout =
        wait.count() > INT32_MAX ? int32_t{PROFILE_WAIT_FOREVER} : static_cast<int32_t>(wait.count());
    return call_named(*this, name, {.function = PROFILE_LOCK, .type = type.number, .timeout = timeout});
}

ProfileStatus ProfileHandle::unlock(TypeCode type, std::string_view name) const {
    return call_named(*this, name, {.function = PROFILE_UNLOCK, .type = type.number});
}

RecordStatus ProfileHandle::read_record(TypeCode type, const FieldValue& key, ByteSpan record,
                                        std::string_view set_name) const {
    return read_any_record(*this, type, key, 0, record, set_name);
}

RecordStatus ProfileHandle::create_record(TypeCode type, const FieldValue& key, ByteView record,
                                          RecordWriteOptions options) const {
    return write_any_record(*this, type, key, RECORD_CREATE, record, options);
}

RecordStatus ProfileHandle::replace_record(TypeCode type, const FieldValue& key, ByteView record,
                                           RecordWriteOptions options) const {
    return write_any_record(*this, type, key, 0, record, options);
}

RecordStatus ProfileHandle::delete_record(TypeCode type, const FieldValue& key) const {
    return call_keyed(*this, key, {.function = RECORD_DELETE, .type = type.number});
}

RecordStatus ProfileHandle::delete_unprotected_records(TypeCode type) const {
    // Uses the same function as `delete_record`, but with an option in place of a key.
    return call(*this, RECORD_REQUEST{.function = RECORD_DELETE, .type = type.number, .options = RECORD_DELETE_ALL});
}

RecordStatus ProfileHandle::read_base_record(TypeCode type, ByteSpan record) const {
    // The empty braces are a `FieldValue` that is not given, so no key is sent and `RECORD_DIRECT`
    // selects the base record.
    return read_any_record(*this, type, {}, RECORD_DIRECT, record);
}

RecordStatus ProfileHandle::replace_base_record(TypeCode type, ByteView record, RecordWriteOptions options) const {
    return write_any_record(*this, type, {}, RECORD_DIRECT, record, options);
}

RecordReply<std::vector<ListRow>> ProfileHandle::list_records(TypeCode type, const RecordSelection& selection) const {
    uint16_t count = 0;
    // Key widths differ between sets, so the service reports the row size, unlike for entries,
    // where it is fixed.
    uint8_t row_size = 0;
    char* list = nullptr;
    const auto status = call_list(*this, selection,
                                  {.type = type.number,
                                   .options = RECORD_LIST_DESCRIPTIONS,
                                   .row_count = &count,
                                   .row_size = &row_size,
                                   .list = &list});
    return {status, described_rows(ListBuffer(list), count, row_size)};
}

RecordReply<uint16_t> ProfileHandle::count_records(TypeCode type, const RecordSelection& selection) const {
    uint16_t count = 0;
    const auto status =
        call_list(*this, selection, {.type = type.number, .options = RECORD_LIST_COUNT_ONLY, .row_count = &count});
    return {status, count};
}

RecordStatus ProfileHandle::reset_records() const {
    return call(*this, RECORD_REQUEST{.function = RECORD_RESET});
}

// `level` works both ways: it brings the level to compare with and takes back the file's.
ProfileReply<Profile> Profile::open(std::string_view path, ProfileMode mode, LevelMatch match, PROFILE_LEVEL level) {
    std::string name(path);
    uint16_t handle = 0;
    const auto status = call(handle, {.function = PROFILE_OPEN,
                                      .name = name.data(),
                                      .flags = static_cast<uint16_t>(to_number(mode) | to_number(match)),
                                      .level = &level});
    // After a failure the number is 0, so the destructor has nothing to close. A warning counts as
    // success and keeps the handle.
    Profile profile(status ? handle : 0);
    if (status || status.code == ProfileCode::WrongLevel) profile.level_ = level;
    return {status, std::move(profile)};
}

// The old profile is closed first, or its handle would be lost. Without the test, assigning a
// profile to itself would close it.
Profile& Profile::operator=(Profile&& other) noexcept {
    if (this != &other) {
        ignore_failure(close());
        number_ = other.release();
        level_ = other.level_;
    }
    return *this;
}

// A failed close goes unnoticed here, so a writer must call `close` itself beforehand.
Profile::~Profile() {
    ignore_failure(close());
}

ProfileStatus Profile::close() {
    if (!is_open()) return {};
    // The number is cleared before the request, so a second close, or the destructor after this
    // one, does nothing even if the service fails.
    uint16_t handle = release();
    return call(handle, {.function = PROFILE_CLOSE});
}

}  // namespace tellurin
