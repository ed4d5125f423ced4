// Profile and record services for C++ callers: the one place that fills their request blocks.
#pragma once

#include <tellurin/profsvc.h>

#include <chrono>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "formats/profile_header.h"
#include "profile/codes.h"

namespace tellurin {

/// The answer to a request; true when it was carried out, with or without a warning. It works with TRY.
template <class Code>
struct [[nodiscard]] ServiceStatus {
    Code code = Code::Ok;
    uint8_t reason = 0;
    uint16_t system_code = 0;
    uint8_t function = 0;  ///< of the request

    explicit operator bool() const { return was_carried_out(code); }
    bool failed_with(Code expected) const { return code == expected; }
    ServiceStatus error() const { return *this; }
    void value() const {}

    /// Code and reason as one word, the code in its low byte.
    uint16_t word() const { return static_cast<uint16_t>(reason << 8 | to_number(code)); }
};

template <class Code>
void ignore_failure(const ServiceStatus<Code>&) {}

/// An answer with a value, which is empty or zero unless the request was carried out.
template <class T, class Code>
class [[nodiscard]] ServiceReply : public ServiceStatus<Code> {
public:
    ServiceReply(ServiceStatus<Code> status = {}, T value = {})
        : ServiceStatus<Code>(status), value_(std::move(value)) {}

    T& value() & { return value_; }
    const T& value() const& { return value_; }
    T value() && { return std::move(value_); }

    T& operator*() & { return value_; }
    const T& operator*() const& { return value_; }
    T operator*() && { return std::move(value_); }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
};

using ProfileStatus = ServiceStatus<ProfileCode>;
using RecordStatus = ServiceStatus<RecordCode>;
template <class T>
using ProfileReply = ServiceReply<T, ProfileCode>;
template <class T>
using RecordReply = ServiceReply<T, RecordCode>;

/// A record's key, or the value that a filter field must have: a text, which counts as padded with blanks, or the bytes
/// of a stored field (`Text<8>`, `Le16`, `uint8_t`). A default one is no value at all.
class FieldValue {
public:
    FieldValue() = default;
    FieldValue(std::string_view text) : given_(true), bytes_(text) {}
    FieldValue(const std::string& text) : FieldValue(std::string_view(text)) {}
    FieldValue(const char* text) : FieldValue(std::string_view(text)) {}
    template <Layout T>
    FieldValue(const T& field) requires(!std::is_array_v<T>) : FieldValue(text_of(bytes_of(field))) {}

    bool is_given() const { return given_; }
    std::string_view bytes() const { return bytes_; }

private:
    bool given_ = false;
    std::string bytes_;
};

inline const FieldValue any_value;

/// Chooses records by the filter fields of their set, in the set's order: `{.fields = {any_value, Le16(1)}}`.
struct RecordSelection {
    std::vector<FieldValue> fields;  ///< none selects every record
    bool match_any = false;          ///< one equal field is enough
    bool with_protected = false;
    std::string_view set_name;  ///< older profiles have sets with names
};

enum class WithHidden : bool { No, Yes };

struct ListRow {
    std::string key;  ///< an entry's name or a record's key, at its full width
    EntryDescription description;
};

struct EntryInfo {
    uint16_t instances = 0;
    EntryDescription description = EntryDescription::blank();
};

struct EntryWriteOptions {
    const EntryDescription* description = nullptr;  ///< without one a new entry's is blank and an old one's stays
    bool unmarked = false;                          ///< the profile is not marked as changed
};

struct RecordWriteOptions {
    bool keep_state = false;
    bool unmarked = false;
};

/// An open profile that something else owns. Names are padded with blanks, and an empty one is the blank name.
/// No call reads or writes beyond the span it is given, whatever the stored lengths are.
class ProfileHandle {
public:
    explicit ProfileHandle(uint16_t number = 0) : number_(number) {}

    uint16_t number() const { return number_; }
    bool is_open() const { return number_ != 0; }

    ProfileReply<PROFILE_HEADER> read_header() const;
    ProfileStatus write_header(const PROFILE_HEADER& header) const;

    // One instance of an entry: 512 bytes at most. The information comes with instance 0 only.
    ProfileReply<EntryInfo> read_instance(TypeCode type, std::string_view name, uint16_t instance, ByteSpan data) const;
    ProfileStatus replace_instance(TypeCode type, std::string_view name, uint16_t instance, ByteView data,
                                   EntryWriteOptions options = {}) const;
    /// The new instance's number.
    ProfileReply<uint16_t> add_instance(TypeCode type, std::string_view name, ByteView data,
                                        EntryWriteOptions options = {}) const;
    ProfileStatus delete_instance(TypeCode type, std::string_view name, uint16_t instance) const;

    // A whole entry: the base entry holds the first 512 bytes and each instance the next. These stop at the first
    // failure. A read fills `data` as far as the entry has instances; a replacement needs them all to exist.
    ProfileReply<EntryInfo> read_entry(TypeCode type, std::string_view name, ByteSpan data) const;
    ProfileStatus create_entry(TypeCode type, std::string_view name, ByteView data,
                               EntryWriteOptions options = {}) const;
    ProfileStatus replace_entry(TypeCode type, std::string_view name, ByteView data,
                                EntryWriteOptions options = {}) const;
    ProfileStatus delete_entry(TypeCode type, std::string_view name) const { return delete_instance(type, name, 0); }

    template <Layout T>
    ProfileReply<T> read_entry(TypeCode type, std::string_view name = {}) const {
        ProfileReply<T> reply;
        static_cast<ProfileStatus&>(reply) = read_entry(type, name, writable_bytes_of(*reply));
        return reply;
    }

    /// In collating order.
    ProfileReply<std::vector<ListRow>> list_entries(TypeCode type, WithHidden hidden = WithHidden::No) const;

    /// Without a name, the whole type. PROFILE_TYPE_HEADER and PROFILE_TYPE_WHOLE can be locked too.
    ProfileStatus lock(TypeCode type, std::string_view name = {}, std::chrono::milliseconds wait = {}) const;
    ProfileStatus unlock(TypeCode type, std::string_view name = {}) const;

    // Records, of the type's blank-named set. A read fills `record` as far as the stored record reaches; a write takes
    // zeros for what `record` lacks.
    RecordStatus read_record(TypeCode type, const FieldValue& key, ByteSpan record,
                             std::string_view set_name = {}) const;
    RecordStatus create_record(TypeCode type, const FieldValue& key, ByteView record,
                               RecordWriteOptions options = {}) const;
    RecordStatus replace_record(TypeCode type, const FieldValue& key, ByteView record,
                                RecordWriteOptions options = {}) const;
    RecordStatus delete_record(TypeCode type, const FieldValue& key) const;
    RecordStatus delete_unprotected_records(TypeCode type) const;

    RecordStatus read_base_record(TypeCode type, ByteSpan record) const;
    RecordStatus replace_base_record(TypeCode type, ByteView record, RecordWriteOptions options = {}) const;

    template <Layout T>
    RecordReply<T> read_record(TypeCode type, const FieldValue& key) const {
        RecordReply<T> reply;
        static_cast<RecordStatus&>(reply) = read_record(type, key, writable_bytes_of(*reply));
        return reply;
    }

    template <Layout T>
    RecordReply<T> read_base_record(TypeCode type) const {
        RecordReply<T> reply;
        static_cast<RecordStatus&>(reply) = read_base_record(type, writable_bytes_of(*reply));
        return reply;
    }

    /// In collating order.
    RecordReply<std::vector<ListRow>> list_records(TypeCode type, const RecordSelection& selection = {}) const;
    RecordReply<uint16_t> count_records(TypeCode type, const RecordSelection& selection = {}) const;

    /// Frees the record indexes early; a close does so too.
    RecordStatus reset_records() const;

protected:
    uint16_t number_;
};

enum class ProfileMode : uint16_t {
    Read = 0,
    SharedUpdate = PROFILE_OPEN_SHARED_UPDATE,
    ExclusiveUpdate = PROFILE_OPEN_EXCLUSIVE_UPDATE,
};

/// Which levels of file an open accepts, compared with the level it is given.
enum class LevelMatch : uint16_t {
    Equal = PROFILE_LEVEL_EQUAL,
    Lower = PROFILE_LEVEL_LOWER,
    Higher = PROFILE_LEVEL_HIGHER,
    AtMost = PROFILE_LEVEL_EQUAL | PROFILE_LEVEL_LOWER,
    AtLeast = PROFILE_LEVEL_EQUAL | PROFILE_LEVEL_HIGHER,
};

class Profile : public ProfileHandle {
public:
    /// After `WrongLevel` the reply's profile is not open but tells the file's level.
    static ProfileReply<Profile> open(std::string_view path, ProfileMode mode = ProfileMode::Read,
                                      LevelMatch match = LevelMatch::Equal,
                                      PROFILE_LEVEL level = current_profile_level);

    Profile() = default;
    /// Takes over a handle number that `release` gave away.
    explicit Profile(uint16_t number) : ProfileHandle(number) {}
    Profile(Profile&& other) noexcept : ProfileHandle(other.release()), level_(other.level_) {}
    Profile& operator=(Profile&& other) noexcept;
    ~Profile();

    /// The file's, as the open found it.
    PROFILE_LEVEL level() const { return level_; }

    uint16_t release() { return std::exchange(number_, 0); }

    /// Whoever has written calls this and checks it: the file is flushed here. The handle is gone either way.
    ProfileStatus close();

private:
    PROFILE_LEVEL level_{};
};

}  // namespace tellurin
