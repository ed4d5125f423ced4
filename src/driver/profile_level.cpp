/*
 * Reads, writes and checks the workstation level, which is stored in the profile's workstation
 * item. For a configuration made from a template the check first chooses a level and writes it to
 * the profile. It then compares the level with the parameter block and with the installed product,
 * and records it in the run's names only if it fits. Reading and writing each open the profile and
 * close it again, so it is not held open between the steps.
 */
#include "driver/profile_level.h"

#include "config/cfg_file.h"
#include "config/parameters.h"
#include "formats/workstation_items.h"
#include "groups/value_words.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

// The parameter block's workstation codes are the workstation types.
static_assert(level_of_workstation_type(RUX_WORKSTATION_STANDALONE) == WorkstationLevel::Standalone &&
              level_of_workstation_type(RUX_WORKSTATION_SERVER) == WorkstationLevel::Server &&
              level_of_workstation_type(RUX_WORKSTATION_CLIENT) == WorkstationLevel::Client);

// Opened for update even when it is only read, so the whole profile is locked meanwhile. Without a
// key in the change settings an empty one is passed.
std::optional<CfgFile> open_profile(const RunContext& run) {
    return CfgFile::OPEN_CFG_FILE(run.names->file(".CFG"), CfgMode::Update, run.change.key.value_or(""));
}

std::optional<ByteBuffer> read_workstation_item(const CfgFile& profile) {
    auto item = profile.READ_CFG_ITEM(WORKSTATION_ITEM::type);
    if (item) return std::move(*item);
    profile.report_failure(item.error(), Msg::ConfigFileNotRead);
    return std::nullopt;
}

bool WRITE_PROFILE_LEVEL(const RunContext& run, WorkstationLevel level) {
    auto profile = open_profile(run);
    if (!profile) return false;
    REPORT_MESSAGE(Msg::SettingProfileLevel, {run.names->name + ".CFG"});
    auto blocks = read_workstation_item(*profile);
    if (!blocks) return false;

    // The item is replaced as a whole, so the new level goes into the blocks just read and the
    // other fields are written back with it.
    auto item = load_padded<WORKSTATION_ITEM>(*blocks);
    item.level = level;
    store(*blocks, 0, item);
    const auto written = profile->WRITE_CFG_ITEM(WORKSTATION_ITEM::type, {}, WriteMode::Replace, *blocks);
    if (!written) profile->report_failure(written.error(), Msg::ConfigFileNotRead);
    // A failure to close counts as a failure to write. After a failed write the close is passed
    // over here, and the profile is closed when the object goes.
    return written && profile->CLOSE_CFG_FILE() == StepResult::Ok;
}

std::optional<WorkstationLevel> level_for_new_configuration(const RESPONSE_SETTINGS& settings, uint16_t code,
                                                            uint16_t installed_kind) {
    // A client code on an installed server becomes a server code, but only as the default: a
    // WorkstationType keyword still wins. Without the keyword the new profile gets the server
    // level, with "client" in it the client level.
    if (code == RUX_WORKSTATION_CLIENT && installed_kind == RUX_WORKSTATION_SERVER) code = installed_kind;
    const auto level = level_of_workstation_type(settings.number(KeywordId::WorkstationType).value_or(code));
    if (!level) {
        // The parser lets no other value through, so this one is the workstation code of the installation.
        const std::string takes =
            concat("; it takes ", numbers_in_words(RUX_WORKSTATION_STANDALONE, RUX_WORKSTATION_CLIENT));
        REPORT_MESSAGE(Msg::InvalidValue,
                       {"", "", "", keyword_name(KeywordId::WorkstationType), takes, "", "the installed product"});
    }
    return level;
}

/// Why a configuration for workstations of `code` cannot be used here.
std::optional<Msg> find_mismatch(const RUX_PARAMETERS& block, UpdateType type, uint16_t code, uint16_t installed_kind) {
    const bool standalone = code == RUX_WORKSTATION_STANDALONE;
    const bool changes = type == UpdateType::Change;
    // When the run installs the product, or changes a configuration where none is installed, the
    // block's code tells what the workstation will be. Client and server count as alike here; only
    // standalone against the other two is a mismatch.
    if ((installs_product(type) || (changes && !product_is_installed(block))) &&
        standalone != (block.workstation_code == RUX_WORKSTATION_STANDALONE)) {
        return standalone ? Msg::StandaloneOnClientServerInstall : Msg::ClientServerOnStandaloneInstall;
    }
    // From here on only a change can fail, and it needs the exact kind: a server configuration on
    // an installed client is refused with ServerOnClient.
    if (!changes || code == installed_kind) return std::nullopt;
    if (standalone) return Msg::StandaloneOnClientServer;
    if (installed_kind == RUX_WORKSTATION_STANDALONE) return Msg::ClientServerOnStandalone;
    return code == RUX_WORKSTATION_CLIENT ? Msg::ClientOnServer : Msg::ServerOnClient;
}

}  // namespace

std::optional<WorkstationLevel> READ_PROFILE_LEVEL(const RunContext& run) {
    auto profile = open_profile(run);
    const auto blocks = profile ? read_workstation_item(*profile) : std::nullopt;
    // Without a profile there are no blocks either, so `profile` is used only when it holds one.
    if (!blocks || profile->CLOSE_CFG_FILE() != StepResult::Ok) return std::nullopt;
    return load_padded<WORKSTATION_ITEM>(*blocks).level.get();
}

bool CHECK_WORKSTATION_LEVEL(RunContext& run, UpdateType type, WorkstationLevel level,
                             const RESPONSE_SETTINGS& settings) {
    const uint16_t installed_kind = GET_DRIVE_STATE(run.block, run.block.product_directory[0]).kind;
    // The level passed in is dropped for a new configuration, and the chosen one is in the profile
    // before the check below, so it stays there even if that check fails.
    if (run.created_from_template) {
        const auto chosen = level_for_new_configuration(settings, run.block.workstation_code, installed_kind);
        if (!chosen || !WRITE_PROFILE_LEVEL(run, *chosen)) return false;
        level = *chosen;
    }
    // A level that is none of the three is for the change phase to refuse.
    const auto code = workstation_type_of(level);
    if (const auto mismatch = code ? find_mismatch(run.block, type, *code, installed_kind) : std::nullopt) {
        REPORT_MESSAGE(*mismatch);
        return false;
    }
    // Reached only when the level was accepted; after a refusal the names keep their old level.
    run.names->level = level;
    return true;
}

// Belongs after CHECK_WORKSTATION_LEVEL, which compares the level with the code that this
// replaces. A level without a workstation type leaves the code as it was.
void SET_WORKSTATION_CODE(WorkstationLevel level, RUX_PARAMETERS& block) {
    block.workstation_code = workstation_type_of(level).value_or(block.workstation_code);
}

}  // namespace tellurin
