#include "nodedef/qualified_names.h"

#include <algorithm>

namespace tellurin::nodedef {

QualifiedName qualified_name(std::string_view name, const QualifiedName& source) {
    const std::string_view network = network_id(source);
    if (network.empty() || name.find('.') != std::string_view::npos) return QualifiedName::padded(name);

    QualifiedName qualified = QualifiedName::padded(network);
    name.copy(qualified.chars + network.size(), std::min(SnaName::size(), QualifiedName::size() - network.size()));
    return qualified;
}

std::string_view network_id(const QualifiedName& name) {
    const size_t period = name.view().find('.');
    return name.view().substr(0, period == std::string_view::npos ? 0 : period + 1);
}

SnaName unqualified_name(const QualifiedName& name) {
    return SnaName::padded(name.view().substr(network_id(name).size()));
}

}  // namespace tellurin::nodedef
