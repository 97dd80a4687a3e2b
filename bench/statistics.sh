# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# awk functions the cost scripts share, to go in front of their programs:
# sorted(list, a) splits a list of numbers into a[1..n], ascending, and
# returns n; median(list) is the median of the list; median_header() and
# median_row() print a table of medians side by side.
# shellcheck disable=SC2034 # used by the scripts that source this file
statistics_awk='
    function sorted(list, a,    n, i, j, t) {
        n = split(list, a, " ")
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n
    }
    function median(list,    a, n) {
        n = sorted(list, a)
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    # A table of medians, a column per program (names), the first program
    # against the second in the last: median_header() once, then a
    # median_row() per figure, the figure k of values[program, k] divided by
    # divisor, in columns `width` wide with `decimals` places.
    function median_header(names, label, width) {
        printf "%-" label "s", "median"
        programs = split(names, program, " ")
        for (i = 1; i <= programs; i++) printf " %" width "s", program[i]
        printf " %" width "s\n", "tickwerk/plain"
    }
    function median_row(title, k, divisor, label, width, decimals,    i, m) {
        printf "%-" label "s", title
        for (i = 1; i <= programs; i++) {
            m[i] = median(values[program[i], k]) / divisor
            printf " %" width "." decimals "f", m[i]
        }
        printf " %" width "s\n", (m[2] > 0) ? sprintf("%.2f x", m[1] / m[2]) : "-"
    }
'
