/*
 * Rewrites the lines of LUPROF.DAT to fit the configured links and stores the result in the
 * configuration, beyond the header's directory. LuprofConverter walks the decoded lines once from
 * front to back, taking them from rest_ and appending to copy_. Groups serve as patterns: the
 * cells built in luprof_groups are laid over a fresh copy for each link. Only after the whole walk
 * does write_luprof_copy() put the place and length of the copy in the header.
 */
#include <bit>

#include "formats/luprof.h"
#include "host/files.h"
#include "verify/luprof_groups.h"
#include "verify/steps.h"

namespace tellurin::verify {
namespace {

using Lines = std::span<const LuprofLine>;

constexpr auto lan_group_name = ProfileName::padded("LANDLC");
constexpr size_t pair_lines = 2;
constexpr size_t x25_link_lines = 5;

/// Room for the profile to grow in before it reaches the copy.
constexpr uint32_t gap_before_copy = 2048;

/// Stands for the slot of a link that has no adapter record.
constexpr uint8_t unknown_adapter = 0xFF;

class LuprofConverter {
public:
    LuprofConverter(Context& context, std::string path, Lines source)
        : context_(context), names_(context.dlc_names), x25_(context.x25), path_(std::move(path)), rest_(source) {}

    void convert() {
        // Each branch must take at least one line, or the loop would not end. Lines after the End
        // line are left out of the copy.
        while (next().kind != LuprofKind::End) {
            switch (next().kind) {
            case LuprofKind::AdapterGroup: convert_adapter_group(); break;
            case LuprofKind::DirectoryGroup: convert_directory_group(); break;
            case LuprofKind::Dlc: convert_dlc_line(); break;
            default: copy_line();
            }
        }
        copy_line();
    }

    ByteView copy() const { return copy_; }

    /// As stored headers have it: a line that starts an unknown group is not copied, but is counted.
    uint32_t recorded_length() const { return copy_.size() + skipped_length_; }

private:
    /// A file that ends before its last line stops the verify.
    Lines peek(size_t count) {
        if (rest_.size() < count) context_.log.stop(host_call::read, host::Error::DamagedFile, path_);
        return rest_.first(count);
    }

    const LUPROF_LINE& next() { return peek(1).front().text; }

    Lines take(size_t count) {
        const Lines lines = peek(count);
        rest_ = rest_.subspan(count);
        return lines;
    }

    void copy_line() { append(copy_, take(1).front().bytes()); }

    void skip_unknown_group() { skipped_length_ += take(1).front().length; }

    /// The columns in front of the line's CR LF, which stays where it is.
    static ByteSpan columns_of(LuprofLine& line) {
        // The length counts the CR LF, so a line of 80 bytes offers 78 columns.
        return writable_bytes_of(line.text).first(line.length - crlf.size());
    }

    static void set_mark(LuprofLine& line, LuprofMark mark) {
        // A line too short to reach the mark column stays unmarked, which keeps its CR LF from
        // being overwritten.
        if (columns_of(line).size() > offsetof(LUPROF_LINE, mark)) line.text.mark = mark;
    }

    void add_group(Lines pattern, const Cells& cells, LuprofMark mark = LuprofMark::Active) {
        // The pattern itself must stay untouched, because the next link starts from it again.
        std::vector<LuprofLine> lines(pattern.begin(), pattern.end());
        for (const Cell& cell : cells) {
            const ByteSpan columns = columns_of(lines.at(cell.line - 1));
            // Testing first keeps the subtraction below from wrapping. Text that runs over the end
            // is cut: with 40 columns, four characters at column 38 leave two.
            if (cell.column >= columns.size()) continue;
            std::copy_n(cell.text.begin(), std::min(cell.text.size(), columns.size() - cell.column),
                        &columns[cell.column]);
        }
        // Marks go on after the cells, so they win over a cell that covers the mark column.
        for (LuprofLine& line : lines) {
            set_mark(line, mark);
            append(copy_, line.bytes());
        }
    }

    void convert_dlc_line() {
        LuprofLine line = take(1).front();
        const ProfileName name = std::bit_cast<LUPROF_DLC_LINE>(line.text).dlc_name;
        // LAN lines get a mark either way, while other lines are at most raised to Active and
        // otherwise keep the mark they had in the source.
        if (name == names_.trnet || name == names_.pcnet || name == names_.kolvanet) {
            set_mark(line, is_lan_in_use(name) ? LuprofMark::Active : LuprofMark::Inactive);
        } else if (is_link_in_use(name)) {
            set_mark(line, LuprofMark::Active);
        }
        append(copy_, line.bytes());
    }

    bool is_lan_in_use(const ProfileName& name) const {
        return std::any_of(std::begin(context_.lan.adapters), std::end(context_.lan.adapters),
                           [&](const auto& adapter) {
                               const ProfileName* dlc = names_.of(adapter.adapter_type);
                               return adapter.is_configured() && adapter.load == YesNo::Yes && dlc && *dlc == name;
                           });
    }

    bool is_link_in_use(const ProfileName& name) const {
        // A verify without errors has found the link of every X.25 DLC.
        return (name == names_.sdlc && context_.has(RecordType::SdlcDlc)) ||
               (name == names_.idlc && context_.has(RecordType::IdlcDlc)) ||
               (name == names_.twinax && context_.twinax) || (name == names_.x25 && !x25_.dlcs.empty());
    }

    void convert_adapter_group() {
        const ProfileName name = next().group_name;
        if (name == names_.sdlc) {
            repeat_for_each(sdlc_cells);
        } else if (name == names_.idlc) {
            repeat_for_each(idlc_cells);
        } else if (name == lan_group_name) {
            convert_lan_groups();
        } else if (name == names_.twinax) {
            // The pattern is taken even without a twinax link, since the walk has to get past it;
            // nothing is then written.
            const Lines pattern = take(pair_lines);
            if (context_.twinax) add_group(pattern, twinax_cells(*context_.twinax));
        } else if (name == names_.x25) {
            convert_x25_link_group();
        } else {
            skip_unknown_group();
        }
    }

    template <class Record>
    void repeat_for_each(Cells (*cells_of)(const Record&)) {
        // One pattern serves all records of the type: three links turn two lines into six, and
        // with no links the group vanishes from the copy.
        const Lines pattern = take(pair_lines);
        for (const Record& link : context_.read_all<Record>()) add_group(pattern, cells_of(link));
    }

    void convert_lan_groups() {
        // Unlike the other links, each adapter takes a pair of lines of its own, in table order,
        // and an inactive one still gets its pair, marked as such. The loop ends early when the
        // file has fewer pairs than the table has adapters.
        for (const LAN_ADAPTER_ENTRY& adapter : context_.lan.adapters) {
            if (next().kind != LuprofKind::AdapterGroup || next().group_name != lan_group_name) return;
            const bool active = adapter.is_configured() && adapter.load != YesNo::No;
            add_group(take(pair_lines), lan_cells(adapter, names_), active ? LuprofMark::Active : LuprofMark::Inactive);
        }
    }

    void convert_x25_link_group() {
        const Lines pattern = take(x25_link_lines);
        for (const X25_LINK_RECORD& link : x25_.links) {
            const X25_DLC_RECORD* dlc = find_named(x25_.dlcs, link.name);
            if (dlc) add_group(pattern, x25_link_cells(link, *dlc, adapter_of(link.name), x25_));
        }
    }

    void convert_directory_group() {
        if (next().group_name != names_.x25) return skip_unknown_group();
        const Lines pattern = take(pair_lines);
        for (const X25_DIRECTORY_RECORD& entry : x25_.directory) {
            if (is_remote_sna(entry)) add_group(pattern, x25_directory_cells(entry, adapter_of(entry.link_name), x25_));
        }
    }

    uint8_t adapter_of(const ProfileName& link_name) {
        using Adapter = X25_LINK_ADAPTER_RECORD;
        const X25_LINK_RECORD* link = find_named(x25_.links, link_name);
        if (!link) return unknown_adapter;
        const auto adapter = context_.profile.read_record<Adapter>(Adapter::type, link->adapter_name);
        // Missing has to be sorted out before require(), which stops the verify on any failure.
        if (adapter.failed_with(RecordCode::Missing)) return unknown_adapter;
        // Slots count from 1 in the record and from 0 in the copy, so slot 1 gives 0.
        return static_cast<uint8_t>(context_.log.require(adapter).adapter_slot_number - 1);
    }

    Context& context_;
    const DlcNames& names_;
    const X25Definitions& x25_;
    std::string path_;
    Lines rest_;
    ByteBuffer copy_;
    size_t skipped_length_ = 0;
};

uint32_t place_of_copy(const PROFILE_HEADER& header) {
    // The end is rounded up to a whole block before the gap is added: with blocks of 512 bytes, an
    // end of 1000 would give 1024 + 2048 = 3072.
    const uint32_t end = header.directory.offset + header.directory.length;
    return (end + profile_block_size - 1) / profile_block_size * profile_block_size + gap_before_copy;
}

}  // namespace

void write_luprof_copy(Context& context) {
    context.log.enter(Module::LuprofCopy);
    const std::string path = concat(context.product_directory, luprof_file_name);
    const auto lines = decode_luprof(context.log.require(host::read_file(path), host_call::read, path));
    if (!lines) context.log.stop(host_call::read, host::Error::DamagedFile, path);

    // The converter keeps only a view of the lines, so they must outlive it.
    LuprofConverter converter(context, path, *lines);
    converter.convert();

    PROFILE_HEADER& header = context.header;
    ProfileArea& area = header.link_lines;
    area.offset = place_of_copy(header);
    area.length = converter.recorded_length();
    context.write_area(area.offset, converter.copy());
    // The verbs are flagged only when the recorded end passes their start; a copy that ends
    // exactly there leaves the flag alone.
    if (area.offset + area.length > header.verbs.offset) header.verbs.flags |= area_flag::changed;
}

}  // namespace tellurin::verify
