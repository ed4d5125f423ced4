/* What all public headers share. They compile as C and as C++. */
#ifndef TELLURIN_EXPORT_H
#define TELLURIN_EXPORT_H

#include <stddef.h>
#include <stdint.h>

/* Marks an entry of a library: exported, with C linkage. No exception leaves an entry. */
#ifdef __cplusplus
#define TELLURIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TELLURIN_EXPORT extern __attribute__((visibility("default")))
#endif

#endif
