#!/usr/bin/env python3
"""Makes the levels of the one-stroke puzzle, one text file per pack, in rising difficulty.

A level is "columns,rows,start,next,...": the cells of one solution path in order, each numbered
row * columns + column from the top left. Cells off the path are walls.

Each board is a random walk that visits every cell it can, by the fewest-exits-first rule with
backtracking. The cells it misses become walls, and a board with too many is thrown away. A depth-first
solver then counts the board's solutions from its start, up to a cap, and must find one within the same
budget that the game's own solver has; boards with fewer solutions are harder and come later in a pack.

    tools/one_stroke_levels.py [--seed N] [--out DIR]
"""

import argparse
import os
import random
import sys

PACKS = [
    # name, count, the sizes (columns, rows) it draws from, in rising order
    ("Beginner", 60, [(4, 4), (4, 5), (5, 5), (5, 6)]),
    ("Medium", 60, [(6, 6), (6, 7), (6, 8)]),
    ("Expert", 60, [(7, 8), (8, 8), (8, 9)]),
    ("Master", 60, [(8, 10), (9, 10), (9, 11), (9, 12)]),
]
MOST_WALLS = 0.20  # of a board's cells
SOLUTION_CAP = 40  # counting stops here
NODE_BUDGET = 200_000  # the search steps that one count may take; the game's solver has as many


def neighbours(cell, cols, rows):
    r, c = divmod(cell, cols)
    if r > 0:
        yield cell - cols
    if r < rows - 1:
        yield cell + cols
    if c > 0:
        yield cell - 1
    if c < cols - 1:
        yield cell + 1


def random_walk(cols, rows, rng):
    """A long self-avoiding walk: fewest onward exits first, random on ties, backtracking a little."""
    n = cols * rows
    best = []
    for _ in range(30):
        start = rng.randrange(n)
        path = [start]
        seen = {start}
        steps = 0

        def exits(cell):
            return sum(1 for x in neighbours(cell, cols, rows) if x not in seen)

        def extend():
            nonlocal steps, best
            steps += 1
            if len(path) > len(best):
                best = list(path)
            if len(path) == n or steps > 4000:
                return True
            options = [x for x in neighbours(path[-1], cols, rows) if x not in seen]
            rng.shuffle(options)
            options.sort(key=exits)
            for x in options:
                path.append(x)
                seen.add(x)
                if extend():
                    return True
                path.pop()
                seen.discard(x)
            return False

        extend()
        if len(best) == n:
            break
    return best


def count_solutions(cols, rows, open_cells, start, cap=SOLUTION_CAP, budget=NODE_BUDGET):
    """(solutions found up to `cap`, whether the search finished within `budget`)."""
    total = len(open_cells)
    adj = {c: [x for x in neighbours(c, cols, rows) if x in open_cells] for c in open_cells}
    filled = {start}
    found = 0
    nodes = 0

    def free_degree(cell):
        return sum(1 for x in adj[cell] if x not in filled)

    def dead(head):
        # More than one empty cell with a single way in can only be an end, and there is only one end.
        ends = 0
        for cell in open_cells:
            if cell in filled:
                continue
            degree = free_degree(cell) + (1 if head in adj[cell] else 0)
            if degree == 0:
                return True
            if degree == 1:
                ends += 1
                if ends > 1:
                    return True
        return False

    def search(head):
        nonlocal found, nodes
        nodes += 1
        if nodes > budget or found >= cap:
            return
        if len(filled) == total:
            found += 1
            return
        if dead(head):
            return
        options = [x for x in adj[head] if x not in filled]
        options.sort(key=free_degree)
        for x in options:
            filled.add(x)
            search(x)
            filled.discard(x)

    search(start)
    return found, nodes <= budget


def make_board(cols, rows, rng):
    for _ in range(200):
        path = random_walk(cols, rows, rng)
        walls = cols * rows - len(path)
        if walls > MOST_WALLS * cols * rows:
            continue
        found, finished = count_solutions(cols, rows, set(path), path[0])
        if found == 0 or (not finished and found == 0):
            continue
        return path, found, walls
    raise RuntimeError(f"no board of {cols}x{rows}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=20261229)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "data", "minigames",
                                                      "puzzles", "one_line"))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    for name, count, sizes in PACKS:
        levels = []
        per_size = [count // len(sizes) + (1 if i < count % len(sizes) else 0) for i in range(len(sizes))]
        for (cols, rows), how_many in zip(sizes, per_size):
            boards = []
            seen = set()
            while len(boards) < how_many:
                path, found, walls = make_board(cols, rows, rng)
                key = tuple(path)
                if key in seen:
                    continue
                seen.add(key)
                boards.append((path, found, walls))
            # Within one size: many solutions and few walls first.
            boards.sort(key=lambda b: (-b[1], b[2]))
            levels += [",".join(map(str, [cols, rows] + path)) for path, _, _ in boards]
        with open(os.path.join(args.out, f"one_stroke_{name}.txt"), "w") as out:
            out.write("\n".join(levels) + "\n")
        print(f"{name}: {len(levels)} levels", file=sys.stderr)


if __name__ == "__main__":
    sys.setrecursionlimit(10000)
    main()
