#include "groups/keyboards.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/keyboard_defaults.h"
#include "host/environment.h"
#include "host/files.h"
#include "response/reporter.h"
#include "writers/profile_edit.h"

namespace tellurin {
namespace {

/// Whatever extensions SOURCE_CFG has give way to that of a profile.
std::string keyboard_file_name(std::string_view source_cfg) {
    const std::string_view name = file_name_of(source_cfg);
    return concat(directory_of(source_cfg), name.substr(0, DBCS_STRCHR(name, '.')), ".CFG");
}

/// Nothing after a message.
std::optional<CfgFile> OPEN_KEYBOARD_FILE(const std::string& name) {
    if (drive_of(name)) return CfgFile::OPEN_CFG_FILE(name, CfgMode::Read);
    const auto path = host::search_path(host::variable("DPATH").value_or(""), name);
    if (path) return CfgFile::OPEN_CFG_FILE(*path, CfgMode::Read);
    if (host::is_missing(path.error())) {
        REPORT_MESSAGE(Msg::FileNotFound, {name});
    } else {
        REPORT_MESSAGE(Msg::SystemError, {concat(path.error())});
    }
    return std::nullopt;
}

/// A definition is made, copied or deleted whole, so there is no draft to gather values in.
class KeyboardWriter : ProfileEdit {
public:
    KeyboardWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : ProfileEdit(change, section), type_(keyboards::item_type(section.group)) {}

    void apply() {
        read_name();
        if (section().has("SOURCE_CFG") || section().copy_source) {
            COPY_KEYBOARD_DEFINITION();
        } else if (!section().deleting) {
            provide_definition();
        } else if (!failed()) {
            erase(type_, name_);
        }
    }

private:
    static ValueResult<std::string> key_of(std::string_view name) {
        return key_of_name<KEYBOARD_DEFINITION>(keyboards::fields, name);
    }

    void read_name() {
        if (!section().name()) return fail(Msg::NameMissing);
        const auto key = key_of(*section().name());
        if (!key) {
            const auto rules = keyboards::fields[0].rules(KEYBOARD_DEFINITION{});
            return fail(Msg::NameInvalid, {}, what_it_takes(key.error(), rules, *section().name()));
        }
        name_ = *key;
    }

    /// Whether the profile has a definition of NAME. A failed search fails the group.
    bool FIND_KEYBOARD_DEFINITION(const CfgFile& profile) {
        const auto names = profile.list_entries(type_);
        return succeeded(names) && std::count(names->begin(), names->end(), name_) != 0;
    }

    void provide_definition() {
        const std::string default_name = choose_default();
        if (failed()) return;
        if (FIND_KEYBOARD_DEFINITION(config())) return warn_of_unused_country();
        auto blocks = change().defaults->READ_CFG_ITEM(type_, default_name);
        if (!blocks && blocks.error().is_missing()) return fail(Msg::NoDefaultEntry);
        if (succeeded(blocks) && !failed()) add_definition(std::move(*blocks));
    }

    std::string choose_default() {
        if (const auto country = section().value("COUNTRY")) {
            const auto name = keyboards::definition_of_country(type_, *country);
            if (!name) fail(name.error(), "COUNTRY", concat("; it takes ", keyboards::countries_in_words(type_)));
            return std::string(name.value_or(""));
        }
        if (FIND_KEYBOARD_DEFINITION(*change().defaults)) return name_;
        const TRANSLATE_TABLE_DEFAULTS attached = DEFAULT_TRANSLATE_TABLES(TableKind::Standard);
        return type_ == ItemType::AtKeyboard ? attached.first_table : attached.enhanced_table();
    }

    void COPY_KEYBOARD_DEFINITION() {
        if (!section().copy_source) return fail(Msg::KeyboardCopyMissing);
        const auto source = key_of(copy_source());
        if (!source) fail(Msg::CopySourceInvalid, {}, copy_source());
        if (failed()) return;
        if (const auto source_cfg = section().value("SOURCE_CFG")) return copy_from_file(*source_cfg, *source);
        copy_from(config(), *source);
        if (!failed()) warn_of_unused_country();
    }

    void copy_from_file(std::string_view source_cfg, const std::string& source) {
        const std::string name = keyboard_file_name(source_cfg);
        if (name.size() > max_path_length) {
            return fail(Msg::WrongLength, "SOURCE_CFG",
                        concat("; it takes a configuration whose path, with .CFG, has at most ", max_path_length,
                               " characters"));
        }
        auto file = OPEN_KEYBOARD_FILE(name);
        if (file) copy_from(*file, source);
        if (!file || file->CLOSE_CFG_FILE() != StepResult::Ok) change().errors.raise(StepResult::Error);
    }

    /// The two may differ in length, so an existing target is deleted, but only once the whole source has been read.
    void copy_from(const CfgFile& profile, const std::string& source) {
        auto blocks = profile.READ_CFG_ITEM(type_, source);
        if (!blocks && blocks.error().is_missing()) return fail(Msg::CopySourceMissing, {}, copy_source());
        if (succeeded(blocks) && FIND_KEYBOARD_DEFINITION(config())) erase(type_, name_);
        if (!failed()) add_definition(std::move(*blocks));
    }

    void add_definition(ByteBuffer blocks) {
        auto head = load_padded<KEYBOARD_DEFINITION>(blocks);
        head.name.assign(name_);
        store(blocks, 0, head);
        succeeded(config().WRITE_CFG_ITEM(type_, name_, WriteMode::Add, blocks));
    }

    void warn_of_unused_country() {
        if (section().has("COUNTRY")) report(Msg::CountryIgnored, "COUNTRY");
    }

    ItemType type_;
    std::string name_;
};

}  // namespace

void APPLY_AT_KEYBOARD(ProfileChange& change, const RESPONSE_SECTION& section) {
    KeyboardWriter(change, section).apply();
}

void APPLY_ENHANCED_KEYBOARD(ProfileChange& change, const RESPONSE_SECTION& section) {
    KeyboardWriter(change, section).apply();
}

}  // namespace tellurin
