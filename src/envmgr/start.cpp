#include "envmgr/start.h"

#include "base/drive_path.h"
#include "envmgr/kernel_link.h"
#include "envmgr/settings.h"
#include "host/country.h"
#include "host/exit_list.h"
#include "messages/ovkbind.h"

namespace tellurin::envmgr {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kernel_program = "KELDRUN.EXE";
constexpr std::string_view start_lock = R"(\SEM\OVK\START)";
constexpr auto start_timeout = 300'000ms;
constexpr size_t longest_name = 8;
constexpr size_t longest_argument_text = 31;

Answer<std::string> find_kernel() {
    auto found = host::find_program(join_path(".", kernel_program));
    return traced(found ? std::move(found) : host::find_program(kernel_program), "find", kernel_program);
}

Answer<std::vector<std::string>> kernel_arguments(char* config_name, const char* parameters) {
    const std::string_view name = config_stem(c_text(config_name));
    if (name != c_text(config_name)) config_name[name.size()] = '\0';
    if (name.size() > longest_name) return TLK_NAME_TOO_LONG;

    const std::string text =
        concat(KERNEL_LAUNCH_WORD, config_name ? " " : "", name, parameters ? " " : "", c_text(parameters));
    if (text.size() > longest_argument_text) return TLK_BAD_PARAMETER;
    return std::vector{host::setting(kernel_launch_word_setting, KERNEL_LAUNCH_WORD), std::string(name),
                       std::string(c_text(parameters))};
}

/// Timeout also when the kernel ends without a word.
host::Result<> await_signal(const host::NamedEvent& ready, host::Process& kernel) {
    const auto deadline = std::chrono::steady_clock::now() + host::long_wait(start_timeout);
    while (!ready.wait_until_clear(50ms)) {
        if (kernel.wait(0ms) || std::chrono::steady_clock::now() >= deadline) return ready.wait_until_clear(0ms);
    }
    return {};
}

/// After a failure the status stays "starting" for as long as the kernel's process lives.
Answer<> start_kernel(ENVMGR_SHARED_DATA& data, const std::string& program, const std::vector<std::string>& arguments) {
    const auto ready = TRY(traced(host::NamedEvent::create(kernel_start_event), "create", kernel_start_event));
    data.kernel_process = host::process_id();
    data.kernel_status = TLK_KERNEL_STARTING;
    data.error_code = TLK_OK;
    data.features_known = false;

    auto kernel = host::Process::start(program, arguments, {.detached = true, .native = true});
    data.kernel_process = kernel ? kernel->id() : 0;
    if (!probe::succeeded(kernel, "start", kernel_program)) return TLK_SYSTEM_FAILURE;

    if (const auto signalled = await_signal(ready, *kernel); !signalled) {
        MessageId warning = message_id(Ovk::HostCallFailed);
        warning.kind = MessageKind::Warning;
        probe::trace_failure(warning, "wait for the kernel", host::code_of(signalled), "CompID/TLKernel");
        return TLK_SYSTEM_FAILURE;
    }
    if (const uint16_t failure = data.error_code; failure != TLK_OK) {
        // Until it has ended it may hold the event, which the next start must create.
        ignore_failure(kernel->wait(host::long_wait(5s)));
        data.kernel_status = TLK_KERNEL_STOPPED;
        return static_cast<Code>(failure);
    }
    uint16_t starting = TLK_KERNEL_STARTING;
    data.kernel_status.compare_exchange_strong(starting, TLK_KERNEL_RUNNING);
    return {};
}

enum class Found { Running, Started };

Answer<Found> find_or_start(ENVMGR_SHARED_DATA& data, uint16_t flags, char* config_name, const char* parameters) {
    const host::SignalHold hold;
    const auto one_starter = TRY(traced(host::hold_lock(start_lock), "take", start_lock));
    const auto queue = open_kernel_queue();
    if (queue) return Found::Running;
    if (queue.error() != TLK_NOT_RUNNING) return queue.error();

    const std::string program = TRY(find_kernel());
    const auto arguments = TRY(kernel_arguments(config_name, parameters));
    if (flags & TLK_DO_NOT_START) return TLK_NOT_RUNNING;
    TRY(start_kernel(data, program, arguments));
    TRY(traced(host::Queue::open(kernel_queue_name), "open", kernel_queue_name));
    return Found::Started;
}

Answer<> check_active_name(const KERNEL_STATUS_SEGMENT& status, const char* config_name) {
    const auto expected = config_name ? Answer<std::string>(config_name) : default_config_name();
    if (expected && DBCS_STRICMP(config_stem(*expected), status.active_name()) == 0) return {};
    save_inserts({status.active_name()});
    probe::log_message({}, message_id(Ovk::OtherConfigActive), {status.active_name()});
    return TLK_OTHER_CONFIG_ACTIVE;
}

}  // namespace

Answer<> register_with_kernel(uint16_t flags, char* config_name, const char* parameters) {
    DBCS_INIT();
    auto& data = *TRY(attach_shared_data());
    if (is_stopping(kernel_status(data))) return TLK_STOPPING;

    const Found found = TRY(find_or_start(data, flags, config_name, parameters));
    const auto segments = TRY(ATTACH_KERNEL_SEGMENTS());
    if (found == Found::Started || (flags & TLK_ANY_CONFIG)) return {};
    return check_active_name(segments.status(), config_name);
}

}  // namespace tellurin::envmgr
