// Whole messages between processes of one user on this machine.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/clock.h"
#include "host/exit_list.h"
#include "host/file.h"

namespace tellurin::host {

class Connection {
public:
    /// ObjectNotFound when nobody listens there; AccessDenied when another user does.
    static Result<Connection> to(const std::string& address);

    /// Both fail once the peer has gone.
    Result<> send(std::string_view message) const;
    Result<std::string> receive() const;

    /// Whether `receive` would not have to wait.
    bool has_news() const;
    bool is_broken() const;

    /// Whether the peer is a child of this process, a child of such a child, and so on.
    bool peer_is_descendant() const;
    /// True in a forked copy of the process that made the connection, which must make its own.
    bool is_inherited() const;

private:
    friend class Listener;
    explicit Connection(File socket);

    File socket_;
    int maker_;
};

/// A socket in an owner-only directory of its own. Both go with the object, or when the process ends.
class Listener {
public:
    Listener() = default;
    ~Listener() { remove(); }

    Result<> open();
    const std::string& address() const { return address_; }

    /// The next waiting connection of our own user, if there is one.
    std::optional<Connection> accept() const;

    /// Returns when someone wants to connect, when one of the connections has news, or when the time is up.
    void wait(std::span<const Connection* const> connections, Duration timeout) const;

private:
    void remove() const;

    std::string directory_;
    std::string address_;
    File socket_;
    ExitRoutine exit_routine_{[this] { remove(); }};
};

}  // namespace tellurin::host
