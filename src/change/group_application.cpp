/*
 * Works through the response sections in order and hands each to the writer of its group, or
 * reports it when the configuration's level refuses the group. Profile groups change the open
 * configuration; the rest go to the node definitions, whose file is opened by the first section
 * that needs it. Both kinds of writer share one KeywordErrors. A refused section does not end the
 * loop, but a failed node section does, and then nothing here closes the files explicitly.
 */
#include "change/group_application.h"

#include <algorithm>
#include <optional>

#include "config/ndf_file.h"
#include "formats/profile_files.h"
#include "groups/levels.h"
#include "recorder/group_registry.h"
#include "writers/node_change.h"

namespace tellurin {
namespace {

void APPLY_PROFILE_SECTION(ProfileChange& change, const RESPONSE_SECTION& section) {
    profile_group(section.group).writer(change, section);
}

/// The node definitions, which are read when the first group needs them.
class NodeDefinitions {
public:
    explicit NodeDefinitions(const ProfileChange& change) : path_(change.names.file(".NDF")), errors_(change.errors) {}

    bool apply(const RESPONSE_SECTION& section) { return (file_ || open()) && APPLY_NODE_SECTION(*change_, section); }
    bool write_if_read() { return !file_ || file_->CLOSE_NDF_FILE() == StepResult::Ok; }

private:
    bool open() {
        auto file = NdfFile::OPEN_NDF_FILE(path_, NdfMode::TextOrDefault);
        if (!file) return false;
        // The change is built on the control of the file that now lives in file_, since the local
        // one is gone after the return. A filled file_ also tells apply() not to open again.
        change_.emplace(NodeChange{file_.emplace(std::move(*file)).control(), errors_});
        return true;
    }

    std::string path_;
    KeywordErrors& errors_;
    std::optional<NdfFile> file_;
    std::optional<NodeChange> change_;
};

}  // namespace

bool apply_sections(CfgFile& config, const CONFIG_NAMES& names, KeywordErrors& errors, WriterMemory& memory,
                    std::span<const RESPONSE_SECTION> sections) {
    // Only profile groups take default records, so node definitions alone leave their file unread.
    const auto is_profile_section = [](const RESPONSE_SECTION& section) { return is_profile_group(section.group); };
    std::optional<CfgFile> defaults;
    if (std::any_of(sections.begin(), sections.end(), is_profile_section)) {
        defaults = CfgFile::open_data_file(concat(names.directory, profile_files::default_records));
        if (!defaults) return false;
    }
    ProfileChange change{config, defaults ? &*defaults : nullptr, names, errors, memory};
    NodeDefinitions node(change);

    for (const RESPONSE_SECTION& section : sections) {
        if (const auto refusal = level_refusal(section.group, names.level)) {
            errors.REPORT_KEYWORD_ERROR(*refusal, {section.group, {}, {}, section.line, section.file});
        } else if (is_profile_group(section.group)) {
            APPLY_PROFILE_SECTION(change, section);
        } else if (!node.apply(section)) {
            return false;
        }
    }
    // A run without node sections has no such file to close, and write_if_read() then reports
    // success.
    return node.write_if_read() && (!defaults || defaults->CLOSE_CFG_FILE() == StepResult::Ok);
}

}  // namespace tellurin
