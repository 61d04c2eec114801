#!/usr/bin/env python3
"""Elo ratings of the game's opponents from master_match's result lines.

Reads the first line of each match's output ("A against B: N games, W won, D drawn (...), L lost;
...") from the files given or standard input, and prints each pair's score with its Elo
difference, then ratings for all players fitted together (Bradley-Terry by maximum likelihood, a
draw counting half a win each way), Rookie at 0, each with its standard error from the curvature
of the likelihood.

    python3 tools/experiments/ladder_elo.py results/*.txt
"""
import math
import re
import sys

LINE = re.compile(r"^(\S+) against (\S+): (\d+) games, (\d+) won, (\d+) drawn .*?, (\d+) lost")


def read(paths):
    results = []
    texts = [open(p).read() for p in paths] if paths else [sys.stdin.read()]
    for text in texts:
        for line in text.splitlines():
            m = LINE.match(line)
            if m:
                a, b, n, w, d, l = m.groups()
                results.append((a, b, int(w), int(d), int(l)))
    return results


def pair_elo(w, d, l):
    n = w + d + l
    s = (w + 0.5 * d) / n
    var = (w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * s ** 2) / n
    se = math.sqrt(var / n)
    if s <= 0 or s >= 1:
        return s, se, None, None
    elo = -400 * math.log10(1 / s - 1)
    slope = 400 / (math.log(10) * s * (1 - s))
    return s, se, elo, slope * se


def fit(results, anchor):
    players = sorted({p for r in results for p in r[:2]})
    index = {p: i for i, p in enumerate(players)}
    k = math.log(10) / 400
    rating = [0.0] * len(players)
    # Newton's method on the log-likelihood of the points scored, a little damped.
    for _ in range(200):
        grad = [0.0] * len(players)
        hess = [[0.0] * len(players) for _ in players]
        for a, b, w, d, l in results:
            i, j = index[a], index[b]
            n = w + d + l
            points = w + 0.5 * d
            e = 1 / (1 + math.exp(-k * (rating[i] - rating[j])))
            g = k * (points - n * e)
            h = k * k * n * e * (1 - e)
            grad[i] += g
            grad[j] -= g
            hess[i][i] -= h
            hess[j][j] -= h
            hess[i][j] += h
            hess[j][i] += h
        # Fix the anchor: drop its row and column.
        free = [i for i in range(len(players)) if players[i] != anchor]
        m = [[-hess[r][c] for c in free] for r in free]
        v = [grad[r] for r in free]
        step = solve(m, v)
        for t, i in enumerate(free):
            rating[i] += max(-200.0, min(200.0, step[t]))
        if max(abs(x) for x in step) < 1e-6:
            break
    cov = invert(m)
    errors = {players[i]: math.sqrt(max(cov[t][t], 0.0)) for t, i in enumerate(free)}
    errors[anchor] = 0.0
    return {p: rating[index[p]] for p in players}, errors


def solve(m, v):
    n = len(v)
    a = [row[:] + [v[i]] for i, row in enumerate(m)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        for r in range(n):
            if r != c and a[c][c] != 0:
                f = a[r][c] / a[c][c]
                for cc in range(c, n + 1):
                    a[r][cc] -= f * a[c][cc]
    return [a[i][n] / a[i][i] for i in range(n)]


def invert(m):
    n = len(m)
    cols = []
    for c in range(n):
        e = [1.0 if r == c else 0.0 for r in range(n)]
        cols.append(solve(m, e))
    return [[cols[c][r] for c in range(n)] for r in range(n)]


def main():
    results = read(sys.argv[1:])
    if not results:
        print("no match results found", file=sys.stderr)
        return 1
    print("| A | B | games | A won | drawn | A lost | A's score | Elo A - B |")
    print("|---|---|---|---|---|---|---|---|")
    for a, b, w, d, l in results:
        s, se, elo, err = pair_elo(w, d, l)
        diff = f"{elo:+.0f} ± {err:.0f}" if elo is not None else ("beyond +800" if s >= 1 else "beyond -800")
        print(f"| {a} | {b} | {w + d + l} | {w} | {d} | {l} | {100 * s:.1f} % ± {100 * se:.1f} | {diff} |")
    anchor = "rookie" if any("rookie" in r[:2] for r in results) else results[0][0]
    try:
        ratings, errors = fit(results, anchor)
    except ZeroDivisionError:
        print("\nThe matches do not join every player to every other: no common ratings.")
        return 0
    print()
    print(f"Ratings fitted to every match, {anchor} at 0:")
    for p in sorted(ratings, key=ratings.get):
        print(f"  {p:16s} {ratings[p]:+7.0f} ± {errors[p]:.0f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
