/*
 * Numbers the top-level keywords and sorts them into classes by number alone. Settings and groups
 * stand in unbroken blocks of values, and the tests compare an id with the first and last member
 * of a block, so the place of an enumerator decides how it is classed. Copy, Include and
 * ConfigSysLine lie below the blocks, as Unknown does, and belong to no class.
 */
#pragma once

#include <cstdint>

namespace tellurin {

/// The top-level keywords of a response file; groups/keyword_tables.cpp has their spellings.
enum class KeywordId : uint16_t {
    // Zero, so a value-initialized KeywordId is Unknown. No row of the keyword table carries it.
    Unknown = 0,
    Copy = 2,
    Include = 3,
    ConfigSysLine = 4,

    // Installation keywords with a number, or Y or N.
    UpdateType = 51,
    WorkstationType = 52,
    InstallSsm = 53,
    InstallKeyboardRemap = 54,
    InstallRops = 55,
    InstallPd = 56,
    InstallCommandReference = 57,
    InstallMessageReference = 58,
    InstallKeyLock = 59,
    InstallConfigDialog = 60,
    InstallOverview = 61,
    InstallGlossary = 62,
    InstallFolders = 63,
    DefaultConfig = 64,
    StopCommunications = 65,
    // Upper end of the number settings. A member added after it, from 67 on, fails
    // is_number_setting until that test names the new last member.
    CaptureForUserExit = 66,

    // Installation keywords with a text.
    ModelConfig = 80,
    UserConfig = 81,
    Source = 82,
    Target = 83,
    FirstUserExit = 84,   ///< USEREXIT
    SecondUserExit = 85,  ///< TLUSEREXIT
    RopsIniLocation = 86,
    SystemMaxDumps = 87,
    SystemDumpPath = 88,
    ApplicationMaxDumps = 89,
    ApplicationDumpPath = 90,
    MessageLogName = 91,
    WorkstationId = 92,
    WorkstationSerial1 = 93,
    WorkstationSerial2 = 94,
    WorkstationType1 = 95,
    WorkstationType2 = 96,
    DisplayMessages = 97,
    AutostartKeft = 98,
    RouteAlertsTo = 99,

    // Groups of the binary profile.
    Workstation = 200,
    Connect3270 = 201,
    Session3270 = 202,
    Color3270 = 203,
    FtKrv = 204,
    FtQe = 205,
    FtNepx = 206,
    Session5250 = 207,
    Color5250 = 208,
    AtKeyboard = 209,
    EnhancedKeyboard = 210,
    SdlcDlc = 211,
    LanDlc = 212,
    TwinaxDlc = 213,
    X25Dlc = 214,
    IdlcDlc = 215,
    X25Link = 216,
    X25LinkPvc = 217,
    X25Ldir = 218,
    X25RdirSnaPvc = 219,
    X25RdirSnaSvc = 220,
    X25RdirNsnaPvc = 221,
    X25RdirNsnaSvc = 222,
    X25Route = 223,
    SrpiSvrbase = 224,
    SrpiServer = 225,
    AcdiPort = 226,
    AcdiRedirect = 227,
    AcdiSpecialCharacters = 228,
    ClientServerConnection = 229,

    // Groups of the node definitions.
    LocalCp = 300,
    ConnectionNetwork = 301,
    LogicalLink = 302,
    LocalLu = 303,
    PartnerLu = 304,
    PartnerLuLocation = 305,
    Cos = 306,
    Mode = 307,
    SnaDefaults = 308,
    Tp = 309,
    CpicSideInfo = 310,
    CnosFqPluName = 311,
    CnosPluAlias = 312,
    LuLuPassword = 313,
    UserIdPassword = 314,
    AttachManager = 315,
    ActivateLogicalLinks = 316,
    LuaPool = 317,
    ClientLuaAccess = 318,
    ClientDepAppcAccess = 319,
    ClientIndepAppcAccess = 320,
    AppcAttachRoute = 321,
    Lua = 322,
    GatewayHost = 323,
    GatewayWorkstation = 324,
};

// Both ends count. The ids compare by their underlying values, so with first above last no id
// matches.
constexpr bool is_between(KeywordId id, KeywordId first, KeywordId last) {
    return id >= first && id <= last;
}

constexpr bool is_number_setting(KeywordId id) {
    return is_between(id, KeywordId::UpdateType, KeywordId::CaptureForUserExit);
}
// Covers 80 to 99, so SystemMaxDumps at 87 counts as a text although its name suggests a number.
constexpr bool is_text_setting(KeywordId id) {
    return is_between(id, KeywordId::ModelConfig, KeywordId::RouteAlertsTo);
}
constexpr bool is_profile_group(KeywordId id) {
    return is_between(id, KeywordId::Workstation, KeywordId::ClientServerConnection);
}
constexpr bool is_node_group(KeywordId id) {
    return is_between(id, KeywordId::LocalCp, KeywordId::GatewayWorkstation);
}
// Two blocks rather than one span from 200 to 324, so the unused values 230 to 299 are no group.
constexpr bool is_group(KeywordId id) {
    return is_profile_group(id) || is_node_group(id);
}

}  // namespace tellurin
