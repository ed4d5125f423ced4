#include <tellurin/portpeek.h>

#include "base/entry.h"
#include "base/text.h"
#include "host/environment.h"
#include "host/file.h"
#include "probe/probe.h"

namespace tellurin {
namespace {

constexpr uint16_t nothing_answers = 0x00FF;

std::string port_device() {
    return host::setting("PORT_DEVICE", "/dev/port");
}

std::string subject_for(uint16_t port) {
    return concat("port ", hex(port, 4), " of ", port_device());
}

host::Result<uint8_t> read_port(uint16_t port) {
    const auto device = TRY(host::File::open_native(port_device()));
    uint8_t byte = 0;
    if (TRY(device.read_at(port, writable_bytes_of(byte))) == 0) return host::Error::DeviceFailure;
    return byte;
}

host::Result<> write_port(uint16_t port, uint8_t byte) {
    auto device = TRY(host::File::open_native(port_device(), {.access = host::Access::Write}));
    TRY(device.write_at(port, bytes_of(byte)));
    return device.close();
}

}  // namespace
}  // namespace tellurin

using namespace tellurin;

uint16_t _INP(uint16_t port) {
    return guarded_entry(nothing_answers, [&]() -> uint16_t {
        const auto byte = read_port(port);
        if (byte) return *byte;
        probe::trace_failure("read an I/O port", byte.error(), subject_for(port));
        return nothing_answers;
    });
}

uint8_t _OUTP(uint16_t port, uint16_t value) {
    const auto byte = static_cast<uint8_t>(value);
    guarded_entry([&] {
        const auto written = write_port(port, byte);
        if (!written) probe::trace_failure("write an I/O port", written.error(), subject_for(port));
    });
    return byte;
}
