// The start page's short guide: what the program does, the page groups with
// links that open them, the RouterOS families and the keyboard keys.
#pragma once

#include <QString>
#include <optional>

namespace orvex::shell {

QString start_guide_html();

// The page a guide link opens ("page:12" is page 12), or nothing.
std::optional<int> guide_link_page(const QString& link);

}  // namespace orvex::shell
