/* Benchmark workloads, implemented once per package. */
#ifndef ZARN_BENCH_WORKLOADS_H
#define ZARN_BENCH_WORKLOADS_H

/* Computed-table entries the engine starts with (it grows its table on its
 * own terms), by workload scale as BuDDy's caches are (see buddy_side.c):
 * 4096 for small workloads, 16384 otherwise (4096 cost 13% more
 * instructions on closure 2^9). */
#define BENCH_CACHE_SLOTS 16384
static inline int bench_cache_slots(int scale) { return scale <= 0 ? 4096 : BENCH_CACHE_SLOTS; }

/* What a workload reports besides its result, set before it returns. */
struct BenchStats {
    int collections;  /* garbage collections */
    double nodes;     /* nodes made */
};
extern struct BenchStats bench_stats;

/* scale: 0 small, 1 medium, 2 large; BuDDy sizes its tables by it. */

/* N-queens: returns the number of solutions. */
double engine_queens(int n, int scale);
double buddy_queens(int n, int scale);

/* Transitive closure of the generated graph with 2^bits vertices (three
 * edges a vertex): returns the number of pairs in the closure. */
double engine_closure(int bits, int scale);
double buddy_closure(int bits, int scale);

/* Predecessors in Conway's game of life on a width x height grid (cells
 * outside are dead; present and next state of each cell adjacent in the
 * order): returns the number of states with no predecessor. */
double engine_life(int width, int height, int scale);
double buddy_life(int width, int height, int scale);

/* The BuDDy settings used at a scale, as text. */
void buddy_settings(int scale, char *out, int size);

/* ADD workloads (engine only), checked against plain arithmetic: prints their table. */
void add_workloads(int repeats);

/* N-queens as a ZDD family beside the BDD version (engine only): prints its table. */
void zdd_workloads(int repeats);

/* Deterministic edge generator shared by both sides. */
static inline unsigned bench_next(unsigned *state) {
    *state = *state * 1103515245u + 12345u;
    return (*state >> 8) & 0xffffffu;
}

#endif
