#pragma once

#include "base/fields.h"
#include "groups/field.h"

namespace tellurin {

/// The key of a typed record, padded with blanks to the width of the longest kind.
struct RecordKey : Text<10> {
    constexpr RecordKey(const char* name) : Text(padded(name)) {}
    template <size_t N>
    constexpr RecordKey(const Text<N>& name) : Text(padded(name.view())) {}
    constexpr RecordKey(uint8_t number) : Text(blank()) { chars[0] = static_cast<char>(number); }
};

/// A keyword group that has one typed record for each definition. Its NAME row is the record's key.
template <Layout R>
struct RecordGroup {
    Fields<R> fields;
    /// Of the record that a new definition starts from. A group without NAME keeps its one record under this key too.
    RecordKey default_key;
    /// For groups that share a record type: whether the record is one of this group's.
    bool (*is_own_kind)(const R&) = nullptr;

    bool owns(const R& record) const { return !is_own_kind || is_own_kind(record); }
};

}  // namespace tellurin
