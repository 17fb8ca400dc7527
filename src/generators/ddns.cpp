#include "generators/ddns.h"

#include "text/text.h"

namespace orvex::gen {

// The blanks at the ends of some lines belong to the script as users know
// it; keep them.
std::string ddns_script_2x(const DdnsFields& f) {
    return text::join_crlf({
        ":log info \"DDNS: Begin\"",
        ":global ddns-user \"" + f.ddns_user + "\"",
        ":global ddns-pass \"" + f.ddns_password + "\"",
        ":global ddns-host \"" + f.ddns_host + "\"",
        ":global ddns-interface \"" + f.ddns_interface + "\"",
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

std::string ddns_script_3x(const DdnsFields& f) {
    return text::join_crlf({
        ":global ddnsuser \"" + f.ddns_user + "\"",
        ":global ddnspass \"" + f.ddns_password + "\"",
        ":global ddnshost \"" + f.ddns_host + "\"",
        ":global ddnsip",
        ":global ddnsipfn",
        ":global ddnslastip [:tostr [:resolve $ddnshost] ]",
        ":if ([ :typeof $ddnslastip ] = nil ) do={ :global ddnslastip \"0\" }",
        ":global ddnsinterface \"" + f.ddns_interface + "\"",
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

}  // namespace orvex::gen
