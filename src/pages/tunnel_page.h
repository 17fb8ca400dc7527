// The button actions of the twin tunnel pages (PPTP, L2TP). Both pages use
// the same field keys, so one set of actions serves both.
#pragma once

#include "generators/tunnel.h"
#include "pages/page_model.h"

namespace orvex::pages::tunnel {

Action server_script(gen::TunnelKind kind);
Action account_line(gen::TunnelKind kind);
Action client_default_route(gen::TunnelKind kind);
Action client_routes(gen::TunnelKind kind, gen::Carrier primary);

}  // namespace orvex::pages::tunnel
