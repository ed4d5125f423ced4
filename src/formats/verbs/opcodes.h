// What all verbs share: opcodes, the lists that hold them, the control header and the forms of a name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/fields.h"

namespace tellurin {

enum class Opcode : uint16_t {
    Cnos = 21,
    LocalCp = 32,
    LocalLu = 33,
    AttachManager = 40,
    Tp = 48,
    ConnectionNetwork = 53,
    LogicalLink = 54,
    PartnerLu = 55,
    Cos = 56,
    Mode = 57,
    SnaDefaults = 58,
    LinkActivation = 59,
    PartnerLuLocation = 69,
    GatewayHost = 81,
    Lua = 82,
    GatewayWorkstation = 85,
    UserPassword = 88,
    SideInfo = 92,
    LuLuPassword = 96,
    Verb100 = 100,
    Verb103 = 103,
    Verb105 = 105,
    Verb110 = 110,
    LuaPool = 111,
    ClientLuaAccess = 112,
    ClientDepAppcAccess = 113,
    ClientIndepAppcAccess = 114,
    AppcAttachRoute = 115,
    SideInfoSecurity = 206,

    // The connection data taken from the profile. These records never reach a file.
    Adapter = 52,
    DlcProfile = 90,
    ProfileSummary = 200,
    X25DirectoryEntry = 201,
    X25Name = 202,
    X25Link = 203,
    X25Port = 204,
    NodeIdentifier = 205,
    Lu3270Entries = 207,
    Record208 = 208,
    Record209 = 209,
    Record210 = 210,
    Record211 = 211,
    Record212 = 212,
};

enum class VerbList : uint16_t {
    LocalCp = 0,
    ConnectionNetworks = 1,
    UserPasswords = 2,
    LogicalLinks = 3,
    LocalLus = 4,
    LuLuPasswords = 5,
    GatewayHosts = 6,
    GatewayWorkstations = 7,
    LuaLus = 8,
    PartnerLus = 9,
    PartnerLuLocations = 10,
    ClassesOfService = 11,
    Modes = 12,
    SnaDefaults = 13,
    Verbs100 = 14,
    Verbs103 = 15,
    Verbs105 = 16,
    OwnVerb105 = 17,
    Tps = 18,
    SideInfo = 19,
    SideInfoSecurity = 20,
    AttachManager = 21,
    LinkActivations = 22,
    Cnos = 23,
    Verbs110 = 24,
    LuaPools = 25,
    ClientLuaAccess = 26,
    ClientDepAppcAccess = 27,
    ClientIndepAppcAccess = 28,
    AppcAttachRoutes = 29,

    // The connection data taken from the profile.
    Adapters = 30,
    DlcProfiles = 31,
    NodeIdentifiers = 32,
    ProfileSummary = 33,
    X25Directory = 34,
    X25Names = 35,
    X25Links = 36,
    X25Ports = 37,
    Lu3270Entries = 38,
    Records208 = 39,
    Records209 = 40,
    Records210 = 41,
    Records211 = 42,
    Records212 = 43,

    // The verb area of a profile of the older level.
    OlderLocalCp = 44,
    OlderLocalLus = 45,
    OlderAttachManager = 46,
    OlderCnos = 47,
    OlderUserPasswords = 48,
    OlderTps = 49,
};

constexpr size_t verb_list_count = 50;

/// The lists below this number hold the configuration's own verbs: those that are verified and filed.
constexpr size_t configuration_list_count = 30;

struct VerbListRow {
    Opcode opcode;
    VerbList list;
};

/// The list of each verb of a configuration. The node's own verb 105 is the exception: see `list_of(VERB_105)`.
inline constexpr VerbListRow VERB_LIST_MAP[] = {
    {Opcode::LocalCp, VerbList::LocalCp},
    {Opcode::ConnectionNetwork, VerbList::ConnectionNetworks},
    {Opcode::UserPassword, VerbList::UserPasswords},
    {Opcode::LogicalLink, VerbList::LogicalLinks},
    {Opcode::LocalLu, VerbList::LocalLus},
    {Opcode::LuLuPassword, VerbList::LuLuPasswords},
    {Opcode::GatewayHost, VerbList::GatewayHosts},
    {Opcode::GatewayWorkstation, VerbList::GatewayWorkstations},
    {Opcode::Lua, VerbList::LuaLus},
    {Opcode::PartnerLu, VerbList::PartnerLus},
    {Opcode::PartnerLuLocation, VerbList::PartnerLuLocations},
    {Opcode::Cos, VerbList::ClassesOfService},
    {Opcode::Mode, VerbList::Modes},
    {Opcode::SnaDefaults, VerbList::SnaDefaults},
    {Opcode::Verb100, VerbList::Verbs100},
    {Opcode::Verb103, VerbList::Verbs103},
    {Opcode::Verb105, VerbList::Verbs105},
    {Opcode::Tp, VerbList::Tps},
    {Opcode::SideInfo, VerbList::SideInfo},
    {Opcode::SideInfoSecurity, VerbList::SideInfoSecurity},
    {Opcode::AttachManager, VerbList::AttachManager},
    {Opcode::LinkActivation, VerbList::LinkActivations},
    {Opcode::Cnos, VerbList::Cnos},
    {Opcode::Verb110, VerbList::Verbs110},
    {Opcode::LuaPool, VerbList::LuaPools},
    {Opcode::ClientLuaAccess, VerbList::ClientLuaAccess},
    {Opcode::ClientDepAppcAccess, VerbList::ClientDepAppcAccess},
    {Opcode::ClientIndepAppcAccess, VerbList::ClientIndepAppcAccess},
    {Opcode::AppcAttachRoute, VerbList::AppcAttachRoutes},
};

/// Nothing for an opcode that is no verb of a configuration.
constexpr std::optional<VerbList> list_of(Opcode opcode) {
    for (const VerbListRow& row : VERB_LIST_MAP) {
        if (row.opcode == opcode) return row.list;
    }
    return std::nullopt;
}

/// Whether the record is tagged as data rather than as a verb.
constexpr bool is_data_verb(Opcode opcode) {
    return opcode >= Opcode::Verb110 && opcode <= Opcode::AppcAttachRoute;
}

using VerbKey = Text<8>;

/// The start of every body. The running node leaves its answer here during a dynamic update.
struct VerbStatus {
    LittleEndian<Opcode> opcode;
    Le16 verb_length;  ///< 0, except in an LUA verb
    Le16 primary_code;
    Le32 secondary_code;
};

/// The first 18 bytes of every body but the LUA verb's.
struct VerbControl {
    LittleEndian<Opcode> opcode;
    Le16 verb_length;
    Le16 primary_code;
    Le32 secondary_code;
    VerbKey key;  ///< zeros, except while the running node has the verb
};
static_assert(sizeof(VerbStatus) == 10 && sizeof(VerbControl) == 18);

using SnaName = Text<8>;

/// A network id, a period and a name.
using QualifiedName = Text<17>;

/// Four bytes, shown as eight hexadecimal digits in this order.
using NodeId = Bytes<4>;

/// A name of blanks is given; it is how the blank mode is named.
template <size_t N>
constexpr bool is_given(const Text<N>& name) {
    return name.chars[0] != '\0';
}

/// A service name is a binary byte up to this value, followed by text.
constexpr uint8_t highest_service_byte = 0x3F;

}  // namespace tellurin
