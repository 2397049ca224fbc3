#!/usr/bin/env bash
# Runs the commands that README.md (or a page under docs/) shows, so that it cannot drift from the
# program.
#
# Every fenced block without a language (or marked sh or console) holds commands; a block marked
# text is left alone. In a block whose lines start with "$ " (a terminal session), "$ cat > FILE
# <<'END'" writes the lines up to END to FILE, and the lines after a command are its output: they
# must come in that order, "..." on a line of its own stands for any lines, and a line ending in
# "..." matches any line that begins with the text before it. In other blocks each line is one
# command, and what follows " #" is a comment.
#
# build/default/letterhunt runs as PROGRAM, and "scripts/play ARGS" as PROGRAM ARGS (the set-up
# part has its own check); both must exit 0. A monkey plays at most 2,000 events, and files under
# /tmp/ are made in a scratch folder. The other scripts (the set-up, the tests, the benchmarks)
# run too long to run here: they must exist, and each --option shown must appear in the script.
# Script paths are taken from the top of the source tree, where scripts/ is.
#   usage: readme_check.sh PROGRAM PAGE
set -u
program="$1" readme="$2"
root=$(cd "$(dirname "$readme")" && pwd)
[ -d "$root/scripts" ] || root=$(dirname "$root")
page=$(basename "$readme")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
commands=0
fail() {
    echo "$page:$*"
    failures=$((failures + 1))
}

# The output of the last command run, and the README lines shown for it with their line numbers.
output=() shown=() shown_at=()

matches() { # ACTUAL SHOWN
    if [[ "$2" == *... ]]; then
        [[ "$1" == "${2%...}"* ]]
    else
        [ "$1" = "$2" ]
    fi
}

check_output() {
    [ ${#shown[@]} -eq 0 ] && return
    local i=0 any=0 k line at
    for k in "${!shown[@]}"; do
        line="${shown[$k]}" at="${shown_at[$k]}"
        if [ "$line" = ... ]; then
            any=1
            continue
        fi
        while [ $i -lt ${#output[@]} ] && ! matches "${output[$i]}" "$line"; do
            if [ $any -eq 0 ]; then
                fail "$at: the output shown differs from the program's: \"$line\" where it prints \"${output[$i]}\""
                return
            fi
            i=$((i + 1))
        done
        if [ $i -ge ${#output[@]} ]; then
            fail "$at: the output shown has \"$line\", which the program does not print there"
            return
        fi
        i=$((i + 1)) any=0
    done
    [ $any -eq 1 ] || [ $i -eq ${#output[@]} ] \
        || fail "$at: the program prints more than is shown, from \"${output[$i]}\" on"
}

# Runs the command on README line AT (comment removed).
run() { # AT COMMAND
    local at="$1" words=() args=() w i
    read -ra words <<<"$2"
    [ ${#words[@]} -gt 0 ] || return
    commands=$((commands + 1))
    output=() shown=() shown_at=()
    case "${words[0]}" in
    build/default/letterhunt) ;;
    scripts/play) [ ${#words[@]} -gt 1 ] || { check_script "$at" "${words[@]}"; return; } ;;
    scripts/* | bench/*) check_script "$at" "${words[@]}"; return ;;
    *) fail "$at: the check does not know how to run \"${words[*]}\""; return ;;
    esac
    for ((i = 1; i < ${#words[@]}; i++)); do
        w="${words[$i]}"
        if [[ "$w" == /tmp/* ]]; then
            w="$work/${w#/tmp/}"
        elif [ "${words[$((i - 1))]}" = --monkey ] && [[ "$w" =~ ^[0-9]+$ ]] && [ "$w" -gt 2000 ]; then
            w=2000
        fi
        args+=("$w")
    done
    "$program" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
    local status=$?
    [ $status -eq 0 ] || fail "$at: \"${words[*]}\" exits with status $status: $(head -3 "$work/stderr")"
    mapfile -t output <"$work/stdout"
}

check_script() { # AT SCRIPT [ARG...]
    local at="$1" script="$root/$2" w
    [ -f "$script" ] && [ -x "$script" ] || { fail "$at: $2 is not an executable script"; return; }
    for w in "${@:3}"; do
        [[ "$w" == --* ]] || continue
        grep -q -- "$w" "$script" || fail "$at: $2 does not know $w"
    done
}

fence_pattern='^```(.*)$'
n=0 fence="" session=0 heredoc="" heredoc_file=""
while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    if [ -z "$fence" ]; then
        if [[ "$line" =~ $fence_pattern ]]; then
            fence="${BASH_REMATCH[1]:-none}" session=0 heredoc=""
            [ "$fence" = none ] || [ "$fence" = sh ] || [ "$fence" = console ] || fence=skip
        fi
        continue
    fi
    if [ "$line" = '```' ]; then
        [ -z "$heredoc" ] || fail "$n: the block ends inside the text for $heredoc_file"
        check_output
        output=() shown=() shown_at=() fence=""
        continue
    fi
    [ "$fence" = skip ] && continue
    if [ -n "$heredoc" ]; then
        if [ "$line" = "$heredoc" ]; then
            heredoc=""
        else
            printf '%s\n' "$line" >>"$heredoc_file"
        fi
        continue
    fi
    if [ $session -eq 0 ] && [[ "$line" == '$ '* ]]; then
        session=1
    fi
    if [ $session -eq 1 ]; then
        if [[ "$line" == '$ '* ]]; then
            check_output
            cmd="${line#\$ }"
            if [[ "$cmd" =~ ^cat\ \>\ /tmp/([^ ]+)\ \<\<\'([A-Za-z_]+)\'$ ]]; then
                heredoc_file="$work/${BASH_REMATCH[1]}" heredoc="${BASH_REMATCH[2]}"
                : >"$heredoc_file"
                output=() shown=() shown_at=()
            else
                run "$n" "$cmd"
            fi
        else
            shown+=("$line") shown_at+=("$n")
        fi
    else
        run "$n" "${line%% #*}"
    fi
done <"$readme"
[ -z "$fence" ] || fail "$n: a fenced block is not closed"

[ $commands -gt 0 ] || fail "1: no commands found"
[ $failures -eq 0 ] && echo "readme ok: $commands commands"
[ $failures -eq 0 ]
