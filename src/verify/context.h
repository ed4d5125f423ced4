// The state of one verify, which its checks and conversions read and add to.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/dlc_records.h"
#include "formats/workstation_items.h"
#include "formats/x25_records.h"
#include "host/file.h"
#include "profile/client.h"
#include "verify/connection_directories.h"
#include "verify/log.h"

namespace tellurin::verify {

struct DlcNames {
    ProfileName sdlc;
    ProfileName trnet;
    ProfileName pcnet;
    ProfileName kolvanet;
    ProfileName x25;
    ProfileName twinax;
    ProfileName idlc;

    /// Null for a kind that has no DLC.
    const ProfileName* of(LanKind kind) const {
        switch (kind) {
        case LanKind::PcNet: return &pcnet;
        case LanKind::TrNet: return &trnet;
        case LanKind::Kolvanet: return &kolvanet;
        }
        return nullptr;
    }
};

/// The first record of that name, or null.
template <class Record>
const Record* find_named(const std::vector<Record>& records, const ProfileName& name) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.name == name; });
    return found == records.end() ? nullptr : &*found;
}

/// What the X.25 checks have read, in list order, and found. Empty when they did not run.
struct X25Definitions {
    std::vector<X25_LINK_RECORD> links;
    std::vector<X25_PVC_RECORD> pvcs;
    std::vector<X25_DIRECTORY_RECORD> directory;
    std::vector<X25_ROUTE_RECORD> routes;
    std::vector<X25_DLC_RECORD> dlcs;

    /// For each adapter slot, the link in it if a directory entry uses that link.
    std::array<std::optional<ProfileName>, X25_LINK_ADAPTER_RECORD::slot_count> used_links;

    bool has_dlc(const ProfileName& link) const { return find_named(dlcs, link) != nullptr; }
};

struct Context {
    explicit Context(uint16_t profile_handle) : profile(profile_handle) {}

    VerifyLog log;
    ConnectionDirectories directories{log};
    DlcNames dlc_names{};
    std::string product_directory;

    std::string config_name;
    ProfileHandle profile;
    host::File config_file;   ///< the same profile, for the areas that are no entries
    PROFILE_HEADER header{};  ///< written back at the end
    WORKSTATION_ITEM workstation{};
    LAN_DLC_ITEM lan{};
    std::optional<TWINAX_DLC_RECORD> twinax;
    std::vector<ListRow> ports;
    std::map<RecordType, std::vector<ListRow>> record_lists;

    CONTROL_INFO* node = nullptr;  ///< the verified node definitions, when there are any
    X25Definitions x25;

    bool is_client() const { return workstation.level == WorkstationLevel::Client; }

    template <class... Types>
    bool any_changed(Types... types) const {
        return (header.changed_types.contains(types) || ...);
    }

    /// The records of a type that is listed at the start of the verify.
    const std::vector<ListRow>& listed(RecordType type) const { return record_lists.at(type); }
    bool has(RecordType type) const { return !listed(type).empty(); }

    // These stop the verify when a request fails.

    template <class Record>
    std::vector<Record> read_all(const std::vector<ListRow>& rows) {
        std::vector<Record> records;
        for (const ListRow& row : rows)
            records.push_back(log.require(profile.read_record<Record>(Record::type, row.key)));
        return records;
    }

    template <class Record>
    std::vector<Record> read_all() {
        return read_all<Record>(listed(Record::type));
    }

    size_t count_isdn_sdlc_links();
    size_t count_isdn_x25_links();

    /// Writes into the configuration file, past profile services. The bytes are on disk before the header names them.
    void write_area(uint32_t offset, ByteView bytes);

    // These report a failed request, which makes the verify severe, and let it go on without what was asked for.

    void report_failed_read(const RecordStatus& status);
    void report_failed_list(const RecordStatus& status);

    template <class Record>
    std::optional<Record> try_read(const FieldValue& key) {
        auto record = profile.read_record<Record>(Record::type, key);
        if (record) return *record;
        report_failed_read(record);
        return std::nullopt;
    }

    std::vector<ListRow> try_list(RecordType type, const RecordSelection& selection = {});
};

/// The SDLC links that run over ISDN.
RecordSelection isdn_sdlc_links();

}  // namespace tellurin::verify
