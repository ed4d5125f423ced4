// The exit module that serves FPCONV, and with it the formats F and P. A configuration asks for it with ZEXN 1 and
// ZEX0 FPCONV.DLL.
#include <tellurin/panelrt.h>

#include "base/entry.h"
#include "fpconv/number_conversion.h"

TELLURIN_EXPORT DWL_INIT_ROUTINE DWLINIT;
TELLURIN_EXPORT DWL_EXIT_ROUTINE DWLEXIT;

uint16_t DWLINIT(void) {
    return dwl_define_array("VDEFARR FPCONV X", nullptr, 1, 1, nullptr, nullptr);
}

void DWLEXIT(const DWL_DEFINITION*, uint16_t operation, const char* code, char* value, uint16_t* length, int16_t places,
             int16_t digits, uint16_t* result) {
    *result = tellurin::guarded_entry(uint16_t{DWL_SEVERE}, [&] {
        if (operation != DWL_COMMAND) return DWL_SEVERE;
        const auto converted = tellurin::convert_number(code, {value, *length}, places, digits);
        if (!converted || converted->size() > DWL_VALUE_BUFFER) return DWL_INVALID;
        *length = static_cast<uint16_t>(converted->copy(value, DWL_VALUE_BUFFER));
        return DWL_DONE;
    });
}
