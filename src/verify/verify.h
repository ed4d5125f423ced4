// One verify, from its start to the summary in its log.
#pragma once

#include <tellurin/verconv.h>

#include "verify/context.h"

namespace tellurin::verify {

class NodeDefinitions;

class Verify {
public:
    explicit Verify(VERIFY_REQUEST& request) : request_(request), context_(request.profile_handle) {}

    /// Waits for any other verify to end. Sets the request's outputs, all but the severity.
    Severity run();

private:
    void fetch_dlc_names();
    void BUILD_VERIFY_PATHS();
    void read_profile();
    void bind_directories();
    void start_header();

    void check_and_convert();
    void run_checks();
    void run_conversions();
    void write_node_definitions(NodeDefinitions& definitions);
    void fail_configuration();

    void FINISH_VERIFY();
    void write_header();
    Ovk summary() const;

    VERIFY_REQUEST& request_;
    Context context_;
    VerifyLog& log_ = context_.log;
    PROFILE_HEADER& header_ = context_.header;
    bool had_node_definitions_ = false;  ///< at the verify before this one
    bool node_not_updated_ = false;
};

}  // namespace tellurin::verify
