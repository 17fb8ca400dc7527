/ ip firewall address-list 
add list="BlockadeXunlei" address=58.61.39.206 comment="tel" disabled=no
add list="BlockadeXunlei" address=58.61.39.209 comment="tel" disabled=no
add list="BlockadeXunlei" address=58.61.39.211 comment="tel" disabled=no
add list="BlockadeXunlei" address=58.61.39.212 comment="tel" disabled=no
add list="BlockadeXunlei" address=58.61.39.214 comment="tel" disabled=no
add list="BlockadeXunlei" address=123.129.242.168 comment="cnc" disabled=no
add list="BlockadeXunlei" address=123.129.242.169 comment="cnc" disabled=no
add list="BlockadeXunlei" address=123.129.242.170 comment="cnc" disabled=no
/ ip firewall filter 
add chain=forward dst-address-list="BlockadeXunlei" action=drop comment="BlockadeXunlei-091206" disabled=no