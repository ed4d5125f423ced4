#include <tellurin/export.h>

#include "node/update_record.h"

TELLURIN_EXPORT void APPC(void* verb) {
    tellurin::node::take_verb(tellurin::node::Interface::Appc, verb);
}
