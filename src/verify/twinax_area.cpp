#include "verify/common.h"
#include "verify/steps.h"

namespace tellurin::verify {

void write_twinax_area(Context& context) {
    const uint32_t offset = context.header.twinax.offset;
    const bool has_area = offset >= sizeof(PROFILE_HEADER);
    if (!context.twinax || !has_area) return;
    context.log.enter(Module::Twinax);

    TWINAX_AREA area;
    area.io_port = context.twinax->io_port;
    area.interrupt_digit.assign(NUMBER_TO_DECIMAL_TEXT(context.twinax->int_level, 1));
    area.memory_location.assign(hex(context.twinax->shared_ram_location & 0xFF, 2));
    context.write_area(offset, bytes_of(area));
}

}  // namespace tellurin::verify
