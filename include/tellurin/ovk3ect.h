/* OVK3ECT: gives a raw trace record its text form. TRACEDMP loads it by name. */
#ifndef TELLURIN_OVK3ECT_H
#define TELLURIN_OVK3ECT_H

#include <tellurin/export.h>

enum RECSHAPE_ERROR { RECSHAPE_OK = 0, RECSHAPE_TOO_LONG = 1, RECSHAPE_NO_MEMORY = 2 };

typedef struct RECSHAPE_BLOCK {
    char* output; /* a text that does not fit is put into the formatter's storage, valid until the thread's next call */
    const void* data;
    uint16_t output_size;
    uint16_t data_length;
    uint16_t produced_length; /* out */
    uint16_t error;           /* out: RECSHAPE_ERROR */
} RECSHAPE_BLOCK;

TELLURIN_EXPORT void RECSHAPE(RECSHAPE_BLOCK* block);

#endif
