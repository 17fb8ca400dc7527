#include "generators/keyword_blocking.h"

#include "text/text.h"

namespace orvex::gen {

std::string keyword_rules(const KeywordFields& f, Family family) {
    const std::string source =
        f.source ? " src-address=" + text::script_value(f.source->ip + "/" + f.source->mask) : std::string();
    const std::string keyword = text::escaped(f.keyword);
    const std::string drop = " action=drop comment=\"" + text::escaped(f.comment) + "\" disabled=no";
    if (!is_current(family))
        return "/ ip firewall filter add chain=forward" + source + " content=\"" + keyword + "\"" + drop;
    const std::string rule = "/ip firewall filter add chain=forward" + source;
    return text::join_crlf({
        rule + " content=\"" + keyword + "\"" + drop,
        rule + " protocol=tcp tls-host=\"*" + keyword + "*\"" + drop,
    });
}

}  // namespace orvex::gen
