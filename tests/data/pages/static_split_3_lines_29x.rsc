/ip address add address=192.168.0.254/24 interface=bridge1 comment=lan
/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143 allow-remote-requests=yes
/ip firewall nat add action=masquerade chain=srcnat src-address=10.1.0.0/24
/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440
/ip address add address=202.96.134.133/255.255.255.248 interface=ether2 comment="1"
/ip firewall mangle add chain=prerouting src-address=192.168.0.1-192.168.0.100 action=mark-routing new-routing-mark=1 comment=1
/ip route add gateway=202.96.134.134 routing-mark=1 comment=1
/ip address add address=61.1.1.10/255.255.255.252 interface=ether3 comment="2"
/ip firewall mangle add chain=prerouting src-address=192.168.0.101-192.168.0.200 action=mark-routing new-routing-mark=2 comment=2
/ip route add gateway=61.1.1.9 routing-mark=2 comment=2
/ip address add address=61.2.2.20/29 interface=ether4 comment="3"
/ip firewall mangle add chain=prerouting src-address=192.168.0.201-192.168.0.253 action=mark-routing new-routing-mark=3 comment=3
/ip route add gateway=61.2.2.17 routing-mark=3 comment=3
