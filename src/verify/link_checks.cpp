/*
 * Hands the incoming ISDN directory names of IDLC and SDLC links that accept calls to
 * ConnectionDirectories, which does the checking, and returns early when has_incoming() is false.
 */
#include "verify/steps.h"

namespace tellurin::verify {

void VERIFY_DATA_LINKS(Context& context) {
    ConnectionDirectories& directories = context.directories;
    if (!directories.has_incoming()) return;

    for (const ListRow& row : context.listed(RecordType::IdlcDlc)) {
        const auto link = context.try_read<IDLC_DLC_RECORD>(row.key);
        if (!link || link->accept_call != YesNo::Yes) continue;
        directories.CHECK_INCOMING_DIRECTORY_ENTRY(context.dlc_names.idlc, link->adapter_number,
                                                   link->isdn_incoming_dir);
    }

    for (const ListRow& row : context.try_list(RecordType::SdlcDlc, isdn_sdlc_links())) {
        const auto link = context.try_read<SDLC_DLC_RECORD>(row.key);
        // An SDLC link must also have an adapter number that reaches the record's own
        // first_isdn_only_adapter: were that 8, adapter 7 would be skipped and 8 checked.
        if (!link || link->accept_call != YesNo::Yes || link->adapter_number < link->first_isdn_only_adapter) continue;
        directories.CHECK_INCOMING_DIRECTORY_ENTRY(context.dlc_names.sdlc, link->adapter_number,
                                                   link->isdn_incoming_dir);
    }
}

}  // namespace tellurin::verify
