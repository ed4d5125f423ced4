// What the sources of `decode_panel` share.
#pragma once

#include "panel/byte_reader.h"
#include "panel/panel.h"

namespace tellurin::panel {

/// The value, or `error` when the file does not hold it.
template <class T>
Loaded<T> expect(std::optional<T> value, LoadError error = LoadError::BadFormat) {
    if (!value) return error;
    return std::move(*value);
}

/// Adds the fields and the header's items to a panel that has its header and its size.
Loaded<> decode_body(std::string_view body, Panel& panel);

}  // namespace tellurin::panel
