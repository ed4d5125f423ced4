/*
 * Applies one keyword group to the verbs that define the node, as an add, change, copy, delete or
 * switch. The target and any copy source are looked up first; then a draft definition is built
 * from one of them or from nothing, takes the group's values, and goes back into the verb storage.
 * The verb index has to follow each step: a verb is forgotten before it is changed or erased, and
 * the stored one is remembered afterwards. Refused values are reported along the way, while
 * exhausted storage is passed back to the caller.
 */
#include <algorithm>
#include <utility>

#include "base/text.h"
#include "cfgutil/conversions.h"
#include "groups/node/names.h"
#include "writers/node_change.h"
#include "writers/section_edit.h"

namespace tellurin {
namespace {

/// Messages have shorter names for the indexed subkeywords of the gateway.
constexpr std::pair<std::string_view, std::string_view> names_in_messages[] = {
    {"LU_POOL.*.NAME", "POOL.*.POOL_NAME"},
    {"LU_POOL.*.AUTO_LOGOFF_TIMER", "POOL.*.AUTO_LOGOFF_TIMER"},
    {"LU_POOL.*.NAU_RANGE.*", "POOL.*.NAU_RANGE.*"},
    {"WORKSTATION_LU.*.NAME", "WKS_LU.*.WKS_LU_NAME"},
    {"WORKSTATION_LU.*.HOST_LINK_NAME", "WKS_LU.*.HOST_LINK_NAME"},
    {"WORKSTATION_LU.*.NAU_ADDRESS_AT_WORKSTATION", "WKS_LU.*.NAU_ADDRESS_AT_WORKSTATION"},
    {"WORKSTATION_LU.*.NAU_ADDRESS_AT_HOST", "WKS_LU.*.NAU_ADDRESS_AT_HOST"},
    {"WORKSTATION_LU.*.POOL_NAME", "WKS_LU.*.POOL_NAME"},
};

// The table is searched with the stars still in the name, so the indexes go in last, outermost
// first. LU_POOL.*.NAU_RANGE.* turns into POOL.*.NAU_RANGE.* and then takes two indexes.
std::string name_in_messages(std::string_view subkeyword, Indexes indexes) {
    std::string name(subkeyword);
    for (const auto& [in_table, in_messages] : names_in_messages) {
        if (subkeyword == in_table) name = in_messages;
    }
    for (const int index : indexes) name = MAKE_INDEXED_KEYWORD_NAME(name, index);
    return name;
}

// The depth of nesting: 0 for NAME, 1 for LU_POOL.*.NAME, 2 for LU_POOL.*.NAU_RANGE.*.
size_t index_count(std::string_view subkeyword) {
    return static_cast<size_t>(std::count(subkeyword.begin(), subkeyword.end(), '*'));
}

/// Why a value is refused that its conversion would take: the checks of a node group refuse only what the
/// node-definitions file could not hold.
constexpr std::string_view breaks_the_file =
    "; it would break the node definitions file, in which no value may hold a closing parenthesis, a tab, // or /*, "
    "and most names no blank, opening parenthesis, comma or semicolon";

constexpr std::string_view list_of_names = "; it takes names with blanks or commas between them";

bool takes_copy(KeywordId group) {
    return !has_one_definition(group) && !is_password_group(group) && group != KeywordId::ActivateLogicalLinks;
}

/// Unlike a profile group, a node group is stored in spite of a refused value, which leaves only its own field as it
/// was. The verify then judges the whole, and the run files nothing.
class NodeEdit : private SectionEdit {
public:
    NodeEdit(NodeChange& change, const RESPONSE_SECTION& section)
        : SectionEdit(section, change.errors),
          control_(change.control),
          index_(change.index),
          group_(section.group),
          handler_(node_section_handler(group_)),
          name_(section.name().value_or("")) {}

    // A bad copy source or a missing name ends the group before the target is looked up, so
    // nothing has been changed by then. Deleting is decided before copying, so a group that asks
    // for both deletes.
    void apply() {
        if (!copy_source().empty() && !find_copy_source()) return;
        if (takes_name(group_) && !section().name()) return fail(Msg::NameMissing);
        target_ = index_.FIND_SECTION_VERB(group_, name_);

        if (group_ == KeywordId::AttachManager) return switch_attach_manager();
        if (section().deleting) return DELETE_SECTION_VERB();
        if (source_) return copy();
        target_ ? change() : ADD_SECTION_VERB();
    }

    bool ran_out_of_storage() const { return ran_out_of_storage_; }

private:
    bool find_copy_source() {
        if (section().name() && same_name(name_, copy_source())) {
            fail(Msg::CopyOntoItself, {}, copy_source());
        } else if (!takes_copy(group_)) {
            fail(Msg::CopyNotAllowed);
        } else if (source_ = index_.FIND_SECTION_VERB(group_, copy_source()); !source_) {
            fail(Msg::CopySourceInvalid, {}, copy_source());
        }
        return !failed();
    }

    void switch_attach_manager() {
        if (section().deleting) return fail(Msg::DeleteNotAllowed);
        uint8_t start = false;
        // Without START the group means to start. Starting what is already there, or stopping what
        // is not, changes nothing and is no error.
        const std::string_view given = section().value("START").value_or("Y");
        if (const auto parsed = flag().parse(given, writable_bytes_of(start)); !parsed) {
            return fail(parsed.error(), "START", tellurin::what_it_takes(parsed.error(), flag().rules(), given));
        }
        if (start && !target_) keep(handler_.definition(nullptr)->add_to(control_, {}));
        if (!start && target_) erase_target();
    }

    void DELETE_SECTION_VERB() {
        if (!target_ || !target_has_the_name()) return fail(Msg::NothingToDelete);
        if (is_system_defined(*target_)) return fail(Msg::SystemDefinedNotDeleted);
        erase_target();
    }

    /// The control point is found by any name, so that it can be renamed.
    bool target_has_the_name() const {
        if (group_ != KeywordId::LocalCp) return true;
        const auto named = handler_.definition(nullptr);
        // The name is stored in an empty definition first, so that both keys are compared in the
        // form the definition gives them. A name that is refused there counts as no match, and the
        // delete reports that there is nothing to delete.
        return named->store("NAME", name_) && named->key() == handler_.definition(target_)->key();
    }

    /// The copy goes to the end of the list, also when it takes the place of another definition.
    void copy() {
        // The names were compared earlier; this compares the verbs found, and so also catches two
        // different names that lead to the same definition.
        if (target_ == source_) return fail(Msg::CopyOntoItself, {}, copy_source());
        if (target_ && is_system_defined(*target_)) return fail(Msg::SystemDefinedNotDeleted);
        if (target_) erase_target();
        ADD_SECTION_VERB();
    }

    // Without a source the draft starts from an empty definition. A refused NAME leaves nothing to
    // file the definition under, so it is not added; other refused values do not stop it. The
    // description is the group's own, else the source's, else blank.
    void ADD_SECTION_VERB() {
        edit(source_);
        if (name_refused_) return;
        keep(draft_->add_to(control_, comment_.value_or(source_ ? description_of(*source_) : "")));
    }

    void change() {
        // Of the system-defined verbs, only these kinds are closed to changes; others can be
        // changed, though not deleted.
        const bool is_fixed = group_ == KeywordId::Cos || is_cp_service_mode(*target_);
        if (is_fixed && is_system_defined(*target_)) return fail(Msg::SystemDefinedNotChanged);
        edit(target_);
        // Has to come before the draft is stored, while the verb still has its old contents: the
        // group may rename it, and storing may return a different verb. From there on only the
        // returned pointer is used, and null means that the storage ran out.
        index_.forget(group_, *target_);
        VERB_HEADER* verb = draft_->store_in(control_, *target_);
        keep(verb && comment_ ? control_.describe(*verb, *comment_) : verb);
    }

    void erase_target() {
        // The index needs the verb while it still exists. The exchange leaves target_ null, so
        // that later steps see no definition.
        index_.forget(group_, *target_);
        control_.erase(*std::exchange(target_, nullptr));
    }

    // Every add and change ends here, with null standing for exhausted storage. That is the one
    // failure that makes APPLY_NODE_SECTION return false.
    void keep(VERB_HEADER* stored) {
        if (stored) return index_.remember(group_, *stored);
        fail(Msg::StorageNotAvailable);
        ran_out_of_storage_ = true;
    }

    /// The lists and the nested entries, which give the verb its shape, are judged before the other values.
    void edit(const VERB_HEADER* start) {
        draft_ = handler_.definition(start);
        // Each slot is stored in just one of the two passes. LU_POOL.*.NAU_RANGE.* has two indexes
        // and goes in the first; LU_POOL.*.NAME has one and waits for the second, unless the draft
        // calls it a list.
        for (const bool shaping : {true, false}) {
            for (const auto& [slot, given] : section().slots) {
                const std::string_view subkeyword = GET_SUBKEYWORD_NAME(group_, slot);
                if ((draft_->is_list(subkeyword) || index_count(subkeyword) > 1) == shaping) store(subkeyword, given);
            }
        }
    }

    void store(std::string_view subkeyword, const WILDCARD_NODE& given) {
        if (subkeyword == "NAME") return store_name();
        if (subkeyword == "COMMENT") return SET_SECTION_DESCRIPTION(given.value);
        store_entries(subkeyword, given, {});
    }

    void store_name() {
        name_refused_ = !store_value("NAME", name_);
        if (name_refused_) return;
        // A failure here is reported but leaves name_refused_ false, so the definition is still
        // stored.
        const auto followed = draft_->follow_name();
        if (!followed) fail(followed.error(), "NAME", what_it_takes(followed.error(), "NAME", name_));
    }

    void SET_SECTION_DESCRIPTION(std::string_view text) {
        // Cut to length before trimming, so that a blank left at the end by the cut goes too. A
        // text of blanks alone ends up empty and is refused.
        text = trim_right(whole_characters(text, max_description_length), " ");
        if (text.empty()) {
            return fail(Msg::InvalidValue, "COMMENT",
                        tellurin::what_it_takes(Msg::InvalidValue, comment().rules(), text));
        }
        if (!is_password_group(group_) && !node::fits_as_text({std::string(text)})) {
            return fail(Msg::InvalidValue, "COMMENT", breaks_the_file);
        }
        comment_ = text;
    }

    /// Goes down the indexes that the subkeyword has, if any, to its values.
    void store_entries(std::string_view subkeyword, const WILDCARD_NODE& given, std::vector<int> indexes) {
        // Each level adds one index until there are as many as stars. For LU_POOL.2.NAU_RANGE.5
        // the list grows from nothing to 2, then to 2 and 5, and only then is the value stored.
        // Each call has its own copy of the list, so siblings just overwrite the last element.
        if (indexes.size() == index_count(subkeyword)) {
            store_value(subkeyword, given.value, indexes);
            return;
        }
        if (given.below.empty() || given.find(any_index)) return fail(Msg::IndexMissing, subkeyword);
        indexes.emplace_back();
        for (const WILDCARD_NODE& entry : given.below) {
            indexes.back() = entry.index;
            store_entries(subkeyword, entry, indexes);
        }
    }

    bool store_value(std::string_view subkeyword, std::string_view value, Indexes indexes = {}) {
        const auto stored = draft_->store(subkeyword, value, indexes);
        if (!stored) {
            fail(stored.error(), name_in_messages(subkeyword, indexes),
                 what_it_takes(stored.error(), subkeyword, value));
        }
        return static_cast<bool>(stored);
    }

    std::string what_it_takes(Msg refusal, std::string_view subkeyword, std::string_view value) const {
        const auto rules = draft_->rules(subkeyword);
        // This test goes first: a value that the conversion accepts would otherwise get a message
        // listing what it already satisfies.
        if (refusal == Msg::InvalidValue && is_taken_but_by_the_file(subkeyword, rules, value)) {
            return std::string(breaks_the_file);
        }
        if (refusal == Msg::InvalidValue && draft_->is_list(subkeyword)) return std::string(list_of_names);
        return tellurin::what_it_takes(refusal, rules, value);
    }

    /// Whether the value has all that its conversion asks for, but not what its further test does, or a list has
    /// its names.
    bool is_taken_but_by_the_file(std::string_view subkeyword, const std::optional<Codec::Rules>& rules,
                                  std::string_view value) const {
        if (draft_->is_list(subkeyword)) return static_cast<bool>(node::SPLIT_NAME_LIST(value, value.size()));
        if (!rules || !rules->check) return false;
        const auto converted = CONVERT_KEYWORD_VALUE(value, rules->conversion);
        return converted && !rules->check(*converted);
    }

    CONTROL_INFO& control_;
    VerbIndex& index_;
    const KeywordId group_;
    const NODE_SECTION_HANDLER& handler_;
    const std::string_view name_;

    const VERB_HEADER* source_ = nullptr;
    // Null when no definition has the name, and again once it is erased.
    VERB_HEADER* target_ = nullptr;
    std::unique_ptr<NodeDefinition> draft_;
    // Set only by an accepted COMMENT. While it is unset, a change leaves the description alone
    // and a copy takes over the source's.
    std::optional<std::string_view> comment_;
    bool name_refused_ = false;
    bool ran_out_of_storage_ = false;
};

}  // namespace

bool APPLY_NODE_SECTION(NodeChange& change, const RESPONSE_SECTION& section) {
    NodeEdit edit(change, section);
    edit.apply();
    return !edit.ran_out_of_storage();
}

}  // namespace tellurin
