// The node groups as their writer and their recorder see them. Each definition is one verb of the configuration.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cfgutil/control_info.h"
#include "groups/codec.h"
#include "groups/keyword_id.h"

namespace tellurin {

/// One number, from 1, for each "*" in the name of a subkeyword.
using Indexes = std::span<const int>;

/// What a recording has for a subkeyword.
struct RecordedValue {
    enum class Kind { Value, NotApplicable, LeftOut };

    Kind kind = Kind::LeftOut;
    ValueText text = {};
};

/// A working copy of a verb. Subkeywords are named as in the keyword table; COMMENT is the verb's description, and
/// not among them.
class NodeDefinition {
public:
    virtual ~NodeDefinition() = default;

    /// The same for two definitions of a list when they have the same name.
    virtual std::string key() const = 0;

    /// An index beyond the last entry adds entries of zeros. A refused value leaves its field, or its list, as it was.
    virtual ValueResult<> store(std::string_view subkeyword, std::string_view text, Indexes indexes = {}) = 0;
    /// Fills in what follows from a NAME that has just been stored.
    virtual ValueResult<> follow_name() = 0;

    /// How far the index behind `outer` runs.
    virtual size_t entry_count(std::string_view subkeyword, Indexes outer = {}) const = 0;
    virtual RecordedValue value(std::string_view subkeyword, Indexes indexes = {}) const = 0;

    /// Nothing for a list, and for a subkeyword that the table has no row for.
    virtual std::optional<Codec::Rules> rules(std::string_view subkeyword) const = 0;

    virtual bool is_list(std::string_view subkeyword) const = 0;
    /// With their padding.
    virtual std::vector<std::string> names(std::string_view list) const = 0;

    // Both return where the verb is now, or null when the storage cannot hold it.
    virtual VERB_HEADER* add_to(CONTROL_INFO& control, std::string_view description) const = 0;
    virtual VERB_HEADER* store_in(CONTROL_INFO& control, VERB_HEADER& verb) const = 0;
};

struct NODE_SECTION_HANDLER {
    VerbList list;
    /// Without a verb, a new definition with the defaults.
    std::unique_ptr<NodeDefinition> (*definition)(const VERB_HEADER* verb);
    /// Null when every verb of the list is recorded under this group.
    bool (*is_recorded)(const VERB_HEADER& verb);
};

/// `group` must be a node group.
const NODE_SECTION_HANDLER& node_section_handler(KeywordId group);

/// A configuration has at most one definition of such a group, which any name finds.
constexpr bool has_one_definition(KeywordId group) {
    return group == KeywordId::LocalCp || group == KeywordId::SnaDefaults || group == KeywordId::AttachManager;
}

/// These are kept in the security file, and never in the text file.
constexpr bool is_password_group(KeywordId group) {
    return group == KeywordId::LuLuPassword || group == KeywordId::UserIdPassword;
}

/// A class of service or a mode that is as the product supplied it.
inline bool is_system_defined(const VERB_HEADER& verb) {
    const Opcode opcode = opcode_of(verb);
    return (opcode == Opcode::Cos || opcode == Opcode::Mode) && verb.change_state == VERB_STATE_DEFAULT;
}

bool is_cp_service_mode(const VERB_HEADER& verb);

}  // namespace tellurin
