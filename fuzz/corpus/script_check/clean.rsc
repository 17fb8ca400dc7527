/routing table add name=isp1 fib
/ip route add dst-address=0.0.0.0/0 gateway=10.0.0.1@main routing-table=isp1 \
    distance=1 check-gateway=ping
/ip/firewall/mangle/add chain=prerouting connection-mark=no-mark action=mark-connection new-connection-mark=a_conn
:global myVar "a b;\"c"
:local x [/system resource get version]
:if ($x != "") do={ :log info "version $x" } else={ :put "none" }
:foreach i in=[/interface find where name~"ether" and !disabled] do={ :put [/interface get $i name] }
/interface ethernet set [find default-name=ether1] name=wan
{
  :local a 1
  :set a ($a + 1)
}
/ip firewall filter
add chain=forward action=drop comment="x \48\r\n"
print detail
/system scheduler add name=x on-event="/system reboot" interval=1d start-time=00:00:00
:delay 5s
:do { /ip route remove [find comment="x"] } on-error={ :log warning "failed" }
/ip dns set servers=1.1.1.1,8.8.8.8
/queue simple add name=q target=192.168.0.2/32 max-limit=1M/2M
/system script run 0
/ip firewall address-list add list=x address=1.2.3.4 comment="$[/system identity get name]"
