/*
 * Counts ISDN links, writes areas of the configuration file and turns failed profile requests into
 * messages for the rest of the verify. The counts stop the verify when their request fails, while
 * the two report methods let it continue.
 */
#include "verify/context.h"

namespace tellurin::verify {

RecordSelection isdn_sdlc_links() {
    return {.fields = {uint8_t{SDLC_DLC_RECORD::Configured | SDLC_DLC_RECORD::Isdn}}};
}

size_t Context::count_isdn_sdlc_links() {
    // An empty list answers zero without a request. The type must have been listed before, since
    // listed uses at, which throws for an absent key.
    return has(RecordType::SdlcDlc) ? log.require(profile.count_records(RecordType::SdlcDlc, isdn_sdlc_links())) : 0;
}

size_t Context::count_isdn_x25_links() {
    // The first field may hold anything; the second must name the ISDN adapter class.
    const RecordSelection isdn_links{.fields = {any_value, LittleEndian(X25AdapterClass::Isdn)}};
    return has(RecordType::X25Link) ? log.require(profile.count_records(RecordType::X25Link, isdn_links)) : 0;
}

void Context::write_area(uint32_t offset, ByteView bytes) {
    log.require(config_file.write_at(offset, bytes), host_call::write, config_name);
    log.require(config_file.flush(), host_call::write, config_name);
}

void Context::report_failed_read(const RecordStatus& status) {
    if (status.failed_with(RecordCode::ReadFailed)) {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ConfigUnreadable, {config_name});
    } else {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ProfileRequestRefused);
    }
}

void Context::report_failed_list(const RecordStatus& status) {
    if (status.failed_with(RecordCode::SystemFailure)) {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ComponentFailed, {"PROFSVC"});
        log.REPORT_RECORD_FAILURE(status);
    } else {
        log.ISSUE_VERIFY_MESSAGE(Ovk::ProfileRequestRefused);
    }
}

std::vector<ListRow> Context::try_list(RecordType type, const RecordSelection& selection) {
    auto rows = profile.list_records(type, selection);
    if (!rows) report_failed_list(rows);
    return *std::move(rows);
}

}  // namespace tellurin::verify
