// The dump entry of the tests' components. Each behaves as its name says.
#include <tellurin/tracedmp.h>

#include <thread>

#include "base/text.h"
#include "host/faults.h"
#include "host/files.h"

using namespace tellurin;

namespace {

// Sends the text as a raw record, which has no header. The text is taken by value because the
// request wants a writable pointer, and it stays alive until the call returns. Its length must fit
// in 16 bits.
uint16_t dump(std::string text) {
    TRACE_RECORD_REQUEST request{.head = {TRACE_WRITE_RECORD},
                                 .data = text.data(),
                                 .data_length = static_cast<uint16_t>(text.size()),
                                 .destination = TRACE_TO_DUMP_FILE,
                                 .kind = TRACE_RAW_RECORD};
    return OVKRASTI(&request.head);
}

}  // namespace

// The item count goes into the text, so a test can read from the file how the component was
// called: "ONE 1" means one item.
TELLURIN_EXPORT uint16_t DUMP(const char* component, const uint32_t*, uint16_t item_count) {
    const std::string_view name = component;
    if (name == "SILENT") return TRACE_DONE;
    if (name == "FAILS") return 0x0777;

    const uint16_t result = dump(concat(name, ' ', item_count));
    if (name == "FILLS") {
        // Makes the next write fail once. The results of the two records that follow are ignored
        // and the first one's is returned, so the failure has to reach the requester by another
        // way.
        host::plan_fault(host::FaultPlan{host::Fault::FailOnce, 1, host::FileOperation::Write});
        dump("lost");
        dump("dropped");
    }
    if (name == "WAITS") {
        ignore_failure(host::write_file(R"(C:\WAITING)", ""));
        // The test deletes the file to let the dump go on. 6000 rounds of 10 ms bound the wait to
        // about a minute.
        for (int i = 0; i < 6000 && host::exists(R"(C:\WAITING)"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        dump("late");
    }
    return result;
}
