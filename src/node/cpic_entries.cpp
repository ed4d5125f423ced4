#include <tellurin/export.h>

#include "node/update_record.h"

TELLURIN_EXPORT void ICMSSI(void* verb) {
    tellurin::node::take_verb(tellurin::node::Interface::Cpic, verb);
}
