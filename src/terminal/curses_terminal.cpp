// Curses does the drawing. Input is decoded by us, because terminal descriptions know few keys with modifiers.
#include "terminal/curses_terminal.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "host/country.h"
#include "host/exit_list.h"
#include "terminal/character_set.h"
#include "terminal/input_decoder.h"

namespace tellurin::terminal {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view mouse_on = "\x1B[?1002h\x1B[?1006h";
constexpr std::string_view mouse_off = "\x1B[?1006l\x1B[?1002l";

/// How long the rest of an escape sequence may take before the Escape key itself is assumed.
constexpr host::Duration sequence_patience = 50ms;
/// A resize interrupts the wait for input; this bounds the delay when it slips in just before.
constexpr host::Duration size_check_interval = 250ms;

void send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return;
        if (count > 0) bytes.remove_prefix(static_cast<size_t>(count));
    }
}

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || reinterpret_cast<intptr_t>(value) == -1) return {};
    const std::string_view text = value;
    return std::string(text.substr(0, text.find("$<")));
}

/// Where nobody chose a locale the terminal is taken to speak UTF-8, as nearly all do.
void adopt_locale() {
    if (MB_CUR_MAX > 1) return;
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(std::setlocale(LC_CTYPE, nullptr)) == "C" && !std::getenv("LC_ALL")) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

short curses_colour(Colour colour) {
    constexpr short colours[colour_count] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return colours[static_cast<size_t>(colour)];
}

/// Pair 0 is fixed as white on black, so the foreground is counted from white.
short pair_of(Colour foreground, Colour background) {
    const int from_white = static_cast<int>(Colour::White) - static_cast<int>(foreground);
    return static_cast<short>(static_cast<int>(background) * colour_count + from_white);
}

class CursesTerminal final : public Terminal {
public:
    explicit CursesTerminal(InterruptKey interrupt) : interrupt_(interrupt), characters_(host::code_page()) {
        adopt_locale();
        tcgetattr(STDIN_FILENO, &found_mode_);
        // Curses would take the screen back after every stop, even while another program has the terminal.
        struct sigaction on_stop {};
        sigaction(SIGTSTP, nullptr, &on_stop);
        curses_ = newterm(nullptr, stdout, stdin);
        sigaction(SIGTSTP, &on_stop, nullptr);
        if (!curses_) return;
        typeahead(-1);
        define_colours();
        farewell_ = concat(mouse_off, capability("sgr0"), capability("cnorm"), capability("rmcup"));
        usable_ = !capability("cup").empty();
        endwin();
    }

    ~CursesTerminal() override {
        suspend();
        if (curses_) delscreen(curses_);
    }

    bool usable() const { return usable_; }

    Size size() const override {
        winsize window{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0) return {LINES, COLS};
        return {window.ws_row, window.ws_col};
    }

    Event read(host::Duration timeout) override {
        if (!has_input_) present();
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            if (size() != presented_size_) {
                present();
                return Notice::Resized;
            }
            const auto passed = std::chrono::duration_cast<host::Duration>(std::chrono::steady_clock::now() - start);
            const auto left = std::max(timeout - passed, 0ms);
            if (const auto byte = next_byte(std::min(left, size_check_interval))) {
                const auto event = decode_input(
                    *byte, [this] { return next_byte(sequence_patience); }, characters_);
                // Nobody should answer a screen that they cannot see, but they may leave it.
                if (event && (fits() || event == Event(character_key('C', control)))) return *event;
            } else if (closed_) {
                return Notice::Closed;
            } else if (left == 0ms) {
                return Notice::Timeout;
            }
        }
    }

    void discard_input() override { tcflush(STDIN_FILENO, TCIFLUSH); }
    void beep() override { send("\a"); }

    void suspend() override {
        if (!taken_) return;
        release_input();
        endwin();
        tcsetattr(STDIN_FILENO, TCSADRAIN, &found_mode_);
        taken_ = false;
    }

    void release_input() override {
        if (!std::exchange(has_input_, false)) return;
        send(mouse_off);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &found_mode_);
    }

private:
    void define_colours() {
        coloured_ = has_colors() && start_color() == OK && COLOR_PAIRS >= colour_count * colour_count;
        for (int back = 0; coloured_ && back < colour_count; ++back) {
            for (int fore = 0; fore < colour_count; ++fore) {
                const auto foreground = static_cast<Colour>(fore);
                const auto background = static_cast<Colour>(back);
                const short pair = pair_of(foreground, background);
                if (pair != 0) init_pair(pair, curses_colour(foreground), curses_colour(background));
            }
        }
    }

    void take() {
        if (!taken_.exchange(true)) doupdate();
        has_input_ = true;
        termios mode = found_mode_;
        cfmakeraw(&mode);
        if (interrupt_ == InterruptKey::EndsPrograms) {
            mode.c_lflag |= ISIG;
            mode.c_cc[VSUSP] = _POSIX_VDISABLE;
        }
        tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
        send(mouse_on);
        // Others may have written meanwhile.
        clearok(curscr, TRUE);
    }

    /// Curses may not be entered from a signal, so this gets by with what was prepared.
    void restore_at_exit() {
        if (!taken_.exchange(false)) return;
        send(farewell_);
        tcsetattr(STDIN_FILENO, TCSANOW, &found_mode_);
    }

    bool fits() const {
        return shown().size().rows <= presented_size_.rows && shown().size().columns <= presented_size_.columns;
    }

    void present() override {
        if (!has_input_) take();
        if (const Size now = size(); now != presented_size_) {
            presented_size_ = now;
            resize_term(now.rows, now.columns);
            clearok(curscr, TRUE);
        }
        if (fits()) {
            draw(shown());
        } else {
            draw(request_for_room());
        }
    }

    Screen request_for_room() const {
        const Size needed = shown().size();
        const auto text =
            concat("This window has ", presented_size_.columns, " columns and ", presented_size_.rows,
                   " rows. Please enlarge it to at least ", needed.columns, " by ", needed.rows, ", or press Ctrl+C.");
        Screen screen(presented_size_);
        int row = 0;
        for (const auto& line : wrap(text, presented_size_.columns)) screen.write({row++, 0}, line, plain | bright);
        return screen;
    }

    void draw(const Screen& screen) {
        werase(stdscr);
        for (int row = 0; row < screen.size().rows; ++row) {
            const std::string text = screen.row_text(row);
            for (size_t column = 0; column < text.size();) {
                const auto character = character_at(text, column);
                const Point point{row, static_cast<int>(column)};
                draw_character(point, character, screen.at(point).attribute);
                column += character.size();
            }
        }
        const CursorShape shape = screen.cursor.shape;
        curs_set(shape == CursorShape::Hidden ? 0 : shape == CursorShape::Line ? 1 : 2);
        wmove(stdscr, screen.cursor.position.row, screen.cursor.position.column);
        wrefresh(stdscr);
    }

    void draw_character(Point point, std::string_view bytes, Attribute attribute) {
        const Colour foreground = foreground_of(attribute);
        const Colour background = background_of(attribute);
        wchar_t glyph = characters_.picture_of(bytes);
        const int width = wcwidth(glyph);
        if (width < 1 || width > static_cast<int>(bytes.size())) glyph = plain_likeness(glyph);

        attr_t style = (attribute & bright ? A_BOLD : A_NORMAL) | (attribute & blinking ? A_BLINK : A_NORMAL);
        if (!coloured_ && background > foreground) style |= A_REVERSE;
        if (foreground == background && !(attribute & bright)) glyph = L' ';

        const wchar_t text[] = {glyph, 0};
        cchar_t cell;
        setcchar(&cell, text, style, coloured_ ? pair_of(foreground, background) : short{0}, nullptr);
        if (wmove(stdscr, point.row, point.column) == OK) wadd_wch(stdscr, &cell);
    }

    std::optional<char> next_byte(host::Duration timeout) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (closed_ || poll(&input, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
        char byte;
        const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
        if (count == 1) return byte;
        closed_ = count == 0 || (errno != EINTR && errno != EAGAIN);
        return std::nullopt;
    }

    InterruptKey interrupt_;
    CharacterSet characters_;
    termios found_mode_{};
    std::string farewell_;
    SCREEN* curses_ = nullptr;
    Size presented_size_;
    bool usable_ = false;
    bool coloured_ = false;
    bool closed_ = false;
    bool has_input_ = false;
    std::atomic<bool> taken_ = false;
    /// In place before curses starts, which would otherwise claim the signals.
    host::ExitRoutine exit_routine_{[this] { restore_at_exit(); }};
};

}  // namespace

std::shared_ptr<Terminal> open_curses_terminal(InterruptKey interrupt) {
    DBCS_INIT();
    auto terminal = std::make_shared<CursesTerminal>(interrupt);
    return terminal->usable() ? terminal : nullptr;
}

}  // namespace tellurin::terminal
