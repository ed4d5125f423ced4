// The first 512 bytes of a configuration profile. See docs/formats/profile.md.
#pragma once

#include <tellurin/profsvc.h>

#include <compare>
#include <optional>

#include "base/fields.h"

constexpr std::strong_ordering operator<=>(const PROFILE_LEVEL& a, const PROFILE_LEVEL& b) {
    if (a.version != b.version) return a.version <=> b.version;
    return a.release != b.release ? a.release <=> b.release : a.modification <=> b.modification;
}

constexpr bool operator==(const PROFILE_LEVEL& a, const PROFILE_LEVEL& b) {
    return std::is_eq(a <=> b);
}

namespace tellurin {

constexpr PROFILE_LEVEL current_profile_level{2, 0, 0};
constexpr size_t profile_block_size = PROFILE_BLOCK_SIZE;

using ProfileBlock = Bytes<profile_block_size>;
using EntryName = Text<PROFILE_NAME_LENGTH>;
using EntryDescription = Text<PROFILE_DESCRIPTION_LENGTH>;

/// In a listed row without separators, the blanks between the key and its description.
constexpr size_t listed_description_gap = 4;

enum class AreaKind : uint8_t {
    Unused = 0,
    Directory = 2,  ///< the directory blocks and the entries' data
    LinkLines = 3,  ///< the lines of LUPROF.DAT as converted by a verify; at older levels also the node identifier
    Verbs = 4,      ///< the SNA verbs of older levels
    Twinax = 9,
    X25Routes = 10,
    End = 255,
};

/// A row of the header's table: where one area of the file lies.
struct ProfileArea {
    AreaKind kind;
    uint8_t flags;  ///< 0 when the area is valid
    Le32 offset;
    Le32 length;

    /// Areas other than the first three keep their length in the low word alone.
    constexpr uint16_t short_length() const { return static_cast<uint16_t>(length.get()); }
};
static_assert(sizeof(ProfileArea) == 10);

/// Bits of `ProfileArea::flags`. Those of the directory's row are the status of the whole profile.
namespace area_flag {
constexpr uint8_t verify_failed = 0x01;  ///< of the twinax area: its lines must be written again
constexpr uint8_t node_unverified = 0x20;
constexpr uint8_t overgrown = 0x40;  ///< the directory has grown over the link lines
constexpr uint8_t changed = 0x80;    ///< since the last verify; of other areas: their contents are out of date
}  // namespace area_flag

/// Bits of `PROFILE_HEADER::network_features`.
namespace network_feature {
constexpr uint8_t x25 = 0x01;
constexpr uint8_t gateway = 0x02;
constexpr uint8_t lua = 0x04;
constexpr uint8_t connection_server = 0x08;  ///< has client/server connections and is not a client
constexpr uint8_t connection_client = 0x10;
}  // namespace network_feature

/// Bits of `PROFILE_HEADER::application_features`.
namespace application_feature {
constexpr uint8_t srpi_by_nau = 0x01;       ///< a server of form 2
constexpr uint8_t srpi_by_terminal = 0x02;  ///< a server of form 1
constexpr uint8_t sessions_3270_by_nau = 0x04;
constexpr uint8_t sessions_3270_by_terminal = 0x08;
constexpr uint8_t appc = 0x10;  ///< node definitions are present
constexpr uint8_t sessions_5250 = 0x20;
constexpr uint8_t acdi = 0x80;
}  // namespace application_feature

/// The adapters in use, as found by the last verify: the bits of `PROFILE_HEADER::adapters`, by their numbers.
enum class AdapterUse : uint8_t {
    Sdlc0 = 0,
    Sdlc1 = 1,
    Lan0Kind3 = 2,
    Lan1Kind3 = 3,
    Lan0Kind2 = 4,
    Lan1Kind2 = 5,
    Twinax = 6,
    Com1 = 8,
    Com2 = 9,
    Com3 = 10,
    FirstX25Slot = 11,  ///< slots 1 to 16 follow one another
    Lan1Kind6 = 27,
    Lan0Kind6 = 28,
};

/// Bits of `PROFILE_HEADER::link_features`.
namespace link_feature {
constexpr uint8_t sdlc = 0x01;  ///< other than over ISDN
constexpr uint8_t older_link = 0x02;
constexpr uint8_t twinax = 0x04;
constexpr uint8_t x25 = 0x08;  ///< other than over ISDN
constexpr uint8_t x25_over_isdn = 0x10;
}  // namespace link_feature

/// Bits of `PROFILE_HEADER::workstation_features`.
namespace workstation_feature {
constexpr uint8_t acdi = 0x04;
constexpr uint8_t lan_over_isdn = 0x08;
constexpr uint8_t lan = 0x10;
constexpr uint8_t vortel_without_x25 = 0x20;
constexpr uint8_t idlc = 0x40;
constexpr uint8_t sdlc_over_isdn = 0x80;
}  // namespace workstation_feature

/// A set of bits stored as one big-endian number: bit 0 is the lowest of the last byte.
template <size_t N>
struct BigEndianBits {
    Bytes<N> bytes;

    template <class Bit>
    constexpr bool test(Bit bit) const {
        return (bytes[byte_of(bit)] & mask_of(bit)) != 0;
    }
    template <class Bit>
    constexpr void set(Bit bit, bool on = true) {
        set_flag(bytes[byte_of(bit)], mask_of(bit), on);
    }

private:
    static constexpr size_t byte_of(auto bit) { return N - 1 - static_cast<size_t>(bit) / 8; }
    static constexpr unsigned mask_of(auto bit) { return 1u << (static_cast<unsigned>(bit) % 8); }
};

/// The entry and record types that have been written or deleted since the last verify without warnings.
struct ChangedTypes {
    BigEndianBits<10> bits;

    constexpr bool contains(auto type) const { return bits.test(static_cast<size_t>(type) - 1); }
    constexpr void add(auto type) { bits.set(static_cast<size_t>(type) - 1); }
};

/// A file's time of last writing, to two seconds; zero for a file that is missing.
struct PackedFileTime {
    Le16 time;  ///< hours << 11 | minutes << 5 | seconds / 2
    Le16 date;  ///< (year - 1980) << 9 | month << 5 | day

    /// Later times are greater.
    constexpr uint32_t number() const { return uint32_t{date.get()} << 16 | time.get(); }
};

/// Decimal digits with leading zeros; the separators are never rewritten.
struct VerifyTime {
    Text<2> day;
    char after_day;
    Text<2> month;
    char after_month;
    Text<4> year;
    Text<2> hours;
    char after_hours;
    Text<2> minutes;
    char after_minutes;
    Text<2> seconds;
};

struct PROFILE_HEADER {
    static constexpr auto valid_signature = Text<3>::padded("CFG");

    uint8_t lead;  ///< read as an area's kind by `find_area`, so never one of them
    uint8_t other_features;
    uint8_t network_features;
    uint8_t application_features;
    PROFILE_LEVEL level;
    Text<3> signature;

    ProfileArea directory;   ///< offset and length belong to profile services
    ProfileArea link_lines;  ///< its offset, unless 0, is as far as the directory may grow unnoticed
    ProfileArea verbs;       ///< when it has a length, the file reaches at least to its end
    ProfileArea other_areas[4];
    ProfileArea twinax;
    ProfileArea x25_routes;

    PackedFileTime ndf_time;  ///< the node's files as they were when last verified
    PackedFileTime sec_time;
    PackedFileTime cf2_time;
    uint8_t node_update_pending;
    Reserved<9> reserved1;

    ChangedTypes changed_types;
    BigEndianBits<5> adapters;  ///< see `AdapterUse`
    uint8_t reserved2;
    uint8_t link_features;
    uint8_t workstation_features;
    VerifyTime verified_at;
    Reserved<293> reserved3;
    EntryDescription comment;  ///< the workstation's, copied by a verify
    uint8_t reserved4;

    /// The `area_flag` bits of the whole profile; 0 when it is verified and unchanged.
    constexpr uint8_t& status() { return directory.flags; }
    constexpr uint8_t status() const { return directory.flags; }

    /// Older levels keep, where `cf2_time` has its date, the kind of the area with their emulator options.
    constexpr AreaKind older_options_area() const { return static_cast<AreaKind>(cf2_time.date.get() & 0xFF); }

    /// The first row of that kind before an `End` row. The whole header counts as rows, its first ten bytes included.
    std::optional<ProfileArea> find_area(AreaKind kind, size_t first_row = 0) const {
        for (size_t row = first_row;; ++row) {
            const auto area = load<ProfileArea>(bytes_of(*this), row * sizeof(ProfileArea));
            if (!area || area->kind == AreaKind::End) return std::nullopt;
            if (area->kind == kind) return area;
        }
    }
};
static_assert(sizeof(PROFILE_HEADER) == profile_block_size);
static_assert(offsetof(PROFILE_HEADER, directory) == 10 && offsetof(PROFILE_HEADER, twinax) == 80);
static_assert(offsetof(PROFILE_HEADER, ndf_time) == 100 && offsetof(PROFILE_HEADER, changed_types) == 122);
static_assert(offsetof(PROFILE_HEADER, workstation_features) == 139 && offsetof(PROFILE_HEADER, comment) == 451);

}  // namespace tellurin
