/*
 * Gives the trace tests a sandbox with short forms of the requests. Each helper fills in a request
 * block and passes it through ask(), which joins the returned code and the secondary one from the
 * block into an Answer. Tests compare that with done, bad() or refused(). The service is shared by
 * the processes of a test and is ended with the fixture.
 */
#pragma once

#include <tellurin/tracedmp.h>

#include "formats/trace_area.h"
#include "support/sandbox.h"
#include "trace/failure.h"

namespace tellurin::testing {

/// The primary and the secondary result.
using Answer = std::pair<uint16_t, int32_t>;

constexpr Answer done{TRACE_DONE, 0};
constexpr Answer bad(auto cause) {
    return {TRACE_BAD_FIELD, trace::secondary_of(cause)};
}
constexpr Answer refused(auto cause) {
    return {TRACE_WRONG_STATE, trace::secondary_of(cause)};
}

template <class Request>
Answer ask(Request&& request) {
    // The call comes first because it fills in the secondary result read below. A request passed
    // as a variable also keeps whatever else was written into it.
    const uint16_t primary = OVKRASTI(&request.head);
    return {primary, request.head.secondary};
}

class Trace : public Sandbox {
protected:
    // Keeps a service from outliving its test. The result is ignored, since a test may have ended
    // the service already or never started one.
    ~Trace() override { end_service(); }

    static uint16_t end_service() {
        TRACE_REQUEST request{TRACE_END_SERVICE};
        return TRACEDMP(&request);
    }

    // The reference leads to the live area, which other processes change; a test waiting for a
    // change has to read it again.
    static RAS_GLOBALS& globals() {
        void* address = nullptr;
        GET_GLOBALS(&address);
        return *static_cast<RAS_GLOBALS*>(address);
    }

    static Answer component(const char* name, uint16_t kind = TRACE_KIND_ON, const char* module = "TSTDUMP") {
        const TRACE_COMPONENT_DESCRIPTOR descriptor{name, "A test", {}, TRACE_DESCRIPTOR_VERSION, module, "DUMP"};
        return ask(TRACE_COMPONENT_REQUEST{{TRACE_REGISTER_COMPONENT}, kind, 0, &descriptor});
    }

    static Answer control(uint8_t action, uint16_t buffers = 0, uint16_t data_limit = 0) {
        return ask(TRACE_CONTROL_REQUEST{
            .head = {TRACE_SET_TRACING}, .action = action, .data_limit = data_limit, .buffer_count = buffers});
    }

    // A component comes first, as tracing is refused while there is none. A failed ASSERT leaves
    // only this function, not the calling test.
    static void start_tracing(uint16_t buffers = 1, uint16_t data_limit = 0) {
        ASSERT_EQ(component("FIRST"), done);
        ASSERT_EQ(control(TRACE_ON, buffers, data_limit), done);
    }

    /// It points into the two texts.
    static TRACE_RECORD_REQUEST record(std::string_view header, std::string_view data = {}) {
        // The request's data pointer is writable because locate mode returns an address in it,
        // hence the cast. Lengths are cut to 16 bits.
        return {{TRACE_WRITE_RECORD},
                header.data(),
                static_cast<uint16_t>(header.size()),
                const_cast<char*>(data.data()),
                static_cast<uint16_t>(data.size())};
    }

    static Answer write_out(uint8_t format = TRACE_AS_BINARY, uint8_t mode = TRACE_FILE_REPLACE) {
        return ask(TRACE_WRITE_OUT_REQUEST{{TRACE_WRITE_OUT}, output, mode, format});
    }

    static constexpr const char* output = R"(C:\OUT.TRC)";
};

}  // namespace tellurin::testing
