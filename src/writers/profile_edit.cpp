/*
 * Finds the entry that a profile definition starts from and wraps the configuration requests that
 * the profile writers share. An entry that is missing is an ordinary outcome here, which leads on
 * to the next candidate or to a message of its own; other failed requests are reported with the
 * system's code. Each method records its failure in the group, so callers can go on and test for
 * it later.
 */
#include "writers/profile_edit.h"

#include "base/text.h"

namespace tellurin {
namespace {

/// The entry, or no bytes when it is missing.
CfgResult<ByteBuffer> read_if_present(const CfgFile& file, EntryType type, const FieldValue& key, size_t size) {
    if (!key.is_given()) return ByteBuffer();
    auto entry = file.read_entry(type, key, size);
    // Only a missing entry turns into empty bytes; another error goes back to the caller, where it
    // ends the search.
    if (!entry && entry.error().is_missing()) return ByteBuffer();
    return entry;
}

CfgResult<> find_starting_entry(const ProfileChange& change, EntryType type, const EntryKeys& keys, size_t size,
                                StartingEntry& found) {
    found.stored = TRY(read_if_present(change.config, type, keys.name, size));
    found.bytes = TRY(read_if_present(change.config, type, keys.copy_source, size));
    // Noted before the fallbacks below fill the bytes and hide that the source was not found.
    const bool lacks_source = keys.copy_source.is_given() && found.bytes.empty();

    if (found.bytes.empty()) found.bytes = found.stored;
    if (found.bytes.empty()) found.bytes = TRY(read_if_present(*change.defaults, type, keys.default_name, size));
    if (found.bytes.empty()) return CfgError{Msg::NoDefaultEntry};

    // The faults of the copy are judged last, when the bytes are already filled. If the source is
    // missing but the name has an entry, the caller gets that entry together with the error.
    if (keys.copy_source.is_given() && keys.copy_source.bytes() == keys.name.bytes()) {
        return CfgError{Msg::CopyOntoItself};
    }
    if (lacks_source && !keys.is_optional_part) return CfgError{Msg::CopySourceMissing};
    return {};
}

}  // namespace

StartingEntry LOOKUP_PROFILE_RECORD(const ProfileChange& change, EntryType type, const EntryKeys& keys, size_t size) {
    StartingEntry found;
    if (const auto result = find_starting_entry(change, type, keys, size, found); !result) found.error = result.error();
    return found;
}

StartingEntry ProfileEdit::look_up(EntryType type, const EntryKeys& keys, size_t size) {
    StartingEntry found = LOOKUP_PROFILE_RECORD(change_, type, keys, size);
    if (found.error && found.error->message == Msg::SystemError) {
        fail_request(*found.error, {});
    } else if (found.error) {
        fail(found.error->message, {}, copy_source());
    }
    // Stays true once set, even if a later lookup finds something.
    lacks_entry_ = lacks_entry_ || found.bytes.empty();
    return found;
}

bool ProfileEdit::erase(EntryType type, const FieldValue& key) {
    const auto deleted = config().delete_entry(type, key);
    if (deleted || !deleted.error().is_missing()) return succeeded(deleted);
    fail(Msg::NothingToDelete);
    return false;
}

void ProfileEdit::limit_count(RecordType type, size_t most, RECORD_KEY_LIST selection) {
    const auto count = config().count_records(type, std::move(selection));
    // Reaching the limit is enough to fail, since the new record is not counted yet: with a limit
    // of 4, 3 records pass and 4 do not.
    if (succeeded(count) && *count >= most) fail(Msg::TooManyDefinitions);
}

void ProfileEdit::refuse_if_any(RecordType type, RECORD_KEY_LIST selection, Msg message, std::string_view subkeyword) {
    const auto count = config().count_records(type, std::move(selection));
    if (succeeded(count, subkeyword) && *count > 0) fail(message, subkeyword);
}

void ProfileEdit::fail_request(const CfgError& error, std::string_view subkeyword) {
    fail(error.message, subkeyword, concat(error.system_code));
}

}  // namespace tellurin
