// The anchor of one node configuration in memory. One thread uses it at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cfgutil/apn_messages.h"
#include "cfgutil/verb_lists.h"

namespace tellurin {

struct PROFILE_HEADER;

/// Where the reader of a node-definitions file stands, as far as its messages and its end depend on that.
struct ParseState {
    uint32_t line = 1;
    uint32_t verb_line = 1;  ///< where the statement being built starts
    bool clean = true;       ///< until the first parsing error or verb error
    bool stopped = false;    ///< reading must not go on

    /// Spells a token while a keyword table is in use.
    std::function<std::string_view(uint16_t token)> keyword;
};

/// Tells one state of a file from the next. All zeros for a file that is not there.
struct FileVersion {
    int64_t modified = 0;
    uint64_t size = 0;

    bool operator==(const FileVersion&) const = default;
};

/// While `Parsing`, running out of storage is a parsing error and stops the reader.
enum class Allocation { Plain, Parsing };

}  // namespace tellurin

struct CONTROL_INFO : tellurin::VerbLists {
    using Allocation = tellurin::Allocation;
    using Apn = tellurin::Apn;
    using Inserts = tellurin::Inserts;
    using VerbList = tellurin::VerbList;

    explicit CONTROL_INFO(uint16_t flags = 0, uint16_t segments = tellurin::verb_segments)
        : VerbLists(segments), display_flags(flags) {}

    // Whatever makes a verb returns null, after message 402, when the storage is used up or the verb would be longer
    // than its header can say. New verbs are all zeros behind the opcode: see cfgutil/verb_defaults.h for defaults.

    /// A zeroed header and body in no list, for a reader that has the header's fields.
    VERB_HEADER* allocate(size_t total_length, Allocation allocation = Allocation::Plain);

    /// A verb in no list, with its opcode, tag, lengths and description. A description is cut to 64 bytes.
    VERB_HEADER* make_verb(tellurin::Opcode opcode, size_t fixed_length, std::string_view description = {},
                           Allocation allocation = Allocation::Plain);

    /// `fixed_length` includes the repeated entries of a variable verb.
    template <class Verb>
    Verb* make(size_t fixed_length = sizeof(Verb), std::string_view description = {},
               Allocation allocation = Allocation::Plain) {
        return body<Verb>(make_verb(Verb::opcode, fixed_length, description, allocation));
    }

    /// The same at the end of its list.
    template <class Verb>
    Verb* add(size_t fixed_length = sizeof(Verb), std::string_view description = {},
              Allocation allocation = Allocation::Plain) {
        Verb* verb = make<Verb>(fixed_length, description, allocation);
        return verb ? &append(*verb) : nullptr;
    }

    /// A finished verb, given as a layout or as the value of a variable verb, at the end of its list.
    template <class Value>
    VERB_HEADER* add_value(Value value, std::string_view description = {}, Allocation allocation = Allocation::Plain) {
        VERB_HEADER* header = make_from(tellurin::encode_verb(std::move(value)), description, allocation);
        return header ? &append(*header, Value::list) : nullptr;
    }

    /// An exact copy in no list.
    VERB_HEADER* duplicate(const VERB_HEADER& source);

    /// A copy in no list, its description behind its other sub-records. A length of 0, or no description, means the
    /// source's; added bytes are zero. A description that is empty or starts with a blank removes it.
    VERB_HEADER* copy_verb(const VERB_HEADER& source, size_t fixed_length = 0,
                           std::optional<std::string_view> description = {});

    /// Changes a verb in the same way where it stands in its list. It moves in memory unless both lengths stay, and
    /// then a new description takes the place of the old one.
    /// A mode as the library supplied it counts as changed from then on. After a failure the verb is as it was.
    VERB_HEADER* rebuild_verb(VERB_HEADER& header, size_t fixed_length, std::optional<std::string_view> description);

    template <class Verb>
    Verb* resize(Verb& verb, size_t fixed_length) {
        return body<Verb>(rebuild_verb(tellurin::header_of(verb), fixed_length, std::nullopt));
    }

    template <class Verb>
    Verb* describe(Verb& verb, std::string_view description) {
        return body<Verb>(rebuild_verb(tellurin::header_of(verb), 0, description));
    }

    /// Gives a verb a new fixed part, as `rebuild_verb` does a new length.
    template <class Verb, class Value>
    Verb* store_value(Verb& verb, Value value) {
        return body<Verb>(refill(tellurin::header_of(verb), tellurin::encode_verb(std::move(value))));
    }

    // Messages are always logged, and shown as `display_flags` say. These leave `warning_seen` alone.
    void report(tellurin::MessageType type, Apn message, const Inserts& inserts = {}) const;
    void information(Apn message, const Inserts& inserts = {}) const;
    void warning(Apn message, const Inserts& inserts = {}) const;
    void error(Apn message, const Inserts& inserts = {}) const;
    void severe_error(Apn message, const Inserts& inserts = {}) const;
    /// Says how a job ended; shown when any display flag is set.
    void summary(Apn message, const Inserts& inserts = {}) const;

    // The reporters of the node-definitions reader. Each first says where: the line, or the statement and its line.
    // The errors clear `parse.clean`; the warning sets `warning_seen`.
    void parsing_error(Apn message, const Inserts& inserts = {});
    void severe_parsing_error(Apn message, const Inserts& inserts = {});
    void verb_error(std::string_view verb_word, Apn message, const Inserts& inserts = {});
    void verb_warning(std::string_view verb_word, Apn message, const Inserts& inserts = {});

    /// The same four by their type. A `text` stands in for the numbered one.
    void report_at_line(tellurin::MessageType type, Apn message, const Inserts& inserts, const char* text = nullptr);
    void report_at_verb(tellurin::MessageType type, std::string_view verb_word, Apn message, const Inserts& inserts,
                        const char* text = nullptr);

    uint16_t display_flags;
    bool warning_seen = false;
    uint16_t host_result = 0;  ///< of the last host call that a caller may ask about
    tellurin::ParseState parse;

    /// The text and security files, by name, as they were when these verbs were last read from or written to them.
    std::map<std::string, tellurin::FileVersion> sources;

    /// Lent by the caller of a verification or an update, for the time of that call.
    const void* directory_lookup = nullptr;
    tellurin::PROFILE_HEADER* profile_header = nullptr;

private:
    using FixedPart = std::optional<tellurin::ByteBuffer>;

    VERB_HEADER* refuse_storage(Allocation allocation);
    VERB_HEADER* make_from(const FixedPart& fixed_part, std::string_view description, Allocation allocation);
    VERB_HEADER* refill(VERB_HEADER& header, const FixedPart& fixed_part);

    template <class Verb>
    static Verb* body(VERB_HEADER* header) {
        return header ? &tellurin::body_of<Verb>(*header) : nullptr;
    }
};
