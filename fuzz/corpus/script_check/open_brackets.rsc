:put "a\
 b $[/system identity get name] \4F"; {
/ip route
add gateway=1.1.1.1 \
 distance=1 [find (1 + [:len "x]
