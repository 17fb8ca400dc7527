// Page 11's control states that start-up sets once the update check passed.
#pragma once

#include "pages/page_model.h"

namespace orvex::pages {

// Disables the weekday boxes, the time fields and every field of the average
// and professional modes.
void queues_initial_states(PageState& state);

}  // namespace orvex::pages
