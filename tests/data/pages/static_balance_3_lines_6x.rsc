# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark
/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark
/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan
/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes
/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440
/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment=line1
/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment=line2
/ip address add address=61.2.2.20/29 interface=ether4 comment=line3
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether2 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether3 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=ether4 action=drop comment=dns-wan-drop
:if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}
/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected
/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=202.96.134.128/29 action=accept comment=connected
/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.1.1.8/30 action=accept comment=connected
/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=61.2.2.16/29 action=accept comment=connected
/ip firewall mangle add chain=prerouting in-interface=ether2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1
/ip firewall mangle add chain=prerouting in-interface=ether3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2
/ip firewall mangle add chain=prerouting in-interface=ether4 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3
/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1
/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2
/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line1 distance=1 check-gateway=ping comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line1 distance=2 check-gateway=ping comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 routing-mark=line2 distance=1 check-gateway=ping comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line2 distance=2 check-gateway=ping comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 routing-mark=line3 distance=1 check-gateway=ping comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 routing-mark=line3 distance=2 check-gateway=ping comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=202.96.134.134 distance=1 check-gateway=ping comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=61.1.1.9 distance=2 check-gateway=ping comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=61.2.2.17 distance=3 check-gateway=ping comment=line3
/ip firewall nat add chain=srcnat out-interface=ether2 action=src-nat to-addresses=202.96.134.133 comment=line1
/ip firewall nat add chain=srcnat out-interface=ether3 action=src-nat to-addresses=61.1.1.10 comment=line2
/ip firewall nat add chain=srcnat out-interface=ether4 action=src-nat to-addresses=61.2.2.20 comment=line3
