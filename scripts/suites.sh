# Test suites run quietly, for scripts/test and the scripts it calls; sourced by scripts/setup.sh.
# A suite's whole output goes to the run's log, and one line says what it found:
#   letterhunt: NAME: COUNTS in SECONDS s
# When it fails, what failed follows: each failed CTest test's output and the list of them, or
# the whole output of a suite of another kind.

# CTest's counts from its output on standard input: "288 passed", "287 passed, 1 skipped" or
# "2 of 288 failed".
letterhunt_ctest_counts() {
    awk '
        /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { failed = $4; total = $NF; seen = 1 }
        /^The following tests did not run:/ { skipping = 1; next }
        skipping && /^[ \t]+[0-9]+ - / { skipped++; next }
        { skipping = 0 }
        END {
            if (!seen) exit
            if (failed > 0) { print failed " of " total " failed"; exit }
            line = total - skipped " passed"
            if (skipped) line = line ", " skipped " skipped"
            print line
        }'
}

# What failed in CTest's output on standard input (run with --output-on-failure): the result line
# of each test that did not pass with the output that follows it, then CTest's list of them.
letterhunt_ctest_failures() {
    awk '
        /^ *Start +[0-9]+: / { shown = 0; next }
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = $0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped/ }
        /^[0-9]+% tests passed/ { shown = 0 }
        /^The following tests FAILED:/ { listed = 1 }
        /^Errors while running CTest/ { listed = 0 }
        shown || listed { print }'
}

# A suite that ends with a line "PREFIX COUNTS" (the browser build's "web: 97 passed, 0 failed",
# the monkey's "monkey ok: 200000 events"): those counts.
letterhunt_last_counts() {
    sed -n "s/^$1 //p" | tail -n 1
}
letterhunt_web_counts() { letterhunt_last_counts "web:"; }
letterhunt_monkey_counts() { letterhunt_last_counts "monkey ok:"; }
# scripts/fuzz's lines, one per target: "10 targets ok" or "1 of 10 targets failed".
letterhunt_fuzz_counts() {
    awk '
        /^fuzz: .* ok, / { ok++ }
        /^fuzz: .* FAILED / || /^fuzz: no target / { failed++ }
        END {
            total = ok + failed
            if (failed) print failed " of " total " targets failed"
            else if (total) print total " targets ok"
        }'
}

# Runs one suite: COMMAND's output (both streams) to the log, then its line on standard output,
# and on failure what failed; returns the command's status. COUNTER is letterhunt_ctest_counts for
# CTest, whose failures are picked out of its output, or another counter above.
#   letterhunt_suite NAME COUNTER COMMAND [ARG...]
letterhunt_suite() {
    local name="$1" counter="$2"
    shift 2
    letterhunt_log_start || return 1
    local out
    out=$(mktemp) || return 1
    printf '\n== %s: %s\n' "$name" "$*" >>"$LETTERHUNT_LOG"
    local start=$SECONDS
    "$@" </dev/null 2>&1 | tee -a "$LETTERHUNT_LOG" >"$out"
    local status=${PIPESTATUS[0]}
    local counts
    counts=$("$counter" <"$out")
    echo "letterhunt: $name: ${counts:-nothing counted} in $((SECONDS - start)) s"
    if [ "$status" -ne 0 ]; then
        echo "letterhunt: $name failed (exit status $status); what failed follows (everything in $LETTERHUNT_LOG):"
        # CTest's own failures (one that found no tests, say) show in full too.
        local failures=""
        [ "$counter" = letterhunt_ctest_counts ] && failures=$(letterhunt_ctest_failures <"$out")
        if [ -n "$failures" ]; then
            printf '%s\n' "$failures"
        else
            cat "$out"
        fi
    fi
    rm -f "$out"
    return "$status"
}
