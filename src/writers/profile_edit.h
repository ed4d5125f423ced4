// The steps that every writer of a profile group is made of. Each reports its own failure and fails the group.
#pragma once

#include <optional>

#include "config/cfg_file.h"
#include "writers/profile_writers.h"
#include "writers/section_edit.h"

namespace tellurin {

/// Which entries a definition may start from. The defaults suit an item without a name.
struct EntryKeys {
    FieldValue name = "";  ///< not given when the group's NAME is unusable
    FieldValue copy_source = {};
    FieldValue default_name = "";
    bool is_optional_part = false;  ///< of a definition, so that the source of a copy need not have it
};

struct StartingEntry {
    ByteBuffer bytes;   ///< empty when there is nothing to start from
    ByteBuffer stored;  ///< the entry of the name as it is now; empty when there is none
    std::optional<CfgError> error;
};

/// Finds the source of the copy, or else the entry of the name, or else the default. After a fault of the copy there is
/// still an entry to start from, so that the group's values can be checked.
StartingEntry LOOKUP_PROFILE_RECORD(const ProfileChange& change, EntryType type, const EntryKeys& keys, size_t size);

/// What `ProfileEdit::write` needs to put a changed entry in its place.
template <Layout T>
struct Origin {
    FieldValue key;
    std::optional<T> stored;  ///< as it is in the configuration
    ByteBuffer start;         ///< the starting entry in full, which may be longer than a `T`

    bool is_new() const { return !stored; }
};

class ProfileEdit : public SectionEdit {
public:
    ProfileEdit(ProfileChange& change, const RESPONSE_SECTION& section)
        : SectionEdit(section, change.errors), change_(change) {}

    const ProfileChange& change() const { return change_; }
    CfgFile& config() const { return change_.config; }

    /// Whether a request was carried out; a failure is reported with the host's code.
    template <class T>
    bool succeeded(const CfgResult<T>& result, std::string_view subkeyword = {}) {
        if (!result) fail_request(result.error(), subkeyword);
        return static_cast<bool>(result);
    }

    /// Fills `entry` with what the definition starts from. Without anything to start from it stays as it is.
    template <Layout T>
    Origin<T> start(T& entry, const EntryKeys& keys = {}) {
        StartingEntry found = look_up(T::type, keys, sizeof(T));
        if (!found.bytes.empty()) entry = load_padded<T>(found.bytes);
        return {keys.name, load<T>(found.stored), std::move(found.bytes)};
    }
    /// Whether a `start` found nothing, in which case checks of the entry as a whole would only mislead.
    bool lacks_entry() const { return lacks_entry_; }

    template <Layout T>
    bool write(const T& entry, Origin<T> origin, std::string_view subkeyword = {}) {
        store(origin.start, 0, entry);
        const WriteMode mode = origin.is_new() ? WriteMode::Add : WriteMode::Replace;
        return succeeded(config().write_entry(T::type, origin.key, mode, origin.start), subkeyword);
    }

    /// Carries out DELETE for one entry.
    bool erase(EntryType type, const FieldValue& key);

    /// Fails the group, before a record is added, when `most` of the selected kind exist already.
    void limit_count(RecordType type, size_t most, RECORD_KEY_LIST selection = {});

    /// Fails the group with `message` when any record has the selected values.
    void refuse_if_any(RecordType type, RECORD_KEY_LIST selection, Msg message, std::string_view subkeyword = {});

    /// Fails the group when a text that every definition needs is blank; false then.
    template <size_t N>
    bool require(const Text<N>& value, std::string_view subkeyword) {
        if (value.is_blank()) fail(Msg::ValueMissing, subkeyword);
        return !value.is_blank();
    }

private:
    StartingEntry look_up(EntryType type, const EntryKeys& keys, size_t size);
    void fail_request(const CfgError& error, std::string_view subkeyword);

    ProfileChange& change_;
    bool lacks_entry_ = false;
};

}  // namespace tellurin
