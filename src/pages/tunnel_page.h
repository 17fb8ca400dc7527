// The button actions of the twin tunnel pages (PPTP, L2TP). Both pages use
// the same field keys, so one set of actions serves both.
#pragma once

#include "generators/tunnel.h"
#include "pages/page_model.h"

namespace orvex::pages::tunnel {

// The old families' scripts are the same for 2.9.X and 3.X: their buttons
// pass either.
Action server_script(gen::TunnelKind kind, gen::Family family);
Action account_line(gen::TunnelKind kind, gen::Family family);
Action client_default_route(gen::TunnelKind kind, gen::Family family);
Action client_routes(gen::TunnelKind kind, gen::Carrier primary, gen::Family family);

}  // namespace orvex::pages::tunnel
