/* Reordering from a bad initial order: zarn's methods against BuDDy's sifting on the same
 * functions, built the same way. Each run is a child process; the table shows the nodes of the
 * functions before and after the reordering and the time the reordering took. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "cudd.h"
#include "workloads.h"

#define MAX_ROOTS 64

struct Built {
    H roots[MAX_ROOTS];
    int n;
};

static H into(const struct Side *s, H acc, H g, H (*op)(H, H)) {
    H r = op(acc, g);
    s->release(acc);
    s->release(g);
    return r;
}

/* OR of x_i AND y_i with every x above every y (y_i is variable n + i). */
static struct Built pairs(const struct Side *s, int n) {
    struct Built b = {{0}, 1};
    H f = s->zero();
    for (int i = 0; i < n; i++) {
        H x = s->var(i), y = s->var(n + i);
        f = into(s, f, into(s, x, y, s->and_), s->or_);
    }
    b.roots[0] = f;
    return b;
}

/* The sum and carry bits of a + b, the bits of a (0 .. n-1) above those of b (n .. 2n-1). */
static struct Built adder(const struct Side *s, int n) {
    struct Built b = {{0}, n + 1};
    H carry = s->zero();
    for (int i = 0; i < n; i++) {
        H x = s->var(i), y = s->var(n + i);
        H t = s->xor_(x, y);
        b.roots[i] = s->xor_(t, carry);
        H g = s->and_(x, y), p = s->and_(t, carry);
        s->release(t);
        s->release(x);
        s->release(y);
        s->release(carry);
        carry = into(s, g, p, s->or_);
    }
    b.roots[n] = carry;
    return b;
}

/* a < b as unsigned numbers, the bits of a above those of b. */
static struct Built comparator(const struct Side *s, int n) {
    struct Built b = {{0}, 1};
    H lt = s->zero();
    for (int i = 0; i < n; i++) {
        H x = s->var(i), y = s->var(n + i);
        H nx = s->not_(x);
        H here = s->and_(nx, y);
        H same = s->xor_(x, y);
        H eq = s->not_(same);
        s->release(same);
        H keepLow = s->and_(eq, lt);
        s->release(eq);
        s->release(lt);
        lt = into(s, here, keepLow, s->or_);
        s->release(nx);
        s->release(x);
        s->release(y);
    }
    b.roots[0] = lt;
    return b;
}

/* The N-queens constraint, cells row by row. */
static struct Built queens(const struct Side *s, int n) {
    struct Built b = {{0}, 1};
    H q = s->one();
    for (int i = 0; i < n; i++) {
        H row = s->zero();
        for (int j = 0; j < n; j++) row = into(s, row, s->var(i * n + j), s->or_);
        q = into(s, q, row, s->and_);
    }
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            H cell = s->one();
            for (int k = 0; k < n; k++)
                for (int l = 0; l < n; l++) {
                    if (k == i && l == j) continue;
                    if (!(k == i || l == j || k - l == i - j || k + l == i + j)) continue;
                    H both = into(s, s->var(i * n + j), s->var(k * n + l), s->and_);
                    H excl = s->not_(both);
                    s->release(both);
                    cell = into(s, cell, excl, s->and_);
                }
            q = into(s, q, cell, s->and_);
        }
    b.roots[0] = q;
    return b;
}

struct Workload {
    const char *name;
    struct Built (*build)(const struct Side *, int);
    int n, nvars;
};

struct Result {
    double before, after, ms;
};

static struct Result run(const struct Side *s, const struct Workload *w, int method) {
    struct Result r = {0, 0, 0};
    int fd[2];
    if (pipe(fd) != 0) exit(1);
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        s->init(w->nvars);
        struct Built b = w->build(s, w->n);
        struct Result o;
        o.before = (double)s->size(b.roots, b.n);
        struct timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        s->reorder(method);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        o.ms = (double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-6;
        o.after = (double)s->size(b.roots, b.n);
        for (int i = 0; i < b.n; i++) s->release(b.roots[i]);
        s->done();
        if (write(fd[1], &o, sizeof o) != (ssize_t)sizeof o) _exit(2);
        _exit(0);
    }
    close(fd[1]);
    if (read(fd[0], &r, sizeof r) != (ssize_t)sizeof r) {
        fprintf(stderr, "run failed\n");
        exit(1);
    }
    close(fd[0]);
    waitpid(pid, NULL, 0);
    return r;
}

/* The best time of a few runs: the machine's other load only ever adds time. */
static struct Result best(const struct Side *s, const struct Workload *w, int method, int repeats) {
    struct Result b = run(s, w, method);
    for (int i = 1; i < repeats; i++) {
        struct Result r = run(s, w, method);
        if (r.ms < b.ms) b.ms = r.ms;
    }
    return b;
}

int main(int argc, char **argv) {
    int repeats = argc > 1 ? atoi(argv[1]) : 3;
    const struct Workload loads[] = {
        {"pairs-16", pairs, 16, 32},
        {"adder-14", adder, 14, 28},
        {"comparator-16", comparator, 16, 32},
        {"queens-8", queens, 8, 64},
    };
    const struct {
        const char *name;
        int method;
    } methods[] = {
        {"sift", CUDD_REORDER_SIFT},         {"sift-conv", CUDD_REORDER_SIFT_CONVERGE},
        {"symm-sift", CUDD_REORDER_SYMM_SIFT}, {"group-sift", CUDD_REORDER_GROUP_SIFT},
        {"window3", CUDD_REORDER_WINDOW3},   {"window3-conv", CUDD_REORDER_WINDOW3_CONV},
        {"linear", CUDD_REORDER_LINEAR},
    };
    printf("%-14s %-12s | %9s %9s %9s | %9s %9s %9s | %s\n", "function", "zarn method", "before", "after", "ms",
           "BuDDy bef", "after", "ms", "verdict");
    for (size_t w = 0; w < sizeof loads / sizeof loads[0]; w++) {
        struct Result bud = best(&buddy_side, &loads[w], 0, repeats);
        for (size_t m = 0; m < sizeof methods / sizeof methods[0]; m++) {
            struct Result z = best(&engine_side, &loads[w], methods[m].method, repeats);
            const char *verdict = z.after <= bud.after ? (z.ms <= bud.ms ? "smaller, faster" : "smaller, slower")
                                                       : (z.ms <= bud.ms ? "larger, faster" : "larger, slower");
            printf("%-14s %-12s | %9.0f %9.0f %9.2f | %9.0f %9.0f %9.2f | %s\n", loads[w].name, methods[m].name,
                   z.before, z.after, z.ms, bud.before, bud.after, bud.ms, verdict);
        }
        /* For reference: a window cannot undo a far-apart order in BuDDy either. One pass of a
         * window of 3 lifts a variable by two levels at most, so from operands kept apart most
         * bits of one operand stay above the other: at least 2^14 nodes for pairs-16 and
         * comparator-16, 2^12 for adder-14. The converging form repeats the pass. */
        struct Result win = best(&buddy_side, &loads[w], BENCH_BUDDY_WINDOW3, repeats);
        printf("%-14s %-12s | %9s %9s %9s | %9.0f %9.0f %9.2f | BuDDy's window of 3\n", loads[w].name, "", "", "", "",
               win.before, win.after, win.ms);
    }
    return 0;
}
