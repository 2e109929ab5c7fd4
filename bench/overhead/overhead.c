/* The C side of the call-overhead benchmark: the same work as Overhead.java, calling BuDDy
 * directly. Prints one line for the measurement asked for:
 *   queens N SECONDS SOLUTIONS   the fastest of the repetitions of the N-queens construction
 *   and NANOSECONDS              one bdd_and on operands whose result is in the cache (the
 *                                fastest of five rounds of CALLS calls)
 */
#include <bdd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Replaces a referenced BDD by another, which it references. */
static BDD assign(BDD old, BDD fresh) {
  bdd_addref(fresh);
  bdd_delref(old);
  return fresh;
}

static int attacks(int i, int j, int k, int l) { return i == k || j == l || i - j == k - l || i + j == k + l; }

/* Builds the n-queens BDD; returns its number of solutions. Mirrors Overhead.queens. */
static double queens(int n) {
  bdd_init(1000000, 100000);
  bdd_gbc_hook(NULL); /* as on the Java side (setuperrorhandler): collections report nothing */
  bdd_setvarnum(n * n);
  BDD board = bdd_addref(bdd_true());
  for (int i = 0; i < n; i++) {
    BDD row = bdd_addref(bdd_false());
    for (int j = 0; j < n; j++) row = assign(row, bdd_or(row, bdd_ithvar(i * n + j)));
    board = assign(board, bdd_and(board, row));
    bdd_delref(row);
  }
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      BDD free = bdd_addref(bdd_true());
      for (int k = 0; k < n; k++)
        for (int l = 0; l < n; l++) {
          if ((k == i && l == j) || !attacks(i, j, k, l)) continue;
          free = assign(free, bdd_and(free, bdd_nithvar(k * n + l)));
        }
      BDD rule = bdd_addref(bdd_imp(bdd_ithvar(i * n + j), free));
      board = assign(board, bdd_and(board, rule));
      bdd_delref(rule);
      bdd_delref(free);
    }
  }
  double solutions = bdd_satcount(board);
  bdd_delref(board);
  bdd_done();
  return solutions;
}

/* overhead_c queens N REPETITIONS | overhead_c and CALLS */
int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "queens") == 0) {
    int n = atoi(argv[2]), repetitions = atoi(argv[3]);
    double best = 1e30, solutions = 0;
    for (int r = 0; r < repetitions; r++) {
      double t = now();
      solutions = queens(n);
      t = now() - t;
      if (t < best) best = t;
    }
    printf("queens %d %.6f %.0f\n", n, best, solutions);
    return 0;
  }
  if (argc != 3 || strcmp(argv[1], "and") != 0) {
    fprintf(stderr, "usage: %s queens N REPETITIONS | and CALLS\n", argv[0]);
    return 2;
  }
  long calls = atol(argv[2]);
  bdd_init(10000, 1000);
  bdd_setvarnum(2);
  BDD a = bdd_ithvar(0), b = bdd_ithvar(1);
  BDD sink = 0;
  double best = 1e30;
  for (int round = 0; round < 5; round++) {
    double t = now();
    for (long i = 0; i < calls; i++) sink ^= bdd_and(a, b);
    t = now() - t;
    if (t < best) best = t;
  }
  bdd_done();
  printf("and %.3f\n", best * 1e9 / (double)calls);
  return sink == 12345 ? 1 : 0;
}
