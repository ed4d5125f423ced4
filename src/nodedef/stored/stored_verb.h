// Verbs on their way to and from the binary node-verb file and the security file.
#pragma once

#include <functional>

#include "cfgutil/control_info.h"
#include "formats/verbs.h"
#include "formats/verbs/stored_record.h"

namespace tellurin::nodedef {

/// A copy of one verb, so that converting it leaves the configuration alone.
struct StoredVerb {
    static StoredVerb of(const VERB_HEADER& header);

    Opcode opcode() const { return load_padded<VerbStatus>(body).opcode; }

    /// Whether the lengths, the counts and the sub-records all agree. Nothing else here may be asked of a verb that is
    /// not sound. One of an unknown opcode can be sound.
    bool is_sound() const;

    template <class Verb>
    Verb& as() {
        return *reinterpret_cast<Verb*>(body.data());
    }

    // Names are ASCII in memory; the binary file has them in EBCDIC and, with few exceptions, in upper case.
    void encode_names();
    void decode_names();

    void mask_password();
    void unmask_password();

    void append_to(ByteBuffer& file) const;

    /// Puts the verb at the end of its list. Null when there is no room.
    VERB_HEADER* add_to(CONTROL_INFO& control, VerbList list) const;

    CFG_RECORD head;
    ByteBuffer body;
};

enum class EmptyRecords { Refused, Skipped };
enum class ReadEnd { Complete, Damaged, NoRoom };

/// Hands the records of a file to `take`, which answers false when it has no room, until one is not sound.
ReadEnd read_records(ByteView file, EmptyRecords empty_records, const std::function<bool(StoredVerb&)>& take);

}  // namespace tellurin::nodedef
