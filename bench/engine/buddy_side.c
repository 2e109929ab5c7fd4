/* The same workloads on BuDDy, the baseline. */
#include <bdd.h>

#include <stdlib.h>

#include "workloads.h"

/* Node table given to BuDDy at start; it grows the table itself. */
#define BUDDY_NODES 100000
#define BUDDY_CACHE BENCH_CACHE_SLOTS

static BDD and_into(BDD acc, BDD g) {
    BDD r = bdd_addref(bdd_and(acc, g));
    bdd_delref(acc);
    return r;
}

double buddy_queens(int n) {
    bdd_init(BUDDY_NODES, BUDDY_CACHE);
    bdd_gbc_hook(NULL);
    bdd_setvarnum(n * n);
    BDD queen = bddtrue;
    for (int i = 0; i < n; i++) {
        BDD row = bddfalse;
        for (int j = 0; j < n; j++) {
            BDD r = bdd_addref(bdd_or(row, bdd_ithvar(i * n + j)));
            bdd_delref(row);
            row = r;
        }
        queen = and_into(queen, row);
        bdd_delref(row);
    }
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            BDD cell = bddtrue;
            for (int k = 0; k < n; k++)
                for (int l = 0; l < n; l++) {
                    if (k == i && l == j) continue;
                    int attacks = k == i || l == j || k - l == i - j || k + l == i + j;
                    if (!attacks) continue;
                    BDD excl = bdd_addref(bdd_apply(bdd_ithvar(i * n + j), bdd_ithvar(k * n + l), bddop_nand));
                    cell = and_into(cell, excl);
                    bdd_delref(excl);
                }
            queen = and_into(queen, cell);
            bdd_delref(cell);
        }
    double count = bdd_satcount(queen);
    bdd_delref(queen);
    bdd_done();
    return count;
}

static BDD vertex(int bits, int s, unsigned v) {
    BDD c = bddtrue;
    for (int b = bits - 1; b >= 0; b--) {
        BDD lit = ((v >> b) & 1u) ? bdd_ithvar(3 * b + s) : bdd_nithvar(3 * b + s);
        BDD r = bdd_addref(bdd_and(c, lit));
        bdd_delref(c);
        c = r;
    }
    return c;
}

double buddy_closure(int bits, int edgesPerVertex) {
    bdd_init(BUDDY_NODES, BUDDY_CACHE);
    bdd_gbc_hook(NULL);
    bdd_setvarnum(3 * bits);
    int *xi = malloc(sizeof(int) * (size_t)bits);
    int *yi = malloc(sizeof(int) * (size_t)bits);
    int *zi = malloc(sizeof(int) * (size_t)bits);
    for (int b = 0; b < bits; b++) {
        xi[b] = 3 * b;
        yi[b] = 3 * b + 1;
        zi[b] = 3 * b + 2;
    }
    unsigned nv = 1u << bits, state = 12345u;
    BDD edges = bddfalse;
    for (unsigned v = 0; v < nv; v++) {
        BDD from = vertex(bits, 0, v);
        for (int k = 0; k < edgesPerVertex; k++) {
            unsigned w = bench_next(&state) % nv;
            if (w > v + nv / 64 && k > 0) w = (v + 1 + w % 7) % nv;
            BDD to = vertex(bits, 1, w);
            BDD e = bdd_addref(bdd_and(from, to));
            bdd_delref(to);
            BDD r = bdd_addref(bdd_or(edges, e));
            bdd_delref(e);
            bdd_delref(edges);
            edges = r;
        }
        bdd_delref(from);
    }
    BDD zcube = bdd_addref(bdd_makeset(zi, bits));
    bddPair *xz = bdd_newpair();
    bdd_setpairs(xz, xi, zi, bits);
    bdd_setpairs(xz, zi, xi, bits);
    bddPair *yz = bdd_newpair();
    bdd_setpairs(yz, yi, zi, bits);
    bdd_setpairs(yz, zi, yi, bits);
    BDD ezy = bdd_addref(bdd_replace(edges, xz));
    BDD reach = bdd_addref(edges);
    for (;;) {
        BDD rxz = bdd_addref(bdd_replace(reach, yz));
        BDD step = bdd_addref(bdd_appex(rxz, ezy, bddop_and, zcube));
        bdd_delref(rxz);
        BDD next = bdd_addref(bdd_or(reach, step));
        bdd_delref(step);
        int done = next == reach;
        bdd_delref(reach);
        reach = next;
        if (done) break;
    }
    /* The closure does not depend on z: count over x and y only. */
    double count = bdd_satcount(reach) / (double)(1u << bits);
    bdd_delref(reach);
    bdd_delref(ezy);
    bdd_delref(zcube);
    bdd_delref(edges);
    bdd_freepair(xz);
    bdd_freepair(yz);
    free(xi);
    free(yi);
    free(zi);
    bdd_done();
    return count;
}
