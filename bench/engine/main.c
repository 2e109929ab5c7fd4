/* Runs each workload on zarn's engine and on BuDDy, each in a fresh child
 * process, and reports wall time, peak resident memory, collections and
 * nodes made, and the ratios of time and memory. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "workloads.h"

struct BenchStats bench_stats;

typedef double (*Workload)(int a, int b, int scale);

static double noop(int a, int b, int scale) { (void)a; (void)b; (void)scale; return 0.0; }
static double q_engine(int n, int b, int s) { (void)b; return engine_queens(n, s); }
static double q_buddy(int n, int b, int s) { (void)b; return buddy_queens(n, s); }
static double c_engine(int bits, int b, int s) { (void)b; return engine_closure(bits, s); }
static double c_buddy(int bits, int b, int s) { (void)b; return buddy_closure(bits, s); }

struct Outcome {
    double seconds;
    double value;
    long peakKb;
    struct BenchStats stats;
};

/* Runs w(a, b) in a child; peak memory is the child's maximum resident set. */
static struct Outcome run_child(Workload w, int a, int b, int scale) {
    struct Outcome o;
    memset(&o, 0, sizeof o);
    int fd[2];
    if (pipe(fd) != 0) { perror("pipe"); exit(1); }
    fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) { perror("fork"); exit(1); }
    if (pid == 0) {
        close(fd[0]);
        struct timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        double v = w(a, b, scale);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        o.seconds = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) * 1e-9;
        o.value = v;
        o.stats = bench_stats;
        if (write(fd[1], &o, sizeof o) != (ssize_t)sizeof o) _exit(2);
        _exit(0);
    }
    close(fd[1]);
    if (read(fd[0], &o, sizeof o) != (ssize_t)sizeof o) { fprintf(stderr, "workload failed\n"); exit(1); }
    close(fd[0]);
    int status;
    struct rusage ru;
    wait4(pid, &status, 0, &ru);
    o.peakKb = ru.ru_maxrss;
    return o;
}

static long baselineKb;
static int repeats = 3;

/* Best of several alternating runs: the machine's other load only ever adds time. */
static void best_of(struct Outcome *best, struct Outcome o) {
    if (best->seconds == 0 || o.seconds < best->seconds) best->seconds = o.seconds;
    if (best->peakKb == 0 || o.peakKb < best->peakKb) best->peakKb = o.peakKb;
    best->value = o.value;
    best->stats = o.stats;
}

static double worstTime[2], worstMem;  /* time: [0] small workloads, [1] size 11 or more */

static void compare(const char *name, Workload eng, Workload bud, int a, int b, int scale, int large) {
    struct Outcome e, u;
    memset(&e, 0, sizeof e);
    memset(&u, 0, sizeof u);
    for (int r = 0; r < repeats; r++) {
        best_of(&e, run_child(eng, a, b, scale));
        best_of(&u, run_child(bud, a, b, scale));
    }
    double em = (double)(e.peakKb - baselineKb) / 1024.0, um = (double)(u.peakKb - baselineKb) / 1024.0;
    if (em < 0.01) em = 0.01;
    if (um < 0.01) um = 0.01;
    double tr = e.seconds / u.seconds, mr = em / um;
    printf("%-14s %11.0f %6s | %8.3f %8.3f %5.2f | %7.1f %7.1f %5.2f | %5d %5d | %9.3g %9.3g\n", name, e.value,
           e.value == u.value ? "agree" : "DIFFER", e.seconds, u.seconds, tr, em, um, mr, e.stats.collections,
           u.stats.collections, e.stats.nodes, u.stats.nodes);
    fflush(stdout);
    if (e.value != u.value) exit(1);
    if (tr > worstTime[large]) worstTime[large] = tr;
    if (mr > worstMem) worstMem = mr;
}

static double l_engine(int w, int h, int s) { return engine_life(w, h, s); }
static double l_buddy(int w, int h, int s) { return buddy_life(w, h, s); }

/* One workload on one package in this process, for profilers and cachegrind:
 * one engine|buddy queens N | closure BITS | life W H. */
static int run_one(int argc, char **argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: engine_bench one engine|buddy queens N | closure BITS | life W H\n");
        return 2;
    }
    int buddy = !strcmp(argv[2], "buddy");
    const char *w = argv[3];
    int a = atoi(argv[4]), b = argc > 5 ? atoi(argv[5]) : 0;
    double v;
    if (!strcmp(w, "queens")) {
        v = (buddy ? q_buddy : q_engine)(a, 0, a >= 11 ? 2 : 1);
    } else if (!strcmp(w, "closure")) {
        v = (buddy ? c_buddy : c_engine)(a, 0, a >= 11 ? 2 : 1);
    } else if (!strcmp(w, "life")) {
        int cells = a * b;
        v = (buddy ? l_buddy : l_engine)(a, b, cells >= 25 ? 2 : cells >= 20 ? 1 : 0);
    } else {
        fprintf(stderr, "unknown workload %s\n", w);
        return 2;
    }
    printf("%s %s: %.0f, %d collections, %.0f nodes made\n", argv[2], w, v, bench_stats.collections,
           bench_stats.nodes);
    return 0;
}

int main(int argc, char **argv) {
    /* bench/engine/run [repeats [only]]: only names a family (queens, closure, life, add, zdd).
     * bench/engine/run one SIDE WORKLOAD SIZE...: see run_one. */
    if (argc > 1 && !strcmp(argv[1], "one")) return run_one(argc, argv);
    if (argc > 1) repeats = atoi(argv[1]) > 0 ? atoi(argv[1]) : 1;
    const char *only = argc > 2 ? argv[2] : "";
    /* Tiny runs of every workload on both packages first, in this process:
     * the children then start with the libraries' symbols bound, so that
     * neither side's peak counts the pages that lazy binding touches. */
    for (int side = 0; side < 2; side++) {
        (side ? q_buddy : q_engine)(4, 0, 0);
        (side ? c_buddy : c_engine)(3, 0, 0);
        (side ? l_buddy : l_engine)(3, 3, 0);
    }
    baselineKb = run_child(noop, 0, 0, 0).peakKb;
    char settings[128];
    printf("BuDDy settings by workload size:\n");
    for (int s = 0; s <= 2; s++) {
        buddy_settings(s, settings, sizeof settings);
        printf("  %s: %s\n", s == 0 ? "small " : s == 1 ? "medium" : "large ", settings);
    }
    printf("%-14s %11s %6s | %8s %8s %5s | %7s %7s %5s | %11s | %19s\n", "workload", "result", "", "engine s",
           "buddy s", "ratio", "eng MB", "bud MB", "ratio", "collections", "nodes made");
    char name[32];
    if (!*only || !strcmp(only, "queens"))
        for (int n = 10; n <= 12; n++) {
            snprintf(name, sizeof name, "queens %d%s", n, n == 10 ? " (m)" : " (l)");
            compare(name, q_engine, q_buddy, n, 0, n == 10 ? 1 : 2, n >= 11);
        }
    if (!*only || !strcmp(only, "closure"))
        for (int bits = 10; bits <= 12; bits++) {
            snprintf(name, sizeof name, "closure 2^%d%s", bits, bits == 10 ? " (m)" : " (l)");
            compare(name, c_engine, c_buddy, bits, 0, bits == 10 ? 1 : 2, bits >= 11);
        }
    if (!*only || !strcmp(only, "life")) {
        static const int grids[3][3] = {{4, 4, 0}, {5, 4, 1}, {5, 5, 2}};
        for (int g = 0; g < 3; g++) {
            const char *size = grids[g][2] == 0 ? " (s)" : grids[g][2] == 1 ? " (m)" : " (l)";
            snprintf(name, sizeof name, "life %dx%d%s", grids[g][0], grids[g][1], size);
            compare(name, l_engine, l_buddy, grids[g][0], grids[g][1], grids[g][2], 0);
        }
    }
    printf("worst time ratio: %.2f on workloads of size 11 or more, %.2f on the others; worst memory ratio %.2f\n",
           worstTime[1], worstTime[0], worstMem);
    printf("(best of %d alternating runs each; peak memory is the child's maximum resident set less that of an\n"
           " idle child, all after a tiny run of each workload on both packages; (s), (m), (l): the BuDDy settings\n"
           " used, and the engine's computed table starts at %d slots for small workloads, %d otherwise)\n",
           repeats, bench_cache_slots(0), bench_cache_slots(1));
    if (!*only || !strcmp(only, "add")) add_workloads(repeats);
    if (!*only || !strcmp(only, "zdd")) zdd_workloads(repeats);
    return 0;
}
