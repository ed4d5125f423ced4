#pragma once

#include "groups/record_group.h"
#include "writers/group_writer.h"

namespace tellurin {

struct RecordRules {
    size_t most_records = 0;          ///< of the record type; 0 for no limit
    bool marks_user_defined = false;  ///< in the record's header, so that a copy of a shipped record is not protected
};

/// The writer of a group with one typed record for each definition. It serves as it is, or with further hooks.
template <Layout R>
class RecordWriter : public GroupWriter<R> {
public:
    /// Only a group with a NAME takes COPY.
    RecordWriter(ProfileChange& change, const RESPONSE_SECTION& section, const RecordGroup<R>& group,
                 RecordRules rules = {})
        : GroupWriter<R>(change, section, group.fields,
                         takes_name(section.group) ? CopyRule::Allowed : CopyRule::Refused),
          group_(group),
          rules_(rules) {}

protected:
    /// What to report when NAME or COPY leads to this record of another group.
    virtual Msg wrong_kind_message(const R&) const { return Msg::NameInvalid; }
    virtual void after_delete(const R& /*deleted*/) {}
    virtual void after_write() {}

    /// The record of the name as it is in the configuration; nothing for a new one.
    const std::optional<R>& stored() const { return origin_.stored; }

    void delete_definition() override {
        const auto record = this->config().template read<R>(key());
        if (record ? !group_.owns(*record) : record.error().is_missing()) return this->fail(Msg::NothingToDelete);
        if (this->succeeded(record) && this->erase(R::type, key())) after_delete(*record);
    }

    void load_draft() override {
        origin_ = this->start(this->draft, {key(), this->copy_key(), group_.default_key});
        if (this->lacks_entry()) return;
        check_kind();
        if (origin_.is_new() && rules_.most_records != 0) this->limit_count(R::type, rules_.most_records);
    }

    void write_draft() override {
        if (rules_.marks_user_defined) this->draft.header.mark_user_defined();
        if (this->write(this->draft, origin_)) after_write();
    }

private:
    FieldValue key() const { return takes_name(this->section().group) ? this->name_key() : group_.default_key; }

    /// With COPY there are two records to look at: the source, and the one that would be overwritten.
    void check_kind() {
        if (!group_.owns(this->draft)) return this->fail(wrong_kind_message(this->draft));
        if (stored() && !group_.owns(*stored())) this->fail(wrong_kind_message(*stored()));
    }

    const RecordGroup<R>& group_;
    RecordRules rules_;
    Origin<R> origin_;
};

}  // namespace tellurin
