#include "programs/capture/arguments.h"

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "config/installed_product.h"
#include "host/drives.h"
#include "response/reporter.h"

namespace tellurin::capture {

namespace {

std::nullopt_t refuse(Msg message, const Inserts& inserts = {}) {
    REPORT_MESSAGE(message, inserts);
    REPORT_MESSAGE(Msg::CaptureUsage);
    return std::nullopt;
}

bool has_wildcard(std::string_view name) {
    return DBCS_STRCHR(name, '*') != npos;
}

std::optional<std::string> CHECK_CONFIG_NAME(std::string name) {
    constexpr std::string_view extension = ".CFG";
    if (extension_of(name).empty()) name += extension;
    const auto path = host::full_path(name);
    if (path && equals_ignoring_case(extension_of(name), extension)) return DBCS_STRUPR(with_extension(*path, ""));
    REPORT_MESSAGE(Msg::FileNotFound, {name});
    return std::nullopt;
}

std::optional<std::string> configuration_named(const std::string& argument) {
    if (equals_ignoring_case(argument, "/D")) return GET_DEFAULT_CONFIG();
    if (argument.starts_with('/')) return refuse(Msg::ConfigurationExpected);
    if (has_wildcard(argument)) return refuse(Msg::FileNotFound, {argument});
    return CHECK_CONFIG_NAME(argument);
}

/// The arguments that are still to be looked at.
class OptionWalk {
public:
    explicit OptionWalk(std::span<const std::string> arguments) : rest_(arguments) {}

    bool at_end() const { return rest_.empty(); }
    std::string_view next() const { return rest_.front(); }

    bool at_option_with_colon(std::string_view option) const {
        return starts_with_ignoring_case(next(), concat(option, ':'));
    }
    bool at_bare_option(std::string_view option) const { return equals_ignoring_case(next(), option); }

    std::optional<std::string> take_file(std::string_view option) {
        const auto file = take_value();
        if (!file || file->empty() || file->starts_with('/') || has_wildcard(*file)) {
            return refuse(Msg::OptionNeedsFile, {option});
        }
        return DBCS_STRUPR(*file);
    }

    std::optional<std::string> COLLECT_KEYWORD_LIST() {
        auto word = take_value();
        if (word && word->starts_with('(')) word = word->size() > 1 ? word->substr(1) : take();
        if (!word || word == ")" || word->starts_with('/')) return refuse(Msg::KeywordListEmpty);

        std::string list = " ";
        while (!word->ends_with(')')) {
            list += DBCS_STRUPR(*word) + ' ';
            if (at_end() || next().starts_with('/')) return list;
            word = take();
        }
        return list + DBCS_STRUPR(word->substr(0, word->size() - 1)) + ' ';
    }

private:
    std::optional<std::string_view> take() {
        if (at_end()) return std::nullopt;
        const std::string_view argument = next();
        rest_ = rest_.subspan(1);
        return argument;
    }

    /// Takes an option and gives what follows its colon, or else takes the argument behind it too.
    std::optional<std::string_view> take_value() {
        constexpr size_t option_length = std::string_view("/O:").size();
        const std::string_view option = *take();
        return option.size() > option_length ? option.substr(option_length) : take();
    }

    std::span<const std::string> rest_;
};

}  // namespace

std::optional<RecordRequest> PARSE_RECORD_ARGS(std::span<const std::string> arguments) {
    if (arguments.empty() || arguments.front() == "?" || arguments.front() == "--help") {
        REPORT_MESSAGE(Msg::CaptureUsage);
        return std::nullopt;
    }
    const auto configuration = configuration_named(arguments.front());
    if (!configuration) return std::nullopt;

    std::optional<std::string> output, model, keywords;
    for (OptionWalk walk(arguments.subspan(1)); !walk.at_end();) {
        if (walk.at_option_with_colon("/O") || (walk.at_bare_option("/O") && !output)) {
            if (!(output = walk.take_file("/O"))) return std::nullopt;
        } else if (walk.at_option_with_colon("/M") || (walk.at_bare_option("/M") && !model)) {
            if (!(model = walk.take_file("/M"))) return std::nullopt;
        } else if ((walk.at_option_with_colon("/K") || walk.at_bare_option("/K")) && !keywords) {
            if (!(keywords = walk.COLLECT_KEYWORD_LIST())) return std::nullopt;
        } else {
            return refuse(Msg::UnexpectedArgument, {walk.next()});
        }
    }
    return RecordRequest{*configuration, output.value_or(*configuration + ".RSP"), model, keywords};
}

}  // namespace tellurin::capture
