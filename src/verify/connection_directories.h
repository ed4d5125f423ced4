// The directories of incoming and outgoing ISDN connections, as LINKBOOK keeps them.
#pragma once

#include <tellurin/linkbook.h>
#include <tellurin/nodedef2.h>

#include <string>
#include <string_view>

#include "formats/profile_contents.h"
#include "verify/log.h"

namespace tellurin::verify {

/// Until `bind` has succeeded, every entry counts as present.
class ConnectionDirectories {
public:
    explicit ConnectionDirectories(VerifyLog& log) : log_(log) {}
    ConnectionDirectories(const ConnectionDirectories&) = delete;
    ConnectionDirectories& operator=(const ConnectionDirectories&) = delete;

    /// Loads LINKBOOK and finds the current network type. What goes wrong is reported and does not stop the verify.
    void bind(std::string network_ini_path);
    bool has_incoming() const { return read_incoming_ != nullptr; }

    /// Of an SDLC or ISDN adapter that accepts calls, and so must name an entry.
    void CHECK_INCOMING_DIRECTORY_ENTRY(const ProfileName& dlc_name, uint8_t adapter, const ConnectionName& entry);
    /// Of an X.25 link, which need not.
    void CHECK_INCOMING_DIRECTORY_ENTRY(const ProfileName& link, const ConnectionName& entry);
    void CHECK_OUTGOING_DIRECTORY_ENTRY(const ProfileName& link, const ConnectionName& entry);

    /// For the verification of the node definitions.
    DIRECTORY_LOOKUP lookup();

private:
    using Reader = decltype(TLXDIRI);

    bool find_network_type(decltype(GETNETWORKTYPE)* get_network_type);
    /// Reports a directory that cannot be read, and then does not call the entry missing.
    bool is_missing(Reader* reader, const ConnectionName& entry);
    static uint16_t read_outgoing_entry(void* directories, OUTGOING_ENTRY_REQUEST* request);

    VerifyLog& log_;
    std::string network_ini_path_;
    NETWORK_CONFIG_BLOCK block_{};
    Reader* read_incoming_ = nullptr;
    Reader* read_outgoing_ = nullptr;
};

}  // namespace tellurin::verify
