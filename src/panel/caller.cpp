#include "panel/caller.h"

#include <algorithm>
#include <cstring>

#include "host/module.h"

namespace tellurin::panel {
namespace {

class LocalCaller final : public Caller {
public:
    std::optional<std::string> read(Address address, size_t length) override {
        if (address == 0) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(address), length);
    }

    bool write(Address address, std::string_view bytes) override {
        if (address != 0) bytes.copy(reinterpret_cast<char*>(address), bytes.size());
        return address != 0;
    }

    Value call(const ExitCall& call) override {
        if (call.routine == 0) return {DWL_SEVERE};
        const Transfer& transfer = call.transfer;
        const DWL_DEFINITION definition{reinterpret_cast<void*>(call.storage), call.storage_length, call.exit_word,
                                        reinterpret_cast<void*>(call.address_2)};
        alignas(DWL_SCROLL_RECORD) char buffer[DWL_VALUE_BUFFER + 1] = {};
        transfer.value.copy(buffer, DWL_VALUE_BUFFER);
        uint16_t length = std::min<uint16_t>(transfer.length, DWL_VALUE_BUFFER);
        uint16_t result = DWL_DONE;
        reinterpret_cast<DWL_EXIT_ROUTINE*>(call.routine)(&definition, transfer.operation, transfer.name.c_str(),
                                                          buffer, &length, transfer.row, transfer.column, &result);
        return {result, std::string(buffer, std::min<size_t>(length, DWL_VALUE_BUFFER))};
    }

    Address find_exit(std::string_view name) override {
        const auto module = host::Module::load(name);
        return module ? reinterpret_cast<Address>(module->entry<DWL_EXIT_ROUTINE>("DWLEXIT").value_or(nullptr)) : 0;
    }

    bool has_ended() const override { return false; }
};

}  // namespace

std::shared_ptr<Caller> local_caller() {
    return std::make_shared<LocalCaller>();
}

std::optional<uint16_t> Requester::read_word(Address address) const {
    auto bytes = caller->read(address, 2);
    if (!bytes) return std::nullopt;
    if (convention == DWL_BIG_ENDIAN) std::swap(bytes->front(), bytes->back());
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes->front()) | static_cast<uint8_t>(bytes->back()) << 8);
}

bool Requester::write_word(Address address, uint16_t word) const {
    std::string bytes{static_cast<char>(word), static_cast<char>(word >> 8)};
    if (convention == DWL_BIG_ENDIAN) std::swap(bytes.front(), bytes.back());
    return caller->write(address, bytes);
}

}  // namespace tellurin::panel
