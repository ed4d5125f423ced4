// The node definitions of a configuration, read into verb lists.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "response/step_result.h"

struct CONTROL_INFO;

namespace tellurin {

enum class NdfMode {
    Verified,       ///< from the .CF2 file that the last verify wrote
    TextOrDefault,  ///< from the .NDF and .SEC files; without them, the default definitions
    TextIfPresent,
};

enum class NdfFailure {
    Absent,  ///< only for `TextIfPresent`, and not reported
    Reported,
};

/// The lists are freed when the object goes, and written only by `CLOSE_NDF_FILE`.
class NdfFile {
public:
    static Result<NdfFile, NdfFailure> OPEN_NDF_FILE(std::string_view path, NdfMode mode);

    /// Writes the .NDF and the .SEC file and frees the lists. `Stop`, after a message, when either cannot be written.
    [[nodiscard]] StepResult CLOSE_NDF_FILE();

    CONTROL_INFO& control() const { return *control_; }

private:
    struct Free {
        void operator()(CONTROL_INFO* control) const;
    };

    explicit NdfFile(std::string_view path) : path_(path) {}
    bool read(NdfMode mode);
    bool build_defaults();

    std::string path_;
    std::unique_ptr<CONTROL_INFO, Free> control_;
};

}  // namespace tellurin
