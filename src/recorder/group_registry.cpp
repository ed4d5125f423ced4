#include "recorder/group_registry.h"

namespace tellurin {
namespace {

using enum KeywordId;

// clang-format off
constexpr ProfileGroup profile_groups[] = {
    {Workstation,            APPLY_WORKSTATION,              RECORD_WORKSTATION},
    {Connect3270,            APPLY_3270_CONNECT,             RECORD_3270_CONNECT},
    {Session3270,            APPLY_HOST_SESSION,             RECORD_EMULATOR_SESSION},
    {Color3270,              APPLY_3270_COLOR,               RECORD_EMULATOR_COLORS},
    {FtKrv,                  APPLY_FILE_TRANSFER,            RECORD_FILE_TRANSFER},
    {FtQe,                   APPLY_FILE_TRANSFER,            RECORD_FILE_TRANSFER},
    {FtNepx,                 APPLY_FILE_TRANSFER,            RECORD_FILE_TRANSFER},
    {Session5250,            APPLY_HOST_SESSION,             RECORD_EMULATOR_SESSION},
    {Color5250,              APPLY_5250_COLOR,               RECORD_EMULATOR_COLORS},
    {AtKeyboard,             APPLY_AT_KEYBOARD,              RECORD_KEYBOARD},
    {EnhancedKeyboard,       APPLY_ENHANCED_KEYBOARD,        RECORD_KEYBOARD},
    {SdlcDlc,                APPLY_SDLC_DLC,                 RECORD_SDLC_DLC},
    {LanDlc,                 APPLY_LAN_DLC,                  RECORD_LAN_DLC},
    {TwinaxDlc,              APPLY_TWINAX_DLC,               RECORD_TWINAX_DLC},
    {X25Dlc,                 APPLY_X25_DLC,                  RECORD_X25_DLC},
    {IdlcDlc,                APPLY_IDLC_DLC,                 RECORD_IDLC_DLC},
    {X25Link,                APPLY_X25_LINK,                 RECORD_X25_LINK},
    {X25LinkPvc,             APPLY_X25_LINK_PVC,             RECORD_X25_LINK_PVC},
    {X25Ldir,                APPLY_X25_LDIR,                 RECORD_X25_LDIR},
    {X25RdirSnaPvc,          APPLY_X25_RDIR,                 RECORD_X25_RDIR},
    {X25RdirSnaSvc,          APPLY_X25_RDIR,                 RECORD_X25_RDIR},
    {X25RdirNsnaPvc,         APPLY_X25_RDIR,                 RECORD_X25_RDIR},
    {X25RdirNsnaSvc,         APPLY_X25_RDIR,                 RECORD_X25_RDIR},
    {X25Route,               APPLY_X25_ROUTE,                RECORD_X25_ROUTE},
    {SrpiSvrbase,            APPLY_SRPI_SVRBASE,             RECORD_SRPI_SVRBASE},
    {SrpiServer,             APPLY_SRPI_SERVER,              RECORD_SRPI_SERVER},
    {AcdiPort,               APPLY_ACDI_PORT,                RECORD_ACDI_PORT},
    {AcdiRedirect,           APPLY_ACDI_REDIRECT,            RECORD_ACDI_REDIRECT},
    {AcdiSpecialCharacters,  APPLY_ACDI_SPECIAL_CHARACTERS,  RECORD_ACDI_SPECIAL_CHARACTERS},
    {ClientServerConnection, APPLY_CLIENT_SERVER_CONNECTION, RECORD_CLIENT_SERVER_CONNECTION},
};
// clang-format on

constexpr size_t place_of(KeywordId group) {
    return to_number(group) - to_number(Workstation);
}

constexpr bool holds_every_group_in_order() {
    size_t place = 0;
    for (const ProfileGroup& group : profile_groups) {
        if (place_of(group.id) != place++) return false;
    }
    return place == place_of(ClientServerConnection) + 1;
}
static_assert(holds_every_group_in_order());

}  // namespace

const ProfileGroup& profile_group(KeywordId id) {
    return profile_groups[place_of(id)];
}

}  // namespace tellurin
