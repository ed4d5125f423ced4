#pragma once

#include <tellurin/verconv.h>

#include <optional>

#include "formats/dlc_records.h"
#include "formats/server_records.h"
#include "formats/session_records.h"
#include "formats/workstation_items.h"
#include "formats/x25_records.h"
#include "profile/client.h"
#include "support/sandbox.h"

namespace tellurin::testing {

constexpr const char* config_file = R"(C:\WORK.DIR\SITE.CFG)";
constexpr const char* text_file = R"(C:\WORK.DIR\SITE.NDF)";
constexpr const char* security_file = R"(C:\WORK.DIR\SITE.SEC)";
constexpr const char* binary_file = R"(C:\WORK.DIR\SITE.CF2)";
constexpr const char* luprof_file = R"(C:\TLLIB\LUPROF.DAT)";
constexpr const char* verify_log = R"(C:\TLLIB\VERIFY.LOG)";

constexpr ProfileName named(std::string_view name) {
    return ProfileName::padded(name);
}

/// A configuration with something of every kind and nothing wrong. It also has the keyboards ATKEYS and ENKEYS, the
/// colour set COLORS and the file-transfer definition FILES, and all its types count as changed.
struct Definitions {
    Definitions();

    /// Writes the profile and the node's text, replacing any configuration that was there.
    void install() const;

    std::function<void(PROFILE_HEADER&)> adjust_header = [](PROFILE_HEADER&) {};
    WORKSTATION_ITEM workstation;
    std::vector<std::string> ports;

    EMULATOR_COMMON_RECORD sessions_common;
    EMULATOR_SESSION_RECORD session_3270;  ///< A, long name HOSTA
    EMULATOR_SESSION_RECORD display_5250;  ///< B, to an AS/400 over the SDLC link
    EMULATOR_SESSION_RECORD printer_5250;  ///< C, to a System/36
    SRPI_SERVER_RECORD server;             ///< SERVER, on session A

    LAN_DLC_ITEM lan;
    std::vector<SDLC_DLC_RECORD> sdlc;
    std::optional<TWINAX_DLC_RECORD> twinax;
    std::optional<IDLC_DLC_RECORD> idlc;

    X25_LINK_RECORD link;  ///< LINK, in slot 2
    X25_LINK_ADAPTER_RECORD adapter;
    std::vector<X25_PVC_RECORD> pvcs;  ///< PVC5 and PVC6
    X25_DIRECTORY_RECORD switched;     ///< FAR
    X25_DIRECTORY_RECORD permanent;    ///< NEAR, over PVC5
    X25_LOCAL_ADDRESS_RECORD local;    ///< of the local entry HERE
    std::vector<X25_ROUTE_RECORD> routes;
    std::vector<X25_DLC_RECORD> x25_dlcs;

    /// Without a text there is no .NDF and no .SEC.
    std::string node_text;
    void replace_in_node_text(std::string_view old_text, std::string_view new_text);
};

/// An installed product, with the directory of the configuration as the current one.
class Verifying : public Sandbox {
protected:
    Verifying();

    /// Verifies the configuration as the response-file driver would, but for what `request` says, with an empty log.
    static VERIFY_REQUEST verify(VERIFY_REQUEST request = {}, ProfileMode mode = ProfileMode::SharedUpdate);

    /// The identifiers of the verify's own messages between its first and its last, "OVK1948E OVK1765E".
    static std::string findings();
    static PROFILE_HEADER header();

    template <class Record>
    static Record stored(const FieldValue& key) {
        return *Profile::open(config_file)->read_record<Record>(Record::type, key);
    }
};

}  // namespace tellurin::testing
