/* PORTPEEK: one byte from or to an I/O port, through the device that the setting PORT_DEVICE names (by default
 * /dev/port). The caller needs the permission to open that device. A failure is traced in the probe log. */
#ifndef TELLURIN_PORTPEEK_H
#define TELLURIN_PORTPEEK_H

#include <tellurin/export.h>

/* The port's byte; after a failure 0x00FF, as from a port where nothing answers. */
TELLURIN_EXPORT uint16_t _INP(uint16_t port);

/* Writes the value's low byte, and returns it. */
TELLURIN_EXPORT uint8_t _OUTP(uint16_t port, uint16_t value);

#endif
