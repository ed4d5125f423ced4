#include "upgrade/sections/sections.h"

#include "formats/x25_records.h"
#include "host/file.h"

namespace tellurin::upgrade {
namespace {

/// For the types that have the same layout at both levels.
void UPGRADE_COPY_RECORDS(Conversion& conversion, EntryType type) {
    for (const OldRecord& record : conversion.old_records(type))
        conversion.create_or_replace(type, record.key, record.bytes);
}

bool uses_x25(const Conversion& conversion) {
    return conversion.old_header.network_features & network_feature::x25;
}

void copy_routes(Conversion& conversion, EntryType type) {
    if (uses_x25(conversion)) UPGRADE_COPY_RECORDS(conversion, type);
}

X25_ROUTE_BLOCK old_route_order(const Conversion& conversion) {
    constexpr std::string_view name = "the order of the X.25 routes";
    const auto area = conversion.old_header.find_area(AreaKind::X25Routes);
    const ByteView bytes = conversion.old_area(area, area ? area->short_length() : 0, name);
    auto order = load_padded<X25_ROUTE_BLOCK>(bytes);
    const size_t used = offsetof(X25_ROUTE_BLOCK, entries) + order.entry_count * sizeof(ProfileName);
    if (used > std::min(bytes.size(), sizeof order)) conversion.log.refuse_damaged(name);
    order.order_initialised = order.entry_count != 0;
    return order;
}

void UPGRADE_COPY_BLOCK(Conversion& conversion, EntryType) {
    if (!uses_x25(conversion)) return;
    const UpgradeLog& log = conversion.log;
    const X25_ROUTE_BLOCK order = old_route_order(conversion);
    const auto area = log.require(conversion.target.read_header()).find_area(AreaKind::X25Routes);
    if (!area || area->short_length() < sizeof order) log.refuse_damaged("the template");

    const std::string& name = conversion.target_file;
    host::File file = log.require(host::File::open(name, {host::Access::ReadWrite}), "open", name);
    log.require(file.write_at(area->offset, bytes_of(order)), "write", name);
    log.require(file.close(), "close", name);
}

struct Section {
    EntryType type;
    UPGRADE_HANDLER* handler;
};

/// The other old types belong to one of these, or to the node definitions, or have no counterpart.
constexpr Section UPGRADE_HANDLER_TABLE[] = {
    {EntryType::Workstation, LFTDSYS},
    {EntryType::SdlcDlc, LFTDSDL},
    {EntryType::LanDlc, LFTDLAN},
    {EntryType::Emulator3270, LFTDEMU},
    {EntryType::AtKeyboard3270, LFTDKSUP},
    {EntryType::EnhancedKeyboard3270, LFTDKSUP},
    {EntryType::AtKeyboard5250, LFTDKSUP},
    {EntryType::EnhancedKeyboard5250, LFTDKSUP},
    {EntryType::AcdiPort, LFTDACDI},
    {EntryType::Emulator5250, LFTD5250},
    {EntryType::OtherKeyboard5250, LFTDKSUP},
    {EntryType::SrpiServer, UPGRADE_COPY_RECORDS},
    {EntryType::FileTransfer, LFTDXFER},
    {EntryType::X25Link, LFTDXADT},
    {EntryType::X25Directory, UPGRADE_COPY_RECORDS},
    {EntryType::X25Route, copy_routes},
    {EntryType::X25Dlc, LFTDXDL},
    {EntryType::TwinaxDlc, LFTDTWX},
    {EntryType::X25Pvc, UPGRADE_COPY_RECORDS},
    {EntryType::X25LocalAddress, UPGRADE_COPY_RECORDS},
    {EntryType::X25Route, UPGRADE_COPY_BLOCK},
};

}  // namespace

void convert_sections(Conversion& conversion) {
    for (const Section& section : UPGRADE_HANDLER_TABLE) section.handler(conversion, section.type);
}

}  // namespace tellurin::upgrade
