/ip address add address=192.168.0.254/255.255.255.0 interface=ether2 comment=lan
/interface pppoe-client add name=pppoe-out1 interface=ether1 user=user@isp password=24682468 add-default-route=yes disabled=no
/ip firewall nat add chain=srcnat action=masquerade src-address=192.168.0.0/255.255.255.0
/ip dns set primary-dns=202.96.128.86 secondary-dns=202.96.128.143
/ip firewall mangle add chain=forward protocol=tcp tcp-flags=syn action=change-mss new-mss=1440
