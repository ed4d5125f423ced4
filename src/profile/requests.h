// The two dispatchers. Each checks a request, takes a turn, and leaves the result in the caller's block.
#pragma once

#include "profile/services.h"

namespace tellurin::profile {

void serve(Services& services, PROFILE_REQUEST& request);
void serve(Services& services, RECORD_REQUEST& request);

/// Takes the place of a null name in a caller's block, which may be used again as it is.
inline char blank_name[] = "        ";

/// A name ends at its NUL, or at `limit` at the latest.
inline std::string_view bounded_text(const char* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != '\0') ++length;
    return {text, length};
}

inline EntryName entry_name(const char* name) {
    return EntryName::padded({name, EntryName::size()});
}

}  // namespace tellurin::profile
