#!/usr/bin/env python3
"""Makes the water sort's levels: three files, one per mode, in rising difficulty.

Each level is dealt at random from full tubes of its colours, and kept only when the solver finds a way
through under the game's rules: a tap pours the top run of the lifted tube onto an empty tube, or onto a
tube whose top is the same colour and that is not full, as much as there is room for. The way found is
written beside the level, so that tests and the bot can play it.

    tools/watersort_levels.py [--seed N] [--count N] [--out data/minigames/puzzles/water_sort]
"""

import argparse
import heapq
import json
import os
import random

CAPACITY = 4
COLOURS = 12
EMPTY_TUBES = 2

# Per mode: (name, smallest colour count, largest colour count).
MODES = [("easy", 3, 5), ("normal", 6, 8), ("hard", 9, 12)]


def top_run(tube):
    """(colour, length) of the top run, or None for an empty tube."""
    if not tube:
        return None
    colour = tube[-1]
    length = 1
    while length < len(tube) and tube[-1 - length] == colour:
        length += 1
    return colour, length


def runs(tube):
    count = 0
    for i, unit in enumerate(tube):
        if i == 0 or tube[i - 1] != unit:
            count += 1
    return count


def can_pour(source, target):
    if not source or source is target:
        return False
    if not target:
        return True
    return source[-1] == target[-1] and len(target) < CAPACITY


def pour(state, i, j):
    tubes = [list(t) for t in state]
    colour, length = top_run(tubes[i])
    amount = min(length, CAPACITY - len(tubes[j]))
    del tubes[i][len(tubes[i]) - amount:]
    tubes[j].extend([colour] * amount)
    return tuple(tuple(t) for t in tubes)


def is_won(state):
    seen = set()
    for tube in state:
        if runs(tube) >= 2:
            return False
        if tube:
            if tube[0] in seen:
                return False
            seen.add(tube[0])
    return True


def heuristic(state):
    """Runs beyond one a colour: each needs at least one pour."""
    return sum(runs(t) for t in state) - len({u for t in state for u in t})


def moves(state):
    for i, source in enumerate(state):
        if not source:
            continue
        colour, length = top_run(source)
        for j, target in enumerate(state):
            if i == j or not can_pour(source, target):
                continue
            # Moving a whole single-colour tube into an empty one changes nothing.
            if not target and length == len(source):
                continue
            yield i, j


def solve(start, limit=200000):
    """A short list of (from, to) that wins, or None."""
    key = lambda s: tuple(sorted(s))
    frontier = [(2 * heuristic(start), 0, 0, start)]
    came = {key(start): None}
    states = {key(start): start}
    tie = 0
    while frontier and len(came) < limit:
        _, cost, _, state = heapq.heappop(frontier)
        if is_won(state):
            path = []
            k = key(state)
            while came[k] is not None:
                prev_key, move = came[k]
                path.append(move)
                k = prev_key
            path.reverse()
            return replay_positions(start, path)
        for i, j in moves(state):
            nxt = pour(state, i, j)
            k = key(nxt)
            if k in came:
                continue
            came[k] = (key(state), (state, i, j))
            states[k] = nxt
            tie += 1
            heapq.heappush(frontier, (cost + 1 + 2 * heuristic(nxt), cost + 1, tie, nxt))
    return None


def replay_positions(start, path):
    """The moves are recorded against the states they were made in; tubes keep their places, so the
    recorded indices already name the tubes of the level."""
    moves_made = []
    state = start
    for recorded, i, j in path:
        assert recorded == state
        moves_made.append([i, j])
        state = pour(state, i, j)
    assert is_won(state)
    return moves_made


def deal(rng, colour_count):
    colours = rng.sample(range(COLOURS), colour_count)
    units = [c for c in colours for _ in range(CAPACITY)]
    rng.shuffle(units)
    tubes = [tuple(units[i * CAPACITY:(i + 1) * CAPACITY]) for i in range(colour_count)]
    tubes += [()] * EMPTY_TUBES
    rng.shuffle(tubes)
    return tuple(tubes)


def make_mode(rng, low, high, count):
    levels = []
    per_size = [count // (high - low + 1)] * (high - low + 1)
    for i in range(count - sum(per_size)):
        per_size[-1 - i] += 1
    for size_index, colour_count in enumerate(range(low, high + 1)):
        found = []
        while len(found) < per_size[size_index]:
            state = deal(rng, colour_count)
            if is_won(state) or any(runs(t) == 1 and len(t) == CAPACITY for t in state):
                continue
            solution = solve(state)
            if solution is None:
                continue
            found.append((len(solution), state, solution))
        found.sort(key=lambda f: f[0])
        levels.extend(found)
    return levels


def write_mode(path, levels):
    lines = ['{"levels": [']
    for number, (_, state, solution) in enumerate(levels, 1):
        columns = ", ".join('{"values": %s}' % json.dumps(list(t)) for t in state)
        record = '  {"no": %d, "map": [%s],\n   "solution": %s}' % (number, columns, json.dumps(solution))
        lines.append(record + ("," if number < len(levels) else ""))
    lines.append("]}")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=2026)
    parser.add_argument("--count", type=int, default=60)
    parser.add_argument("--out", default="data/minigames/puzzles/water_sort")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    for name, low, high in MODES:
        levels = make_mode(rng, low, high, args.count)
        write_mode(os.path.join(args.out, "watersort_%s.json" % name), levels)
        print(name, len(levels), "levels, moves", levels[0][0], "to", levels[-1][0])


if __name__ == "__main__":
    main()
