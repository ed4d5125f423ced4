#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "cfgutil/control_info.h"
#include "cfgutil/conversions.h"

namespace tellurin::nodedef {

/// The texts of a message's inserts.
class InsertList {
public:
    /// Names lose their padding.
    template <class... Values>
    InsertList& add(const Values&... values) {
        (add_one(values), ...);
        return *this;
    }

    /// A service name makes two inserts: its first byte in hexadecimal, and the rest.
    InsertList& add_name(std::string_view name, bool is_service_name) {
        if (is_service_name) add(hex_bytes(text_bytes(name.substr(0, 1))));
        return add(field_text(name.substr(is_service_name ? 1 : 0)));
    }

    Inserts inserts() const { return Inserts(texts_); }

private:
    template <size_t N>
    void add_one(const Text<N>& name) {
        texts_.emplace_back(field_text(name));
    }
    void add_one(const InsertList& more) { texts_.insert(texts_.end(), more.texts_.begin(), more.texts_.end()); }
    void add_one(const auto& value) { texts_.push_back(concat(value)); }

    std::vector<std::string> texts_;
};

/// Several forms of one message have consecutive numbers.
constexpr Apn form_of(Apn first, unsigned form) {
    return static_cast<Apn>(to_number(first) + form);
}

/// Only for the verbs that can have one.
inline bool has_service_name(const VERB_HEADER& header) {
    return header.change_state == VERB_STATE_SERVICE_NAME;
}

}  // namespace tellurin::nodedef
