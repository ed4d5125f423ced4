// The two groups of the asynchronous interface that live in the workstation item.
#include <set>

#include "groups/acdi.h"
#include "writers/group_writer.h"

namespace tellurin {
namespace {

class SettingsWriter : public GroupWriter<WORKSTATION_ITEM> {
public:
    SettingsWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, acdi::workstation_fields, CopyRule::Refused) {}

protected:
    void load_draft() override { origin_ = start(draft); }
    void write_draft() override { write(draft, origin_); }

private:
    Origin<WORKSTATION_ITEM> origin_;
};

class RedirectWriter : public SettingsWriter {
public:
    using SettingsWriter::SettingsWriter;

private:
    void delete_definition() override {
        if (!copy_source().empty()) return fail(Msg::CopyNotAllowed);
        load_draft();
        draft.netbios_name.assign("");
        if (!failed()) write_draft();
    }
};

class SpecialCharactersWriter : public SettingsWriter {
public:
    using SettingsWriter::SettingsWriter;

private:
    void check() override {
        const auto characters = {draft.pause_char, draft.control_char, draft.escape_char, draft.cr_char};
        if (std::set(characters).size() != characters.size()) fail(Msg::SpecialCharactersEqual);
    }
};

}  // namespace

void APPLY_ACDI_REDIRECT(ProfileChange& change, const RESPONSE_SECTION& section) {
    RedirectWriter(change, section).apply();
}

void APPLY_ACDI_SPECIAL_CHARACTERS(ProfileChange& change, const RESPONSE_SECTION& section) {
    SpecialCharactersWriter(change, section).apply();
}

}  // namespace tellurin
