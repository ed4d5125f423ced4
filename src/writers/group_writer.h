// The course that the writers of all profile groups take. See docs/keyword-groups.md.
#pragma once

#include "writers/profile_edit.h"

namespace tellurin {

enum class CopyRule {
    Allowed,
    Refused,
    Ignored,  ///< it is an error, but the rest of the group is still applied
};

/// Gathers a definition in a draft of type `R`, which may span several entries of the profile, and stores it unless
/// something was wrong. Every value is checked even then, so that one run shows all faults of a group.
template <class R>
class GroupWriter : protected ProfileEdit {
public:
    GroupWriter(ProfileChange& change, const RESPONSE_SECTION& section, Fields<R> fields, CopyRule copy_rule)
        : ProfileEdit(change, section), fields_(fields), copy_rule_(copy_rule) {}
    virtual ~GroupWriter() = default;

    void apply() {
        read_name();
        if (section().deleting) {
            if (!failed()) delete_definition();
            return;
        }
        read_copy_source();
        load_draft();
        if (name_key_.is_given()) store_value(*find_field<R>(fields_, "NAME"), draft);
        prepare();
        store_values();
        if (!lacks_entry()) check();
        if (!failed()) write_draft();
    }

protected:
    // The hooks, in the order in which they are called.

    /// All that happens for DELETE.
    virtual void delete_definition() { fail(Msg::DeleteNotAllowed); }
    /// Fills the draft, by a `start` for each of its entries.
    virtual void load_draft() = 0;
    /// The draft has its name, but none of the group's values yet.
    virtual void prepare() {}
    /// Whether a value that was given is to be stored. A hook that says no reports why.
    virtual bool admits(std::string_view /*subkeyword*/) { return true; }
    /// For what follows from a stored value and needs the profile or a message; the rest belongs in the table.
    virtual void after_value(std::string_view /*subkeyword*/) {}
    /// The rules that span several fields or several definitions.
    virtual void check() {}
    /// Called only when nothing has failed.
    virtual void write_draft() = 0;

    /// The keys that the table's NAME row makes of NAME and COPY; not given when those are absent or unusable.
    const FieldValue& name_key() const { return name_key_; }
    const FieldValue& copy_key() const { return copy_key_; }

    R draft{};

private:
    void read_name() {
        if (!takes_name(section().group)) return;
        if (!section().name()) return fail(Msg::NameMissing);
        const std::string_view name = *section().name();
        const auto key = key_of_name<R>(fields_, name);
        if (!key) return fail(Msg::NameInvalid, {}, what_it_takes(key.error(), name_rules(), name));
        name_key_ = *key;
    }

    void read_copy_source() {
        if (copy_source().empty()) return;
        if (copy_rule_ == CopyRule::Ignored) return report(Msg::CopyNotAllowed);
        if (copy_rule_ == CopyRule::Refused) return fail(Msg::CopyNotAllowed);
        const auto key = key_of_name<R>(fields_, copy_source());
        if (!key) return fail(Msg::CopySourceInvalid, {}, copy_source());
        copy_key_ = *key;
    }

    /// Indexed subkeywords have no rows; their writers store them in `check`.
    void store_values() {
        for (const Field<R>& field : fields_) {
            const std::string_view subkeyword = field.subkeyword();
            if (subkeyword == "NAME" || !section().has(subkeyword) || !admits(subkeyword)) continue;
            if (store_value(field, draft)) after_value(subkeyword);
        }
        for (const SUBKEYWORD_ROW& row : keyword_row(section().group).subkeywords) {
            const bool is_given = section().slots.contains(row.slot) && !row.is_indexed();
            if (is_given && !find_field<R>(fields_, row.name)) fail(Msg::NoRuleForSubkeyword, row.name);
        }
    }

    std::optional<Codec::Rules> name_rules() const {
        const Field<R>* field = find_field<R>(fields_, "NAME");
        return field ? std::optional(field->rules(R{})) : std::nullopt;
    }

    Fields<R> fields_;
    CopyRule copy_rule_;
    FieldValue name_key_;
    FieldValue copy_key_;
};

}  // namespace tellurin
