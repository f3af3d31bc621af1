# Sourced with a copy of the fixture desktop (tests/data/desktop) as $1: the home, the XDG
# folders, the desktop's name, the language and the machine's /sys/class all point into it.
fixture_desktop=$1
export HOME="$fixture_desktop/home" XDG_DATA_HOME="$fixture_desktop/home/.local/share" \
    XDG_CONFIG_HOME="$fixture_desktop/home/.config" XDG_DATA_DIRS="$fixture_desktop/usr/share" \
    XDG_CURRENT_DESKTOP=TestDE LANGUAGE=de GSETTINGS_BACKEND=memory \
    LUMORA_SYS_CLASS_DIR="$fixture_desktop/sys/class"
