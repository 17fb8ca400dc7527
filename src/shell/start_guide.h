// The start page's short guide: what the program does, the page groups with
// links that open them, the RouterOS families and the keyboard keys.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace orvex::shell {

QString start_guide_html();

// The id of the page a guide link opens ("page:queues" opens the queues
// page), or nothing.
std::optional<std::string> guide_link_page(const QString& link);

}  // namespace orvex::shell
