// The two dispatchers. Each checks a request, takes a turn, and leaves the result in the caller's block.
#pragma once

#include "profile/services.h"

namespace tellurin::profile {

void serve(Services& services, PROFILE_REQUEST& request);
void serve(Services& services, RECORD_REQUEST& request);

/// Eight blanks, to take the place of a null name in a caller's block, where the pointer stays after the request. They
/// are laid anew for every request, under the request lock, so that a caller that wrote into them changes no later one.
inline char* fresh_blank_name() {
    static char blank[EntryName::size() + 1];
    EntryName::blank().view().copy(blank, EntryName::size());
    return blank;
}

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
