/*
 * Runs a program in a private tmux server and lets a test type, click and read the screen. The
 * constructor starts the window, and the other methods send one tmux command each through
 * `command`, or poll the screen with `find`. They share the socket and one output file in
 * `directory_`, which the destructor removes after it has stopped the server.
 */
#include "tmux.h"

#include <unistd.h>

#include <cstdlib>

#include "base/text.h"
#include "host/files.h"
#include "host/process.h"
#include "sandbox.h"

namespace tellurin::testing {
namespace {

// The shell outlives an interrupt that is meant for the program, and gives up in the end if the test was killed.
constexpr std::string_view wrapper = R"sh(
trap : INT; before=$(stty -g); "$@"; status=$?
[ "$(stty -g)" = "$before" ] || echo "[modes changed]"
echo "[exit $status]"; exec sleep 300)sh";

}  // namespace

Tmux::Tmux(std::string_view program, const std::vector<std::string>& arguments, terminal::Size size) {
    // A socket's path is short, so it cannot lie under the sandbox.
    char directory[] = "/tmp/tellurin-tmux-XXXXXX";
    // `mkdtemp` writes the final name into its argument, so `directory` has to be a writable
    // array.
    directory_ = c_text(mkdtemp(directory));
    const std::string native = program.starts_with('/') ? std::string(program) : host::find_program(program).value();
    std::vector<std::string> words{"new-session", "-d", "-x", concat(size.columns), "-y", concat(size.rows)};
    // The second "sh" becomes `$0` of the script, so that `"$@"` starts with the program and goes
    // on with its arguments.
    words.insert(words.end(), {"sh", "-c", std::string(wrapper), "sh", native});
    words.insert(words.end(), arguments.begin(), arguments.end());
    command(words);
}

Tmux::~Tmux() {
    // The server goes first, then its files, because `rmdir` removes only an empty directory.
    command({"kill-server"});
    for (const char* name : {"/socket", "/output"}) unlink((directory_ + name).c_str());
    rmdir(directory_.c_str());
}

std::string Tmux::command(std::vector<std::string> words) const {
    // These options belong to tmux itself and must stand before the subcommand. The empty
    // configuration file keeps the user's own settings out.
    words.insert(words.begin(), {"-u", "-f", "/dev/null", "-S", directory_ + "/socket"});
    const host::StartOptions options{
        .native = true, .variables = {{"LC_ALL", "C.UTF-8"}}, .input = "/dev/null", .output = directory_ + "/output"};
    // Removing the old file keeps the output of an earlier command from being returned as this
    // one's.
    unlink(options.output.c_str());
    const auto status = host::run_program("tmux", words, options);
    EXPECT_TRUE(status && status->succeeded()) << "tmux failed: " << ::testing::PrintToString(words);
    return host::read_native_file(options.output).value_or("");
}

void Tmux::press(const std::vector<std::string>& keys) const {
    std::vector<std::string> words{"send-keys"};
    words.insert(words.end(), keys.begin(), keys.end());
    command(words);
}

void Tmux::type(std::string_view text) const {
    // With `-l` the text "Enter" is typed as five letters, and `--` lets a text begin with a
    // hyphen.
    command({"send-keys", "-l", "--", std::string(text)});
}

void Tmux::click(terminal::Point point) const {
    // Mouse reports count from 1 and give the column first: row 4, column 9 is sent as "0;10;5",
    // with M for the press and m for the release.
    const std::string report = concat("\x1B[<0;", point.column + 1, ';', point.row + 1);
    type(concat(report, 'M', report, 'm'));
}

void Tmux::resize(terminal::Size size) const {
    command({"resize-window", "-x", concat(size.columns), "-y", concat(size.rows)});
}

std::string Tmux::screen() const {
    return command({"capture-pane", "-p"});
}

terminal::Point Tmux::find(std::string_view text) const {
    const std::string all = screen();
    const size_t start = all.find(text);
    if (start == std::string::npos) return {-1, -1};
    terminal::Point point;
    for (const char byte : all.substr(0, start)) {
        // Later bytes of a UTF-8 character add no column: after "a", a line feed and "bé" the
        // point is row 1, column 2.
        const bool continues_character = (byte & 0xC0) == 0x80;
        point = byte == '\n' ? terminal::Point{point.row + 1, 0}
                             : terminal::Point{point.row, point.column + !continues_character};
    }
    return point;
}

::testing::AssertionResult Tmux::shows(std::string_view text) const {
    if (eventually([&] { return find(text).row >= 0; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text << "\" is not on the screen:\n" << screen();
}

::testing::AssertionResult Tmux::stops_showing(std::string_view text) const {
    // Text that has not come up yet also counts as gone, so wait for it with `shows` first.
    if (eventually([&] { return find(text).row < 0; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text << "\" is still on the screen:\n" << screen();
}

::testing::AssertionResult Tmux::ends_cleanly(int status) const {
    // Waiting for an exit line with whatever status lets a wrong status fail below without running
    // out the wait. The wrapper prints "[modes changed]" before it, so that line can no longer
    // come late.
    if (auto ended = shows("[exit "); !ended) return ended;
    const std::string state = command({"display-message", "-p", "#{alternate_on}#{mouse_any_flag}#{cursor_flag}"});
    // "001" means no alternate screen, no mouse reporting and a visible cursor.
    if (find(concat("[exit ", status, ']')).row >= 0 && find("[modes changed]").row < 0 && state == "001\n") {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "other screen, mouse and cursor are " << state << screen();
}

}  // namespace tellurin::testing
