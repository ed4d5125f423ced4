#pragma once

#include <memory>
#include <vector>

#include "host/local_socket.h"
#include "host/process.h"

namespace tellurin::panel {

class Dialog;
class RemoteCaller;

/// Runs the dialog's programs, and serves their requests while it waits for them. Only our descendants are heard.
class ProgramServer {
public:
    explicit ProgramServer(Dialog& dialog) : dialog_(dialog) {}

    host::Result<> open() { return listener_.open(); }

    /// Returns when the program and all that it started have ended. They have the terminal meanwhile.
    host::Result<host::ExitStatus> run(std::string_view program, const std::vector<std::string>& arguments);

private:
    void serve_waiting_requests();
    void forget_ended_programs();

    Dialog& dialog_;
    host::Listener listener_;
    std::vector<std::shared_ptr<RemoteCaller>> callers_;
};

}  // namespace tellurin::panel
