/*
 * Carries messages over Unix stream sockets. A stream has no message bounds, so `send` puts the
 * length before the bytes and `receive` reads exactly that many. `to` and `accept` hand out a
 * `Connection` only after the kernel has named the peer's user as our own. `wait` reports nothing
 * itself; `accept` and `has_news` then tell what happened.
 */
#include "host/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/fields.h"
#include "base/text.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

/// Room for the largest environment that a program can be started with.
constexpr uint32_t longest_message = 16 << 20;

// InvalidName when the path does not fit the fixed array in the address.
Result<sockaddr_un> socket_address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!copy_c_text(address.sun_path, path)) return Error::InvalidName;
    return address;
}

std::optional<ucred> peer_of_same_user(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) return std::nullopt;
    return peer;
}

// One `recv` may bring only a part, so this goes on until the buffer is full. A peer that closes
// midway gives InvalidHandle. An empty buffer returns at once, without a `recv` whose 0 would look
// like a closed peer.
Result<> receive_exactly(int socket, ByteSpan buffer) {
    while (!buffer.empty()) {
        const ssize_t count = recv(socket, buffer.data(), buffer.size(), 0);
        if (count == 0 || (count < 0 && errno != EINTR)) return Error::InvalidHandle;
        if (count > 0) buffer = buffer.subspan(static_cast<size_t>(count));
    }
    return {};
}

// Looks without waiting. `poll` also reports a hang-up that was not asked for, so `has_news` is
// true then too.
bool is_signalled(int socket, short events) {
    pollfd watched{socket, events, 0};
    return poll(&watched, 1, 0) > 0;
}

}  // namespace

Connection::Connection(File socket) : socket_(std::move(socket)), maker_(getpid()) {}

Result<Connection> Connection::to(const std::string& address) {
    const sockaddr_un target = TRY(socket_address(address));
    File socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.is_open()) return native::last_error();
    while (connect(socket.number(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (errno != EINTR) return Error::ObjectNotFound;
    }
    if (!peer_of_same_user(socket.number())) return Error::AccessDenied;
    return Connection(std::move(socket));
}

Result<> Connection::send(std::string_view message) const {
    if (message.size() > longest_message) return Error::InvalidParameter;
    const Le32 length = static_cast<uint32_t>(message.size());
    const std::string frame = concat(text_of(bytes_of(length)), message);
    for (std::string_view rest = frame; !rest.empty();) {
        // MSG_NOSIGNAL turns a peer that has gone into an error to return; otherwise SIGPIPE could
        // end the process.
        const ssize_t count = ::send(socket_.number(), rest.data(), rest.size(), MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) return Error::InvalidHandle;
        if (count > 0) rest.remove_prefix(static_cast<size_t>(count));
    }
    return {};
}

Result<std::string> Connection::receive() const {
    Le32 length{};
    TRY(receive_exactly(socket_.number(), writable_bytes_of(length)));
    // Checked before the buffer is made, so a wrong length cannot ask for more than 16 MiB.
    if (length > longest_message) return Error::InvalidParameter;
    ByteBuffer message(length);
    TRY(receive_exactly(socket_.number(), message));
    return std::string(text_of(message));
}

bool Connection::has_news() const {
    return is_signalled(socket_.number(), POLLIN);
}

bool Connection::is_broken() const {
    return is_signalled(socket_.number(), POLLRDHUP);
}

// Climbs from the peer to its parents: if this process is 500 and the peer is 700, started by 600,
// which 500 started, it meets 600 and then 500. The peer's own number is not compared, so a
// connection to oneself does not count.
bool Connection::peer_is_descendant() const {
    const auto peer = peer_of_same_user(socket_.number());
    for (int process = peer ? peer->pid : 0; process > 1;) {
        process = native::parent_of_process(process);
        if (process == getpid()) return true;
    }
    return false;
}

bool Connection::is_inherited() const {
    return maker_ != getpid();
}

Result<> Listener::open() {
    // A socket's path is too short to lie under the root.
    const std::string runtime(c_text(getenv("XDG_RUNTIME_DIR")));
    for (const std::string& parent : {runtime, std::string("/tmp")}) {
        std::string directory = parent + "/tellurin-XXXXXX";
        // The length is tested first, so that no directory is left behind for a path that is too
        // long. `mkdtemp` replaces the X's in place, which keeps the length.
        if (parent.empty() || !socket_address(directory + "/socket") || !mkdtemp(directory.data())) continue;
        directory_ = directory;
        break;
    }
    if (directory_.empty()) return native::last_error();

    address_ = directory_ + "/socket";
    const sockaddr_un address = TRY(socket_address(address_));
    // Only the listener is non-blocking. `accept4` does not pass that on, so `receive` can wait on
    // an accepted connection.
    socket_ = File(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const bool listening = bind(socket_.number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                           listen(socket_.number(), SOMAXCONN) == 0;
    return listening ? Result<>() : native::last_error();
}

std::optional<Connection> Listener::accept() const {
    for (;;) {
        File socket(accept4(socket_.number(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!socket.is_open()) return std::nullopt;
        if (peer_of_same_user(socket.number())) return Connection(std::move(socket));
    }
}

void Listener::wait(std::span<const Connection* const> connections, Duration timeout) const {
    std::vector<pollfd> watched{{socket_.number(), POLLIN, 0}};
    for (const Connection* connection : connections) watched.push_back({connection->socket_.number(), POLLIN, 0});
    poll(watched.data(), watched.size(), timeout == forever ? -1 : static_cast<int>(timeout.count()));
}

// Runs from the destructor and from the exit routine. The socket goes first, because `rmdir` takes
// only an empty directory.
void Listener::remove() const {
    if (directory_.empty()) return;
    unlink(address_.c_str());
    rmdir(directory_.c_str());
}

}  // namespace tellurin::host
