#!/bin/sh
# Adds Orvex to the desktop's application menu for the current user, started
# from this program folder; --uninstall takes it out again. Run it again
# after moving the folder.
#
#   ./install-desktop-entry.sh [--uninstall]
#
# Writes $XDG_DATA_HOME/applications/orvex.desktop and
# $XDG_DATA_HOME/icons/hicolor/scalable/apps/orvex.svg
# (XDG_DATA_HOME defaults to ~/.local/share). Needs no root.
set -eu

folder=$(cd "$(dirname "$0")" && pwd -P)
data=${XDG_DATA_HOME:-${HOME:?}/.local/share}
entry=$data/applications/orvex.desktop
icons=$data/icons/hicolor
icon=$icons/scalable/apps/orvex.svg

# Menus notice the change by themselves; these only hurry them along.
refresh_menus() {
    if command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database -q "$data/applications" 2>/dev/null || true
    fi
    if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
        gtk-update-icon-cache -q -t "$icons" 2>/dev/null || true
    fi
}

# A value of type string: backslashes doubled.
string_value() {
    printf '%s' "$1" | sed -e 's/\\/\\\\/g'
}

# The program as an Exec= argument: in double quotes with " ` $ \ escaped,
# % doubled, and then written as a string value.
exec_value() {
    quoted=$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g')
    string_value "\"$quoted\""
}

# Says what the system still lacks to run Orvex; installs nothing.
check_system() {
    missing=$( (ldd "$folder/Orvex"; ldd "$folder/UPDATE") 2>/dev/null |
        sed -n 's/^[[:space:]]*\([^[:space:]]*\) => not found.*/\1/p' | sort -u | tr '\n' ' ')
    if [ -n "$missing" ]; then
        echo "Orvex and UPDATE cannot start yet: missing libraries $missing" >&2
        echo "On Debian: sudo apt-get install libqt6widgets6 libqt6network6 libarchive13 libsodium23 libqrencode4" >&2
    fi
    if command -v fc-list >/dev/null 2>&1 && [ -z "$(fc-list :lang=zh family 2>/dev/null | head -n 1)" ]; then
        echo "No Chinese font found: the window's texts will show as boxes." >&2
        echo "On Debian: sudo apt-get install fonts-noto-cjk" >&2
    fi
}

install_entry() {
    case $folder in
        *'
'*) echo "The folder's path holds a line break; move the folder and try again." >&2; exit 1 ;;
    esac
    if [ ! -x "$folder/Orvex" ] || [ ! -f "$folder/orvex.svg" ]; then
        echo "Run this script from the Orvex program folder (Orvex and orvex.svg beside it)." >&2
        exit 1
    fi
    mkdir -p "$data/applications" "$(dirname "$icon")"
    cp "$folder/orvex.svg" "$icon.new" && mv -f "$icon.new" "$icon"
    cat > "$entry.new" <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=Orvex
GenericName=RouterOS script generator
GenericName[zh_CN]=RouterOS 脚本生成器
Comment=Ready-to-paste RouterOS scripts for small routers
Comment[zh_CN]=为小型路由器生成可直接粘贴的 RouterOS 脚本
Exec=$(exec_value "$folder/Orvex")
TryExec=$(string_value "$folder/Orvex")
Path=$(string_value "$folder")
Icon=orvex
Terminal=false
Categories=Network;Utility;
StartupWMClass=Orvex
EOF
    mv -f "$entry.new" "$entry"
    refresh_menus
    echo "Orvex added to the application menu: $entry"
    check_system
}

uninstall_entry() {
    rm -f "$entry" "$icon"
    refresh_menus
    echo "Orvex removed from the application menu."
}

case ${1:-} in
    '') install_entry ;;
    --uninstall) uninstall_entry ;;
    -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0" ;;
    *) echo "usage: $0 [--uninstall]" >&2; exit 2 ;;
esac
