// What a new asynchronous port starts from.
#include "formats/acdi_items.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

constexpr ACDI_PORT_ITEM port{
    .name = ACDI_PORT_ITEM::default_name,
    .comment = ProfileComment::blank(),
    .modem_class = ModemClass::CommandDriven,
    .dce = 1,
    .line_interface = 1,
    .dsr_asserted = YesNo::Yes,
    .modem_name = ProfileName::blank(),
};

}  // namespace

void add_acdi(ShippedProfiles& profiles) {
    profiles.defaults.put_item(port, port.name.view());
}

}  // namespace tellurin
