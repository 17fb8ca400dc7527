#include "generators/ddns.h"

#include <vector>

#include "generators/router_defaults.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

// The blanks at the ends of some lines belong to the script as users know
// it; keep them.
std::string script_2x(const DdnsFields& f) {
    return text::join_crlf({
        ":log info \"DDNS: Begin\"",
        ":global ddns-user \"" + text::escaped(f.ddns_user) + "\"",
        ":global ddns-pass \"" + text::escaped(f.ddns_password) + "\"",
        ":global ddns-host \"" + text::escaped(f.ddns_host) + "\"",
        ":global ddns-interface \"" + text::escaped(f.ddns_interface) + "\"",
        ":global ddns-system (\"mt-\" . [/system package get [/system package find name=system] version] ) ",
        ":global ddns-ip [ /ip address get [/ip address find interface=$ddns-interface] address ] ",
        ":if ([ :typeof $ddns-lastip ] = nil ) do={ :global ddns-lastip 0.0.0.0/0 } ",
        ":if ([ :typeof $ddns-ip ] = nil ) do={ ",
        ":log info (\"DDNS: No ip address present on \" . $ddns-interface . \", please check.\") } else={ ",
        ":if ($ddns-ip != $ddns-lastip) do={ ",
        ":log info \"DDNS: Sending UPDATE!\"",
        ":log info [ /tool dns-update name=$ddns-host address=[:pick $ddns-ip 0 [:find $ddns-ip \"/\"] ] key-name=$ddns-user key=$ddns-pass ]",
        ":global ddns-lastip $ddns-ip } else={ ",
        ":log info \"DDNS: No change\"",
        "}",
        "}",
        ":log info \"DDNS: End\"",
    });
}

std::string script_3x(const DdnsFields& f) {
    return text::join_crlf({
        ":global ddnsuser \"" + text::escaped(f.ddns_user) + "\"",
        ":global ddnspass \"" + text::escaped(f.ddns_password) + "\"",
        ":global ddnshost \"" + text::escaped(f.ddns_host) + "\"",
        ":global ddnsip",
        ":global ddnsipfn",
        ":global ddnslastip [:tostr [:resolve $ddnshost] ]",
        ":if ([ :typeof $ddnslastip ] = nil ) do={ :global ddnslastip \"0\" }",
        ":global ddnsinterface \"" + text::escaped(f.ddns_interface) + "\"",
        ":global ddnssystem (\"mt-\" . [/system package get system version] )",
        ":local int",
        ":local ddnsipfn [ /ip address get [/ip address find interface=$ddnsinterface ] address ]",
        ":global ddnsip [:pick $ddnsipfn 0 [:find $ddnsipfn \"/\" ] ]",
        ":if ([ :typeof $ddnsip ] = nil ) do={",
        ":log info (\"DDNS: No ip address present on \" . $ddnsinterface . \", please check.\")",
        "} else={",
        ":if ($ddnsip != $ddnslastip) do={",
        ":log info \"DDNS: Sending UPDATE!\"",
        ":log info [ :put [/tool dns-update name=$ddnshost address=$ddnsip key-name=$ddnsuser key=$ddnspass ] ]",
        ":global ddnslastip $ddnsip",
        "} else={ ",
        ":log info \"DDNS: No update required.\"",
        "}",
        "}",
    });
}

// Local variables but the last address, which must outlive the run; no
// hyphens in names, as the 6 and 7 families require. Each block is one
// logical line continued by " \\", so a line-by-line reader sees whole
// commands.
std::string script_current(Family family, const DdnsFields& f) {
    // The scheduler runs the script and the script fetches.
    std::vector<std::string> lines = router::device_mode_lines(family, {"scheduler", "fetch"}, "fetch");
    lines.insert(lines.end(), {
        ":local ddnsuser \"" + text::escaped(f.ddns_user) + "\"",
        ":local ddnspass \"" + text::escaped(f.ddns_password) + "\"",
        ":local ddnshost \"" + text::escaped(f.ddns_host) + "\"",
        ":local ddnsinterface \"" + text::escaped(f.ddns_interface) + "\"",
        ":local ddnsurl \"" + text::escaped(f.ddns_update_address) + "\"",
        ":global ddnslastip",
        ":local ddnssystem (\"mt-\" . [/system resource get version])",
        ":local ddnsaddress [/ip address find where interface=$ddnsinterface]",
        ":if ([:len $ddnsaddress] = 0) do={ \\",
        "    :log info (\"DDNS: No ip address present on \" . $ddnsinterface . \", please check.\") \\",
        "} else={ \\",
        "    :local ddnsipfn [/ip address get ($ddnsaddress->0) address]; \\",
        "    :local ddnsip [:pick $ddnsipfn 0 [:find $ddnsipfn \"/\"]]; \\",
        "    :if ($ddnsip != $ddnslastip) do={ \\",
        "        :log info \"DDNS: Sending UPDATE!\"; \\",
        "        /tool fetch url=($ddnsurl . \"\\?hostname=\" . $ddnshost . \"&myip=\" . $ddnsip) \\",
        "            user=$ddnsuser password=$ddnspass \\",
        "            http-header-field=(\"User-Agent: \" . $ddnssystem) keep-result=no; \\",
        "        :set ddnslastip $ddnsip \\",
        "    } else={ \\",
        "        :log info \"DDNS: No update required.\" \\",
        "    } \\",
        "}",
    });
    return text::join_crlf(lines);
}

}  // namespace

std::string ddns_script(Family family, const DdnsFields& f) {
    switch (family) {
        case Family::v2_9: return script_2x(f);
        case Family::v3: return script_3x(f);
        case Family::v6:
        case Family::v7: break;
    }
    return script_current(family, f);
}

}  // namespace orvex::gen
