# FastTrack now skips marked connections. Undo: /ip firewall filter unset [find action=fasttrack-connection] value-name=connection-mark
/ip firewall filter set [find action=fasttrack-connection] connection-mark=no-mark
/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan
/ip dns set servers=202.96.128.86,202.96.128.143 allow-remote-requests=yes
/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn tcp-mss=1441-65535 action=change-mss new-mss=1440
/routing table add name=line1 fib
/routing table add name=line2 fib
/routing table add name=line3 fib
/interface pppoe-client add name=pppoe-out1 interface=ether2 user=user@isp password=kettle-marsh-204 add-default-route=no disabled=no comment=line1
/interface pppoe-client add name=pppoe-out2 interface=ether3 user=b2@isp password="pa ss\"2" add-default-route=no disabled=no comment=line2
/interface pppoe-client add name=pppoe-out3 interface=ether4 user=c3@isp password=p3 add-default-route=no disabled=no comment=line3
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out1 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out2 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=udp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop
/ip firewall filter add chain=input protocol=tcp dst-port=53 in-interface=pppoe-out3 action=drop comment=dns-wan-drop
:if ([:len [/ip firewall filter find where !dynamic and comment!=dns-wan-drop]] > 0) do={/ip firewall filter move [/ip firewall filter find where comment=dns-wan-drop] destination=[:pick [/ip firewall filter find where !dynamic and comment!=dns-wan-drop] 0]}
/ip firewall mangle add chain=prerouting in-interface=ether1 dst-address=192.168.0.0/24 action=accept comment=connected
/ip firewall mangle add chain=prerouting in-interface=pppoe-out1 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1
/ip firewall mangle add chain=prerouting in-interface=pppoe-out2 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2
/ip firewall mangle add chain=prerouting in-interface=pppoe-out3 connection-state=new connection-mark=no-mark action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/0 action=mark-connection new-connection-mark=line1 passthrough=yes comment=line1
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/1 action=mark-connection new-connection-mark=line2 passthrough=yes comment=line2
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-state=new connection-mark=no-mark dst-address-type=!local per-connection-classifier=both-addresses:3/2 action=mark-connection new-connection-mark=line3 passthrough=yes comment=line3
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2
/ip firewall mangle add chain=prerouting in-interface=ether1 connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3
/ip firewall mangle add chain=output connection-mark=line1 action=mark-routing new-routing-mark=line1 passthrough=no comment=line1
/ip firewall mangle add chain=output connection-mark=line2 action=mark-routing new-routing-mark=line2 passthrough=no comment=line2
/ip firewall mangle add chain=output connection-mark=line3 action=mark-routing new-routing-mark=line3 passthrough=no comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line1 distance=1 comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line1 distance=2 comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 routing-table=line2 distance=1 comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line2 distance=2 comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 routing-table=line3 distance=1 comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 routing-table=line3 distance=2 comment=line3
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out1 distance=1 comment=line1
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out2 distance=2 comment=line2
/ip route add dst-address=0.0.0.0/0 gateway=pppoe-out3 distance=3 comment=line3
/ip firewall nat add chain=srcnat out-interface=pppoe-out1 action=masquerade comment=line1
/ip firewall nat add chain=srcnat out-interface=pppoe-out2 action=masquerade comment=line2
/ip firewall nat add chain=srcnat out-interface=pppoe-out3 action=masquerade comment=line3
