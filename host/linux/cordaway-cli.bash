# bash completion for cordaway-cli: its commands and options, and the serial numbers and
# addresses the adb server lists, read with `list --no-start`, which never starts a server and
# gives up within a second (timeout guards against anything slower).

# The listed serials (usb) or addresses (wifi). A listed name that would need quoting is left
# out: what a device reports must never become shell syntax.
_cordaway_cli_listed() {
    local transport=$1 program=$2 name state model place
    # shellcheck disable=SC2034 # state and model are read past, to reach the last field.
    timeout 2 "$program" list --no-start 2>/dev/null </dev/null |
        while IFS=$'\t' read -r name state model place; do
            [[ $name =~ ^[][[:alnum:]._:@%+-]+$ ]] || continue
            [[ $place == wifi ]] || place=usb
            [[ $place == "$transport" ]] && printf '%s\n' "$name"
        done
}

_cordaway_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    if declare -F _get_comp_words_by_ref >/dev/null; then
        # Addresses hold colons, which bash takes for word breaks.
        _get_comp_words_by_ref -n : cur
    fi
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            command=${COMP_WORDS[i]}
            break
        fi
    done
    local -a candidates
    case $command in
    "") candidates=(list enable connect disconnect watch help --help --version) ;;
    list) candidates=(--json --no-start) ;;
    enable) mapfile -t candidates < <(_cordaway_cli_listed usb "${COMP_WORDS[0]}")
        candidates+=(--all --no-connect --json --json-lines --) ;;
    connect) mapfile -t candidates < <(_cordaway_cli_listed wifi "${COMP_WORDS[0]}")
        candidates+=(--json --json-lines --) ;;
    disconnect) mapfile -t candidates < <(_cordaway_cli_listed wifi "${COMP_WORDS[0]}")
        candidates+=(--all --json --json-lines --) ;;
    watch) candidates=(--no-connect --json-lines) ;;
    esac
    COMPREPLY=()
    local candidate
    for candidate in "${candidates[@]}"; do
        [[ $candidate == "$cur"* ]] && COMPREPLY+=("$candidate")
    done
    if declare -F __ltrim_colon_completions >/dev/null; then
        __ltrim_colon_completions "$cur"
    fi
}

complete -F _cordaway_cli cordaway-cli
