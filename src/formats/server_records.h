// SRPI servers, and the workstation's connection as client or server of a LAN.
#pragma once

#include <cstddef>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// The base record of the server set.
struct SRPI_BASE_RECORD {
    static constexpr RecordType type = RecordType::SrpiServer;

    Le16 length;
    Reserved<2> reserved;
    YesNoWord notify_mode;
};
static_assert(sizeof(SRPI_BASE_RECORD) == 6);

/// How the server's session is addressed. A verify keeps it in step with the session's kind.
enum class SrpiServerForm : uint16_t { ByTerminal = 1, ByNau = 2 };

struct SRPI_SERVER_RECORD {
    static constexpr RecordType type = RecordType::SrpiServer;
    static constexpr ProfileName default_name = ProfileName::blank();
    /// The name, and the server name, of the server that takes requests for all others.
    static constexpr ProfileName any_server = ProfileName::padded("*");

    enum Flag : uint8_t { DefaultServer = 0x02 };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    Text<8> server_name;
    LittleEndian<SrpiServerForm> form;
    uint8_t flags;
    Reserved<1> reserved;
    Text<8> long_session_name;
};
static_assert(sizeof(SRPI_SERVER_RECORD) == 104 && offsetof(SRPI_SERVER_RECORD, long_session_name) == 96);

/// Named by the workstation's level; a standalone workstation has none. The defaults bear the same names.
struct CLIENT_SERVER_RECORD {
    static constexpr RecordType type = RecordType::ClientServer;
    static constexpr ProfileName client_name = ProfileName::padded("CLIENT");
    static constexpr ProfileName server_name = ProfileName::padded("SERVER");

    enum Flag : uint8_t { LanRequesterValidation = 0x01, ServerValidation = 0x02 };
    enum Access : uint8_t { Direct = 1, ByName = 2 };

    RecordHeader header;
    ProfileName name;
    Le16 adapter_number;
    Le16 netbios_sessions;
    uint8_t access_to_lan;
    uint8_t flags;
    Text<16> machine_name;  ///< ended by a NUL
    Text<21> user_name;     ///< ended by a NUL
};
static_assert(sizeof(CLIENT_SERVER_RECORD) == 67 && offsetof(CLIENT_SERVER_RECORD, machine_name) == 30);

}  // namespace tellurin
