#include "cfgutil/connections/older_profile.h"

#include <algorithm>
#include <set>

#include "cfgutil/conversions.h"
#include "formats/profile_directory.h"

namespace tellurin::connections {
namespace {

using older::EntryType;

constexpr PROFILE_LEVEL lowest_level{0, 2, 0};

/// These two features count as loading SNA, whatever the workstation's own settings say.
constexpr uint8_t sna_loaders = application_feature::sessions_3270_by_nau | application_feature::sessions_5250;

bool uses_sna(const PROFILE_HEADER& header) {
    using namespace application_feature;
    return (header.application_features & (srpi_by_nau | sessions_3270_by_nau | appc)) != 0 ||
           (header.network_features & (network_feature::gateway | network_feature::lua)) != 0;
}

bool is_valid(const std::optional<ProfileArea>& area) {
    return area && area->flags == 0;
}

/// A record that is spread over a base entry and its instances, which may come in any order.
template <class Record>
class LongRecord {
public:
    /// False when the record has no such block.
    bool add_block(const SHORT_DIRECTORY_ENTRY& entry, bool is_base, ByteView data) {
        const size_t offset = is_base ? 0 : entry.instance * profile_block_size;
        if (offset >= bytes_.size()) return false;
        std::copy_n(data.begin(), std::min(data.size(), profile_block_size), bytes_.begin() + offset);
        blocks_to_come_ += is_base ? entry.instance_count : -1;
        return true;
    }

    bool is_complete() const { return blocks_to_come_ == 0; }
    Record record() const { return load_padded<Record>(bytes_); }

private:
    Bytes<(sizeof(Record) / profile_block_size + 1) * profile_block_size> bytes_{};
    int blocks_to_come_ = 0;
};

class DirectoryWalk {
public:
    DirectoryWalk(ByteView file, OlderOptions options, CONTROL_INFO& control)
        : file_(file), options_(options), control_(control) {}

    Outcome<> walk(uint32_t offset) {
        std::set<uint32_t> visited;
        do {
            const auto block = slice(file_, offset, profile_block_size);
            if (!block || !visited.insert(offset).second) return refuse_damage(control_);
            const auto head = load_padded<ShortLayout::Block>(*block);
            TRY(read_block(head, block->subspan(sizeof head)));
            offset = head.next;
        } while (offset != 0);
        return {};
    }

private:
    Outcome<> read_block(const ShortLayout::Block& head, ByteView entries) {
        const bool has_bases = head.entry_length == ShortLayout::base_length;
        const size_t entry_length = has_bases ? ShortLayout::base_length : sizeof(SHORT_DIRECTORY_ENTRY);
        if (head.entry_count * entry_length > entries.size()) return refuse_damage(control_);
        for (size_t i = 0; i < head.entry_count; ++i) {
            const auto entry = load_padded<SHORT_DIRECTORY_ENTRY>(entries.subspan(i * entry_length));
            if (is_wanted(entry, has_bases)) TRY(read_entry(entry, has_bases));
        }
        return {};
    }

    bool is_wanted(const SHORT_DIRECTORY_ENTRY& entry, bool is_base) const {
        const EntryType type{entry.type};
        if (!is_in_use(entry.state)) return false;
        if (type == EntryType::Emulator3270) return true;
        if (!is_base && (entry.name.chars[0] == ' ' || type == EntryType::Workstation)) return false;
        return type == EntryType::GatewayPools || holds_older_records(type, options_);
    }

    Outcome<> read_entry(const SHORT_DIRECTORY_ENTRY& entry, bool is_base) {
        const auto data = slice(file_, entry.data_offset, entry.data_length);
        if (!data) return refuse_damage(control_);
        const EntryType type{entry.type};
        if (type == EntryType::Emulator3270) {
            if (!emulator_.add_block(entry, is_base, *data)) return refuse_damage(control_);
            return emulator_.is_complete() ? convert_3270_sessions(emulator_.record(), control_) : Outcome<>();
        }
        if (type == EntryType::GatewayPools) {
            if (!pools_.add_block(entry, is_base, *data)) return refuse_damage(control_);
            return pools_.is_complete() ? convert_gateway_pools(pools_.record(), control_) : Outcome<>();
        }
        return read_records(type, *data);
    }

    Outcome<> read_records(EntryType type, ByteView data) {
        while (data.size() > sizeof(RecordPrefix)) {
            const auto prefix = load_padded<RecordPrefix>(data);
            if (older::is_filler(prefix) || prefix.length > data.size()) break;
            if (prefix.length < sizeof prefix) return refuse_damage(control_);
            if (EntryType{prefix.type} == type) TRY(convert_older_record(type, data.first(prefix.length), control_));
            data = data.subspan(prefix.length);
        }
        return {};
    }

    ByteView file_;
    OlderOptions options_;
    CONTROL_INFO& control_;
    LongRecord<older::EMULATOR_3270_SETTINGS> emulator_;
    LongRecord<older::GATEWAY_POOL_SETTINGS> pools_;
};

Outcome<> read_node_identifiers(ByteView file, const ProfileArea& area, CONTROL_INFO& control) {
    using Line = older::NODE_IDENTIFIER_LINE;
    if (area.length == 0) return {};
    const auto lines = slice(file, area.offset, area.length);
    if (!lines) return refuse_damage(control);
    for (size_t offset = 0; offset < lines->size(); offset += sizeof(Line)) {
        const auto line = load_padded<Line>(lines->subspan(offset));
        if (line.kind != Line::own_kind) continue;
        NODE_IDENTIFIER_RECORD& record = *TRY(add<NODE_IDENTIFIER_RECORD>(control));
        pack_hex(record.node_id, concat(line.block_number.view(), line.id_number.view()));
        mark_deleted(record, line.mark == to_number(LuprofMark::Inactive));
    }
    return {};
}

Outcome<ByteBuffer> read_whole_profile(BUFFERED_FILE& profile, const CONTROL_INFO& control) {
    if (const uint16_t result = SEEK_FILE(&profile, FILE_SEEK_START, 0, nullptr)) {
        control.error(Apn::ProfileSeekFailed, {result});
        return Failure::NotRead;
    }
    return read_rest(profile, Apn::ProfileReadFailed, control);
}

Outcome<PROFILE_HEADER> checked_header(ByteView file, const CONTROL_INFO& control) {
    const auto header = load_padded<PROFILE_HEADER>(file);
    if (file.size() >= offsetof(PROFILE_HEADER, directory) && header.level < lowest_level) {
        control.error(Apn::ProfileLevelTooLow);
        return Failure::LevelTooLow;
    }
    if (file.size() < sizeof header) return refuse_damage(control);
    return header;
}

}  // namespace

Failure refuse_damage(const CONTROL_INFO& control) {
    control.error(Apn::ProfileDamaged);
    return Failure::NotRead;
}

Outcome<> read_older_profile(BUFFERED_FILE& profile, BUFFERED_FILE* dlc_file, OlderOptions options,
                             CONTROL_INFO& control) {
    const ByteBuffer file = TRY(read_whole_profile(profile, control));
    const PROFILE_HEADER header = TRY(checked_header(file, control));
    const bool wants_lines = options.with_adapters && uses_sna(header);
    const bool wants_verbs = wants_lines && options.with_verbs;
    const auto lines = header.find_area(AreaKind::LinkLines, 1);
    const auto directory = header.find_area(AreaKind::Directory);
    const auto verbs = header.find_area(AreaKind::Verbs);

    if (wants_lines && lines) TRY(read_node_identifiers(file, *lines, control));
    if (options.with_adapters) TRY(add_possible_adapters(dlc_file, control));
    if (directory) {
        TRY(DirectoryWalk(file, options, control).walk(directory->offset));
        link_x25_records(control);
    }
    if (wants_verbs && verbs && verbs->offset != 0) TRY(read_older_verbs(file, verbs->offset, control));

    if (auto* summary = control.verbs<PROFILE_SUMMARY_RECORD>().first()) {
        summary->loads_sna |= header.application_features & sna_loaders;
        summary->uses_sna = uses_sna(header);
        summary->directory_valid = is_valid(directory);
        summary->link_lines_valid = !wants_lines || is_valid(lines);
        summary->verb_area_valid = !wants_verbs || is_valid(verbs);
    }
    return {};
}

}  // namespace tellurin::connections
