/ip address add address=192.168.0.254/255.255.255.0 interface=ether1 comment=lan
/ip dns set primary-dns=202.96.128.86 secondary-dns= allow-remote-requests=yes
/ip firewall nat add action=masquerade chain=srcnat src-address=172.16.0.0/255.255.255.0
/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440
/interface pppoe-client add name="pppoe-out1" interface=ether2 user="user@isp" password="kettle-marsh-204" add-default-route=no disabled=no
/interface pppoe-client enable pppoe-out1
/ip address add address=58.58.58.1/32 interface=pppoe-out1 comment="adsl1"
/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.20 action=mark-routing new-routing-mark=adsl1 comment=adsl1
/ip route add gateway=58.58.58.1 routing-mark=adsl1 comment=adsl1
/interface pppoe-client add name="pppoe-out2" interface=ether3 user="b2@isp" password="pa ss\"2" add-default-route=no disabled=no
/interface pppoe-client enable pppoe-out2
/ip address add address=58.58.58.2/32 interface=pppoe-out2 comment="adsl2"
/ip firewall mangle add chain=prerouting src-address=192.168.0.21-192.168.0.40 action=mark-routing new-routing-mark=adsl2 comment=adsl2
/ip route add gateway=58.58.58.2 routing-mark=adsl2 comment=adsl2
/interface pppoe-client add name="pppoe-out3" interface=ether4 user="c3@isp" password="p3" add-default-route=no disabled=no
/interface pppoe-client enable pppoe-out3
/ip address add address=58.58.58.3/32 interface=pppoe-out3 comment="adsl3"
/ip firewall mangle add chain=prerouting src-address=192.168.0.41-192.168.0.60 action=mark-routing new-routing-mark=adsl3 comment=adsl3
/ip route add gateway=58.58.58.3 routing-mark=adsl3 comment=adsl3
