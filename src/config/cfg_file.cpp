#include "config/cfg_file.h"

#include <tellurin/liftcfg.h>
#include <tellurin/nodedef.h>

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "formats/record_set.h"
#include "formats/workstation_items.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

template <class Code>
CfgResult<> mapped(const ServiceStatus<Code>& status) {
    if (const auto message = MAP_PROFILE_RC(status.code)) return CfgError{*message, status.system_code};
    return {};
}

template <class T, class Code>
CfgResult<T> mapped_value(ServiceReply<T, Code> reply) {
    TRY(mapped<Code>(reply));
    return std::move(reply).value();
}

std::vector<std::string> keys_of(std::vector<ListRow> rows) {
    std::vector<std::string> keys;
    for (ListRow& row : rows) keys.push_back(std::move(row.key));
    return keys;
}

/// Every record starts with its length.
ByteBuffer record_in(const ProfileBlock& block) {
    const size_t length = std::min<size_t>(load_padded<RecordPrefix>(block).length, block.size());
    return {block.data(), block.data() + length};
}

CfgResult<ByteBuffer> at_least(size_t size, ByteBuffer bytes) {
    if (bytes.size() < size) return CfgError{Msg::ProfileRequestFailed};
    return bytes;
}

}  // namespace

std::optional<Msg> MAP_PROFILE_RC(ProfileCode code) {
    if (was_carried_out(code)) return std::nullopt;
    switch (code) {
    case ProfileCode::FileMissing: return Msg::FileNotFound;
    case ProfileCode::NotAProfile: return Msg::NotAProfile;
    case ProfileCode::ModeConflict:
    case ProfileCode::FileInUse: return Msg::ProfileInUse;
    case ProfileCode::Missing: return Msg::NoSuchEntry;
    case ProfileCode::Exists: return Msg::EntryExists;
    case ProfileCode::TableFull: return Msg::TooManyProfiles;
    case ProfileCode::WrongLevel: return Msg::WrongProfileLevel;
    case ProfileCode::SystemFailure: return Msg::SystemError;
    case ProfileCode::Locked: return Msg::ProfileLocked;
    default: return Msg::ProfileRequestFailed;
    }
}

std::optional<Msg> MAP_PROFILE_RC(RecordCode code) {
    if (was_carried_out(code)) return std::nullopt;
    switch (code) {
    case RecordCode::Missing: return Msg::NoSuchEntry;
    case RecordCode::Exists: return Msg::EntryExists;
    case RecordCode::SystemFailure: return Msg::SystemError;
    case RecordCode::Locked: return Msg::ProfileLocked;
    default: return Msg::ProfileRequestFailed;
    }
}

Msg upgrade_failure_message(uint16_t result) {
    switch (result) {
    case UPGRADE_NOT_FOUND: return Msg::ConfigurationNotFound;
    case UPGRADE_UNKNOWN_LEVEL: return Msg::WrongProfileLevel;
    case UPGRADE_IN_USE: return Msg::KeyNeeded;
    // Either the old configuration failed its verify, or the lifted one did; the logs say which.
    case UPGRADE_NOT_VERIFIED:
    case UPGRADE_VERIFY_ERRORS: return Msg::ConfigurationHasErrors;
    // The upgrade has logged why it could not go on, a full disk as often as anything, and has put the old files back:
    // calling them damaged would send the user to an older backup.
    case UPGRADE_FAILED: return Msg::ProfileRequestFailed;
    default: return Msg::NotAProfile;
    }
}

bool CHECK_CFG_KEYLOCK(std::string_view key, const Bytes<8>& first_value, const Bytes<8>& second_value) {
    if (key.size() > first_value.size()) return false;
    auto scrambled = load_padded<Bytes<8>>(bytes_of(Text<8>::padded(DBCS_STRUPR(key))));
    MASK2(scrambled.data(), static_cast<uint16_t>(scrambled.size()));
    return scrambled == first_value || scrambled == second_value;
}

std::optional<CfgFile> CfgFile::OPEN_CFG_FILE(std::string_view path, CfgMode mode, std::string_view key) {
    CfgFile file(path);
    if (const auto opened = file.open(mode == CfgMode::Update ? ProfileMode::SharedUpdate : ProfileMode::Read);
        !opened) {
        file.report_failure(opened.error());
        return std::nullopt;
    }
    if (!file.passes_key_lock(mode, key)) return std::nullopt;
    return file;
}

std::optional<CfgFile> CfgFile::open_data_file(std::string_view path) {
    CfgFile file(path);
    const auto opened = file.open(ProfileMode::Read);
    if (opened) return file;
    file.report_failure(opened.error());
    return std::nullopt;
}

CfgResult<> CfgFile::open(ProfileMode mode) {
    profile_ = TRY(mapped_value(Profile::open(path_, mode, LevelMatch::AtLeast)));
    if (mode == ProfileMode::Read) return {};
    return mapped(profile_.lock(PROFILE_TYPE_WHOLE));
}

bool CfgFile::passes_key_lock(CfgMode mode, std::string_view key) const {
    const auto item = read<SERVICE_LOAD_ITEM>();
    if (!item) {
        report_failure(item.error(), Msg::ConfigFileNotRead);
        return false;
    }
    if (!item->is_locked() || mode == CfgMode::ReadIgnoringKeyLock) return true;
    if (!key.empty() && CHECK_CFG_KEYLOCK(key, item->first_lock_value, item->second_lock_value)) return true;
    REPORT_MESSAGE(key.empty() ? Msg::KeyNeeded : Msg::WrongKey, {file_name_of(path_)});
    return false;
}

StepResult CfgFile::CLOSE_CFG_FILE() {
    const auto closed = mapped(profile_.close());
    if (closed) return StepResult::Ok;
    report_failure(closed.error(), Msg::ConfigFileNotWritten);
    return StepResult::Stop;
}

void CfgFile::report_failure(const CfgError& error, Msg message) const {
    if (error.message == Msg::SystemError) {
        REPORT_MESSAGE(Msg::SystemError, {error.system_code});
    } else {
        REPORT_MESSAGE(message, {file_name_of(path_)});
    }
}

CfgResult<> CfgFile::unlock() {
    return mapped(profile_.unlock(PROFILE_TYPE_WHOLE));
}

CfgResult<PROFILE_HEADER> CfgFile::read_header() const {
    return mapped_value(profile_.read_header());
}

CfgResult<> CfgFile::write_header(const PROFILE_HEADER& header) {
    return mapped(profile_.write_header(header));
}

CfgResult<ByteBuffer> CfgFile::READ_CFG_RECORD(TypeCode type, const FieldValue& key) const {
    return record_in(TRY(mapped_value(profile_.read_record<ProfileBlock>(type, key))));
}

CfgResult<> CfgFile::WRITE_CFG_RECORD(TypeCode type, const FieldValue& key, WriteMode mode, ByteView record) {
    return mapped(mode == WriteMode::Add ? profile_.create_record(type, key, record)
                                         : profile_.replace_record(type, key, record));
}

CfgResult<> CfgFile::DELETE_CFG_RECORD(TypeCode type, const FieldValue& key) {
    return mapped(profile_.delete_record(type, key));
}

CfgResult<std::vector<std::string>> CfgFile::LIST_CFG_RECORDS(TypeCode type, RECORD_KEY_LIST selection) const {
    return keys_of(TRY(mapped_value(profile_.list_records(type, {std::move(selection), false, true}))));
}

CfgResult<uint16_t> CfgFile::count_records(TypeCode type, RECORD_KEY_LIST selection) const {
    return mapped_value(profile_.count_records(type, {std::move(selection), false, true}));
}

CfgResult<ByteBuffer> CfgFile::read_base_bytes(RecordType type, size_t least_size) const {
    return at_least(least_size, record_in(TRY(mapped_value(profile_.read_base_record<ProfileBlock>(type)))));
}

CfgResult<> CfgFile::write_base_bytes(RecordType type, ByteView start) {
    ByteBuffer record = TRY(read_base_bytes(type, start.size()));
    std::copy(start.begin(), start.end(), record.begin());
    return mapped(profile_.replace_base_record(type, record));
}

CfgResult<ByteBuffer> CfgFile::READ_CFG_ITEM(TypeCode type, std::string_view name) const {
    const EntryInfo info = TRY(mapped_value(profile_.read_instance(type, name, 0, {})));
    ByteBuffer blocks((info.instances + size_t{1}) * profile_block_size);
    TRY(mapped_value(profile_.read_entry(type, name, blocks)));
    return blocks;
}

CfgResult<> CfgFile::WRITE_CFG_ITEM(TypeCode type, std::string_view name, WriteMode mode, ByteView blocks) {
    return mapped(mode == WriteMode::Add ? profile_.create_entry(type, name, blocks)
                                         : profile_.replace_entry(type, name, blocks));
}

CfgResult<> CfgFile::DELETE_CFG_ITEM(TypeCode type, std::string_view name) {
    return mapped(profile_.delete_entry(type, name));
}

CfgResult<std::vector<std::string>> CfgFile::LIST_CFG_ITEMS(TypeCode type) const {
    return keys_of(TRY(mapped_value(profile_.list_entries(type, WithHidden::Yes))));
}

CfgResult<ByteBuffer> CfgFile::read_entry(EntryType type, const FieldValue& key, size_t least_size) const {
    return at_least(least_size,
                    TRY(type.is_record ? READ_CFG_RECORD(type.number, key) : READ_CFG_ITEM(type.number, key.bytes())));
}

CfgResult<> CfgFile::write_entry(EntryType type, const FieldValue& key, WriteMode mode, ByteView bytes) {
    return type.is_record ? WRITE_CFG_RECORD(type.number, key, mode, bytes)
                          : WRITE_CFG_ITEM(type.number, key.bytes(), mode, bytes);
}

CfgResult<> CfgFile::delete_entry(EntryType type, const FieldValue& key) {
    return type.is_record ? DELETE_CFG_RECORD(type.number, key) : DELETE_CFG_ITEM(type.number, key.bytes());
}

CfgResult<std::vector<std::string>> CfgFile::list_entries(EntryType type) const {
    return type.is_record ? LIST_CFG_RECORDS(type.number) : LIST_CFG_ITEMS(type.number);
}

}  // namespace tellurin
