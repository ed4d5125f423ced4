#include "groups/host_session.h"
#include "writers/group_writer.h"

namespace tellurin {
namespace {

class ConnectWriter : public GroupWriter<EMULATOR_COMMON_RECORD> {
public:
    ConnectWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, host_session::connect_fields, CopyRule::Refused) {}

private:
    void load_draft() override {
        if (const auto common = config().read_base<EMULATOR_COMMON_RECORD>(); succeeded(common)) draft = *common;
    }

    void check() override {
        constexpr std::string_view location = host_session::shared_ram_location;
        if (!section().has(location)) fail(Msg::ValueMissing, location);
    }

    void write_draft() override { succeeded(config().write_base(draft)); }
};

}  // namespace

void APPLY_3270_CONNECT(ProfileChange& change, const RESPONSE_SECTION& section) {
    ConnectWriter(change, section).apply();
}

}  // namespace tellurin
