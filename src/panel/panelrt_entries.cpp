#include <tellurin/panelrt.h>

#include <cstdlib>

#include "base/entry.h"
#include "base/scope_exit.h"
#include "host/process.h"
#include "panel/client.h"
#include "panel/dialog.h"

namespace tellurin::panel {
namespace {

/// A process either owns its dialog or reaches it through the client.
struct Runtime {
    Dialog* own_dialog = nullptr;
    Client client;
} runtime;

/// The arguments as one text, from which `split_arguments` would get them back.
std::string command_line() {
    std::string line;
    for (const std::string& argument : host::program_arguments()) {
        const bool needs_quotes = argument.empty() || argument.find(' ') != std::string::npos;
        line += (line.empty() ? "" : " ") + (needs_quotes ? '"' + argument + '"' : argument);
    }
    return line;
}

int run_dialog() {
    Dialog dialog(terminal::open());
    runtime.own_dialog = &dialog;
    const ScopeExit forget([] { runtime.own_dialog = nullptr; });
    return dialog.run(command_line());
}

Code serve(const SERVICE_DESCRIPTOR& descriptor, uint16_t convention) {
    if (descriptor.length > DWL_MAX_REQUEST || !descriptor.text) return DWL_SEVERE;
    const Requester requester{local_caller(), convention, reinterpret_cast<Address>(descriptor.data_base)};
    const std::string text(descriptor.text, descriptor.length);
    Dialog* const dialog = runtime.own_dialog;
    const Reply reply = dialog ? dialog->serve(requester, text) : runtime.client.request(requester, text);
    if (reply.exit_status) std::exit(dialog ? dialog->finish(*reply.exit_status) : *reply.exit_status);
    return reply.code;
}

}  // namespace
}  // namespace tellurin::panel

using namespace tellurin;

uint16_t _DWLCINI1(void) {
    if (panel::runtime.own_dialog) return DWL_SEVERE;
    std::exit(guarded_entry(EXIT_FAILURE, panel::run_dialog));
}

void DWLPSRV(const SERVICE_DESCRIPTOR* descriptor, uint16_t* return_code, const uint8_t mode[2]) {
    if (!return_code) return;
    *return_code = DWL_SEVERE;
    if (!descriptor || !mode) return;
    const auto convention = static_cast<uint16_t>(mode[0] != 0 ? mode[0] << 8 : mode[1]);
    const auto code = guarded_entry(uint16_t{DWL_SEVERE}, [&] { return panel::serve(*descriptor, convention); });
    *return_code = convention == DWL_BIG_ENDIAN ? static_cast<uint16_t>(code << 8 | code >> 8) : code;
}
