/*
 * Migrates an older configuration to verbs of the current level and, if asked, writes the result
 * to files. The entry point settles the arguments into a Job, and migrate then reads the old
 * verbs, checks the connection summary, converts and writes. The verbs stay in the CONTROL_INFO
 * lists throughout, either the caller's or a local one. Each step that fails throws NotConverted,
 * whose result becomes the return value.
 */
#include <tellurin/nodedef3.h>

#include <mutex>

#include "base/drive_path.h"
#include "base/entry.h"
#include "host/exit_list.h"
#include "host/files.h"
#include "upgrade/node/converter.h"

using namespace tellurin;
using namespace tellurin::migration;

namespace {

constexpr std::chrono::seconds turn_timeout{60};

/// The one older level that kept the node definitions outside the profile, whatever its modification.
constexpr CONFIG_LEVEL node_files_level{1, 4, 0};

// Only version and release are compared, so 1.4 matches with any modification.
bool keeps_node_files_outside(const CONFIG_LEVEL& level) {
    return level.version == node_files_level.version && level.release == node_files_level.release;
}

struct Job {
    std::string name;  ///< without an extension, which every reader and writer takes
    const char* keyword_file;
    bool had_node_files;  ///< its level kept the node definitions outside the profile
    bool write;
    SnaName default_network;
    bool keep_attach_manager;
};

// Turns a result code of the file services into the exception that ends the migration, so the
// steps can be written one after another.
void require(uint16_t result) {
    if (result != NODEDEF2_OK) throw NotConverted{result};
}

/// A file that cannot be asked about may well be there.
bool may_exist(const Job& job, std::string_view extension) {
    return host::is_present(concat(job.name, extension)).value_or(true);
}

void READ_OLD_VERBS(const Job& job, bool has_binary_file, CONTROL_INFO& control) {
    // A text file that was never verified has no binary file, and must not be replaced by defaults.
    if (has_binary_file || (job.had_node_files && may_exist(job, ".NDF"))) {
        require(READ_BINARY_FILE(job.name.c_str(), &control));
    } else {
        require(BUILD_DEFAULT_FILE_VERBS(&control));
    }
    require(READ_LANCIA3_FILE(job.name.c_str(), true, &control));
}

void CHECK_CONNECTION_SUMMARY(const CONTROL_INFO& control) {
    const auto* summary = control.verbs<PROFILE_SUMMARY_RECORD>().first();
    // A missing summary counts as incomplete. Completeness is settled first, so MIGRATE_NOT_NEEDED
    // is given only for a profile whose three parts are all valid.
    if (!summary || !summary->directory_valid || !summary->link_lines_valid || !summary->verb_area_valid) {
        control.error(Apn::OlderProfileIncomplete);
        throw NotConverted{MIGRATE_INCOMPLETE};
    }
    if (summary->uses_sna) return;
    control.error(Apn::NothingToMigrate);
    throw NotConverted{MIGRATE_NOT_NEEDED};
}

std::string migration_description() {
    char time[7]{};
    char date[9]{};
    GET_DATE_TIME(time, date, nullptr);
    return hoard_text(Hoard::MigratedDescription, {date, time});
}

void migrate(const Job& job, CONTROL_INFO& control) {
    static std::timed_mutex migrations;
    const std::unique_lock turn(migrations, host::long_wait(turn_timeout));
    // The flags are captured by value, so the message does not depend on the control block.
    const host::ExitRoutine on_exit([flags = control.display_flags] {
        display_message(MessageType::Error, Apn::EndedWithConfigurationOpen, {}, flags);
    });

    // Asked once, before anything is read or written, because the answer also decides about the
    // node verbs below.
    const bool has_binary_file = may_exist(job, ".CF2");
    READ_OLD_VERBS(job, has_binary_file, control);
    CHECK_CONNECTION_SUMMARY(control);
    Converter converter(control, migration_description());
    // A binary file means that the node verbs are already kept at the current level, so only the
    // connections remain to be converted.
    if (!has_binary_file) CONVERT_NODE_VERBS(converter, job.default_network, job.keep_attach_manager);
    CONVERT_CONNECTION_VERBS(converter);
    // Without writing, the converted verbs exist only in the lists, where a caller that passed its
    // own can read them.
    if (!job.write) return;
    require(WRITE_ASCII_FILE(job.name.c_str(), job.keyword_file, false, &control));
    require(WRITE_SECURITY_FILE(job.name.c_str(), &control));
}

std::optional<std::string> bare_name(const char* name, CONTROL_INFO& control) {
    char profile[FULL_FILE_NAME_SIZE];
    // Any return other than 1 is taken as failure, and a null name is refused before the call. A
    // made name such as ABC.CFG is handed on as ABC.
    if (!name || MAKE_FILE_NAME(name, profile, FILE_KIND_NDF | FILE_KIND_CFG, FILE_KIND_CFG, &control, nullptr) != 1) {
        control.error(Apn::OlderFileNamesNotMade);
        return std::nullopt;
    }
    return with_extension(profile, "");
}

}  // namespace

uint16_t MIGRATE_CONFIGURATION(const char* name, const char* keyword_file, const char* log_file, uint16_t display_flags,
                               uint16_t, const CONFIG_LEVEL* level, uint16_t write, const char* network_name,
                               const void*, uint8_t mode, CONTROL_INFO* info, const char*) {
    // Tested first because both are dereferenced below. The network name is read at the full
    // length of an SnaName, so the caller must supply that many characters, padded if the name is
    // shorter.
    if (!level || !network_name) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&]() -> uint16_t {
        const MessageLog log(log_file);
        CONTROL_INFO own(display_flags);
        // The caller's lists are used if given, and its own display flags with them; display_flags
        // applies only to the local block.
        CONTROL_INFO& control = info ? *info : own;
        const auto bare = bare_name(name, control);
        if (!bare) return MIGRATE_BAD_NAME;
        try {
            migrate({.name = *bare,
                     .keyword_file = keyword_file,
                     .had_node_files = keeps_node_files_outside(*level),
                     .write = write != 0,
                     .default_network = SnaName::padded({network_name, SnaName::size()}),
                     .keep_attach_manager = mode == MIGRATE_KEEP_ATTACH_MANAGER},
                    control);
        } catch (const NotConverted& failure) {
            return failure.result;
        }
        return MIGRATE_DONE;
    });
}
