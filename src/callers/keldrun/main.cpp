// KELDRUN LAUNCH-WORD [CONFIGURATION [PARAMETERS]], as TLKKERNELREG starts it. It has no window for parameters to
// change.
#include "callers/keldrun/kernel.h"
#include "host/console.h"
#include "host/country.h"

using namespace tellurin;
using namespace tellurin::envmgr;

namespace {

constexpr int usage_status = 64;

Answer<> run(ENVMGR_SHARED_DATA& data, std::string_view config_name) {
    Kernel kernel(data);
    const Answer<> started = kernel.start(config_name);
    data.error_code = started ? TLK_OK : started.error();
    // Not left to the starter, who may have given up waiting.
    if (started) data.kernel_status = TLK_KERNEL_RUNNING;
    if (auto ready = host::NamedEvent::open(kernel_start_event)) ready->clear();
    if (started) kernel.serve();
    return started;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1] != host::setting(kernel_launch_word_setting, KERNEL_LAUNCH_WORD)) {
        ignore_failure(host::write_error("keldrun: the kernel is started by the product's programs, not by hand.\n"));
        return usage_status;
    }
    DBCS_INIT();
    const auto shared = attach_shared_data();
    // The status is another kernel's as long as that one has the queue.
    if (!shared || open_kernel_queue()) return 1;

    ENVMGR_SHARED_DATA& data = **shared;
    data.kernel_process = host::process_id();
    const Answer<> ended = run(data, argc > 2 ? argv[2] : "");
    data.features_known = false;
    data.kernel_status = TLK_KERNEL_STOPPED;
    return ended ? 0 : 1;
}
