// The node definitions' part in a verify: they are read and verified first, and written when all else has passed.
#pragma once

#include <tellurin/verconv.h>

#include "verify/context.h"

namespace tellurin::verify {

class NodeDefinitions {
public:
    NodeDefinitions(Context& context, VERIFY_REQUEST& request)
        : context_(context), request_(request), owned_(request.control_info == nullptr) {}
    NodeDefinitions(const NodeDefinitions&) = delete;
    NodeDefinitions& operator=(const NodeDefinitions&) = delete;
    /// Frees the definitions unless they are the caller's.
    ~NodeDefinitions();

    /// False when they have errors. A configuration need not have any; when it does, they are left in the context.
    bool verify();

    /// Whether the verification issued any message, if only for information.
    bool had_remarks() const { return information_seen_ != 0 || warning_seen_ != 0; }

    enum class Written { Yes, ButNodeNotUpdated, No };
    /// Writes the binary node-verb file, and updates the running node when the request asks for that.
    Written write();

private:
    enum class Source : uint16_t { Binary = 0, Text = 1 };

    uint16_t read_and_verify(Source source);
    /// A file that is there but would not open says nothing about the configuration, least of all that it has no node.
    void stop_if_present(std::string_view extension);
    void delete_orphaned_security_file();

    Context& context_;
    VERIFY_REQUEST& request_;
    const bool owned_;
    uint16_t information_seen_ = 0;
    uint16_t warning_seen_ = 0;
    uint8_t features_ = 0;
};

}  // namespace tellurin::verify
