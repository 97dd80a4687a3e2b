# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# awk functions the cost scripts share, to go in front of their programs:
# sorted(list, a) splits a list of numbers into a[1..n], ascending, and
# returns n; median(list) is the median of the list.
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
'
