#include "generators/keyword_blocking.h"

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

std::string keyword_rules(const KeywordFields& f, Family family) {
    const std::string source =
        f.source ? " src-address=" + text::script_value(f.source->ip + "/" + f.source->mask) : std::string();
    const std::string keyword = text::escaped(f.keyword);
    const std::string drop = " action=drop comment=\"" + text::escaped(f.comment) + "\" disabled=no";
    if (!has_default_configuration(family))
        return "/ ip firewall filter add chain=forward" + source + " content=\"" + keyword + "\"" + drop;
    // The content of a request travels in packets of an established
    // connection, which the default rules accept (or fasttrack) first: the
    // drops stand above them. A blank comment would gather every rule
    // without one, so such rules get a tag of ours.
    const std::string tag = f.comment.empty() ? "keyword-block" : "\"" + text::escaped(f.comment) + "\"";
    const std::string placed_drop = " action=drop comment=" + tag + " disabled=no";
    const std::string rule = "/ip firewall filter add chain=forward" + source;
    return text::join_crlf({
        rule + " content=\"" + keyword + "\"" + placed_drop,
        rule + " protocol=tcp tls-host=\"*" + keyword + "*\"" + placed_drop,
        router::place_tagged_rules(tag),
    });
}

}  // namespace orvex::gen
