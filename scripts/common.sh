# Shared by the scripts: sourced, never run. `here` is where the command was typed; every
# script sets it before it changes to the clone.

# The parallel jobs of a build: JOBS when set (a whole number, 1 or more), else every core.
parallel_jobs() {
    local jobs=${JOBS:-$(nproc)}
    if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
        echo "scripts/$(basename "$0"): JOBS=$jobs: the number of parallel jobs is a whole number, 1 or more" >&2
        exit 2
    fi
    echo "$jobs"
}

# A path given on the command line, taken from where the command was typed.
from_here() {
    case "$1" in
        /*) echo "$1" ;;
        *) echo "$here/$1" ;;
    esac
}

# A path of the clone as it opens from where the command was typed.
shown_path() {
    realpath -m --relative-to="$here" "$1"
}
