# comment
/ip firewall mangle add chain=prerouting action=mark-routing new-routing-mark=x
/ip firwall mangle add chain=x
/ip address
ad address=1.1.1.1/24 interface=ether1
add address=1.1.1.1/24 interface=ether1 foo=1
/ip route add dst-address=1.0.0.0/8
gateway=10.0.0.1
:for i from=1 to=9 do={ /ip route add dst-address=1.0.0.$i gatway=1.1.1.1 }
:for i from 1 to 253 do={ :put $i }
/ip route set [find dst-addres=1.0.0.0/8] gateway=2.2.2.2
:local v [/system resource get version]
:put "a \"b\" \$c \q"
:log info "x
