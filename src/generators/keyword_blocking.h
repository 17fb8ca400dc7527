// Filter rules that drop forwarded traffic holding a keyword, from all senders
// or from one source network.
#pragma once

#include <optional>
#include <string>

#include "generators/family.h"

namespace orvex::gen {

struct SourceNetwork {
    std::string ip, mask;
};

struct KeywordFields {
    std::string keyword, comment;
    std::optional<SourceNetwork> source;  // only when the rule is limited to these senders
};

// Lines joined with CR LF, none after the last. The old families match the
// keyword in packet content: one line. Today most web traffic is encrypted,
// so the 6 and 7 families add a second rule matching the keyword inside the
// TLS server name, which names the site even when the content cannot be read.
std::string keyword_rules(const KeywordFields& f, Family family);

}  // namespace orvex::gen
