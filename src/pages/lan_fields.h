// The LAN fields of the multi-line pages, declared once: key, caption,
// default and hint live here, each page gives only its control name and
// places the fields in its own order. line_list::lan_fields reads them.
#pragma once

#include <string>

#include "pages/page_model.h"

namespace orvex::lan_field {

Control interface(std::string name);
Control ip(std::string name);
Control mask(std::string name);
Control primary_dns(std::string name);
Control secondary_dns(std::string name);
Control network(std::string name);  // the split pages only
Control tcp_mss(std::string name);

}  // namespace orvex::lan_field
