// An open binary profile, and the requests that the run, the writers and the recorder make of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "formats/profile_contents.h"
#include "messages/wib.h"
#include "profile/client.h"
#include "response/step_result.h"

namespace tellurin {

/// Why a request failed. Nothing has been reported yet.
struct CfgError {
    Msg message;
    uint16_t system_code = 0;

    bool is_missing() const { return message == Msg::NoSuchEntry; }
};

template <class T = void>
using CfgResult = Result<T, CfgError>;

/// Nothing for a request that was carried out.
std::optional<Msg> MAP_PROFILE_RC(ProfileCode code);
std::optional<Msg> MAP_PROFILE_RC(RecordCode code);

/// What a run or a migration reports when LIFTCFG gives a result other than done or not needed.
Msg upgrade_failure_message(uint16_t result);

/// The type of an item or of a record, for code that treats both alike.
struct EntryType {
    constexpr EntryType(ItemType type) : number(to_number(type)), is_record(false) {}
    constexpr EntryType(RecordType type) : number(to_number(type)), is_record(true) {}

    uint8_t number;
    bool is_record;
};

enum class WriteMode { Add, Replace };

enum class CfgMode {
    Update,  ///< and lock the whole profile
    Read,
    ReadIgnoringKeyLock,  ///< for recording
};

/// Whether `key` opens a lock that holds these two values.
bool CHECK_CFG_KEYLOCK(std::string_view key, const Bytes<8>& first_value, const Bytes<8>& second_value);

/// The values that a record's filter fields must all have, in the order of its set.
using RECORD_KEY_LIST = std::vector<FieldValue>;

/// Closed, at the latest, when the object goes. Names and keys count as padded with blanks. What is read is as long as
/// what is stored.
class CfgFile {
public:
    /// Nothing, after a message, when the file cannot be opened, or is key-locked and `key` does not open it.
    static std::optional<CfgFile> OPEN_CFG_FILE(std::string_view path, CfgMode mode, std::string_view key = {});
    /// Opens, for reading, a profile that is no configuration: the default records, or a keyboard file.
    static std::optional<CfgFile> open_data_file(std::string_view path);
    /// `Stop`, after a message, when closing failed.
    [[nodiscard]] StepResult CLOSE_CFG_FILE();

    const std::string& path() const { return path_; }
    uint16_t handle() const { return profile_.number(); }
    /// Leaves the profile open for someone else to close.
    uint16_t release() { return profile_.release(); }
    /// Gives up the lock of `CfgMode::Update`.
    CfgResult<> unlock();

    CfgResult<PROFILE_HEADER> read_header() const;
    CfgResult<> write_header(const PROFILE_HEADER& header);

    CfgResult<ByteBuffer> READ_CFG_RECORD(TypeCode type, const FieldValue& key) const;
    CfgResult<> WRITE_CFG_RECORD(TypeCode type, const FieldValue& key, WriteMode mode, ByteView record);
    CfgResult<> DELETE_CFG_RECORD(TypeCode type, const FieldValue& key);
    /// The keys at their full width, in collating order. Protected records count too.
    CfgResult<std::vector<std::string>> LIST_CFG_RECORDS(TypeCode type, RECORD_KEY_LIST selection = {}) const;
    CfgResult<uint16_t> count_records(TypeCode type, RECORD_KEY_LIST selection = {}) const;

    /// All blocks of an item, one after the other. The name is empty for an item that has none.
    CfgResult<ByteBuffer> READ_CFG_ITEM(TypeCode type, std::string_view name = {}) const;
    /// Replacing leaves the blocks behind those given as they are.
    CfgResult<> WRITE_CFG_ITEM(TypeCode type, std::string_view name, WriteMode mode, ByteView blocks);
    CfgResult<> DELETE_CFG_ITEM(TypeCode type, std::string_view name);
    /// The names at their full width. Hidden items count too.
    CfgResult<std::vector<std::string>> LIST_CFG_ITEMS(TypeCode type) const;

    // An item or a record, whichever the type is. An entry of fewer than `least_size` bytes counts as damaged.
    CfgResult<ByteBuffer> read_entry(EntryType type, const FieldValue& key, size_t least_size) const;
    CfgResult<> write_entry(EntryType type, const FieldValue& key, WriteMode mode, ByteView bytes);
    CfgResult<> delete_entry(EntryType type, const FieldValue& key);
    CfgResult<std::vector<std::string>> list_entries(EntryType type) const;

    /// The item or record of a layout that names its `type`: `read<X25_LINK_RECORD>(name)`.
    template <Layout T>
    CfgResult<T> read(const FieldValue& key = "") const {
        return load_padded<T>(TRY(read_entry(T::type, key, sizeof(T))));
    }

    /// The selected records, in the order of their keys.
    template <Layout T>
    CfgResult<std::vector<T>> read_records(const RECORD_KEY_LIST& selection = {}) const {
        const auto keys = TRY(LIST_CFG_RECORDS(T::type, selection));
        std::vector<T> records;
        for (const std::string& key : keys) records.push_back(TRY(read<T>(key)));
        return records;
    }

    /// The base record of a record set.
    template <Layout T>
    CfgResult<T> read_base() const {
        return load_padded<T>(TRY(read_base_bytes(T::type, sizeof(T))));
    }
    template <Layout T>
    CfgResult<> write_base(const T& record) {
        return write_base_bytes(T::type, bytes_of(record));
    }

    /// Reports a failed request as a fault of this file: a host failure with its code, anything else as `message`.
    void report_failure(const CfgError& error, Msg message) const;
    void report_failure(const CfgError& error) const { report_failure(error, error.message); }

private:
    explicit CfgFile(std::string_view path) : path_(path) {}

    CfgResult<> open(ProfileMode mode);
    bool passes_key_lock(CfgMode mode, std::string_view key) const;
    CfgResult<ByteBuffer> read_base_bytes(RecordType type, size_t least_size) const;
    CfgResult<> write_base_bytes(RecordType type, ByteView start);

    std::string path_;
    Profile profile_;
};

}  // namespace tellurin
