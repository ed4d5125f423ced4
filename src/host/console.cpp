/*
 * Writes text straight to the standard output and error descriptors, and tells whether a person
 * can be asked at the terminal. Both writers share one routine, which turns the line ends before
 * it writes.
 */
#include "host/console.h"

#include <unistd.h>

#include <cerrno>

#include "host/native.h"

namespace tellurin::host {
namespace {

Result<> write_stream(int descriptor, std::string_view text) {
    std::string converted;
    for (const char c : text) {
        // Only a CR directly before the LF goes; a CR elsewhere is kept.
        if (c == '\n' && converted.ends_with('\r')) converted.pop_back();
        converted += c;
    }
    // `write` may take just part of the text, so the rest is offered again; an interrupted call is
    // repeated.
    for (std::string_view rest = converted; !rest.empty();) {
        const ssize_t count = write(descriptor, rest.data(), rest.size());
        if (count < 0 && errno != EINTR) return native::last_error();
        if (count > 0) rest.remove_prefix(count);
    }
    return {};
}

}  // namespace

Result<> write_output(std::string_view text) {
    return write_stream(STDOUT_FILENO, text);
}

Result<> write_error(std::string_view text) {
    return write_stream(STDERR_FILENO, text);
}

bool has_terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    // A background job that took the terminal would be stopped, with all the locks that it holds.
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    // A negative group means that the terminal's foreground group could not be told, which does
    // not count as background.
    return foreground < 0 || foreground == getpgrp();
}

}  // namespace tellurin::host
