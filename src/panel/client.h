#pragma once

#include <mutex>

#include "host/local_socket.h"
#include "panel/caller.h"

namespace tellurin::panel {

/// A program's way to the starter of its dialog.
class Client {
public:
    /// DWL_SEVERE when there is no starter, when it has died, and when it does not serve this process.
    Reply request(const Requester& requester, std::string_view text);

private:
    bool connect();

    std::recursive_mutex mutex_;
    std::optional<host::Connection> connection_;
};

}  // namespace tellurin::panel
