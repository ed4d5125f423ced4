// LIVEPUSH: started on a server after a dynamic update, it records that the active configuration has changed.
#include "base/text.h"
#include "node/update_record.h"

int main() {
    using namespace tellurin;
    const std::optional<std::string> configuration = node::active_configuration();
    return configuration && node::record(concat("LIVEPUSH ", *configuration)) ? 0 : 1;
}
