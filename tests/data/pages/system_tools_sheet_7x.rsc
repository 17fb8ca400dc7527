/system resource monitor once
# /system reset-configuration
/system license print
/ip address print
/ip firewall connection print
/system clock print
/system package print
/interface print
# /system reboot
/system resource print
/user print
/ip route print
# /system shutdown
/system resource hardware print
/log print
/ip firewall filter print