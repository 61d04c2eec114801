#!/usr/bin/env python3
"""Master against a level under each rule set, through the real vandrelisk-engine program.

Each game is two engine processes: Master answering "go movetime MS", the level answering as it
does in the game (it is given no limit). Master takes each colour in turn; the level's random
numbers are seeded per game, so no two games are alike. With --openings PROGRAM (rules_openings),
games start from balanced openings instead, each played twice with the colours swapped. A game
ends when a side cannot move, when the rules draw it ("bestmove none draw"), at the ply cap (a
draw), or, with --adjudicate S, once Master's own score has stayed at S or beyond (either way) for
four of its moves running. Adjudication flatters Master under flying kings, where a lead of kings
against a lone king is often drawn by the counts: the figures in the README are without it.
Results are printed as games finish (each with how it ended), and the score of Master per rule set
with its standard error at the end.

  level_rules_match.py ENGINE [--rules NAME,...] [--level expert] [--movetime 1000]
                       [--games N] [--parallel P] [--ply-cap 300] [--until UNIX_SECONDS]
                       [--openings RULES_OPENINGS] [--adjudicate HUNDREDTHS]
"""
import argparse
import concurrent.futures
import math
import subprocess
import sys
import threading
import time


class Engine:
    def __init__(self, program, args):
        self.score = 0  # the last score the program reported, for the side it moved for
        self.process = subprocess.Popen([program] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

    def best(self, moves, go):
        line = "position startpos" + (" moves " + " ".join(moves) if moves else "") + "\n" + go + "\n"
        self.process.stdin.write(line)
        self.process.stdin.flush()
        for answer in self.process.stdout:
            if answer.startswith("info depth "):
                words = answer.split()
                self.score = int(words[words.index("score") + 1])
            if answer.startswith("bestmove "):
                return answer[9:].strip()
            if answer.startswith("error"):
                raise RuntimeError(answer.strip())
        raise RuntimeError("the engine ended")

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
        except OSError:
            pass
        self.process.wait()


def play(program, rules, level, movetime, seed, master_first, ply_cap, opening=(), adjudicate=0):
    """Master's points: 1, 0.5 or 0."""
    master = Engine(program, ["--rules", rules])
    other = Engine(program, ["--rules", rules, "--player", level, "--seed", str(seed)])
    try:
        moves = list(opening)
        decisive = 0
        for ply in range(len(moves), ply_cap):
            master_moves = (ply % 2 == 0) == master_first
            player = master if master_moves else other
            answer = player.best(moves, f"go movetime {movetime}" if master_moves else "go depth 1")
            if answer == "none draw":
                return 0.5, ply, "drawn by the rules"
            if answer == "none":
                return (0.0 if master_moves else 1.0), ply, "no move left"
            moves.append(answer)
            if master_moves and adjudicate:
                sign = 1 if master.score >= adjudicate else -1 if master.score <= -adjudicate else 0
                decisive = decisive + sign if sign and decisive * sign > 0 else sign
                if abs(decisive) >= 4:
                    return (1.0 if decisive > 0 else 0.0), ply, "adjudicated"
        return 0.5, ply_cap, "ply cap"
    finally:
        master.close()
        other.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("engine")
    parser.add_argument("--rules", default="English,Russian,Brazilian,Pool,Italian,Czech")
    parser.add_argument("--level", default="expert")
    parser.add_argument("--movetime", type=int, default=1000)
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--parallel", type=int, default=3)
    parser.add_argument("--ply-cap", type=int, default=300)
    parser.add_argument("--until", type=float, default=0.0)
    parser.add_argument("--openings", default="")
    parser.add_argument("--adjudicate", type=int, default=0)
    args = parser.parse_args()
    rule_sets = args.rules.split(",")
    openings = {}
    if args.openings:
        for name in rule_sets:
            listed = subprocess.run([args.openings, name, "--count", str((args.games + 1) // 2)],
                                    capture_output=True, text=True, check=True).stdout.split("\n")
            openings[name] = [line.split() for line in listed if line.strip()]
    results = {name: [] for name in rule_sets}
    lock = threading.Lock()
    # Rule sets take turns game by game, so that every one has games when the time runs out.
    jobs = [(name, game) for game in range(args.games) for name in rule_sets]

    def run(job):
        name, game = job
        if args.until and time.time() > args.until:
            return
        opening = openings[name][game // 2] if openings else ()
        # Master's colour alternates; an opening's two games give each side to Master once.
        master_first = game % 2 == 0
        points, plies, how = play(args.engine, name, args.level, args.movetime, 1000 + game, master_first,
                             args.ply_cap, opening, args.adjudicate)
        if args.until and time.time() > args.until + 60:
            return  # finished too late to count
        with lock:
            results[name].append(points)
            print(f"{name} game {game}: master {points} in {plies} plies, {how}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.parallel) as pool:
        list(pool.map(run, jobs))
    for name in rule_sets:
        scores = results[name]
        if not scores:
            print(f"{name}: no game finished")
            continue
        n = len(scores)
        mean = sum(scores) / n
        var = sum((s - mean) ** 2 for s in scores) / (n - 1) if n > 1 else 0.0
        print(f"{name}: {n} games, master {100 * mean:.1f} % +- {100 * math.sqrt(var / n):.1f} "
              f"(wins {scores.count(1.0)}, draws {scores.count(0.5)}, losses {scores.count(0.0)})")


if __name__ == "__main__":
    sys.exit(main())
